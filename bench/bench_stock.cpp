// Stock at a cut-off date (the current stock query's second tab) on a file of years:
// 1,000,000 goods-ledger rows over 50,000 goods and 3 warehouses, 150,000 stock rows.
// The window's query is read through a data set and on the bare sqlite3 C API (on a
// file without planner statistics), beside
// the shape it had before (a max() per goods and warehouse over the whole ledger).
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "inventory/tf_kccx.h"
#include "platform/db/dataset.h"
#include "platform/db/optimize.h"
#include "platform/db/transaction.h"
#include "random_ledger.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int kGoods = 50000;
constexpr int kRows = 1000000;
const QString kCutOff = QStringLiteral("2016-09-30");


struct File {
    QTemporaryDir dir;
    File()
    {
        DM().ADOConn.open(dir.path() + QStringLiteral("/jxc.mdb"), true);
        for (const char* t : {"jxc_goodslist", "jxc_kcsp", "jxc_ckxx", "jxc_goods", "jxc_goodsclass"})
            buildTable(QLatin1String(t));
        execSql(QStringLiteral("delete from jxc_ckxx"));
        execSql(QStringLiteral("delete from jxc_goodsclass"));
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        c.exec(QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name) values ('01','图书')"));
        for (const char* ck : bench::kLedgerStores)
            c.exec(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values (?1,?1)"), {{QString(), ck}});
        bench::insertGoods(c, kGoods,
                           "insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,g_jy,g_pjjj) values (?1,'图书'||?1,?1,'01',0,2.5)");
        bench::insertRandomLedger(c, kRows, kGoods,
                                  "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,ck_name,gl_sl,gl_je,gl_kc,gl_kczje,gl_pjjj) "
                                  "values (?1,'B',?2,?3,?4,?4,?5,?6,?5,?6,2.5)", true);
        c.exec(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) "
                              "select g_sn,ck_sn,sum(iif(gl_flag='cj',gl_sl,-gl_sl)),sum(iif(gl_flag='cj',gl_sl,-gl_sl)),"
                              "2.5,0 from jxc_goodslist group by g_sn,ck_sn"));
        tr.commit();
        // no planner statistics, as a shop's file has none until the program's optimize
        // (JXC_OPTIMIZE=1 runs it here)
        if (qEnvironmentVariableIsSet("JXC_OPTIMIZE"))
            db::optimize(c);
    }
};

File& file()
{
    static File f;
    return f;
}

// The join the window used before, put back in place of today's for the baseline.
const QString kNewJoin = QStringLiteral(
    "from jxc_kcsp b join jxc_goods a on a.g_sn=b.g_sn join jxc_goodsclass c on a.gc_sn=c.gc_sn "
    "join jxc_goodslist d on d.id=(select x.id from jxc_goodslist x where x.g_sn=b.g_sn and x.ck_sn=b.ck_sn "
    "and x.gl_kdrq<=:d order by x.gl_kdrq desc,x.id desc limit 1) where ifnull(a.g_jy,0)=0 ");
const QString kOldJoin = QStringLiteral(
    "from jxc_goods a,jxc_kcsp b,jxc_goodsclass c,"
    "(select g_sn,ck_sn,gl_kc,gl_kczje,gl_pjjj,ck_name from jxc_goodslist where id in "
    "(select max(x.id) from jxc_goodslist x,(select max(gl_kdrq) as kdrq,g_sn,ck_sn from jxc_goodslist "
    "where gl_kdrq<=:d group by g_sn,ck_sn) y where x.g_sn=y.g_sn and x.ck_sn=y.ck_sn and x.gl_kdrq=y.kdrq "
    "group by x.g_sn,x.ck_sn)) d "
    "where a.g_sn=b.g_sn and b.g_sn=d.g_sn and b.ck_sn=d.ck_sn and a.gc_sn=c.gc_sn and ifnull(a.g_jy,0)=0 ");

QString stockSql(db::Params& ps, bool old)
{
    QString sql = TF_Kccx::tab2Sql(ps, kCutOff, QStringLiteral("100002"), QStringLiteral("01"), QString());
    if (old && !sql.contains(kNewJoin))
        qFatal("the window's query changed: update the baseline");
    if (old)
        sql.replace(kNewJoin, kOldJoin);
    return sql;
}

void runDataSet(benchmark::State& state, bool old)
{
    file();
    if (qEnvironmentVariableIsSet("JXC_EQP")) {
        db::Params ps;
        const QByteArray sql = ("explain query plan " + stockSql(ps, old)).toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(ADOConn().handle(), sql.constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            fprintf(stderr, "%d %d %s\n", sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
    }
    db::Params ps;
    const QString sql = stockSql(ps, old);
    int rows = 0;
    for (auto _ : state) {
        db::DataSet q(&ADOConn());
        openQuerySql(q, sql, ps);
        rows = q.recordCount();
    }
    state.counters["rows"] = rows;
}

// The same SQL stepped on the bare C API, every column read once as what it holds
// (numbers as numbers, texts as their bytes and length), as the data set reads them.
void runBare(benchmark::State& state, bool old)
{
    file();
    db::Params ps;
    QString sql = stockSql(ps, old);
    sqlite3* h = ADOConn().handle();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
        for (const auto& p : ps) {
            const QByteArray name = (QLatin1Char(':') + p.first).toUtf8(), v = p.second.toString().toUtf8();
            sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name.constData()), v.constData(), -1, SQLITE_TRANSIENT);
        }
        rows = bench::stepRows(st);
        sqlite3_finalize(st);
    }
    state.counters["rows"] = rows;
}

void BM_StockAtDate(benchmark::State& state) { runDataSet(state, false); }
void BM_StockAtDate_Bare(benchmark::State& state) { runBare(state, false); }
void BM_StockAtDate_BeforeShape_Bare(benchmark::State& state) { runBare(state, true); }

} // namespace

BENCHMARK(BM_StockAtDate)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StockAtDate_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StockAtDate_BeforeShape_Bare)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
