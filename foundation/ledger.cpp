#include "foundation/ledger.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QTimer>
#include <optional>
#include <vector>

namespace books {

double round6(double v) { return db::roundHalfAway(v, 6); }
double round3(double v) { return db::roundHalfAway(v, 3); }

Move kindMove(const QString& flag)
{
    static const QStringList adding = {
        QStringLiteral("cj"), QStringLiteral("ct"), QStringLiteral("db"), QStringLiteral("pd"),
        QStringLiteral("bs"), QStringLiteral("by"), QStringLiteral("qc"), QStringLiteral("sc"),
        QStringLiteral("st"), QStringLiteral("cf"), QStringLiteral("kb"), QStringLiteral("jg"),
        QStringLiteral("pl"), QStringLiteral("bf"), QStringLiteral("wp"), QStringLiteral("ws"),
        QStringLiteral("wt")};
    static const QStringList subtracting = {QStringLiteral("xs"), QStringLiteral("xt"), QStringLiteral("dh"),
                                            QStringLiteral("ly"), QStringLiteral("lt")};
    if (adding.contains(flag))
        return Move::Add;
    if (subtracting.contains(flag))
        return Move::Subtract;
    return Move::None;
}

bool movesAverage(const QString& flag, double sl)
{
    return flag == QLatin1String("cj") || flag == QLatin1String("ct") || (flag == QLatin1String("db") && sl > 0);
}

} // namespace books

using books::Stmt;

namespace {

struct LedgerRow {
    qint64 id;
    QString flag;
    double sl, je;
    // running columns as stored, to skip rows that already hold the right figures
    bool anyNull;
    double sqsl, sqje, pjjj, kc, kczje;
};

} // namespace

void resetGoodsListCost(const QString& ledgerId, const QString& mode)
{
    db::Database& conn = ADOConn();
    // Called alone it is its own transaction. Inside a posting (once per line) it takes
    // no savepoint of its own: a failure throws out of the posting, which then rolls
    // back whole, and a savepoint per line made each of its writes copy its page.
    std::optional<db::Transaction> tr;
    if (!conn.inTransaction())
        tr.emplace(conn);
    const qint64 id = ledgerId.trimmed().toLongLong();
    const bool leaveOut = mode == QLatin1String("1");

    QString g, w, d;
    {
        Stmt q(conn, "select g_sn,ck_sn,gl_kdrq from jxc_goodslist where id=?1");
        q.integer(1, id);
        if (!q.row()) {
            if (tr)
                tr->commit();
            return;
        }
        g = q.s(0);
        w = q.s(1);
        d = q.s(2);
    }

    double qty = 0, avg = 0, val = 0;
    {
        Stmt q(conn, "select gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where g_sn=?1 and ck_sn=?2 and gl_kdrq<?3 "
                     "order by gl_kdrq desc,id desc limit 1");
        q.text(1, g).text(2, w).text(3, d);
        if (q.row()) {
            qty = q.d(0);
            avg = q.d(1);
            val = q.d(2);
        } else {
            Stmt gq(conn, "select g_pjjj from jxc_goods where g_sn=?1");
            gq.text(1, g);
            if (gq.row())
                avg = gq.d(0);
        }
    }

    std::vector<LedgerRow> rows;
    {
        Stmt q(conn, "select id,gl_flag,gl_sl,gl_je,gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje from jxc_goodslist "
                     "where g_sn=?1 and ck_sn=?2 and gl_kdrq>=?3 order by gl_kdrq,id");
        q.text(1, g).text(2, w).text(3, d);
        while (q.row()) {
            LedgerRow r;
            r.id = q.i64(0);
            if (leaveOut && r.id == id)
                continue;
            r.flag = q.s(1);
            r.sl = q.d(2);
            r.je = q.d(3);
            r.anyNull = false;
            for (int c = 4; c <= 8; ++c)
                r.anyNull = r.anyNull || q.isNull(c);
            r.sqsl = q.d(4);
            r.sqje = q.d(5);
            r.pjjj = q.d(6);
            r.kc = q.d(7);
            r.kczje = q.d(8);
            rows.push_back(std::move(r));
        }
    }

    Stmt upd(conn, "update jxc_goodslist set gl_sqsl=?1,gl_sqje=?2,gl_pjjj=?3,gl_kc=?4,gl_kczje=?5 where id=?6");
    for (const LedgerRow& r : rows) {
        const double sqsl = qty, sqje = val;
        const books::Move m = books::kindMove(r.flag);
        if (m == books::Move::Add)
            qty += r.sl;
        else if (m == books::Move::Subtract)
            qty -= r.sl;
        const bool averaging = books::movesAverage(r.flag, r.sl);
        if (averaging && qty > 0 && val + r.je > 0) {
            qty = books::round3(qty);
            if (qty > 0)
                avg = (val + r.je) / qty;
        }
        avg = books::round3(avg);
        qty = books::round3(qty);
        // The value is kept as stored (six decimals) so that a walk started from any
        // row continues exactly as one started further back.
        val = books::round6(averaging ? val + r.je : avg * qty);
        if (!r.anyNull && r.sqsl == sqsl && r.sqje == sqje && r.pjjj == avg && r.kc == qty && r.kczje == val)
            continue;
        upd.num(1, sqsl).num(2, sqje).num(3, avg).num(4, qty).num(5, val).integer(6, r.id);
        upd.run();
    }
    if (tr)
        tr->commit();
}

void updateKcjs(const QString& month)
{
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    {
        Stmt ins(conn, "insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,ck_sn,g_sn,kc_zsl) "
                       "select 0,0,0,c.ck_sn,'00000000',0 from jxc_ckxx c where c.ck_sn is not null and not exists "
                       "(select 1 from jxc_kcsp k where k.g_sn='00000000' and k.ck_sn=c.ck_sn) order by c.ck_sn");
        ins.run();
    }
    int made = 0;
    {
        Stmt ins(conn, "insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje,js_xssl,js_xsje,js_cgsl,js_cgje,js_xslr,js_xscb) "
                       "select ?1,c.ck_sn,0,0,0,0,0,0,0,0 from jxc_ckxx c where c.ck_sn is not null and not exists "
                       "(select 1 from jxc_kcjs j where j.js_rq=?1 and j.ck_sn=c.ck_sn) order by c.ck_sn");
        ins.text(1, month);
        ins.run();
        made = conn.changes();
    }
    if (made > 0) {
        Stmt upd(conn, "update jxc_kcjs set js_sl=s.sl,js_zje=s.zje from "
                       "(select ck_sn,round3(coalesce(sum(kc_sl),0),6) as sl,round3(coalesce(sum(kc_sl*kc_cbj),0),6) as zje "
                       "from jxc_kcsp group by ck_sn) s where jxc_kcjs.js_rq=?1 and jxc_kcjs.ck_sn=s.ck_sn");
        upd.text(1, month);
        upd.run();
    }
    tr.commit();
}

namespace {

// Adds the moves noted since to the kept totals; moves of a warehouse without a kept
// total are dropped, as its first full sum takes them in.
void foldStockMoves(db::Database& conn)
{
    Stmt(conn, "update temp.kcsp_total set sl=sl+m.dsl,zje=zje+m.dzje from (select ck_sn,sum(dsl) as dsl,"
               "sum(dzje) as dzje from temp.kcsp_move group by ck_sn) m where kcsp_total.ck_sn=m.ck_sn").run();
    Stmt(conn, "delete from temp.kcsp_move").run();
}

// Each warehouse's stock quantity and value total, kept per connection in the temp
// schema and moved by the stock rows' changes, which temp triggers note, so a posting
// moves the month row by its own goods instead of re-summing the warehouse's tens of
// thousands of rows. A total is taken by a full sum the first time it is needed.
// Being in the temp schema, the totals roll back with the posting that moved them.
//
// When another connection (the point-of-sale program, with every receipt) has
// committed since, a kept total may miss that program's stock moves: it is marked
// stale rather than thrown away. A posting then still writes its month row at once
// from the kept total, which its own rows have moved, and leaves the row due in the
// data file itself (jxc_kcjs_due, in the posting's own transaction), with the kept
// total it was written from. The warehouse's full sum is taken at the first idle
// moment, or before the next posting of that warehouse writes its month row: what
// the full sum finds beyond the kept total is the other program's moves, which the
// due row missed, so the row becomes the stock right after its own posting even when
// later postings of this connection moved the stock since. A program killed before
// that leaves the due rows in the file, and its next start takes them (the stock at
// that start). So the till's receipts put no re-sum of the whole warehouse into an
// audit, and no month row is left short of them.
void ensureStockTotals(db::Database& conn)
{
    bool ready = false;
    {
        Stmt q(conn, "select count(*) from sqlite_temp_master where type='trigger' and name like 'kcsp_total_%'");
        ready = q.row() && q.i64(0) == 4;
    }
    if (!ready) {
        conn.exec(QStringLiteral("create temp table if not exists kcsp_total(ck_sn text primary key,sl real,zje real,"
                                 "stale integer not null default 0)"));
        conn.exec(QStringLiteral("create temp table if not exists kcsp_total_ver(v integer)"));
        conn.exec(QStringLiteral("delete from temp.kcsp_total"));
        // The due rows of the file name the connection that left them: only its own
        // kept totals tell what another program's moves were.
        conn.exec(QStringLiteral("create temp table if not exists kcsp_session(k integer)"));
        conn.exec(QStringLiteral("delete from temp.kcsp_session"));
        conn.exec(QStringLiteral("insert into temp.kcsp_session (k) values (?1)"),
                  {{QString(), qint64(QRandomGenerator::global()->generate64() >> 1)}});
        // not one of the shop's tables: the program's own note of month rows still due
        conn.exec(QStringLiteral("create table if not exists main.jxc_kcjs_due(sess integer,ck_sn text,js_rq text,"
                                 "sl real,zje real)"));
        // The triggers only note each move; the moves are added to the totals when a
        // total is read. A trigger that appends a row costs a stock row's update a
        // fraction of one that looks up and rewrites the total.
        conn.exec(QStringLiteral("create temp table if not exists kcsp_move(ck_sn text,dsl real,dzje real)"));
        conn.exec(QStringLiteral("delete from temp.kcsp_move"));
        conn.exec(QStringLiteral(
            "create temp trigger if not exists kcsp_total_i after insert on jxc_kcsp begin "
            "insert into kcsp_move values (new.ck_sn,coalesce(new.kc_sl,0),coalesce(new.kc_sl*new.kc_cbj,0)); end"));
        conn.exec(QStringLiteral(
            "create temp trigger if not exists kcsp_total_d after delete on jxc_kcsp begin "
            "insert into kcsp_move values (old.ck_sn,-coalesce(old.kc_sl,0),-coalesce(old.kc_sl*old.kc_cbj,0)); end"));
        conn.exec(QStringLiteral(
            "create temp trigger if not exists kcsp_total_u after update of kc_sl,kc_cbj,ck_sn on jxc_kcsp "
            "when new.ck_sn is old.ck_sn begin "
            "insert into kcsp_move values (new.ck_sn,coalesce(new.kc_sl,0)-coalesce(old.kc_sl,0),"
            "coalesce(new.kc_sl*new.kc_cbj,0)-coalesce(old.kc_sl*old.kc_cbj,0)); end"));
        conn.exec(QStringLiteral(
            "create temp trigger if not exists kcsp_total_m after update of kc_sl,kc_cbj,ck_sn on jxc_kcsp "
            "when new.ck_sn is not old.ck_sn begin "
            "insert into kcsp_move values (old.ck_sn,-coalesce(old.kc_sl,0),-coalesce(old.kc_sl*old.kc_cbj,0)); "
            "insert into kcsp_move values (new.ck_sn,coalesce(new.kc_sl,0),coalesce(new.kc_sl*new.kc_cbj,0)); end"));
    }
    foldStockMoves(conn);
    qint64 version = 0;
    {
        Stmt q(conn, "pragma data_version");
        if (q.row())
            version = q.i64(0);
    }
    qint64 seen = -1;
    {
        Stmt q(conn, "select v from temp.kcsp_total_ver");
        if (q.row())
            seen = q.i64(0);
    }
    if (seen != version) {
        Stmt(conn, "update temp.kcsp_total set stale=1").run();
        Stmt(conn, "delete from temp.kcsp_total_ver").run();
        Stmt ins(conn, "insert into temp.kcsp_total_ver (v) values (?1)");
        ins.integer(1, version);
        ins.run();
    }
}

struct StockSum {
    double sl = 0, zje = 0;
};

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

void keepStockTotal(db::Database& conn, const QString& ckSn, const StockSum& s)
{
    Stmt keep(conn, "insert or replace into temp.kcsp_total (ck_sn,sl,zje,stale) values (?1,?2,?3,0)");
    keep.text(1, ckSn).num(2, s.sl).num(3, s.zje);
    keep.run();
}

void writeMonthRow(db::Database& conn, const QString& ckSn, const QString& month)
{
    Stmt upd(conn, "update jxc_kcjs set js_sl=round3(t.sl,6),js_zje=round3(t.zje,6) from temp.kcsp_total t "
                   "where jxc_kcjs.js_rq=?1 and jxc_kcjs.ck_sn=?2 and t.ck_sn=?2");
    upd.text(1, month).text(2, ckSn);
    upd.run();
}

// Sums the warehouse afresh and puts into its due month rows the other program's
// moves their kept total missed: the full sum less the kept total, which has moved
// by this connection's own rows alone since the due rows were written.
void refreshWarehouse(db::Database& conn, const QString& ckSn)
{
    StockSum kept;
    {
        Stmt q(conn, "select sl,zje from temp.kcsp_total where ck_sn=?1");
        q.text(1, ckSn);
        if (q.row())
            kept = {q.d(0), q.d(1)};
    }
    const StockSum full = fullStockSum(conn, ckSn);
    keepStockTotal(conn, ckSn, full);
    Stmt upd(conn, "update jxc_kcjs set js_sl=round3(d.sl+?2,6),js_zje=round3(d.zje+?3,6) from main.jxc_kcjs_due d "
                   "where d.sess=(select k from temp.kcsp_session) and d.ck_sn=?1 and jxc_kcjs.ck_sn=?1 "
                   "and jxc_kcjs.js_rq=d.js_rq");
    upd.text(1, ckSn).num(2, full.sl - kept.sl).num(3, full.zje - kept.zje);
    upd.run();
    Stmt del(conn, "delete from main.jxc_kcjs_due where sess=(select k from temp.kcsp_session) and ck_sn=?1");
    del.text(1, ckSn);
    del.run();
}

bool refreshQueued = false;

void queueStockRefresh()
{
    if (refreshQueued || !QCoreApplication::instance())
        return;
    refreshQueued = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { refreshStockTotals(); });
}

} // namespace

void updateCkKcjs(const QString& ckSn, const QString& month)
{
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    ensureStockTotals(conn);
    bool kept = false;
    bool stale = false;
    {
        Stmt q(conn, "select stale from temp.kcsp_total where ck_sn=?1");
        q.text(1, ckSn);
        kept = q.row();
        stale = kept && q.i64(0) != 0;
    }
    bool due = false;
    if (stale) {
        Stmt q(conn, "select 1 from main.jxc_kcjs_due where sess=(select k from temp.kcsp_session) and ck_sn=?1 limit 1");
        q.text(1, ckSn);
        due = q.row();
    }
    if (!kept) {
        keepStockTotal(conn, ckSn, fullStockSum(conn, ckSn));
    } else if (due) {
        // a refresh an earlier posting left has not come yet: take it now
        refreshWarehouse(conn, ckSn);
    } else if (stale) {
        Stmt ins(conn, "insert into main.jxc_kcjs_due (sess,ck_sn,js_rq,sl,zje) select s.k,?1,?2,t.sl,t.zje "
                       "from temp.kcsp_session s join temp.kcsp_total t on t.ck_sn=?1");
        ins.text(1, ckSn).text(2, month);
        ins.run();
    }
    writeMonthRow(conn, ckSn, month);
    tr.commit();
    if (stale && !due)
        queueStockRefresh();
}

void refreshStockTotals()
{
    refreshQueued = false;
    db::Database& conn = ADOConn();
    if (!conn.isOpen())
        return;
    if (conn.inTransaction()) {
        // a posting is still under way (a question it asks runs an event loop)
        refreshQueued = true;
        QTimer::singleShot(50, QCoreApplication::instance(), [] { refreshStockTotals(); });
        return;
    }
    try {
        QStringList due;
        {
            Stmt has(conn, "select 1 from sqlite_temp_master where name='kcsp_session'");
            if (!has.row())
                return;
        }
        {
            Stmt q(conn, "select distinct ck_sn from main.jxc_kcjs_due where sess=(select k from temp.kcsp_session) "
                         "order by ck_sn");
            while (q.row())
                due << q.s(0);
        }
        if (due.isEmpty())
            return;
        db::Transaction tr(conn);
        foldStockMoves(conn);
        for (const QString& ck : std::as_const(due))
            refreshWarehouse(conn, ck);
        tr.commit();
    } catch (const db::DbError&) {
        // The file was busy: the warehouses stay due, and their next posting refreshes them.
    }
}

void settleMonthRowsLeftDue()
{
    db::Database& conn = ADOConn();
    try {
        if (!conn.isOpen() || !conn.tableExists(QStringLiteral("jxc_kcjs_due")))
            return;
        QStringList due;
        {
            Stmt q(conn, "select distinct ck_sn from main.jxc_kcjs_due order by ck_sn");
            while (q.row())
                due << q.s(0);
        }
        if (due.isEmpty())
            return;
        db::Transaction tr(conn);
        for (const QString& ck : std::as_const(due)) {
            const StockSum full = fullStockSum(conn, ck);
            Stmt upd(conn, "update jxc_kcjs set js_sl=round3(?2,6),js_zje=round3(?3,6) where ck_sn=?1 "
                           "and js_rq in (select js_rq from main.jxc_kcjs_due where ck_sn=?1)");
            upd.text(1, ck).num(2, full.sl).num(3, full.zje);
            upd.run();
            Stmt del(conn, "delete from main.jxc_kcjs_due where ck_sn=?1");
            del.text(1, ck);
            del.run();
        }
        tr.commit();
    } catch (const db::DbError&) {
        // The file was busy: the rows stay due for the next start.
    }
}

QString getKcsl(const QString& ckSn, const QString& gSn)
{
    const QString v = getSqlValue(QStringLiteral("select kc_sl from jxc_kcsp where ck_sn=?1 and g_sn=?2"),
                                  {{QString(), ckSn}, {QString(), gSn}});
    return v.isEmpty() ? QStringLiteral("0") : v;
}

double getCbj(const QString& gSn, const QString& ckSn)
{
    QString v = getSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where ck_sn=?1 and g_sn=?2"),
                            {{QString(), ckSn}, {QString(), gSn}});
    if (v.isEmpty())
        v = getSqlValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?1"), {{QString(), gSn}});
    return v.isEmpty() ? 0.0 : v.toDouble();
}

QString checkFkc(const QString& djh, const QString& ckSn, const QString& kind)
{
    struct Kind {
        const char* kind;
        const char* table;
        const char* number;
        const char* qty;
        const char* ask;
        const char* refuse;
    };
    static const char* outAsk = "”：出库将会出现负库存，是否继续？";
    static const char* outRefuse = "”：不能出库！";
    static const Kind kinds[] = {
        {"CJ", "jxc_jhsp", "j_sn", "jh_sl", outAsk, outRefuse},
        {"CT", "jxc_thsp", "gl_djh", "th_sl", "”：退货将会出现负库存，是否继续？", "”：不能退货！"},
        {"XS", "jxc_lsxssp", "gl_djh", "ls_sl", "”：销售将会出现负库存，是否继续？", "”：不能销售！"},
        {"XT", "jxc_xsthsp", "gl_djh", "th_sl", outAsk, outRefuse},
        {"DB", "jxc_dbsp", "gl_djh", "db_sl", outAsk, outRefuse},
        {"JH", "jxc_khjhsp", "gl_djh", "jh_sl", outAsk, outRefuse},
    };
    const Kind* k = nullptr;
    for (const Kind& c : kinds)
        if (kind == QLatin1String(c.kind))
            k = &c;
    if (!k)
        return QString();
    // Goods with no stock row in the warehouse have no stock there at all: they
    // count as zero, so a document taking them out is caught like any other shortage.
    const QString sql = QStringLiteral("select a.g_sn from (select g_sn,sum(%1) as sl from %2 where %3=?1 "
                                       "and g_sn<>'00000000' group by g_sn) a left join jxc_kcsp b "
                                       "on b.g_sn=a.g_sn and b.ck_sn=?2 where a.sl>coalesce(b.kc_zsl,0) "
                                       "order by a.g_sn limit 1")
                            .arg(QLatin1String(k->qty), QLatin1String(k->table), QLatin1String(k->number));
    const QString g = getSqlValue(sql, {{QString(), djh}, {QString(), ckSn}});
    if (g.isEmpty())
        return QString();
    return QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“") + g +
           QString::fromUtf8(isParaTrue(csKc) ? k->ask : k->refuse);
}

bool confirmFkc(const QString& shortage)
{
    if (shortage.isEmpty())
        return true;
    if (isParaTrue(csKc))
        return ui::askYesNo(shortage);
    ui::showMsg(shortage);
    return false;
}

bool passPdGate(const QString& gate)
{
    if (gate == QLatin1String("ok"))
        return true;
    ui::showMsg(gate);
    return false;
}

QString checkPdBeforeAudit(const QString& djh)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (!getSqlValue(QStringLiteral("select pd_status from jxc_kcpd where pd_status=0 and pd_rq>?1 limit 1"),
                     {{QString(), today}})
             .isEmpty())
        return QStringLiteral("还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！");
    if (!getSqlValue(QStringLiteral("select 1 from jxc_kcpd where pd_rq>?1 limit 1"), {{QString(), today}}).isEmpty())
        return QStringLiteral("在单据‘") + djh + QStringLiteral("’之后已做过盘点，") + QStringLiteral("\r\n\r\n") +
               QStringLiteral("在盘点日期之前不能审核任何单据！");
    return QStringLiteral("ok");
}

QString checkPdBeforeUnAudit(const QString& djh)
{
    db::Database& conn = ADOConn();
    qint64 lastId = 0;
    QString lastDate;
    {
        Stmt q(conn, "select id,gl_kdrq from jxc_goodslist where gl_djh=?1 order by id desc limit 1");
        q.text(1, djh);
        if (!q.row())
            return QStringLiteral("ok");
        lastId = q.i64(0);
        lastDate = q.s(1);
    }
    Stmt q(conn, "select gl_djh from jxc_goodslist where gl_flag='pd' and gl_kdrq>=?1 and id>?2 limit 1");
    q.text(1, lastDate).integer(2, lastId);
    if (!q.row())
        return QStringLiteral("ok");
    return QStringLiteral("在此单据‘") + djh + QStringLiteral("’之后已做过库存盘点单，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("单号为：【") + q.s(0) + QStringLiteral("】，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("在库存盘点单之前的单据不能取消审核！");
}

// A counter never set counts from zero, so the first document is counted too.
void addUserCgpl(const QString& uSn)
{
    execSql(QStringLiteral("update jxc_user set u_cgpl=coalesce(u_cgpl,0)+1 where u_sn=?1"), {{QString(), uSn}});
}

void addUserXspl(const QString& uSn)
{
    execSql(QStringLiteral("update jxc_user set u_xspl=coalesce(u_xspl,0)+1 where u_sn=?1"), {{QString(), uSn}});
}

void clearTempSpxf()
{
    execSql(QStringLiteral("delete from jxc_tempspxf where a_name=?1"), {{QString(), loginAName}});
}
