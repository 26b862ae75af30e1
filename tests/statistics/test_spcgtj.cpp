// The goods purchase statistics on the small shop.
#include "foundation/class_picker.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_spcgtj.h"
#include "statistics/tf_spcgtj_cx.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace stats_test;

namespace {

// Checks the purchase statistics window against sums worked out independently from the documents
// posted by the shop fixture. SetUp builds the shop, activates the window and sets the period; the
// tests then run a query through the window's handlers and compare grids, footers and chart with
// count, sum and expected over a predicate such as march. Dialogs are answered by handlers queued
// in hooks, so each one has to be queued before the click that opens it.
class SpcgtjTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        w = ui::keptForm(F_Spcgtj);
        w->formActivate();
        // These dates have to agree with the bounds written out in march() and with the chart
        // title checked below; change them together.
        w->periodBar()->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    }
    // Purchases and returns of March; the end date is compared as it is, so a receipt
    // stamped with a time on the last day stays out.
    static bool march(const Posted& p)
    {
        // Dates are compared as text: "2016-03-31 10:00" sorts after its own prefix "2016-03-31"
        // and fails the upper bound, while a time on any earlier day of March passes.
        return (p.flag == QLatin1String("cj") || p.flag == QLatin1String("ct")) && p.date >= QLatin1String("2016-03-01") &&
               p.date <= QLatin1String("2016-03-31");
    }
    TF_Spcgtj* w = nullptr;
};

} // namespace

TEST_F(SpcgtjTest, ListsAddUpToTheDocuments)
{
    w->btnSearch1Click();
    // The first grid holds one row per posted line, not per document or goods.
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(march));
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("gl_djh")), QStringLiteral("合计数："));
    // The label sits under gl_djh and the number itself under gl_kdrq.
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("gl_kdrq")), QString::number(count(march)));
    for (const auto& s : {std::pair{"gl_sl", &Posted::sl}, std::pair{"gl_zje", &Posted::zje}, std::pair{"gl_je", &Posted::je},
                          std::pair{"gl_taxje", &Posted::taxje}})
        EXPECT_NEAR(w->cxGrid1->sum(QLatin1String(s.first)), sum(march, s.second), 1e-6) << s.first;

    // No new search is started after the switch; the page has to show the same period by itself.
    w->showPage(TF_Spcgtj::GoodsPage);
    const auto byGoods = [](const Posted& p) { return p.g; };
    expectTotals(actual(*w->cxGrid2->dataSet(), QStringLiteral("g_sn"), QStringLiteral("sl")), expected(march, byGoods, &Posted::sl), "sl");
    expectTotals(actual(*w->cxGrid2->dataSet(), QStringLiteral("g_sn"), QStringLiteral("zje")), expected(march, byGoods, &Posted::zje), "zje");
    // A fixed number, unlike the computed sums above: posting other goods in March in the fixture
    // changes it.
    EXPECT_EQ(w->cxGrid2->footerText(QStringLiteral("gname")), QStringLiteral("4"));

    w->showPage(TF_Spcgtj::ClassPage);
    const auto byClass = [](const Posted& p) { return goodsClass(p.g); };
    expectTotals(actual(*w->cxGrid3->dataSet(), QStringLiteral("gc_sn"), QStringLiteral("zje")), expected(march, byClass, &Posted::zje),
                 "class zje");

    w->showPage(TF_Spcgtj::ChartPage);
    // The expected points come from the class grid's own rows, so this relies on the class sums
    // checked just before.
    EXPECT_EQ(w->DBChart_Tjh->points(), chart::pointsOf(*w->cxGrid3->dataSet(), QStringLiteral("gcname"), QStringLiteral("zje")));
    EXPECT_EQ(w->DBChart_Tjh->title(), QStringLiteral("分类采购额(2016-03-01至2016-03-31)"));
    EXPECT_EQ(w->DBChart_Tjh->leftAxisTitle(), QStringLiteral("采购额(元)"));
    w->rBzt->click();
    EXPECT_EQ(w->DBChart_Tjh->kind(), chart::Kind::Pie);
}

// "高级查找": a picked supplier matches its code, a typed text the supplier's code, short
// code or name; the filter serves one query.
TEST_F(SpcgtjTest, FindDialogServesOneQuery)
{
    // Typing the short code and calling tGhsKeyUp brings up the supplier list; btnGhsOkClick takes
    // its row, here code 100002. The document type chosen next corresponds to flag "ct".
    hooks->expectDialog(QStringLiteral("TF_Spcgtj_Cx"), [](QDialog* d) {
        auto* cx = static_cast<TF_Spcgtj_Cx*>(d);
        cx->tGhs->setText(QStringLiteral("xhsd"));
        cx->tGhsKeyUp();
        cx->btnGhsOkClick();
        cx->comDj->setCurrentText(QStringLiteral("退货单"));
        cx->btnOkClick();
        return int(QDialog::Accepted);
    });
    w->btn_Search1Click();
    const Pick returned = [this](const Posted& p) { return march(p) && p.flag == QLatin1String("ct") && p.party == QLatin1String("100002"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(returned));
    // Without this, a filter that finds nothing would match an empty expectation, 0 == 0.
    ASSERT_GT(count(returned), 0);
    // the next query runs without it
    w->presetClick(lists::Preset::ThisMonth);
    // The preset has changed the period, so March is set again before F2 queries; only the dropped
    // filter may then make a difference.
    w->periodBar()->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    w->pressKey(Qt::Key_F2);
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(march));

    hooks->expectDialog(QStringLiteral("TF_Spcgtj_Cx"), [](QDialog* d) {
        auto* cx = static_cast<TF_Spcgtj_Cx*>(d);
        cx->tGhs->setText(QStringLiteral("书海"));   // typed, not picked
        cx->comCk->selectText(QStringLiteral("分仓库"));
        cx->btnOkClick();
        return int(QDialog::Accepted);
    });
    w->showPage(TF_Spcgtj::GoodsPage);
    w->btn_Search1Click();
    const Pick typed = [this](const Posted& p) { return march(p) && p.party == QLatin1String("100003") && p.ck == QLatin1String("100002"); };
    expectTotals(actual(*w->cxGrid2->dataSet(), QStringLiteral("g_sn"), QStringLiteral("sl")),
                 expected(typed, [](const Posted& p) { return p.g; }, &Posted::sl), "typed supplier");

    // not offered on the class pages
    w->showPage(TF_Spcgtj::ClassPage);
    // No dialog is queued for this click, because none should open.
    w->btn_Search1Click();
}

TEST_F(SpcgtjTest, ClassRightsPreviewAndPrint)
{
    w->tsplbClick();
    ASSERT_TRUE(w->classPicker->tree()->selectCode(QStringLiteral("1002")));
    // Confirming the class has to refresh the list by itself, as no search button is pressed in
    // this test.
    w->btnOk2Click();
    const Pick teaching = [this](const Posted& p) { return march(p) && goodsClass(p.g) == QLatin1String("1002"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(teaching));

    folder->copyFromProgram(QStringLiteral("report"));
    hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
    w->btn_ChaKanClick();
    // One queued answer serves one dialog, so the print needs its own after the preview; allDone
    // then fails if either never opened.
    hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
    w->btn_PrinClick();
    EXPECT_TRUE(hooks->allDone());

    qxShowCbj = false;
    csHs = QStringLiteral("0");
    // Activation applies the rights and settings to the columns, so both globals are changed
    // first.
    w->formActivate();
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_dj")));
    EXPECT_FALSE(w->cxGrid3->isColumnVisible(QStringLiteral("zje")));
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_taxje")));
    EXPECT_TRUE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_sl")));
    EXPECT_FALSE(w->btn_Prin->isEnabled());
}
