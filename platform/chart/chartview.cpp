/*
 * Draws one series of labelled values as a pie, bars or a line with Qt Charts. draw() stores the
 * title, labels, values and legend flag, then hands over to restyle(), which rebuilds the chart
 * from those stored copies. So a change of style needs no data from the caller, and still works
 * after clear(), which empties the chart but not the copies.
 */
#include "platform/chart/chartview.h"

#include <QBarCategoryAxis>
#include <QStackedBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace chart {

namespace {
QString valueText(double v) { return QString::number(v, 'f', 2); }
} // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    m_chart = new QChart;
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_view);
}

int ChartView::seriesCount() const { return int(m_chart->series().size()); }

void ChartView::clear()
{
    // Series go first, so no axis is removed while a series is still attached to it. removeAxis()
    // hands ownership back to the caller, hence the delete.
    m_chart->removeAllSeries();
    for (QAbstractAxis* a : m_chart->axes()) {
        m_chart->removeAxis(a);
        delete a;
    }
}

void ChartView::draw(Style style, const QString& title, const QStringList& labels, const QList<double>& values, bool legend)
{
    m_title = title;
    m_labels = labels;
    m_values = values;
    m_legend = legend;
    restyle(style);
}

void ChartView::restyle(Style style)
{
    m_style = style;
    clear();
    m_chart->setTitle(m_title);
    m_chart->legend()->setVisible(m_legend);
    m_chart->legend()->setAlignment(Qt::AlignRight);
    // The shorter list decides: 5 labels with 3 values draw 3 points.
    const int n = int(std::min(m_labels.size(), m_values.size()));
    if (style == Pie) {
        auto* s = new QPieSeries;
        for (int i = 0; i < n; ++i) {
            QPieSlice* slice = s->append(m_labels[i] + QLatin1Char(' ') + valueText(m_values[i]), m_values[i]);
            slice->setLabelVisible(true);
        }
        m_chart->addSeries(s);
        return;
    }
    auto* x = new QBarCategoryAxis;
    x->append(m_labels.mid(0, n));
    auto* y = new QValueAxis;
    // Starting both at 0 keeps the zero line in the range. Values 50 and 200 give 0 to 220, before
    // rounding to nice numbers; all zeros, or no points, give 0 to 1.
    double lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) {
        lo = std::min(lo, m_values[i]);
        hi = std::max(hi, m_values[i]);
    }
    y->setRange(lo, hi > lo ? hi * 1.1 : lo + 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%g"));
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);
    if (style == Bar) {
        // One set per bar, holding its value at its own place only, gives each bar a
        // colour of its own.
        auto* s = new QStackedBarSeries;
        for (int i = 0; i < n; ++i) {
            auto* set = new QBarSet(m_labels[i]);
            for (int j = 0; j < n; ++j)
                set->append(j == i ? m_values[i] : 0.0);
            s->append(set);
        }
        s->setLabelsVisible(true);
        s->setLabelsFormat(QStringLiteral("@value"));
        s->setLabelsPrecision(10);
        // attachAxis() works only once series and axis both belong to the chart.
        m_chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        return;
    }
    auto* s = new QLineSeries;
    s->setName(m_title);
    // The category axis places category i at x = i, so the index puts each point over its label.
    for (int i = 0; i < n; ++i)
        s->append(i, m_values[i]);
    s->setPointsVisible(true);
    s->setPointLabelsVisible(true);
    s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    m_chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
}

} // namespace chart
