// The supplier and customer pages of the goods sales statistics, on the small shop.
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_spxstj.h"
#include "statistics/tf_spxstj_gjcx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

using namespace stats_test;

namespace {

// Checks the figures on two pages of a statistics window against totals worked out separately from
// the documents the shop fixture posted. open() brings up a page for March 2016 and searches; the
// tests then read grids, footers and labels and compare them with expected(), count() or sum()
// over predicates on the posted rows. Selecting a row in an upper grid leads on to the detail rows
// below it. The window pointer, the dialog hooks and some globals are shared state, so a dialog is
// announced before the click that opens it, and globals are changed before the page is opened.
class SpxstjPartyTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        w = ui::keptForm(F_Spxstj);
        w->formActivate();
    }
    // Switches to the page (which resets it) and searches March.
    void open(TF_Spxstj::Page page)
    {
        // The page comes before the period because switching resets it; a period set earlier would
        // be lost.
        w->showPage(page);
        w->periodBar(page)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
        if (page == TF_Spxstj::SupplierPage)
            w->btnSearch2Click();
        else
            w->btnSearch3Click();
    }
    // Percentage to two decimals: 1 of 3 gives 3333.33, rounded to 3333, then 33.33. A zero base
    // gives 0 instead of a division.
    static double pct(double a, double b) { return b == 0 ? 0 : std::round(a * 10000 / b) / 100; }
    TF_Spxstj* w = nullptr;
};

} // namespace

// Every supplier: what was bought from it, and how the goods whose supplier it is now sold.
TEST_F(SpxstjPartyTest, SupplierListSetsPurchasesAgainstSalesOfItsGoods)
{
    open(TF_Spxstj::SupplierPage);
    db::DataSet& list = *w->cxGrid21->dataSet();
    ASSERT_EQ(list.rowCount(), 4);   // the suppliers without movements too, with zeros
    const auto byParty = [](const Posted& p) { return p.party; };
    // A sale's party is the customer, so sales have to be credited through the supplier recorded
    // for the goods; purchases can use their own party.
    const auto byGoodsSupplier = [](const Posted& p) { return goodsSupplier(p.g); };
    const Totals jhsl = expected(kPurchases, byParty, &Posted::sl), jhje = expected(kPurchases, byParty, &Posted::zje);
    const Totals xssl = expected(kSales, byGoodsSupplier, &Posted::sl), xsje = expected(kSales, byGoodsSupplier, &Posted::zje),
                 xslr = expected(kSales, byGoodsSupplier, &Posted::lr);
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString sn = list.cellText(r, list.fieldIndex(QStringLiteral("ghs_sn")));
        const auto f = [&](const char* field) { return list.cellText(r, list.fieldIndex(QLatin1String(field))).toDouble(); };
        EXPECT_NEAR(f("jhsl"), jhsl.value(sn), 1e-6) << sn.toStdString();
        EXPECT_NEAR(f("jhje"), jhje.value(sn), 1e-6) << sn.toStdString();
        EXPECT_NEAR(f("xssl"), xssl.value(sn), 1e-6) << sn.toStdString();
        EXPECT_NEAR(f("xsje"), xsje.value(sn), 1e-6) << sn.toStdString();
        EXPECT_NEAR(f("xslr"), xslr.value(sn), 1e-6) << sn.toStdString();
        // Quantity sold as a percentage of quantity bought: 8 sold of 10 bought gives 80. Both
        // sides are already rounded to two decimals, hence the tighter tolerance.
        EXPECT_NEAR(f("xswcl"), pct(xssl.value(sn), jhsl.value(sn)), 1e-9) << sn.toStdString();
        EXPECT_NEAR(f("lrl"), pct(xslr.value(sn), xsje.value(sn)), 1e-9) << sn.toStdString();
    }
    // a supplier whose goods sold but which delivered nothing in the period: no division
    EXPECT_EQ(jhsl.value(QStringLiteral("100001")), 0);
    EXPECT_EQ(w->cxGrid21->footerText(QStringLiteral("ghs_name")), QStringLiteral("供货商数：4"));

    // the rows of the exercise book's supplier now: its sales, and its purchase from the other supplier too
    list.locate(QStringLiteral("ghs_sn"), QStringLiteral("100003"));
    // locate() moves the data set; the grid is then put on the same row, and setDjList() is called
    // directly to bring the lower list up to date.
    w->cxGrid21->setCurrentViewRow(list.currentRow());
    w->setDjList();
    EXPECT_EQ(w->ghsname->text(), QStringLiteral("书海出版社"));
    const Pick ofItsGoods = [](const Posted& p) {
        // Chosen by the goods' supplier, not the document's party, so that a purchase of the same
        // goods from somebody else is counted too.
        return (kPurchases(p) || kSales(p)) && goodsSupplier(p.g) == QLatin1String("100003");
    };
    EXPECT_EQ(w->cxGrid22->visibleRowCount(), count(ofItsGoods));
    EXPECT_NEAR(w->cxGrid22->sum(QStringLiteral("gl_sl")), sum(ofItsGoods, &Posted::sl), 1e-6);
    db::DataSet& rows = *w->cxGrid22->dataSet();
    QStringList numbers;
    for (int r = 0; r < rows.rowCount(); ++r)
        numbers << rows.cellText(r, rows.fieldIndex(QStringLiteral("gl_djh")));
    // Count and sum could agree by chance with wrong rows, so one purchase document is also looked
    // for by number.
    EXPECT_TRUE(numbers.contains(QStringLiteral("CJ16030110001")));
}

TEST_F(SpxstjPartyTest, CustomerListAndItsLowerViews)
{
    open(TF_Spxstj::CustomerPage);
    const auto byParty = [](const Posted& p) { return p.party; };
    db::DataSet& list = *w->cxGrid31->dataSet();
    // The customer list keeps its party code in ghs_sn as well, so the key column is the same as
    // on the supplier page.
    expectTotals(actual(list, QStringLiteral("ghs_sn"), QStringLiteral("xsje")), expected(kSales, byParty, &Posted::zje), "xsje");
    expectTotals(actual(list, QStringLiteral("ghs_sn"), QStringLiteral("xslr")), expected(kSales, byParty, &Posted::lr), "xslr");
    expectTotals(actual(list, QStringLiteral("ghs_sn"), QStringLiteral("taxje")), expected(kSales, byParty, &Posted::taxje), "taxje");
    EXPECT_EQ(w->cxGrid31->footerText(QStringLiteral("khname")), QStringLiteral("客户数：3"));

    // the school's rows, goods totals and the pie of them
    list.locate(QStringLiteral("ghs_sn"), QStringLiteral("100002"));
    // Unlike the supplier test, nothing is called after the row change: the label and the lower
    // grid have to follow by themselves.
    w->cxGrid31->setCurrentViewRow(list.currentRow());
    EXPECT_EQ(w->khxssp->text(), QStringLiteral("育才中学"));
    const Pick school = [](const Posted& p) { return kSales(p) && p.party == QLatin1String("100002"); };
    EXPECT_EQ(w->cxGrid32->visibleRowCount(), count(school));
    EXPECT_NEAR(w->cxGrid32->sum(QStringLiteral("gl_zje")), sum(school, &Posted::zje), 1e-6);
    w->setCustomerView(TF_Spxstj::Hzb);
    const auto byGoods = [](const Posted& p) { return p.g; };
    expectTotals(actual(*w->cxGrid33->dataSet(), QStringLiteral("g_sn"), QStringLiteral("xssl")),
                 expected(school, byGoods, &Posted::sl), "goods xssl");
    w->setCustomerView(TF_Spxstj::Tjt);
    // The pie is drawn from the same data set as the goods totals, so this reference supplies the
    // expected points below.
    db::DataSet& goods = *w->cxGrid33->dataSet();
    for (const QString& shown : {QStringLiteral("销售金额"), QStringLiteral("销售利润")}) {
        w->comNr->setCurrentText(shown);
        EXPECT_EQ(w->DBChart61->kind(), chart::Kind::Pie);
        EXPECT_EQ(w->DBChart61->leftAxisTitle(), shown);
        EXPECT_TRUE(w->DBChart61->legendVisible());
        // Both sides come from the grid's data, so this proves which column is charted, not that
        // its sums are right; xssl was compared with the posted rows above.
        EXPECT_EQ(w->DBChart61->points(),
                  chart::pointsOf(goods, QStringLiteral("gname"),
                                  shown == QStringLiteral("销售金额") ? QStringLiteral("xsje") : QStringLiteral("xslr")));
    }

    // a customer with only returns in the period: negative figures
    w->periodBar(TF_Spxstj::CustomerPage)->setPeriod(QDate(2016, 3, 9), QDate(2016, 3, 30));
    w->btnSearch3Click();
    // list was taken before this second search, so the grid must go on using the same data set
    // object.
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.fieldByName(QStringLiteral("khname")).asString(), QStringLiteral("阳光书屋"));
    EXPECT_DOUBLE_EQ(list.fieldByName(QStringLiteral("xssl")).asFloat(), -2);
}

// The picker, "查询全部…", the criteria dialog and warehouse binding narrow the party lists.
TEST_F(SpxstjPartyTest, PickersCriteriaAndBinding)
{
    open(TF_Spxstj::CustomerPage);
    w->tkh->setText(QStringLiteral("ygsw"));
    // setText() raises no key event, so the handler that opens the picker is called by hand.
    w->tkhKeyUp();
    EXPECT_FALSE(w->khPicker->isHidden());
    EXPECT_EQ(w->khPicker->grid()->visibleRowCount(), 1);
    w->btnKhOkClick();
    EXPECT_EQ(w->tkh->text(), QStringLiteral("阳光书屋"));
    EXPECT_EQ(w->cxGrid31->visibleRowCount(), 1);
    w->khPicker->allCheck()->click();
    EXPECT_EQ(w->tkh->text(), QStringLiteral("全部客户"));
    EXPECT_EQ(w->cxGrid31->visibleRowCount(), 3);

    // the criteria dialog's region holds however it was left
    hooks->expectDialog(QStringLiteral("TF_Spxstj_Kh"), [](QDialog* d) {
        static_cast<TF_Spxstj_Kh*>(d)->comZone->setCurrentText(QStringLiteral("地市区域"));
        return int(QDialog::Rejected);
    });
    w->btnGjcx3Click();
    ASSERT_EQ(w->cxGrid31->visibleRowCount(), 1);
    EXPECT_EQ(w->cxGrid31->dataSet()->fieldByName(QStringLiteral("ghs_sn")).asString(), QStringLiteral("100003"));
    hooks->expectDialog(QStringLiteral("TF_Spxstj_Ghs"), [](QDialog* d) {
        auto* g = static_cast<TF_Spxstj_Ghs*>(d);
        EXPECT_EQ(g->comType->currentText(), QStringLiteral("所有类型"));
        g->comType->setCurrentText(QStringLiteral("A级供货商"));
        return int(QDialog::Accepted);
    });
    w->showPage(TF_Spxstj::SupplierPage);
    w->btnGjcxClick();
    ASSERT_EQ(w->cxGrid21->visibleRowCount(), 1);
    EXPECT_EQ(w->cxGrid21->dataSet()->fieldByName(QStringLiteral("ghs_name")).asString(), QStringLiteral("新华书店"));

    // bound to the branch warehouse: only its rows count
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100002");
    open(TF_Spxstj::CustomerPage);
    // 100002 is a warehouse code here; in the customer test the same digits are the school's party
    // code.
    const Pick branch = [](const Posted& p) { return kSales(p) && p.ck == QLatin1String("100002"); };
    EXPECT_EQ(w->cxGrid31->visibleRowCount(), 1);
    EXPECT_NEAR(w->cxGrid31->sum(QStringLiteral("xsje")), sum(branch, &Posted::zje), 1e-6);
}
