/*
 * Tests the window that moves stock from one warehouse to another, from the first scanned line to
 * the printed and queried document. Draft lines are stored in jxc_dbsp under the window's current
 * number as they are entered; saving adds the header in jxc_kcdbd, and the audit, at once or later
 * from the pending tab, posts the movement to the stock. The tests open the kept window, call its
 * handlers and compare tables and grids with worked figures. Settings such as csShdj, csKc and
 * csDbdj are globals set before the step that depends on them, and scripted answers are likewise
 * queued before the handler that raises the box.
 */
#include "inventory_fixture.h"
#include "../support/key_entry.h"
#include "../support/window_look.h"
#include "../support/pdf_text.h"
#include "../support/entry_round.h"
#include "../support/picker_close.h"
#include "../support/scripted_hooks.h"
#include "foundation/excel_install.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "inventory/tf_kcdb.h"
#include "inventory/tf_kcdb_add.h"
#include "inventory/tf_kcdb_import.h"
#include "inventory/tf_kcdb_sele.h"
#include "inventory/transfer_windows.h"
#include "platform/excel/writer.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "sales/modidate_windows.h"
#include "sales/tf_modidate.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

class TransferWindow : public InventoryTest {
protected:
    // Leaves one goods with the barcode 6901, cost 2, sale price 5 and 20 pieces in the
    // out-warehouse. The opening matters for scanning too, because the window finds a barcode
    // through the out-warehouse's stock rows.
    void SetUp() override
    {
        InventoryTest::SetUp();
        loginASn = QStringLiteral("100001");
        loginRSn = adminRoleSn();
        csCgyh = QStringLiteral("0");
        // With 0 a saved transfer stays pending and moves no stock. Tests that want it audited on
        // saving set 1 before the save.
        csShdj = QStringLiteral("0");
        qxShowCbj = true;
        qxModiDate = true;
        goods("10010001", 2, 5);
        execSql(QStringLiteral("update jxc_goods set g_sptm='6901' where g_sn='10010001'"));
        opening("10010001", kOut, 20, 2);
        registerTransferWindows();
    }

    // Activation gives the window its number and loads this operator's draft lines under it, so
    // rows and settings that a test needs from the start have to be in place before this call.
    TF_Kcdb* open()
    {
        auto* f = ui::keptForm(F_Kcdb);
        f->formActivate();
        return f;
    }
    // Feeds a code straight to the box's handler, without key events, so neither focus nor a shown
    // window is needed. The tests about the keyboard use scanKeys() instead.
    static void scan(TF_Kcdb* f, const QString& code)
    {
        f->tSptm()->setText(code);
        f->tSptmKeyUp();
    }
    // Counts the lines under the number whoever entered them, which lets a test see that another
    // operator's line survived.
    static int draftCount(const QString& djh)
    {
        return getSqlValue(QStringLiteral("select count(*) from jxc_dbsp where gl_djh=?1"), {p(djh)}).toInt();
    }
};

TEST_F(TransferWindow, ActivationTakesANewNumberAndTheDefaults)
{
    ScriptedHooks hooks;
    auto* f = open();
    // The number is DB, the day as yyMMdd and a counter that starts at 10001; 5 March 2016 gives
    // DB16030510001.
    const QString expected = QStringLiteral("DB") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001");
    EXPECT_EQ(f->djh(), expected);
    EXPECT_EQ(f->labelDjh()->text(), expected);
    EXPECT_EQ(f->dateCg()->text(), today());
    EXPECT_EQ(f->comCkOut()->currentSn(), QLatin1String(kOut));
    EXPECT_EQ(f->comCkIn()->currentSn(), QLatin1String(kIn));
    EXPECT_EQ(f->comUser()->currentSn(), QStringLiteral("100001"));
    // An empty transfer has no line to edit, and its out-warehouse may still be changed. Both turn
    // round once there are lines, as the picker test shows.
    EXPECT_TRUE(f->btnModi()->isHidden());
    EXPECT_TRUE(f->comCkOut()->isEnabled());
    EXPECT_EQ(f->tabs()->currentIndex(), 0);

    // Draft lines left under the number by this operator are shown again; another
    // operator's are not.
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values (?1,'10010001',2,'admin'),"
                           "(?1,'10010001',3,'other')"),
            {p(expected)});
    // The second activation comes back to the same number, since the operator's own draft does not
    // use it up. Of the two stored lines the grid shows admin's.
    f->formActivate();
    EXPECT_EQ(f->grid()->visibleRowCount(), 1);
}

// Five reads of a scanner (code and Return into whatever has the focus) are five
// lines, and the box still has the focus for the next.
TEST_F(TransferWindow, FiveScansInARowAreFiveLines)
{
    ScriptedHooks hooks;
    auto* f = open();
    testing_support::showActive(f);
    // scanKeys() types into whatever has the focus, so the window must be active and the box
    // focused before the first code.
    f->tSptm()->setFocus();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("6901")));
    EXPECT_EQ(draftCount(f->djh()), 5);
    EXPECT_EQ(QApplication::focusWidget(), f->tSptm());
    EXPECT_TRUE(f->tSptm()->text().isEmpty());
    f->hide();
}

// A scanner reads on while a refusal is up: the code read behind an unknown one, and
// the codes behind a refused repeat, each become their line once the box is answered.
TEST_F(TransferWindow, ScansReadWhileARefusalIsUpStillLand)
{
    goods("10010002", 2, 5);
    execSql(QStringLiteral("update jxc_goods set g_sptm='6902' where g_sn='10010002'"));
    opening("10010002", kOut, 20, 2);
    ScriptedHooks hooks;
    auto* f = open();
    testing_support::showActive(f);
    f->tSptm()->setFocus();
    // A failed ASSERT_TRUE returns from this lambda and not from the test, so the checks on the
    // lines below still run.
    const auto scan = [](const char* code) { ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(code))); };
    const auto goodsOnDoc = [f] {
        // The inner select orders by id before the numbers are joined, so the text gives the goods
        // in the order they were added.
        return getSqlValue(QStringLiteral("select group_concat(g_sn,' ') from (select g_sn from jxc_dbsp where "
                                          "gl_djh=?1 order by id)"),
                           {p(f->djh())});
    };
    // 6909 belongs to no goods and raises this message, and 6901 is read while it is up. The inner
    // read must neither get lost nor be mixed with the text of the refused code.
    hooks.expectMessage(QStringLiteral("当前仓库中没有找到与该条码匹配的商品，请检查！"), ui::Ok, true)
        .whileShown([&] { scan("6901"); });
    scan("6909");
    EXPECT_EQ(goodsOnDoc(), QStringLiteral("10010001"));
    EXPECT_TRUE(f->tSptm()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->tSptm());

    // Five reads with repeats refused, the last four while the first is refused.
    f->noRepeatItem()->setChecked(true);
    const QString dup = QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！");
    // The reads are 6901, 6902, 6902, 6901, 6902. The first 6902 is the one new code, so four
    // reads are refused: this message for the first and three more for the later repeats.
    hooks.expectMessage(dup, ui::Ok, true).whileShown([&] {
        scan("6902");
        scan("6902");
        scan("6901");
        scan("6902");
    });
    for (int i = 0; i < 3; ++i)
        hooks.expectMessage(dup, ui::Ok, true);
    scan("6901");
    EXPECT_EQ(goodsOnDoc(), QStringLiteral("10010001 10010002"));
    EXPECT_TRUE(f->tSptm()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->tSptm());
    f->noRepeatItem()->setChecked(false);
    f->hide();
}

// A line keeps both the cost and the sale price; csDbdj decides which of them makes the total and
// which column is shown. One piece gives 1 x 2 = 2 or 1 x 5 = 5.
TEST_F(TransferWindow, BarcodeAddsALineValuedByTheSetting)
{
    struct Case {
        const char* csDbdj;
        double dj, zje;
    };
    // The stock row's cost is 2, the sale price 5.
    for (const Case& c : {Case{"0", 2, 2}, Case{"1", 2, 5}}) {
        SCOPED_TRACE(c.csDbdj);
        csDbdj = QString::fromLatin1(c.csDbdj);
        ScriptedHooks hooks;
        auto* f = open();
        scan(f, QStringLiteral("6901"));
        auto& l = TF_Kcdb::lines();
        ASSERT_EQ(l.recordCount(), 1);
        EXPECT_DOUBLE_EQ(l.fieldByName(QStringLiteral("db_sl")).asFloat(), 1);
        EXPECT_DOUBLE_EQ(l.fieldByName(QStringLiteral("db_dj")).asFloat(), c.dj);
        EXPECT_DOUBLE_EQ(l.fieldByName(QStringLiteral("db_sj")).asFloat(), 5);
        EXPECT_DOUBLE_EQ(l.fieldByName(QStringLiteral("db_zje")).asFloat(), c.zje);
        EXPECT_TRUE(f->tSptm()->text().isEmpty());
        // The price columns follow the setting.
        EXPECT_EQ(f->grid()->isColumnVisible(QStringLiteral("db_sj")), c.csDbdj[0] == '1');
        EXPECT_EQ(f->grid()->isColumnVisible(QStringLiteral("db_dj")), c.csDbdj[0] == '0');
        // The next open() would load these draft lines again, so they are removed to let the
        // second round count from nothing.
        execSql(QStringLiteral("delete from jxc_dbsp"));
    }
}

TEST_F(TransferWindow, BarcodeRefusals)
{
    // Goods that exist but have no stock row in the out-warehouse are not found.
    goods("10010002");
    // No opening() follows for 10010002, so its barcode is in the goods table and is still
    // refused.
    execSql(QStringLiteral("update jxc_goods set g_sptm='6902' where g_sn='10010002'"));
    ScriptedHooks hooks;
    hooks.expectMessage(QStringLiteral("当前仓库中没有找到与该条码匹配的商品，请检查！"), ui::Ok, true);
    auto* f = open();
    scan(f, QStringLiteral("6902"));

    // The same barcode twice with the no-repeat item ticked.
    f->noRepeatItem()->setChecked(true);
    // The first read is accepted even with the item ticked; the next one is refused because the
    // goods already have a line.
    scan(f, QStringLiteral("6901"));
    hooks.expectMessage(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"), ui::Ok, true);
    scan(f, QStringLiteral("6901"));
    EXPECT_EQ(draftCount(f->djh()), 1);
    EXPECT_TRUE(hooks.allDone());
}

// Each step mends just what the last refusal named, so the next check in the sequence is the one
// that speaks: lines, person in charge, in-warehouse, equal warehouses, stock, confirmation.
// Changing the order of the checks in the window breaks this test.
TEST_F(TransferWindow, SaveChecksInOrderAndWritesNothingOnARefusal)
{
    ScriptedHooks hooks;
    auto* f = open();
    // Queues one message, runs the save and then asks whether the message was used up; a save that
    // passed in silence would leave it waiting.
    const auto refuse = [&](const char* text) {
        hooks.expectMessage(QString::fromUtf8(text), ui::Ok, true);
        f->btnOKClick();
        EXPECT_TRUE(hooks.allDone()) << text;
    };
    refuse("没有调拨商品，不能保存！");
    scan(f, QStringLiteral("6901"));
    // Index -1 leaves the box without a selection, which stands for a choice the user has not
    // made.
    f->comUser()->setCurrentIndex(-1);
    refuse("请选择经办人！");
    f->comUser()->setCurrentIndex(0);
    f->comCkIn()->setCurrentIndex(-1);
    refuse("请选择调入仓库！");
    f->comCkIn()->setCurrentIndex(0);   // the out-warehouse again
    refuse("调出仓库与调入仓库不能相同！");
    // Printing and previewing refuse the same way.
    hooks.expectMessage(QStringLiteral("调出仓库与调入仓库不能相同！"), ui::Ok, true);
    f->btnPrintClick();
    hooks.expectMessage(QStringLiteral("调出仓库与调入仓库不能相同！"), ui::Ok, true);
    f->btnPreviewClick();
    EXPECT_TRUE(hooks.allDone());

    // More than the out-warehouse holds: a refusal with negative stock off, a
    // question with it on; No leaves the draft as it was.
    f->comCkIn()->setCurrentIndex(1);
    // The quantity is changed in the table and not in the window, so the save has to check the
    // stored lines. 30 is more than the 20 in stock.
    execSql(QStringLiteral("update jxc_dbsp set db_sl=30"));
    refuse("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能出库！");
    csKc = QStringLiteral("1");
    hooks.answerNo(QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：出库将会出现负库存，是否继续？"));
    f->btnOKClick();
    // No to the confirmation.
    execSql(QStringLiteral("update jxc_dbsp set db_sl=3"));
    // 3 pieces are within the 20 in stock, so the stock question does not come up and the
    // confirmation is the first box.
    hooks.answerNo(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？"));
    f->btnOKClick();

    // Neither a refusal nor a No may leave a header behind, and the scanned line must still be
    // there to go on with.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcdbd")), QStringLiteral("0"));
    EXPECT_EQ(draftCount(f->djh()), 1);
}

TEST_F(TransferWindow, SaveWritesAPendingHeaderOrAuditsThroughThePosting)
{
    ScriptedHooks hooks;
    auto* f = open();
    scan(f, QStringLiteral("6901"));
    // Read before the save, because saving moves the window on to the next number.
    const QString first = f->djh();
    f->tNote()->setText(QStringLiteral("调往'分店"));
    hooks.answerYes(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？"));
    f->btnOKClick();
    // db_status 0 marks a pending transfer and 1 an audited one. Pending means that the stock of
    // 20 is still untouched further down.
    EXPECT_EQ(val(QStringLiteral("select ck_out||'/'||ck_in||'/'||u_sn||'/'||db_status||'/'||a_name||'/'||db_dbrq "
                                 "from jxc_kcdbd where gl_djh=?1"),
                  {p(first)}),
              QStringLiteral("100001/100002/100001/0/admin/") + today());
    // The note is stored through the sanitiser.
    EXPECT_EQ(val(QStringLiteral("select db_note from jxc_kcdbd where gl_djh=?1"), {p(first)}),
              replaceSqlChars2(QStringLiteral("调往'分店")));
    EXPECT_EQ(lastLog(), QStringLiteral("增加未审核库存调拨单") + first + QStringLiteral("，共1种商品"));
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 20);
    // The window starts the next transfer.
    EXPECT_NE(f->djh(), first);
    EXPECT_EQ(f->grid()->visibleRowCount(), 0);
    EXPECT_TRUE(f->btnOK()->isEnabled());

    // The setting takes effect at the save, so changing it while the window is open is enough.
    csShdj = QStringLiteral("1");
    scan(f, QStringLiteral("6901"));
    const QString second = f->djh();
    hooks.answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？"));
    f->btnOKClick();
    EXPECT_EQ(val(QStringLiteral("select db_status from jxc_kcdbd where gl_djh=?1"), {p(second)}), QStringLiteral("1"));
    // One piece moves: 20 to 19 here and 0 to 1 in the other warehouse. The first transfer is
    // still pending, so its piece is not in these figures.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 19);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 1);
    expectStockMatchesLedger();
}

// The second change has to move the line away from the number that the first change gave. With the
// number from the activation as its source, it would leave the line behind under DB16030510001.
TEST_F(TransferWindow, ChangingTheDateTwiceMovesTheDraftTwice)
{
    ScriptedHooks hooks;
    auto* f = open();
    scan(f, QStringLiteral("6901"));
    const QString first = f->djh();
    f->dateCg()->setText(QStringLiteral("2016-03-05"));
    // The close-up handler does the renumbering, so it is called after each new text.
    f->dateCgCloseUp();
    f->dateCg()->setText(QStringLiteral("2016-03-06"));
    f->dateCgCloseUp();
    EXPECT_EQ(f->djh(), QStringLiteral("DB16030610001"));
    EXPECT_EQ(f->labelDjh()->text(), QStringLiteral("DB16030610001"));
    EXPECT_EQ(draftCount(QStringLiteral("DB16030610001")), 1);
    EXPECT_EQ(draftCount(first) + draftCount(QStringLiteral("DB16030510001")), 0);
    EXPECT_EQ(f->grid()->visibleRowCount(), 1);
}

// A date change passes another operator's draft of that day too: saved under one number,
// both drafts would have become one transfer.
TEST_F(TransferWindow, ADateChangePassesAnotherOperatorsDraft)
{
    ScriptedHooks hooks;
    auto* f = open();
    scan(f, QStringLiteral("6901"));
    // This draft has no header in jxc_kcdbd, so a search for the next number that looked at
    // headers alone would give out 10001 a second time.
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values ('DB16030710001','10010001',5,'other')"));
    f->dateCg()->setText(QStringLiteral("2016-03-07"));
    f->dateCgCloseUp();
    EXPECT_EQ(f->djh(), QStringLiteral("DB16030710002"));
    EXPECT_EQ(val(QStringLiteral("select group_concat(a_name) from jxc_dbsp where gl_djh='DB16030710001'")), QStringLiteral("other"));
    EXPECT_EQ(draftCount(QStringLiteral("DB16030710002")), 1);
}

// The three goods have 20, 0 and 5 pieces in stock. csKc at 1 turns a shortage into a question,
// and csDbdj at 1 takes the totals from the sale price.
TEST_F(TransferWindow, PickerAndLineDialogApplyStockAndPriceRules)
{
    goods("10010002", 3, 10);
    opening("10010002", kOut, 0, 3);
    goods("10010003", 4, 6);
    opening("10010003", kOut, 5, 4);
    csKc = QStringLiteral("1");
    csDbdj = QStringLiteral("1");
    ScriptedHooks hooks;
    auto* f = open();
    // Several goods at once, one short: asked once, No passes the short one over.
    hooks.expectDialog(QStringLiteral("F_Kcdb_Add"), [&](QDialog* d) {
        auto* add = static_cast<TF_Kcdb_Add*>(d);
        // One answer is queued for two attempts to add 10010002, so the second attempt must not
        // ask again.
        hooks.answerNo(QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?"));
        add->addGoods(QStringLiteral("10010001"), 20);
        add->addGoods(QStringLiteral("10010002"), 0);
        add->addGoods(QStringLiteral("10010003"), 5);
        add->addGoods(QStringLiteral("10010002"), 0);
        add->btnOKClick();
        return int(QDialog::Accepted);
    });
    f->btnAddClick();
    // 10010001 and 10010003 arrive and 10010002 does not. With lines present the edit button
    // appears and the out-warehouse is locked, as the lines were chosen from its stock.
    ASSERT_EQ(f->grid()->visibleRowCount(), 2);
    EXPECT_FALSE(f->btnModi()->isHidden());
    EXPECT_FALSE(f->comCkOut()->isEnabled());
    // The basket table is emptied once its goods have become lines.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("0"));

    // The line dialog: 3 pieces at the sale price 6 make 30 whatever the 单价; a
    // quantity equal to the stock passes without a question.
    TF_Kcdb::lines().locate(QStringLiteral("g_sn"), QStringLiteral("10010003"));
    // btnModiClick() opens the dialog for the current line, which is why lines() is positioned
    // first.
    hooks.expectDialog(QStringLiteral("F_Kcdb_Sele"), [&](QDialog* d) {
        auto* s = static_cast<TF_Kcdb_Sele*>(d);
        EXPECT_EQ(s->lbKc()->text(), QStringLiteral("5"));
        s->tSl()->setText(QStringLiteral("5"));
        s->tDj()->setText(QStringLiteral("99"));
        s->btnOKClick();
        return int(QDialog::Accepted);
    });
    f->btnModiClick();
    // 5 x 6 = 30 uses the goods' sale price; the typed 99 is stored as db_dj and has no part in
    // the total.
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g/%g',db_sl,db_dj,db_zje) from jxc_dbsp where g_sn='10010003'")),
              QStringLiteral("5/99/30"));

    // Above the stock: refused with negative stock off, the dialog stays open.
    csKc = QStringLiteral("0");
    TF_Kcdb::lines().locate(QStringLiteral("g_sn"), QStringLiteral("10010003"));
    hooks.expectDialog(QStringLiteral("F_Kcdb_Sele"), [&](QDialog* d) {
        auto* s = static_cast<TF_Kcdb_Sele*>(d);
        // 6 is one more than the stock of 5. Neither this value nor the 0 below may be written, so
        // the stored quantity is still 5 after the dialog has closed.
        s->tSl()->setText(QStringLiteral("6"));
        hooks.expectMessage(QStringLiteral("调拨数量不能大于库存数量，重新输入！"), ui::Ok, true);
        s->btnOKClick();
        s->tSl()->setText(QStringLiteral("0"));
        hooks.expectMessage(QStringLiteral("数量必须大于0，重新输入！"), ui::Ok, true);
        s->btnOKClick();
        return int(QDialog::Rejected);
    });
    f->btnModiClick();
    EXPECT_EQ(val(QStringLiteral("select db_sl from jxc_dbsp where g_sn='10010003'")), QStringLiteral("5"));
}

// Follows a workbook through the three steps of the import: btnOpenClick() reads the rows into
// jxc_tempspxf and grades them, btnNextClick() shows them, and btnImportClick() turns the usable
// ones into draft lines.
TEST_F(TransferWindow, ImportFromAWorkbook)
{
    excel::install();
    goods("10010002");
    const QString file = folder->path() + QStringLiteral("dbsp.xlsx");
    {
        excel::WorkbookWriter w(file);
        const QStringList headings = {"商品编号", "商品名称", "单位", "规格型号", "备用", "数量"};
        w.addSheet(QStringLiteral("Sheet1"), headings,
                   {{"10010001", "书10010001", "本", "", "", 4},
                    {"10010002", "书10010002", "套", "", "", 2},   // other unit: imported with a warning
                    {"", "无编号", "本", "", "", 1},                // passed over
                    {"10010001", "书10010001", "本", "", "", 0},    // no quantity: not imported
                    {"99999999", "不存在", "本", "", "", 1}});      // unknown goods
        // The writer is closed before the window opens the workbook, so that the file on disk is
        // complete.
        w.close();
    }
    ScriptedHooks hooks;
    auto* f = open();
    auto* imp = ui::keptForm(F_Kcdb_Import, f);
    imp->formActivate();
    EXPECT_FALSE(imp->btnNext()->isEnabled());
    hooks.expectFile(file);
    imp->btnOpenClick();
    EXPECT_TRUE(imp->btnNext()->isEnabled());
    // ts_dzl grades a row: 0 can be imported, 1 is imported with a warning, 2 is left out. The row
    // without a goods number gets no entry, so five sheet rows give four here.
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||':'||cast(ts_dzl as int)||':'||ts_note,'|') from "
                                 "(select * from jxc_tempspxf order by id)")),
              QStringLiteral("10010001:0:可顺利导入|10010002:1:单位不一致|10010001:2:数量不能为零或负数|"
                             "99999999:2:商品不存在"));
    imp->btnNextClick();
    EXPECT_EQ(imp->preview()->visibleRowCount(), 4);
    hooks.expectMessage(QStringLiteral("导入完毕\r\n\r\n共5条记录\r\n\r\n成功导入3条\r\n\r\n失败2条"), ui::Ok, true);
    imp->btnImportClick();
    // The rows graded 0 and 1 have become lines under the window's number, in the order of the
    // sheet.
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn||':'||printf('%g',db_sl),'|') from (select * from jxc_dbsp where gl_djh=?1 "
                                 "order by id)"),
                  {p(f->djh())}),
              QStringLiteral("10010001:4|10010002:2"));
    EXPECT_EQ(f->grid()->visibleRowCount(), 2);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("0"));

    // Imported lines carry no price until the audit prices them.
    csShdj = QStringLiteral("1");
    hooks.answerYes(QStringLiteral("单据保存后将直接审核"));
    // Kept for the check after the save, when the window already shows another number.
    const QString djh = f->djh();
    goods("10010009");
    // 10010002 had no stock in the out-warehouse until now. The opening of 5 covers the 2 imported
    // pieces; without it the save would stop at the stock check.
    opening("10010002", kOut, 5, 3);
    f->btnOKClick();
    EXPECT_EQ(val(QStringLiteral("select db_status from jxc_kcdbd where gl_djh=?1"), {p(djh)}), QStringLiteral("1"));
    expectStockMatchesLedger();
}

// A workbook refused for a quantity that is no number leaves nothing to import: the
// earlier reading's counters must not report its rows as imported.
TEST_F(TransferWindow, ImportOfARefusedWorkbookImportsNothing)
{
    excel::install();
    const QString good = folder->path() + QStringLiteral("good.xlsx");
    const QString letters = folder->path() + QStringLiteral("letters.xlsx");
    const QStringList headings = {"商品编号", "商品名称", "单位", "规格型号", "备用", "数量"};
    {
        excel::WorkbookWriter w(good);
        w.addSheet(QStringLiteral("Sheet1"), headings, {{"10010001", "书10010001", "本", "", "", 4}});
        w.close();
        excel::WorkbookWriter l(letters);
        // The first data row is sound and the second has a word as its quantity. The headings take
        // row 1, so the message names row 3.
        l.addSheet(QStringLiteral("Sheet1"), headings,
                   {{"10010001", "书10010001", "本", "", "", 4}, {"10010001", "书10010001", "本", "", "", "三"}});
        l.close();
    }
    ScriptedHooks hooks;
    auto* f = open();
    auto* imp = ui::keptForm(F_Kcdb_Import, f);
    imp->formActivate();
    hooks.expectFile(good);
    imp->btnOpenClick();
    EXPECT_TRUE(imp->btnNext()->isEnabled());
    hooks.expectFile(letters);
    hooks.expectMessage(QStringLiteral("第3行的数量“三”不是有效的数值，不能进行导入操作！"), ui::Ok, true);
    // The good file has already filled jxc_tempspxf and enabled the next step. The refused file
    // must undo both, and its own sound first row must not stay behind either.
    imp->btnOpenClick();
    EXPECT_FALSE(imp->btnNext()->isEnabled());
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("0"));
    hooks.expectMessage(QStringLiteral("模板中没有数据，不能进行导入操作！"), ui::Ok, true);
    // The handler is called directly although the way to this step is shut, so the import has to
    // notice for itself that there is nothing to take.
    imp->btnImportClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_dbsp")), QStringLiteral("0"));
    EXPECT_TRUE(hooks.allDone());
}

// formCloseQuery() returns whether the window may close. Cancel keeps the window and the draft,
// Yes goes through the ordinary save, and No discards the operator's lines.
TEST_F(TransferWindow, ClosingWithUnsavedLines)
{
    ScriptedHooks hooks;
    auto* f = open();
    scan(f, QStringLiteral("6901"));
    const QString djh = f->djh();
    hooks.expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::Cancel, true);
    EXPECT_FALSE(f->formCloseQuery());
    EXPECT_EQ(draftCount(djh), 1);

    // Yes saves (a pending transfer here) and closes.
    hooks.expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::Yes, true);
    // Yes leads into the save with its own confirmation, so two boxes come up one after the other.
    hooks.answerYes(QStringLiteral("单据保存后处于“未审核”状态"));
    EXPECT_TRUE(f->formCloseQuery());
    EXPECT_EQ(val(QStringLiteral("select db_status from jxc_kcdbd where gl_djh=?1"), {p(djh)}), QStringLiteral("0"));

    // No drops this operator's draft only.
    f->formActivate();
    scan(f, QStringLiteral("6901"));
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values (?1,'10010001',1,'other')"), {p(f->djh())});
    hooks.expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No, true);
    EXPECT_TRUE(f->formCloseQuery());
    // Two lines stood under the number before the No; the one left belongs to the other operator.
    EXPECT_EQ(draftCount(f->djh()), 1);
    EXPECT_TRUE(hooks.allDone());
}

// Closing the goods picker with goods in the basket; a failed discard used to end the program.
// Printed, saved, closed: the save moves on to the next transfer and the saved one keeps
// its lines; a transfer on screen under a saved header keeps them through a close answered No.
TEST_F(TransferWindow, PrintThenSaveThenCloseKeepsTheSavedTransfer)
{
    // Printing needs the report files, so they are copied and the template is named before the
    // window prints.
    folder->copyFromProgram(QStringLiteral("report"));
    fr3Kcdb = QStringLiteral("kcdbd.fr3");
    ScriptedHooks hooks;
    auto* f = open();
    // Describes this window to the shared entry round: title, header table, line table and number
    // column, then the calls that give the number and the line count and that print, save and
    // close. A closed dataset counts as 0 lines, so the count can be asked then as well.
    const testing_support::EntryRound r{QStringLiteral("库存调拨"), QStringLiteral("jxc_kcdbd"), QStringLiteral("jxc_dbsp"),
                                        QStringLiteral("gl_djh"), [f] { return f->djh(); },
                                        [] { return TF_Kcdb::lines().active() ? TF_Kcdb::lines().recordCount() : 0; },
                                        [f] { f->btnPrintClick(); }, [f] { f->btnOKClick(); },
                                        [f] { return f->formCloseQuery(); }};
    scan(f, QStringLiteral("6901"));
    // A fatal failure inside the helper returns from the helper alone; this macro makes the test
    // stop too.
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(hooks, r, folder->path() + QStringLiteral("kcdb_round.pdf")));
    // The round has closed the window, so it is activated again with a new transfer for the second
    // part.
    open();
    scan(f, QStringLiteral("6901"));
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(hooks, r));
}

TEST_F(TransferWindow, PickerKeepsMovesOrDropsTheBasket)
{
    ScriptedHooks hooks;
    testing_support::checkPickerClose(
        hooks, "jxc_dbsp",
        [this] {
            // The picker is made over F_Kcdb, so the transfer window has to be opened first.
            open();
            djKind = QStringLiteral("kcdb");
            return ui::keptForm(F_Kcdb_Add, F_Kcdb);
        },
        "Q_Spxf", QStringLiteral("所选商品还未保存，是否保存？"));
}

// Takes two pending transfers through the tab: one disappears with its last line, the other is
// re-dated, audited and then found in the query tab.
TEST_F(TransferWindow, PendingTab)
{
    execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) values "
                           "('DB16031010001','100001','100002','2016-03-10',0,'100001','admin'),"
                           "('DB16031010002','100001','100002','2016-03-10',0,'100001','admin')"));
    // There is one line to a header, so deleting it empties the transfer. The quantities 2 and 3
    // differ, so the stock at the end shows which transfer was posted.
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values "
                           "('DB16031010001','10010001',2,2,4,'admin'),('DB16031010002','10010001',3,2,6,'admin')"));
    ScriptedHooks hooks;
    // Activation chooses the tab by this value, so it is set before open().
    openFrom = QStringLiteral("yyfx");
    auto* f = open();
    // Opened from the business analysis: the pending tab with its list loaded, newest first.
    EXPECT_EQ(f->tabs()->currentIndex(), 1);
    ASSERT_EQ(f->shGrid()->visibleRowCount(), 2);
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("DB16031010002"));
    EXPECT_EQ(f->shLineGrid()->visibleRowCount(), 1);

    // Deleting the last line of a pending transfer deletes its header.
    hooks.answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    f->btnShDeleClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcdbd where gl_djh='DB16031010002'")), QStringLiteral("0"));
    EXPECT_EQ(f->shGrid()->visibleRowCount(), 1);

    // Re-dating through the change-date dialog moves header and lines to a number of the new day.
    registerModiDateWindows();
    // After the deletion the current pending transfer is DB16031010001, and the dialog must start
    // from its number and date.
    hooks.expectDialog(QStringLiteral("TF_ModiDate"), [](QDialog* d) {
        auto* m = static_cast<TF_ModiDate*>(d);
        EXPECT_EQ(m->gldjh->text(), QStringLiteral("DB16031010001"));
        EXPECT_EQ(m->dateCg->text(), QStringLiteral("2016-03-10"));
        m->dateCg->setText(QStringLiteral("2016-03-12"));
        m->btnSaveClick();
        return m->result();
    });
    f->btnModiDateClick();
    EXPECT_EQ(f->pendingDjh(), QStringLiteral("DB16031210001"));
    EXPECT_TRUE(modiDateOk.isEmpty());
    EXPECT_EQ(val(QStringLiteral("select db_dbrq from jxc_kcdbd where gl_djh='DB16031210001'")), QStringLiteral("2016-03-12"));
    // The line must follow its header to the new number, or the audit below would find a transfer
    // without goods.
    EXPECT_EQ(draftCount(QStringLiteral("DB16031210001")), 1);

    // Audit all goes through the posting; the query tab then lists it.
    hooks.answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据"));
    f->btnCheckAllClick();
    EXPECT_EQ(f->shGrid()->visibleRowCount(), 0);
    // 2 is the quantity of the remaining transfer; the 3 of the deleted one must not show up.
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 2);
    // The re-dated transfer is from 2016-03-12, so the start of the query is moved back before
    // that day.
    f->date1()->setText(QStringLiteral("2016-03-01"));
    // Goes through the three views in turn, ending on 2. The return to view 0 afterwards shows
    // that a view can be chosen a second time.
    for (int v = 0; v < 3; ++v)
        f->setView(v);
    EXPECT_EQ(f->viewGrid(2)->visibleRowCount(), 1);
    f->setView(0);
    EXPECT_EQ(f->viewGrid(0)->visibleRowCount(), 1);
    EXPECT_EQ(f->viewLineGrid(0)->visibleRowCount(), 1);
}

TEST_F(TransferWindow, UnAuditOnlyFromTheDocumentView)
{
    ScriptedHooks hooks;
    auto* f = open();
    csShdj = QStringLiteral("1");
    scan(f, QStringLiteral("6901"));
    const QString djh = f->djh();
    hooks.answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？"));
    f->btnOKClick();
    // The snapshot is taken after the audit, so an equal text later means that the refused
    // attempts reversed nothing.
    const QString audited = books();

    // The summary and line views refuse and reverse nothing.
    for (int v : {1, 2}) {
        f->setView(v);
        // The refusal has to come with a transfer selected. On an empty view it would say nothing
        // about reversing, so the test stops there.
        ASSERT_GT(f->viewGrid(v)->visibleRowCount(), 0);
        f->viewGrid(v)->setCurrentViewRow(0);
        hooks.expectMessage(QStringLiteral("取消审核操作只能在“单据表”进行。"), ui::Ok, true);
        f->btnUnCheckClick();
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(books(), audited);
    }

    f->setView(0);
    f->viewGrid(0)->setCurrentViewRow(0);
    hooks.answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + djh);
    f->btnUnCheckClick();
    // The header stays and goes back to pending, and its one piece returns: 19 to 20 and 1 to 0.
    EXPECT_EQ(val(QStringLiteral("select db_status from jxc_kcdbd where gl_djh=?1"), {p(djh)}), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 20);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 0);
}

// A double click on a row that names one transfer shows it, in the line view as in the
// document view (the line view used to ignore it).
TEST_F(TransferWindow, DoubleClickOnAQueryRowShowsTheTransfer)
{
    folder->copyFromProgram(QStringLiteral("report"));
    fr3Kcdb = QStringLiteral("kcdbd.fr3");
    ScriptedHooks hooks;
    auto* f = open();
    csShdj = QStringLiteral("1");
    scan(f, QStringLiteral("6901"));
    const QString djh = f->djh();
    hooks.answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？"));
    f->btnOKClick();

    for (int v : {0, 2}) {
        f->setView(v);
        QTableView* view = f->viewGrid(v)->view();
        ASSERT_GT(view->model()->rowCount(), 0) << v;
        // A file name of its own for each view keeps the second pass from succeeding on the PDF of
        // the first.
        const QString pdf = folder->path() + QStringLiteral("db%1.pdf").arg(v);
        hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        // Emitting the signal by hand needs no mouse position. In view 2 the row is a line, and
        // the document opened from it must carry the number of its transfer.
        emit view->doubleClicked(view->model()->index(0, 0));
        EXPECT_TRUE(hooks.allDone()) << v;
        EXPECT_TRUE(testing_support::pdfText(pdf).contains(djh)) << v;
    }
}

// 库存调拨查询 → 查看单据: the capitals say the table's total (the lines at cost here, not
// at the goods' sale price), and the barcode, the warehouse and the checker print.
TEST_F(TransferWindow, TheViewedTransferPrintsItsOwnTotalBarcodeWarehouseAndChecker)
{
    folder->copyFromProgram(QStringLiteral("report"));
    fr3Kcdb = QStringLiteral("kcdbd.fr3");
    csDbdj = QStringLiteral("0");
    ScriptedHooks hooks;
    auto* f = open();
    csShdj = QStringLiteral("1");
    scan(f, QStringLiteral("6901"));
    scan(f, QStringLiteral("6901"));
    // Confirms the starting point. Two lines at the sale price would make 10, so the printed
    // amount shows which of the two prices was used.
    ASSERT_DOUBLE_EQ(num(QStringLiteral("select sum(db_zje) from jxc_dbsp")), 4);   // 2 at cost 2; the sale price is 5
    hooks.answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？"));
    f->btnOKClick();

    f->setView(0);
    ASSERT_GT(f->viewGrid(0)->visibleRowCount(), 0);
    const QString pdf = folder->path() + QStringLiteral("view.pdf");
    hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    f->btnView2Click();
    ASSERT_TRUE(hooks.allDone());
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("4.00"))) << text.toStdString();
    // The words mean four yuan exactly, so the amount in capitals has to come from the same 4.00
    // as the figures.
    EXPECT_TRUE(text.contains(QStringLiteral("金额合计（大写）：肆元整"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("6901"))) << text.toStdString();
    // The two fields are separate on the page, and the width of the gap in the extracted text is
    // not fixed, so the pattern accepts a run of white space.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("调入仓库：分仓库\\s+仓库：主仓库")))) << text.toStdString();
    // The transfer was audited by the save under the login admin, so that name prints as the
    // checker.
    EXPECT_TRUE(text.contains(QStringLiteral("审核人：admin"))) << text.toStdString();
}

TEST_F(TransferWindow, Screenshot)
{
    ScriptedHooks hooks;
    auto* f = open();
    // One scanned line and a note give the grid, the total and the note box something to show.
    scan(f, QStringLiteral("6901"));
    f->tNote()->setText(QStringLiteral("门店补货"));
    // A fixed size keeps the look from depending on the size the window had before.
    f->resize(1100, 600);
    EXPECT_LOOK(f, QStringLiteral("kcdb"),
        {"库存调拨", "库存调拨单", "待审核调拨单", "库存调拨查询", "添加商品(F2)", "保存(F5)", "退出(Esc)", "单据编号：", "调拨日期：",
         "调出仓库：", "调入仓库：", "经办人：", "备 注：", "条码：", "商品编号", "数量", "总金额"},
        {f->grid()});
}

} // namespace
