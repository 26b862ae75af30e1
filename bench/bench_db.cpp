// The data set beside the bare sqlite3 C API doing the same work:
//  - open a query of 100,000 rows, beside stepping it with every column read once as
//    what it holds (texts as their bytes and length, numbers as numbers): what keeping
//    the result costs over reading it;
//  - open a query of 100,000 rows and walk every field of every row as text;
//  - append and post 100,000 rows in one transaction.
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "random_ledger.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Each data set benchmark is paired with one doing the same work through sqlite3 calls. The open
// and walk benchmarks read one shared table, filled on the first call of file(); the two insert
// benchmarks each create a database in a temporary folder of their own. Connections are opened
// before the timed loops, so the loops hold just the statement work. Items are counted as kRows
// per iteration, which makes the reported rates rows per second.
constexpr int kRows = 100000;

struct File {
    QTemporaryDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this one
    // reads dir.path().
    QString path = dir.path() + QStringLiteral("/bench.db");
    File()
    {
        db::Database d;
        d.open(path, true);
        d.exec(QStringLiteral("create table t (id integer primary key autoincrement, g_sn varchar(32), "
                              "g_name nvarchar(100), kc_sl real, kc_je real, flag bit)"));
        // One transaction around the whole fill; with a commit for each insert, the setup would
        // take far longer. Row i = 98, for example, gets g_sn 10000098, kc_sl 98 % 97 + 0.5 = 1.5,
        // kc_je 122.5 and flag 0.
        db::Transaction tr(d);
        for (int i = 0; i < kRows; ++i)
            d.exec(QStringLiteral("insert into t (g_sn,g_name,kc_sl,kc_je,flag) values (?,?,?,?,?)"),
                   {{QString(), QStringLiteral("%1").arg(10000000 + i)},
                    {QString(), QStringLiteral("图书名称%1").arg(i)},
                    {QString(), double(i % 97) + 0.5},
                    {QString(), double(i) * 1.25},
                    {QString(), i % 2}});
        tr.commit();
    }
};

// The static is built on the first call and kept until the program exits, when its temporary
// folder is removed. The benchmarks call this before their loops, so the fill is not timed, and
// the library may run a benchmark function several times without filling the table again.
File& file()
{
    static File f;
    return f;
}

// One open of the whole table (kept apart so that callgrind can count it alone:
// --toggle-collect='*openAll*' or '*stepAll*').
[[gnu::noinline]] int openAll(db::Database& d)
{
    // The data set lives for one call, so building and destroying it is timed with the open, just
    // as stepAll times prepare and finalize.
    db::DataSet q(&d);
    q.setSql(QStringLiteral("select * from t order by id"));
    q.open();
    return q.recordCount();
}

[[gnu::noinline]] int stepAll(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select * from t order by id", -1, &st, nullptr);
    const int rows = bench::stepRows(st);
    sqlite3_finalize(st);
    return rows;
}

void BM_DataSetOpen(benchmark::State& state)
{
    db::Database d;
    d.open(file().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(openAll(d));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond);

// Steps over the handle of a db::Database opened as in BM_DataSetOpen, so both sides run on a
// connection with the same settings.
void BM_DataSetOpen_Bare(benchmark::State& state)
{
    db::Database d;
    d.open(file().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(d.handle()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DataSetOpen_Bare)->Unit(benchmark::kMillisecond);

void BM_DataSetWalk(benchmark::State& state)
{
    db::Database d;
    d.open(file().path);
    for (auto _ : state) {
        db::DataSet q(&d);
        q.setSql(QStringLiteral("select * from t order by id"));
        q.open();
        qint64 total = 0;
        // The fields are looked up by name on every row, so that lookup is part of the measured
        // cost.
        for (q.first(); !q.eof(); q.next()) {
            total += q.fieldByName(QStringLiteral("g_sn")).asString().size();
            total += q.fieldByName(QStringLiteral("g_name")).asString().size();
            total += qint64(q.fieldByName(QStringLiteral("kc_sl")).asFloat());
            total += qint64(q.fieldByName(QStringLiteral("kc_je")).asFloat());
            total += q.fieldByName(QStringLiteral("flag")).asString().size();
        }
        // Keeps the compiler from dropping the sum, and with it the reads that feed it.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DataSetWalk)->Unit(benchmark::kMillisecond);

void BM_BareWalk(benchmark::State& state)
{
    sqlite3* h = nullptr;
    // Without the create flag the open needs an existing file, which file() has made by now. The
    // temporary UTF-8 bytes live until the call returns.
    sqlite3_open_v2(file().path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "select * from t order by id", -1, &st, nullptr);
        // Row i = 98 adds 8 for g_sn, 6 for g_name, 1 for kc_sl (1.5 cut to a whole number), 122
        // for kc_je and 5 for the flag, 142 in all.
        qint64 total = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // the same reads: texts as Unicode strings, numbers as doubles
            total += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).size();
            total += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))).size();
            total += qint64(sqlite3_column_double(st, 3));
            total += qint64(sqlite3_column_double(st, 4));
            total += sqlite3_column_int(st, 5) ? 4 : 5;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(total);
    }
    // Every statement has been finalized by here; sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);

void BM_DataSetAppendPost(benchmark::State& state)
{
    QTemporaryDir dir;
    db::Database d;
    d.open(dir.path() + QStringLiteral("/a.db"), true);
    d.exec(QStringLiteral("create table t (id integer primary key autoincrement, g_sn varchar(32), "
                          "g_name nvarchar(100), kc_sl real, kc_je real)"));
    for (auto _ : state) {
        // Empties the table so that each iteration inserts into an empty one. The delete is timed,
        // here and in BM_BareInsert, and runs before the transaction begins. Ids go on rising
        // across iterations, as autoincrement does not reuse them.
        d.exec(QStringLiteral("delete from t"));
        db::Transaction tr(d);
        db::DataSet q(&d);
        // The condition is never true, so the data set opens with the table's columns and no rows.
        q.setSql(QStringLiteral("select * from t where 1>2"));
        q.open();
        for (int i = 0; i < kRows; ++i) {
            q.append();
            q.fieldByName(QStringLiteral("g_sn")).setValue(QString::number(10000000 + i));
            q.fieldByName(QStringLiteral("g_name")).setValue(QStringLiteral("图书"));
            q.fieldByName(QStringLiteral("kc_sl")).setValue(double(i % 97));
            q.fieldByName(QStringLiteral("kc_je")).setValue(double(i) * 1.25);
            q.post();
        }
        tr.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
// A fixed count spares the library's search for an iteration number, which would repeat this long
// run.
BENCHMARK(BM_DataSetAppendPost)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareInsert(benchmark::State& state)
{
    QTemporaryDir dir;
    sqlite3* h = nullptr;
    sqlite3_open_v2((dir.path() + QStringLiteral("/b.db")).toUtf8().constData(), &h,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // In WAL mode with synchronous=NORMAL a commit appends to the log without waiting for a disk
    // sync, which weighs on the timed commit below.
    sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "create table t (id integer primary key autoincrement, g_sn varchar(32), g_name nvarchar(100), "
                    "kc_sl real, kc_je real)", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // The delete commits by itself; begin immediate then takes the write lock at once rather
        // than at the first insert.
        sqlite3_exec(h, "delete from t; begin immediate", nullptr, nullptr, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // the data set prepares each insert anew, so the baseline does too
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, "insert into t ([g_sn],[g_name],[kc_sl],[kc_je]) values (?,?,?,?)", -1, &st, nullptr);
            QByteArray sn = QString::number(10000000 + i).toUtf8();
            QByteArray name = QStringLiteral("图书").toUtf8();
            sqlite3_bind_text(st, 1, sn.constData(), int(sn.size()), SQLITE_TRANSIENT);
            // The length is in bytes, not characters: these two characters take 6 bytes in UTF-8.
            // SQLITE_TRANSIENT has SQLite copy the text.
            sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, double(i % 97));
            sqlite3_bind_double(st, 4, double(i) * 1.25);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    }
    sqlite3_close(h);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
