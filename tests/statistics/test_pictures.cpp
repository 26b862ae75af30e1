// Pictures of the statistics windows with the small shop's March in them, for a person to
// look at (JXC_SCREENSHOT_DIR).
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "platform/chart/chart.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_rbyb.h"
#include "statistics/tf_spcgtj.h"
#include "statistics/tf_spxsph.h"
#include "statistics/tf_spxstj.h"
#include "statistics/tf_spxstj_fx.h"
#include "statistics/tf_yyfx.h"
#include "statistics/tf_ywycgtj.h"
#include "statistics/tf_ywyxstj.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace stats_test;

namespace {

class Pictures : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        if (qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
            GTEST_SKIP() << "no JXC_SCREENSHOT_DIR";
        buildShop();
    }
    // Sized by the grab, a chart lays its axes out on the next turn of the event loop.
    static void shot(QWidget* w, const char* name)
    {
        w->resize(1280, 720);
        w->grab();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        testing_support::saveScreenshot(w, QString::fromLatin1(name));
    }
    static void march(stats::PeriodBar* bar) { bar->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31)); }
};

} // namespace

TEST_F(Pictures, GoodsSalesStatistics)
{
    TF_Spxstj* w = ui::keptForm(F_Spxstj);
    w->formActivate();
    march(w->periodBar(TF_Spxstj::GoodsPage));
    w->btnSearch1Click();
    shot(w, "spxstj_detail");
    w->showSubPage(TF_Spxstj::GoodsTab);
    shot(w, "spxstj_goods");
    w->showSubPage(TF_Spxstj::ChartTab);
    shot(w, "spxstj_chart_bar");
    w->rBzt->click();
    shot(w, "spxstj_chart_pie");
    w->showPage(TF_Spxstj::SupplierPage);
    march(w->periodBar(TF_Spxstj::SupplierPage));
    w->btnSearch2Click();
    w->cxGrid21->setCurrentViewRow(1);
    shot(w, "spxstj_suppliers");
    w->showPage(TF_Spxstj::CustomerPage);
    march(w->periodBar(TF_Spxstj::CustomerPage));
    w->btnSearch3Click();
    w->tkh->setText(QStringLiteral("y"));
    w->tkhKeyUp();
    shot(w, "spxstj_customers_picker");
    w->btnKhExitClick();
    w->cxGrid31->setCurrentViewRow(1);
    w->setCustomerView(TF_Spxstj::Tjt);
    shot(w, "spxstj_customer_pie");
    w->showPage(TF_Spxstj::GoodsPage);
    w->tsplbClick();
    shot(w, "spxstj_class_picker");
}

TEST_F(Pictures, SingleGoodsAnalysis)
{
    // sold today too, so that the year, month and day columns have figures
    const QDate today = QDate::currentDate();
    sale({QStringLiteral("XS") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001"),
          today.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("100002"), QStringLiteral("100001"),
          QStringLiteral("100001"), {{"10010001", 2, 35, 20}, {"10010002", 3, 25, 15}}});
    selGSn = QStringLiteral("10010001");
    TF_Spxstj_Fx* w = ui::keptForm(F_Spxstj_Fx);
    w->spmc->setText(QStringLiteral("红楼梦"));
    w->formActivate();
    shot(w, "spxstj_fx_table");
    w->showPage(TF_Spxstj_Fx::ChartPage);
    w->tdate11->setDate(QDate(2016, 3, 1));
    w->tdate12->setDate(QDate(2016, 4, 30));
    w->btnSearch1Click();
    shot(w, "spxstj_fx_day");
    w->rYfxClick();
    w->nian1->setValue(2016);
    w->nian2->setValue(2016);
    w->btnSearch2Click();
    shot(w, "spxstj_fx_month");
}

TEST_F(Pictures, GoodsPurchaseStatistics)
{
    TF_Spcgtj* w = ui::keptForm(F_Spcgtj);
    w->formActivate();
    march(w->periodBar());
    w->btnSearch1Click();
    shot(w, "spcgtj_detail");
    w->showPage(TF_Spcgtj::ChartPage);
    shot(w, "spcgtj_chart");
}

TEST_F(Pictures, SalesRanking)
{
    TF_Spxsph* w = ui::keptForm(F_Spxsph);
    w->formActivate();
    march(w->periodBar(TF_Spxsph::RankPage));
    w->btnSearch1Click();
    shot(w, "spxsph_rank");
    w->cxPage1->setCurrentIndex(1);
    shot(w, "spxsph_rank_chart");
    w->showPage(TF_Spxsph::ClassPage);
    march(w->periodBar(TF_Spxsph::ClassPage));
    w->btnSearch2Click();
    shot(w, "spxsph_class");
    w->showPage(TF_Spxsph::GoodsDetailPage);
    march(w->periodBar(TF_Spxsph::GoodsDetailPage));
    w->btnSearch3Click();
    shot(w, "spxsph_goods_by_type");
    w->showPage(TF_Spxsph::CustomerPage);
    march(w->periodBar(TF_Spxsph::CustomerPage));
    w->btnSearch4Click();
    w->cxPage4->setCurrentIndex(1);
    shot(w, "spxsph_customer_pie");
    w->showPage(TF_Spxsph::SlowPage);
    march(w->periodBar(TF_Spxsph::SlowPage));
    w->btnSearch5Click();
    w->goodsFilter();
    shot(w, "spxsph_slow_picker");
}

TEST_F(Pictures, BusinessAnalysis)
{
    TF_Yyfx* w = ui::keptForm(F_Yyfx);
    w->formActivate();
    march(w->periodBar(TF_Yyfx::OverviewPage));
    w->btnSearch1Click();
    shot(w, "yyfx_overview");
    w->showPage(TF_Yyfx::DayPage);
    march(w->periodBar(TF_Yyfx::DayPage));
    w->btnSearch2Click();
    shot(w, "yyfx_days");
    w->rTb2->click();
    shot(w, "yyfx_days_chart");
    w->showPage(TF_Yyfx::MonthPage);
    w->nian1->setValue(2016);
    w->nian2->setValue(2016);
    w->btnSearch3Click();
    shot(w, "yyfx_months");
    w->rTb3->click();
    shot(w, "yyfx_months_chart");
}

TEST_F(Pictures, DailyAndMonthlyReports)
{
    TF_Ckrbyb* w = ui::keptForm(F_Ckrbyb);
    w->formActivate();
    march(w->periodBar());
    w->btnSearch1Click();
    w->cxGrid1View->setCurrentViewRow(2);
    shot(w, "ckrbyb_daily");
    w->partyBox[RbybForm::DailyPage]->setText(QStringLiteral("y"));
    w->partyKeyUp(RbybForm::DailyPage);
    shot(w, "ckrbyb_picker");
    w->btnPartyExitClick();
    TF_Rkrbyb* r = ui::keptForm(F_Rkrbyb);
    r->formActivate();
    r->showPage(RbybForm::MonthlyPage);
    r->nian1->setValue(2016);
    r->yue1->setValue(1);
    r->btnSearch2Click();
    shot(r, "rkrbyb_monthly");
}

TEST_F(Pictures, SalesmanStatistics)
{
    execSql(QStringLiteral("update jxc_user set u_tc=5"));
    TF_Ywyxstj* w = ui::keptForm(F_Ywyxstj);
    w->formActivate();
    march(w->periodBar(TF_Ywyxstj::DetailPage));
    w->btnSearch1Click();
    w->cxGrid1->setCurrentViewRow(2);
    shot(w, "ywyxstj_documents");
    w->showSubPage(TF_Ywyxstj::GoodsTab);
    w->cxGrid2->setCurrentViewRow(1);
    shot(w, "ywyxstj_goods");
    w->showPage(TF_Ywyxstj::PerformancePage);
    march(w->periodBar(TF_Ywyxstj::PerformancePage));
    w->btnSearch2Click();
    shot(w, "ywyxstj_performance");
    w->rTbClick();
    shot(w, "ywyxstj_performance_chart");

    TF_Ywycgtj* c = ui::keptForm(F_Ywycgtj);
    c->formActivate();
    march(c->periodBar());
    c->btnSearch1Click();
    shot(c, "ywycgtj_documents");
    c->showPage(TF_Ywycgtj::GoodsPage);
    shot(c, "ywycgtj_goods");
}
