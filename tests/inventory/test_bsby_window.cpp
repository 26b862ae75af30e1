// The loss and overflow window: entry, save, the road through the pending and query
// tabs, and the refusals of bad input.
#include "bsby_window_fixture.h"
#include "../support/entry_round.h"
#include "../support/key_entry.h"
#include "foundation/docwin/pending_tab.h"
#include "platform/ui/scan_route.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

using BsbyWindow = BsbyWindowTest;

TEST_F(BsbyWindow, ActivationAndTheKindBox)
{
    ScriptedHooks hooks;
    auto* f = open();
    EXPECT_EQ(f->djh(), todayNumber("BS"));
    EXPECT_EQ(f->labelDjh()->text(), todayNumber("BS"));
    EXPECT_EQ(f->labelTitle()->text(), QStringLiteral("商品报损"));
    EXPECT_EQ(f->labelDate()->text(), QStringLiteral("报损日期："));
    EXPECT_EQ(f->dateCg()->text(), today());
    EXPECT_EQ(f->comCk()->currentSn(), QLatin1String(kOut));
    EXPECT_EQ(f->comUser()->currentSn(), QStringLiteral("100001"));
    EXPECT_EQ(f->tabs()->currentIndex(), 0);
    EXPECT_TRUE(f->btnModi()->isHidden());

    // A loss draft, then the overflow kind: its own number and drafts; the loss draft stays.
    pick(hooks, {{"10010001", "2"}});
    f->btnAddClick();
    EXPECT_FALSE(f->comKind()->isEnabled()) << "lines lock the kind and the warehouse";
    EXPECT_FALSE(f->comCk()->isEnabled());
    EXPECT_FALSE(f->btnModi()->isHidden());
    hooks.answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    f->btnDeleClick();
    EXPECT_TRUE(f->comKind()->isEnabled()) << "deleting the last line unlocks them";
    pick(hooks, {{"10010001", "2"}});
    f->btnAddClick();
    f->formActivate();   // the next activation finds the draft under the same number
    EXPECT_EQ(f->grid()->visibleRowCount(), 1);
    chooseKind(f, 1);
    EXPECT_EQ(f->djh(), todayNumber("BY"));
    EXPECT_EQ(f->labelTitle()->text(), QStringLiteral("商品报溢"));
    EXPECT_EQ(f->labelDate()->text(), QStringLiteral("报溢日期："));
    EXPECT_EQ(f->grid()->visibleRowCount(), 0);
    EXPECT_EQ(lineCount("jxc_bssp", todayNumber("BS")), 1);

    // Closing with an overflow draft: No drops it from the overflow lines only.
    pick(hooks, {{"10010002", "1"}});
    f->btnAddClick();
    hooks.expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No, true);
    EXPECT_TRUE(f->formCloseQuery());
    EXPECT_EQ(lineCount("jxc_bysp", todayNumber("BY")), 0);
    EXPECT_EQ(lineCount("jxc_bssp", todayNumber("BS")), 1);
    EXPECT_TRUE(hooks.allDone());
}

// Both kinds down the whole road: entered, saved pending, audited from the pending
// tab, found on the query tab, un-audited; the books end as they began.
TEST_F(BsbyWindow, EnteredPendingAuditedQueriedAndUnaudited)
{
    struct Case {
        int kind;
        const char* prefix;
        double stockAfter;
        const char* ledger;     // flag / gl_sl / gl_zje / party
        const char* register_;  // fy_lx / fy_je / fy_flag / fy_note prefix
        const char* savedLog;
        const char* auditLog;
    } cases[] = {
        {0, "BS", 8, "bs/-2/-6/商品报损", "费用/-6/1/报损单", "增加未审核商品报损单", "增加已审核商品报损单"},
        {1, "BY", 12, "by/2/6/商品报溢", "收入/6/2/报溢单", "增加未审核商品报溢单", "增加已审核商品报溢单"},
    };
    updateKcjs(thisMonth());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const QString before = books();
        ScriptedHooks hooks;
        auto* f = open();
        chooseKind(f, c.kind);
        pick(hooks, {{"10010001", "2", "破损"}});
        f->btnAddClick();
        const QString djh = f->djh();
        // Priced at the warehouse's cost when added.
        ASSERT_EQ(f->grid()->visibleRowCount(), 1);
        EXPECT_DOUBLE_EQ(TF_Bsby::lines().fieldByName(QStringLiteral("dj")).asFloat(), 3);
        EXPECT_DOUBLE_EQ(TF_Bsby::lines().fieldByName(QStringLiteral("zje")).asFloat(), 6);
        EXPECT_EQ(TF_Bsby::lines().fieldByName(QStringLiteral("dnote")).asString(), QStringLiteral("破损"));

        f->tNote()->setText(QStringLiteral("  仓库漏雨 "));
        hooks.answerYes(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？"));
        f->btnOKClick();
        const QString k = QString::fromLatin1(c.prefix).toLower();
        EXPECT_EQ(val(QStringLiteral("select ck_sn||'/'||u_sn||'/'||%1_%1rq||'/'||%1_note||'/'||%1_status||'/'||a_name||'/'||"
                                     "%1_checker||'/'||%1_chkrq from jxc_%1d where gl_djh=?1")
                          .arg(k),
                      {p(djh)}),
                  QStringLiteral("100001/100001/") + today() + QStringLiteral("/仓库漏雨/0/admin//"));
        EXPECT_EQ(lastLog(), QString::fromUtf8(c.savedLog) + djh + QStringLiteral("，共1种商品"));
        EXPECT_EQ(books(), before) << "saving moves no stock";
        EXPECT_EQ(f->comKind()->currentIndex(), 0) << "the window starts the next report";
        EXPECT_EQ(f->grid()->visibleRowCount(), 0);

        // The pending tab lists it with its type; the audit posts it by its number's kind.
        f->tabs()->setCurrentIndex(1);
        f->btnSearchClick();
        ASSERT_EQ(f->pendingDjh(), djh);
        EXPECT_EQ(DM().Q(QStringLiteral("Q_Bsbysh")).fieldByName(QStringLiteral("lx")).asString(),
                  c.kind ? QStringLiteral("商品报溢") : QStringLiteral("商品报损"));
        EXPECT_EQ(f->shLineGrid()->visibleRowCount(), 1);
        hooks.answerYes(QStringLiteral("您确定要审核当前选中的单据吗！"));
        f->btnCheckOneClick();
        EXPECT_EQ(f->shGrid()->visibleRowCount(), 0);
        EXPECT_DOUBLE_EQ(stock("10010001", kOut), c.stockAfter);
        EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_cbj"), 3) << "no cost moves";
        EXPECT_EQ(val(QStringLiteral("select gl_flag||'/'||printf('%g/%g',gl_sl,gl_zje)||'/'||ghs_name from jxc_goodslist "
                                     "where gl_djh=?1"),
                      {p(djh)}),
                  QString::fromUtf8(c.ledger));
        EXPECT_EQ(val(QStringLiteral("select fy_lx||'/'||printf('%g',fy_je)||'/'||fy_flag||'/'||fy_note from jxc_yyfy "
                                     "where gl_djh=?1"),
                      {p(djh)}),
                  QString::fromUtf8(c.register_) + djh + QStringLiteral("成本差额"));
        EXPECT_EQ(lastLog(), QString::fromUtf8(c.auditLog) + djh + QStringLiteral("，共1种商品"));
        expectStockMatchesLedger();

        // The query tab: the three views of the kind.
        f->showQueryTab();
        f->setQueryType(c.kind);
        for (int v : {2, 1, 0}) {
            f->setView(v);
            EXPECT_EQ(f->viewGrid(v)->visibleRowCount(), 1) << v;
        }
        EXPECT_EQ(f->viewLineGrid(0)->visibleRowCount(), 1);
        // 取消审核 works only in the document view.
        f->setView(2);
        hooks.expectMessage(QStringLiteral("取消审核操作只能在“单据表”进行。"), ui::Ok, true);
        f->btnUnChkClick();
        f->setView(0);
        hooks.answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + djh + QStringLiteral("，确认吗？"));
        f->btnUnChkClick();
        EXPECT_EQ(f->viewGrid(0)->visibleRowCount(), 0);
        EXPECT_EQ(books(), before);
        EXPECT_EQ(val(QStringLiteral("select %1_status from jxc_%1d where gl_djh=?1").arg(k), {p(djh)}), QStringLiteral("0"));
        EXPECT_TRUE(hooks.allDone());
        // The pending report goes, so the next kind starts from the same books.
        execSql(QStringLiteral("delete from jxc_%1d").arg(k));
        execSql(QStringLiteral("delete from jxc_%1sp").arg(k));
    }
}

TEST_F(BsbyWindow, BadInputIsRefusedAndWritesNothing)
{
    ScriptedHooks hooks;
    auto* f = open();
    const auto refuse = [&](const char* text, const std::function<void()>& act) {
        hooks.expectMessage(QString::fromUtf8(text), ui::Ok, true);
        act();
        EXPECT_TRUE(hooks.allDone()) << text;
    };
    // No line is looked at before the handler and the warehouse.
    f->comUser()->setCurrentIndex(-1);
    refuse("请选择商品！", [f] { f->btnOKClick(); });

    // The line dialog: letters and zero stay in the dialog; no basket row, no line.
    hooks.expectDialog(QStringLiteral("F_Bsby_Add"), [&](QDialog* d) {
        auto* add = static_cast<TF_Bsby_Add*>(d);
        hooks.expectDialog(QStringLiteral("F_Bsby_Sele"), [&](QDialog* s) {
            auto* sele = static_cast<TF_Bsby_Sele*>(s);
            struct Bad {
                const char* qty;
                const char* msg;
            } bad[] = {{"abc", "数量“abc”不是有效的数值，重新输入！"},
                       {"2x", "数量“2x”不是有效的数值，重新输入！"},
                       {"inf", "数量“inf”不是有效的数值，重新输入！"},
                       {"0", "数量不能为0，重新输入！"},
                       {"", "数量不能为0，重新输入！"}};
            for (const Bad& b : bad) {
                sele->tSl()->setText(QString::fromLatin1(b.qty));
                hooks.expectMessage(QString::fromUtf8(b.msg), ui::Ok, true);
                EXPECT_FALSE(sele->btnOKClick()) << b.qty;
            }
            return int(QDialog::Rejected);
        });
        add->btnAddSelectedClick();
        EXPECT_EQ(add->basket()->visibleRowCount(), 0);
        add->btnOKClick();
        return int(QDialog::Accepted);
    });
    f->btnAddClick();
    EXPECT_EQ(f->grid()->visibleRowCount(), 0);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("0"));

    // A negative quantity is taken as typed, its amount at the line's price.
    pick(hooks, {{"10010001", "-2"}});
    f->btnAddClick();
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g/%g',bs_sl,bs_dj,bs_zje) from jxc_bssp")), QStringLiteral("-2/3/-6"));

    refuse("请选择经办人！", [f] { f->btnOKClick(); });
    f->comUser()->setCurrentIndex(0);
    f->comCk()->setCurrentIndex(-1);
    refuse("请选择仓库！", [f] { f->btnOKClick(); });
    refuse("请添加仓库信息！", [f] { f->btnAddClick(); });
    f->comCk()->setCurrentIndex(0);
    hooks.answerNo(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？"));
    f->btnOKClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_bsd")), QStringLiteral("0"));
    EXPECT_EQ(lineCount("jxc_bssp", f->djh()), 1);
    EXPECT_TRUE(hooks.allDone());
}

TEST_F(BsbyWindow, ALossBeyondTheStockIsPostedWithoutAQuestion)
{
    // Writing off more than is counted is allowed: the stock turns negative.
    csShdj = QStringLiteral("1");
    ScriptedHooks hooks;
    auto* f = open();
    pick(hooks, {{"10010002", "7"}});
    f->btnAddClick();
    const QString djh = f->djh();
    hooks.answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以取消审核！"));
    f->btnOKClick();
    EXPECT_EQ(val(QStringLiteral("select bs_status from jxc_bsd where gl_djh=?1"), {p(djh)}), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(stock("10010002", kOut), -2);
    EXPECT_EQ(lastLog(), QStringLiteral("增加已审核商品报损单") + djh + QStringLiteral("，共1种商品"));
    expectStockMatchesLedger();
    EXPECT_TRUE(hooks.allDone());
}

// An audit on save that fails leaves the saved report pending and the window on a fresh
// entry: F5 again must not save the same report's header a second time.
TEST_F(BsbyWindow, AFailedAuditOnSaveMovesOnSoF5SavesNothingTwice)
{
    csShdj = QStringLiteral("1");
    ScriptedHooks hooks;
    auto* f = open();
    pick(hooks, {{"10010001", "2"}});
    f->btnAddClick();
    const QString djh = f->djh();
    execSql(QStringLiteral("create trigger no_posting before insert on jxc_goodslist begin "
                           "select raise(abort, '记账失败'); end"));
    hooks.answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以取消审核！"));
    hooks.expectMessage(QStringLiteral("记账失败"));
    EXPECT_TRUE(f->pressKey(Qt::Key_F5));
    EXPECT_TRUE(hooks.allDone());
    EXPECT_NE(f->djh(), djh);
    EXPECT_EQ(f->grid()->visibleRowCount(), 0);

    hooks.setAllowNotices(true);
    f->pressKey(Qt::Key_F5);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_bsd where gl_djh=?1"), {p(djh)}), QStringLiteral("1"));
    EXPECT_EQ(val(QStringLiteral("select bs_status from jxc_bsd where gl_djh=?1"), {p(djh)}), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_bssp where gl_djh=?1"), {p(djh)}), QStringLiteral("1"));
}

TEST_F(BsbyWindow, LineChangesKeepTheirPriceAndDatesRenumberTheDraft)
{
    ScriptedHooks hooks;
    auto* f = open();
    pick(hooks, {{"10010001", "1"}, {"10010001", "2", "又一本"}});
    f->btnAddClick();
    EXPECT_EQ(f->grid()->visibleRowCount(), 2) << "the same goods twice gives two lines";

    // The cost has moved since: a new quantity is priced at the line's own price.
    execSql(QStringLiteral("update jxc_kcsp set kc_cbj=9 where g_sn='10010001'"));
    TF_Bsby::lines().first();
    hooks.expectDialog(QStringLiteral("F_Bsby_Sele"), [](QDialog* d) {
        auto* s = static_cast<TF_Bsby_Sele*>(d);
        EXPECT_EQ(s->tSl()->text(), QStringLiteral("1"));
        EXPECT_EQ(s->lbKc()->text(), QStringLiteral("10"));
        s->tSl()->setText(QStringLiteral("4"));
        s->tNote()->setText(QStringLiteral("改数"));
        s->btnOKClick();
        return s->result();
    });
    f->btnModiClick();
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%g/%g/%g',bs_sl,bs_dj,bs_zje),'|') from "
                                 "(select * from jxc_bssp order by id)")),
              QStringLiteral("4/3/12|2/3/6"));

    // Two date changes move the draft twice; the label shows the last number.
    f->dateCg()->setText(QStringLiteral("2016-03-05"));
    f->dateCgCloseUp();
    f->dateCg()->setText(QStringLiteral("2016-03-06"));
    f->dateCgCloseUp();
    EXPECT_EQ(f->labelDjh()->text(), QStringLiteral("BS16030610001"));
    EXPECT_EQ(lineCount("jxc_bssp", QStringLiteral("BS16030610001")), 2);
    EXPECT_EQ(f->grid()->visibleRowCount(), 2);

    // Another operator's draft already stands under the number: ours moves to a fresh one.
    f->dateCg()->setText(QStringLiteral("2016-03-07"));
    f->dateCgCloseUp();
    execSql(QStringLiteral("update jxc_bssp set a_name='other'"));
    f->openLines();
    pick(hooks, {{"10010002", "1"}});
    f->btnAddClick();
    EXPECT_EQ(f->djh(), QStringLiteral("BS16030710002"));
    EXPECT_EQ(f->labelDjh()->text(), QStringLiteral("BS16030710002"));
    EXPECT_EQ(lineCount("jxc_bssp", QStringLiteral("BS16030710002")), 1);
    EXPECT_EQ(f->grid()->visibleRowCount(), 1);
    EXPECT_TRUE(hooks.allDone());
}

TEST_F(BsbyWindow, PrintingFromTheEntryKeepsTheDraft)
{
    folder->copyFromProgram(QStringLiteral("report"));
    ScriptedHooks hooks;
    auto* f = open();
    pick(hooks, {{"10010001", "2"}});
    f->btnAddClick();
    f->tNote()->setText(QStringLiteral("留着"));
    hooks.expectPrinter(false);
    f->btnPrintClick();
    EXPECT_EQ(f->tNote()->text(), QStringLiteral("留着"));
    EXPECT_EQ(f->grid()->visibleRowCount(), 1);
    EXPECT_TRUE(hooks.allDone());
}

// Printed, saved, closed: the save moves on to the next report and the saved one keeps
// its lines; a report on screen under a saved header keeps them through a close answered No.
TEST_F(BsbyWindow, PrintThenSaveThenCloseKeepsTheSavedReport)
{
    folder->copyFromProgram(QStringLiteral("report"));
    ScriptedHooks hooks;
    auto* f = open();
    const testing_support::EntryRound r{QStringLiteral("商品报损"), QStringLiteral("jxc_bsd"), QStringLiteral("jxc_bssp"),
                                        QStringLiteral("gl_djh"), [f] { return f->djh(); },
                                        [f] { return f->grid()->visibleRowCount(); }, [f] { f->btnPrintClick(); },
                                        [f] { f->btnOKClick(); }, [f] { return f->formCloseQuery(); }};
    pick(hooks, {{"10010001", "2"}});
    f->btnAddClick();
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(hooks, r, folder->path() + QStringLiteral("bsby_round.pdf")));
    open();
    pick(hooks, {{"10010002", "1"}});
    f->btnAddClick();
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(hooks, r));
}

} // namespace

// A code scanned while the save question is up has no scan box to go to in this window:
// it answers nothing, and once the question is gone the clerk is told which code was
// not taken (a beep alone is easily missed at the counter).
TEST_F(BsbyWindow, AScanAtTheSaveQuestionIsToldInWords)
{
    ScriptedHooks hooks;
    auto* f = open();
    pick(hooks, {{"10010001", "2", ""}});
    f->btnAddClick();
    testing_support::showActive(f);
    hooks.answerNo(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？")).whileShown([] {
        ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("9787020002207"), 8));
        QTest::qWait(3 * ui::kScanKeyGapMs);
    });
    hooks.expectMessage(QStringLiteral("条码“9787020002207”没有录入任何单据，请重新扫描！"), ui::Ok, true);
    f->btnOKClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hooks.allDone(); }, 1000));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_bsd")), QStringLiteral("0"));
    EXPECT_EQ(f->grid()->visibleRowCount(), 1);
    f->hide();
}
