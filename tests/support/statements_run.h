#pragma once
// The statements a piece of work ran on the program's connection, and those of them
// that stepped through a whole table or index (SQLite's full-scan step count): a posting
// meant to find its rows by their indexes shows none over a seeded table, and one meant
// to do a step once shows it once, however many lines it has.
#include "foundation/dcomm.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace testing_support {

class StatementsRun {
public:
    // Statements with at least minScanSteps full-scan steps count as whole-table reads.
    explicit StatementsRun(int minScanSteps = 1 << 30) : m_min(minScanSteps)
    {
        sqlite3_trace_v2(ADOConn().handle(), SQLITE_TRACE_PROFILE, &StatementsRun::profiled, this);
    }
    ~StatementsRun() { sqlite3_trace_v2(ADOConn().handle(), 0, nullptr, nullptr); }
    StatementsRun(const StatementsRun&) = delete;
    StatementsRun& operator=(const StatementsRun&) = delete;

    // "<steps>: <statement>" per whole-table read.
    const QStringList& wholeTableReads() const { return m_scans; }
    // How many statements run began with the text.
    int count(const QString& start) const
    {
        int n = 0;
        for (const QString& s : m_run)
            n += s.startsWith(start, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }

private:
    static int profiled(unsigned, void* self, void* stmt, void*)
    {
        auto* me = static_cast<StatementsRun*>(self);
        auto* st = static_cast<sqlite3_stmt*>(stmt);
        const QString sql = QString::fromUtf8(sqlite3_sql(st));
        me->m_run << sql;
        const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        if (steps >= me->m_min)
            me->m_scans << QString::number(steps) + QStringLiteral(": ") + sql;
        return 0;
    }

    int m_min;
    QStringList m_run;
    QStringList m_scans;
};

} // namespace testing_support
