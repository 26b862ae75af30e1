// 库存核对 → 重新计算 on a shop's year: goods sold every day from two warehouses,
// received now and then, moved between the warehouses. Timed: the function the button
// calls (stocktools::recompute, which hands an outgoing row it walks to the follow-up
// where its own cost differs from the walk's or its document stood at another cost when
// it began, so a slip, return or transfer an earlier version left at a stale cost is put
// right), from the year's first day and from its last month, with the rise of the
// resident size while it runs (peak_MB); beside it its walks alone, each goods and
// warehouse re-threaded from the same day as the stock check's single re-thread does
// (stocktools::updateglist) in one transaction, once following rows as the recompute
// does and once with only those whose average moved, and the reads before the walks
// that list the documents standing at another cost (BM_DocumentsListed). The books are
// written by SQL as the audits leave them (headers, lines, ledger rows linked by id2) and
// threaded by one recompute before the timing, so each timed run finds every figure
// right and writes nothing: what it costs is the reading. Arguments: slip lines of the
// year (three lines a slip; a receipt line for every four, a transfer for every twenty:
// 150,000 make 205,000 ledger rows, 740,000 some 1,000,000), and from when (0 the
// year's first day, 1 its last month). JXC_ITERATIONS=n runs each n times (default 2).
// Under `valgrind --tool=callgrind --instr-atstart=no` only the timed recomputes count.
//
// The previous version (the recompute before it handed every outgoing row over: no
// follow-up, no month rows rebuilt) walked with code this program no longer has, so its
// figures were taken from its own build (commit fe5a4f9) running this file's
// BM_Recompute on the same books. Instructions counted by callgrind, one recompute each
// (apart from the machine's load):
//   205,000 rows from the first day: previous 3.69 G, this 4.14 G (1.12x; the reads
//   before the walks 0.79 G, the walks 2.53 G against the previous version's 2.69 G,
//   the statements after them 0.80 G, as before);
//   205,000 rows from the last month: previous 1.80 G, this 1.83 G (1.02x);
//   1,000,000 rows from the first day: previous 15.23 G, this 17.89 G (1.17x; the reads
//   before the walks 3.98 G, the walks 10.21 G against 10.82 G, the statements after
//   them 3.69 G against 4.40 G).
// CPU time, the two builds run in turn on a machine loaded 7-14 by other work, reads a
// pair's ratio anywhere from 0.7x to 1.5x, so the counts above are the figures to
// compare: 205,000 rows, three pairs of three runs, previous 1.28, 0.97, 1.12 s, this
// 0.92, 1.35, 1.66 s; 1,000,000 rows, two pairs of two runs (a build before the kinds
// were told by their letters), previous 5.96 and 6.90 s, this 9.14 and 6.78 s. On a
// quiet machine (load under 1) the CPU time agrees with the counts: 205,000 rows from
// the first day, three interleaved pairs of three runs, previous 688, 716, 669 ms, this
// 754, 817, 741 ms (1.12x).
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "inventory/stocktools_post.h"
#include "platform/db/transaction.h"
#include "fresh_books.h"
#include "memory_use.h"
#include "random_ledger.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <sqlite3.h>
// The marks that limit an instruction count to the timed recomputes; without valgrind's
// header (a package the build does not need) they mark nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION do { } while (0)
#define CALLGRIND_STOP_INSTRUMENTATION do { } while (0)
#endif

namespace {

constexpr int kGoods = 2000;
const char* const kStores[] = {"100001", "100002"};
const QDate kYear(2016, 1, 1);

QString goodsCode(int i) { return QString::number(10010001 + i); }

// The year's books of the given number of slip lines, made once per size.
struct Books {
    QTemporaryDir dir;
    explicit Books(int lines)
    {
        bench::openFreshBooks(dir.path());
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        c.exec(QStringLiteral("delete from jxc_ckxx"));
        c.exec(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100001','主仓库'),('100002','二号库')"));
        for (int i = 0; i < kGoods; ++i)
            c.exec(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gc_sn,gc_cid,g_jj,g_sj,g_pjjj,g_kc,"
                                  "g_xspl,g_jy) values (?1,'图书'||?1,'TS','本','1000',2,5,8,0,0,0,0)"),
                   {{QString(), goodsCode(i)}});
        sqlite3_stmt* row = c.prepareCached(QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_dj,gl_je,gl_zje,gl_cbj,gl_zcb,gl_lr,id2) "
            "values (?1,?2,?3,?4,?5,?6,?7,?6*?7,?6*?7,?8,?6*?8,?6*(?7-?8),?9)"));
        auto ledgerRow = [&](const char* flag, const QByteArray& djh, const QByteArray& date, const QByteArray& g,
                             const char* ck, double sl, double dj, double cbj, qint64 id2) {
            sqlite3_bind_text(row, 1, flag, -1, SQLITE_STATIC);
            sqlite3_bind_text(row, 2, djh.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(row, 3, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(row, 4, g.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(row, 5, ck, -1, SQLITE_STATIC);
            sqlite3_bind_double(row, 6, sl);
            sqlite3_bind_double(row, 7, dj);
            sqlite3_bind_double(row, 8, cbj);
            sqlite3_bind_int64(row, 9, id2);
            c.check(sqlite3_step(row));
            sqlite3_reset(row);
        };
        std::mt19937 rnd(7);
        const int days = 365;
        int serial = 0;
        // opening stock of every goods in both warehouses, then the year day by day
        for (int i = 0; i < kGoods; ++i)
            for (const char* ck : kStores)
                ledgerRow("cj", "CJ" + QByteArray::number(++serial), "2016-01-01", goodsCode(i).toUtf8(), ck, 200,
                          4 + rnd() % 300 / 100.0, 0, 0);
        for (int d = 0; d < days; ++d) {
            const QByteArray date = kYear.addDays(d).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            const int slips = lines / 3 / days;
            for (int s = 0; s < slips; ++s) {
                const QByteArray djh = "XS" + QByteArray::number(++serial);
                const char* ck = kStores[rnd() % 2];
                c.exec(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_status,u_sn,a_name) "
                                      "values (?1,'100001',?2,?3,1,'100001','admin')"),
                       {{QString(), QString::fromLatin1(djh)}, {QString(), QLatin1String(ck)},
                        {QString(), QString::fromLatin1(date)}});
                for (int l = 0; l < 3; ++l) {
                    const QByteArray g = goodsCode(int(rnd() % kGoods)).toUtf8();
                    const double sl = 1 + rnd() % 3;
                    c.exec(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_je,ls_cbj,ls_zcb,a_name) "
                                          "values (?1,?2,?3,8,?3*8,0,0,'admin')"),
                           {{QString(), QString::fromLatin1(djh)}, {QString(), QString::fromLatin1(g)}, {QString(), sl}});
                    const qint64 line = c.lastInsertId();
                    c.exec(QStringLiteral("update jxc_lsxssp set id2=id where id=?1"), {{QString(), line}});
                    ledgerRow("xs", djh, date, g, ck, sl, 8, 0, line);
                }
            }
            for (int r = 0; r < lines / 4 / days; ++r)
                ledgerRow("cj", "CJ" + QByteArray::number(++serial), date, goodsCode(int(rnd() % kGoods)).toUtf8(),
                          kStores[rnd() % 2], 1 + rnd() % 5, 4 + rnd() % 300 / 100.0, 0, 0);
            for (int t = 0; t < lines / 20 / days; ++t) {
                const QByteArray djh = "DB" + QByteArray::number(++serial);
                const int out = int(rnd() % 2);
                const QByteArray g = goodsCode(int(rnd() % kGoods)).toUtf8();
                c.exec(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                                      "values (?1,?2,?3,?4,1,'100001','调拨','admin')"),
                       {{QString(), QString::fromLatin1(djh)}, {QString(), QLatin1String(kStores[out])},
                        {QString(), QLatin1String(kStores[1 - out])}, {QString(), QString::fromLatin1(date)}});
                c.exec(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?1,?2,2,0,0,'admin')"),
                       {{QString(), QString::fromLatin1(djh)}, {QString(), QString::fromLatin1(g)}});
                ledgerRow("db", djh, date, g, kStores[out], -2, 0, 0, 0);
                ledgerRow("db", djh, date, g, kStores[1 - out], 2, 0, 0, 0);
            }
        }
        c.exec(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj) select g_sn,ck_sn,"
                              "sum(case when gl_flag='xs' then -gl_sl else gl_sl end),"
                              "sum(case when gl_flag='xs' then -gl_sl else gl_sl end),0 from jxc_goodslist group by g_sn,ck_sn"));
        tr.commit();
        // threaded once as the audits would have left it
        stocktools::recompute(QStringLiteral("2016-01-01"), QString());
    }
};

Books& booksOf(int lines)
{
    static int size = 0;
    static std::unique_ptr<Books> made;
    if (!made || size != lines) {
        made.reset();
        made = std::make_unique<Books>(lines);
        size = lines;
    }
    return *made;
}

QString startOf(int from) { return from == 0 ? QStringLiteral("2016-01-01") : QStringLiteral("2016-12-01"); }

void BM_Recompute(benchmark::State& state)
{
    booksOf(int(state.range(0)));
    const QString start = startOf(int(state.range(1)));
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, benchmem::measure([&] {
                                  CALLGRIND_START_INSTRUMENTATION;
                                  stocktools::recompute(start, QString());
                                  CALLGRIND_STOP_INSTRUMENTATION;
                              }).peak);
    state.counters["rows"] = getSqlValue(QStringLiteral("select count(*) from jxc_goodslist where gl_kdrq>=?1"),
                                         {{QString(), start}})
                                 .toDouble();
    state.counters["peak_MB"] = peak / 1e6;
}

// Each goods and warehouse re-threaded from the start in one transaction, as 重新计算's
// walks, with every outgoing row handed to the follow-up (following) or only those
// whose average moved.
void walks(benchmark::State& state, bool following)
{
    booksOf(int(state.range(0)));
    const QString start = startOf(int(state.range(1)));
    std::vector<std::pair<QString, QString>> pairs;
    {
        db::DataSet k(&ADOConn());
        openQuerySql(k, QStringLiteral("select g_sn,ck_sn from jxc_kcsp order by ck_sn,g_sn"));
        for (k.first(); !k.eof(); k.next())
            pairs.emplace_back(k.fields(0).asString(), k.fields(1).asString());
    }
    for (auto _ : state) {
        db::Transaction tr(ADOConn());
        std::optional<books::FollowEveryLeavingRow> every;
        if (following)
            every.emplace(start);
        for (const auto& [g, w] : pairs)
            stocktools::updateglist(g, w, start);
        every.reset();
        tr.commit();
    }
}
void BM_WalksAlone(benchmark::State& state) { walks(state, false); }

// The reads before the walks that list the slips and transfers whose documents stand at
// another cost than their rows keep.
void BM_DocumentsListed(benchmark::State& state)
{
    booksOf(int(state.range(0)));
    const QString start = startOf(int(state.range(1)));
    for (auto _ : state) {
        db::Transaction tr(ADOConn());
        const books::FollowEveryLeavingRow every(start);
        tr.commit();
    }
}
void BM_WalksFollowingEveryRow(benchmark::State& state) { walks(state, true); }

} // namespace

int main(int argc, char** argv)
{
    // each size's books made once for its benchmarks (--benchmark_filter picks shapes, e.g.
    // '/150000/1$'); JXC_ITERATIONS=n runs each n times
    const int iterations = qEnvironmentVariableIsSet("JXC_ITERATIONS") ? qEnvironmentVariableIntValue("JXC_ITERATIONS") : 2;
    for (const int lines : {150000, 740000})
        for (const int from : {0, 1})
            for (const auto& [name, fn] :
                 {std::pair{"BM_Recompute", &BM_Recompute}, std::pair{"BM_WalksFollowingEveryRow", &BM_WalksFollowingEveryRow},
                  std::pair{"BM_WalksAlone", &BM_WalksAlone}, std::pair{"BM_DocumentsListed", &BM_DocumentsListed}})
                benchmark::RegisterBenchmark(name, fn)->Args({lines, from})->Unit(benchmark::kMillisecond)->Iterations(iterations);
    return bench::runBenchmarks(argc, argv);
}
