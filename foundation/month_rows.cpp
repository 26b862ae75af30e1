// Each warehouse's row of the month (jxc_kcjs) holds its stock right after the posting
// that wrote it last. The connection keeps each warehouse's stock total in its temp
// schema so a posting does not re-sum the warehouse; the point-of-sale program (the
// till) writes the same file, and its stock moves reach the rows as described below.
#include "foundation/ledger.h"
#include "foundation/books_stmt.h"
#include "foundation/month_follow.h"
#include "foundation/dcomm.h"
#include "platform/db/busy.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using books::Stmt;

namespace {

struct StockSum {
    double sl = 0, zje = 0;
};

StockSum operator-(const StockSum& a, const StockSum& b) { return {a.sl - b.sl, a.zje - b.zje}; }
StockSum operator+(const StockSum& a, const StockSum& b) { return {a.sl + b.sl, a.zje + b.zje}; }

// One pass over the warehouse's stock rows, read from the index of the rows with
// stock alone: rows without stock add nothing.
StockSum fullStockSum(db::Database& conn, const QString& ckSn)
{
    Stmt q(conn, "select coalesce(sum(kc_sl),0),coalesce(sum(kc_sl*kc_cbj),0) from jxc_kcsp where ck_sn=?1 and kc_sl<>0");
    q.text(1, ckSn);
    StockSum s;
    if (q.row())
        s = {q.d(0), q.d(1)};
    return s;
}

// A sum as SQLite's sum() takes it: whole numbers exactly while they fit, NULLs left out.
struct SqlSum {
    double r = 0;
    qint64 i = 0;
    bool approx = false;
    void add(sqlite3_stmt* st, int c)
    {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(st, c);
            r += double(v);
            if (!approx && __builtin_add_overflow(i, v, &i))
                approx = true;
            return;
        }
        default:
            r += sqlite3_column_double(st, c);
            approx = true;
        }
    }
    double value() const { return approx ? r : double(i); }
};

// A read transaction of a second connection, begun while a posting holds the file's
// write lock: it sees the file as that posting found it, with the till's moves up to
// then, whatever the till commits afterwards. The warehouse's sum in it is taken at the
// program's idle moments, a slice of its rows at a time (the snapshot holds still
// between slices), and never by a posting: a clerk's posting does not pay for what the
// till did, nor wait for a sum over tens of thousands of stock rows (taken whole by the
// next posting it was most of that posting's time; taken whole at the first idle moment
// it held up the keys typed meanwhile). Taken on a worker thread from the posting's
// commit, the sum woke that thread while the posting was still finishing, and on a
// machine busy with other programs the thread took the posting's core.
struct StockWitness {
    std::unique_ptr<db::Database> reader;
    QString ckSn;
    std::optional<StockSum> sum;
    bool failed = false;
    sqlite3_stmt* walk = nullptr;   // the sum under way in the reader, between slices
    SqlSum sl, zje;
};

// What a session left due and ended without settling: its warehouse's sum taken when
// this connection opened the file.
struct LeftDueFix {
    qint64 sess;
    QString ck;
    StockSum full;
};

struct MonthRowState {
    sqlite3* handle = nullptr;
    int generation = -1;
    qint64* txSerial = nullptr;   // owned by the connection (freed with its kcsp_tx function)
    bool layoutOk = false;        // the note table found in the program's layout
    std::map<std::pair<qint64, QString>, StockWitness> witnesses;
    std::vector<LeftDueFix> leftDue;
    std::weak_ptr<db::Database::ReaderPool> pool;
    bool queued = false;
    int retryMs = 0;
};

MonthRowState& monthState()
{
    static MonthRowState s;
    return s;
}

void stopWalk(StockWitness& w)
{
    if (w.walk)
        sqlite3_reset(w.walk);
    w.walk = nullptr;
}

// How much one idle step may sum before it lets the event loop go on: 1 ms, and at most
// 4,096 stock rows (about half a millisecond on a quiet machine).
constexpr int kIdleSliceMs = 1;
constexpr int kIdleSliceRows = 4096;
constexpr int kIdleSlicePauseMs = 4;

// Takes the warehouse's sum in the witness's read transaction, which it then ends, the
// same rows fullStockSum reads; with a deadline only up to it or a slice's rows (false:
// rows are left for the next slice).
bool advanceWitness(StockWitness& w, const QDeadlineTimer* until = nullptr)
{
    if (w.sum || w.failed || !w.reader || !w.reader->inTransaction())
        return true;
    try {
        if (!w.walk) {
            w.walk = w.reader->prepareCached(
                QStringLiteral("select kc_sl,kc_sl*kc_cbj from jxc_kcsp where ck_sn=?1 and kc_sl<>0"));
            const QByteArray ck = w.ckSn.toUtf8();
            w.reader->check(sqlite3_bind_text(w.walk, 1, ck.constData(), int(ck.size()), SQLITE_TRANSIENT));
            w.sl = {};
            w.zje = {};
        }
        for (int n = 1;; ++n) {
            if (until && n % 512 == 0 && (n >= kIdleSliceRows || until->hasExpired()))
                return false;
            const int rc = sqlite3_step(w.walk);
            if (rc != SQLITE_ROW) {
                w.reader->check(rc);
                break;
            }
            w.sl.add(w.walk, 0);
            w.zje.add(w.walk, 1);
        }
        stopWalk(w);
        w.reader->exec(QStringLiteral("commit"));
        w.sum = StockSum{w.sl.value(), w.zje.value()};
    } catch (const db::DbError&) {
        stopWalk(w);
        w.failed = true;
        try {
            w.reader->exec(QStringLiteral("rollback"));
        } catch (const db::DbError&) {
        }
    }
    return true;
}

// Ends the witness: with needSum its sum is taken (what is left of it), without it (its
// posting rolled back, its moment settled or passed) it is not taken at all.
void finishWitness(StockWitness& w, const std::weak_ptr<db::Database::ReaderPool>& pool = {}, bool needSum = true)
{
    if (w.reader && w.reader->inTransaction()) {
        if (needSum) {
            advanceWitness(w);
        } else {
            stopWalk(w);
            try {
                w.reader->exec(QStringLiteral("rollback"));
            } catch (const db::DbError&) {
            }
        }
    }
    // its sum taken, the reader goes back for the next moment or list
    if (w.reader && !w.reader->inTransaction())
        db::Database::giveBackReader(pool, std::move(w.reader));
    w.reader.reset();
}

void dropWitnesses(MonthRowState& st, bool giveBack)
{
    for (auto& [key, w] : st.witnesses)
        finishWitness(w, giveBack ? st.pool : std::weak_ptr<db::Database::ReaderPool>(), false);
    st.witnesses.clear();
}

// Counts the connection's transactions: the commit and rollback hooks move it on, so the
// stock moves a trigger notes carry the transaction they belong to.
int countCommit(void* serial)
{
    ++*static_cast<qint64*>(serial);
    return 0;
}

void countRollback(void* serial) { ++*static_cast<qint64*>(serial); }

void txSerialFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int64(ctx, *static_cast<qint64*>(sqlite3_user_data(ctx)));
}

void freeTxSerial(void* p) { delete static_cast<qint64*>(p); }

const QStringList& dueColumns()
{
    static const QStringList cols = {QStringLiteral("sess"), QStringLiteral("ck_sn"), QStringLiteral("js_rq"),
                                     QStringLiteral("ep"), QStringLiteral("sl"), QStringLiteral("zje")};
    return cols;
}

// The note table's columns as the file holds them, in lower case (none: no table).
QStringList dueLayout(db::Database& conn)
{
    QStringList lower;
    for (const QString& c : conn.columnNames(QStringLiteral("jxc_kcjs_due")))
        lower << c.toLower();
    return lower;
}

// The note table is the program's own, not one of the shop's: a file restored from a
// backup may hold it in another layout. Its notes are carried over as far as their
// columns tell (a note without its kept total gets the warehouse's full sum).
void ensureDueLayout(db::Database& conn, MonthRowState& st)
{
    if (st.layoutOk)
        return;
    const QStringList lower = dueLayout(conn);
    const QString create = QStringLiteral("create table %1(sess integer,ck_sn text,js_rq text,ep integer,sl real,zje real)");
    if (lower.isEmpty()) {
        conn.exec(create.arg(QStringLiteral("main.jxc_kcjs_due")));
        return;
    }
    if (lower == dueColumns()) {
        st.layoutOk = true;
        return;
    }
    db::Transaction tr(conn);
    conn.exec(QStringLiteral("drop table if exists main.jxc_kcjs_due_new"));
    conn.exec(create.arg(QStringLiteral("main.jxc_kcjs_due_new")));
    if (lower.contains(QStringLiteral("ck_sn")) && lower.contains(QStringLiteral("js_rq"))) {
        auto col = [&](const char* name) {
            return lower.contains(QLatin1String(name)) ? QString::fromLatin1(name) : QStringLiteral("null");
        };
        conn.exec(QStringLiteral("insert into main.jxc_kcjs_due_new (sess,ck_sn,js_rq,sl,zje) select coalesce(%1,0),"
                                 "ck_sn,js_rq,%2,%3 from main.jxc_kcjs_due where ck_sn is not null and js_rq is not null "
                                 "order by rowid")
                      .arg(col("sess"), col("sl"), col("zje")));
    }
    conn.exec(QStringLiteral("drop table main.jxc_kcjs_due"));
    conn.exec(QStringLiteral("alter table main.jxc_kcjs_due_new rename to jxc_kcjs_due"));
    tr.commit();
}

// The state of this connection; a connection opened afresh (a reconnect, a restore)
// starts anew: its temp schema, session and kept totals went with the old one.
MonthRowState& stateFor(db::Database& conn)
{
    MonthRowState& st = monthState();
    if (st.handle != conn.handle() || st.generation != conn.generation()) {
        dropWitnesses(st, false);
        st.leftDue.clear();
        st.handle = conn.handle();
        st.generation = conn.generation();
        st.txSerial = nullptr;
        st.layoutOk = false;
        st.pool = conn.readerPool();
    }
    return st;
}

// Each warehouse's stock quantity and value total, kept per connection in the temp
// schema and moved by the stock rows' changes, which temp triggers note, so a posting
// moves the month row by its own goods instead of re-summing the warehouse's tens of
// thousands of rows. A total is taken by a full sum the first time it is needed.
// Being in the temp schema, the totals roll back with the posting that moved them.
// A kept total leaves out the moves of the transaction under way (they stay noted in
// kcsp_move until a later transaction folds them in), so it is the total as the file
// stood when the transaction began, the till's moves since the total was last exact
// aside; `ver` is the file's data_version at which it was exact.
//
// When the till has committed since, a posting writes its month row at once from the
// kept total moved by its own rows, leaves the row due in the data file itself
// (jxc_kcjs_due, in the posting's own transaction: session, warehouse, month, the
// data_version, the kept total) and pins the file as it found it (a StockWitness). The
// witness's full sum less the kept total it was taken beside is what the till moved
// before the posting: that is added to each due row of that moment, so a row becomes
// the stock right after its own posting, keeps whatever went into it straight
// meanwhile, and never takes in the till's later sales. The sums are taken at the idle
// moments, a slice at a time, and added once all are in (trying without waiting for a
// busy file, again later when it is busy); the warehouse's next posting adds those
// already taken, and never takes one itself. A program killed before that
// leaves its notes in the file, and its next start adds what its warehouses' sums then
// show beyond the kept totals noted.
// Whether this connection's temp tables and triggers are there: made inside a posting,
// they go again when it rolls back.
bool stockTotalsReady(db::Database& conn)
{
    Stmt q(conn, "select count(*) from sqlite_temp_master where name in ('kcsp_total_i','kcsp_total_d','kcsp_total_u',"
                 "'kcsp_total_m','kcsp_witness','kcsp_session')");
    return q.row() && q.i64(0) == 6;
}

void ensureStockTotals(db::Database& conn, MonthRowState& st)
{
    if (stockTotalsReady(conn))
        return;
    if (!st.txSerial) {
        auto* serial = new qint64(1);
        if (sqlite3_create_function_v2(conn.handle(), "kcsp_tx", 0, SQLITE_UTF8, serial, txSerialFunction, nullptr,
                                       nullptr, freeTxSerial) != SQLITE_OK) {
            delete serial;
            conn.check(sqlite3_errcode(conn.handle()), QStringLiteral("kcsp_tx"));
        }
        sqlite3_commit_hook(conn.handle(), countCommit, serial);
        sqlite3_rollback_hook(conn.handle(), countRollback, serial);
        st.txSerial = serial;
    }
    conn.exec(QStringLiteral("drop trigger if exists temp.kcsp_total_i"));
    conn.exec(QStringLiteral("drop trigger if exists temp.kcsp_total_d"));
    conn.exec(QStringLiteral("drop trigger if exists temp.kcsp_total_u"));
    conn.exec(QStringLiteral("drop trigger if exists temp.kcsp_total_m"));
    conn.exec(QStringLiteral("drop table if exists temp.kcsp_total"));
    conn.exec(QStringLiteral("drop table if exists temp.kcsp_move"));
    conn.exec(QStringLiteral("drop table if exists temp.kcsp_witness"));
    conn.exec(QStringLiteral("drop table if exists temp.kcsp_session"));
    conn.exec(QStringLiteral("create temp table kcsp_total(ck_sn text primary key,sl real,zje real,ver integer)"));
    // the moment (data_version) a witness pinned for a warehouse, and the kept total beside it
    conn.exec(QStringLiteral("create temp table kcsp_witness(ep integer,ck_sn text,sl real,zje real,"
                             "primary key(ck_sn,ep))"));
    // The due rows of the file name the connection that left them: only its own
    // witnesses tell what the till's moves were.
    conn.exec(QStringLiteral("create temp table kcsp_session(k integer)"));
    conn.exec(QStringLiteral("insert into temp.kcsp_session (k) values (?1)"),
              {{QString(), qint64(QRandomGenerator::global()->generate64() >> 1)}});
    // The triggers only note each move; the moves are added to the totals when a
    // total is read. A trigger that appends a row costs a stock row's update a
    // fraction of one that looks up and rewrites the total.
    conn.exec(QStringLiteral("create temp table kcsp_move(ck_sn text,dsl real,dzje real,tx integer)"));
    conn.exec(QStringLiteral(
        "create temp trigger kcsp_total_i after insert on jxc_kcsp begin "
        "insert into kcsp_move values (new.ck_sn,coalesce(new.kc_sl,0),coalesce(new.kc_sl*new.kc_cbj,0),kcsp_tx()); end"));
    conn.exec(QStringLiteral(
        "create temp trigger kcsp_total_d after delete on jxc_kcsp begin "
        "insert into kcsp_move values (old.ck_sn,-coalesce(old.kc_sl,0),-coalesce(old.kc_sl*old.kc_cbj,0),kcsp_tx()); end"));
    conn.exec(QStringLiteral(
        "create temp trigger kcsp_total_u after update of kc_sl,kc_cbj,ck_sn on jxc_kcsp "
        "when new.ck_sn is old.ck_sn begin "
        "insert into kcsp_move values (new.ck_sn,coalesce(new.kc_sl,0)-coalesce(old.kc_sl,0),"
        "coalesce(new.kc_sl*new.kc_cbj,0)-coalesce(old.kc_sl*old.kc_cbj,0),kcsp_tx()); end"));
    conn.exec(QStringLiteral(
        "create temp trigger kcsp_total_m after update of kc_sl,kc_cbj,ck_sn on jxc_kcsp "
        "when new.ck_sn is not old.ck_sn begin "
        "insert into kcsp_move values (old.ck_sn,-coalesce(old.kc_sl,0),-coalesce(old.kc_sl*old.kc_cbj,0),kcsp_tx()); "
        "insert into kcsp_move values (new.ck_sn,coalesce(new.kc_sl,0),coalesce(new.kc_sl*new.kc_cbj,0),kcsp_tx()); end"));
}

qint64 currentTx(const MonthRowState& st) { return st.txSerial ? *st.txSerial : 0; }

// Adds the moves of transactions that have ended to the kept totals; moves of a
// warehouse without a kept total are dropped, as its first full sum takes them in.
void foldStockMoves(db::Database& conn, const MonthRowState& st)
{
    const qint64 tx = currentTx(st);
    {
        Stmt fold(conn, "update temp.kcsp_total set sl=sl+m.dsl,zje=zje+m.dzje from (select ck_sn,sum(dsl) as dsl,"
                        "sum(dzje) as dzje from temp.kcsp_move where tx<>?1 group by ck_sn) m where kcsp_total.ck_sn=m.ck_sn");
        fold.integer(1, tx);
        fold.run();
    }
    Stmt del(conn, "delete from temp.kcsp_move where tx<>?1");
    del.integer(1, tx);
    del.run();
}

// The moves of the transaction under way in the warehouse.
StockSum ownMoves(db::Database& conn, const MonthRowState& st, const QString& ckSn)
{
    Stmt q(conn, "select coalesce(sum(dsl),0),coalesce(sum(dzje),0) from temp.kcsp_move where tx=?1 and ck_sn=?2");
    q.integer(1, currentTx(st)).text(2, ckSn);
    StockSum s;
    if (q.row())
        s = {q.d(0), q.d(1)};
    return s;
}

qint64 dataVersion(db::Database& conn)
{
    Stmt q(conn, "pragma data_version");
    return q.row() ? q.i64(0) : 0;
}

void keepStockTotal(db::Database& conn, const QString& ckSn, const StockSum& s, qint64 ver)
{
    Stmt keep(conn, "insert or replace into temp.kcsp_total (ck_sn,sl,zje,ver) values (?1,?2,?3,?4)");
    keep.text(1, ckSn).num(2, s.sl).num(3, s.zje).integer(4, ver);
    keep.run();
}

void queueStockRefresh(int ms);

// Pins the file as the posting under way found it; its warehouse sum follows the commit.
bool openWitness(db::Database& conn, MonthRowState& st, qint64 ep, const QString& ckSn)
{
    StockWitness w;
    try {
        w.reader = conn.takeReader();
        st.pool = conn.readerPool();
        w.reader->exec(QStringLiteral("begin"));
        Stmt pin(*w.reader, "select 1 from jxc_kcsp limit 1");
        pin.row();
    } catch (const db::DbError&) {
        return false;
    }
    w.ckSn = ckSn;
    // the sum waits until it is needed, after the posting's commit
    auto& slot = st.witnesses[{ep, ckSn}];
    finishWitness(slot, st.pool, false);
    slot = std::move(w);
    // the idle step takes its sum after the commit, or lets it go after a rollback (the
    // posting may still fail): a snapshot held on would stop every copy of the log
    queueStockRefresh(0);
    return true;
}

// The moment the posting under way found the file in is pinned for the warehouse (once
// per moment), beside the kept total as it stood then. False when no second connection
// could pin it.
bool openWitnessOnce(db::Database& conn, MonthRowState& st, qint64 ep, const QString& ckSn, const StockSum& kept)
{
    {
        Stmt q(conn, "select 1 from temp.kcsp_witness where ck_sn=?1 and ep=?2");
        q.text(1, ckSn).integer(2, ep);
        if (q.row() && st.witnesses.count({ep, ckSn}))
            return true;
    }
    if (!openWitness(conn, st, ep, ckSn))
        return false;
    Stmt ins(conn, "insert or replace into temp.kcsp_witness (ep,ck_sn,sl,zje) values (?1,?2,?3,?4)");
    ins.integer(1, ep).text(2, ckSn).num(3, kept.sl).num(4, kept.zje);
    ins.run();
    return true;
}

// Adds the till's moves to the warehouse's due rows of this session, moment by moment in
// the order pinned, and when none is left moves the kept total on by the last of them.
// A posting (wait false) settles only the moments whose sums the idle moments have taken,
// up to the first not yet taken: each moment's till moves are counted from the same kept
// total, so the total is moved on only once the last of them is in.
void settleWitnesses(db::Database& conn, MonthRowState& st, const QString& ckSn, bool wait = true)
{
    struct Pinned {
        qint64 ep;
        StockSum kept;
    };
    std::vector<Pinned> pinned;
    {
        Stmt q(conn, "select ep,sl,zje from temp.kcsp_witness where ck_sn=?1 order by ep");
        q.text(1, ckSn);
        while (q.row())
            pinned.push_back({q.i64(0), {q.d(1), q.d(2)}});
    }
    if (pinned.empty())
        return;
    StockSum last;
    for (const Pinned& p : pinned) {
        auto it = st.witnesses.find({p.ep, ckSn});
        if (!wait && (it == st.witnesses.end() || !it->second.sum))
            return;
        StockSum till;
        if (it != st.witnesses.end() && (it->second.sum || it->second.reader))
            finishWitness(it->second, st.pool);
        if (it != st.witnesses.end() && it->second.sum) {
            till = *it->second.sum - p.kept;
        } else {
            // the moment could not be read: the nearest there is, the file as it is now
            StockSum kept;
            Stmt q(conn, "select sl,zje from temp.kcsp_total where ck_sn=?1");
            q.text(1, ckSn);
            if (q.row())
                kept = {q.d(0), q.d(1)};
            till = fullStockSum(conn, ckSn) - ownMoves(conn, st, ckSn) - kept;
        }
        {
            Stmt upd(conn, "update jxc_kcjs set js_sl=round3(js_sl+?3,6),js_zje=round3(js_zje+?4,6) "
                           "from main.jxc_kcjs_due d where d.sess=(select k from temp.kcsp_session) and d.ck_sn=?1 "
                           "and d.ep=?2 and jxc_kcjs.ck_sn=?1 and jxc_kcjs.js_rq=d.js_rq");
            upd.text(1, ckSn).integer(2, p.ep).num(3, till.sl).num(4, till.zje);
            upd.run();
        }
        {
            Stmt del(conn, "delete from main.jxc_kcjs_due where sess=(select k from temp.kcsp_session) and ck_sn=?1 "
                           "and ep=?2");
            del.text(1, ckSn).integer(2, p.ep);
            del.run();
        }
        {
            Stmt del(conn, "delete from temp.kcsp_witness where ck_sn=?1 and ep=?2");
            del.text(1, ckSn).integer(2, p.ep);
            del.run();
        }
        last = till;
    }
    // Every moment pinned since the kept total was last exact is in: the total is now
    // exact as of the last of them.
    Stmt upd(conn, "update temp.kcsp_total set sl=sl+?2,zje=zje+?3,ver=?4 where ck_sn=?1");
    upd.text(1, ckSn).num(2, last.sl).num(3, last.zje).integer(4, pinned.back().ep);
    upd.run();
}

// Month rows another session left due (killed, power lost) take what their warehouse's
// sum, taken when this connection opened the file, shows beyond the kept total noted;
// a note without a kept total (an older note) takes the sum itself.
void applyLeftDue(db::Database& conn, const MonthRowState& st)
{
    for (const LeftDueFix& f : st.leftDue) {
        Stmt upd(conn, "update jxc_kcjs set js_sl=round3(iif(d.sl is null,?3,js_sl+?3-d.sl),6),"
                       "js_zje=round3(iif(d.zje is null,?4,js_zje+?4-d.zje),6) from main.jxc_kcjs_due d "
                       "where d.sess=?1 and d.ck_sn=?2 and jxc_kcjs.ck_sn=?2 and jxc_kcjs.js_rq=d.js_rq");
        upd.integer(1, f.sess).text(2, f.ck).num(3, f.full.sl).num(4, f.full.zje);
        upd.run();
        Stmt del(conn, "delete from main.jxc_kcjs_due where sess=?1 and ck_sn=?2");
        del.integer(1, f.sess).text(2, f.ck);
        del.run();
    }
}

void queueStockRefresh(int ms)
{
    MonthRowState& st = monthState();
    if (st.queued || !QCoreApplication::instance())
        return;
    st.queued = true;
    // one timer at a time: a step called straight (at closing, at opening) leaves it be
    QTimer::singleShot(ms, QCoreApplication::instance(), [] {
        monthState().queued = false;
        refreshStockTotals();
    });
}

bool anythingDue(db::Database& conn, const MonthRowState& st)
{
    if (!st.leftDue.empty())
        return true;
    if (!stockTotalsReady(conn))
        return false;
    Stmt q(conn, "select 1 from temp.kcsp_witness limit 1");
    return q.row();
}

// A moment none of whose due rows is left (a later posting of the warehouse wrote them
// whole at a later moment) needs no sum: the last moment's till moves, counted from the
// same kept total, take in its moves too. Outside a posting only, so a posting rolled back
// never finds its moment's reader gone.
void dropPassedMoments(db::Database& conn)
{
    Stmt del(conn, "delete from temp.kcsp_witness where exists (select 1 from temp.kcsp_witness l "
                   "where l.ck_sn=kcsp_witness.ck_sn and l.ep>kcsp_witness.ep) and not exists (select 1 from "
                   "main.jxc_kcjs_due d where d.sess=(select k from temp.kcsp_session) and d.ck_sn=kcsp_witness.ck_sn "
                   "and d.ep=kcsp_witness.ep)");
    del.run();
}

// Witnesses whose moment is settled (or whose posting rolled back) give their reader back.
void pruneWitnesses(db::Database& conn, MonthRowState& st)
{
    if (conn.inTransaction())
        return;
    QSet<QString> live;
    if (stockTotalsReady(conn)) {
        Stmt q(conn, "select ep,ck_sn from temp.kcsp_witness");
        while (q.row())
            live.insert(QString::number(q.i64(0)) + QLatin1Char('/') + q.s(1));
    }
    for (auto it = st.witnesses.begin(); it != st.witnesses.end();) {
        if (live.contains(QString::number(it->first.first) + QLatin1Char('/') + it->first.second)) {
            ++it;
            continue;
        }
        finishWitness(it->second, st.pool, false);
        it = st.witnesses.erase(it);
    }
}

} // namespace

void updateCkKcjs(const QString& ckSn, const QString& month)
{
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    MonthRowState& st = stateFor(conn);
    ensureStockTotals(conn, st);
    ensureDueLayout(conn, st);
    foldStockMoves(conn, st);
    applyLeftDue(conn, st);
    // what earlier postings of the warehouse left due comes first, as far as the idle
    // moments have taken the till's moves
    settleWitnesses(conn, st, ckSn, false);
    const qint64 ver = dataVersion(conn);
    const StockSum own = ownMoves(conn, st, ckSn);
    std::optional<StockSum> kept;
    qint64 keptVer = 0;
    {
        Stmt q(conn, "select sl,zje,ver from temp.kcsp_total where ck_sn=?1");
        q.text(1, ckSn);
        if (q.row()) {
            kept = StockSum{q.d(0), q.d(1)};
            keptVer = q.i64(2);
        }
    }
    bool noted = false;
    if (!kept || (keptVer != ver && !openWitnessOnce(conn, st, ver, ckSn, *kept))) {
        // no total yet, or no second connection to pin the file with: sum it now
        kept = fullStockSum(conn, ckSn) - own;
        keepStockTotal(conn, ckSn, *kept, ver);
        keptVer = ver;
    }
    const StockSum now = *kept + own;
    {
        // the row is written whole: notes of earlier moments on it are void
        Stmt del(conn, "delete from main.jxc_kcjs_due where ck_sn=?1 and js_rq=?2");
        del.text(1, ckSn).text(2, month);
        del.run();
    }
    if (keptVer != ver) {
        Stmt ins(conn, "insert into main.jxc_kcjs_due (sess,ck_sn,js_rq,ep,sl,zje) select k,?1,?2,?3,?4,?5 "
                       "from temp.kcsp_session");
        ins.text(1, ckSn).text(2, month).integer(3, ver).num(4, now.sl).num(5, now.zje);
        ins.run();
        // The notes of the warehouse carry its latest kept total, which a start after a
        // kill compares the warehouse's sum with.
        Stmt upd(conn, "update main.jxc_kcjs_due set sl=?2,zje=?3 where sess=(select k from temp.kcsp_session) "
                       "and ck_sn=?1");
        upd.text(1, ckSn).num(2, now.sl).num(3, now.zje);
        upd.run();
        noted = true;
    }
    {
        Stmt upd(conn, "update jxc_kcjs set js_sl=round3(?3,6),js_zje=round3(?4,6) where js_rq=?1 and ck_sn=?2");
        upd.text(1, month).text(2, ckSn).num(3, now.sl).num(4, now.zje);
        upd.run();
    }
    books::noteMonthRowWritten(month, ckSn, true);
    tr.commit();
    if (noted)
        queueStockRefresh(0);
}

void refreshStockTotals(StockRefresh how)
{
    MonthRowState& st = monthState();
    db::Database& conn = ADOConn();
    if (!conn.isOpen())
        return;
    stateFor(conn);
    if (conn.inTransaction()) {
        // a posting is still under way (a question it asks runs an event loop)
        queueStockRefresh(50);
        return;
    }
    try {
        pruneWitnesses(conn, st);
        if (!anythingDue(conn, st))
            return;
        if (st.layoutOk && stockTotalsReady(conn)) {
            dropPassedMoments(conn);
            pruneWitnesses(conn, st);
        }
        // The sums a slice at a time, so a key typed meanwhile waits a few milliseconds at
        // most; the rows are written once every sum is in.
        if (how == StockRefresh::WhenIdle) {
            const QDeadlineTimer until(kIdleSliceMs);
            for (auto& [key, w] : st.witnesses)
                if (!advanceWitness(w, &until)) {
                    // a pause longer than the slice, so the event loop takes what came meanwhile
                    // (a zero timer could run the next slice in the same pass)
                    queueStockRefresh(kIdleSlicePauseMs);
                    return;
                }
        }
        // The window must not hang on a busy file: try at once, and again a little later.
        std::optional<db::NoBusyWait> noWait;
        if (how == StockRefresh::WhenIdle)
            noWait.emplace(conn);
        QStringList due;
        const bool ready = stockTotalsReady(conn);
        if (ready) {
            Stmt q(conn, "select distinct ck_sn from temp.kcsp_witness order by ck_sn");
            while (q.row())
                due << q.s(0);
        }
        db::Transaction tr(conn);
        ensureDueLayout(conn, st);
        if (ready)
            foldStockMoves(conn, st);
        applyLeftDue(conn, st);
        for (const QString& ck : std::as_const(due))
            settleWitnesses(conn, st, ck);
        tr.commit();
        st.retryMs = 0;
        st.leftDue.clear();
        pruneWitnesses(conn, st);
    } catch (const db::DbError&) {
        // The file was busy (or went away for a moment): everything stays due and is
        // tried again, less often the longer it lasts.
        st.retryMs = st.retryMs == 0 ? 100 : qMin(st.retryMs * 2, 2000);
        queueStockRefresh(st.retryMs);
    }
}

void settleMonthRowsLeftDue()
{
    db::Database& conn = ADOConn();
    if (!conn.isOpen())
        return;
    MonthRowState& st = stateFor(conn);
    st.leftDue.clear();
    try {
        const QStringList have = conn.columnNames(QStringLiteral("jxc_kcjs_due"));
        if (have.isEmpty())
            return;
        QStringList lower;
        for (const QString& c : have)
            lower << c.toLower();
        if (!lower.contains(QStringLiteral("ck_sn")) || !lower.contains(QStringLiteral("js_rq"))) {
            // nothing in it names a month row: only its layout is put right
            st.leftDue.push_back({-1, QString(), {}});
        } else {
            // Reading never waits for the till: the sums are those of the file as opened.
            const QString sess = lower.contains(QStringLiteral("sess")) ? QStringLiteral("coalesce(sess,0)")
                                                                       : QStringLiteral("0");
            db::DataSet q(&conn);
            q.setSql(QStringLiteral("select distinct %1,ck_sn from main.jxc_kcjs_due where ck_sn is not null "
                                    "order by 1,2").arg(sess));
            q.open();
            QHash<QString, StockSum> sums;
            for (q.first(); !q.eof(); q.next()) {
                const QString ck = q.fields(1).asString();
                if (!sums.contains(ck))
                    sums.insert(ck, fullStockSum(conn, ck));
                st.leftDue.push_back({q.fields(0).asString().toLongLong(), ck, sums.value(ck)});
            }
            q.close();
        }
    } catch (const db::DbError&) {
        return;
    }
    if (st.leftDue.empty())
        return;
    refreshStockTotals(StockRefresh::WhenIdle);
}

void addToMonthRow(const QString& month, const QString& ckSn, double sl, double zje)
{
    db::Database& conn = ADOConn();
    // Called alone it is its own transaction. Inside a posting (once per line) it takes
    // no savepoint of its own: a failure throws out of the posting, which rolls back
    // whole, and a savepoint per line opened a statement journal for every line.
    std::optional<db::Transaction> tr;
    if (!conn.inTransaction())
        tr.emplace(conn);
    {
        Stmt upd(conn, "update jxc_kcjs set js_sl=round(coalesce(js_sl,0)+?1,6),js_zje=round(coalesce(js_zje,0)+?2,6) "
                       "where js_rq=?3 and ck_sn=?4");
        upd.num(1, sl).num(2, zje).text(3, month).text(4, ckSn);
        upd.run();
    }
    // the walks after it may move the warehouse's value further: written whole at the end
    books::noteMonthRowWritten(month, ckSn, false);
    MonthRowState& st = stateFor(conn);
    if (stockTotalsReady(conn)) {
        ensureDueLayout(conn, st);
        // the session's notes carry the warehouse's kept total, which these goods moved
        Stmt upd(conn, "update main.jxc_kcjs_due set sl=sl+?2,zje=zje+?3 where sess=(select k from temp.kcsp_session) "
                       "and ck_sn=?1");
        upd.text(1, ckSn).num(2, sl).num(3, zje);
        upd.run();
    }
    if (tr)
        tr->commit();
}

namespace {

// One warehouse's kept total taken ahead of its first posting (see prepareMonthRows).
// False when nothing was left to take or the connection is busy with other work.
bool prepareOneWarehouse()
{
    db::Database& conn = ADOConn();
    if (!conn.isOpen() || conn.inTransaction())
        return false;
    MonthRowState& st = stateFor(conn);
    try {
        // the note table read once here, so the first posting need not; one to make or
        // rebuild is left to it (a write, which may wait for the till)
        if (!st.layoutOk && dueLayout(conn) == dueColumns())
            st.layoutOk = true;
        ensureStockTotals(conn, st);
        foldStockMoves(conn, st);
        // a read transaction: the sum and the data version it is exact at are of one snapshot,
        // and only the temp schema is written, so the till is never held up
        conn.exec(QStringLiteral("begin"));
        QString ck;
        {
            Stmt q(conn, "select c.ck_sn from jxc_ckxx c where c.ck_sn is not null and not exists "
                         "(select 1 from temp.kcsp_total t where t.ck_sn=c.ck_sn) order by c.ck_sn limit 1");
            if (q.row())
                ck = q.s(0);
        }
        if (!ck.isEmpty())
            keepStockTotal(conn, ck, fullStockSum(conn, ck), dataVersion(conn));
        conn.exec(QStringLiteral("commit"));
        return !ck.isEmpty();
    } catch (const db::DbError&) {
        if (conn.isOpen() && conn.inTransaction())
            conn.exec(QStringLiteral("rollback"));
        return false;
    }
}

void queuePrepareMonthRows(int ms, int generation)
{
    QTimer::singleShot(ms, QCoreApplication::instance(), [generation] {
        db::Database& conn = ADOConn();
        if (!conn.isOpen() || conn.generation() != generation)
            return;
        if (conn.inTransaction())
            queuePrepareMonthRows(50, generation);   // a posting asks a question: after it
        else if (prepareOneWarehouse() || conn.prepareAhead(QDeadlineTimer(kIdleSliceMs)))
            queuePrepareMonthRows(kIdleSlicePauseMs, generation);
    });
}

} // namespace

void prepareMonthRows()
{
    if (!QCoreApplication::instance() || !ADOConn().isOpen())
        return;
    queuePrepareMonthRows(0, ADOConn().generation());
}
