#pragma once
// The statements a piece of work ran on the program's connection that stepped through a
// whole table or index (SQLite's full-scan step count), with the steps each took: a
// posting meant to find its rows by their indexes shows none over a seeded table.
#include "foundation/dcomm.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace testing_support {

class WholeTableReads {
public:
    // Statements with at least minSteps full-scan steps are kept.
    explicit WholeTableReads(int minSteps) : m_min(minSteps)
    {
        sqlite3_trace_v2(ADOConn().handle(), SQLITE_TRACE_PROFILE, &WholeTableReads::profiled, this);
    }
    ~WholeTableReads() { sqlite3_trace_v2(ADOConn().handle(), 0, nullptr, nullptr); }
    WholeTableReads(const WholeTableReads&) = delete;
    WholeTableReads& operator=(const WholeTableReads&) = delete;

    // "<steps>: <statement>" per statement kept.
    const QStringList& found() const { return m_found; }

private:
    static int profiled(unsigned, void* self, void* stmt, void*)
    {
        auto* me = static_cast<WholeTableReads*>(self);
        auto* st = static_cast<sqlite3_stmt*>(stmt);
        const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        if (steps >= me->m_min)
            me->m_found << QString::number(steps) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_sql(st));
        return 0;
    }

    int m_min;
    QStringList m_found;
};

} // namespace testing_support
