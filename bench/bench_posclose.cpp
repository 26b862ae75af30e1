// The till's daily close on a year of receipts: 100,000 receipts of three lines each
// (300,000 till lines) and 5,000 returns over 2016, every day closed but the last, whose
// 274 receipts and 14 returns are still open. Beside it the bare sqlite3 C API runs the
// same stamps and sums. Each pass is rolled back, so every pass closes the same day.
// BM_TillReceipt is the till's own write (a receipt of three lines, committed), with the
// receipts' pos_rjid index (1) and without it (0): the index must not slow the till.
// The file gets no planner statistics; JXC_OPTIMIZE=1 runs the program's own optimize
// after a first close, as at closing.
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "platform/db/transaction.h"
#include "platform/db/optimize.h"
#include "retail/posrj_post.h"
#include "random_ledger.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kReceipts = 100000;
constexpr int kReturns = 5000;
constexpr int kGoods = 20000;
// Has to be the last day the constructor generates, day 365 counted from 2016-01-01, because only
// that day's receipts and returns are left open.
const QString kDay = QStringLiteral("2016-12-31");

// The year of till data that all benchmarks here share. The constructor writes receipts, then
// returns, then a jxc_rjd row for each closed day, in one transaction. The close benchmarks roll
// their work back, while tillReceipt commits and leaves its receipts in the file.
struct File {
    QTemporaryDir dir;
    // Counts on across all runs of BM_TillReceipt, so that till receipts do not repeat each
    // other's numbers.
    int receipts = 0;
    File()
    {
        DM().ADOConn.open(dir.path() + QStringLiteral("/jxc.mdb"), true);
        createAllTables();
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        std::mt19937 rnd(5);
        const QDate base(2016, 1, 1);
        // Gives for instance RJ160105001 for 2016-01-05. The number the benchmarks close with ends
        // in 999 and so cannot meet one of these.
        auto closeOf = [](const QDate& d) { return "RJ" + d.toString(QStringLiteral("yyMMdd")).toUtf8() + "001"; };
        // Sales and returns share one column layout, so the same two statements serve both. The
        // table name is put into the text because SQL parameters cannot stand for names.
        for (const bool back : {false, true}) {
            const char* hd = back ? "jxc_posthd" : "jxc_posxsd";
            const char* ln = back ? "jxc_posthsp" : "jxc_posxssp";
            sqlite3_stmt* head = c.prepareCached(QStringLiteral(
                "insert into %1 (gl_djh,hy_sn,pos_xsrq,kh_sn,ck_sn,pos_yfje,pos_sfje,pos_mlje,a_name,u_sn,pos_note,pos_zffs,"
                "pos_xj,pos_czk,pos_yhk,pos_djq,pos_yhje,pos_yhzkje,pos_rjid) values (?1,'',?2,'100001','100001',?3,?3,0,"
                "'收银员一','100001','',1,?3,0,0,0,0,0,?4)").arg(QLatin1String(hd)));
            // Price 4 and cost 2.5 are fixed, and the amounts follow from the quantity: 3 units
            // make 12 in pos_zje and 7.5 in pos_zcb.
            sqlite3_stmt* line = c.prepareCached(QStringLiteral(
                "insert into %1 (gl_djh,g_sn,pos_dj,pos_sl,pos_zje,a_name,pos_dzl,pos_cbj,pos_zcb,pos_lsj,pos_zhje) "
                "values (?1,?2,4,?3,4*?3,'收银员一',1,2.5,2.5*?3,4,4*?3)").arg(QLatin1String(ln)));
            const int n = back ? kReturns : kReceipts;
            const int lines = back ? 1 : 3;
            for (int i = 0; i < n; ++i) {
                // Spreads the documents evenly and in order over the 366 days: receipt 50,000 of
                // 100,000 falls on day 183, 2016-07-02.
                const QDate day = base.addDays(i * 366 / n);
                // The running i makes the number unique within its kind: the first receipt is
                // XS16010110001.
                const QByteArray djh = (back ? "XT" : "XS") + day.toString(QStringLiteral("yyMMdd")).toUtf8() +
                                       QByteArray::number(10001 + i);
                const QByteArray rq = day.toString(QStringLiteral("yyyy-MM-dd")).toUtf8() + " 1" +
                                      QByteArray::number(rnd() % 10) + ":30:00";
                // closes left empty texts and NULLs alike on the open ones
                const QByteArray rj = day == base.addDays(365) ? QByteArray() : closeOf(day);
                double total = 0;
                // The lines are written before their header because the header's amounts are the
                // total added up here.
                for (int l = 0; l < lines; ++l) {
                    const QByteArray g = QByteArray::number(10000000 + int(rnd() % kGoods));
                    const double sl = 1 + rnd() % 3;
                    total += 4 * sl;
                    sqlite3_bind_text(line, 1, djh.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(line, 2, g.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(line, 3, sl);
                    c.check(sqlite3_step(line));
                    sqlite3_reset(line);
                }
                sqlite3_bind_text(head, 1, djh.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(head, 2, rq.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(head, 3, total);
                // Open documents get an empty text for odd i and NULL for even i, so a close has
                // to look for both. The NULL is bound explicitly, since a reset statement keeps
                // its old bindings and would otherwise repeat the previous number.
                if (!rj.isEmpty())
                    sqlite3_bind_text(head, 4, rj.constData(), -1, SQLITE_TRANSIENT);
                else if (i % 2)
                    sqlite3_bind_text(head, 4, "", -1, SQLITE_STATIC);
                else
                    sqlite3_bind_null(head, 4);
                c.check(sqlite3_step(head));
                sqlite3_reset(head);
            }
        }
        // One row for each of the 365 closed days, with zero sums. Open receipts stay out in both
        // forms, because comparing NULL with <> is not true either.
        c.exec(QStringLiteral("insert into jxc_rjd (gl_djh,rj_rq,rj_sl,rj_je,a_name) "
                              "select distinct pos_rjid,substr(pos_xsrq,1,10),0,0,'admin' from jxc_posxsd where pos_rjid<>''"));
        tr.commit();
        if (qEnvironmentVariableIsSet("JXC_OPTIMIZE")) {
            {
                db::Transaction t(c);
                // Runs one close so that its statements have been used before the optimize. The
                // transaction is never committed, so leaving the block undoes the close and the
                // last day is open again.
                postPosDailyClose(QStringLiteral("RJ161231999"), QStringLiteral("admin"), kDay);
            }
            db::optimize(c);
        }
    }

    // One receipt of three lines as the till writes it, committed.
    void tillReceipt()
    {
        ++receipts;
        // Starting above 100000 keeps the number at six digits: the first receipt is
        // XS161231100001.
        const std::string n = std::to_string(100000 + receipts);
        // The amount of 12 is the sum of the three lines of 4 added below. The columns leave out
        // pos_rjid, as the till gives a receipt no close number.
        std::string sql = "begin immediate;insert into jxc_posxsd (gl_djh,hy_sn,pos_xsrq,kh_sn,ck_sn,pos_yfje,pos_sfje,"
                          "pos_mlje,a_name,u_sn,pos_note,pos_zffs,pos_xj) values ('XS161231" + n +
                          "','','2016-12-31 19:30:00','100001','100001',12,12,0,'收银员一','100001','',1,12);";
        for (int l = 0; l < 3; ++l)
            sql += "insert into jxc_posxssp (gl_djh,g_sn,pos_dj,pos_sl,pos_zje,a_name,pos_dzl,pos_cbj,pos_zcb,pos_lsj,"
                   "pos_zhje) values ('XS161231" + n + "','1000" + std::to_string(1000 + l) + "',4,1,4,'收银员一',1,2.5,2.5,4,4);";
        sql += "commit";
        ADOConn().exec(QString::fromStdString(sql));
    }
};

File& file()
{
    static File f;
    return f;
}

void BM_PosDailyClose(benchmark::State& state)
{
    file();
    QString djh;
    for (auto _ : state) {
        db::Transaction kept(ADOConn());   // rolled back: each pass closes the same receipts
        djh = postPosDailyClose(QStringLiteral("RJ161231999"), QStringLiteral("admin"), kDay);
        state.PauseTiming();
        // An empty number means that nothing was closed. The run is then reported as an error, so
        // that an idle pass does not show up as a fast one. The check itself is not timed.
        if (djh.isEmpty())
            state.SkipWithError("nothing open");
        state.ResumeTiming();
    }
}

// Throws on any SQLite error, so a failed script cannot be timed as if it had done the work.
void exec(sqlite3* h, const char* sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
}

// The same stamps and sums, written straight on the receipts' pos_rjid index.
void BM_PosDailyClose_Bare(benchmark::State& state)
{
    file();
    sqlite3* h = ADOConn().handle();
    for (auto _ : state) {
        exec(h, "begin immediate");
        // The order matters. jxc_lsxsd and jxc_xsthd are stamped first, as they find their
        // documents through till rows still without a number; stamping the till tables earlier
        // would leave them nothing to match. The sums then select by the new number, with returns
        // negated: 5 sold for 20 and 1 returned for 4 give 4 and 16. The total in jxc_rjd is added
        // up from the jxc_rjsp rows just written.
        exec(h, "select 1 from jxc_rjd where gl_djh='RJ161231999';"
                "update jxc_lsxsd set pos_rjid='RJ161231999' where gl_djh in "
                "(select gl_djh from jxc_posxsd where pos_rjid is null or pos_rjid='');"
                "update jxc_xsthd set pos_rjid='RJ161231999' where gl_djh in "
                "(select gl_djh from jxc_posthd where pos_rjid is null or pos_rjid='');"
                "update jxc_posxsd set pos_rjid='RJ161231999' where pos_rjid is null or pos_rjid='';"
                "update jxc_posthd set pos_rjid='RJ161231999' where pos_rjid is null or pos_rjid='';"
                "insert into jxc_rjsp (gl_djh,rj_xsrq,g_sn,rj_sl,rj_je,a_name) "
                "select 'RJ161231999',d,g_sn,round(sum(sl),6),round(sum(je),6),'admin' from ("
                "select substr(h.pos_xsrq,1,10) as d,l.g_sn,coalesce(l.pos_sl,0) as sl,coalesce(l.pos_zje,0) as je "
                "from jxc_posxsd h join jxc_posxssp l on l.gl_djh=h.gl_djh where h.pos_rjid='RJ161231999' union all "
                "select substr(h.pos_xsrq,1,10),l.g_sn,-coalesce(l.pos_sl,0),-coalesce(l.pos_zje,0) "
                "from jxc_posthd h join jxc_posthsp l on l.gl_djh=h.gl_djh where h.pos_rjid='RJ161231999') "
                "group by d,g_sn order by d,g_sn;"
                "insert into jxc_rjd (gl_djh,rj_rq,rj_sl,rj_je,a_name) select 'RJ161231999','2016-12-31',"
                "coalesce(round(sum(rj_sl),6),0),coalesce(round(sum(rj_je),6),0),'admin' from jxc_rjsp "
                "where gl_djh='RJ161231999'");
        // Reopens the day, so the next pass finds the same receipts and the close number is free
        // again.
        exec(h, "rollback");
    }
}

// argument: 1 with the receipts' pos_rjid index, 0 without it
void BM_TillReceipt(benchmark::State& state)
{
    File& f = file();
    const bool indexed = state.range(0) != 0;
    if (!indexed) {
        ADOConn().exec(QStringLiteral("drop index if exists ix_jxc_posxsd_4"));
        ADOConn().exec(QStringLiteral("drop index if exists ix_jxc_posthd_4"));
    }
    for (auto _ : state)
        f.tillReceipt();
    // Puts the dropped indexes back after the timed loop. The run without them is registered
    // first, so the indexed run depends on this call.
    ensureIndexes();
}

} // namespace

BENCHMARK(BM_PosDailyClose)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PosDailyClose_Bare)->Unit(benchmark::kMillisecond)->MinTime(2);
// Registered after the closes, since its receipts are committed under the date of kDay and stay in
// the file; run earlier, they would change the data the closes work on.
BENCHMARK(BM_TillReceipt)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
