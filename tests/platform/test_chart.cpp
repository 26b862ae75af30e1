#include "platform/chart/chart.h"
#include "platform/db/dataset.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QChartView>
#include <QCoreApplication>
#include <algorithm>
#include <gtest/gtest.h>

using chart::Kind;
using chart::Marks;
using chart::Point;

namespace {

db::DataSet rows()
{
    db::DataSet ds;
    ds.defineColumns({QStringLiteral("gcname"), QStringLiteral("zje")});
    ds.addRow({QStringLiteral("文学"), 150.5});
    ds.addRow({QStringLiteral("教辅"), 49.5});
    ds.addRow({QStringLiteral("文学"), -20});   // a repeated name and a negative total
    return ds;
}

} // namespace

TEST(Chart, PointsComeFromTheRowsAndTheCursorStays)
{
    db::DataSet ds = rows();
    ds.setRecNo(2);
    EXPECT_EQ(chart::pointsOf(ds, QStringLiteral("gcname"), QStringLiteral("zje")),
              (QList<Point>{{QStringLiteral("文学"), 150.5}, {QStringLiteral("教辅"), 49.5}, {QStringLiteral("文学"), -20}}));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(chart::pointsOf(ds, QStringLiteral("gcname"), QStringLiteral("nothing")).isEmpty());
    db::DataSet closed;
    EXPECT_TRUE(chart::pointsOf(closed, QStringLiteral("gcname"), QStringLiteral("zje")).isEmpty());
}

TEST(Chart, EachKindDrawsItsPointsAndReadsBack)
{
    chart::ChartView v;
    db::DataSet ds = rows();
    v.setTitle(QStringLiteral("分类销售额"));
    v.setLeftAxisTitle(QStringLiteral("销售额(元)"));

    // bars: one per point, each its own colour, repeated names kept apart on the axis
    v.showSeries({Kind::Bar, Marks::Value}, ds, QStringLiteral("gcname"), QStringLiteral("zje"));
    EXPECT_EQ(v.kind(), Kind::Bar);
    EXPECT_EQ(v.labels(), QStringList({QStringLiteral("文学"), QStringLiteral("教辅"), QStringLiteral("文学")}));
    EXPECT_EQ(v.values(), (QList<double>{150.5, 49.5, -20}));
    EXPECT_EQ(v.marks(), QStringList({QStringLiteral("150.5"), QStringLiteral("49.5"), QStringLiteral("-20")}));
    ASSERT_EQ(v.chart()->series().size(), 1);
    auto* bars = qobject_cast<QAbstractBarSeries*>(v.chart()->series().first());
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->count(), 3);   // three colours
    auto* axis = qobject_cast<QBarCategoryAxis*>(v.chart()->axes(Qt::Horizontal).first());
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->count(), 3);
    EXPECT_EQ(v.chart()->axes(Qt::Vertical).first()->titleText(), QStringLiteral("销售额(元)"));
    EXPECT_EQ(v.title(), QStringLiteral("分类销售额"));

    // a pie: shares of what it draws (a negative total draws nothing), the legend names the slices
    v.setLegendVisible(true);
    v.showSeries({Kind::Pie, Marks::LabelPercent}, ds, QStringLiteral("gcname"), QStringLiteral("zje"));
    EXPECT_EQ(v.marks(), QStringList({QStringLiteral("文学 75.25%"), QStringLiteral("教辅 24.75%"), QStringLiteral("文学 -10%")}));
    auto* pie = qobject_cast<QPieSeries*>(v.chart()->series().first());
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->count(), 3);
    EXPECT_EQ(pie->slices().first()->label(), QStringLiteral("文学 75.25%"));
    EXPECT_EQ(v.chart()->legend()->markers(pie).at(1)->label(), QStringLiteral("教辅"));
    EXPECT_TRUE(v.chart()->axes().isEmpty());
    v.showSeries({Kind::Pie, Marks::Percent}, ds, QStringLiteral("gcname"), QStringLiteral("zje"));
    EXPECT_EQ(v.marks().at(1), QStringLiteral("24.75%"));
    v.showSeries({Kind::Pie, Marks::LabelValue}, ds, QStringLiteral("gcname"), QStringLiteral("zje"));
    EXPECT_EQ(v.marks().at(1), QStringLiteral("教辅 49.50"));
    // the same points as bars
    v.setKind(Kind::Bar);
    EXPECT_EQ(v.seriesCount(), 1);
    EXPECT_TRUE(qobject_cast<QAbstractBarSeries*>(v.chart()->series().first()));
    EXPECT_EQ(v.values(), (QList<double>{150.5, 49.5, -20}));

    // a line with its values marked
    chart::Series line{Kind::Line, Marks::Value};
    line.lineWidth = 2;
    v.showSeries(line, {{QStringLiteral("2016-03"), 5}, {QStringLiteral("2016-04"), 2}});
    auto* xy = qobject_cast<QLineSeries*>(v.chart()->series().first());
    ASSERT_TRUE(xy);
    EXPECT_EQ(xy->count(), 2);
    EXPECT_EQ(v.marks(), QStringList({QStringLiteral("5"), QStringLiteral("2")}));
    EXPECT_DOUBLE_EQ(xy->pen().widthF(), 2);

    v.clear();
    EXPECT_EQ(v.kind(), Kind::None);
    EXPECT_TRUE(v.points().isEmpty());
    EXPECT_TRUE(v.chart()->series().isEmpty());
    EXPECT_EQ(v.title(), QStringLiteral("分类销售额"));
}

// Amounts are marked and scaled as amounts: thousands grouped, cents kept, never the
// exponent form Qt's own labels fall into past six digits; bars and lines alike.
TEST(Chart, MarksAndAxisWriteAmountsWhole)
{
    chart::ChartView v;
    v.resize(900, 600);
    v.show();
    const QList<Point> months{{QStringLiteral("2026-11"), 1237420.06}, {QStringLiteral("2026-12"), 98765.4},
                              {QStringLiteral("2027-01"), -0.004}};
    for (Kind kind : {Kind::Bar, Kind::Line}) {
        SCOPED_TRACE(int(kind));
        v.showSeries({kind, Marks::Value}, months);
        QCoreApplication::processEvents();
        EXPECT_EQ(v.marks(), QStringList({QStringLiteral("1,237,420.06"), QStringLiteral("98,765.4"), QStringLiteral("0")}));
        const QStringList drawn = v.drawnTexts();
        for (const QString& m : v.marks())
            EXPECT_TRUE(drawn.contains(m)) << m.toStdString();
        EXPECT_TRUE(drawn.contains(QStringLiteral("1,500,000"))) << drawn.join(QLatin1Char('|')).toStdString();
        for (const QString& t : drawn)
            EXPECT_FALSE(t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) << t.toStdString();
    }
    v.showSeries({Kind::Pie, Marks::LabelValue}, months);
    EXPECT_EQ(v.marks().first(), QStringLiteral("2026-11 1,237,420.06"));
    // no marks asked, none drawn
    v.showSeries({Kind::Bar, Marks::None}, months);
    QCoreApplication::processEvents();
    EXPECT_FALSE(v.drawnTexts().contains(QStringLiteral("98,765.4")));
}

// A month of days with large amounts: every date stands whole (upright, where the dates
// side by side have no room), no value mark lies over another or outside the view, the
// highest point's mark stands above it; few short labels stay level.
TEST(Chart, CrowdedMarksStandApartAndLabelsWhole)
{
    chart::ChartView v;
    v.resize(700, 420);
    v.show();
    QList<Point> days;
    for (int d = 1; d <= 31; ++d)
        days.append({QStringLiteral("2026-12-%1 08:00:00").arg(d, 2, 10, QLatin1Char('0')), 123456.78 + (d % 3) * 1000.5});
    days[20].value = 250000;
    for (Kind kind : {Kind::Bar, Kind::Line}) {
        SCOPED_TRACE(int(kind));
        v.showSeries({kind, Marks::Value}, days);
        QCoreApplication::processEvents();
        auto* axis = qobject_cast<QBarCategoryAxis*>(v.chart()->axes(Qt::Horizontal).first());
        ASSERT_TRUE(axis);
        EXPECT_EQ(axis->labelsAngle(), -90);
        for (const QString& t : v.drawnTexts())
            EXPECT_FALSE(t.endsWith(QStringLiteral("..."))) << t.toStdString();
        const QList<QRectF> marks = v.markRects();
        EXPECT_GE(marks.size(), 4);
        EXPECT_LT(marks.size(), days.size());
        const QRectF view = v.view()->viewport()->rect();
        for (int i = 0; i < marks.size(); ++i) {
            EXPECT_TRUE(view.contains(marks[i])) << i;
            for (int j = i + 1; j < marks.size(); ++j)
                EXPECT_FALSE(marks[i].intersects(marks[j])) << i << " over " << j;
        }
        // the peak keeps its mark, above its point
        EXPECT_TRUE(v.drawnTexts().contains(QStringLiteral("250,000")));
        const QPointF peak = v.view()->mapFromScene(v.chart()->mapToPosition(QPointF(20, 250000), v.chart()->series().first()));
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&peak](const QRectF& r) {
            return r.bottom() <= peak.y() && r.left() < peak.x() && r.right() > peak.x();
        }));
    }
    v.showSeries({Kind::Bar, Marks::Value}, {{QStringLiteral("文学"), 5}, {QStringLiteral("教辅"), 7}});
    QCoreApplication::processEvents();
    EXPECT_EQ(v.chart()->axes(Qt::Horizontal).first()->labelsAngle(), 0);
    EXPECT_EQ(v.markRects().size(), 2);
}

// A ranking as a pie: three goods sold most and a tail of thin slices, whose marks at the
// ends of their arms would stand on one another; the largest keep theirs, and the legend
// beside the pie names the goods.
TEST(Chart, ThinSlicesSideBySideLeaveTheirMarksOut)
{
    chart::ChartView v;
    v.resize(1100, 480);
    v.setLegendVisible(true);
    v.show();
    QList<Point> goods;
    for (int i = 0; i < 25; ++i)
        goods.append({QStringLiteral("商品%1").arg(i), i < 3 ? 5000.0 : 40.0 + i});
    v.showSeries({Kind::Pie, Marks::Percent}, goods);
    QCoreApplication::processEvents();
    const QList<bool> shown = v.pieMarksShown();
    ASSERT_EQ(shown.size(), 25);
    EXPECT_TRUE(shown[0] && shown[1] && shown[2]);
    const int count = int(std::count(shown.begin(), shown.end(), true));
    EXPECT_GT(count, 3);
    EXPECT_LT(count, 12);
    // the legend names the goods ranked first
    const QStringList drawn = v.drawnTexts();
    for (const char* name : {"商品0", "商品1", "商品2", "商品10"})
        EXPECT_TRUE(drawn.contains(QString::fromUtf8(name))) << name;
    // a few slices each have room
    v.showSeries({Kind::Pie, Marks::Percent}, goods.mid(0, 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(v.pieMarksShown(), QList<bool>({true, true, true, true}));
}
