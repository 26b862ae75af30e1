#pragma once
#include "platform/report/template.h"

namespace report {

// A column of a list print built in code.
struct ListColumn {
    QString caption;
    QString field;           // field of the data set; empty for the line number
    double width = 20;       // relative: the columns share the page's width
    QString align = QStringLiteral("left");
    QString format;          // e.g. "0.00"
    bool summed = false;     // total in the summary row
};

// The layout of a window's list print: title, optional line under it (with its own
// [variables]), framed column headings on every page, one framed row per record,
// totals, print date and page numbers. The rows come from the data set `dataSet`.
Template makeListLayout(const QString& title, const QList<ListColumn>& columns, const QString& dataSet,
                        bool landscape = false, const QString& subtitle = QString());

} // namespace report
