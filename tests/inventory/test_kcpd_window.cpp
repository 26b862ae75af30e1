// The stock-take window: a count entered, saved, audited from the pending tab and
// taken back from the query tab, with business of the same day in between; and the
// refusals of bad input.
#include "kcpd_window_fixture.h"
#include "../support/entry_round.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/excel_install.h"
#include "inventory/kcpd_post.h"
#include "inventory/tf_kcpd_import.h"
#include "platform/excel/writer.h"
#include "platform/report/preview.h"
#include "foundation/settings.h"
#include "../support/pdf_text.h"

#include <QLabel>
#include <QPushButton>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

using KcpdWindow = KcpdWindowTest;

// Stock 10 at cost 3 is counted as 7 and stock 5 at cost 2 as 6, so the differences are -3 and +1
// and their value is -9 + 2 = -7. One sheet passes through the entry, pending and query tabs, and
// each step relies on what the step before left in the database.
TEST_F(KcpdWindow, SavedAuditedFromPendingUnauditedFromQueryBooksAsBefore)
{
    // Compared again after the save and after the un-audit, so it has to be taken before the
    // window writes anything.
    const QString before = books();
    ScriptedHooks hooks;
    auto* f = open();
    EXPECT_EQ(f->djh(), todayNumber());
    EXPECT_EQ(f->labelDjh()->text(), todayNumber());
    EXPECT_EQ(f->dateCg()->text(), today());
    EXPECT_EQ(f->comCk()->currentSn(), QLatin1String(kOut));
    EXPECT_EQ(f->comUser()->currentSn(), QStringLiteral("100001"));
    EXPECT_TRUE(f->btnModi()->isHidden());
    EXPECT_TRUE(f->btnInOut()->isHidden());

    pick(hooks, {{"10010001", "7"}, {"10010002", "6"}});
    f->btnAddClick();
    ASSERT_EQ(f->grid()->visibleRowCount(), 2);
    // The totals are 7 + 6 counted against 10 + 5 in the books.
    EXPECT_EQ(f->tPdsl()->text(), QStringLiteral("13"));
    EXPECT_EQ(f->tKcsl()->text(), QStringLiteral("15"));
    // The edit button was hidden while the sheet had no lines and appears with the first ones.
    EXPECT_FALSE(f->btnModi()->isHidden());
    EXPECT_FALSE(f->comCk()->isEnabled()) << "the lines hold this warehouse's stock";
    // Each line records the stock and cost of the count; the value of the difference at cost.
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%s:%g/%g/%g/%g/%g',g_sn,pd_sl,kc_sl,kc_zsl,pd_dj,pd_zje),'|') "
                                 "from (select * from jxc_kcpdsp order by id)")),
              QStringLiteral("10010001:7/10/10/3/-9|10010002:6/5/5/2/2"));

    // The blanks around the note are deliberate: the header is expected to hold the text without
    // them.
    f->tNote()->setText(QStringLiteral(" 月末盘点 "));
    const QString djh = save(hooks, f);
    // The expected text ends in "admin//" because checker and check date are empty on an unaudited
    // sheet. They must be empty strings rather than NULL, since in SQL a NULL operand would make
    // the whole concatenation NULL.
    EXPECT_EQ(val(QStringLiteral("select pd_rq||'/'||ck_sn||'/'||u_sn||'/'||printf('%g/%g',pd_sl,kc_sl)||'/'||pd_status||'/'||"
                                 "pd_note||'/'||a_name||'/'||pd_checker||'/'||pd_chkrq from jxc_kcpd where gl_djh=?1"),
                  {p(djh)}),
              today() + QStringLiteral("/100001/100001/13/15/0/月末盘点/admin//"));
    EXPECT_EQ(lastLog(), QStringLiteral("增加库存盘点单") + djh + QStringLiteral("，共2种商品"));
    EXPECT_EQ(books(), before) << "a count changes nothing until it is audited";
    // The number is taken once the header is saved, so the next free one of the same day ends in
    // 10002.
    EXPECT_EQ(f->djh(), todayNumber(10002)) << "the window starts the next sheet";
    EXPECT_EQ(f->grid()->visibleRowCount(), 0);

    // The pending tab lists it; its menu audit posts it.
    f->tabs()->setCurrentIndex(1);
    f->btnSearch2Click();
    ASSERT_EQ(f->pendingDjh(), djh);
    EXPECT_EQ(f->shLineGrid()->visibleRowCount(), 2);
    // The footer adds up the lines' differences: (7 - 10) + (6 - 5) = -2.
    EXPECT_EQ(f->shGrid()->footerText(QStringLiteral("cysl")), QStringLiteral("合计：-2"));
    // The answer is scripted before the click because the question is asked while the click
    // handler is still running.
    hooks.answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
    f->btnCheckOneClick();
    EXPECT_EQ(f->shGrid()->visibleRowCount(), 0);
    // The difference is added to the stock: 10 - 3 = 7 here, and 5 + 1 = 6 for the other goods.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 7);
    EXPECT_DOUBLE_EQ(stock("10010002", kOut, "kc_zsl"), 6);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_cbj"), 3) << "no cost moves";
    // The ledger takes the difference and not the count: 7 - 10 = -3 at cost 3 gives -9, and 6 - 5
    // = 1 at cost 2 gives 2.
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%s:%g/%g',g_sn,gl_sl,gl_zje),'|') from (select * from "
                                 "jxc_goodslist where gl_djh=?1 order by id)"),
                  {p(djh)}),
              QStringLiteral("10010001:-3/-9|10010002:1/2"));
    // One expense row carries the net value of the whole sheet, -9 + 2 = -7, so a loss is booked
    // as a negative amount. The note holds the sheet's number.
    EXPECT_EQ(val(QStringLiteral("select fy_lx||'/'||printf('%g',fy_je)||'/'||fy_note from jxc_yyfy")),
              QStringLiteral("费用/-7/商品盘点单") + djh + QStringLiteral("成本差额"));
    EXPECT_EQ(lastLog(), QStringLiteral("库存盘点单通过") + djh + QStringLiteral("审核，共2个商品"));
    expectBooksAgree();

    // The query tab: by sheet and by line, the key matching goods in the line view.
    f->tabs()->setCurrentIndex(2);
    f->showQueryTab();
    // The query starts at the first of the current month; the "01" in the format is literal text,
    // not a date field.
    EXPECT_EQ(f->date1()->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-01")));
    ASSERT_EQ(f->viewGrid(0)->visibleRowCount(), 1);
    EXPECT_EQ(f->viewLineGrid()->visibleRowCount(), 2);
    f->setView(1);
    EXPECT_EQ(f->labelKey()->text(), QStringLiteral("商品名称编号："));
    EXPECT_EQ(f->viewGrid(1)->visibleRowCount(), 2);
    // The key narrows the two lines to the one whose goods code it matches.
    f->tKey()->setText(QStringLiteral("10010002"));
    f->btnSearch1Click();
    EXPECT_EQ(f->viewGrid(1)->visibleRowCount(), 1);

    // 取消审核 from the sheet view takes the listed sheet back: the books are as before.
    f->showQueryTab();
    // The un-audit button works from the sheet view only, and the line view was still on from the
    // search above; showing the query tab again brings the sheets back.
    hooks.answerYes(QStringLiteral("您的操作将取消当前所有已审核的单据，确认吗？"));
    f->btnUnCheckClick();
    EXPECT_EQ(f->viewGrid(0)->visibleRowCount(), 0);
    EXPECT_EQ(books(), before);
    // Un-auditing also clears the checker and the check date, which leaves the header as it was
    // after the save.
    EXPECT_EQ(val(QStringLiteral("select pd_status||'/'||pd_checker||'/'||pd_chkrq from jxc_kcpd where gl_djh=?1"), {p(djh)}),
              QStringLiteral("0//"));
    EXPECT_EQ(lastLog(), QStringLiteral("取消审核库存盘点单：") + djh);
    // The pending list is read again here, because the sheet left it at the audit.
    f->btnSearch2Click();
    EXPECT_EQ(f->pendingDjh(), djh) << "pending again";
    // Proves that each scripted question was really asked; an answer left unused would otherwise
    // go unnoticed.
    EXPECT_TRUE(hooks.allDone());
}

// Business of the count day posted after the sheet was written, and after its audit,
// stays in the stock: the audit and the un-audit move it by the sheet's difference only.
// Printed, saved, closed: the save moves on to the next sheet and the saved one keeps
// its lines; a sheet on screen under a saved header keeps them through a close answered No.
TEST_F(KcpdWindow, PrintThenSaveThenCloseKeepsTheSavedSheet)
{
    // Printing reads its templates from the report folder, so the tests that print copy it into
    // their own folder first.
    folder->copyFromProgram(QStringLiteral("report"));
    ScriptedHooks hooks;
    auto* f = open();
    // Describes the window to the shared round helpers: title, header table, line table, key
    // column, then closures to read the number and row count and to print, save and close. The
    // closures hold a copy of the pointer f, so they stay usable only as long as that window
    // lives.
    const testing_support::EntryRound r{QStringLiteral("库存盘点"), QStringLiteral("jxc_kcpd"), QStringLiteral("jxc_kcpdsp"),
                                        QStringLiteral("gl_djh"), [f] { return f->djh(); },
                                        [f] { return f->grid()->visibleRowCount(); }, [f] { f->btnPrinClick(); },
                                        [f] { f->btnOKClick(); }, [f] { return f->formCloseQuery(); }, true};
    pick(hooks, {{"10010001", "7"}});
    f->btnAddClick();
    // An ASSERT inside a helper returns from the helper alone; the wrapper ends this test as well
    // when one fails.
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(hooks, r, folder->path() + QStringLiteral("kcpd_round.pdf")));
    // The returned pointer is not kept: f and the closures in r are used further on, so this call
    // has to show the same window object again.
    open();
    pick(hooks, {{"10010002", "6"}});
    f->btnAddClick();
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(hooks, r));
}

// An operator who may not see costs (显示商品成本价): the sheets' lines show no cost nor
// difference in money, and the print of the sheet entered neither; the counts print all
// the same.
TEST_F(KcpdWindow, WithoutTheCostRightNeitherTheLinesNorThePrintShowACost)
{
    folder->copyFromProgram(QStringLiteral("report"));
    ScriptedHooks hooks;
    // The round with the right comes first and shows that the cost words do reach the print, which
    // gives their absence in the second round a meaning.
    for (const bool cost : {true, false}) {
        SCOPED_TRACE(cost ? "with the right" : "without it");
        // Right and template are set before the window is opened, because the columns' visibility
        // and the print are both checked against them.
        qxShowCbj = cost;
        fr3Kcpd = cost ? QStringLiteral("kcpdd.fr3") : QStringLiteral("kcpdd2.fr3");   // as the login chooses
        auto* f = open();
        pick(hooks, {{"10010001", "7"}});
        f->btnAddClick();
        // the entry's lines show counts only; the pending and audited sheets' lines their costs too
        for (ui::DataGrid* g : {f->shLineGrid(), f->viewLineGrid()})
            for (const char* field : {"pd_dj", "pd_zje"})
                EXPECT_EQ(g->isColumnVisible(QLatin1String(field)), cost) << field << " in " << g->objectName().toStdString();
        const QString pdf = folder->path() + (cost ? QStringLiteral("cost.pdf") : QStringLiteral("plain.pdf"));
        // The preview is exported from inside the dialog handler, since the preview exists only
        // while the print click is running.
        hooks.expectDialog(QStringLiteral("TF_Preview"), [pdf](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        f->btnPrinClick();
        ASSERT_TRUE(hooks.allDone());
        // Extracted PDF text can have gaps between characters, so blanks are removed before words
        // are searched for.
        const QString text = testing_support::pdfText(pdf).remove(QLatin1Char(' '));
        // The book quantity prints in both rounds. This also guards against an empty extract, in
        // which the missing cost words would prove nothing.
        EXPECT_TRUE(text.contains(QStringLiteral("账面数量"))) << text.toStdString();
        // Unit price, difference in money and the line's own value, (7 - 10) * 3 = -9.00, appear
        // exactly when the right is there.
        for (const char* word : {"单价", "盈亏金额", "-9.00"})
            EXPECT_EQ(text.contains(QString::fromUtf8(word)), cost) << word << "\n" << text.toStdString();
    }
    // Both go back to the values of the round with the right, so that nothing run afterwards
    // inherits the restricted ones.
    qxShowCbj = true;
    fr3Kcpd = QStringLiteral("kcpdd.fr3");
}

// The audit applies the stored difference, 7 - 10 = -3, to whatever stock it finds and does not
// set the stock to the count. Both receipts are of the sheet's own day; business on a later day
// would make the gates refuse.
TEST_F(KcpdWindow, ASameDayMovementBetweenSheetAndAuditKeepsTheBooksEqual)
{
    ScriptedHooks hooks;
    auto* f = open();
    pick(hooks, {{"10010001", "7"}});
    f->btnAddClick();
    const QString djh = save(hooks, f);
    receiveToday("BY00000000001", "10010001", 5);
    ASSERT_DOUBLE_EQ(stock("10010001", kOut), 15);

    f->btnSearch2Click();
    hooks.answerYes(QStringLiteral("您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"));
    f->btnCheckAllClick();
    // 15 - 3 = 12. Setting the stock to the counted 7 would lose the receipt of 5.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 12) << "the five received after the count are still there";
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 16);
    expectBooksAgree();

    // A second receipt, this time between audit and un-audit, brings the stock to 14.
    receiveToday("BY00000000002", "10010001", 2);
    f->showQueryTab();
    f->setView(1);
    hooks.answerYes(QStringLiteral("您确定要取消审核当前选中的单据吗！"));
    f->menuUnCheckClick();
    EXPECT_EQ(f->viewGrid(1)->visibleRowCount(), 0) << "the line view is reloaded";
    // The un-audit gives the 3 back: 14 + 3 = 17, which is the opening 10 plus both receipts, 5
    // and 2.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 17);
    EXPECT_EQ(val(QStringLiteral("select pd_status from jxc_kcpd where gl_djh=?1"), {p(djh)}), QStringLiteral("0"));
    expectBooksAgree();
    EXPECT_TRUE(hooks.allDone());
}

// With this setting the save asks a different question and the sheet never shows up as pending:
// header, stock and log are already those of an audited sheet when the click returns.
TEST_F(KcpdWindow, AuditOnSavePostsAtOnceWithoutTheGate)
{
    csShdj = QStringLiteral("1");
    ScriptedHooks hooks;
    auto* f = open();
    pick(hooks, {{"10010002", "0"}});   // none found: counted at zero
    f->btnAddClick();
    // Read before the save, because afterwards the window stands on the next sheet's number.
    const QString djh = f->djh();
    hooks.answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存盘点查询”功能中取消审核！"));
    f->btnOKClick();
    EXPECT_EQ(val(QStringLiteral("select pd_status||'/'||pd_checker from jxc_kcpd where gl_djh=?1"), {p(djh)}),
              QStringLiteral("1/admin"));
    // A count of 0 is a valid count and not a missing one: 5 - 5 leaves nothing in stock.
    EXPECT_DOUBLE_EQ(stock("10010002", kOut), 0);
    EXPECT_EQ(lastLog(), QStringLiteral("库存盘点单通过") + djh + QStringLiteral("审核，共1个商品"));
    expectBooksAgree();
    EXPECT_TRUE(hooks.allDone());
}

TEST_F(KcpdWindow, BadInputIsRefusedAndWritesNothing)
{
    ScriptedHooks hooks;
    auto* f = open();
    // Runs one action that must be refused with exactly this message. The message is scripted
    // first, and allDone then shows that it did appear.
    const auto refuse = [&](const QString& text, const std::function<void()>& act) {
        hooks.expectMessage(text, ui::Ok, true);
        act();
        EXPECT_TRUE(hooks.allDone()) << text.toStdString();
    };
    refuse(QStringLiteral("单据中没有业务发生，不能保存！"), [f] { f->btnOKClick(); });

    // The counted-quantity dialog keeps letters, negatives and absurd counts out.
    hooks.expectDialog(QStringLiteral("F_Kcpd_Add"), [&](QDialog* d) {
        auto* add = static_cast<TF_Kcpd_Add*>(d);
        // The quantity dialog opens from within the goods dialog, so its handler is registered
        // inside the outer one, just before the click that opens it.
        hooks.expectDialog(QStringLiteral("F_Kcpd_Sele"), [&](QDialog* s) {
            auto* sele = static_cast<TF_Kcpd_Sele*>(s);
            EXPECT_EQ(sele->tSl()->text(), QStringLiteral("10")) << "the count starts at the current stock";
            EXPECT_EQ(sele->lbKc()->text(), QStringLiteral("10"));
            struct Bad {
                const char* qty;
                const char* msg;
            } bad[] = {{"abc", "数量“abc”不是有效的数值，重新输入！"},
                       {"2x", "数量“2x”不是有效的数值，重新输入！"},
                       {"inf", "数量“inf”不是有效的数值，重新输入！"},
                       {"-1", "数量不能为负数！"},
                       {"1e12", "数量不能大于999999999，重新输入！"},
                       {"", "数量不能为空，重新输入！"}};
            // A refused OK leaves the dialog open, so the texts are tried one after another in the
            // same one. "2x" must not pass as 2, "inf" is a word number parsers accept, and "1e12"
            // is a proper number above the limit.
            for (const Bad& b : bad) {
                sele->tSl()->setText(QString::fromLatin1(b.qty));
                hooks.expectMessage(QString::fromUtf8(b.msg), ui::Ok, true);
                EXPECT_FALSE(sele->btnOKClick()) << b.qty;
            }
            return int(QDialog::Rejected);
        });
        add->btnAddSelectedClick();
        EXPECT_EQ(add->basket()->visibleRowCount(), 0);
        // OK with an empty basket, after the quantity dialog was cancelled, must not add a line
        // either.
        add->btnOKClick();
        return int(QDialog::Rejected);
    });
    f->btnAddClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcpdsp")), QStringLiteral("0"));

    // A sheet whose goods already moved on a later day, or one dated before another
    // sheet, is no count of the stock as it stood: not saved.
    pick(hooks, {{"10010001", "8"}});
    f->btnAddClick();
    f->dateCg()->setText(QStringLiteral("2016-03-10"));
    f->dateCgChange();
    // The row has quantity 0 and lies in warehouse 100002 while the sheet counts 100001. The stock
    // is untouched, yet the sheet is refused: business of the goods in another warehouse on a
    // later day is enough.
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                           "values ('xs','XS16031100001','2016-03-11 09:00:00','10010001','100002',0)"));
    refuse(QStringLiteral("在【2016-03-10】日期之后盘点的商品已发生业务，不能盘点！"), [f] { f->btnOKClick(); });
    // Another operator's unaudited sheet, without lines and for the other warehouse, is also
    // enough. The ledger row above is still there, so this refusal takes precedence over the one
    // for moved goods.
    execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_status,ck_sn,u_sn,a_name) "
                           "values ('PD16031100001','2016-03-11',0,'100002','100001','other')"));
    refuse(QStringLiteral("在【2016-03-10】日期之后已有盘点单，不能再次盘点！"), [f] { f->btnOKClick(); });
    // Dated 2016-03-11, the sheet falls on the same day as the ledger row and the other sheet.
    // Only later days count, so the save gets as far as its question, and No keeps the draft.
    hooks.answerNo(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？"));
    f->dateCg()->setText(QStringLiteral("2016-03-11"));
    f->dateCgChange();
    f->btnOKClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcpd")), QStringLiteral("1")) << "only the other sheet";
    EXPECT_EQ(f->grid()->visibleRowCount(), 1) << "the draft stays";
    EXPECT_TRUE(hooks.allDone());
}

// Faults of two kinds are told apart: a missing column or a quantity in letters rejects the whole
// file, while other faults mark only their row. Marked rows are still shown in the preview, and
// the import passes over them.
TEST_F(KcpdWindow, ImportRefusesWhatItCannotCount)
{
    excel::install();
    goods("10010003");   // no stock row in the counted warehouse
    const QString wrongColumns = folder->path() + QStringLiteral("one.xlsx");
    const QString letters = folder->path() + QStringLiteral("letters.xlsx");
    const QString good = folder->path() + QStringLiteral("pd.xlsx");
    {
        // The writers are closed before the import window opens the files.
        excel::WorkbookWriter w(wrongColumns);
        w.addSheet(QStringLiteral("Sheet1"), {"商品编号"}, {{"10010001"}});
        w.close();
        excel::WorkbookWriter l(letters);
        // The faulty quantity is the second data row, but the message says row 3 because the
        // heading row is counted too.
        l.addSheet(QStringLiteral("Sheet1"), {"数量", "商品编号"}, {{8, "10010001"}, {"八", "10010002"}});
        l.close();
        excel::WorkbookWriter g(good);
        g.addSheet(QStringLiteral("Sheet1"), {"数量", "商品编号"},
                   {{8, "10010001"},
                    {-1, "10010002"},
                    {1e12, "10010002"},
                    {"", "10010002"},
                    {3, "99999999"},
                    {3, "10010003"},
                    {9, "10010001"},   // the same goods again
                    {0, "10010002"}});
        g.close();
    }
    ScriptedHooks hooks;
    auto* f = open();
    auto* imp = ui::keptForm(F_Kcpd_Import, f);
    imp->formActivate();
    EXPECT_EQ(imp->labelCk()->text(), f->comCk()->currentText());

    hooks.expectFile(wrongColumns);
    hooks.expectMessage(QStringLiteral("导入文件缺少列，不能进行导入操作！"));
    imp->btnOpenClick();
    hooks.expectFile(letters);
    hooks.expectMessage(QStringLiteral("第3行的数量“八”不是有效的数值，不能进行导入操作！"), ui::Ok, true);
    imp->btnOpenClick();
    EXPECT_FALSE(imp->btnNext()->isEnabled());
    // The first data row of the file with letters was good, and still nothing of the file is kept.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("0")) << "nothing staged";
    hooks.expectMessage(QStringLiteral("模板中没有数据，不能进行导入操作！"), ui::Ok, true);
    imp->btnImportClick();

    // Each row's last failing check names it: an unknown code has no stock row either.
    hooks.expectFile(good);
    imp->btnOpenClick();
    // In ghs_sn 0 marks a row that can be imported and 2 a refused one, with the reason in
    // ts_note. The second 10010001 is a duplicate, while the last 10010002 is accepted although
    // three rows before it had the same code: refused rows do not count as duplicates.
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||':'||ghs_sn||':'||ts_note,'|') from (select * from jxc_tempspxf "
                                 "order by id)")).toStdString(),
              QStringLiteral("10010001:0:可顺利导入|10010002:2:数量不能为负数|10010002:2:数量不能大于999999999|"
                             "10010002:2:数量不能为空|99999999:2:当前仓库中不存在该商品|10010003:2:当前仓库中不存在该商品|"
                             "10010001:2:导入文件中该商品重复|10010002:0:可顺利导入").toStdString());
    imp->btnNextClick();
    EXPECT_EQ(imp->preview()->visibleRowCount(), 8);
    hooks.expectMessage(QStringLiteral("导入完毕\r\n\r\n共8条记录\r\n\r\n成功导入2条\r\n\r\n失败6条"), ui::Ok, true);
    imp->btnImportClick();
    // Imported lines are valued like picked ones: (8 - 10) * 3 = -6 and (0 - 5) * 2 = -10.
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%s:%g/%g/%g/%g',g_sn,pd_sl,kc_sl,pd_dj,pd_zje),'|') from "
                                 "(select * from jxc_kcpdsp where gl_djh=?1 order by id)"),
                  {p(f->djh())}),
              QStringLiteral("10010001:8/10/3/-6|10010002:0/5/2/-10"));
    EXPECT_EQ(f->grid()->visibleRowCount(), 2);

    // Read again, the goods now on the sheet are refused rather than counted twice.
    imp->formActivate();
    hooks.expectFile(good);
    imp->btnOpenClick();
    // Six of the eight rows name goods already on the sheet, but only two carry this note; the
    // others are refused for another reason.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf where ts_note='盘点单中已有该商品'")), QStringLiteral("2"));
    EXPECT_TRUE(hooks.allDone());
}

} // namespace
