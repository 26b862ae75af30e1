/*
 * Builds the chart page and draws the class totals on it. The page keeps no data: a click on
 * either radio button runs the draw callback given by the window, which is expected to reach
 * showClassChart with the kind to draw.
 */
#include "statistics/class_chart.h"

#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/baseform.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stats {

ClassChartPage makeClassChartPage(ui::BaseForm* form, QWidget* parent, std::function<void()> draw)
{
    ClassChartPage c;
    c.page = new QWidget(parent);
    auto* lay = new QVBoxLayout(c.page);
    auto* kinds = new QHBoxLayout;
    c.rZxt = new QRadioButton(QStringLiteral("柱状显示"), c.page);
    c.rZxt->setObjectName(QStringLiteral("rZxt"));
    c.rBzt = new QRadioButton(QStringLiteral("饼状显示"), c.page);
    c.rBzt->setObjectName(QStringLiteral("rBzt"));
    auto* group = new QButtonGroup(c.page);
    group->addButton(c.rZxt);
    group->addButton(c.rBzt);
    c.rZxt->setChecked(true);
    kinds->addWidget(c.rZxt);
    kinds->addWidget(c.rBzt);
    kinds->addStretch();
    lay->addLayout(kinds);
    c.chart = new chart::ChartView(c.page);
    c.chart->setObjectName(QStringLiteral("DBChart_Tjh"));
    lay->addWidget(c.chart, 1);
    // setChecked does not emit clicked, so building the page draws nothing. With form as the
    // context object, the connections end when the form is destroyed.
    for (QRadioButton* r : {c.rZxt, c.rBzt})
        QObject::connect(r, &QRadioButton::clicked, form, [form, draw] { form->run(draw); });
    return c;
}

void showClassChart(chart::ChartView& chart, db::DataSet& classes, const QString& title, const QString& axisTitle,
                    bool pie, bool shown)
{
    // Cleared before the test of shown, so hidden totals leave no old points behind; the titles
    // are still set.
    chart.clear();
    chart.setLegendVisible(false);
    chart.setTitle(title);
    chart.setLeftAxisTitle(axisTitle);
    if (!shown)
        return;
    // Bars use the series' default kind and marks; only the pie changes them.
    chart::Series s;
    if (pie) {
        s.kind = chart::Kind::Pie;
        s.marks = chart::Marks::LabelPercent;
    }
    chart.showSeries(s, classes, QStringLiteral("gcname"), QStringLiteral("zje"));
}

} // namespace stats
