// The audit of a 50-line sales slip through the real posting, on a file of years:
// 1,000,000 goods-ledger rows over 50,000 goods and 3 warehouses, 150,000 stock rows,
// 100,000 rows of the customer's money ledger and of the cash account. Beside it the
// bare sqlite3 C API writes the same rows on a plain connection of its own (no functions
// of the program, no temp triggers; the same page cache and sync setting as the
// program's, so both read the same pages from memory): the cash and money rows with
// their running balances, the slip's ledger rows with their running stock, cost and
// profit, the lines' cost, the stock and goods rows, the log line and the month row.
// Each pair runs in interleaved rounds in one process (interleave.h: JXC_BUSY=n busy
// processes beside it, JXC_ROUNDS=n rounds), the rows each run works on written and
// removed untimed around it. Before each run of the program's side its connection is
// brought to a quiet state (a month-row write and the idle step, untimed), since the bare
// side's commits are another connection's writes to it, as the till's are. Each slip sells
// 50 goods no slip before it sold, spread over the warehouse's codes, as a shop's slips
// do (JXC_SAME_GOODS=1: the same 50 goods every time): a slip of goods just sold finds
// their index and stock pages in the page cache. The sequences a clerk meets:
// - BM_AuditSalesSlip50, seq:0 quiet; seq:1 the point-of-sale program (a connection of its
//   own) commits a receipt right before the audit; seq:2 after a long session (hundreds
//   of postings, un-audits and till receipts in the same session first); seq:3 the
//   session's first audit: a new login (the connection opened afresh and its first idle
//   moments run) right before it, the bare side's connection opened afresh too.
// Every audit is the pending panel's 审核 (spxs::checkDj), every un-audit the sales
// query's 取消审核 (unCheckXsdj), with their transactions.
// - BM_SecondAudit: the till commits a receipt, the clerk audits one slip and then
//   another; idle:0 one right after the other, idle:1 with the program's idle moment
//   between (its event loop run until nothing is left due), each side starting from the
//   write-ahead log copied whole, so neither timed commit meets SQLite's mark for a copy
//   by the phase the rounds before left (see there). The second audit is timed;
//   the idle work between is reported beside it (idle_ms: the longest step the event
//   loop ran, median over the rounds, idle_max the longest of all, idle_cpu that step's
//   CPU time, idle_sum all steps of a round).
// - BM_UnauditSalesSlip50: the un-audit of the audited slip beside the bare statements
//   that put back and remove the same rows; till:1 with a till receipt committed between
//   the audit and the un-audit on both sides.
// - BM_AuditLossReport500: a 500-line loss report as a session's first posting (earlier:0,
//   a connection opened afresh), after an earlier posting and a till receipt in a session
//   opened afresh (earlier:1), and after them in the same session run after run
//   (earlier:2): its time must not depend on what the session did before.
// - BM_AuditBigSlip: a slip of 5,000 goods beside the same audit with statement journals
//   spilled to a file past 128 KiB, each in a process of its own (time and peak memory).
// JXC_HARNESS=fresh|prepared|open|defaults|nocheckpoint|notriggers|noquiet runs
// BM_AuditSalesSlip50 the way an outside harness may differ (see Harness below): a
// connection opened afresh before the audit (fresh, and open with the opening timed)
// makes the audit pay for its statements, the month rows' temp schema and its
// warehouse's first sum of the stock rows, and reads about 3x bare where the kept
// session reads 1.3-1.7x; with the temp schema and the sum made untimed (prepared) it
// reads about 1.6x. SQLite's default page cache on the bare side, no checkpoints within
// a commit, no work in the temp triggers, or no quiet moment before the audit leave the
// ratio where it was.
// JXC_BARE_APART=1 runs BM_AuditSalesSlip50's bare side in a process of its own holding
// only SQLite and its connection (an outside harness's bare side), on the same file.
// The file gets no planner statistics; with JXC_OPTIMIZE=1 the program's own optimize
// runs once after a first audit, as at closing. With JXC_BENCH_DIR set, the rows as made
// are kept there (bench_audit.mdb, remade when its layout mark differs) and each run works
// on a copy; opening the copy runs the upgrade's index step, so an index added to the
// table builders reaches it.
#include "foundation/dbo/dbo.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "foundation/para.h"
#include "platform/db/transaction.h"
#include "platform/db/optimize.h"
#include "platform/ui/hooks.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_post.h"
#include "inventory/kcpd_post.h"
#include "purchasing/cgjh_post.h"
#include "sales/xsth_doc.h"
#include "sales/sales_unaudit.h"
#include "sales/spxs_post.h"
#include "sales/spxs_save.h"
#include "interleave.h"
#include "ledger_file.h"
#include "memory_use.h"
#include "random_ledger.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kGoods = 50000;
constexpr int kRows = 1000000;
constexpr int kMoneyRows = 100000;
constexpr int kLines = 50;
const QString kDjh = QStringLiteral("XS17010510001");
// the clerk's next slip, of 50 other goods of the warehouse
const QString kDjh2 = QStringLiteral("XS17010510002");
const QString kDate = QStringLiteral("2017-01-05");


constexpr const char* kLayout = "audit-1";
const QString kLossDjh = QStringLiteral("BS17010510001");

struct File {
    QTemporaryDir dir;
    // the main warehouse's goods with stock, in code order
    std::vector<QString> stocked;
    std::vector<QString> sameGoods;   // JXC_SAME_GOODS=1: every slip sells these
    size_t slipsWritten = 0;
    std::vector<QString> lossGoods;
    File()
    {
        const QString path = dir.path() + QStringLiteral("/jxc.mdb");
        const QString keptDir = qEnvironmentVariable("JXC_BENCH_DIR");
        const QString kept = keptDir + QStringLiteral("/bench_audit.mdb");
        bool made = false;
        if (!keptDir.isEmpty() && QFile::exists(kept) && QFile::copy(kept, path)) {
            DM().ADOConn.open(path);
            made = ADOConn().tableExists(QStringLiteral("bench_layout")) &&
                   getSqlValue(QStringLiteral("select v from bench_layout")) == QLatin1String(kLayout);
            if (made)
                ensureIndexes();
            else {
                DM().ADOConn.close();
                QFile::remove(path);
            }
        }
        if (!made) {
            DM().ADOConn.open(path, true);
            make();
            if (!keptDir.isEmpty()) {
                ADOConn().exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
                QFile::remove(kept);
                QFile::copy(path, kept);
            }
        }
        start();
    }

    // The year of rows, in a new file.
    static void make()
    {
        createAllTables();
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        c.exec(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','二号库'),('100003','三号库')"));
        bench::insertGoods(c, kGoods,
                           "insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gc_sn,gc_cid,g_jj,g_sj,g_pjjj,g_kc,g_xspl,g_jy) "
                           "values (?1,'图书'||?1,'TS'||?1,'本','1000',2,2.5,4,2.5,0,0,0)");
        bench::insertRandomLedger(c, kRows, kGoods,
                                  "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_cbj,gl_sqsl,gl_sqje,"
                                  "gl_kc,gl_kczje,gl_pjjj) values (?1,'B',?2,?3,?4,?5,?6,?6,2.5,0,0,?5,?6,2.5)", true);
        c.exec(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) "
                              "select g_sn,ck_sn,1000,1000,2.5,0 from jxc_goodslist group by g_sn,ck_sn"));
        c.exec(QStringLiteral("update jxc_goods set g_kc=3000"));
        std::mt19937 rnd(8);
        const QDate base(2016, 1, 1);
        sqlite3_stmt* m = c.prepareCached(QStringLiteral(
            "insert into jxc_ysyfk (k_type,k_ghskh,k_rq,k_qcje,k_yfje,k_sfje,k_ljje,k_djlx,gl_djh) "
            "values ('kh','100001',?1,0,?2,?3,0,'XS','M')"));
        sqlite3_stmt* x = c.prepareCached(QStringLiteral(
            "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_chk,xj_ljje) values (?1,'M','商品销售',?2,'现金','1',0)"));
        for (int i = 0; i < kMoneyRows; ++i) {
            const QByteArray d = base.addDays(i % 366).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            sqlite3_bind_text(m, 1, d.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(m, 2, double(rnd() % 1000));
            sqlite3_bind_double(m, 3, double(rnd() % 500));
            c.check(sqlite3_step(m));
            sqlite3_reset(m);
            sqlite3_bind_text(x, 1, d.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(x, 2, double(rnd() % 500));
            c.check(sqlite3_step(x));
            sqlite3_reset(x);
        }
        c.exec(QStringLiteral("create table bench_layout (v text)"));
        c.exec(QStringLiteral("insert into bench_layout (v) values (?1)"), {{QString(), QLatin1String(kLayout)}});
        tr.commit();
    }

    void start()
    {
        db::Database& c = ADOConn();
        // the program's folder, where its statement book is kept from session to session
        setAppDir(dir.path());
        c.setStatementBook(statementBookFile());
        loginAName = QStringLiteral("admin");
        loginASn = QStringLiteral("100001");
        loginRSn = QStringLiteral("100001");
        csKc = QStringLiteral("0");
        csKp = QStringLiteral("0");
        db::DataSet q(&c);
        q.setSql(QStringLiteral("select g_sn from jxc_kcsp where ck_sn='100001' order by g_sn"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            stocked.push_back(q.fieldByName(QStringLiteral("g_sn")).asString());
        if (qEnvironmentVariableIntValue("JXC_SAME_GOODS") == 1)
            sameGoods = nextGoods(kLines);
        // the loss report's goods: spread over the warehouse's stock rows
        q.setSql(QStringLiteral("select g_sn from jxc_kcsp where ck_sn='100001' and id%60=7 order by g_sn limit 500"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            lossGoods.push_back(q.fieldByName(QStringLiteral("g_sn")).asString());
        // the month rows of the slip's month exist, as after the first posting of a month
        writeSlip();
        spxs::checkDj(kDjh);
        undo();
        if (qEnvironmentVariableIsSet("JXC_OPTIMIZE"))
            db::optimize(c);
        const QByteArray path = (dir.path() + QStringLiteral("/jxc.mdb")).toUtf8();
        if (sqlite3_open_v2(path.constData(), &till, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("till connection");
        sqlite3_busy_timeout(till, 5000);
        // The bare side: a plain connection with the program's page cache and sync setting
        // (the log mode is the file's), nothing else of the program.
        if (sqlite3_open_v2(path.constData(), &bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("bare connection");
        sqlite3_busy_timeout(bare, 5000);
        sqlite3_exec(bare, "pragma synchronous=NORMAL;pragma cache_size=-262144;pragma mmap_size=0", nullptr, nullptr,
                     nullptr);
    }
    ~File()
    {
        sqlite3_close(till);
        sqlite3_close(bare);
    }

    // The program's connection as a quiet session has it: whatever other connections (the
    // bare side, the till) wrote since it last looked is taken in, untimed, through a
    // month-row write and the idle step, so the next posting finds no one else's moves.
    static void quiet()
    {
        updateCkKcjs(QStringLiteral("100001"), kDate.left(7));
        refreshStockTotals(StockRefresh::BeforeClosing);
    }

    // The write-ahead log copied whole into the file (after the copy the program's copier
    // has under way), so the next commit of either connection starts it again from its
    // head. False when a reader still held an older part of it.
    static bool copyLog() { return ADOConn().checkpoint(); }

    // What the till writes for one receipt: header, line, its "99" ledger row and the stock move.
    void tillReceipt()
    {
        ++receipts;
        const std::string n = std::to_string(receipts);
        const std::string sql =
            "begin immediate;"
            "insert into jxc_posxsd (gl_djh,pos_xsrq,kh_sn,ck_sn,pos_yfje,pos_sfje,a_name,u_sn) values ('XS99" + n +
            "','2017-01-05 10:00:00','100001','100001',4,4,'王丽','100001');"
            "insert into jxc_posxssp (gl_djh,g_sn,pos_dj,pos_sl,pos_zje,a_name) values ('XS99" + n + "','10049999',4,1,4,'王丽');"
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_fdmc) values "
            "('xs','XS99" + n + "','2017-01-05 10:00:00','10049999','100001',1,4,4,'99');"
            "update jxc_kcsp set kc_sl=kc_sl-1,kc_zsl=kc_zsl-1 where g_sn='10049999' and ck_sn='100001';"
            "commit";
        if (sqlite3_exec(till, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(till));
    }

    sqlite3* till = nullptr;
    sqlite3* bare = nullptr;
    int receipts = 0;

    // The goods of a shop's next slip: n other goods of the warehouse each time, spread
    // over its codes (a slip of fifty titles rarely holds two that share an index page),
    // so a slip meets the pages of goods the slips before it did not sell.
    std::vector<QString> nextGoods(size_t n)
    {
        const size_t stride = std::max<size_t>(1, stocked.size() / n);
        // successive slips start far apart within the stride, not on the neighbour's pages
        const size_t start = (slipsWritten++ * 389) % stride;
        std::vector<QString> goods;
        for (size_t i = 0; i < n && start + i * stride < stocked.size(); ++i)
            goods.push_back(stocked[start + i * stride]);
        return goods;
    }

    // The slip as the sales window saves it for the audit: pending, 50 lines of goods
    // no slip before it sold (or the same goods each time with JXC_SAME_GOODS=1). The
    // audit is the pending panel's 审核 (spxs::checkDj: the header marked, then posted).
    void writeSlip(const QString& djh = kDjh) { writeSlip(djh, sameGoods.empty() ? nextGoods(kLines) : sameGoods); }
    static void writeSlip(const QString& djh, const std::vector<QString>& goods)
    {
        const QString& kDjh = djh;
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_yhje,ls_hkje,"
                               "ls_fpje,ls_fpno,ls_yf,ls_bzf,ls_yffs,ls_note,ls_jsfs,ls_kmmc,ls_status,ls_checker,"
                               "ls_chkrq,ls_dhbz,a_name,gl_djh2) values (?1,'100001','100001','100001',?2,?3,?3,0,0,0,'',"
                               "0,0,'','',1,'现金',0,'','',0,'admin','')"),
                {{QString(), kDjh}, {QString(), kDate}, {QString(), 8.0 * double(goods.size())}});
        for (const QString& g : goods)
            execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_je,ls_zje,ls_cbj,ls_zcb,"
                                   "ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_dzl,ls_zhje,ls_cksl,ls_qxsl,t_zp,id2) values "
                                   "(?1,?2,'admin',4,2,8,8,2.5,5,0,4,0,0,1,0,2,2,'',0)"),
                    {{QString(), kDjh}, {QString(), g}});
        tr.commit();
    }

    // The connection opened afresh: what the session kept (its statements, the stock
    // totals of its temp schema, its readers) goes, as at a new login.
    void newSession() const
    {
        DM().ADOConn.close();
        DM().ADOConn.open(dir.path() + QStringLiteral("/jxc.mdb"));
        DM().ADOConn.setStatementBook(statementBookFile());
    }

    // A new login: the connection opened afresh as the program opens its file, then its
    // first idle moments (where the month rows' temp schema and each warehouse's kept
    // total are made, and the statements the last session kept are prepared) until that
    // is done.
    void login() const
    {
        newSession();
        prepareMonthRows();
        const auto start = std::chrono::steady_clock::now();
        const QString warehouses = getSqlValue(QStringLiteral("select count(*) from jxc_ckxx"));
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (getSqlValue(QStringLiteral("select count(*) from sqlite_temp_master where name='kcsp_total'")) ==
                    QLatin1String("1") &&
                getSqlValue(QStringLiteral("select count(*) from temp.kcsp_total")) == warehouses &&
                ADOConn().aheadLeft() == 0)
                break;
        }
    }

    // The bare side's connection opened afresh too (its page cache empty).
    void reopenBare()
    {
        const QByteArray path = (dir.path() + QStringLiteral("/jxc.mdb")).toUtf8();
        sqlite3_close(bare);
        if (sqlite3_open_v2(path.constData(), &bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("bare connection");
        sqlite3_busy_timeout(bare, 5000);
        sqlite3_exec(bare, "pragma synchronous=NORMAL;pragma cache_size=-262144;pragma mmap_size=0", nullptr, nullptr,
                     nullptr);
    }

    // A pending loss report of 500 lines in the main warehouse, one piece each.
    void writeLossReport() const
    {
        db::Database& c = ADOConn();
        db::Transaction tr(c);
        execSql(QStringLiteral("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,u_sn,bs_note,a_name) "
                               "values (?1,'100001',?2,0,'100001','','admin')"),
                {{QString(), kLossDjh}, {QString(), kDate}});
        for (const QString& g : lossGoods)
            execSql(QStringLiteral("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values (?1,?2,1,2.5,2.5,'admin')"),
                    {{QString(), kLossDjh}, {QString(), g}});
        tr.commit();
    }

    void undoLossReport() const
    {
        bsby::unCheck(kLossDjh);
        execSql(QStringLiteral("delete from jxc_bssp where gl_djh=?1"), {{QString(), kLossDjh}});
        execSql(QStringLiteral("delete from jxc_bsd where gl_djh=?1"), {{QString(), kLossDjh}});
    }

    static void undo(const QString& djh = kDjh)
    {
        unCheckLsxsd(findAuditedSalesDoc(djh));
        execSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?1"), {{QString(), djh}});
        execSql(QStringLiteral("delete from jxc_lsxsd where gl_djh=?1"), {{QString(), djh}});
    }
};

File& file()
{
    static File f;
    return f;
}

// The clerk's answers: Yes to the un-audit's question (and OK to any notice).
struct AnswerYes : ui::Hooks {
    AnswerYes() { ui::setHooks(this); }
    ~AnswerYes() override { ui::setHooks(nullptr); }
    int message(const ui::MessageRequest& req) override
    {
        last = req.text;
        return (req.buttons & ui::Yes) ? ui::Yes : ui::Ok;
    }
    QString last;
    int execDialog(QDialog*) override { return 0; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    bool printerDialog(QWidget*, QPrinter*) override { return false; }
};

// A 500-line loss report audited as a session's first posting (argument 0), or after an
// earlier posting (the 50-line slip) and a till receipt in the same session (1).
void BM_AuditLossReport500(benchmark::State& state)
{
    File& f = file();
    const bool earlier = state.range(0) != 0;
    const bool sameSession = state.range(0) == 2;
    for (auto _ : state) {
        state.PauseTiming();
        if (!sameSession)
            f.newSession();
        f.writeLossReport();
        if (earlier) {
            f.writeSlip();
            spxs::checkDj(kDjh);
            f.tillReceipt();
        }
        state.ResumeTiming();
        bsby::checkDJ(kLossDjh);
        state.PauseTiming();
        f.undoLossReport();
        if (earlier)
            f.undo();
        refreshStockTotals(StockRefresh::BeforeClosing);
        state.ResumeTiming();
    }
}

struct Bare {
    sqlite3* h;
    std::vector<sqlite3_stmt*> stmts;
    sqlite3_stmt* prep(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        stmts.push_back(st);
        return st;
    }
    ~Bare()
    {
        for (auto* st : stmts)
            sqlite3_finalize(st);
    }
};

double stepDouble(sqlite3_stmt* st)
{
    const double v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
    sqlite3_reset(st);
    return v;
}

void runStep(sqlite3_stmt* st)
{
    sqlite3_step(st);
    sqlite3_reset(st);
}

// The rows the posting writes, written straight: each statement prepared once per pass.
// Kept out of line so an instruction profile can be limited to it (callgrind --toggle-collect).
[[gnu::noinline]] void bareAudit(sqlite3* h, const char* djh = "XS17010510001")
{
    Bare b{h, {}};
    const char* rq = "2017-01-05";
    sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr);
    sqlite3_stmt* hdr = b.prep("select a.id,a.ls_sfje,a.ls_yfje,b.u_name,c.kh_name,d.ck_name from jxc_lsxsd a "
                               "join jxc_user b on a.u_sn=b.u_sn join jxc_khxx c on a.kh_sn=c.kh_sn "
                               "join jxc_ckxx d on a.ck_sn=d.ck_sn where a.gl_djh=?1 limit 1");
    sqlite3_bind_text(hdr, 1, djh, -1, SQLITE_STATIC);
    sqlite3_step(hdr);
    const qint64 hid = sqlite3_column_int64(hdr, 0);
    const double sf = sqlite3_column_double(hdr, 1);
    sqlite3_reset(hdr);
    // the header marked audited, its pending copies gone
    sqlite3_stmt* mark = b.prep("update jxc_lsxsd set ls_status=1,ls_checker='admin',ls_chkrq=?2 where id=?1");
    sqlite3_bind_int64(mark, 1, hid);
    sqlite3_bind_text(mark, 2, rq, -1, SQLITE_STATIC);
    runStep(mark);
    sqlite3_stmt* copies = b.prep("delete from jxc_lsxsd where ls_status=0 and gl_djh=?1");
    sqlite3_bind_text(copies, 1, djh, -1, SQLITE_STATIC);
    runStep(copies);
    sqlite3_exec(h, "update jxc_user set u_xspl=coalesce(u_xspl,0)+1 where u_sn='100001'", nullptr, nullptr, nullptr);
    // cash row and its running balance
    sqlite3_stmt* xPrev = b.prep("select xj_ljje from jxc_xjyh where xj_kmmc='现金' and xj_rq<=?1 order by xj_rq desc,id desc limit 1");
    sqlite3_bind_text(xPrev, 1, rq, -1, SQLITE_STATIC);
    const double xb = stepDouble(xPrev);
    sqlite3_stmt* xIns = b.prep("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,"
                                "xj_note,a_name,xj_chk,xj_ljje) values (?1,?2,'商品销售',?3,'默认员工','普通客户','100001',"
                                "'主仓库','现金','','admin','1',?4)");
    sqlite3_bind_text(xIns, 1, rq, -1, SQLITE_STATIC);
    sqlite3_bind_text(xIns, 2, djh, -1, SQLITE_STATIC);
    sqlite3_bind_double(xIns, 3, sf);
    sqlite3_bind_double(xIns, 4, xb + sf);
    runStep(xIns);
    // money-ledger row and the customer's balance
    sqlite3_stmt* kPrev = b.prep("select k_ljje from jxc_ysyfk where k_type='kh' and k_ghskh='100001' and k_rq<=?1 "
                                 "order by k_rq desc,id desc limit 1");
    sqlite3_bind_text(kPrev, 1, rq, -1, SQLITE_STATIC);
    const double kb = stepDouble(kPrev);
    sqlite3_stmt* kIns = b.prep("insert into jxc_ysyfk (k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_ljje,k_yfje,"
                                "k_type,k_djlx,k_djtxt,k_note,k_flag,k_rq,gl_djh) values ('100001','admin','100001','现金',"
                                "?1,0,0,?2,?1,'kh','XS','商品销售单','',1,?3,?4)");
    sqlite3_bind_double(kIns, 1, sf);
    sqlite3_bind_double(kIns, 2, kb);
    sqlite3_bind_text(kIns, 3, rq, -1, SQLITE_STATIC);
    sqlite3_bind_text(kIns, 4, djh, -1, SQLITE_STATIC);
    runStep(kIns);
    sqlite3_stmt* kh = b.prep("update jxc_khxx set kh_lwje=?1 where kh_sn='100001'");
    sqlite3_bind_double(kh, 1, kb);
    runStep(kh);
    // the lines: linked to their ledger rows, one ledger row each
    sqlite3_stmt* id2 = b.prep("update jxc_lsxssp set id2=id,ls_qxsl=0 where gl_djh=?1");
    sqlite3_bind_text(id2, 1, djh, -1, SQLITE_STATIC);
    runStep(id2);
    sqlite3_stmt* gl = b.prep(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,gl_dzl,"
        "u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,gl_pjjj,gl_kczje,"
        "gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,gl_tax,gl_taxdj,gl_taxje,gl_je,gl_lsj,gl_cbj,gl_zcb,id2,gl_djh2) "
        "select 'xs',?1,h.ls_xsrq,b.g_sn,g.g_name,g.g_jm,g.dw_name,b.ls_dj,b.ls_sl,b.ls_zje,b.ls_je-b.ls_zcb,b.ls_dzl,"
        "'默认员工',b.a_name,h.ck_sn,'主仓库',h.kh_sn,'普通客户',g.gg_name,g.color_name,b.ls_sl,'',0,0,g.g_pjjj,0,'admin',"
        "?2,0,0,h.ls_note,b.ls_tax,b.ls_taxdj,b.ls_taxje,b.ls_je,b.ls_lsj,b.ls_cbj,b.ls_zcb,b.id2,h.gl_djh2 "
        "from jxc_lsxssp b join jxc_goods g on g.g_sn=b.g_sn join jxc_lsxsd h on h.id=?3 where b.gl_djh=?1 order by b.id");
    sqlite3_bind_text(gl, 1, djh, -1, SQLITE_STATIC);
    sqlite3_bind_text(gl, 2, rq, -1, SQLITE_STATIC);
    sqlite3_bind_int64(gl, 3, hid);
    runStep(gl);
    sqlite3_stmt* rows = b.prep("select id,g_sn,gl_sl,id2 from jxc_goodslist where gl_djh=?1 and gl_flag='xs' order by id");
    sqlite3_stmt* kc = b.prep("update jxc_kcsp set kc_xssl=kc_xssl+?1,kc_sl=kc_sl-?1,kc_zsl=kc_zsl-?1 "
                              "where ck_sn='100001' and g_sn=?2");
    sqlite3_stmt* gd = b.prep("update jxc_goods set g_kc=g_kc-?1,g_xspl=coalesce(g_xspl,0)+1 where g_sn=?2");
    sqlite3_stmt* prev = b.prep("select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=?1 and ck_sn='100001' "
                                "and (gl_kdrq<?2 or (gl_kdrq=?2 and id<?3)) order by gl_kdrq desc,id desc limit 1");
    sqlite3_stmt* upd = b.prep("update jxc_goodslist set gl_sqsl=?1,gl_sqje=?2,gl_pjjj=?3,gl_kc=?4,gl_kczje=?5,"
                               "gl_cbj=?3,gl_zcb=?3*gl_sl,gl_lr=gl_je-?3*gl_sl where id=?6");
    // the line's cost: the average the goods leave at
    sqlite3_stmt* cost = b.prep("update jxc_lsxssp set ls_cbj=?1,ls_zcb=?1*ls_sl where id=?2");
    sqlite3_bind_text(rows, 1, djh, -1, SQLITE_STATIC);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(rows, 0);
        const std::string g = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        const double sl = sqlite3_column_double(rows, 2);
        sqlite3_bind_double(kc, 1, sl);
        sqlite3_bind_text(kc, 2, g.c_str(), -1, SQLITE_TRANSIENT);
        runStep(kc);
        sqlite3_bind_double(gd, 1, sl);
        sqlite3_bind_text(gd, 2, g.c_str(), -1, SQLITE_TRANSIENT);
        runStep(gd);
        sqlite3_bind_text(prev, 1, g.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(prev, 2, rq, -1, SQLITE_STATIC);
        sqlite3_bind_int64(prev, 3, id);
        double q = 0, a = 0, v = 0;
        if (sqlite3_step(prev) == SQLITE_ROW) {
            q = sqlite3_column_double(prev, 0);
            a = sqlite3_column_double(prev, 1);
            v = sqlite3_column_double(prev, 2);
        }
        sqlite3_reset(prev);
        sqlite3_bind_double(upd, 1, q);
        sqlite3_bind_double(upd, 2, v);
        sqlite3_bind_double(upd, 3, a);
        sqlite3_bind_double(upd, 4, q - sl);
        sqlite3_bind_double(upd, 5, a * (q - sl));
        sqlite3_bind_int64(upd, 6, id);
        runStep(upd);
        sqlite3_bind_double(cost, 1, a);
        sqlite3_bind_int64(cost, 2, sqlite3_column_int64(rows, 3));
        runStep(cost);
    }
    sqlite3_reset(rows);
    sqlite3_exec(h, "insert into jxc_log (log_time,a_name,log_note) values ('2017-01-05 10:00:00','admin','审核销售单');"
                    "update jxc_kcjs set js_sl=js_sl-100,js_zje=js_zje-250 where js_rq='2017-01' and ck_sn='100001'",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
}

void bareExec(sqlite3* h, const std::string& sql)
{
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
}

void bareUndo(sqlite3* h, const std::string& djh = "XS17010510001")
{
    const std::string d = "'" + djh + "'";
    bareExec(h, "begin immediate;"
                "update jxc_kcsp set kc_xssl=kc_xssl-2,kc_sl=kc_sl+2,kc_zsl=kc_zsl+2 where ck_sn='100001' and g_sn in "
                "(select g_sn from jxc_lsxssp where gl_djh=" + d + ");"
                "update jxc_goods set g_kc=g_kc+2 where g_sn in (select g_sn from jxc_lsxssp where gl_djh=" + d + ");"
                "update jxc_kcjs set js_sl=js_sl+100,js_zje=js_zje+250 where js_rq='2017-01' and ck_sn='100001';"
                "delete from jxc_goodslist where gl_djh=" + d + ";"
                "delete from jxc_xjyh where gl_djh=" + d + ";"
                "delete from jxc_ysyfk where gl_djh=" + d + ";"
                "delete from jxc_lsxssp where gl_djh=" + d + ";"
                "delete from jxc_lsxsd where gl_djh=" + d + ";"
                "commit");
}

// What the un-audit removes and puts back, written straight: the log line, the stock and
// goods totals, the month row, the slip's ledger, cash and money rows, its status.
[[gnu::noinline]] void bareUnaudit(sqlite3* h)
{
    bareExec(h, "begin immediate;"
                "insert into jxc_log (log_time,a_name,log_note) values ('2017-01-05 10:00:00','admin',"
                "'取消审核商品销售单XS17010510001');"
                "update jxc_kcsp set kc_xssl=kc_xssl-2,kc_sl=kc_sl+2,kc_zsl=kc_zsl+2 where ck_sn='100001' and g_sn in "
                "(select g_sn from jxc_lsxssp where gl_djh='XS17010510001');"
                "update jxc_goods set g_kc=g_kc+2,g_xspl=g_xspl-1 where g_sn in "
                "(select g_sn from jxc_lsxssp where gl_djh='XS17010510001');"
                "update jxc_kcjs set js_sl=js_sl+100,js_zje=js_zje+250 where js_rq='2017-01' and ck_sn='100001';"
                "delete from jxc_goodslist where gl_djh='XS17010510001';"
                "delete from jxc_xjyh where gl_djh='XS17010510001';"
                "delete from jxc_ysyfk where gl_djh='XS17010510001';"
                "update jxc_lsxsd set ls_status=0,ls_chkrq='',ls_checker='',ls_hkje=0 where gl_djh='XS17010510001';"
                "commit");
}

void deleteSlip()
{
    execSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?1"), {{QString(), kDjh}});
    execSql(QStringLiteral("delete from jxc_lsxsd where gl_djh=?1"), {{QString(), kDjh}});
}

// The program idles: its event loop runs until nothing is left due (or half a second
// has passed). The longest single step and the sum of all are kept for the report.
struct IdleWork {
    std::vector<double> longestPerRun, totalPerRun, longestCpuPerRun;
    void run()
    {
        double most = 0, sum = 0, mostCpu = 0;
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            const double c0 = interleave::threadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            most = std::max(most, ms);
            mostCpu = std::max(mostCpu, interleave::threadCpuMs() - c0);
            sum += ms;
            if (getSqlValue(QStringLiteral("select count(*) from jxc_kcjs_due")).toInt() == 0)
                break;
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500))
                break;
        }
        longestPerRun.push_back(most);
        longestCpuPerRun.push_back(mostCpu);
        totalPerRun.push_back(sum);
    }
    void report(benchmark::State& state) const
    {
        if (longestPerRun.empty())
            return;
        state.counters["idle_ms"] = interleave::median(longestPerRun);
        state.counters["idle_max"] = *std::max_element(longestPerRun.begin(), longestPerRun.end());
        state.counters["idle_sum"] = interleave::median(totalPerRun);
        state.counters["idle_cpu"] = interleave::median(longestCpuPerRun);   // the longest step's CPU time
    }
};

// The program's audit of the slip beside the bare statements writing the same rows on a
// plain connection of their own, in interleaved rounds (interleave.h). seq:0 quiet;
// seq:1 the till commits a receipt right before each audit; seq:2 the same as 0 after a
// long session.
// A process started on this program itself (the settings given in its environment; an
// empty value removes the variable) that answers each line it is sent with one line.
struct Helper {
    pid_t pid = -1;
    FILE* to = nullptr;
    FILE* from = nullptr;
    explicit Helper(const std::vector<std::pair<const char*, QByteArray>>& env)
    {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0)
            throw std::runtime_error("pipe");
        pid = fork();
        if (pid == 0) {
            dup2(down[0], 0);
            dup2(up[1], 1);
            for (int fd : {down[0], down[1], up[0], up[1]})
                close(fd);
            for (const auto& [name, value] : env)
                if (value.isEmpty())
                    unsetenv(name);
                else
                    setenv(name, value.constData(), 1);
            unsetenv("JXC_BUSY");
            execl("/proc/self/exe", "bench_audit", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(down[0]);
        close(up[1]);
        to = fdopen(down[1], "w");
        from = fdopen(up[0], "r");
    }
    std::string ask(const char* line)
    {
        std::fputs(line, to);
        std::fputc('\n', to);
        std::fflush(to);
        char answer[256];
        if (!std::fgets(answer, sizeof answer, from))
            throw std::runtime_error("a helper process gave no answer");
        return answer;
    }
    ~Helper()
    {
        std::fclose(to);
        std::fclose(from);
        waitpid(pid, nullptr, 0);
    }
};

// JXC_BARE_APART=1: the bare side in a process of its own (a plain program holding only
// SQLite and its connection, as an outside harness runs it) on the benchmark's file.
struct BareProcess : Helper {
    explicit BareProcess(const File& f)
        : Helper({{"JXC_SERVE", "bare"}, {"JXC_BARE_FILE", (f.dir.path() + QStringLiteral("/jxc.mdb")).toUtf8()}})
    {
    }
    interleave::Sample run()
    {
        interleave::Sample s;
        if (std::sscanf(ask("run").c_str(), "%lf %lf %lf %lf %lf %lf", &s.wall, &s.cpu, &s.switches, &s.waits,
                        &s.faults, &s.reads) != 6)
            throw std::runtime_error("the bare process gave no figures");
        return s;
    }
    void undo() { ask("undo"); }
};

// The pages a run read into its connection's page cache from the file (through the
// system's cache: another connection's commit empties a connection's cache, so each side
// reads again what it needs), median over the rounds: the counter "<side>_pages".
struct PagesRead {
    std::vector<double> perRun;
    void start(sqlite3* h)
    {
        int cur = 0, hi = 0;
        sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_MISS, &cur, &hi, 1);
    }
    void stop(sqlite3* h)
    {
        int cur = 0, hi = 0;
        sqlite3_db_status(h, SQLITE_DBSTATUS_CACHE_MISS, &cur, &hi, 0);
        perRun.push_back(cur);
    }
    void report(benchmark::State& state, const std::string& side) const
    {
        state.counters[side + "_pages"] = interleave::median(perRun);
    }
};

// JXC_HARNESS: one way an outside harness may differ from this benchmark, to see which of
// them moves the 50-line audit's ratio (BM_AuditSalesSlip50; one at a time, or several
// separated by commas):
//  - fresh: the program's connection is opened afresh before each audit (untimed), so the
//    audit prepares its statements and reads the schema itself;
//  - prepared: the same, but the opened connection's month-row schema and kept warehouse
//    totals are made untimed too (File::quiet), so the audit pays only for preparing its
//    statements;
//  - open: the connection opened afresh with the opening timed as part of the audit;
//  - defaults: the bare connection keeps SQLite's own page cache and memory map;
//  - nocheckpoint: no connection checkpoints within a commit; the log is checkpointed
//    untimed before each run instead;
//  - notriggers: the month rows' temp triggers on the stock rows do nothing (a measure
//    only: the session's kept warehouse totals then go wrong);
//  - noquiet: the program's audit is not brought to a quiet state first: it takes in
//    the other connection's commits and its idle work left due itself.
struct Harness {
    bool fresh = false, prepared = false, open = false, defaults = false, noCheckpoint = false, noTriggers = false, noQuiet = false;
    Harness()
    {
        const QStringList ways = qEnvironmentVariable("JXC_HARNESS").split(QLatin1Char(','), Qt::SkipEmptyParts);
        prepared = ways.contains(QLatin1String("prepared"));
        fresh = prepared || ways.contains(QLatin1String("fresh"));
        open = ways.contains(QLatin1String("open"));
        defaults = ways.contains(QLatin1String("defaults"));
        noCheckpoint = ways.contains(QLatin1String("nocheckpoint"));
        noTriggers = ways.contains(QLatin1String("notriggers"));
        noQuiet = ways.contains(QLatin1String("noquiet"));
    }
    // The program's connection as each of these ways leaves it (after every opening).
    void setUp() const
    {
        if (noCheckpoint)
            ADOConn().exec(QStringLiteral("pragma wal_autocheckpoint=0"));
        if (noTriggers) {
            refreshStockTotals(StockRefresh::BeforeClosing);   // the temp schema made, then emptied of work
            for (const char* t : {"kcsp_total_i", "kcsp_total_d", "kcsp_total_u", "kcsp_total_m"}) {
                ADOConn().exec(QStringLiteral("drop trigger if exists temp.%1").arg(QLatin1String(t)));
                ADOConn().exec(QStringLiteral("create temp trigger %1 after update of g_sn on jxc_kcsp begin select 1; end")
                                   .arg(QLatin1String(t)));
            }
        }
    }
    void setUpBare(sqlite3* h) const
    {
        if (defaults) {
            // what a connection opened with nothing set has (the memory map as this SQLite is built)
            sqlite3* plain = nullptr;
            std::string mmap = "pragma mmap_size=0";
            if (sqlite3_open_v2(sqlite3_db_filename(h, "main"), &plain, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(plain, "pragma mmap_size", -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW)
                    mmap = "pragma mmap_size=" + std::to_string(sqlite3_column_int64(st, 0));
                sqlite3_finalize(st);
            }
            sqlite3_close(plain);
            sqlite3_exec(h, ("pragma cache_size=-2000;" + mmap).c_str(), nullptr, nullptr, nullptr);
            std::fprintf(stderr, "bare side: cache_size=-2000, %s\n", mmap.c_str());
        }
        if (noCheckpoint)
            sqlite3_exec(h, "pragma wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    }
    void checkpoint(sqlite3* h) const
    {
        if (noCheckpoint)
            sqlite3_exec(h, "pragma wal_checkpoint(truncate)", nullptr, nullptr, nullptr);
    }
};

void BM_AuditSalesSlip50(benchmark::State& state)
{
    File& f = file();
    const Harness way;
    way.setUp();
    way.setUpBare(f.bare);
    const bool till = state.range(0) == 1;
    const bool login = state.range(0) == 3;
    if (state.range(0) == 2) {
        static bool longSession = false;
        if (!longSession) {
            // a clerk's day: audits, un-audits and till receipts, hundreds of each
            for (int i = 0; i < 300; ++i) {
                f.writeSlip();
                spxs::checkDj(kDjh);
                f.tillReceipt();
                if (i % 3 == 0)
                    QCoreApplication::processEvents();
                f.undo();
            }
            longSession = true;
        }
    }
    PagesRead audit, bare;
    std::optional<BareProcess> apart;
    if (qEnvironmentVariableIntValue("JXC_BARE_APART") == 1)
        apart.emplace(f);
    interleave::run(state, {
        {.name = "audit", .run = [&f, &way] {
             if (way.open) {
                 DM().ADOConn.open(f.dir.path() + QStringLiteral("/jxc.mdb"));
                 DM().ADOConn.setStatementBook(statementBookFile());
                 way.setUp();
             }
             spxs::checkDj(kDjh);
         },
         .prepare = [&f, &audit, &way, till, login] {
             if (!way.noQuiet)
                 File::quiet();
             if (till)
                 f.tillReceipt();
             f.writeSlip();
             if (login)
                 f.login();
             if (way.fresh) {
                 f.newSession();
                 way.setUp();
                 if (way.prepared)
                     File::quiet();
             }
             way.checkpoint(f.bare);
             if (way.open)
                 DM().ADOConn.close();
             else
                 audit.start(ADOConn().handle());
         },
         .after = [&audit, &way] {
             if (!way.open)
                 audit.stop(ADOConn().handle());
             File::undo();
         }},
        apart ? interleave::Contender{.name = "bare", .prepare = [&f, till] {
                                          if (till)
                                              f.tillReceipt();
                                          f.writeSlip();
                                      },
                                      .after = [&apart] { apart->undo(); },
                                      .timed = [&apart] { return apart->run(); }}
              : interleave::Contender{.name = "bare", .run = [&f] { bareAudit(f.bare); },
                                      .prepare = [&f, &bare, &way, till, login] {
                                          if (till)
                                              f.tillReceipt();
                                          f.writeSlip();
                                          if (login)
                                              f.reopenBare();
                                          way.checkpoint(f.bare);
                                          bare.start(f.bare);
                                      },
                                      .after = [&f, &bare] {
                                          bare.stop(f.bare);
                                          bareUndo(f.bare);
                                      }},
    });
    audit.report(state, "audit");
    if (!apart)
        bare.report(state, "bare");
}

// The till commits a receipt, then the clerk audits a slip and right after it (idle:0),
// or after the program's idle moment (idle:1), the next one: the second audit is timed.
// After it the program idles (untimed), as it does in the shop before the clerk's next
// step (with idle:0 the first audit's pinned moment would otherwise stay open through the
// other side's round, and no copy of the log could pass it). Each side starts from the log
// copied whole, so its first commit starts the log again from its head: a side's round
// writes about as many log pages as SQLite's mark for a copy (1,000), and without it the
// un-audits right after one side's copy left the next side's timed commit on the mark
// round after round (the bare side copying ~1,000 pages inside its timed audit; the
// program's, when it ran twice in a row, at its 2,000-page backstop, its copier's copy
// still under way when the un-audits began). log_held counts the rounds whose log could
// not be copied whole first (a reader still holding an older part of it).
void BM_SecondAudit(benchmark::State& state)
{
    File& f = file();
    const bool idle = state.range(0) != 0;
    IdleWork work;
    int logHeld = 0;
    const auto writeBoth = [&f] {
        f.writeSlip();
        f.writeSlip(kDjh2);
    };
    const auto copyLog = [&logHeld] {
        if (!File::copyLog())
            ++logHeld;
    };
    interleave::run(state, {
        {.name = "audit", .run = [] { spxs::checkDj(kDjh2); },
         .prepare = [&f, &work, writeBoth, copyLog, idle] {
             copyLog();
             File::quiet();
             writeBoth();
             f.tillReceipt();
             spxs::checkDj(kDjh);
             if (idle)
                 work.run();
         },
         .after = [] {
             refreshStockTotals(StockRefresh::BeforeClosing);
             File::undo(kDjh2);
             File::undo(kDjh);
         }},
        {.name = "bare", .run = [&f] { bareAudit(f.bare, "XS17010510002"); },
         .prepare = [&f, writeBoth, copyLog] {
             copyLog();
             writeBoth();
             f.tillReceipt();
             bareAudit(f.bare);
         },
         .after = [&f] {
             bareUndo(f.bare, "XS17010510002");
             bareUndo(f.bare);
         }},
    });
    work.report(state);
    state.counters["log_held"] = logHeld;
}

// The un-audit of the audited slip (its collection rows, stock, ledger and balances)
// through what the sales query's 取消审核 calls (unCheckXsdj: its refusals checked, its
// question answered Yes) beside the bare statements that put back and remove the same
// rows on their own connection, in interleaved rounds. till:0 right after the audit;
// till:1 the till commits a receipt between the audit and the un-audit, as it does all
// day: both sides then find their page cache dropped by that commit; till:2 a new login
// between them (both connections opened afresh, the program's first idle moments run).
void BM_UnauditSalesSlip50(benchmark::State& state)
{
    File& f = file();
    const bool till = state.range(0) == 1;
    const bool fresh = state.range(0) == 2;
    // noquiet: no quiet moment before the audit the un-audit follows; nocheckpoint: no
    // copy of the log on either side (each emptied untimed before its run)
    const Harness way;
    way.setUp();
    way.setUpBare(f.bare);
    AnswerYes yes;
    interleave::run(state, {
        {.name = "unaudit", .run = [&yes] {
             if (!unCheckXsdj(kDjh))
                 throw std::runtime_error("the un-audit refused: " + yes.last.toStdString());
         },
         .prepare = [&f, &way, till, fresh] {
             if (!way.noQuiet)
                 File::quiet();
             f.writeSlip();
             spxs::checkDj(kDjh);
             if (till)
                 f.tillReceipt();
             if (fresh) {
                 f.login();
                 way.setUp();
             }
             way.checkpoint(f.bare);
         },
         .after = deleteSlip},
        {.name = "bare", .run = [&f] { bareUnaudit(f.bare); },
         .prepare = [&f, &way, till, fresh] {
             f.writeSlip();
             bareAudit(f.bare);
             if (till)
                 f.tillReceipt();
             if (fresh) {
                 f.reopenBare();
                 way.setUpBare(f.bare);
             }
             way.checkpoint(f.bare);
         },
         .after = deleteSlip},
    });
}

// The big postings: a document of 5,000 goods with stock audited on the year's file
// through what its window's 审核 calls, with its transactions (a sales slip, a customer
// return, a transfer to the second warehouse, a stock-take, a purchase receipt), beside
// the same audit whose SQLite writes statement journals to a temporary file once they
// pass a spill limit (JXC_SPILL, bytes; 131071 as the program had it before its journals
// stayed in memory). The goods are one in ten of the main warehouse's, spread over the
// codes (shape 0), or 5,000 neighbours in code order (shape 1). SQLite takes the limit
// only before its first use, so each run is a process of its own, started afresh for that
// run on a fresh copy of the file written through to the disk (no dirty pages of one
// form's copy flushed while the other runs); the form that starts turns each round. Two
// long-lived processes, one per form, read about 1.16x apart with both forms alike:
// whatever one process's heap, file copy or core made of it stayed with that form for
// every round. Each process audits a document of the kind once untimed (its statements
// prepared, its pages cached, as a session's second big posting finds them) and then
// another of the same goods timed. Each form's peak resident size during the timed audit
// (peak_mib, its process's whole size) and its rise over the size before it (rise_mib),
// median over the rounds, are reported beside the times. JXC_SPILL_FORM=-1 gives the
// other side the program's own setting: the control, which should read 1.00x.
constexpr size_t kBigLines = 5000;
enum BigKind { BigSlip, BigReturn, BigTransfer, BigStockTake, BigReceipt };

std::vector<QString> bigGoods(const File& f, int shape)
{
    std::vector<QString> goods;
    const size_t stride = shape == 0 ? std::max<size_t>(1, f.stocked.size() / kBigLines) : 1;
    for (size_t i = 0; goods.size() < kBigLines && i * stride < f.stocked.size(); ++i)
        goods.push_back(f.stocked[i * stride]);
    return goods;
}

// A pending document of the kind over the goods, one piece a line, numbered by serial.
QString writeBigDoc(int kind, int serial, const std::vector<QString>& goods)
{
    static const char* const prefixes[] = {"XS", "XT", "DB", "PD", "CJ"};
    const QString n = QStringLiteral("%1170105%2").arg(QLatin1String(prefixes[kind])).arg(90000 + serial);
    if (kind == BigSlip) {
        File::writeSlip(n, goods);
        return n;
    }
    db::Transaction tr(ADOConn());
    const db::Params header{{QString(), n}, {QString(), kDate}};
    const db::Params withTotal = header + db::Params{{QString(), 2.5 * double(goods.size())}};
    const char* line = nullptr;
    switch (kind) {
    case BigReturn:
        execSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,u_sn,th_xsrq,th_yfje,th_sfje,th_hkje,th_fpje,"
                               "th_fpno,th_note,th_jsfs,th_kmmc,th_status,th_checker,th_chkrq,th_qk,a_name) values "
                               "(?1,'100001','100001','100001',?2,-?3,0,0,0,'','',1,'现金',0,'','',0,'admin')"),
                withTotal);
        line = "insert into jxc_xsthsp (gl_djh,g_sn,a_name,th_dj,th_sl,th_je,th_zje,th_cbj,th_zcb,th_tax,th_taxdj,"
               "th_taxje,th_lsj,th_dzl,th_zhje) values (?1,?2,'admin',2.5,1,2.5,2.5,2.5,2.5,0,2.5,0,0,1,0)";
        break;
    case BigTransfer:
        execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                               "values (?1,'100001','100002',?2,0,'100001','','admin')"),
                header);
        line = "insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?1,?2,1,2.5,2.5,'admin')";
        break;
    case BigStockTake:
        execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,ck_sn,u_sn,a_name,pd_sl,kc_sl) "
                               "values (?1,?2,'',0,'100001','100001','admin',0,0)"),
                header);
        // the count finds one piece more than the stock row holds
        line = "insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) select ?1,g_sn,kc_sl+1,"
               "kc_cbj,kc_cbj,kc_sl,kc_zsl,'admin' from jxc_kcsp where ck_sn='100001' and g_sn=?2";
        break;
    case BigReceipt:
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,j_yhje,"
                               "j_hkje,j_fpno,j_fpje,j_yf,j_bzf,j_yffs,j_status,j_jsfs,j_kmmc) values (?1,'100001',"
                               "'100001',?2,?3,0,'100001','','admin',0,0,'',0,0,0,'',0,1,'现金')"),
                withTotal);
        line = "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_dzl,jh_tax,jh_taxdj,jh_je,jh_taxje,jh_zje,jh_rksl,"
               "jh_qxsl,a_name) values (?1,?2,2.5,1,1,0,2.5,2.5,0,2.5,1,0,'admin')";
        break;
    }
    for (const QString& g : goods)
        execSql(QString::fromUtf8(line), {{QString(), n}, {QString(), g}});
    tr.commit();
    return n;
}

// What the pending panel's 审核 of the kind calls.
void auditBigDoc(int kind, const QString& n)
{
    switch (kind) {
    case BigSlip: spxs::checkDj(n); break;
    case BigReturn: xsth::checkDj(n); break;
    case BigTransfer: kcdb::checkDj(n); break;
    case BigStockTake: kcpd::checkDj(n); break;
    case BigReceipt: checkCgjhDj(n); break;
    }
    if (getSqlValue(QStringLiteral("select count(*) from jxc_goodslist where gl_djh=?1"), {{QString(), n}}).toInt() <
        int(kBigLines))
        throw std::runtime_error("the big posting wrote no ledger rows");
}

struct BigRun {
    interleave::Sample sample;
    double peak = 0, rise = 0;   // MiB
};

// Audits a big document once (written before, untimed) and measures it.
BigRun auditBigOnce(File& f, int kind, int shape)
{
    static int serial = 0;
    const QString n = writeBigDoc(kind, ++serial, bigGoods(f, shape));
    File::quiet();
    BigRun r;
    const double before = benchmem::resident();
    benchmem::resetPeak();
    r.sample = interleave::timeOnce([kind, n] { auditBigDoc(kind, n); });
    const double peak = benchmem::peakResident();
    r.peak = peak / (1 << 20);
    r.rise = (peak - before) / (1 << 20);
    return r;
}

// JXC_SERVE=big: the other process's side. Each line "run <kind> <shape>" on the standard
// input audits a big document once and answers with its figures on one line; end of input
// ends it.
int serveBigSlip(int argc, char** argv)
{
    sys::keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    File& f = file();
    // the copy reaches the disk before any run: the system writes no page of it meanwhile
    ADOConn().exec(QStringLiteral("pragma wal_checkpoint(truncate)"));
    for (const QString& name : {QStringLiteral("/jxc.mdb"), QStringLiteral("/jxc.mdb-wal")})
        if (QFile copy(f.dir.path() + name); copy.open(QIODevice::ReadOnly))
            ::fsync(copy.handle());
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        int kind = BigSlip, shape = 0;
        if (std::sscanf(line, "run %d %d", &kind, &shape) != 2)
            return 1;
        const BigRun r = auditBigOnce(f, kind, shape);
        const interleave::Sample& s = r.sample;
        std::printf("%f %f %f %f %f %f %f %f\n", s.wall, s.cpu, s.switches, s.waits, s.faults, s.reads, r.peak, r.rise);
        std::fflush(stdout);
    }
    return 0;
}

// JXC_SERVE=bare: the bare side's process. "run" audits the slip on its own plain
// connection and answers with the figures, "undo" takes the audit back.
int serveBare()
{
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(qgetenv("JXC_BARE_FILE").constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    sqlite3_busy_timeout(h, 5000);
    sqlite3_exec(h, "pragma synchronous=NORMAL;pragma cache_size=-262144;pragma mmap_size=0", nullptr, nullptr, nullptr);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        if (std::strncmp(line, "undo", 4) == 0) {
            bareUndo(h);
            std::puts("ok");
        } else {
            const interleave::Sample s = interleave::timeOnce([h] { bareAudit(h); });
            std::printf("%f %f %f %f %f %f\n", s.wall, s.cpu, s.switches, s.waits, s.faults, s.reads);
        }
        std::fflush(stdout);
    }
    sqlite3_close(h);
    return 0;
}

// A form of the big posting in a process of its own: with the spill limit given, or with
// the program's own setting when none is. Both forms run in processes started alike, so
// neither meets the heap and page cache that the benchmark's own process built up.
struct FormProcess : Helper {
    explicit FormProcess(const QByteArray& limit) : Helper({{"JXC_SPILL", limit}, {"JXC_SERVE", "big"}}) {}
    // One timed run in a process started for it, after its untimed first run.
    static BigRun fresh(const QByteArray& limit, int kind, int shape)
    {
        FormProcess p{limit};
        p.run(kind, shape);
        return p.run(kind, shape);
    }
    BigRun run(int kind, int shape)
    {
        BigRun r;
        interleave::Sample& s = r.sample;
        const std::string ask = "run " + std::to_string(kind) + " " + std::to_string(shape);
        if (std::sscanf(this->ask(ask.c_str()).c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf", &s.wall, &s.cpu,
                        &s.switches, &s.waits, &s.faults, &s.reads, &r.peak, &r.rise) != 8)
            throw std::runtime_error("a form's process gave no figures");
        return r;
    }
};

void bigPostingRounds(benchmark::State& state, int kind, int shape)
{
    file();   // the kept file both processes copy
    QByteArray limit = qgetenv("JXC_SPILL_FORM");
    if (limit.isEmpty())
        limit = "131071";
    std::vector<double> peaks[2], rises[2];
    const auto keep = [&](int side, const BigRun& r) {
        peaks[side].push_back(r.peak);
        rises[side].push_back(r.rise);
        return r.sample;
    };
    interleave::run(state, {
        {.name = "audit", .timed = [&] { return keep(0, FormProcess::fresh(QByteArray(), kind, shape)); }},
        {.name = "spilled", .timed = [&] { return keep(1, FormProcess::fresh(limit, kind, shape)); }},
    });
    for (auto* side : {peaks, rises})   // not the untimed round's
        for (int i : {0, 1})
            if (!side[i].empty())
                side[i].erase(side[i].begin());
    state.counters["audit_peak_mib"] = interleave::median(peaks[0]);
    state.counters["audit_rise_mib"] = interleave::median(rises[0]);
    state.counters["spilled_peak_mib"] = interleave::median(peaks[1]);
    state.counters["spilled_rise_mib"] = interleave::median(rises[1]);
    state.counters["peak_ratio"] = interleave::median(peaks[0]) / std::max(1.0, interleave::median(peaks[1]));
}

// The 5,000-line sales slip; shape 0 goods spread over the list, 1 neighbours.
void BM_AuditBigSlip(benchmark::State& state) { bigPostingRounds(state, BigSlip, int(state.range(0))); }
// The other big postings a clerk can audit (kind: 1 customer return, 2 transfer,
// 3 stock-take, 4 purchase receipt), goods spread over the list.
void BM_AuditBigDoc(benchmark::State& state) { bigPostingRounds(state, int(state.range(0)), 0); }

} // namespace

BENCHMARK(BM_AuditSalesSlip50)->ArgName("seq")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Apply(interleave::roundsOf<40>);
BENCHMARK(BM_SecondAudit)->ArgName("idle")->Arg(0)->Arg(1)->Apply(interleave::roundsOf<40>);
// JXC_ITERATIONS=n runs the pair exactly n times (for an instruction count; JXC_CONTENDER=unaudit or bare runs one)
BENCHMARK(BM_UnauditSalesSlip50)->ArgName("till")->Arg(0)->Arg(1)->Arg(2)->Apply(interleave::roundsOf<40>);
// argument 1: an earlier posting and a till receipt in the same session before it
// the 5,000-line slip beside its spilled form (JXC_SPILL_FORM: the other process's limit)
BENCHMARK(BM_AuditBigSlip)->ArgName("shape")->Arg(0)->Arg(1)->Apply(interleave::roundsOf<16>);
BENCHMARK(BM_AuditBigDoc)->ArgName("kind")->DenseRange(1, 4)->Apply(interleave::roundsOf<16>);
BENCHMARK(BM_AuditLossReport500)->ArgName("earlier")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    // JXC_SPILL=bytes: statement journals spill to a file past that size, as SQLite's own
    // setting has it (the program's is set at its first open, which then finds it taken)
    if (qEnvironmentVariableIsSet("JXC_SPILL")) {
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, qEnvironmentVariableIntValue("JXC_SPILL"));
        sqlite3_initialize();
    }
    if (qEnvironmentVariable("JXC_SERVE") == QLatin1String("big"))
        return serveBigSlip(argc, argv);
    if (qEnvironmentVariable("JXC_SERVE") == QLatin1String("bare"))
        return serveBare();
    // the big posting's other process works on a copy of the kept file
    static QTemporaryDir keptDir;
    if (qEnvironmentVariableIsEmpty("JXC_BENCH_DIR"))
        qputenv("JXC_BENCH_DIR", keptDir.path().toUtf8());
    interleave::startBusy();
    return bench::runBenchmarks(argc, argv);
}
