#pragma once
// One-line helpers the tests of several files write the same way.

#include "foundation/dcomm.h"

#include <QDate>
#include <QString>
#include <cmath>

namespace testing_support {

// A text from a UTF-8 literal.
inline QString u(const char* s) { return QString::fromUtf8(s); }

// The first cell of a select, "" without a row.
inline QString value(const QString& sql) { return getSqlValue(sql); }

// Runs one statement written as a plain literal.
inline void sql(const char* s) { execSql(QString::fromUtf8(s)); }

// Today as the documents store their dates.
inline QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Rounded to cents, half away from zero.
inline double round2(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace testing_support
