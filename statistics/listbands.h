#pragma once
// Additions to a list print laid out in code (lists::makeListReport): a group per value of
// a field, and headings spanning several columns.
#include <QList>
#include <QString>

namespace report { class Report; }

namespace stats {

// Starts a group at each change of the field, headed "<caption><value>"; the rows must
// come in that order.
void groupListBy(report::Report& rep, const QString& field, const QString& caption);

// A heading over the columns first..last (0-based, in print order).
struct SpanHeading {
    QString caption;
    int first;
    int last;
};
// Puts the headings in a row above the column headings.
void addSpanHeadings(report::Report& rep, const QList<SpanHeading>& spans);

} // namespace stats
