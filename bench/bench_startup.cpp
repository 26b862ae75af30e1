// The start-up work around the splash on a file of years (1,000,000 goods-ledger rows,
// 50,000 goods, 150,000 stock rows): the windows registered, the main window built,
// the data file connected, and the main window's activation after the login (the
// settings read and the month's stock rows kept). Measured on an ordinary day (the
// month's rows are there) and on the first start of a month (they are made and
// summed), beside the bare sqlite3 C API opening the file and summing the month.
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "platform/db/transaction.h"
#include "shell/allwindows.h"
#include "shell/startup.h"
#include "shell/tf_mainform.h"
#include "random_ledger.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace {

// Compares the program's own start-up path with plain SQLite calls on one shared temporary data
// file. The first call of folder() builds that file and closes it; startUpWork then goes through
// the global connection and main window, while startUpBare uses a handle of its own. Both close
// the file after each round, so the next one starts by opening it. For the new-month pair
// dropMonth first deletes the month's rows outside the timing; otherwise rows made by an earlier
// round stay and are found again.
constexpr int kGoods = 50000;
constexpr int kRows = 1000000;

QString thisMonth() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM")); }

// dir is declared before dataFile because the path is taken from it, and members are initialised
// in that order.
struct Folder {
    QTemporaryDir dir;
    QString dataFile = dir.path() + QStringLiteral("/data/jxc.mdb");
    Folder()
    {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        setAppDir(dir.path());
        db::Database& c = ADOConn();
        c.open(dataFile, true);
        createAllTables();
        db::Transaction tr(c);
        // The month gets one row per warehouse and startUpWork checks for exactly three, so adding
        // a warehouse here means changing that check.
        c.exec(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','二号库'),('100003','三号库')"));
        bench::insertGoods(c, kGoods,
                           "insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,g_pjjj,g_kc,g_jy) values (?1,'图书'||?1,?1,'1000',2,2.5,0,0)");
        bench::insertRandomLedger(c, kRows, kGoods,
                                  "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_kc,gl_kczje,gl_pjjj) "
                                  "values (?1,'B',?2,?3,?4,?5,?6,?6,?5,?6,2.5)", true);
        // Stock is summed from the ledger so that the two agree: rows flagged 'cj' add and all
        // others subtract, so 10 in and 4 out leave 6.
        c.exec(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) "
                              "select g_sn,ck_sn,sum(iif(gl_flag='cj',gl_sl,-gl_sl)),sum(iif(gl_flag='cj',gl_sl,-gl_sl)),"
                              "2.5,0 from jxc_goodslist group by g_sn,ck_sn"));
        tr.commit();
        c.exec(QStringLiteral("analyze"));
        c.close();
        loginAName = QStringLiteral("admin");
        registerAllWindows();
    }
};

// Built on the first call and kept until exit; callers take it before their timing loop, so the
// filling is not measured.
Folder& folder()
{
    static Folder f;
    return f;
}

void dropMonth(const QString& file)
{
    db::Database d;
    d.open(file);
    d.exec(QStringLiteral("delete from jxc_kcjs where js_rq=?1"), {{QString(), thisMonth()}});
}

void startUpWork(benchmark::State& state, bool newMonth)
{
    Folder& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        if (newMonth)
            dropMonth(f.dataFile);
        state.ResumeTiming();
        registerAllWindows();
        F_MainForm = new TF_MainForm();
        startDataModule();
        F_MainForm->formActivate();   // after the login: settings, the month's rows
        state.PauseTiming();
        // Checked while the connection is still open, and outside the timing. The timer is resumed
        // before the round ends because the next PauseTiming needs it running.
        if (getSqlValue(QStringLiteral("select count(*) from jxc_kcjs where js_rq=?1"), {{QString(), thisMonth()}}) != QStringLiteral("3"))
            state.SkipWithError("the month's rows are missing");
        delete F_MainForm;
        F_MainForm = nullptr;
        ADOConn().close();
        state.ResumeTiming();
    }
}

void BM_StartUpWork(benchmark::State& state) { startUpWork(state, false); }
void BM_StartUpWorkNewMonth(benchmark::State& state) { startUpWork(state, true); }

// Bare: the file opened as the program opens it, and the month's rows made and summed.
void startUpBare(benchmark::State& state, bool newMonth)
{
    Folder& f = folder();
    const QByteArray path = f.dataFile.toUtf8();
    // Kept outside the loop: SQLITE_STATIC makes SQLite use these bytes without copying them, so
    // they must live until the statement is finalised.
    const QByteArray month = thisMonth().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        if (newMonth)
            dropMonth(f.dataFile);
        state.ResumeTiming();
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Counting sqlite_master makes SQLite read the schema. The negative cache size is in KiB,
        // so 262144 means 256 MiB. begin immediate takes the write lock before the month's rows
        // are looked for.
        sqlite3_exec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-262144; "
                        "PRAGMA mmap_size=0; select count(*) from sqlite_master; begin immediate",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje,js_xssl,js_xsje,js_cgsl,js_cgje,js_xslr,js_xscb) "
                              "select ?1,c.ck_sn,0,0,0,0,0,0,0,0 from jxc_ckxx c where not exists "
                              "(select 1 from jxc_kcjs j where j.js_rq=?1 and j.ck_sn=c.ck_sn)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, month.constData(), -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_finalize(st);
        // The insert adds only warehouses that have no row for the month: none on an ordinary day,
        // so the summing is skipped.
        if (sqlite3_changes(h) > 0) {
            // The value is quantity times cost per stock row: 4 and 6 pieces at 2.5 give js_sl 10
            // and js_zje 25.
            sqlite3_prepare_v2(h, "update jxc_kcjs set js_sl=s.sl,js_zje=s.zje from (select ck_sn,round(sum(kc_sl),6) as sl,"
                                  "round(sum(kc_sl*kc_cbj),6) as zje from jxc_kcsp group by ck_sn) s "
                                  "where jxc_kcjs.js_rq=?1 and jxc_kcjs.ck_sn=s.ck_sn", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, month.constData(), -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
}

void BM_StartUpWork_Bare(benchmark::State& state) { startUpBare(state, false); }
void BM_StartUpWorkNewMonth_Bare(benchmark::State& state) { startUpBare(state, true); }

} // namespace

BENCHMARK(BM_StartUpWork)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StartUpWork_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StartUpWorkNewMonth)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_StartUpWorkNewMonth_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
