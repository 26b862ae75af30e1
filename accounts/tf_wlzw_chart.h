#pragma once
#include <QString>

class QChartView;
namespace db { class DataSet; }

// Redraws a statement chart from a query: one series of the value field labelled by
// the label field, as bars with value marks and a colour of their own each, or as a
// line. The legend is hidden; the left axis carries the title of what is shown.
void drawWlzwChart(QChartView* view, db::DataSet& data, const QString& labelField, const QString& valueField,
                   const QString& axisTitle, bool bars, const QString& title = QString());
