#pragma once
// Small helpers the sales postings share.
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

namespace sales_books {

inline QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Amounts are stored with six decimals, rounded half away from zero like the books.
inline double r6(double v) { return db::roundHalfAway(v, 6); }

// A running balance read back as text; "" counts as 0.
inline double balance(const QString& text) { return text.isEmpty() ? 0.0 : text.toDouble(); }

// The parameters a statement names, out of a set shared by several statements
// (binding a parameter the statement does not name is an error).
inline Params only(const Params& all, std::initializer_list<const char*> names)
{
    Params out;
    for (const char* n : names)
        for (const auto& p : all)
            if (p.first == QLatin1String(n))
                out.append(p);
    return out;
}

// A private query on the shared connection, so that walks never collide with the
// data module's scratch queries (writeLog appends through QuerySelect).
class Query : public db::DataSet {
public:
    Query(const QString& sql, const Params& params = {}) : db::DataSet(&ADOConn())
    {
        setSql(sql);
        for (const auto& p : params)
            setParam(p.first, p.second);
        open();
    }
    QString s(const char* name) { return fieldByName(QString::fromLatin1(name)).asString(); }
    double d(const char* name) { return fieldByName(QString::fromLatin1(name)).asFloat(); }
    qint64 i(const char* name) { return fieldByName(QString::fromLatin1(name)).asInteger(); }
};

} // namespace sales_books
