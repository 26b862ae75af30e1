// The statistics windows with the small shop's March in them, page by page: each shows
// its captions and its figures without overlapping widgets (pictured for a person to
// look at when JXC_SCREENSHOT_DIR is set).
#include "../support/window_look.h"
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

// Drives the statistics windows the way a user would and checks how each looked-at state is drawn.
// A test takes its window from ui::keptForm, activates it, sets the dates, calls the search
// handler and then moves through pages, charts and pickers. EXPECT_SHOWN hands each state to
// looked(), which lays the window out and returns its faults as text, so an empty string is a
// pass. The steps of a test build on each other: pages, rows and pickers stay as the previous step
// left them, so their order matters.
class Pictures : public ShopTest {
protected:
    // The base fixture has to be ready before buildShop() adds the shop. It runs anew for each
    // test, so what one test adds, such as a sale dated today, has to be added again wherever it
    // is needed.
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
    }
    // Sized by the grab, a chart lays its axes out on the next turn of the event loop.
    // The faults of the window as a user sees it at 1280x720 (empty when it shows what it must).
    static std::string looked(QWidget* w, const char* name, const QStringList& captions = {},
                              const QList<const ui::DataGrid*>& filled = {})
    {
        // The size is fixed first because overlaps depend on it. The picture from this first grab
        // is dropped; the call is there to make Qt apply the pending layouts and sizes.
        w->resize(1280, 720);
        w->grab();
        // processEvents() does not deliver deferred deletes when no event loop is running, so they
        // are sent by hand. Without this, widgets given up with deleteLater() would still be
        // children of the window and could be taken for overlapping ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return testing_support::lookFaults(w, QString::fromLatin1(name), captions, filled);
    }
    // A fixed month keeps the figures independent of the day the tests run. Each caller follows
    // this with the search handler of the same page.
    static void march(lists::PeriodBar* bar) { bar->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31)); }
};

} // namespace

// Variadic because the preprocessor splits arguments at the commas inside braces: {"a", "b"}
// arrives as two pieces, and __VA_ARGS__ joins them again. As a macro it reports a failure at the
// line of the test, and EXPECT rather than ASSERT lets the remaining pages be looked at after a
// fault.
#define EXPECT_SHOWN(...)                                  \
    do {                                                   \
        const std::string shownFaults_ = looked(__VA_ARGS__); \
        EXPECT_TRUE(shownFaults_.empty()) << shownFaults_;  \
    } while (0)

// One search serves the detail, goods and chart tabs of the first page; the supplier and customer
// pages have their own period bar and search, so both steps are repeated there.
TEST_F(Pictures, GoodsSalesStatistics)
{
    TF_Spxstj* w = ui::keptForm(F_Spxstj);
    w->formActivate();
    march(w->periodBar(TF_Spxstj::GoodsPage));
    w->btnSearch1Click();
    EXPECT_SHOWN(w, "spxstj_detail", {"商品销售统计", "查询日期：", "销售商品明细表", "单据号", "销售单价", "毛利率(%)", "按供货商统计", "按客户统计"}, {w->cxGrid1});
    w->showSubPage(TF_Spxstj::GoodsTab);
    EXPECT_SHOWN(w, "spxstj_goods", {"商品销售统计", "销售商品汇总表", "最近供货商名称", "总销售额"}, {w->cxGrid2});
    w->showSubPage(TF_Spxstj::ChartTab);
    EXPECT_SHOWN(w, "spxstj_chart_bar", {"商品销售统计", "分类销售额图表显示", "柱状显示", "饼状显示"});
    w->rBzt->click();
    EXPECT_SHOWN(w, "spxstj_chart_pie", {"商品销售统计", "柱状显示", "饼状显示"});
    w->showPage(TF_Spxstj::SupplierPage);
    march(w->periodBar(TF_Spxstj::SupplierPage));
    w->btnSearch2Click();
    // A supplier row is made current before the look, since cxGrid22 has to be filled as well as
    // the supplier list.
    w->cxGrid21->setCurrentViewRow(1);
    EXPECT_SHOWN(w, "spxstj_suppliers", {"商品销售统计", "供货商：", "高级查询", "供货商名称", "说明：若某商品从多个供货商处进货"}, {w->cxGrid21, w->cxGrid22});
    w->showPage(TF_Spxstj::CustomerPage);
    march(w->periodBar(TF_Spxstj::CustomerPage));
    w->btnSearch3Click();
    w->tkh->setText(QStringLiteral("y"));
    // setText() produces no key event, so the key handler is called directly to bring up the
    // customer picker. The picker is closed again below before the pie chart is looked at.
    w->tkhKeyUp();
    EXPECT_SHOWN(w, "spxstj_customers_picker", {"商品销售统计", "客户：", "编号", "客户名称", "查询全部客户", "确定(F5)"});
    w->btnKhExitClick();
    w->cxGrid31->setCurrentViewRow(1);
    w->setCustomerView(TF_Spxstj::Tjt);
    EXPECT_SHOWN(w, "spxstj_customer_pie", {"商品销售统计", "客户：", "图表", "显示内容："});
    w->showPage(TF_Spxstj::GoodsPage);
    w->tsplbClick();
    EXPECT_SHOWN(w, "spxstj_class_picker", {"商品销售统计", "商品类别：", "确定"});
}

TEST_F(Pictures, SingleGoodsAnalysis)
{
    // sold today too, so that the year, month and day columns have figures
    const QDate today = QDate::currentDate();
    // Today's date is read once, so the document number and its date agree even around midnight.
    // For 5 March 2016 the number would be XS16030510001. The first line sells 10010001, the goods
    // analysed below.
    sale({QStringLiteral("XS") + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral("10001"),
          today.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("100002"), QStringLiteral("100001"),
          QStringLiteral("100001"), {{"10010001", 2, 35, 20}, {"10010002", 3, 25, 15}}});
    // Set before formActivate(), because the table is looked at straight after activation with no
    // search in between.
    selGSn = QStringLiteral("10010001");
    TF_Spxstj_Fx* w = ui::keptForm(F_Spxstj_Fx);
    w->spmc->setText(QStringLiteral("红楼梦"));
    w->formActivate();
    EXPECT_SHOWN(w, "spxstj_fx_table", {"单品分析", "商品名称：", "红楼梦", "分析项目", "全年合计", "当月合计", "当日合计", "表格显示", "图表显示"}, {w->cxGrid1});
    w->showPage(TF_Spxstj_Fx::ChartPage);
    // The range spans two months, 31 + 30 = 61 days, so the daily chart is looked at with a long
    // axis.
    w->tdate11->setDate(QDate(2016, 3, 1));
    w->tdate12->setDate(QDate(2016, 4, 30));
    w->btnSearch1Click();
    EXPECT_SHOWN(w, "spxstj_fx_day", {"单品分析", "按日分析", "按月分析", "查询日期："});
    w->rYfxClick();
    // Both years are set to 2016 to bring the monthly range back to the shop's data; the month
    // boxes are left as the window has them.
    w->nian1->setValue(2016);
    w->nian2->setValue(2016);
    w->btnSearch2Click();
    EXPECT_SHOWN(w, "spxstj_fx_month", {"单品分析", "按月分析", "统计月份："});
}

TEST_F(Pictures, GoodsPurchaseStatistics)
{
    TF_Spcgtj* w = ui::keptForm(F_Spcgtj);
    w->formActivate();
    march(w->periodBar());
    w->btnSearch1Click();
    EXPECT_SHOWN(w, "spcgtj_detail", {"商品采购统计", "采购时间：", "统计(F2)", "商品采购明细表", "商品采购汇总表", "单号", "供货商", "含税单价"}, {w->cxGrid1});
    // The chart page is looked at on the strength of the search made for the detail page; nothing
    // is searched again.
    w->showPage(TF_Spcgtj::ChartPage);
    EXPECT_SHOWN(w, "spcgtj_chart", {"商品采购统计", "商品采购额分类图表显示", "柱状显示", "饼状显示"});
}

// Every page here has its own period bar and its own numbered search handler, so the dates set on
// one page do not serve the next. A new page needs its own march() and search before it is looked
// at.
TEST_F(Pictures, SalesRanking)
{
    TF_Spxsph* w = ui::keptForm(F_Spxsph);
    w->formActivate();
    march(w->periodBar(TF_Spxsph::RankPage));
    w->btnSearch1Click();
    EXPECT_SHOWN(w, "spxsph_rank",
        {"商品销售排行", "商品基本排行", "商品分类排行", "商品明细排行", "商品销售客户排行", "滞销商品排行", "当前库存量", "总销售额"}, {w->cxGrid1});
    w->cxPage1->setCurrentIndex(1);
    EXPECT_SHOWN(w, "spxsph_rank_chart", {"商品销售排行", "显示内容：", "柱状显示", "饼状显示"});
    w->showPage(TF_Spxsph::ClassPage);
    march(w->periodBar(TF_Spxsph::ClassPage));
    w->btnSearch2Click();
    EXPECT_SHOWN(w, "spxsph_class", {"商品销售排行", "商品分类排行", "商品类别", "商品分类"});
    w->showPage(TF_Spxsph::GoodsDetailPage);
    march(w->periodBar(TF_Spxsph::GoodsDetailPage));
    w->btnSearch3Click();
    EXPECT_SHOWN(w, "spxsph_goods_by_type", {"商品销售排行", "商品明细排行", "商品编号：", "客户类型", "该商品按客户类型排行", "该商品按客户地区排行", "该商品按客户名称排行"});
    w->showPage(TF_Spxsph::CustomerPage);
    march(w->periodBar(TF_Spxsph::CustomerPage));
    w->btnSearch4Click();
    w->cxPage4->setCurrentIndex(1);
    EXPECT_SHOWN(w, "spxsph_customer_pie", {"商品销售排行", "商品销售客户排行", "显示内容："});
    w->showPage(TF_Spxsph::SlowPage);
    march(w->periodBar(TF_Spxsph::SlowPage));
    w->btnSearch5Click();
    // Opens the goods picker over the slow sellers. It comes last, so nothing has to close it.
    w->goodsFilter();
    EXPECT_SHOWN(w, "spxsph_slow_picker", {"商品销售排行", "滞销商品排行", "周转比率", "确定(F5)"});
}

TEST_F(Pictures, BusinessAnalysis)
{
    TF_Yyfx* w = ui::keptForm(F_Yyfx);
    w->formActivate();
    march(w->periodBar(TF_Yyfx::OverviewPage));
    w->btnSearch1Click();
    EXPECT_SHOWN(w, "yyfx_overview", {"营业分析", "统计时间：", "今日统计(F3)", "采购情况", "销售情况", "采购单数：", "销售单数："});
    w->showPage(TF_Yyfx::DayPage);
    march(w->periodBar(TF_Yyfx::DayPage));
    w->btnSearch2Click();
    EXPECT_SHOWN(w, "yyfx_days", {"营业分析", "按日分析", "日期", "采购数量", "销售总金额", "毛利率(%)"}, {w->cxGrid21View});
    // click() goes through the radio button itself, so its checked state changes along with the
    // view, which a direct call of a handler would not ensure.
    w->rTb2->click();
    EXPECT_SHOWN(w, "yyfx_days_chart", {"营业分析", "按日分析", "图表显示", "显示内容："});
    w->showPage(TF_Yyfx::MonthPage);
    w->nian1->setValue(2016);
    w->nian2->setValue(2016);
    w->btnSearch3Click();
    EXPECT_SHOWN(w, "yyfx_months", {"营业分析", "按月分析", "统计月份：", "库存数量", "库存总金额"});
    w->rTb3->click();
    EXPECT_SHOWN(w, "yyfx_months_chart", {"营业分析", "按月分析", "统计内容："});
}

// The outbound and inbound windows share the page numbers of RbybForm, so the daily page and
// picker are looked at in one and the monthly page in the other.
TEST_F(Pictures, DailyAndMonthlyReports)
{
    TF_Ckrbyb* w = ui::keptForm(F_Ckrbyb);
    w->formActivate();
    march(w->periodBar());
    w->btnSearch1Click();
    w->cxGrid1View->setCurrentViewRow(2);
    EXPECT_SHOWN(w, "ckrbyb_daily", {"出库日报月报", "出库日报", "出库月报", "往来时间：", "客户名称：", "当前客户业务明细：", "销售成本"}, {w->cxGrid1View});
    w->partyBox[RbybForm::DailyPage]->setText(QStringLiteral("y"));
    w->partyKeyUp(RbybForm::DailyPage);
    EXPECT_SHOWN(w, "ckrbyb_picker", {"出库日报月报", "编号"});
    w->btnPartyExitClick();
    TF_Rkrbyb* r = ui::keptForm(F_Rkrbyb);
    r->formActivate();
    r->showPage(RbybForm::MonthlyPage);
    // Only the start is moved, to January 2016; the end of the range stays as the window set it.
    r->nian1->setValue(2016);
    r->yue1->setValue(1);
    r->btnSearch2Click();
    EXPECT_SHOWN(r, "rkrbyb_monthly", {"入库日报月报", "入库月报", "统计月份：", "供货商名称：", "当前供货商业务明细："});
}

TEST_F(Pictures, SalesmanStatistics)
{
    // With no where clause this gives every user the same value, whoever the salesperson on a
    // document is. It has to run before the searches that read it.
    execSql(QStringLiteral("update jxc_user set u_tc=5"));
    TF_Ywyxstj* w = ui::keptForm(F_Ywyxstj);
    w->formActivate();
    march(w->periodBar(TF_Ywyxstj::DetailPage));
    w->btnSearch1Click();
    w->cxGrid1->setCurrentViewRow(2);
    EXPECT_SHOWN(w, "ywyxstj_documents",
        {"业务员销售统计", "业务员名称：", "单据的详细信息：", "销售单据表", "销售商品汇总", "销售商品明细", "业务员销售明细", "业务员业绩统计"}, {w->cxGrid1});
    w->showSubPage(TF_Ywyxstj::GoodsTab);
    // The current row is chosen again after the change of tab, as this grid is a different one
    // from the documents grid above.
    w->cxGrid2->setCurrentViewRow(1);
    EXPECT_SHOWN(w, "ywyxstj_goods", {"业务员销售统计", "商品销售明细：", "销售总金额"}, {w->cxGrid2});
    w->showPage(TF_Ywyxstj::PerformancePage);
    march(w->periodBar(TF_Ywyxstj::PerformancePage));
    w->btnSearch2Click();
    EXPECT_SHOWN(w, "ywyxstj_performance", {"业务员销售统计", "业绩列表", "各客户业务金额明细：", "提成比例", "提成金额", "表格显示", "图形显示"});
    w->rTbClick();
    EXPECT_SHOWN(w, "ywyxstj_performance_chart", {"业务员销售统计", "业务员业绩统计", "图形显示"});

    TF_Ywycgtj* c = ui::keptForm(F_Ywycgtj);
    c->formActivate();
    march(c->periodBar());
    c->btnSearch1Click();
    EXPECT_SHOWN(c, "ywycgtj_documents", {"业务员采购统计", "采购时间：", "业务员采购单据表", "商品明细表", "商品汇总表", "单据的详细信息："}, {c->cxGrid1});
    // The goods page is looked at with the result of the search above, without a second one.
    c->showPage(TF_Ywycgtj::GoodsPage);
    EXPECT_SHOWN(c, "ywycgtj_goods", {"业务员采购统计", "商品汇总表", "供货商名称"});
}
