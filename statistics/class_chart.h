#pragma once
// The chart page of the goods statistics: the totals of the class summary as bars or as
// a pie, chosen by "柱状显示" / "饼状显示".
#include <QString>
#include <functional>

class QRadioButton;
class QWidget;
namespace chart { class ChartView; }
namespace db { class DataSet; }
namespace ui { class BaseForm; }

namespace stats {

struct ClassChartPage {
    QWidget* page;
    QRadioButton* rZxt;   // 柱状显示, chosen at first
    QRadioButton* rBzt;   // 饼状显示
    chart::ChartView* chart;   // DBChart_Tjh
};
// Either choice draws the chart again through the window's handler.
ClassChartPage makeClassChartPage(ui::BaseForm* form, QWidget* parent, std::function<void()> draw);

// The class summary's totals (gcname, zje), each class in its own colour, without a
// legend: bars with their values, or a pie with labels and shares. Where the summary
// hides its total from the operator (`shown` false) the chart draws no points either.
void showClassChart(chart::ChartView& chart, db::DataSet& classes, const QString& title, const QString& axisTitle,
                    bool pie, bool shown);

} // namespace stats
