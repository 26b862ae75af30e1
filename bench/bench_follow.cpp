// A receipt dated back before transfers: the goods go back and forth between two
// warehouses, ten transfers a day, each the other way from the one before, and a
// receipt of the goods into the first warehouse is dated before all of them, so every
// transfer leaves and comes in at another cost. Timed through the functions the
// windows' buttons call, each with its transactions: the pending list's audit
// (checkCgjhDj) and the purchase query's un-audit (unAuditCgDj, its questions answered
// Yes). Beside them the bare walk: a plain sqlite3 connection of its own inserts the
// receipt's ledger row and walks the goods over both warehouses in date order (each
// transfer's leaving row before its receiving row), writing every ledger row's running
// figures, each transfer line's price and amount and both its rows' price and amount,
// and the stock rows, in one transaction. Arguments: transfers, goods on each transfer.
// The goods stand spread over a list of some 2,000 with ledger rows of their own. The
// books are made once per shape through the program's own audits. Each benchmark
// runs the follow-up and the bare walk in interleaved rounds (bench/interleave.h: each
// round's ratio, its CPU times' ratio, the load beside; bench/rounds_table.py prints them),
// the program's connection brought to a quiet state before each of its runs.
#include "bench/interleave.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/dbo.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "inventory/kcdb_post.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/purch_unaudit.h"
#include "fresh_books.h"
#include "random_ledger.h"

#include <QDate>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString kFrom = QStringLiteral("100001");
const QString kTo = QStringLiteral("100002");
const QString kBack = QStringLiteral("CJ16010100001");   // the receipt dated back
const QDate kFirstDay(2016, 1, 2);

// Every question answered Yes, every notice OK.
class Yes : public ui::Hooks {
public:
    int message(const ui::MessageRequest& req) override { return req.buttons & ui::Yes ? ui::Yes : ui::Ok; }
    int execDialog(QDialog*) override { return 0; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    bool printerDialog(QWidget*, QPrinter*) override { return false; }
};

// The goods followed stand one in kSpread of the list's codes; the others are a shop's
// other goods, with ledger rows of their own written between the transfers, so the
// goods' and documents' indexes the follow-up reads are a shop's, not the few goods' alone.
constexpr int kSpread = 50;
constexpr int kListed = 40;   // at least this many spans of kSpread codes in the list
constexpr int kOtherRowsPerTransfer = 10;
QString listCode(int k) { return QString::number(10010001 + k); }
QString goodsCode(int i) { return listCode(i * kSpread); }

void writeReceipt(const QString& djh, const QString& ck, const QString& date, int goods, double sl, double dj)
{
    for (int i = 0; i < goods; ++i)
        execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,"
                               "jh_rksl,jh_qxsl,a_name) values (?1,?2,?3,?4,1,0,?3,?5,0,?5,?4,0,'admin')"),
                {{QString(), djh}, {QString(), goodsCode(i)}, {QString(), dj}, {QString(), sl}, {QString(), dj * sl}});
    execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,j_hkje,"
                           "j_fpno,j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?1,'100001',?2,?3,?4,0,'100001',"
                           "'进货','admin',0,0,'',0,0,0,'',0,1,'现金')"),
            {{QString(), djh}, {QString(), ck}, {QString(), date}, {QString(), dj * sl * goods}});
}

// The books of one shape: receipts into both warehouses, then the transfers, each
// audited as its window does; the receipt dated back before them written, pending.
struct Books {
    QTemporaryDir dir;
    int transfers, goods;
    sqlite3* bare = nullptr;
    Books(int n, int g) : transfers(n), goods(g)
    {
        bench::openFreshBooks(dir.path());
        db::Database& c = ADOConn();
        {
            db::Transaction tr(c);
            // the master rows the documents name, once each (the builders' defaults hold some)
            for (const auto& [table, sql] :
                 {std::pair{"select 1 from jxc_ckxx where ck_sn='100001'",
                            "insert into jxc_ckxx (ck_sn,ck_name) values ('100001','主仓库')"},
                  std::pair{"select 1 from jxc_ckxx where ck_sn='100002'",
                            "insert into jxc_ckxx (ck_sn,ck_name) values ('100002','二号库')"},
                  std::pair{"select 1 from jxc_ghsxx where ghs_sn='100001'",
                            "insert into jxc_ghsxx (ghs_sn,ghs_name) values ('100001','供货商')"},
                  std::pair{"select 1 from jxc_user where u_sn='100001'",
                            "insert into jxc_user (u_sn,u_name) values ('100001','经办人')"}})
                if (getSqlValue(QLatin1String(table)).isEmpty())
                    c.exec(QLatin1String(sql));
            for (const char* t : {"jxc_ckxx where ck_sn", "jxc_ghsxx where ghs_sn", "jxc_user where u_sn"})
                if (getSqlValue(QStringLiteral("select count(*) from %1='100001'").arg(QLatin1String(t))) != QLatin1String("1"))
                    throw std::runtime_error("a master row named twice");
            for (int k = 0; k < std::max(goods, kListed) * kSpread; ++k)
                c.exec(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gc_sn,gc_cid,g_jj,g_sj,g_pjjj,g_kc,"
                                      "g_xspl,g_jy) values (?1,'图书'||?1,'TS','本','1000',2,5,8,0,0,0,0)"),
                       {{QString(), listCode(k)}});
            tr.commit();
        }
        writeReceipt(QStringLiteral("CJ16010200001"), kFrom, QStringLiteral("2016-01-01"), goods, 100, 5);
        writeReceipt(QStringLiteral("CJ16010200002"), kTo, QStringLiteral("2016-01-01"), goods, 100, 8);
        for (const char* djh : {"CJ16010200001", "CJ16010200002"})
            if (!checkCgjhDj(QLatin1String(djh)))
                throw std::runtime_error("receipt");
        // ten transfers a day (JXC_FOLLOW_PER_DAY=n: n a day)
        const int perDay = std::max(1, qEnvironmentVariableIsSet("JXC_FOLLOW_PER_DAY")
                                           ? qEnvironmentVariableIntValue("JXC_FOLLOW_PER_DAY")
                                           : 10);
        for (int t = 0; t < transfers; ++t) {
            const QString djh = QStringLiteral("DB%1").arg(t + 1, 11, 10, QLatin1Char('0'));
            const bool out = t % 2 == 0;
            execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                                   "values (?1,?2,?3,?4,0,'100001','调拨','admin')"),
                    {{QString(), djh},
                     {QString(), out ? kFrom : kTo},
                     {QString(), out ? kTo : kFrom},
                     {QString(), kFirstDay.addDays(t / perDay).toString(QStringLiteral("yyyy-MM-dd"))}});
            for (int i = 0; i < goods; ++i)
                execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) "
                                       "values (?1,?2,3,0,0,'admin')"),
                        {{QString(), djh}, {QString(), goodsCode(i)}});
            kcdb::checkDj(djh);
            // the day's other work: sales of other goods, threaded as they stand
            for (int r = 0; r < kOtherRowsPerTransfer; ++r) {
                const int k = (t * kOtherRowsPerTransfer + r) * 7 % (std::max(goods, kListed) * kSpread);
                if (k % kSpread == 0)
                    continue;   // a goods followed
                execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_dj,gl_je,"
                                       "gl_zje,gl_cbj,gl_zcb,gl_lr,gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje) "
                                       "values ('xs',?1,?2,?3,?4,1,8,8,8,5,5,3,100,500,5,99,495)"),
                        {{QString(), QStringLiteral("XS%1").arg(t * kOtherRowsPerTransfer + r + 1, 11, 10, QLatin1Char('0'))},
                         {QString(), kFirstDay.addDays(t / perDay).toString(QStringLiteral("yyyy-MM-dd"))},
                         {QString(), listCode(k)},
                         {QString(), r % 2 ? kTo : kFrom}});
            }
        }
        writeReceipt(kBack, kFrom, QStringLiteral("2016-01-01"), goods, 100, 9);
        // (pending: the audit sets the header's status)
        execSql(QStringLiteral("update jxc_jhd set j_status=0 where j_sn=?1"), {{QString(), kBack}});
        const QByteArray path = (dir.path() + QStringLiteral("/jxc.mdb")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("bare connection");
        sqlite3_busy_timeout(bare, 5000);
        // the program's page cache and sync setting (the log mode is the file's)
        sqlite3_exec(bare, "pragma synchronous=NORMAL;pragma cache_size=-262144;pragma mmap_size=0", nullptr, nullptr,
                     nullptr);
    }
    ~Books()
    {
        sqlite3_close(bare);
        DM().ADOConn.close();
    }
    double rows() const { return double(transfers) * goods * 2 + 2.0 * goods; }
};

std::map<std::pair<int, int>, std::unique_ptr<Books>>& shapes()
{
    static std::map<std::pair<int, int>, std::unique_ptr<Books>> s;
    return s;
}

// One file open at a time: the others are closed with their folders.
Books& books(int n, int g)
{
    auto& s = shapes();
    const auto key = std::make_pair(n, g);
    if (!s.count(key)) {
        s.clear();
        s[key] = std::make_unique<Books>(n, g);
    }
    return *s[key];
}

void audit()
{
    if (!checkCgjhDj(kBack))
        throw std::runtime_error("the receipt dated back was not audited");
}

void unAudit()
{
    if (!unAuditCgDj(kBack))
        throw std::runtime_error("the receipt dated back was not taken back");
}

void check(sqlite3* h, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(h));
}

sqlite3_stmt* prepare(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    check(h, sqlite3_prepare_v2(h, sql, -1, &st, nullptr));
    return st;
}

// The bare walk: the receipt's rows in, then every goods over both warehouses in date
// order, each transfer's leaving row before its receiving row, which comes in at the
// cost the other left at. Returns the ids of the rows it inserted.
std::vector<sqlite3_int64> bareWalk(sqlite3* h, int goods)
{
    check(h, sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr));
    std::vector<sqlite3_int64> inserted;
    sqlite3_stmt* ins = prepare(h, "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_dj,gl_je,gl_zje) "
                                   "values ('cj','BARE','2016-01-01',?1,'100001',100,9,900,900)");
    for (int i = 0; i < goods; ++i) {
        const QByteArray g = goodsCode(i).toUtf8();
        sqlite3_bind_text(ins, 1, g.constData(), -1, SQLITE_TRANSIENT);
        check(h, sqlite3_step(ins));
        sqlite3_reset(ins);
        inserted.push_back(sqlite3_last_insert_rowid(h));
    }
    sqlite3_finalize(ins);
    sqlite3_stmt* rows = prepare(h, "select id,ck_sn,gl_flag,gl_djh,gl_sl,gl_je from jxc_goodslist where g_sn=?1 "
                                    "order by gl_kdrq,gl_flag='db' and gl_sl>0,id");
    sqlite3_stmt* run = prepare(h, "update jxc_goodslist set gl_sqsl=?1,gl_sqje=?2,gl_pjjj=?3,gl_kc=?4,gl_kczje=?5 where id=?6");
    sqlite3_stmt* moved = prepare(h, "update jxc_goodslist set gl_sqsl=?1,gl_sqje=?2,gl_pjjj=?3,gl_kc=?4,gl_kczje=?5,"
                                     "gl_dj=?7,gl_taxdj=?7,gl_zje=?8,gl_je=?8 where id=?6");
    sqlite3_stmt* line = prepare(h, "update jxc_dbsp set db_dj=?1,db_zje=?2 where gl_djh=?3 and +g_sn=?4");
    sqlite3_stmt* stock = prepare(h, "update jxc_kcsp set kc_cbj=?1 where g_sn=?2 and ck_sn=?3");
    for (int i = 0; i < goods; ++i) {
        const QByteArray g = goodsCode(i).toUtf8();
        struct Run {
            double qty = 0, avg = 0, val = 0;
        };
        std::map<std::string, Run> at;
        QHash<QByteArray, double> carried;   // transfer -> the cost its leaving row left at
        sqlite3_bind_text(rows, 1, g.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(rows, 0);
            Run& r = at[reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))];
            const std::string flag = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
            const QByteArray djh(reinterpret_cast<const char*>(sqlite3_column_text(rows, 3)));
            const double sl = sqlite3_column_double(rows, 4);
            double je = sqlite3_column_double(rows, 5);
            const double sq = r.qty, sv = r.val;
            const bool transfer = flag == "db";
            if (transfer && sl > 0)
                je = carried.value(djh) * sl;
            const double before = r.qty;
            r.qty = std::round((r.qty + sl) * 1000) / 1000;
            if (sl > 0) {
                r.val += je;
                r.avg = std::round(r.val / r.qty * 1000) / 1000;
            } else {
                // what leaves goes at the average, the value keeps the rest
                r.val = r.qty == 0 ? 0 : std::max(0.0, std::round((r.val + r.avg * (r.qty - before)) * 1e6) / 1e6);
            }
            sqlite3_stmt* u = transfer ? moved : run;
            sqlite3_bind_double(u, 1, sq);
            sqlite3_bind_double(u, 2, sv);
            sqlite3_bind_double(u, 3, r.avg);
            sqlite3_bind_double(u, 4, r.qty);
            sqlite3_bind_double(u, 5, r.val);
            sqlite3_bind_int64(u, 6, id);
            if (transfer) {
                const double cost = sl < 0 ? r.avg : carried.value(djh);
                sqlite3_bind_double(u, 7, cost);
                sqlite3_bind_double(u, 8, cost * sl);
                if (sl < 0) {
                    carried.insert(djh, cost);
                    sqlite3_bind_double(line, 1, cost);
                    sqlite3_bind_double(line, 2, cost * -sl);
                    sqlite3_bind_text(line, 3, djh.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(line, 4, g.constData(), -1, SQLITE_TRANSIENT);
                    check(h, sqlite3_step(line));
                    sqlite3_reset(line);
                }
            }
            check(h, sqlite3_step(u));
            sqlite3_reset(u);
        }
        sqlite3_reset(rows);
        for (const auto& [ck, r] : at) {
            sqlite3_bind_double(stock, 1, r.qty != 0 ? r.val / r.qty : r.avg);
            sqlite3_bind_text(stock, 2, g.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stock, 3, ck.c_str(), -1, SQLITE_TRANSIENT);
            check(h, sqlite3_step(stock));
            sqlite3_reset(stock);
        }
    }
    for (sqlite3_stmt* st : {rows, run, moved, line, stock})
        sqlite3_finalize(st);
    check(h, sqlite3_exec(h, "commit", nullptr, nullptr, nullptr));
    return inserted;
}

// The program's connection as a quiet session has it: what the bare side's connection
// wrote since it last looked (another connection's writes, as the till's are) is taken in,
// untimed, through a month-row write and the idle step, so the posting finds no one
// else's moves to note.
void quiet()
{
    for (const QString& ck : {kFrom, kTo})
        updateCkKcjs(ck, QStringLiteral("2016-01"));
    refreshStockTotals(StockRefresh::BeforeClosing);
}

// The bare connection's page cache as warm as the program's: the program's commits
// since its last run emptied it (SQLite drops a connection's cache when another wrote
// the file), where the program's own connection has just walked the goods. Untimed, it
// reads the pages the walk reads and writes: the goods' rows, the transfer lines, the
// stock rows.
void warm(Books& b)
{
    sqlite3_stmt* rows = prepare(b.bare, "select total(gl_je) from jxc_goodslist where g_sn=?1");
    for (int i = 0; i < b.goods; ++i) {
        const QByteArray g = goodsCode(i).toUtf8();
        sqlite3_bind_text(rows, 1, g.constData(), -1, SQLITE_TRANSIENT);
        check(b.bare, sqlite3_step(rows));
        sqlite3_reset(rows);
    }
    sqlite3_finalize(rows);
    check(b.bare, sqlite3_exec(b.bare, "select total(db_dj) from jxc_dbsp;select total(kc_cbj) from jxc_kcsp", nullptr,
                               nullptr, nullptr));
}

// The follow-up (its prepare and after put the receipt where the run finds it) beside
// the bare walk, in interleaved rounds: each round's ratio, and the CPU times' too.
void follow(benchmark::State& state, std::function<void()> run, std::function<void()> prepare,
            std::function<void()> after)
{
    Books& b = books(int(state.range(0)), int(state.range(1)));
    std::vector<sqlite3_int64> bareRows;
    interleave::run(state, {{"page", std::move(run), false,
                             [prepare] {
                                 if (prepare)
                                     prepare();
                                 quiet();
                             },
                             std::move(after), {}},
                            {"bare", [&] { bareRows = bareWalk(b.bare, b.goods); }, true, [&] { warm(b); },
                             // the books put right again by the program: its rows taken out
                             [&] {
                                 for (const sqlite3_int64 id : bareRows)
                                     takeOutLedgerRow(id);
                             },
                             {}}});
    state.counters["rows"] = b.rows();
}

void BM_BackdatedReceiptAudit(benchmark::State& state) { follow(state, audit, {}, unAudit); }
void BM_BackdatedReceiptUnaudit(benchmark::State& state) { follow(state, unAudit, audit, {}); }

} // namespace

int main(int argc, char** argv)
{
    static Yes yes;
    ui::setHooks(&yes);
    // The shapes one after the other, each file made once for its two benchmarks
    // (--benchmark_filter picks shapes, e.g. '/1000/1/'); 16 rounds each, JXC_ROUNDS=n n.
    for (const int goods : {1, 20})
        for (const int n : {250, 1000, 3000})
            for (const auto& [name, fn] : {std::pair{"BM_BackdatedReceiptAudit", &BM_BackdatedReceiptAudit},
                                           std::pair{"BM_BackdatedReceiptUnaudit", &BM_BackdatedReceiptUnaudit}})
                interleave::rounds(benchmark::RegisterBenchmark(name, fn)->Args({n, goods}), 16);
    return bench::runBenchmarks(argc, argv);
}
