/*
 * Drives the purchase return window against a test database, from picking goods to saving,
 * auditing, redating, printing and closing. Each test starts from the same posted receipt, and
 * reaches the window by calling its handlers or sending real keys and clicks. Dialogs and message
 * boxes open inside those calls, so a test queues its answer on hooks first and then triggers the
 * action. Results are read back from the widgets, the shared data sets Q_Thsp and Q_Shdj, and the
 * jxc_ tables. Settings such as csCt and csShdj, and selections such as selGhsSn and selDjh, are
 * globals shared with the code under test, so they must be set before the step that reads them.
 */
#include "purch_fixture.h"
#include "platform/report/preview.h"
#include "../support/pdf_text.h"
#include "../support/entry_round.h"
#include "../support/key_entry.h"
#include "../support/window_look.h"

#include "foundation/datamodule.h"
#include "foundation/oplog.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/tf_cgth.h"
#include "purchasing/tf_cgth_add.h"
#include "purchasing/tf_cgth_check.h"
#include "purchasing/tf_cgth_sele.h"
#include "sales/modidate_windows.h"
#include "sales/tf_modidate.h"

#include <QApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QTableView>
#include <QRegularExpression>
#include <QTest>

using purch_test::PurchTest;

namespace {

// Gives each test a freshly activated window with ten of each of two goods in stock, at cost 2 and
// 3. Most expected amounts below derive from those two prices, so changing the receipt changes
// them too.
class CgthWindow : public PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        // These globals are fixed before the window is created and activated, so no test starts on
        // values left by an earlier one. A test that needs another mode overrides them in its own
        // body.
        csShdj = QStringLiteral("0");
        csCt = QStringLiteral("0");
        csCgje = QStringLiteral("0");
        csCgdj = QStringLiteral("0");
        csHs = QStringLiteral("1");
        csXjyh = QStringLiteral("1");
        qxShowCbj = true;
        qxModiDate = true;
        // ten of each goods in warehouse 100001, bought from supplier 100001
        receipt({}, {{"10010001", 2, 10}, {"10010002", 3, 10}});
        // The receipt has to be audited before it counts as stock. Without this step the baskets
        // and stock checks below would have nothing to work on.
        EXPECT_TRUE(checkCgjhDj(QStringLiteral("CJ16030110001")));
        w = ui::keptForm(F_Cgth);
        w->formActivate();
    }
    void TearDown() override
    {
        // The kept windows are destroyed before the base fixture is taken down, so none of them
        // outlives what it works on. The pointer w is invalid from here on.
        ui::destroyAllForms();
        PurchTest::TearDown();
    }

    // Reads the number on screen at the moment of the call. A successful save moves the window to
    // the next number, so tests copy the result first when they need the saved one.
    QString number() const { return w->jsn->text(); }

    // Adds goods through the basket at quantity 1 each, then moves them onto the return.
    void addGoods(const QStringList& goods)
    {
        // The callback is queued before the click because btnAddOldClick opens the picker itself
        // and returns only after it is done. The 10 passed to AddGoods is the stock figure it
        // checks against, not the quantity to return, which starts at 1.
        hooks->expectDialog(QStringLiteral("TF_Cgth_Add"), [goods](QDialog* d) {
            auto* a = static_cast<TF_Cgth_Add*>(d);
            for (const QString& g : goods)
                a->AddGoods(g, 10);
            EXPECT_TRUE(a->btnOKClick());
            return int(QDialog::Accepted);
        });
        w->btnAddOldClick();
    }
    // Sets the quantity of the current line through the line dialog.
    void setQuantity(double sl, const QString& refusal = {})
    {
        // The result of btnOKClick is ignored here and the dialog is reported as accepted even
        // after a refusal. A caller that expects a refusal must therefore check that the line kept
        // its old quantity.
        hooks->expectDialog(QStringLiteral("TF_Cgth_Sele"), [sl](QDialog* d) {
            auto* s = static_cast<TF_Cgth_Sele*>(d);
            s->tsl->setValue(sl);
            s->btnOKClick();
            return int(QDialog::Accepted);
        });
        // The refusal is raised by btnOKClick while the dialog callback is running, so it too must
        // be queued before btnModiClick. An empty refusal means that no message is expected.
        if (!refusal.isEmpty())
            hooks->expectMessage(refusal, ui::Ok, true);
        w->btnModiClick();
    }

    TF_Cgth* w = nullptr;
};

TEST_F(CgthWindow, ActivationGivesNewNumberAndDefaults)
{
    // The number is CT, the date as yyMMdd, then a counter that begins at 10001 for each date, so
    // the first return of 2 May 2016 is CT16050210001.
    EXPECT_EQ(number(), QStringLiteral("CT") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                            QStringLiteral("10001"));
    EXPECT_EQ(w->tghs->text(), QStringLiteral("普通供货商"));
    EXPECT_EQ(selGhsSn, QStringLiteral("100001"));
    EXPECT_EQ(w->comCk->currentSn(), QStringLiteral("100001"));
    EXPECT_FALSE(w->comUser->currentText().isEmpty());
    EXPECT_EQ(djKind, QStringLiteral("cgth"));
    EXPECT_TRUE(w->tghs->isEnabled());

    // Lines lock the supplier and warehouse; the payable follows the lines.
    addGoods({QStringLiteral("10010001"), QStringLiteral("10010002")});
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Thsp")).recordCount(), 2);
    // Supplier and warehouse decide which goods the basket may offer, so changing either under
    // existing lines could leave goods on the return that do not belong to it.
    EXPECT_FALSE(w->tghs->isEnabled());
    EXPECT_FALSE(w->comCk->isEnabled());
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 5);   // the average costs 2 and 3
    EXPECT_DOUBLE_EQ(w->tsfje->value(), 5);

    // A new date renumbers and moves the drafts with it.
    w->dateCg->setText(QStringLiteral("2016-05-02"));
    EXPECT_EQ(number(), QStringLiteral("CT16050210001"));
    // The draft lines carry the return's number in gl_djh. If they did not follow the renumbering,
    // the return would lose its two lines.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thsp where gl_djh='CT16050210001'")), QStringLiteral("2"));
}

// A scanner at the picker: each read of a barcode adds its book (picked at once with
// csTmzdsc), the box keeps the focus for the next read, and F5 moves them onto the return.
TEST_F(CgthWindow, ScansIntoThePickerAddTheBook)
{
    // Settings and barcode are in place before the picker opens. Only 10010002 gets this barcode,
    // so a line for any other goods means that a scan was matched wrongly.
    csTmzdsc = QStringLiteral("1");
    csHcj = QStringLiteral("0");
    execSql(QStringLiteral("update jxc_goods set g_jy=0"));
    execSql(QStringLiteral("update jxc_goods set g_sptm='9787000000028' where g_sn='10010002'"));
    hooks->expectDialog(QStringLiteral("TF_Cgth_Add"), [](QDialog* d) {
        auto* a = static_cast<TF_Cgth_Add*>(d);
        testing_support::showActive(a);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(testing_support::scanKeys(QStringLiteral("9787000000028")));
        EXPECT_EQ(QApplication::focusWidget(), a->tkey);
        // Repeated scans are not merged into one row: five reads of one barcode give five basket
        // rows, and after F5 five return lines of quantity 1, hence 5/5 below.
        EXPECT_EQ(a->basketView->visibleRowCount(), 5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        a->hide();
        // Returns the result that F5 itself set on the picker, not a fixed Accepted, so the lines
        // reach the return only if the key really confirmed the dialog.
        return a->result();
    });
    w->btnAddOldClick();
    EXPECT_EQ(val(QStringLiteral("select printf('%d/%g',count(*),sum(th_sl)) from jxc_thsp where g_sn='10010002'")),
              QStringLiteral("5/5"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thsp where g_sn<>'10010002'")), QStringLiteral("0"));
}

// The supplier button puts the cursor in the panel's search box: what the clerk types
// narrows the list there, and F5 takes the supplier found, not the first of the list.
TEST_F(CgthWindow, SupplierButtonFocusesTheSearchSoTypingFindsTheSupplier)
{
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','新华书店','XHSD',0)"));
    // SetUp activated the window before this supplier existed, so it is activated again with the
    // new supplier in the table.
    w->formActivate();
    testing_support::showActive(w);
    QTest::mouseClick(w->btnSeleGhs, Qt::LeftButton);
    ASSERT_TRUE(w->RzPanelGhs->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->tkey);
    // The typed text matches the short code XHSD although it is in lower case, so the search
    // ignores case. Keys go to whichever widget has the focus, as they would for a clerk, so a
    // misplaced cursor makes the test fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xhsd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_FALSE(w->RzPanelGhs->isVisible());
    EXPECT_EQ(w->tghs->text(), QStringLiteral("新华书店"));
    EXPECT_EQ(selGhsSn, QStringLiteral("100002"));

    // Typing in the supplier box shows the panel too, and the cursor stays in the box.
    w->tghs->setFocus();
    w->tghs->clear();
    QTest::keyClicks(w->tghs, QStringLiteral("xh"));
    EXPECT_TRUE(w->RzPanelGhs->isVisible());
    // If opening the panel took the focus, the second letter would land in the panel's search box
    // and the supplier box would hold only "x".
    EXPECT_EQ(QApplication::focusWidget(), w->tghs);
    EXPECT_EQ(w->tghs->text(), QStringLiteral("xh"));
}

TEST_F(CgthWindow, BasketOffersOnlyGoodsOfTheSupplierInTheWarehouse)
{
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','二号库')"));
    goods("10010003", "西游记");
    Receipt other;
    other.sn = QStringLiteral("CJ16030110002");
    receipt(other, {{"10010003", 2, 5}});
    // The receipt is moved to warehouse 100002 before it is audited, so 10010003 is bought from
    // the usual supplier but has its stock outside the window's warehouse.
    execSql(QStringLiteral("update jxc_jhd set ck_sn='100002' where j_sn='CJ16030110002'"));
    ASSERT_TRUE(checkCgjhDj(other.sn));
    goods("10010004", "水浒传");   // in no receipt at all
    // With no receipt to post it, the stock of 10010004 is written by hand, both as the warehouse
    // row and as the total on the goods. It is therefore in the right warehouse but was never
    // bought from the supplier.
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj) values ('10010004','100001',3,3,1)"));
    execSql(QStringLiteral("update jxc_goods set g_kc=3 where g_sn='10010004'"));
    execSql(QStringLiteral("update jxc_goods set g_jy=0"));

    // csCt "1" limits the basket to goods bought from the supplier, and csKc "0" limits it to the
    // chosen warehouse. So 1/0 leaves out 10010003 (other warehouse) and 10010004 (no purchase),
    // 1/1 lets 10010003 in, and 0/0 lets 10010004 in instead.
    struct Case {
        const char* ct;
        const char* kc;
        QStringList offered;
    } cases[] = {
        {"1", "0", {"10010001", "10010002"}},
        {"1", "1", {"10010001", "10010002", "10010003"}},
        {"0", "0", {"10010001", "10010002", "10010004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ct) + "/" + c.kc);
        csCt = QLatin1String(c.ct);
        csKc = QLatin1String(c.kc);
        QStringList offered;
        // Capturing offered by reference is sound because the callback runs inside btnAddOldClick
        // below, while the variable of this loop pass still exists.
        hooks->expectDialog(QStringLiteral("TF_Cgth_Add"), [&offered](QDialog* d) {
            db::DataSet* ds = static_cast<TF_Cgth_Add*>(d)->cxGridView->dataSet();
            for (ds->first(); !ds->eof(); ds->next())
                offered << ds->fieldByName(QStringLiteral("g_sn")).asString();
            // Rejecting the dialog keeps the return without lines, so each case starts from the
            // same state with supplier and warehouse still open.
            return int(QDialog::Rejected);
        });
        w->btnAddOldClick();
        // Only the set of goods matters here, so the order in which the grid lists them is removed
        // before comparing.
        offered.sort();
        EXPECT_EQ(offered, c.offered);
    }
}

// A supplier typed in full over the one chosen is the supplier whose goods the basket
// offers; a name nobody holds opens no basket.
TEST_F(CgthWindow, BasketOffersTheGoodsOfTheSupplierTypedInFull)
{
    // With the supplier limit on, the basket's contents depend on the supplier, which is what
    // makes the typed name visible in the result.
    csCt = QStringLiteral("1");
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100002','新华书店','XHSD',0)"));
    goods("10010003", "西游记");
    Receipt other;
    other.sn = QStringLiteral("CJ16030110002");
    other.ghs = QStringLiteral("100002");
    receipt(other, {{"10010003", 2, 5}});
    ASSERT_TRUE(checkCgjhDj(other.sn));
    execSql(QStringLiteral("update jxc_goods set g_jy=0"));
    w->formActivate();
    testing_support::showActive(w);
    // The starting supplier must be the other one. Otherwise a basket showing 10010003 would not
    // prove that the typed name was taken up.
    ASSERT_EQ(selGhsSn, QStringLiteral("100001"));

    struct Case {
        const char* typed;
        QStringList offered;   // empty: refused, no basket
        const char* refusal;
    } cases[] = {
        {"新华书店", {"10010003"}, ""},
        {"新华", {}, "“新华”不是已有的供货商，请从列表中选择供货商！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->tghs->setFocus();
        w->tghs->selectAll();
        testing_support::typeText(w->tghs, QString::fromUtf8(c.typed));
        QStringList offered;
        if (c.offered.isEmpty()) {
            hooks->expectMessage(QString::fromUtf8(c.refusal), ui::Ok, true);
        } else {
            hooks->expectDialog(QStringLiteral("TF_Cgth_Add"), [&offered](QDialog* d) {
                db::DataSet* ds = static_cast<TF_Cgth_Add*>(d)->cxGridView->dataSet();
                for (ds->first(); !ds->eof(); ds->next())
                    offered << ds->fieldByName(QStringLiteral("g_sn")).asString();
                return int(QDialog::Rejected);
            });
        }
        QTest::mouseClick(w->btnAddOld, Qt::LeftButton);
        // Checked inside the loop so that a basket or refusal that never appeared is reported for
        // its own case and cannot be mistaken for the next one.
        EXPECT_TRUE(hooks->allDone());
        offered.sort();
        EXPECT_EQ(offered, c.offered);
    }
    // The refused name did not change the selection: it is still the supplier accepted in the
    // first case.
    EXPECT_EQ(selGhsSn, QStringLiteral("100002"));
}

TEST_F(CgthWindow, BasketShortageAskedOncePerBatch)
{
    csKc = QStringLiteral("0");
    auto* a = ui::keptForm(F_Cgth_Add, w);
    a->formActivate();
    // Only one message is queued for two short goods. The first shortage is announced, the second
    // is dropped silently, and the third item, with stock 4, is still added, so one refusal does
    // not end the batch.
    hooks->expectMessage(QStringLiteral("库存数量小于退货数量，不能退货！"));
    a->AddGoods(QStringLiteral("10010001"), 0.5);   // below 1 counts as short
    a->AddGoods(QStringLiteral("10010002"), 0);     // skipped without a second refusal
    a->AddGoods(QStringLiteral("10010002"), 4);
    EXPECT_EQ(val(QStringLiteral("select group_concat(g_sn) from jxc_tempspxf where a_name='admin'")),
              QStringLiteral("10010002"));

    // The line dialog refuses more than the total stock and a quantity of zero.
    hooks->expectMessage(QStringLiteral("退货数量不能为0或负数！"));
    hooks->expectMessage(QStringLiteral("库存数量小于退货数量，不能退货！"));
    // The line dialog learns what to edit from these two globals, so they are set before
    // formActivate. 10010001 was refused above and is not in the basket yet; OK in this mode
    // creates its row.
    selGSn = QStringLiteral("10010001");
    editMode = QStringLiteral("cgth_add");
    auto* s = ui::keptForm(F_Cgth_Sele, a);
    s->formActivate();
    EXPECT_DOUBLE_EQ(s->tgpjjj->value(), 2);
    s->tsl->setValue(0);
    EXPECT_FALSE(s->btnOKClick());
    s->tsl->setValue(11);
    EXPECT_FALSE(s->btnOKClick());
    s->ttax->setValue(10);
    s->tsl->setValue(4);
    EXPECT_TRUE(s->btnOKClick());
    // Four at 2 make 8. Tax of 10 percent raises the unit price to 2.2 and adds 0.8, for a total
    // of 8.8. The earlier attempts with 0 and 11 stored nothing.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_tempspxf where g_sn='10010001'"),
                       QStringLiteral("ts_dj,ts_sl,ts_je,ts_taxdj,ts_taxje,ts_zje")),
              QStringLiteral("2|4|8|2.2|0.8|8.8|\n"));
}

// 退货单价 typed 27.345 is kept as typed, as a receipt's price is: three books credit
// the 82.04 a receipt charged for them, and the list shows the price that multiplies
// out to the amount beside it.
TEST_F(CgthWindow, AReturnPriceKeepsTheDecimalsAReceiptPriceKeeps)
{
    addGoods({QStringLiteral("10010001")});
    hooks->expectDialog(QStringLiteral("TF_Cgth_Sele"), [](QDialog* d) {
        auto* s = static_cast<TF_Cgth_Sele*>(d);
        testing_support::showActive(s);
        s->tgpjjj->setFocus();
        // The box opens with a price already in it, so the old text is selected for the typing to
        // replace it.
        s->tgpjjj->selectAll();
        testing_support::typeAsPerson(QStringLiteral("27.345"), 60);
        EXPECT_DOUBLE_EQ(s->tgpjjj->value(), 27.345);
        EXPECT_EQ(s->tgpjjj->text(), QStringLiteral("￥27.345"));
        s->tsl->setValue(3);
        EXPECT_TRUE(s->btnOKClick());
        s->hide();
        return int(QDialog::Accepted);
    });
    w->btnModiClick();
    // 27.345 × 3 = 82.035, which is stored as 82.04. Had the price been rounded to two decimals
    // first, the total would be 82.05 from 27.35 or 82.02 from 27.34.
    EXPECT_EQ(val(QStringLiteral("select printf('%g|%g|%g',th_dj,th_sl,th_zje) from jxc_thsp where g_sn='10010001'")),
              QStringLiteral("27.345|3|82.04"));
    // Columns are found by their captions, so adding or moving other columns does not disturb the
    // check. The three values are still joined in column order, so price, quantity and total must
    // keep their sequence.
    QAbstractItemModel* m = w->cxGridView->view()->model();
    QStringList shown;
    for (int c = 0; c < m->columnCount(); ++c)
        if (QStringList{QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("总金额")}.contains(
                m->headerData(c, Qt::Horizontal).toString()))
            shown << m->index(0, c).data().toString();
    EXPECT_EQ(shown.join(QLatin1Char('|')), QStringLiteral("27.345|3|82.04"));
}

TEST_F(CgthWindow, SaveChecksInOrderThenWritesPendingReturn)
{
    // Each step below repairs only the condition just refused, so the next message shows which
    // check follows: lines, supplier, operator, then stock.
    hooks->expectMessage(QStringLiteral("单据中没有业务发生，不能保存！"), ui::Ok, true);
    EXPECT_FALSE(w->btnOKClick());

    addGoods({QStringLiteral("10010001")});
    setQuantity(12, QStringLiteral("库存数量小于退货数量，不能退货！"));   // more than the ten in stock: refused by the line dialog
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select th_sl from jxc_thsp")), 1);
    // Written directly because the line dialog will not accept 12. The shortage is already there
    // during the supplier and operator refusals, which shows that stock is checked after both.
    execSql(QStringLiteral("update jxc_thsp set th_sl=12"));   // another path left a short line

    w->tghs->clear();
    hooks->expectMessage(QStringLiteral("请选择供货商！"), ui::Ok, true);
    EXPECT_FALSE(w->btnOKClick());
    w->tghs->setText(QStringLiteral("普通供货商"));
    w->comUser->setCurrentIndex(-1);
    hooks->expectMessage(QStringLiteral("请选择经办人！"), ui::Ok, true);
    EXPECT_FALSE(w->btnOKClick());
    w->comUser->setCurrentIndex(0);
    hooks->expectMessage(QStringLiteral("该单据中至少一种商品库存不足"));
    EXPECT_FALSE(w->btnOKClick());
    // None of the refused saves may leave a header behind.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thd")), QStringLiteral("0"));

    // Four at cost 2 give a payable of 8, of which 3 is entered as paid. A return is stored with
    // negative amounts, hence -8 and -3 below, and the note loses its surrounding spaces.
    setQuantity(4);
    w->tsfje->setValue(3);
    w->tnote->setText(QStringLiteral(" 破损 "));
    const QString t = number();
    // Answering No makes the save return false and leaves the return on screen, so the same entry
    // can be saved with the next call.
    hooks->answerNo(QStringLiteral("单据保存后处于“未审核”状态"));
    EXPECT_FALSE(w->btnOKClick());
    hooks->answerYes(QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，"
                                    "可以在“待审核\r\n\r\n退货单”面板中，进行修改及审核操作！"));
    EXPECT_TRUE(w->btnOKClick());
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thd"), QStringLiteral("gl_djh,th_yfje,th_sfje,th_status,th_jsfs,th_note,"
                                                                 "th_kmmc,a_name")),
              t + QStringLiteral("|-8|-3|0|1|破损|现金|admin|\n"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("增加未审核采购退货单") + t + QStringLiteral("，共1种商品"));
    // the window starts the next return
    EXPECT_NE(number(), t);
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Thsp")).isEmpty());
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(CgthWindow, SaveWithDirectAuditPostsAndWholeReturnMarksReceipt)
{
    csShdj.clear();   // anything but "0"/"False" audits at once
    // Naming the source receipt here is what links the return to it. The receipt is marked
    // although only one of ten pieces of one goods goes back, so the mark follows selDjh and not a
    // comparison of quantities.
    selDjh = QStringLiteral("CJ16030110001");
    addGoods({QStringLiteral("10010001")});
    const QString t = number();
    hooks->answerYes(QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”"
                                    "功能中取消审核！"));
    EXPECT_TRUE(w->btnOKClick());
    EXPECT_EQ(val(QStringLiteral("select th_status from jxc_thd where gl_djh=?1"), t), QStringLiteral("1"));
    EXPECT_EQ(stock("10010001").sl, 9);
    EXPECT_EQ(val(QStringLiteral("select j_th||'/'||j_dhdid from jxc_jhd")), QStringLiteral("1/") + t);
    // selDjh is cleared by the save. If it stayed set, the next return would be linked to the same
    // receipt.
    EXPECT_TRUE(selDjh.isEmpty());
    expectStockMatchesLedger();
}

// 打印 on 待审核退货单: 采购退货审核单据清单 says under its title when it was printed,
// date and time, as the other pending lists do.
TEST_F(CgthWindow, PendingListPrintSaysWhenItWasPrinted)
{
    Return a;
    purchaseReturn(a, {{"10010001", 2, 2}});
    w->btnSearchChkClick();
    ASSERT_EQ(DM().Q(QStringLiteral("Q_Shdj")).recordCount(), 1);
    const QString pdf = folder->path() + QStringLiteral("pending.pdf");
    hooks->expectDialog(QStringLiteral("TF_Preview"), [pdf](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    // Taken before printing and compared with "not earlier than", so the test also holds if
    // midnight passes in between. Comparing as text works because yyyy-MM-dd sorts in date order.
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    w->pending->printList();
    // Text taken from a PDF can be broken by line ends and runs of spaces. Folding these to single
    // spaces lets the pattern below match across them.
    const QString text = testing_support::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("采购退货审核单据清单"))) << text.toStdString();
    static const QRegularExpression printed(QStringLiteral("打印时间： ?(\\d{4}-\\d\\d-\\d\\d) \\d\\d:\\d\\d:\\d\\d"));
    const QRegularExpressionMatch m = printed.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_GE(m.captured(1), before);
    EXPECT_TRUE(text.contains(a.sn)) << text.toStdString();
}

TEST_F(CgthWindow, PendingTabAuditsEditsAndDeletes)
{
    Return a;
    purchaseReturn(a, {{"10010001", 2, 2}, {"10010002", 3, 1}});
    Return b;
    b.sn = QStringLiteral("CT16031010002");
    purchaseReturn(b, {{"10010002", 3, 2}});
    // Marks the receipt as returned by b, so that deleting b has a link to undo.
    execSql(QStringLiteral("update jxc_jhd set j_th=1,j_dhdid=?1"), {{QString(), b.sn}});

    // A key without a supplier lists by number, warehouse or note.
    w->tchkkey2->setText(QStringLiteral("10002"));
    w->btnSearchChkClick();
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Shdj")).recordCount(), 1);
    w->tchkkey2->clear();
    w->btnSearchChkClick();
    ASSERT_EQ(DM().Q(QStringLiteral("Q_Shdj")).recordCount(), 2);
    EXPECT_EQ(w->cxGrid6View->footerText(QStringLiteral("gl_djh")), QStringLiteral("记录数：2"));

    // Deleting the only line of b (current: newest first) removes b and frees the receipt.
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Shdj")).fieldByName(QStringLiteral("gl_djh")).asString(), b.sn);
    hooks->answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    w->btnDeleClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thd where gl_djh=?1"), b.sn), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("select j_th||'/'||j_dhdid from jxc_jhd")), QStringLiteral("0/"));

    // Deleting one of a's lines re-sums its amounts; csCgje keeps the paid amount.
    csCgje = QStringLiteral("1");
    // The paid amount is set to differ from the payable, so the checks below can tell a kept value
    // from a recalculated one.
    execSql(QStringLiteral("update jxc_thd set th_sfje=-1 where gl_djh=?1"), {{QString(), a.sn}});
    w->btnSearchChkClick();
    hooks->answerYes(QStringLiteral("您确定要删除当前选中的商品吗！"));
    w->btnDeleClick();
    // The return was 2 × 2 + 1 × 3 = 7. Removing the line of 4 leaves 3, stored as -3, while the
    // paid amount stays at -1.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select th_yfje from jxc_thd where gl_djh=?1"), a.sn), -3);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select th_sfje from jxc_thd where gl_djh=?1"), a.sn), -1);

    // Audit through the dialog with a changed paid amount.
    hooks->expectDialog(QStringLiteral("TF_Cgth_Check"), [](QDialog* d) {
        auto* c = static_cast<TF_Cgth_Check*>(d);
        EXPECT_EQ(c->labYfje->text(), QStringLiteral("3"));
        c->tsfje->setValue(2);
        c->btnOKClick();
        return int(QDialog::Accepted);
    });
    w->btnRCheckClick();
    EXPECT_EQ(val(QStringLiteral("select th_status from jxc_thd where gl_djh=?1"), a.sn), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select th_sfje from jxc_thd where gl_djh=?1"), a.sn), -2);
    EXPECT_EQ(val(QStringLiteral("select xj_je from jxc_xjyh where gl_djh=?1"), a.sn), QStringLiteral("2"));
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Shdj")).isEmpty());
}

TEST_F(CgthWindow, AuditAllSkipsRefusalsAndDeleteAsksFirst)
{
    Return a;
    purchaseReturn(a, {{"10010001", 2, 2}});
    Return b;
    b.sn = QStringLiteral("CT16031010002");
    // Auditing checks stock but creating a pending return does not, so b can wait in the list with
    // 20 pieces against a stock of 10.
    purchaseReturn(b, {{"10010002", 3, 20}});   // more than in stock
    w->btnSearchChkClick();

    hooks->answerNo(QStringLiteral("您的操作将审核当前列表中所有未审核的单据"));
    w->btn_CheckClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thd where th_status=1")), QStringLiteral("0"));
    hooks->answerYes(QStringLiteral("您的操作将审核当前列表中所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）"));
    hooks->expectMessage(QStringLiteral("该单据中至少一种商品库存不足"));
    w->btn_CheckClick();
    // The refusal of b neither stops nor undoes the audit of a. The inner select orders by id so
    // that group_concat joins the two in a fixed sequence.
    EXPECT_EQ(val(QStringLiteral("select group_concat(gl_djh||':'||th_status) from (select * from jxc_thd order by id)")),
              a.sn + QStringLiteral(":1,") + b.sn + QStringLiteral(":0"));

    hooks->answerNo(QStringLiteral("您确定要删除“待审核”单据吗！"));
    w->btn_DeleClick();
    // The audited return has left the list, so b is the one row that the delete can reach.
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Shdj")).recordCount(), 1);
    hooks->answerYes(QStringLiteral("您确定要删除“待审核”单据吗！"));
    w->btn_DeleClick();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thsp where gl_djh=?1"), b.sn), QStringLiteral("0"));
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Shdj")).isEmpty());
}

TEST_F(CgthWindow, PendingTabChangesTheDateThroughTheDialog)
{
    registerModiDateWindows();
    Return a;
    purchaseReturn(a, {{"10010001", 2, 2}, {"10010002", 3, 1}});
    // This line occupies CT16031210001 without having a header. The new number must therefore be
    // CT16031210002, which shows that numbering also looks at the line table.
    execSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_zje,a_name) values ('CT16031210001','10010001',1,'admin')"));
    w->btnSearchChkClick();
    // Opens the date dialog on the current pending return, changes the date, and leaves by Save or
    // Exit. The number shown changes as soon as the date does, but the tables may change only on
    // Save.
    auto redate = [this](bool save) {
        hooks->expectDialog(QStringLiteral("TF_ModiDate"), [save](QDialog* d) {
            auto* f = static_cast<TF_ModiDate*>(d);
            EXPECT_EQ(f->gldjh->text(), QStringLiteral("CT16031010001"));
            EXPECT_EQ(f->dateCg->text(), QStringLiteral("2016-03-10"));
            f->dateCg->setText(QStringLiteral("2016-03-12"));
            EXPECT_EQ(f->gldjh->text(), QStringLiteral("CT16031210002"));
            save ? f->btnSaveClick() : f->btnExitClick();
            return f->result();
        });
        w->btn_DateClick();
    };
    redate(false);
    // Number and date are joined without a separator, so the text reads CT16031010001 followed by
    // 2016-03-10.
    EXPECT_EQ(val(QStringLiteral("select gl_djh||th_thrq from jxc_thd")), QStringLiteral("CT160310100012016-03-10"));
    redate(true);
    EXPECT_EQ(val(QStringLiteral("select gl_djh||th_thrq from jxc_thd")), QStringLiteral("CT160312100022016-03-12"));
    // Both lines moved with the header. The stray line under CT16031210001 is not counted, since
    // it keeps its own number.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thsp where gl_djh='CT16031210002'")), QStringLiteral("2"));
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Shdj")).fieldByName(QStringLiteral("gl_djh")).asString(), QStringLiteral("CT16031210002"));
    // The globals used to pass values to and from the dialog are empty again, so a later dialog
    // does not pick up an old selection.
    EXPECT_TRUE(modiDateOk.isEmpty());
    EXPECT_TRUE(selGSn.isEmpty());
}

TEST_F(CgthWindow, CloseWithUnsavedLines)
{
    addGoods({QStringLiteral("10010001")});
    // A line of another operator under the same number. Discarding by number alone would delete it
    // too.
    execSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_sl,th_zje,a_name) values (?1,'10010002',1,3,'other')"),
            {{QString(), number()}});
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::Cancel);
    // Cancel refuses the close and must leave both lines in place. No allows the close and then
    // removes the drafts of admin.
    EXPECT_FALSE(w->formCloseQuery());
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_thsp")), QStringLiteral("2"));
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::No);
    EXPECT_TRUE(w->formCloseQuery());
    // only this operator's drafts go
    EXPECT_EQ(val(QStringLiteral("select group_concat(a_name) from jxc_thsp")), QStringLiteral("other"));
}

// A close the operator cancels keeps the whole return it was showing: the save that
// follows still marks the receipt as returned, so it cannot be returned twice.
// Printed, saved, closed: the save moves on to the next return and the saved one keeps
// its lines; a return on screen under a saved header keeps them through a close answered No.
TEST_F(CgthWindow, PrintThenSaveThenCloseKeepsTheSavedReturn)
{
    folder->copyFromProgram(QStringLiteral("report"));
    // Describes this window to the shared helpers: its title, header and line tables, number
    // column and actions. Number and line count are passed as functions because both change when
    // the save moves on to the next return.
    const testing_support::EntryRound r{QStringLiteral("采购退货"), QStringLiteral("jxc_thd"), QStringLiteral("jxc_thsp"),
                                        QStringLiteral("gl_djh"), [this] { return number(); },
                                        [] {
                                            db::DataSet& q = DM().Q(QStringLiteral("Q_Thsp"));
                                            // Q_Thsp may be closed at this point, and a closed
                                            // query counts as having no lines.
                                            return q.active() ? q.recordCount() : 0;
                                        },
                                        [this] { w->btnPrin_WClick(); }, [this] { w->btnOKClick(); },
                                        [this] { return w->formCloseQuery(); }};
    addGoods({QStringLiteral("10010001")});
    // A fatal assertion inside the helper ends only the helper. This wrapper ends the test as
    // well, so the second round does not run on a broken state.
    ASSERT_NO_FATAL_FAILURE(testing_support::printSaveClose(*hooks, r, folder->path() + QStringLiteral("cgth_round.pdf")));
    // The first round ends with a close, so the window is activated again to begin a new return
    // for the second one.
    w->formActivate();
    addGoods({QStringLiteral("10010002")});
    ASSERT_NO_FATAL_FAILURE(testing_support::closeKeepsLinesOfASavedHeader(*hooks, r));
}

TEST_F(CgthWindow, CancelledCloseKeepsTheWholeReturn)
{
    csShdj.clear();
    selDjh = QStringLiteral("CJ16030110001");
    addGoods({QStringLiteral("10010001")});
    const QString t = number();
    hooks->expectMessage(QStringLiteral("当前单据还未保存，是否保存？"), ui::Cancel);
    // The save after this still marks the receipt, which requires that the cancelled close left
    // selDjh untouched as well as the lines.
    EXPECT_FALSE(w->formCloseQuery());
    hooks->answerYes(QStringLiteral("单据保存后将直接审核"));
    EXPECT_TRUE(w->btnOKClick());
    EXPECT_EQ(val(QStringLiteral("select j_th||'/'||j_dhdid from jxc_jhd")), QStringLiteral("1/") + t);
}

// A save that stopped at a check leaves the drafts under the number the window gives
// again: they come back with their amounts, so a save does not store a payable of nothing.
TEST_F(CgthWindow, DraftsLeftUnderTheNumberComeBackWithTheirAmounts)
{
    addGoods({QStringLiteral("10010001"), QStringLiteral("10010002")});
    const QString t = number();
    // No header has been saved, so activating again gives the same number and finds the two drafts
    // under it. The amounts must be rebuilt from those lines as 2 + 3 = 5, since the save below
    // stores what the boxes show.
    w->formActivate();
    ASSERT_EQ(number(), t);
    EXPECT_EQ(DM().Q(QStringLiteral("Q_Thsp")).recordCount(), 2);
    EXPECT_DOUBLE_EQ(w->tyfje->value(), 5);
    EXPECT_DOUBLE_EQ(w->tsfje->value(), 5);
    hooks->answerYes(QStringLiteral("单据保存后处于“未审核”状态"));
    EXPECT_TRUE(w->btnOKClick());
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thd"), QStringLiteral("gl_djh,th_yfje,th_sfje")), t + QStringLiteral("|-5|-5|\n"));
}

// An audit on save that fails leaves the saved return pending and the window on a new
// return, so the same return is not saved a second time.
TEST_F(CgthWindow, FailedAuditOnSaveMovesOn)
{
    csShdj.clear();
    addGoods({QStringLiteral("10010001")});
    const QString t = number();
    // The trigger blocks only updates of th_status. The header can still be inserted, so the
    // failure hits the audit and not the save before it.
    execSql(QStringLiteral("create trigger fail_step before update of th_status on jxc_thd begin "
                           "select raise(abort,'disk full'); end"));
    hooks->answerYes(QStringLiteral("单据保存后将直接审核"));
    hooks->expectMessage(QStringLiteral("disk full"));
    w->run([this] { w->btnOKClick(); });
    // One header exists and its status is 0: the return was stored once and is still pending.
    EXPECT_EQ(val(QStringLiteral("select count(*)||'/'||max(th_status) from jxc_thd")), QStringLiteral("1/0"));
    EXPECT_NE(number(), t);
    EXPECT_TRUE(DM().Q(QStringLiteral("Q_Thsp")).isEmpty());
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(CgthWindow, Picture)
{
    addGoods({QStringLiteral("10010001"), QStringLiteral("10010002")});
    // A fixed size and two filled lines give the picture the same layout on each run, with amounts
    // present and supplier and warehouse locked.
    w->resize(1100, 640);
    EXPECT_LOOK(w, QStringLiteral("cgth_window"),
        {"采购退货", "添加商品(F2)", "整单退货", "供货商：", "出货仓库：", "退货日期：", "余款记入应付帐款", "商品编号", "含税单价", "待审核退货单"});
    Return a;
    // The pending return is stored before the tab is opened, so the data for the second picture is
    // there when the page is shown.
    purchaseReturn(a, {{"10010001", 2, 2}});
    w->cxPage->setCurrentIndex(1);
    EXPECT_LOOK(w, QStringLiteral("cgth_pending"), {"采购退货", "请输入单据相关信息进行查询：", "查看单据", "审核单据", "审核全部", "单据号", "开单日期"});
}

} // namespace
