// The books on a file of years: 1,000,000 goods-ledger rows over 50,000 goods and
// 3 warehouses, 150,000 stock rows and 100,000 money-ledger rows of one customer.
// Each routine runs beside the bare sqlite3 C API doing the same reads and writes:
//  - a back-dated receipt that re-threads the 10,000 later rows of its goods and warehouse;
//  - updateKcjs for a month whose rows do not exist yet;
//  - resetYsyfLjje over the 100,000 rows of the customer.
#include "foundation/balances.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "random_ledger.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Goods codes run from 10000000 to 10049999, so the hot goods 10000007 is one of the randomly
// drawn ones too, and its ledger in the hot warehouse may hold a few rows more than kHotRows.
constexpr int kGoods = 50000;
constexpr int kRows = 1000000;
// These rows are part of kRows, not extra: 990,000 random rows and 10,000 hot ones make the
// million.
constexpr int kHotRows = 10000;
constexpr int kMoneyRows = 100000;
const char* kHotGoods = "10000007";
const char* kHotStore = "100002";
// The ledger rows are all dated in 2016, so this month lies after the last of them.
const char* kMonth = "2017-01";

QString goodsCode(int i) { return QString::number(10000000 + i); }
const char* const kStores[] = {"100001", "100002", "100003"};

// One database in a temporary directory, filled once and shared by all the benchmarks. The
// constructor loads ledger, stock and money rows in a single transaction, gathers planner
// statistics and then threads the hot ledger, so the first timed pass starts from balances already
// in place. Benchmarks change this shared state and have to put back what the next one relies on.
struct File {
    QTemporaryDir dir;
    File()
    {
        DM().ADOConn.open(dir.path() + QStringLiteral("/jxc.mdb"), true);
        for (const char* t : {"jxc_goodslist", "jxc_kcsp", "jxc_kcjs", "jxc_ysyfk", "jxc_ckxx", "jxc_goods", "jxc_khxx"})
            buildTable(QLatin1String(t));
        // Emptying both tables first leaves just the three warehouses and two customers inserted
        // below; the bare month update makes one month row per jxc_ckxx row, so extra warehouses
        // would change the work measured.
        execSql(QStringLiteral("delete from jxc_ckxx"));
        execSql(QStringLiteral("delete from jxc_khxx"));
        db::Database& c = ADOConn();
        // Without an enclosing transaction SQLite would commit each of the million inserts on its
        // own, and the load would take far longer.
        db::Transaction tr(c);
        for (const char* ck : kStores)
            c.exec(QStringLiteral("insert into jxc_ckxx (ck_sn) values (?)"), {{QString(), ck}});
        c.exec(QStringLiteral("insert into jxc_khxx (kh_sn,kh_lwje) values ('100001',0),('100002',0)"));
        // The fixed seed repeats the same number sequence on each run, which keeps runs
        // comparable. An added or removed draw shifts all the rows generated after it.
        std::mt19937 rnd(7);
        // The quantity is stored positive for both flags; the direction comes from gl_flag alone.
        // Parameter 6 fills both amount columns, and the balance columns stay 0 until a re-thread
        // writes them.
        sqlite3_stmt* gl = c.prepareCached(QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_sqsl,gl_sqje,gl_kc,gl_kczje,gl_pjjj) "
            "values (?1,'B',?2,?3,?4,?5,?6,?6,0,0,0,0,0)"));
        auto row = [&](const char* flag, const QString& date, const QString& g, const char* ck, double sl, double je) {
            const QByteArray d = date.toUtf8(), gb = g.toUtf8();
            sqlite3_bind_text(gl, 1, flag, -1, SQLITE_STATIC);
            // Bindings survive sqlite3_reset, while d and gb die when the lambda returns.
            // SQLITE_TRANSIENT makes SQLite keep its own copy, so the cached statement is never
            // left with a dangling pointer; flag and ck are literals and need no copy.
            sqlite3_bind_text(gl, 2, d.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(gl, 3, gb.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(gl, 4, ck, -1, SQLITE_STATIC);
            sqlite3_bind_double(gl, 5, sl);
            sqlite3_bind_double(gl, 6, je);
            c.check(sqlite3_step(gl));
            // A stepped statement has to be reset before the next row can be bound to it.
            sqlite3_reset(gl);
        };
        const QDate base(2016, 1, 1);
        for (int i = 0; i < kRows - kHotRows; ++i) {
            const int g = int(rnd() % kGoods);
            // About one row in three is a receipt, the others sales. Quantities are 1 to 20 and
            // unit prices 1.00 to 9.99: a price draw of 250 gives 3.50, so 4 units make an amount
            // of 14.
            const bool in = rnd() % 3 == 0;
            const double sl = 1 + rnd() % 20;
            row(in ? "cj" : "xs", base.addDays(int(rnd() % 366)).toString(QStringLiteral("yyyy-MM-dd")), goodsCode(g),
                kStores[rnd() % 3], sl, sl * (1 + rnd() % 900 / 100.0));
        }
        for (int i = 0; i < kHotRows; ++i) {
            const bool in = i % 3 == 0;
            const double sl = 1 + rnd() % 20;
            // Integer division spreads the hot rows evenly and in date order over the leap year,
            // about 27 a day: i = 5000 gives day 183, 2016-07-02, and i = 9999 gives day 365,
            // 2016-12-31.
            row(in ? "cj" : "xs", base.addDays(i * 366 / kHotRows).toString(QStringLiteral("yyyy-MM-dd")),
                QLatin1String(kHotGoods), kHotStore, sl, sl * (1 + rnd() % 900 / 100.0));
        }
        // One stock row per goods and warehouse that has ledger rows, with receipts counted up and
        // sales down: 10 in and 4 out leave 6. The cost is a flat 2.5 whatever the ledger's
        // prices, and BM_MonthRowAfterSlip_Bare relies on that figure.
        c.exec(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) "
                              "select g_sn,ck_sn,sum(iif(gl_flag='cj',gl_sl,-gl_sl)),sum(iif(gl_flag='cj',gl_sl,-gl_sl)),"
                              "2.5,0 from jxc_goodslist group by g_sn,ck_sn"));
        // Every tenth row goes to customer 100002, which leaves 90,000 for 100001; the loop after
        // this one adds the missing 10,000. The table ends with 110,000 rows, dated 2016-01-01 to
        // 2017-12-30.
        for (int i = 0; i < kMoneyRows; ++i)
            c.exec(QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_qcje,k_yfje,k_sfje,k_ljje) "
                                  "values ('kh',?1,?2,0,?3,?4,0)"),
                   {{QString(), i % 10 == 9 ? QStringLiteral("100002") : QStringLiteral("100001")},
                    {QString(), base.addDays(i % 730).toString(QStringLiteral("yyyy-MM-dd"))},
                    {QString(), double(rnd() % 1000)},
                    {QString(), double(rnd() % 500)}});
        // the rest of the one customer's rows, to make 100,000 of them
        for (int i = 0; i < kMoneyRows / 10; ++i)
            c.exec(QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_qcje,k_yfje,k_sfje,k_ljje) "
                                  "values ('kh','100001',?1,0,?2,0,0)"),
                   {{QString(), base.addDays(i % 730).toString(QStringLiteral("yyyy-MM-dd"))}, {QString(), 1.0}});
        tr.commit();
        // Run after the load, so that the statistics the query planner chooses indexes by describe
        // the full tables.
        c.exec(QStringLiteral("analyze"));
        // thread the hot ledger once, as the postings would have
        const QString first = getSqlValue(QStringLiteral("select id from jxc_goodslist where g_sn=?1 and ck_sn=?2 "
                                                         "order by gl_kdrq,id limit 1"),
                                          {{QString(), kHotGoods}, {QString(), kHotStore}});
        // The start row is picked by gl_kdrq and then id, the same order in which bareRethread
        // walks the ledger, so the walk covers the whole hot ledger.
        resetGoodsListCost(first, QStringLiteral("0"));
    }
};

File& file()
{
    // Built on the first call and then reused. Each benchmark calls file() before its loop, which
    // keeps the load out of the timings, also when the library runs a function several times to
    // settle its iteration count.
    static File f;
    return f;
}

qint64 insertBackdated()
{
    // The date is one day before the earliest generated row, so the entire hot ledger comes later
    // and has to be re-threaded. 7 units for 24.5 give a unit cost of 3.5.
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_sqsl,"
                           "gl_sqje,gl_kc,gl_kczje,gl_pjjj) values ('cj','BACK','2015-12-31',?1,?2,7,24.5,24.5,0,0,0,0,0)"),
            {{QString(), kHotGoods}, {QString(), kHotStore}});
    return ADOConn().lastInsertId();
}

void removeBackdated(qint64 id)
{
    // The re-thread comes before the delete because it is given the row's id, and the goods,
    // warehouse and date to start from are found through that row.
    resetGoodsListCost(QString::number(id), QStringLiteral("1"));
    execSql(QStringLiteral("delete from jxc_goodslist where id=?1"), {{QString(), id}});
}

// Only the re-thread is timed. Inserting the receipt and taking it out again run with the clock
// stopped, and the removal lets each pass start from the same ledger.
void BM_RethreadBackdated(benchmark::State& state)
{
    file();
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 id = insertBackdated();
        state.ResumeTiming();
        resetGoodsListCost(QString::number(id), QStringLiteral("0"));
        state.PauseTiming();
        removeBackdated(id);
        state.ResumeTiming();
    }
    // The nominal size of the hot ledger, not a count of rows touched.
    state.counters["rows"] = double(kHotRows);
}

// The same walk on the bare C API: start row, read the later rows, update each.
void bareRethread(sqlite3* h, qint64 id)
{
    // Takes the write lock at once and puts the reads and all the updates under one commit. It
    // fails if the connection already has a transaction open.
    sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
    sqlite3_stmt *r, *s, *w, *u;
    sqlite3_prepare_v2(h, "select g_sn,ck_sn,gl_kdrq from jxc_goodslist where id=?1", -1, &r, nullptr);
    sqlite3_bind_int64(r, 1, id);
    sqlite3_step(r);
    // Column text belongs to the statement and is gone after sqlite3_finalize, hence the copies.
    // The id must exist: without a row the text pointers are null, and a std::string cannot be
    // built from null.
    const std::string g = reinterpret_cast<const char*>(sqlite3_column_text(r, 0));
    const std::string ck = reinterpret_cast<const char*>(sqlite3_column_text(r, 1));
    const std::string d = reinterpret_cast<const char*>(sqlite3_column_text(r, 2));
    sqlite3_finalize(r);
    // The opening balance comes from the last row strictly before the date, and the walk below
    // takes every row from that date on, so the two queries split the ledger without gap or
    // overlap. Other rows of the same day are walked again even if their id is lower. Comparing as
    // text works because the dates are yyyy-MM-dd.
    sqlite3_prepare_v2(h, "select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=?1 and ck_sn=?2 and gl_kdrq<?3 "
                          "order by gl_kdrq desc,id desc limit 1", -1, &s, nullptr);
    for (auto* st : {s}) {
        // SQLITE_STATIC is enough here, as the strings live until the function returns, longer
        // than the statements.
        sqlite3_bind_text(st, 1, g.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, ck.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, d.c_str(), -1, SQLITE_STATIC);
    }
    // Running quantity, average cost and stock value. They stay 0 when no earlier row exists,
    // which is the case for the receipt of insertBackdated.
    double q = 0, a = 0, v = 0;
    if (sqlite3_step(s) == SQLITE_ROW) {
        q = sqlite3_column_double(s, 0);
        a = sqlite3_column_double(s, 1);
        v = sqlite3_column_double(s, 2);
    }
    sqlite3_finalize(s);
    struct Row { sqlite3_int64 id; bool cj; double sl, je; };
    // The rows are read to the end before the first update, so no open select is walking the table
    // while it is being changed.
    std::vector<Row> rows;
    sqlite3_prepare_v2(h, "select id,gl_flag,gl_sl,gl_je from jxc_goodslist where g_sn=?1 and ck_sn=?2 and gl_kdrq>=?3 "
                          "order by gl_kdrq,id", -1, &w, nullptr);
    sqlite3_bind_text(w, 1, g.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(w, 2, ck.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(w, 3, d.c_str(), -1, SQLITE_STATIC);
    while (sqlite3_step(w) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(w, 0), std::string(reinterpret_cast<const char*>(sqlite3_column_text(w, 1))) == "cj",
                        sqlite3_column_double(w, 2), sqlite3_column_double(w, 3)});
    sqlite3_finalize(w);
    sqlite3_prepare_v2(h, "update jxc_goodslist set gl_sqsl=?1,gl_sqje=?2,gl_pjjj=?3,gl_kc=?4,gl_kczje=?5 where id=?6", -1, &u, nullptr);
    for (const Row& x : rows) {
        // The balances before this row go into gl_sqsl and gl_sqje, so they must be taken before q
        // and v move.
        const double sq = q, sv = v;
        q += x.cj ? x.sl : -x.sl;
        // Only a receipt that leaves quantity and value positive sets a new average; otherwise the
        // old one is carried on, which also avoids dividing by zero. From nothing, 7 units for
        // 24.5 give q 7, a 3.5 and v 24.5; a sale of 3 then leaves q 4, a 3.5 and v 14.
        if (x.cj && q > 0 && v + x.je > 0)
            a = (v + x.je) / q;
        // The average is rounded to three decimals before a sale is valued with it: 3 units for 10
        // give 3.333, and after selling one the value is 6.666. Rounding later would give
        // different stored values.
        a = std::round(a * 1000) / 1000;
        v = x.cj ? v + x.je : a * q;
        sqlite3_bind_double(u, 1, sq);
        sqlite3_bind_double(u, 2, sv);
        sqlite3_bind_double(u, 3, a);
        sqlite3_bind_double(u, 4, q);
        sqlite3_bind_double(u, 5, v);
        sqlite3_bind_int64(u, 6, x.id);
        sqlite3_step(u);
        sqlite3_reset(u);
    }
    sqlite3_finalize(u);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
}

// Set up and undone by the same helpers as BM_RethreadBackdated, so both walk the same rows from
// the same start and differ only in the timed call.
void BM_RethreadBackdated_Bare(benchmark::State& state)
{
    file();
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 id = insertBackdated();
        state.ResumeTiming();
        bareRethread(ADOConn().handle(), id);
        state.PauseTiming();
        removeBackdated(id);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(kHotRows);
}

// Deletes the month's rows so that each pass has to insert them again and not merely update them.
void dropMonth()
{
    execSql(QStringLiteral("delete from jxc_kcjs where js_rq=?1"), {{QString(), kMonth}});
}

void BM_UpdateKcjsMonth(benchmark::State& state)
{
    file();
    for (auto _ : state) {
        state.PauseTiming();
        dropMonth();
        state.ResumeTiming();
        updateKcjs(QLatin1String(kMonth));
    }
}

void BM_UpdateKcjsMonth_Bare(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    for (auto _ : state) {
        state.PauseTiming();
        dropMonth();
        state.ResumeTiming();
        // First each warehouse gets a zero stock row for goods 00000000 if it lacks one, so the
        // grouped sum yields a line even for a warehouse without stock; then the month rows are
        // inserted and filled from those sums. The literal month has to match kMonth: dropMonth
        // deletes by kMonth, and with another month here the insert would find its rows present
        // after the first pass.
        sqlite3_exec(h, "begin immediate;"
                        "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,ck_sn,g_sn,kc_zsl) select 0,0,0,c.ck_sn,'00000000',0 "
                        "from jxc_ckxx c where not exists (select 1 from jxc_kcsp k where k.g_sn='00000000' and k.ck_sn=c.ck_sn);"
                        "insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje,js_xssl,js_xsje,js_cgsl,js_cgje,js_xslr,js_xscb) "
                        "select '2017-01',c.ck_sn,0,0,0,0,0,0,0,0 from jxc_ckxx c where not exists "
                        "(select 1 from jxc_kcjs j where j.js_rq='2017-01' and j.ck_sn=c.ck_sn);"
                        "update jxc_kcjs set js_sl=s.sl,js_zje=s.zje from (select ck_sn,sum(kc_sl) as sl,"
                        "sum(kc_sl*kc_cbj) as zje from jxc_kcsp group by ck_sn) s "
                        "where jxc_kcjs.js_rq='2017-01' and jxc_kcjs.ck_sn=s.ck_sn;"
                        "commit",
                     nullptr, nullptr, nullptr);
    }
}

// The stock side of a 50-line sales slip in the hot warehouse (its ~50,000 stock
// rows): 50 stock rows move, then the warehouse's row of the month. Passes take
// out and put back in turn so the books stay as they were.
std::vector<QByteArray> slipGoods()
{
    std::vector<QByteArray> out;
    sqlite3_stmt* st = nullptr;
    // The ordering makes the choice of goods repeatable, so that taking out and putting back hit
    // the same stock rows.
    sqlite3_prepare_v2(ADOConn().handle(), "select g_sn from jxc_kcsp where ck_sn='100002' order by g_sn limit 50", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// A positive sl takes stock out and adds to kc_xssl, a negative one reverses both. It opens no
// transaction, so callers wrap it in one; otherwise each of the 50 updates would commit by itself.
void moveSlip(sqlite3* h, const std::vector<QByteArray>& goods, double sl)
{
    sqlite3_stmt* u = nullptr;
    sqlite3_prepare_v2(h, "update jxc_kcsp set kc_sl=kc_sl-?1,kc_zsl=kc_zsl-?1,kc_xssl=kc_xssl+?1 "
                          "where ck_sn='100002' and g_sn=?2", -1, &u, nullptr);
    for (const QByteArray& g : goods) {
        sqlite3_bind_double(u, 1, sl);
        sqlite3_bind_text(u, 2, g.constData(), -1, SQLITE_STATIC);
        sqlite3_step(u);
        sqlite3_reset(u);
    }
    sqlite3_finalize(u);
}

void BM_MonthRowAfterSlip(benchmark::State& state)
{
    file();
    // Makes sure the month row exists before the slips start to move it.
    updateKcjs(QLatin1String(kMonth));
    const auto goods = slipGoods();
    sqlite3* h = ADOConn().handle();
    int pass = 0;
    for (auto _ : state) {
        // Opened on the connection that h belongs to, so the raw statements of moveSlip and the
        // month row are committed together.
        db::Transaction tr(ADOConn());
        // Passes 0, 2, 4 take one unit of each goods out, passes 1, 3, 5 put it back.
        moveSlip(h, goods, pass++ % 2 ? -1 : 1);
        updateCkKcjs(QLatin1String(kHotStore), QLatin1String(kMonth));
        tr.commit();
    }
}

// Bare: the same writes and the month row re-summed over the warehouse, twice, the
// way the month row was kept before.
void BM_MonthRowAfterSlip_FullResum_Bare(benchmark::State& state)
{
    file();
    updateKcjs(QLatin1String(kMonth));
    const auto goods = slipGoods();
    sqlite3* h = ADOConn().handle();
    int pass = 0;
    for (auto _ : state) {
        sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
        moveSlip(h, goods, pass++ % 2 ? -1 : 1);
        // Each subquery reads all the warehouse's stock rows, so the cost grows with the warehouse
        // and not with the slip. coalesce turns the NULL sum of an empty warehouse into 0.
        sqlite3_exec(h, "update jxc_kcjs set js_sl=(select round(coalesce(sum(kc_sl),0),6) from jxc_kcsp where ck_sn='100002'),"
                        "js_zje=(select round(coalesce(sum(kc_sl*kc_cbj),0),6) from jxc_kcsp where ck_sn='100002') "
                        "where js_rq='2017-01' and ck_sn='100002'; commit",
                     nullptr, nullptr, nullptr);
    }
}

// Bare: the same writes and the month row moved by the slip's own quantities.
void BM_MonthRowAfterSlip_Bare(benchmark::State& state)
{
    file();
    updateKcjs(QLatin1String(kMonth));
    const auto goods = slipGoods();
    sqlite3* h = ADOConn().handle();
    int pass = 0;
    for (auto _ : state) {
        const double sl = pass++ % 2 ? -1 : 1;
        sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
        moveSlip(h, goods, sl);
        sqlite3_stmt* m = nullptr;
        sqlite3_prepare_v2(h, "update jxc_kcjs set js_sl=round(js_sl-?1,6),js_zje=round(js_zje-?2,6) "
                              "where js_rq='2017-01' and ck_sn='100002'", -1, &m, nullptr);
        // A slip of 50 goods with sl 1 lowers js_sl by 50 and js_zje by 50 * 2.5 = 125; sl -1
        // raises them by as much. No stock row is read for it.
        sqlite3_bind_double(m, 1, sl * double(goods.size()));
        sqlite3_bind_double(m, 2, sl * double(goods.size()) * 2.5);
        sqlite3_step(m);
        sqlite3_finalize(m);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    }
}

// Each pass changes the customer's first amount so every balance moves.
void touchMoney(int i)
{
    // The amount alternates between 100 and 101, so two passes in a row never write the same one.
    // The row with the lowest id also has the earliest date, and a change there carries into all
    // later balances.
    execSql(QStringLiteral("update jxc_ysyfk set k_yfje=?1 where id=(select min(id) from jxc_ysyfk where k_ghskh='100001')"),
            {{QString(), double(100 + i % 2)}});
}

void BM_ResetYsyfLjje(benchmark::State& state)
{
    file();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        touchMoney(i++);
        state.ResumeTiming();
        // The start date lies before all the generated rows, so the customer's full ledger is
        // recomputed.
        resetYsyfLjje(QStringLiteral("100001"), QStringLiteral("kh"), QStringLiteral("2000-01-01"));
    }
    state.counters["rows"] = double(kMoneyRows);
}

void BM_ResetYsyfLjje_Bare(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        touchMoney(i++);
        state.ResumeTiming();
        sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
        sqlite3_stmt *w, *u;
        sqlite3_prepare_v2(h, "select id,k_qcje+k_yfje-k_sfje from jxc_ysyfk where k_type='kh' and k_ghskh='100001' "
                              "and k_rq>='2000-01-01' order by k_rq,id", -1, &w, nullptr);
        std::vector<std::pair<sqlite3_int64, double>> rows;
        while (sqlite3_step(w) == SQLITE_ROW)
            rows.emplace_back(sqlite3_column_int64(w, 0), sqlite3_column_double(w, 1));
        sqlite3_finalize(w);
        sqlite3_prepare_v2(h, "update jxc_ysyfk set k_ljje=?1 where id=?2", -1, &u, nullptr);
        // The balance starts from 0 and adds up each row's k_qcje + k_yfje - k_sfje in date and id
        // order: rows of 300 owed with 120 paid and then 1 owed give 180 and 181.
        double b = 0;
        for (const auto& [id, m] : rows) {
            b += m;
            sqlite3_bind_double(u, 1, b);
            sqlite3_bind_int64(u, 2, id);
            sqlite3_step(u);
            sqlite3_reset(u);
        }
        sqlite3_finalize(u);
        sqlite3_exec(h, "update jxc_khxx set kh_lwje=0 where kh_sn='100001'; commit", nullptr, nullptr, nullptr);
    }
    state.counters["rows"] = double(kMoneyRows);
}

} // namespace

// By default benchmarks run in the order registered here, all on the one shared file, so each sees
// what the earlier ones left behind.
BENCHMARK(BM_RethreadBackdated)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RethreadBackdated_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_UpdateKcjsMonth)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_UpdateKcjsMonth_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MonthRowAfterSlip)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MonthRowAfterSlip_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MonthRowAfterSlip_FullResum_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ResetYsyfLjje)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ResetYsyfLjje_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
