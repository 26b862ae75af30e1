// The single-goods analysis on the small shop: its table from the documents (a saved,
// unaudited slip too), its day and month charts from the ledger.
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "../support/scripted_hooks.h"
#include "shop_fixture.h"
#include "statistics/spxstj_fx_calc.h"
#include "statistics/tf_spxstj_fx.h"

#include <QSpinBox>
#include <cmath>

using namespace stats_test;

namespace {

class SpxstjFxTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        // saved but not audited: the table counts it, the ledger does not hold it
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_status,a_name) values "
                               "('XS16030810002','100002','100001','100001','2016-03-08',0,'admin')"));
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_zje,a_name) values "
                               "('XS16030810002','10010001',4,140,'admin')"));
    }
    // Net quantity and amount of the documents dated with the key: posted lines plus the pending slip.
    std::pair<double, double> net(const std::function<bool(const QString&)>& goods, const QString& key) const
    {
        double sl = 0, je = 0;
        for (const Posted& p : posted)
            if ((p.flag == QLatin1String("xs") || p.flag == QLatin1String("xt")) && p.date.startsWith(key) && goods(p.g)) {
                sl += p.sl;
                je += p.zje;
            }
        if (QStringLiteral("2016-03-08").startsWith(key) && goods(QStringLiteral("10010001"))) {
            sl += 4;
            je += 140;
        }
        return {sl, je};
    }
    static double pct(double a, double b) { return b == 0 ? 0 : std::round(a * 10000 / b) / 100; }
    static QStringList items(const char* field)
    {
        db::DataSet q(&ADOConn());
        openQuerySql(q, stats::singleGoodsAnalysisSql(), {{QString(), loginAName}});
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QLatin1String(field)).asString();
        return out;
    }
};

} // namespace

TEST_F(SpxstjFxTest, TableAgainstAllGoodsAndItsClass)
{
    const QString g = QStringLiteral("10010001");   // class 文学, whose sub-class 小说 counts with it
    stats::fillSingleGoodsAnalysis(g, QDate(2016, 3, 8));
    EXPECT_EQ(items("ts_note"),
              QStringList({QStringLiteral("销售数量"), QStringLiteral("销售金额(元)"), QStringLiteral("销售量占全部商品的百分比(%)"),
                           QStringLiteral("销售额占全部商品的百分比(%)"), QStringLiteral("销售量占本类商品的百分比(%)"),
                           QStringLiteral("销售额占本类商品的百分比(%)"), QStringLiteral("销售毛利(元)"),
                           QStringLiteral("销售毛利率(%)"), QStringLiteral("销售成本(元)")}));
    const double cost = val(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? order by id limit 1"), {g}).toDouble();
    const char* const columns[] = {"ts_dj", "ts_sl", "ts_zje"};
    const QString keys[] = {QStringLiteral("2016"), QStringLiteral("2016-03"), QStringLiteral("2016-03-08")};
    for (int p = 0; p < 3; ++p) {
        const auto all = net([](const QString&) { return true; }, keys[p]);
        const auto cls = net([](const QString& x) { return goodsClass(x).startsWith(QLatin1String("1001")); }, keys[p]);
        const auto own = net([&](const QString& x) { return x == g; }, keys[p]);
        const double costOfSales = own.first * cost;
        const double want[] = {own.first,
                               own.second,
                               pct(own.first, all.first),
                               pct(own.second, all.second),
                               pct(own.first, cls.first),
                               pct(own.second, cls.second),
                               own.second - costOfSales,
                               pct(own.second - costOfSales, own.second),
                               costOfSales};
        const QStringList got = items(columns[p]);
        ASSERT_EQ(got.size(), 9);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(got[i].toDouble(), want[i], 1e-6) << keys[p].toStdString() << " item " << i;
    }
}

// A goods never sold: zero figures, zero shares; another operator's rows are left alone.
TEST_F(SpxstjFxTest, NeverSoldAndOperatorsApart)
{
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,gc_sn,g_jj) values ('10020009','新书','1002',7)"));
    execSql(QStringLiteral("insert into jxc_tempspxf (ts_note,ts_dzl,a_name) values ('其他',0.8,'other')"));
    stats::fillSingleGoodsAnalysis(QStringLiteral("10020009"), QDate(2016, 3, 8));
    for (const char* c : {"ts_dj", "ts_sl", "ts_zje"})
        for (const QString& v : items(c))
            EXPECT_EQ(v, QStringLiteral("0")) << c;
    EXPECT_DOUBLE_EQ(stats::analysisCostPrice(QStringLiteral("10020009")), 7);   // no stock row: its purchase price
    clearTempSpxf();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf")), QStringLiteral("1"));
}

// The charts read the ledger: posted rows only, by day and by month.
TEST_F(SpxstjFxTest, DayAndMonthCharts)
{
    selGSn = QStringLiteral("10010001");
    TF_Spxstj_Fx* w = ui::keptForm(F_Spxstj_Fx);
    w->formActivate();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 9);
    w->tdate11->setDate(QDate(2016, 3, 1));
    w->tdate12->setDate(QDate(2016, 4, 30));
    w->btnSearch1Click();
    const Pick goods = [](const Posted& p) {
        return (p.flag == QLatin1String("xs") || p.flag == QLatin1String("xt")) && p.g == QLatin1String("10010001");
    };
    Totals byDay = expected(goods, [](const Posted& p) { return p.date; }, &Posted::sl);
    QList<chart::Point> want;
    for (auto it = byDay.begin(); it != byDay.end(); ++it)
        want.append({it.key(), it.value()});
    EXPECT_EQ(w->DBChart_Tjh->points(), want);
    EXPECT_EQ(w->DBChart_Tjh->kind(), chart::Kind::Line);
    EXPECT_EQ(w->DBChart_Tjh->title(), QStringLiteral("按日分析"));

    w->rYfxClick();
    w->nian1->setValue(2016);
    w->yue1->setValue(3);   // shown with one digit, bound "2016-03"
    w->nian2->setValue(2016);
    w->yue2->setValue(4);
    w->btnSearch2Click();
    Totals byMonth = expected(goods, [](const Posted& p) { return p.date.left(7); }, &Posted::sl);
    want.clear();
    for (auto it = byMonth.begin(); it != byMonth.end(); ++it)
        want.append({it.key(), it.value()});
    EXPECT_EQ(w->DBChart_Tjh->points(), want);
    EXPECT_EQ(w->DBChart_Tjh->title(), QStringLiteral("按月分析"));

    // closing drops the operator's rows
    w->close();
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_tempspxf where a_name='admin'")), QStringLiteral("0"));
}

// Emptying the work table can fail (a full disk): the error is shown and the window
// still closes, instead of the error escaping the close.
TEST_F(SpxstjFxTest, FailedWorkTableClearOnCloseIsShown)
{
    selGSn = QStringLiteral("10010001");
    TF_Spxstj_Fx* w = ui::keptForm(F_Spxstj_Fx);
    w->formActivate();
    execSql(QStringLiteral("create trigger fail_clear before delete on jxc_tempspxf begin select raise(abort,'disk full'); end"));
    testing_support::ScriptedHooks hooks;
    hooks.expectMessage(QStringLiteral("disk full"));
    EXPECT_TRUE(w->formCloseQuery());
    execSql(QStringLiteral("drop trigger fail_clear"));
}
