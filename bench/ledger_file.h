// The file of a year the query benchmarks run on: 1,000,000 goods-ledger rows over 50,000
// goods, 3 warehouses, 2,000 suppliers and 5,000 customers, 100,000 of the rows sales
// lines (slips and customer returns), the rest purchases and their returns, transfers,
// loss and overflow reports, stock-takes and opening stock, each row threaded with the
// balance of its goods and warehouse. With JXC_LEDGER_SHAPE=shop the year is a shop's:
// 490,000 of the rows are sales lines and the other kinds shrink in proportion (a file
// of its own, "<name>-shop.mdb"). Each program keeps its file on disk between runs
// (JXC_BENCH_DIR, else the temporary folder) and may add tables of its own to it;
// opening it runs the upgrade's index step, so an index added to the table builders
// reaches it as it reaches a shop's file. JXC_EQP=1 prints each statement's query plan.
#pragma once
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/db/optimize.h"
#include "platform/db/transaction.h"
#include "random_ledger.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace benchfile {

inline constexpr int kGoods = 50000;
inline constexpr int kRows = 1000000;
inline constexpr int kSalesLines = 100000;
inline constexpr int kSuppliers = 2000;
inline constexpr int kCustomers = 5000;
inline constexpr int kClasses = 20;
inline const char* const kStores[] = {"100001", "100002", "100003"};
inline const char* const kStoreNames[] = {"主仓库", "二号仓库", "三号仓库"};

// The file of a shop's year (see above) rather than the default one.
inline bool shopShape() { return qEnvironmentVariable("JXC_LEDGER_SHAPE") == QLatin1String("shop"); }
inline constexpr int kShopSalesLines = 490000;

// Tables a program adds to its file, written in the file's making transaction.
using Extra = std::function<void(db::Database&)>;

// Each program opens its own file (openFile with its name and layout) here.
void openBenchFile();

inline QString goodsCode(int i) { return QString::number(10000000 + i); }
inline QString partyCode(int i) { return QString::number(100001 + i); }

inline QString filePath(const char* fileName)
{
    QString dir = qEnvironmentVariable("JXC_BENCH_DIR");
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString name = QLatin1String(fileName);
    if (shopShape())
        name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("-shop"));
    return dir + QLatin1Char('/') + name;
}

// One ledger row's kind: its flag, number prefix, how often it comes, its sign in the
// balance (+1 adds gl_sl, -1 subtracts it) and the sign of its stored quantity.
struct Kind {
    const char* flag;
    const char* prefix;
    int count;
    int balance;
    int stored;
};
inline const Kind kKinds[] = {
    {"xs", "XS", kSalesLines * 9 / 10, -1, 1},
    {"xt", "XT", kSalesLines / 10, -1, -1},
    {"cj", "CJ", 450000, 1, 1},
    {"ct", "CT", 50000, 1, -1},
    {"db", "DB", 200000, 1, 0},   // pairs: out of one warehouse, into another
    {"bs", "BS", 50000, 1, -1},
    {"by", "BY", 50000, 1, 1},
    {"pd", "PD", 50000, 1, 0},    // either sign
    {"qc", "", 50000, 1, 1},
};

// How many rows of the kind the file plans: the sales kinds take the shape's share of
// the rows, the others the rest in their proportions.
inline int plannedCount(const Kind& k)
{
    if (!shopShape())
        return k.count;
    const bool sale = k.flag == QLatin1String("xs") || k.flag == QLatin1String("xt");
    if (sale)
        return int(qint64(k.count) * kShopSalesLines / kSalesLines);
    return int(qint64(k.count) * (kRows - kShopSalesLines) / (kRows - kSalesLines));
}

// The ledger rows the file holds (a transfer writes two rows).
inline int plannedRows()
{
    int n = 0;
    for (const Kind& k : kKinds)
        n += k.flag == QLatin1String("db") ? plannedCount(k) / 2 * 2 : plannedCount(k);
    return n;
}

inline void generate(const QString& path, const char* version, const Extra& extra)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    DM().ADOConn.open(path, true);
    for (const char* t : {"jxc_goodslist", "jxc_goods", "jxc_goodsclass", "jxc_ckxx", "jxc_ghsxx", "jxc_khxx", "jxc_jxchz"})
        buildTable(QLatin1String(t));
    db::Database& c = ADOConn();
    db::Transaction tr(c);
    c.exec(QStringLiteral("delete from jxc_ckxx; delete from jxc_ghsxx; delete from jxc_khxx; delete from jxc_goodsclass"));
    c.exec(QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values ('','所有类别',0,1)"));
    for (int i = 0; i < kClasses; ++i)
        c.exec(QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name,gc_pid,gc_cid) values (?1,?2,1,?3)"),
               {{QString(), QString::number(1001 + i)}, {QString(), QStringLiteral("类别%1").arg(i)}, {QString(), i + 2}});
    for (int i = 0; i < 3; ++i)
        c.exec(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values (?1,?2,'100001,')"),
               {{QString(), kStores[i]}, {QString(), kStoreNames[i]}});
    for (int i = 0; i < kSuppliers; ++i)
        c.exec(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid,gt_name,z_name) "
                              "values (?1,'供货商'||?1,'GHS'||?1,0,'A级供货商','省会地区')"),
               {{QString(), partyCode(i)}});
    for (int i = 0; i < kCustomers; ++i)
        c.exec(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid,kt_name,z_name) "
                              "values (?1,'客户'||?1,'KH'||?1,0,'一级','省会地区')"),
               {{QString(), partyCode(i)}});
    std::mt19937 rnd(11);
    // the discount goods, once, as the table builders make it (a code held twice makes the
    // statement pages total their sums again)
    c.exec(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,g_jy,g_kc,g_pjjj,dw_name,gg_name,color_name,ghs_sn) "
                          "select '00000000','优惠商品','YHSP','',0,0,0,'','','','' "
                          "where not exists (select 1 from jxc_goods where g_sn='00000000')"));
    sqlite3_stmt* g = c.prepareCached(QStringLiteral(
        "insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,g_jy,g_kc,g_pjjj,dw_name,gg_name,color_name,ghs_sn) "
        "values (?1,'图书'||?1,'TS'||?1,?2,0,0,2.5,'本','作者'||?3,'出版社'||?3,?4)"));
    std::vector<QByteArray> goodsSupplier(kGoods);
    for (int i = 0; i < kGoods; ++i) {
        const QByteArray code = goodsCode(i).toUtf8();
        const QByteArray cls = QByteArray::number(1001 + int(rnd() % kClasses));
        goodsSupplier[i] = partyCode(int(rnd() % kSuppliers)).toUtf8();
        sqlite3_bind_text(g, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(g, 2, cls.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(g, 3, i % 997);
        sqlite3_bind_text(g, 4, goodsSupplier[i].constData(), -1, SQLITE_TRANSIENT);
        c.check(sqlite3_step(g));
        sqlite3_reset(g);
    }

    // Every row gets a day of the year; rows are written day by day so the balances
    // thread in date order, as the postings leave them.
    struct Planned {
        int kind;
        int goods;
        int store;
    };
    std::vector<std::vector<Planned>> days(366);
    for (int k = 0; k < int(std::size(kKinds)); ++k) {
        const int n = kKinds[k].flag == QLatin1String("db") ? plannedCount(kKinds[k]) / 2 : plannedCount(kKinds[k]);
        for (int i = 0; i < n; ++i) {
            const int day = kKinds[k].flag == QLatin1String("qc") ? 0 : int(rnd() % 366);
            days[day].push_back({k, int(rnd() % kGoods), int(rnd() % 3)});
        }
    }
    sqlite3_stmt* gl = c.prepareCached(QStringLiteral(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,gl_dj,gl_cbj,gl_zcb,"
        "gl_sl,gl_dzl,gl_zje,gl_je,gl_tax,gl_taxdj,gl_taxje,gl_lr,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje,"
        "u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_fdmc) "
        "values (?1,?2,?3,?4,'图书'||?4,'TS'||?4,'本','作者'||?5,'出版社'||?5,?6,2.5,2.5*?7,?7,1,?8,?8,0,?6,0,?9,'admin',?10,"
        "?11,?12,2.5,?13,?14,'张三','admin',?15,?16,?17,?18,'')"));
    QHash<qint64, std::pair<double, double>> balance;   // goods * 4 + store -> quantity, value
    const QDate base(2016, 1, 1);
    int serial = 0;
    auto write = [&](const Kind& k, const QByteArray& date, int goods, int store, double sl, const QByteArray& djh) {
        const double dj = k.flag == QLatin1String("xs") || k.flag == QLatin1String("xt") ? 4.0 : 2.5;
        auto& [q, v] = balance[qint64(goods) * 4 + store];
        const double sq = q, sv = v;
        q += k.balance * sl;
        v = q * 2.5;
        const QByteArray code = goodsCode(goods).toUtf8();
        const bool sale = k.flag == QLatin1String("xs") || k.flag == QLatin1String("xt");
        const QByteArray party = sale ? partyCode(int(rnd() % kCustomers)).toUtf8()
                                      : (k.flag == QLatin1String("cj") || k.flag == QLatin1String("ct")
                                             ? goodsSupplier[goods]
                                             : QByteArray());
        const QByteArray partyName = party.isEmpty() ? QByteArray() : (sale ? "客户" : "供货商") + party;
        sqlite3_bind_text(gl, 1, k.flag, -1, SQLITE_STATIC);
        sqlite3_bind_text(gl, 2, djh.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(gl, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(gl, 4, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(gl, 5, goods % 997);
        sqlite3_bind_double(gl, 6, dj);
        sqlite3_bind_double(gl, 7, sl);
        sqlite3_bind_double(gl, 8, sl * dj);
        sqlite3_bind_double(gl, 9, sale ? sl * (dj - 2.5) : 0);
        sqlite3_bind_text(gl, 10, date.left(10).constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(gl, 11, sq);
        sqlite3_bind_double(gl, 12, sv);
        sqlite3_bind_double(gl, 13, q);
        sqlite3_bind_double(gl, 14, v);
        sqlite3_bind_text(gl, 15, kStores[store], -1, SQLITE_STATIC);
        sqlite3_bind_text(gl, 16, kStoreNames[store], -1, SQLITE_STATIC);
        sqlite3_bind_text(gl, 17, party.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(gl, 18, partyName.constData(), -1, SQLITE_TRANSIENT);
        c.check(sqlite3_step(gl));
        sqlite3_reset(gl);
    };
    for (int d = 0; d < 366; ++d) {
        const QDate day = base.addDays(d);
        const QByteArray ymd = day.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        for (const Planned& p : days[d]) {
            const Kind& k = kKinds[p.kind];
            const double sl = 1 + rnd() % 20;
            const QByteArray djh = *k.prefix ? (k.prefix + day.toString(QStringLiteral("yyMMdd")).toUtf8() +
                                                QByteArray::number(10001 + serial++ % 90000))
                                             : QByteArray();
            // sales slips carry the time of day
            const QByteArray date = k.flag == QLatin1String("xs") ? ymd + " 1" + QByteArray::number(rnd() % 10) + ":30:00" : ymd;
            if (k.flag == QLatin1String("db")) {
                const int to = (p.store + 1 + int(rnd() % 2)) % 3;
                write(k, date, p.goods, p.store, -sl, djh);
                write(k, date, p.goods, to, sl, djh);
            } else if (k.flag == QLatin1String("pd")) {
                write(k, date, p.goods, p.store, rnd() % 2 ? sl : -sl, djh);
            } else {
                write(k, date, p.goods, p.store, k.stored * sl, djh);
            }
        }
    }
    if (extra)
        extra(c);
    c.exec(QStringLiteral("create table bench_layout (v text)"));
    c.exec(QStringLiteral("insert into bench_layout (v) values (?1)"), {{QString(), QLatin1String(version)}});
    tr.commit();
    // no statistics for the planner: the program never gathers them on a shop's file
    DM().ADOConn.close();
}

// Opens the kept file, making it first when it is missing or of another layout.
inline void openFile(const char* fileName, const char* version, const Extra& extra = {})
{
    static bool open = false;
    if (open)
        return;
    const QString path = filePath(fileName);
    bool fresh = QFile::exists(path);
    if (fresh) {
        DM().ADOConn.open(path);
        fresh = ADOConn().tableExists(QStringLiteral("bench_layout")) &&
                getSqlValue(QStringLiteral("select v from bench_layout")) == QLatin1String(version) &&
                getSqlValue(QStringLiteral("select count(*) from jxc_goodslist")) == QString::number(plannedRows());
        if (!fresh)
            DM().ADOConn.close();
    }
    if (!fresh) {
        fprintf(stderr, "making %s ...\n", qPrintable(path));
        generate(path, version, extra);
        DM().ADOConn.open(path);
    }
    // The file stays without planner statistics unless JXC_OPTIMIZE=1 asks for the
    // program's own optimize (see optimizeAfter); a run that had it leaves them behind.
    if (!qEnvironmentVariableIsSet("JXC_OPTIMIZE") && ADOConn().tableExists(QStringLiteral("sqlite_stat1"))) {
        ADOConn().exec(QStringLiteral("drop table sqlite_stat1"));
        DM().ADOConn.close();
        DM().ADOConn.open(path);
    }
    // what the upgrade does at every login: any index of the table builders the file lacks
    ensureIndexes();
    if (qEnvironmentVariableIsSet("JXC_CACHE"))
        ADOConn().exec(QStringLiteral("pragma cache_size=-") + qEnvironmentVariable("JXC_CACHE"));
    open = true;
}

// JXC_ITERATIONS=n runs a benchmark exactly n times instead of for minTime seconds: two
// counts of instructions (valgrind --tool=callgrind) at two values give one run's,
// whatever the machine's load.
inline benchmark::internal::Benchmark* timed(benchmark::internal::Benchmark* b, double minTime)
{
    const int n = qEnvironmentVariableIntValue("JXC_ITERATIONS");
    return n > 0 ? b->Iterations(n) : b->MinTime(minTime);
}
inline void forTwoSeconds(benchmark::internal::Benchmark* b) { timed(b, 2); }

// Binds the values as the data set does: by name where they have one, else in turn.
inline void bind(sqlite3_stmt* st, const db::Params& ps) { db::bindParams(ADOConn(), st, ps); }

inline void printPlan(const QString& sql)
{
    if (!qEnvironmentVariableIsSet("JXC_EQP"))
        return;
    const QByteArray q = ("explain query plan " + sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(ADOConn().handle(), q.constData(), -1, &st, nullptr);
    fprintf(stderr, "-- %s\n", qPrintable(qEnvironmentVariableIsSet("JXC_EQP_FULL") ? sql : sql.left(120)));
    while (sqlite3_step(st) == SQLITE_ROW)
        fprintf(stderr, "   %d %d %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
}

// Steps the statement on the bare C API, every column of every row read once as what it
// holds: numbers as numbers, texts and blobs as their bytes and length (what a data set
// reads too; it then keeps them, which this does not).
inline int stepBare(const QString& sql, const db::Params& ps)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(ADOConn().handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(ADOConn().handle()));
    bind(st, ps);
    const int rows = bench::stepRows(st);
    sqlite3_finalize(st);
    return rows;
}

using Query = std::function<QString(db::Params&)>;

// JXC_OPTIMIZE=1: the program's own optimize once, after a first pass of the statement
// (SQLite analyses the tables this connection's statements would have planned better
// with), as at closing; the statistics stay in the kept file for the rest of the run.
inline void optimizeAfter(const std::function<void()>& firstPass)
{
    static bool done = false;
    if (done || !qEnvironmentVariableIsSet("JXC_OPTIMIZE"))
        return;
    done = true;
    firstPass();
    db::optimize(ADOConn());
}

inline void runDataSet(benchmark::State& state, const Query& query)
{
    openBenchFile();
    db::Params ps;
    const QString sql = query(ps);
    optimizeAfter([&] { stepBare(sql, ps); });
    printPlan(sql);
    // one pass untimed: the first in a process reads the file's pages from the system
    stepBare(sql, ps);
    int rows = 0;
    for (auto _ : state) {
        db::DataSet q(&ADOConn());
        openQuerySql(q, sql, ps);
        rows = q.recordCount();
    }
    state.counters["rows"] = rows;
}

inline void runBare(benchmark::State& state, const Query& query)
{
    openBenchFile();
    db::Params ps;
    const QString sql = query(ps);
    optimizeAfter([&] { stepBare(sql, ps); });
    printPlan(sql);
    stepBare(sql, ps);   // untimed, as runDataSet
    int rows = 0;
    for (auto _ : state)
        rows = stepBare(sql, ps);
    state.counters["rows"] = rows;
}

} // namespace benchfile
