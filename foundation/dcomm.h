#pragma once
#include "platform/db/database.h"
#include "platform/db/dataset.h"

#include <QString>

// Database helpers over the shared data module. Errors of the data file propagate
// as db::DbError (only dropTable swallows them); postings wrap their calls in a
// db::Transaction so that all of a posting is written, or none.

using db::Params;

// Creates the shared data module and connects data/jxc.mdb (start-up).
void dataModuleCreate();

void setSql(db::DataSet& query, const QString& sql);
// First field of the first row as text; "" when there is no row or the field is NULL.
QString getSqlValue(const QString& sql, const Params& params = {});
QString getZtSqlValue(const QString& sql, const Params& params = {});
// The same on a given query (the numbering routines read the registry's queries too).
QString getQueryValue(db::DataSet& query, const QString& sql, const Params& params = {});
void execSql(const QString& sql, const Params& params = {});
// Opens QuerySelect; the caller reads it (or appends and posts) and closes it.
void openSelectSql(const QString& sql, const Params& params = {});
void openQuerySql(db::DataSet& query, const QString& sql, const Params& params = {});
// Drops a table; a missing table (or any error) is silently ignored.
void dropTable(const QString& table);

void connectDatabase(const QString& fileName);
// Where the program keeps the statements a session kept prepared, for the next one
// (db::Database::setStatementBook).
QString statementBookFile();
void connectZtDatabase();
void closeZtDatabase();
void setExcelConnection(const QString& fileName);
void closeExcelConnection();
// Connects XLSConn and reads the workbook's first sheet into Q_Excel.
void openExcelQuery();

// The shared connection and transactions on it.
db::Database& ADOConn();

// Quotes a text for SQL: 'O''Neil'. Use bound parameters where you can.
QString quotedStr(const QString& s);
// A number written into SQL text with "." as the decimal point.
QString sqlNum(double v);
