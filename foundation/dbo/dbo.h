#pragma once
#include <QString>
#include <QStringList>

// Table builders and schema drivers. The schema exists only as these builders:
// each drops its table and creates it again with its default rows.

// Rebuilds one table by name (drop, create, indexes, default rows). Throws
// db::DbError when the name has no builder or the file refuses the work.
void buildTable(const QString& table);
bool hasTableBuilder(const QString& table);
// Every table with a builder, in registration order.
QStringList allTableNames();
// The columns a builder gives its table ("id" first); empty for a name without one.
QStringList tableColumns(const QString& table);
// The type a builder declares for a column of its table, as created ("REAL",
// "nvarchar(32)"); empty when the builder has no such column.
QString declaredColumnType(const QString& table, const QString& column);

// Creates every index of the builders that the file lacks, on the tables and
// columns it has; the indexes already there are left alone.
void ensureIndexes();

// Drivers: each runs in one transaction, all of it or none.
void createAllTables();
void clearBusinessData();
void reinitBasicData();
