#pragma once
// Data files of older versions, made in the tests from the prepared one, through
// the program's connection.
#include <QString>
#include <QStringList>

namespace old_layout {

// The dates of the upgrade steps, in order.
extern const QStringList kStepDates;

// Drops a column (and first the indexes on it: SQLite refuses to drop an indexed column).
void dropColumn(const QString& table, const QString& column);

// Takes away what the upgrade steps dated fromDate and later add (their columns
// and the payment register), so the file has the layout of the version before.
void makeLayoutBefore(const QString& fromDate);

void setSchemaDate(const QString& date);
QString schemaDate();

} // namespace old_layout
