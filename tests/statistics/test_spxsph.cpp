// The sales ranking on the small shop: its five pages against the documents posted.
#include "foundation/class_picker.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/goods_picker.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "../support/key_entry.h"
#include "statistics/tf_spxsph.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>

using namespace stats_test;

namespace {

// Checks each page of the ranking form by opening it on March 2016, running its handlers or keys,
// and comparing the grid's data set with totals worked out from the posted documents. The expected
// side is a filter, a key function and a member of Posted, so a new check mostly needs those
// three. The form w is shared by the helpers and set up anew for each test. Charts are compared
// with the grid behind them, so they rely on that grid having been checked against the documents.
class SpxsphTest : public ShopTest {
protected:
    // The shop is built before the form is activated, so whatever activation loads finds the goods
    // and documents already there.
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        w = ui::keptForm(F_Spxsph);
        w->formActivate();
    }
    // Each page has its own period bar, so the dates are set on the bar of the page shown. Running
    // the query is left to the test.
    void open(TF_Spxsph::Page page)
    {
        w->showPage(page);
        w->periodBar(page)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    }
    // The column of every row, in the list's order.
    static QStringList column(ui::DataGrid* g, const char* field)
    {
        // Reads the data set, not the view, and returns cell texts; numeric checks must convert
        // them first.
        db::DataSet& ds = *g->dataSet();
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.cellText(r, ds.fieldIndex(QLatin1String(field)));
        return out;
    }
    // Percentage rounded to two decimals: 1 of 3 gives 3333.33, rounded to 3333, so 33.33. A zero
    // base gives 0 instead of a division by zero.
    static double pct(double a, double b) { return b == 0 ? 0 : std::round(a * 10000 / b) / 100; }
    // Ranked goods: not disabled, not the discount goods.
    static bool ranked(const Posted& p) { return p.g != QLatin1String("10020002"); }
    TF_Spxsph* w = nullptr;
};

} // namespace

TEST_F(SpxsphTest, GoodsRankingLargestSellerFirstWithItsChart)
{
    open(TF_Spxsph::RankPage);
    w->btnSearch1Click();
    // The expected side has to leave out the unranked goods itself, otherwise any sales of theirs
    // would count here and be missing from the grid.
    const Pick pick = [](const Posted& p) { return kSales(p) && ranked(p); };
    const auto byGoods = [](const Posted& p) { return p.g; };
    const Totals sl = expected(pick, byGoods, &Posted::sl);
    expectTotals(actual(*w->cxGrid1->dataSet(), QStringLiteral("g_sn"), QStringLiteral("xssl")), sl, "xssl");
    expectTotals(actual(*w->cxGrid1->dataSet(), QStringLiteral("g_sn"), QStringLiteral("xsje")), expected(pick, byGoods, &Posted::zje), "xsje");
    expectTotals(actual(*w->cxGrid1->dataSet(), QStringLiteral("g_sn"), QStringLiteral("xslr")), expected(pick, byGoods, &Posted::lr), "xslr");
    QList<double> order;
    for (const QString& v : column(w->cxGrid1, "xssl"))
        order << v.toDouble();
    // Ascending when read from the end means descending from the top: 9, 5, 5, 2 passes, and equal
    // quantities may stand side by side.
    EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
    EXPECT_FALSE(column(w->cxGrid1, "g_sn").contains(QStringLiteral("10020002")));   // disabled: never ranked

    w->cxPage1->setCurrentIndex(1);
    EXPECT_EQ(w->comNr->currentText(), QStringLiteral("销售金额"));
    // The points must follow the list row by row, so the order counts as well as the amounts.
    EXPECT_EQ(w->DBChart_Tjh->points(), chart::pointsOf(*w->cxGrid1->dataSet(), QStringLiteral("g_name"), QStringLiteral("xsje")));
    w->comNr->setCurrentText(QStringLiteral("销售数量"));
    // Only the values are compared here, in list order, after the combo switched the measure from
    // xsje to xssl.
    EXPECT_EQ(w->DBChart_Tjh->values(), [&] {
        QList<double> v;
        for (const QString& s : column(w->cxGrid1, "xssl"))
            v << s.toDouble();
        return v;
    }());
    w->rBzt->click();
    EXPECT_EQ(w->DBChart_Tjh->kind(), chart::Kind::Pie);
    EXPECT_TRUE(w->DBChart_Tjh->legendVisible());

    // the branch warehouse only
    w->comCk->selectText(QStringLiteral("分仓库"));
    const Pick branch = [&](const Posted& p) { return pick(p) && p.ck == QLatin1String("100002"); };
    // No search is started after the warehouse is chosen, so the choice itself has to refresh the
    // list.
    expectTotals(actual(*w->cxGrid1->dataSet(), QStringLiteral("g_sn"), QStringLiteral("xssl")), expected(branch, byGoods, &Posted::sl),
                 "branch");
}

TEST_F(SpxsphTest, ClassRankingByTheTreesClass)
{
    open(TF_Spxsph::ClassPage);
    // Stops here if the class is not in the tree, since the click below queries whichever class is
    // selected.
    ASSERT_TRUE(w->DBTreeView->selectCode(QStringLiteral("1001")));
    w->DBTreeViewClick();
    // Class codes nest by prefix, so 1001 also takes in the goods of its sub-classes.
    const Pick literature = [](const Posted& p) { return kSales(p) && goodsClass(p.g).startsWith(QLatin1String("1001")); };
    expectTotals(actual(*w->cxGrid2->dataSet(), QStringLiteral("g_sn"), QStringLiteral("xsje")),
                 expected(literature, [](const Posted& p) { return p.g; }, &Posted::zje), "class 1001");
    // Exactly two rows in this order: one from the class itself and one from its sub-class.
    EXPECT_EQ(column(w->cxGrid2, "gc_name"), QStringList({QStringLiteral("文学"), QStringLiteral("小说")}));
}

TEST_F(SpxsphTest, OneGoodsByCustomerTypeRegionAndName)
{
    open(TF_Spxsph::GoodsDetailPage);
    // switching to the page took the picker's first goods
    EXPECT_EQ(w->goodsBox(TF_Spxsph::GoodsDetailPage)->text(), QStringLiteral("红楼梦"));
    EXPECT_EQ(w->g_sn->text(), QStringLiteral("10010001"));
    w->btnSearch3Click();
    const Pick goods = [](const Posted& p) { return kSales(p) && p.g == QLatin1String("10010001"); };
    // The customer's type is looked up in the customer table, as the posted line is only asked for
    // its party code.
    const auto type = [](const Posted& p) { return val(QStringLiteral("select kt_name from jxc_khxx where kh_sn=?"), {p.party}); };
    const auto region = [](const Posted& p) { return val(QStringLiteral("select z_name from jxc_khxx where kh_sn=?"), {p.party}); };
    expectTotals(actual(*w->cxGrid31->dataSet(), QStringLiteral("kt_name"), QStringLiteral("xssl")), expected(goods, type, &Posted::sl), "type");
    w->cxPage3->setCurrentIndex(TF_Spxsph::ByRegion);
    // The region grid carries the region's name in a field that is also called kt_name.
    expectTotals(actual(*w->cxGrid32->dataSet(), QStringLiteral("kt_name"), QStringLiteral("xsje")), expected(goods, region, &Posted::zje),
                 "region");
    w->cxPage3->setCurrentIndex(TF_Spxsph::ByCustomer);
    expectTotals(actual(*w->cxGrid33->dataSet(), QStringLiteral("khname"), QStringLiteral("xslr")),
                 expected(goods, [](const Posted& p) { return p.partyName; }, &Posted::lr), "customer");

    // an empty goods box empties the labels and queries nothing
    w->goodsBox(TF_Spxsph::GoodsDetailPage)->clear();
    w->btnSearch3Click();
    EXPECT_TRUE(w->g_name->text().isEmpty());
    // The rows of the earlier search are still there, which shows that the empty box did not
    // replace them.
    EXPECT_GT(w->cxGrid33->visibleRowCount(), 0);

    // the picker: typed, filtered, chosen
    w->goodsBox(TF_Spxsph::GoodsDetailPage)->setText(QStringLiteral("sgyy"));
    // Setting the text in code sends no key events, so the filter is called directly.
    w->goodsFilter();
    EXPECT_EQ(w->goodsPicker->grid()->visibleRowCount(), 1);
    w->btnOkClick();
    EXPECT_EQ(w->g_name->text(), QStringLiteral("三国演义"));
    EXPECT_TRUE(w->goodsPicker->isHidden());
}

TEST_F(SpxsphTest, GoodsCustomerPairsAndTheirPie)
{
    open(TF_Spxsph::CustomerPage);
    w->btnSearch4Click();
    // Goods and customer together form the key, such as 10010001|育才中学, so one goods sold to two
    // customers stays two totals.
    const auto pair = [](const Posted& p) { return p.g + QLatin1Char('|') + p.partyName; };
    Totals got;
    db::DataSet& ds = *w->cxGrid4->dataSet();
    for (int r = 0; r < ds.rowCount(); ++r)
        got[ds.cellText(r, ds.fieldIndex(QStringLiteral("gsn"))) + QLatin1Char('|') +
            ds.cellText(r, ds.fieldIndex(QStringLiteral("khname")))] += ds.cellText(r, ds.fieldIndex(QStringLiteral("xssl"))).toDouble();
    // Plain kSales without ranked: this page is expected to count the goods left out of the
    // ranking too.
    expectTotals(got, expected(kSales, pair, &Posted::sl), "pairs");
    w->cxPage4->setCurrentIndex(1);
    EXPECT_EQ(w->DBChart4->kind(), chart::Kind::Pie);
    EXPECT_EQ(w->DBChart4->points(), chart::pointsOf(ds, QStringLiteral("gname"), QStringLiteral("xsje")));
}

// Slow sellers: goods bought and sold in the period, by sales against purchases and stock.
TEST_F(SpxsphTest, SlowSellersByTurnover)
{
    open(TF_Spxsph::SlowPage);
    w->btnSearch5Click();
    const auto byGoods = [](const Posted& p) { return p.g; };
    const Totals cg = expected([](const Posted& p) { return kPurchases(p) && ranked(p); }, byGoods, &Posted::sl);
    const Totals xs = expected([](const Posted& p) { return kSales(p) && ranked(p); }, byGoods, &Posted::sl);
    Totals want;
    for (auto it = cg.begin(); it != cg.end(); ++it) {
        // Walking the purchases and skipping goods without sales leaves just the goods that have
        // both in the period.
        if (!xs.contains(it.key()))
            continue;
        const double kc = val(QStringLiteral("select g_kc from jxc_goods where g_sn=?"), {it.key()}).toDouble();
        // Sales as a share of purchases plus the stock now in jxc_goods: 5 sold, 20 bought and 10
        // in stock give 5 / 30, so 16.67.
        want[it.key()] = pct(xs[it.key()], it.value() + kc);
    }
    expectTotals(actual(*w->cxGrid5->dataSet(), QStringLiteral("g_sn"), QStringLiteral("zzbl")), want, "zzbl");
    QList<double> order;
    for (const QString& v : column(w->cxGrid5, "zzbl"))
        order << v.toDouble();
    // Lowest turnover first, the opposite direction to the ranking page.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(SpxsphTest, KeysRightsAndPrint)
{
    open(TF_Spxsph::RankPage);
    w->pressKey(Qt::Key_F2);
    EXPECT_GT(w->cxGrid1->visibleRowCount(), 0);
    w->btnGoodsSeleClick();
    w->pressKey(Qt::Key_Escape);   // hides the picker, the window stays
    EXPECT_TRUE(w->goodsPicker->isHidden());
    // The answer must be registered before the print click opens the dialog; allDone then confirms
    // that the preview really came up.
    hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
    w->btn_PrinClick();
    EXPECT_TRUE(hooks->allDone());

    qxShowSj = false;
    // The changed right is applied to columns and buttons by activating the window again.
    w->formActivate();
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("xsje")));
    EXPECT_FALSE(w->cxGrid4->isColumnVisible(QStringLiteral("xslr")));
    EXPECT_FALSE(w->printButton(TF_Spxsph::RankPage)->isEnabled());
    // The right works page by page: a change that disabled every print button would fail here.
    EXPECT_TRUE(w->printButton(TF_Spxsph::SlowPage)->isEnabled());
}

// Typed keys in a goods box open its picker; Esc and F5 there leave it hidden, their
// release in the box does not open it again, and Esc closes only the picker.
TEST_F(SpxsphTest, EscAndF5LeaveTheGoodsPickerHidden)
{
    open(TF_Spxsph::RankPage);
    testing_support::showActive(w);
    QLineEdit* box = w->goodsBox(TF_Spxsph::RankPage);
    box->setFocus();
    // The keys below go to whichever widget has the focus, so the test is meaningless unless the
    // box holds it.
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("hlm"));
    ASSERT_FALSE(w->goodsPicker->isHidden());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(w->goodsPicker->isHidden());
    EXPECT_TRUE(w->isVisible());

    // Leaves "hl" in the box, which still has to find the same goods for the F5 check below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    ASSERT_FALSE(w->goodsPicker->isHidden()) << "typing opens it again";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(w->goodsPicker->isHidden());
    EXPECT_EQ(box->text(), QStringLiteral("红楼梦"));
}

// Down and Up in a goods box move the picker's highlight, the cursor staying in the box,
// and F5 takes the row highlighted, not the first.
TEST_F(SpxsphTest, DownAndUpInTheGoodsBoxSteerThePickerAndF5TakesThatRow)
{
    open(TF_Spxsph::RankPage);
    testing_support::showActive(w);
    QLineEdit* box = w->goodsBox(TF_Spxsph::RankPage);
    box->setFocus();
    // Called directly, not clicked with the mouse, so the focus stays in the box.
    w->btnGoodsSeleClick();
    ui::DataGrid* list = w->goodsPicker->grid();
    ASSERT_GE(list->visibleRowCount(), 3);
    // With the first Down highlighting row 0, the highlight goes 0, 1, 2 and back to 1, a row that
    // differs from the first.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(QApplication::focusWidget(), k);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(list->view()->currentIndex().row(), 1);
    db::DataSet& goods = w->goodsPicker->goods();
    // A view row need not be the same row in the data set, so sourceRow translates it. The name is
    // read before F5 takes the row.
    const QString name = goods.cellText(list->sourceRow(1), goods.fieldIndex(QStringLiteral("g_name")));
    ASSERT_FALSE(name.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_TRUE(w->goodsPicker->isHidden());
    EXPECT_EQ(box->text(), name);
}
