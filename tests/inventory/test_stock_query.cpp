/*
 * Exercises the stock windows against a small database whose figures can be worked out by hand.
 * The fixture posts a transfer and a loss over opening stock, and each test then changes rights,
 * settings or rows, activates a kept form and reads its grids. The windows share the global rights
 * and settings, and the selected goods and supplier are passed in globals too, so these must be
 * set before the form that reads them is activated or queried. Dialogs, messages and file choices
 * are answered by scripted hooks, which must exist before the click that opens them.
 */
#include "inventory_fixture.h"
#include "../support/pdf_text.h"
#include "../support/key_entry.h"
#include "../support/layout_check.h"
#include "../support/scripted_hooks.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_post.h"
#include "inventory/stockquery_windows.h"
#include "inventory/tf_kccx.h"
#include "inventory/tf_kccx2.h"
#include "inventory/tf_kccx_cx.h"
#include "inventory/tf_kccx_mx.h"
#include "foundation/settings.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Goods 10010001 and 10010002 in class 1000, 20010001 in class 2000 with sub-class
// 200001; 10010003 disabled. Opening stock in both warehouses, then a transfer and a
// loss report posted by the inventory postings.
class StockQuery : public InventoryTest {
protected:
    // The stock after this is 15 at cost 2 and 15 at cost 3 for 10010001, -3 for 10010002, 5 for
    // 10010003 and 6 at cost 10 for 20010001. Most expected numbers below derive from these.
    void SetUp() override
    {
        InventoryTest::SetUp();
        loginRSn = QStringLiteral("100001");
        loginASn = QStringLiteral("100001");
        // Warehouse binding and the goods-in and goods-out steps start switched off; the tests
        // that need them turn them on before activating a window.
        csCgyh = QStringLiteral("0");
        csSprk = QStringLiteral("0");
        csSpck = QStringLiteral("0");
        qxShowCbj = true;
        qxShowSj = true;
        // A class points to its parent through gc_pid, which holds the parent's gc_cid: 历史 has
        // gc_pid 3, the gc_cid of 社科.
        execSql(QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values "
                               "('2000','社科','SK',1,3),('200001','历史','LS',3,4)"));
        for (const char* g : {"10010001", "10010002", "10010003", "20010001"})
            goods(g);
        // Every goods but 00000000, the discount goods, gets one class, no minimum stock and one
        // supplier. The single exceptions have to come after this statement, which would overwrite
        // them.
        execSql(QStringLiteral("update jxc_goods set gc_sn='1000',g_jy=0,g_zdkc=0,ghs_sn='100001' where g_sn<>'00000000'"));
        execSql(QStringLiteral("update jxc_goods set gc_sn='200001',gg_name='司马迁' where g_sn='20010001'"));
        execSql(QStringLiteral("update jxc_goods set g_jy=1 where g_sn='10010003'"));
        opening("10010001", kOut, 20, 2);
        opening("10010001", kIn, 10, 3.5);
        // An opening of 0 gives the goods a stock row in the main warehouse, from which the loss
        // of 3 below leads to -3.
        opening("10010002", kOut, 0, 4);
        opening("10010003", kOut, 5, 1);
        opening("20010001", kIn, 6, 10);
        // Nothing is expected here, so the postings have to run without asking anything.
        ScriptedHooks hooks;
        // transfer 5 of 10010001 from the main warehouse, dated 2016-03-10
        execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                               "values ('DB16031010001','100001','100002','2016-03-10',0,'100001','','admin')"));
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) "
                               "values ('DB16031010001','10010001',5,2,10,'admin')"));
        // Posting moves 5 at cost 2: the main warehouse keeps 15 of its 20, and the branch goes
        // from 10 to 15 at (35 + 10) / 15 = 3.
        kcdb::checkDj(QStringLiteral("DB16031010001"));
        // loss of 3 of 10010002 (stock turns negative), dated 2016-03-12
        execSql(QStringLiteral("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,u_sn,bs_note,a_name) "
                               "values ('BS16031210001','100001','2016-03-12',0,'100001','破损','admin')"));
        execSql(QStringLiteral("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) "
                               "values ('BS16031210001','10010002',3,4,12,'admin')"));
        bsby::checkDJ(QStringLiteral("BS16031210001"));
    }

    // Activation reads the rights and settings and fills the list, so a test changes these, and
    // the rows it wants to see, before calling this.
    static TF_Kccx* window()
    {
        TF_Kccx* f = ui::keptForm(F_Kccx);
        f->formActivate();
        return f;
    }
    // Selecting a node does not run a query here; the caller follows with the button or handler
    // that applies the class. The ASSERT leaves only this helper, so a class that is not found
    // does not stop the calling test.
    static void selectClass(QTreeWidget* tree, const QString& name)
    {
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        tree->setCurrentItem(found.first());
    }
};

TEST_F(StockQuery, ActivationListsEveryWarehouseWithAllFirstAndSumsTheStock)
{
    TF_Kccx* f = window();
    // The entry for all warehouses plus the two warehouses.
    ASSERT_EQ(f->comCk->count(), 3);
    EXPECT_EQ(f->comCk->itemText(0), QStringLiteral("所有仓库"));
    EXPECT_EQ(f->comCk->itemSn(0), QStringLiteral("-1"));
    EXPECT_EQ(f->tsplb->text(), QStringLiteral("所有类别"));
    EXPECT_TRUE(f->btnHd->isEnabled());
    // 10010003 has stock but is disabled, so it is missing from the list and from the sum below.
    EXPECT_EQ(shownCodes(f->cxGrid1), (QStringList{"10010001", "10010002", "20010001"}));
    // 10010001: 15 + 15 after the transfer; 10010002: -3 after the loss
    EXPECT_EQ(f->cxGrid1->footerText(QStringLiteral("g_sn")), QStringLiteral("合计：3"));
    // The footer counts goods, whereas the sum adds quantities and takes the negative stock as it
    // is: 30 - 3 + 6 = 33.
    EXPECT_DOUBLE_EQ(f->cxGrid1->sum(QStringLiteral("kcsl")), 30 - 3 + 6);
    testing_support::saveScreenshot(f, QStringLiteral("kccx"));
}

TEST_F(StockQuery, AverageCostOverAllWarehousesIsBookWeightedAndFallsBackToTheGoodsAverage)
{
    // after the transfer: 15 left at 2, and 15 in the branch at (10 x 3.5 + 5 x 2) / 15 = 3
    ASSERT_DOUBLE_EQ(stock("10010001", kIn, "kc_cbj"), 3);
    ASSERT_DOUBLE_EQ(stock("10010001", kIn, "kc_zsl"), 15);
    ASSERT_DOUBLE_EQ(stock("10010001", kOut, "kc_zsl"), 15);
    // The two warehouses get different costs by a direct write, since a posting would also change
    // the quantities. It has to precede window(), whose activation reads the costs.
    execSql(QStringLiteral("update jxc_kcsp set kc_cbj=2.2 where g_sn='10010001' and ck_sn='100001'"));
    TF_Kccx* f = window();
    // The grid refills this same data set on every query, so the reference stays usable, but the
    // row has to be located again after each refresh.
    db::DataSet& q = *f->cxGrid1->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    // (15 x 2.2 + 15 x 3) / 30 = 2.6
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 2.6);
    // The two warehouses' values add up to 15 x 2.2 + 15 x 3 = 78, the same as the average times
    // 30. The sales value below uses the price 5 instead: 150.
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("kczje")).asFloat(), 2.6 * 30);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("xszje")).asFloat(), 5 * 30);

    // book stocks summing to 0: the goods' own average; the value is still the sum of
    // the warehouses' values (6 at 10.00)
    execSql(QStringLiteral("update jxc_kcsp set kc_zsl=0 where g_sn='20010001'"));
    // Book stock is now 0 while the current stock is still 6, so there is no book weight left to
    // divide by. 7.5 differs from the warehouse cost 10, which shows where the average came from.
    execSql(QStringLiteral("update jxc_goods set g_pjjj=7.5 where g_sn='20010001'"));
    f->btnCx1Click();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("20010001")));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 7.5);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("kczje")).asFloat(),
                     num(QStringLiteral("select sum(kc_sl*kc_cbj) from jxc_kcsp where g_sn='20010001'")));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("kczje")).asFloat(), 60);

    // one warehouse: the warehouse cost itself
    f->comCk->selectSn(QLatin1String(kIn));
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 3);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("kcsl")).asFloat(), 15);
}

// One kept form runs through all the cases, so each case sets every filter, including those it
// leaves empty, or the previous case's choice would still apply.
TEST_F(StockQuery, ListFilters)
{
    struct Case {
        const char* name;
        const char* ck;        // "" all warehouses
        const char* cls;       // class node, "" the root
        const char* key;
        bool hideZero, showDisabled;
        QStringList codes;
    };
    // 10010002 has a stock row only in the main warehouse and 20010001 only in the branch, which
    // accounts for the two warehouse lists. The quote in the last key has to be taken as ordinary
    // text that matches no goods, not as the end of a string in the statement.
    const Case cases[] = {
        {"all", "", "", "", false, false, {"10010001", "10010002", "20010001"}},
        {"main warehouse", "100001", "", "", false, false, {"10010001", "10010002"}},
        {"branch warehouse", "100002", "", "", false, false, {"10010001", "20010001"}},
        {"negative stock is not zero", "", "", "", true, false, {"10010001", "10010002", "20010001"}},
        {"disabled goods shown", "100001", "", "", false, true, {"10010001", "10010002", "10010003"}},
        {"top class covers its sub-class", "", "社科", "", false, false, {"20010001"}},
        {"sub-class", "", "历史", "", false, false, {"20010001"}},
        {"key in the author", "", "", "司马", false, false, {"20010001"}},
        {"key with a quote", "", "", "书'", false, false, {}},
    };
    TF_Kccx* f = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->refreshFlag = QStringLiteral("1");
        // An empty warehouse stands for the entry "-1", all warehouses.
        f->comCk->selectSn(*c.ck ? QString::fromLatin1(c.ck) : QStringLiteral("-1"));
        f->refreshFlag = QStringLiteral("0");
        if (*c.cls)
            selectClass(f->classTree, QString::fromUtf8(c.cls));
        else
            f->classTree->setCurrentItem(f->classTree->topLevelItem(0));
        f->tkey->setText(QString::fromUtf8(c.key));
        f->chkZero->setChecked(c.hideZero);
        f->chkJy->setChecked(c.showDisabled);
        // The list checked is the one this click produces, after all six filters are in place.
        f->btnCx1Click();
        EXPECT_EQ(shownCodes(f->cxGrid1), c.codes);
    }
    // a zero stock row is hidden by the check box
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=0 where g_sn='10010002'"));
    // The key of the last case still matches nothing. Without clearing it the list would be empty
    // and the check for 10010002 would pass whatever the box did.
    f->chkZero->setChecked(true);
    f->tkey->clear();
    f->classTree->setCurrentItem(f->classTree->topLevelItem(0));
    f->btnCx1Click();
    EXPECT_FALSE(shownCodes(f->cxGrid1).contains(QStringLiteral("10010002")));
}

TEST_F(StockQuery, AllResetsTheFiltersAndClassOkQueriesTheActiveTab)
{
    TF_Kccx* f = window();
    // 社科 itself holds no goods; 20010001 is found through its sub-class 历史.
    selectClass(f->classTree, QStringLiteral("社科"));
    f->btnClassOkClick();
    EXPECT_EQ(f->tsplb->text(), QStringLiteral("社科"));
    EXPECT_EQ(shownCodes(f->cxGrid1), QStringList{"20010001"});
    // A key and a warehouse are added to the class, so the reset has three different filters to
    // undo, and the full list at the end shows that it also queried again.
    f->tkey->setText(QStringLiteral("x"));
    f->comCk->selectSn(QLatin1String(kIn));
    f->btnAllClick();
    EXPECT_EQ(f->comCk->currentIndex(), 0);
    EXPECT_EQ(f->tsplb->text(), QStringLiteral("所有类别"));
    EXPECT_TRUE(f->tkey->text().isEmpty());
    EXPECT_EQ(shownCodes(f->cxGrid1), (QStringList{"10010001", "10010002", "20010001"}));
}

TEST_F(StockQuery, RowsBelowMinimumStockAreRedOnlyOverAllWarehouses)
{
    // 10010001 has 30 in stock, below 100, while 20010001 with 6 is above its minimum of 0.
    execSql(QStringLiteral("update jxc_goods set g_zdkc=100 where g_sn='10010001'"));
    TF_Kccx* f = window();
    db::DataSet& q = *f->cxGrid1->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    EXPECT_TRUE(f->isRowRed(q.currentRow()));
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("20010001")));
    EXPECT_FALSE(f->isRowRed(q.currentRow()));
    // The main warehouse holds 15, still below 100, yet the row is not red: the minimum applies to
    // the total, not to one warehouse.
    f->comCk->selectSn(QLatin1String(kOut));
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    EXPECT_FALSE(f->isRowRed(q.currentRow()));
}

TEST_F(StockQuery, WithoutTheCostRightCostsAreNeitherShownNorExported)
{
    qxShowCbj = false;
    qxShowSj = true;
    QStringList headings;
    // The exporter keeps the headings instead of writing a workbook. It holds a reference to a
    // local variable, so it has to be taken out again before the test ends.
    ui::setGridExporter([&](const ui::GridExport& data, const QString&) { headings = data.headings; });
    TF_Kccx* f = window();
    {
        ScriptedHooks hooks;
        hooks.expectFile(QStringLiteral("/tmp/stock.xlsx"));
        f->btnExportClick();
    }
    ui::setGridExporter(nullptr);
    EXPECT_TRUE(headings.contains(QStringLiteral("当前库存")));
    EXPECT_TRUE(headings.contains(QStringLiteral("预设售价")));
    // The first three headings show cost figures. 生产厂商, the manufacturer, is not a cost but has to
    // be absent from this export as well.
    for (const char* h : {"上次进价", "成本均价", "库存总值", "生产厂商"})
        EXPECT_FALSE(headings.contains(QString::fromUtf8(h))) << h;
    EXPECT_FALSE(f->btnJj->isEnabled());
    EXPECT_FALSE(f->menuJj->isEnabled());
    EXPECT_FALSE(f->btnPrint->isEnabled());
    EXPECT_FALSE(f->cxGrid2->isColumnVisible(QStringLiteral("gl_pjjj")));
    EXPECT_FALSE(f->cxGrid2->isColumnVisible(QStringLiteral("gl_kczje")));
    EXPECT_FALSE(f->cxGrid3->isColumnVisible(QStringLiteral("g_jj")));
    // book stock only with a goods-in or goods-out step
    EXPECT_FALSE(f->cxGrid1->isColumnVisible(QStringLiteral("kczsl")));

    // The rights are now the other way round and a goods-in step is on. The form is already open,
    // so only another activation makes it read them.
    qxShowCbj = true;
    qxShowSj = false;
    csSprk = QStringLiteral("1");
    f->formActivate();
    EXPECT_TRUE(f->cxGrid1->isColumnVisible(QStringLiteral("cbjj")));
    EXPECT_FALSE(f->cxGrid1->isColumnVisible(QStringLiteral("g_sj")));
    EXPECT_FALSE(f->cxGrid1->isColumnVisible(QStringLiteral("xszje")));
    EXPECT_TRUE(f->cxGrid1->isColumnVisible(QStringLiteral("kczsl")));
    // Printing was disabled without the cost right and stays disabled without the sales price
    // right: it needs both.
    EXPECT_FALSE(f->btnPrint->isEnabled());
}

TEST_F(StockQuery, WarehouseBindingLimitsEveryBoxToTheOperatorsWarehouses)
{
    // Binding applies here to another role and account than the fixture's. ck_asn is a list of
    // accounts, each followed by a comma, and only the branch names 100007.
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100007");
    execSql(QStringLiteral("update jxc_ckxx set ck_asn='100007,' where ck_sn='100002'"));
    TF_Kccx* f = window();
    // A single entry means that the one for all warehouses is missing too, so a bound operator
    // cannot choose it.
    ASSERT_EQ(f->comCk->count(), 1);
    EXPECT_EQ(f->comCk->itemSn(0), QLatin1String(kIn));
    EXPECT_EQ(f->comCk2->count(), 1);
    EXPECT_FALSE(f->btnHd->isEnabled());
    // 10010002 has stock only in the main warehouse and therefore disappears.
    EXPECT_EQ(shownCodes(f->cxGrid1), (QStringList{"10010001", "20010001"}));

    TF_Kccx2* f2 = ui::keptForm(F_Kccx2);
    f2->formActivate();
    ASSERT_EQ(f2->comCk->count(), 1);
    EXPECT_EQ(f2->comCk->itemSn(0), QLatin1String(kIn));

    // the detail's stock grid keeps to the bound warehouses too
    selGSn = QStringLiteral("10010001");
    // The detail window takes its goods from selGSn, so that is set before the activation.
    // 10010001 has stock in both warehouses, but only the branch may be listed.
    TF_Kccx_Mx* mx = ui::keptForm(F_Kccx_Mx);
    mx->formActivate();
    EXPECT_EQ(shownCodes(mx->cxGrid2, "ck_name"), QStringList{"分仓库"});
}

TEST_F(StockQuery, HistoryTakesTheLedgerRowsAsStoredAtTheCutOff)
{
    TF_Kccx* f = window();
    f->comCk2->selectSn(QLatin1String(kOut));
    struct Case {
        const char* cutOff;
        QStringList codes;
    };
    // Nothing is in the ledger by 2016-02-28; from 2016-03-01 the opening rows count. 20010001 is
    // never expected because it has no row in the main warehouse.
    for (const Case& c : {Case{"2016-02-28", {}}, Case{"2016-03-01", {"10010001", "10010002", "10010003"}},
                          Case{"2016-03-10", {"10010001", "10010002", "10010003"}}}) {
        SCOPED_TRACE(c.cutOff);
        f->dateEnd->setText(QString::fromLatin1(c.cutOff));
        f->btnSearch1Click();
        // disabled goods are never listed
        QStringList expect = c.codes;
        expect.removeAll(QStringLiteral("10010003"));
        EXPECT_EQ(shownCodes(f->cxGrid2), expect);
    }
    // at 2016-03-10 the transfer's row is the last of the day: its running columns show
    db::DataSet& q = *f->cxGrid2->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    // The expected row is fetched separately: the latest date and, within one date, the highest
    // id. Comparing the values as text shows that the window passes on the stored figures and does
    // not work them out again.
    db::DataSet last(&ADOConn());
    last.setSql(QStringLiteral("select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn='10010001' and ck_sn='100001' "
                               "order by gl_kdrq desc,id desc limit 1"));
    last.open();
    // The opening 20 less the 5 transferred.
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("gl_kc")).asFloat(), 15);
    EXPECT_EQ(q.fieldByName(QStringLiteral("gl_kc")).asString(), last.fields(0).asString());
    EXPECT_EQ(q.fieldByName(QStringLiteral("gl_pjjj")).asString(), last.fields(1).asString());
    EXPECT_EQ(q.fieldByName(QStringLiteral("gl_kczje")).asString(), last.fields(2).asString());
    EXPECT_EQ(f->cxGrid2->footerText(QStringLiteral("g_sn")), QStringLiteral("记录数：2"));
    // 15 of 10010001 and 0 of 10010002, whose opening row is still its last at this date.
    EXPECT_DOUBLE_EQ(f->cxGrid2->sum(QStringLiteral("gl_kc")), 15);   // the loss of 03-12 is after

    // the day before the transfer: the opening row
    f->dateEnd->setText(QStringLiteral("2016-03-09"));
    f->btnSearch1Click();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("gl_kc")).asFloat(), 20);
}

TEST_F(StockQuery, FindReplacesTheListUnlessTheWarehouseItemChanges)
{
    // A second supplier lets the finds below tell goods apart by supplier.
    execSql(QStringLiteral("update jxc_goods set ghs_sn='100002' where g_sn='20010001'"));
    execSql(QStringLiteral("update jxc_kcsp set kc_cbj=1.0046 where g_sn='10010003'"));
    TF_Kccx* f = window();
    // Runs one find from start to end: the scripted dialog fills in the warehouse index, supplier,
    // comparison and quantity and confirms. The callback runs while btnFindClick waits for the
    // dialog, so capturing the arguments by reference is enough.
    const auto find = [&](int ck, const QString& ghs, const QString& op, int n) {
        ScriptedHooks hooks;
        hooks.expectDialog(QStringLiteral("TF_Kccx_Cx"), [&](QDialog* d) {
            auto* cx = static_cast<TF_Kccx_Cx*>(d);
            cx->comCk->setCurrentIndex(ck);
            // The supplier is handed over through the global that the supplier panel would set.
            selGhsSn = ghs;
            cx->comOp->setCurrentIndex(cx->comOp->findText(op));
            cx->eSl->setValue(n);
            cx->btnOkClick();
            return int(QDialog::Accepted);
        });
        f->btnFindClick();
    };
    // same warehouse item: the find result stays, disabled goods included
    find(0, QStringLiteral("100001"), QStringLiteral(">="), 5);
    EXPECT_EQ(shownCodes(f->cxGrid1), (QStringList{"10010001", "10010003"}));
    // The find result has no book stock column, which tells it apart from the window's own query.
    EXPECT_TRUE(f->cxGrid1->dataSet()->fieldIndex(QStringLiteral("kczsl")) < 0);
    // current-stock-weighted cost plus 0.0005, two decimals: 5 at 1.0046 gives 1.0051 -> 1.01, not 1.00;
    // the value is the warehouse's own, 5 x 1.0046, not the rounded cost times the quantity
    db::DataSet& q = *f->cxGrid1->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010003")));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("cbjj")).asFloat(), 1.01);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("kczje")).asFloat(), 5 * 1.0046);

    find(0, QString(), QString(), 0);   // any supplier, no stock condition
    EXPECT_EQ(shownCodes(f->cxGrid1), (QStringList{"10010001", "10010002", "10010003", "20010001"}));

    // another item: the window's own query replaces the result
    find(2, QStringLiteral("100001"), QString(), 0);
    EXPECT_EQ(f->comCk->currentSn(), QLatin1String(kIn));
    EXPECT_EQ(shownCodes(f->cxGrid1), (QStringList{"10010001", "20010001"}));
}

// While the supplier panel of 查找 is shown, F5 takes the supplier it highlights, as its
// 确定 does, and the dialog closes up to its height without the panel; the next F5 runs
// the find for that supplier rather than for any supplier.
TEST_F(StockQuery, F5InTheFindDialogTakesTheHighlightedSupplierFirst)
{
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values ('100009','新华书店','XHSD',0)"));
    execSql(QStringLiteral("update jxc_goods set ghs_sn='100009' where g_sn='20010001'"));
    TF_Kccx* f = window();
    ScriptedHooks hooks;
    hooks.expectDialog(QStringLiteral("TF_Kccx_Cx"), [&](QDialog* d) {
        auto* cx = static_cast<TF_Kccx_Cx*>(d);
        testing_support::showActive(cx);
        // The height is taken once the dialog is shown and before the panel opens, as the measure
        // for the height after it closes.
        const int compact = cx->height();
        cx->tGhs->setFocus();
        // The supplier's short code is stored as XHSD, so typing it in small letters also checks
        // that case does not matter.
        testing_support::typeAsPerson(QStringLiteral("xhsd"), 60);
        EXPECT_TRUE(cx->ghsPanel->isVisible());
        // The dialog grows while events are processed, so the test waits up to a second for it
        // instead of reading the height at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return cx->height() > compact; }, 1000)) << "the panel makes room for itself";
        // The key goes to whichever widget has the focus, as it would for a person, because typing
        // may have moved the cursor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_FALSE(cx->ghsPanel->isVisible());
        QTest::qWait(100);
        EXPECT_EQ(cx->height(), compact) << "no empty band where the panel was";
        EXPECT_EQ(cx->tGhs->text(), QStringLiteral("新华书店"));
        EXPECT_EQ(selGhsSn, QStringLiteral("100009"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        // The second F5 has ended the dialog; its own result is returned, so the find runs only if
        // that key really accepted it.
        const int r = cx->result();
        cx->hide();
        return r;
    });
    f->btnFindClick();
    EXPECT_TRUE(hooks.allDone());
    // 20010001 is the one goods of supplier 100009. A find for any supplier would list the others
    // too.
    EXPECT_EQ(shownCodes(f->cxGrid1), QStringList{QStringLiteral("20010001")});
}

TEST_F(StockQuery, DetailListsAuditedMovementsPerWarehouseSide)
{
    // a pending transfer is never listed
    execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                           "values ('DB16031110001','100001','100002','2016-03-11',0,'100001','','admin')"));
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) "
                           "values ('DB16031110001','10010001',1,2,2,'admin')"));
    // The pending transfer is entered before this, so it is there for every query of the test.
    TF_Kccx* f = window();
    db::DataSet& q = *f->cxGrid1->dataSet();
    ASSERT_TRUE(q.locate(QStringLiteral("g_sn"), QStringLiteral("10010001")));
    {
        ScriptedHooks hooks;
        // The dialog is closed at once after its title and goods are checked. The kept form
        // outlives it and is used directly from here on.
        hooks.expectDialog(QStringLiteral("TF_Kccx_Mx"), [&](QDialog* d) {
            auto* mx = static_cast<TF_Kccx_Mx*>(d);
            EXPECT_EQ(mx->windowTitle(), QStringLiteral("商品库存明细表(书10010001)"));
            EXPECT_EQ(selGSn, QStringLiteral("10010001"));
            return int(QDialog::Rejected);
        });
        f->btnMxClick();
    }
    TF_Kccx_Mx* mx = F_Kccx_Mx;
    ASSERT_NE(mx, nullptr);
    mx->date1->setText(QStringLiteral("2016-03-01"));
    mx->date2->setText(QStringLiteral("2016-03-31"));
    mx->btnSearch1Click();
    db::DataSet& m = *mx->cxGrid1->dataSet();
    // One posted transfer gives two rows, out of the main warehouse and into the branch. The
    // pending transfer would make it four.
    ASSERT_EQ(m.recordCount(), 2);
    // The main warehouse's name is read from the database and put into the expected note, so the
    // test does not depend on what that warehouse is called.
    const QString note = QStringLiteral("从(主仓库)调拨到(分仓库)").replace(
        QStringLiteral("主仓库"), val(QStringLiteral("select ck_name from jxc_ckxx where ck_sn='100001'")));
    m.first();
    EXPECT_EQ(m.fieldByName(QStringLiteral("dnote")).asString(), note);
    EXPECT_EQ(m.fieldByName(QStringLiteral("ck_sn")).asString(), QLatin1String(kOut));
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("cksl")).asFloat(), 5);
    m.next();
    EXPECT_EQ(m.fieldByName(QStringLiteral("ck_sn")).asString(), QLatin1String(kIn));
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("rksl")).asFloat(), 5);
    EXPECT_EQ(mx->cxGrid1->footerText(QStringLiteral("rq")), QStringLiteral("单据合计：2"));

    // one warehouse: only its side; the stock grid still shows every warehouse
    mx->comCk->selectSn(QLatin1String(kIn));
    mx->btnSearch1Click();
    ASSERT_EQ(m.recordCount(), 1);
    EXPECT_DOUBLE_EQ(m.fieldByName(QStringLiteral("rksl")).asFloat(), 5);
    EXPECT_EQ(mx->cxGrid2->visibleRowCount(), 2);
    EXPECT_DOUBLE_EQ(mx->cxGrid2->sum(QStringLiteral("kc_sl")), 30);

    // the document filter and the period
    mx->comCk->selectSn(QStringLiteral("-1"));
    mx->btnSearch1Click();
    // 10010001 has no loss document, so nothing remains visible; an empty filter brings both rows
    // back without another search.
    mx->filterDj(QStringLiteral("BS"));
    EXPECT_EQ(mx->cxGrid1->visibleRowCount(), 0);
    mx->filterDj(QString());
    EXPECT_EQ(mx->cxGrid1->visibleRowCount(), 2);
    // The posted transfer of 03-10 is now before the period, and the one dated 03-11 is still
    // pending, so nothing is left.
    mx->date1->setText(QStringLiteral("2016-03-11"));
    mx->btnSearch1Click();
    EXPECT_EQ(m.recordCount(), 0);
}

TEST_F(StockQuery, DetailWithoutTheCostRightNeitherReprintsNorShowsPrices)
{
    qxShowCbj = false;
    // 10010002 has one movement, the loss of 3, whose note is the document kind followed by the
    // document's own note.
    selGSn = QStringLiteral("10010002");
    TF_Kccx_Mx* mx = ui::keptForm(F_Kccx_Mx);
    mx->formActivate();
    mx->date1->setText(QStringLiteral("2016-03-01"));
    mx->btnSearch1Click();
    ASSERT_EQ(mx->cxGrid1->dataSet()->recordCount(), 1);
    EXPECT_EQ(mx->cxGrid1->dataSet()->fieldByName(QStringLiteral("dnote")).asString(), QStringLiteral("报损:破损"));
    EXPECT_FALSE(mx->btnView->isEnabled());
    EXPECT_FALSE(mx->cxGrid1->isColumnVisible(QStringLiteral("dj")));
    EXPECT_FALSE(mx->cxGrid1->isColumnVisible(QStringLiteral("zje")));
    ScriptedHooks hooks;   // a preview would be unexpected
    // The double click and the button's handler are both triggered directly, so the right has to
    // be checked inside them; a disabled button alone would not stop these calls.
    emit mx->cxGrid1->rowDoubleClicked(0);
    mx->btnViewClick();
}

TEST_F(StockQuery, LookupSearchesOnceOnActivationAndFiltersByClassAndStock)
{
    goods("10010009");   // no stock row: never listed
    execSql(QStringLiteral("update jxc_goods set gc_sn='1000',g_jy=0 where g_sn='10010009'"));
    TF_Kccx2* f = ui::keptForm(F_Kccx2);
    // The box is ticked before activation, which has to untick it. Unticking must not start a
    // search of its own, so the count has to stay at one.
    f->chkZero->setChecked(true);
    f->formActivate();
    EXPECT_EQ(f->searchCount, 1);
    EXPECT_FALSE(f->chkZero->isChecked());
    EXPECT_EQ(f->comCk->itemText(0), QStringLiteral("所有仓库"));
    EXPECT_EQ(shownCodes(f->cxGrid), (QStringList{"10010001", "10010002", "20010001"}));
    EXPECT_EQ(f->cxGrid->footerText(QStringLiteral("g_name")), QStringLiteral("品种合计：3"));
    // The same 30 - 3 + 6 as in the main stock list.
    EXPECT_DOUBLE_EQ(f->cxGrid->sum(QStringLiteral("kcsl")), 33);

    f->chkZero->click();   // negative stock stays
    EXPECT_EQ(shownCodes(f->cxGrid), (QStringList{"10010001", "10010002", "20010001"}));
    f->comCk->selectSn(QLatin1String(kIn));
    EXPECT_EQ(shownCodes(f->cxGrid), (QStringList{"10010001", "20010001"}));
    // The warehouse stays on the branch, so the class narrows the two goods found there.
    selectClass(f->classTree, QStringLiteral("社科"));
    f->btnClassOkClick();
    EXPECT_EQ(f->tsplb->text(), QStringLiteral("社科"));
    EXPECT_EQ(shownCodes(f->cxGrid), QStringList{"20010001"});

    // The right is read again at the next activation of the same form.
    qxShowSj = false;
    f->formActivate();
    EXPECT_FALSE(f->cxGrid->isColumnVisible(QStringLiteral("g_sj")));
}

TEST_F(StockQuery, PrintFeedsTheListTemplateAndTheDetailReprintsTheDocument)
{
    // Previews need the report templates, so these are copied into the test's folder before the
    // parameters are loaded.
    folder->copyFromProgram(QStringLiteral("report"));
    loadSysPara();
    // Printing is enabled only with both rights, so they are set before the window is activated.
    qxShowCbj = qxShowSj = true;
    TF_Kccx* f = window();
    f->comCk->selectSn(QLatin1String(kIn));
    const QString pdf = folder->path() + QStringLiteral("kccx.pdf");
    {
        ScriptedHooks hooks;
        // The preview is exported inside the callback, while the dialog still exists, and the file
        // is read after it has closed.
        hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
            return int(QDialog::Accepted);
        });
        f->btnPrintClick();
    }
    const QString text = testing_support::pdfText(pdf);
    // the template's own field names carry the stock, its value and the warehouse
    for (const char* s : {"书20010001", "分仓库", "60.00", "45.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    selGSn = QStringLiteral("10010001");
    TF_Kccx_Mx* mx = ui::keptForm(F_Kccx_Mx);
    mx->formActivate();
    mx->date1->setText(QStringLiteral("2016-03-01"));
    mx->btnSearch1Click();
    mx->cxGrid1->setCurrentViewRow(0);
    const QString db = folder->path() + QStringLiteral("db.pdf");
    {
        ScriptedHooks hooks;
        hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
            EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(db));
            return int(QDialog::Accepted);
        });
        // The signal carries a row of the data set, so the first row on screen is translated with
        // sourceRow before it is sent.
        emit mx->cxGrid1->rowDoubleClicked(mx->cxGrid1->sourceRow(0));
    }
    EXPECT_TRUE(testing_support::pdfText(db).contains(QStringLiteral("书10010001")));
    // The data set that feeds the reprint has to be closed again once the preview is gone.
    EXPECT_FALSE(DM().Q(QStringLiteral("Q_GoodsPrin")).active());
}

TEST_F(StockQuery, GoodsTabFiltersInMemoryByClassOrText)
{
    // the discount goods stays out even when it has a class
    execSql(QStringLiteral("update jxc_goods set gc_sn='1000' where g_sn='00000000'"));
    TF_Kccx* f = window();
    // The goods list is on the third tab, with its own class tree, text field and check box.
    f->pageControl->setCurrentIndex(2);
    EXPECT_EQ(shownCodes(f->cxGrid3), (QStringList{"10010001", "10010002", "20010001"}));
    selectClass(f->tree3, QStringLiteral("社科"));
    f->goodsClassClick();
    EXPECT_EQ(shownCodes(f->cxGrid3), QStringList{"20010001"});
    // The blanks around the code have to be ignored. 10010002 is not in 社科, so finding it shows
    // that the class filter was dropped and not combined with the text.
    f->tGoods->setText(QStringLiteral(" 10010002 "));
    f->goodsKeyChanged();   // the text replaces the class filter
    EXPECT_EQ(shownCodes(f->cxGrid3), QStringList{"10010002"});
    // Ticking the box lists the disabled goods and also drops the text filter: all four goods
    // appear although the field still holds a code.
    f->chkJy3->click();
    EXPECT_EQ(shownCodes(f->cxGrid3), (QStringList{"10010001", "10010002", "10010003", "20010001"}));
    // The class is found by its short code LS, typed in small letters, and the tree moves to the
    // sub-class.
    f->tClass->setText(QStringLiteral("ls"));
    f->classKeyChanged();
    EXPECT_EQ(f->tree3->currentItem()->text(0), QStringLiteral("历史"));
}

TEST_F(StockQuery, NavigationNamesAreRegistered)
{
    // Navigation opens windows by name, so both names must be known once this has run.
    registerStockQueryWindows();
    EXPECT_TRUE(ui::isWindowRegistered(QStringLiteral("TF_Kccx")));
    EXPECT_TRUE(ui::isWindowRegistered(QStringLiteral("TF_Kccx2")));
}

// 查找's supplier panel, typed at with names of 28 characters that wrap in their rows:
// its list shows several whole rows, the rows below scrolled to.
TEST_F(StockQuery, TheFindDialogsSupplierPanelShowsSeveralWholeRows)
{
    // Six suppliers, 100011 to 100016, share the short code RMWX, so typing it keeps all six in
    // the panel.
    for (int i = 1; i <= 6; ++i)
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values (?1,?2,'RMWX',0)"),
                {{QString(), QStringLiteral("10001%1").arg(i)},
                 {QString(), QStringLiteral("人民文学出版社北京发行中心图书批发第%1分部").arg(i)}});
    TF_Kccx* f = window();
    ScriptedHooks hooks;
    hooks.expectDialog(QStringLiteral("TF_Kccx_Cx"), [&](QDialog* d) {
        auto* cx = static_cast<TF_Kccx_Cx*>(d);
        testing_support::showActive(cx);
        cx->tGhs->setFocus();
        testing_support::typeAsPerson(QStringLiteral("rmwx"), 60);
        QTest::qWait(50);
        testing_support::saveScreenshot(cx, QStringLiteral("kccx_cx_suppliers"));
        QTableView* v = cx->ghsGrid->view();
        // All six pass the filter; how many of them fit in the panel is counted separately below.
        EXPECT_EQ(cx->ghsGrid->visibleRowCount(), 6);
        int whole = 0;
        // A row counts when its top is not above the viewport and its bottom not below it, so a
        // row cut off at either edge is left out.
        for (int r = 0; r < v->model()->rowCount(); ++r)
            if (v->rowViewportPosition(r) >= 0 && v->rowViewportPosition(r) + v->rowHeight(r) <= v->viewport()->height())
                ++whole;
        EXPECT_GE(whole, 4) << "rows shown whole in " << v->viewport()->height() << " px";
        const QStringList cut = testing_support::cutTextFaults(cx);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        // The dialog is turned down, so no find follows; this test is about the panel alone.
        const int r = QDialog::Rejected;
        cx->hide();
        return r;
    });
    f->btnFindClick();
    EXPECT_TRUE(hooks.allDone());
}

} // namespace
