/*
 * Turns two columns of a query result into a bar or line chart in the given view. The old series
 * and axes are cleared first, then the rows are copied into label and value pairs, and the new
 * axes and the single series are built from those pairs alone. The value axis is scaled last, once
 * its lowest and highest values are known.
 */
#include "accounts/tf_wlzw_chart.h"
#include "platform/db/dataset.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace {
// Bars take these colours in turn.
const QColor kColours[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
                           QColor(0xd6, 0x27, 0x28), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
                           QColor(0xe3, 0x77, 0xc2), QColor(0x17, 0xbe, 0xcf)};
} // namespace

void drawWlzwChart(QChartView* view, db::DataSet& data, const QString& labelField, const QString& valueField,
                   const QString& axisTitle, bool bars, const QString& title)
{
    QChart* chart = view->chart();
    chart->removeAllSeries();
    // removeAxis gives the axis back to the caller, so without the delete each redraw would leak
    // the old pair.
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    chart->legend()->hide();
    chart->setTitle(title);

    QList<QPair<QString, double>> points;
    if (data.active()) {
        const int label = data.fieldIndex(labelField);
        const int value = data.fieldIndex(valueField);
        // A negative index for either field ends the loop before its first row and leaves the
        // chart empty.
        for (int r = 0; label >= 0 && value >= 0 && r < data.rowCount(); ++r)
            points.append({data.cellText(r, label), data.cellText(r, value).toDouble()});
    }
    auto* axisX = new QBarCategoryAxis;
    auto* axisY = new QValueAxis;
    axisY->setTitleText(axisTitle);
    QStringList labels;
    for (const auto& p : points)
        labels << p.first;
    axisX->append(labels);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);

    QAbstractSeries* series = nullptr;
    if (bars) {
        // One set per colour, each holding every n-th bar: each bar gets a colour of its own.
        auto* stack = new QStackedBarSeries;
        const int colours = int(std::size(kColours));
        for (int c = 0; c < colours && c < points.size(); ++c) {
            auto* set = new QBarSet(QString());
            set->setColor(kColours[c]);
            set->setBorderColor(kColours[c]);
            set->setLabelColor(Qt::black);
            // Each set needs a value for every category, so places of other colours hold 0 and add
            // no height. With 10 points the first set holds points 0 and 8, the second 1 and 9.
            for (int i = 0; i < points.size(); ++i)
                set->append(i % colours == c ? points[i].second : 0.0);
            stack->append(set);
        }
        stack->setLabelsVisible(true);
        stack->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
        series = stack;
    } else {
        auto* line = new QLineSeries;
        for (int i = 0; i < points.size(); ++i)
            line->append(i, points[i].second);
        series = line;
    }
    chart->addSeries(series);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    // Zero stays in range: values 5 and 8 give 0 to 8, and all zeros give 0 to 1.
    double lo = 0, hi = 0;
    for (const auto& p : points) {
        lo = std::min(lo, p.second);
        hi = std::max(hi, p.second);
    }
    axisY->setRange(lo, hi > lo ? hi : lo + 1);
    axisY->applyNiceNumbers();
}
