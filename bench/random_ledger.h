#pragma once
// What several benchmarks share: a file of goods and a year of random ledger rows, and
// the program's main.
#include "platform/db/database.h"
#include "platform/sys/heap_reuse.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace bench {

inline const char* const kLedgerStores[] = {"100001", "100002", "100003"};

// The bare form of reading a result: steps st to its end, reading each column once as
// what it holds (numbers as numbers, texts and blobs as pointer and length) and keeping
// nothing. The rows stepped; st is left for the caller to finalize.
inline int stepRows(sqlite3_stmt* st)
{
    int rows = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(st, i));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, i));
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(st, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, i));
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    return rows;
}

// n goods rows through `insertSql`, whose ?1 is the code (10000000 + i).
inline void insertGoods(db::Database& c, int n, const char* insertSql)
{
    sqlite3_stmt* g = c.prepareCached(QString::fromUtf8(insertSql));
    for (int i = 0; i < n; ++i) {
        const QByteArray b = QByteArray::number(10000000 + i);
        sqlite3_bind_text(g, 1, b.constData(), -1, SQLITE_TRANSIENT);
        c.check(sqlite3_step(g));
        sqlite3_reset(g);
    }
}

// n ledger rows over 2016 (seeded, the same every run), each of a random one of `goods`
// goods, a third of them purchases ("cj") and the rest sales ("xs"), 1 to 20 pieces at
// 2.5. `insertSql` takes ?1 the kind, ?2 the date, ?3 the goods, then with `withStore`
// ?4 one of the three warehouses, then the quantity and the amount.
inline void insertRandomLedger(db::Database& c, int n, int goods, const char* insertSql, bool withStore)
{
    std::mt19937 rnd(7);
    sqlite3_stmt* gl = c.prepareCached(QString::fromUtf8(insertSql));
    const QDate base(2016, 1, 1);
    const int q = withStore ? 5 : 4;
    for (int i = 0; i < n; ++i) {
        const QByteArray d = base.addDays(int(rnd() % 366)).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        const QByteArray gb = QByteArray::number(10000000 + int(rnd() % goods));
        const double sl = 1 + rnd() % 20;
        sqlite3_bind_text(gl, 1, rnd() % 3 == 0 ? "cj" : "xs", -1, SQLITE_STATIC);
        sqlite3_bind_text(gl, 2, d.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(gl, 3, gb.constData(), -1, SQLITE_TRANSIENT);
        if (withStore)
            sqlite3_bind_text(gl, 4, kLedgerStores[rnd() % 3], -1, SQLITE_STATIC);
        sqlite3_bind_double(gl, q, sl);
        sqlite3_bind_double(gl, q + 1, sl * 2.5);
        c.check(sqlite3_step(gl));
        sqlite3_reset(gl);
    }
}

// Runs the benchmarks in an application off screen (unless a platform is set), with the
// program's own policy for freed memory.
inline int runBenchmarks(int argc, char** argv)
{
    sys::keepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
