#include "foundation/ledger.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/books_stmt.h"
#include "foundation/leaving_follow.h"
#include "foundation/month_follow.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

#include <QDate>
#include <QSet>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace books {

double round6(double v) { return db::roundHalfAway(v, 6); }
double round3(double v) { return db::roundHalfAway(v, 3); }

QString Stmt::recurring(int c) const
{
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
    if (!p)
        return QString();
    const QByteArrayView bytes(p, sqlite3_column_bytes(m_st, c));
    // the texts last read, by a hash of their bytes: a year's dates and the kinds
    struct Kept {
        QByteArray bytes;
        QString text;
    };
    static thread_local std::array<Kept, 1024> kept;
    size_t hash = 2166136261u;   // FNV-1a: a few bytes, no seeded hash needed
    for (const char ch : bytes)
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    Kept& k = kept[hash % kept.size()];
    if (k.bytes.size() != bytes.size() || std::memcmp(k.bytes.constData(), p, size_t(bytes.size())) != 0) {
        k.bytes = bytes.toByteArray();
        k.text = QString::fromUtf8(bytes);
    }
    return k.text;
}

namespace {
// Whether the row is of the kind with these two letters: asked several times for every
// row a walk passes, so without a string compare.
bool isKind(const QString& flag, const char (&kind)[3])
{
    return flag.size() == 2 && flag[0] == QLatin1Char(kind[0]) && flag[1] == QLatin1Char(kind[1]);
}
} // namespace

Move kindMove(const QString& flag)
{
    // the kinds by their two letters, looked up for every row a walk passes
    static constexpr char adding[][3] = {"cj", "ct", "db", "pd", "bs", "by", "qc", "sc", "st",
                                         "cf", "kb", "jg", "pl", "bf", "wp", "ws", "wt"};
    static constexpr char subtracting[][3] = {"xs", "xt", "dh", "ly", "lt"};
    const auto in = [&flag](const auto& kinds) {
        return std::any_of(std::begin(kinds), std::end(kinds), [&flag](const char(&k)[3]) { return isKind(flag, k); });
    };
    if (in(adding))
        return Move::Add;
    if (in(subtracting))
        return Move::Subtract;
    return Move::None;
}

bool movesAverage(const QString& flag, double sl, bool opening)
{
    // Only pieces coming in at their own price average; whatever leaves (a purchase
    // return, a receipt line of a negative quantity, an outgoing transfer) leaves at the
    // average, so it never revalues what stays.
    return sl > 0 && (opening || isKind(flag, "cj") || isKind(flag, "db"));
}

QString openingRowName() { return QStringLiteral("期初建账"); }

namespace {

// The program's own note of the costs set by hand, not a table of the builders (the
// till and older files know nothing of it). Each cost set (cbj) starts the warehouse's
// average again at its place in the ledger order: after the row that was last when it
// was set (gl_id, its document gl_djh) and after every cost set before it ("" and 0
// before any row). The pieces then on hand are valued at the cost. An older version
// kept an amount (cbj_je) with each note; it is no longer read, so its notes read as
// the costs they set.
const char* kHandCostTable = "jxc_cbj_set";

// Whether the file holds one of the program's own note tables (with the column, where one
// is named): asked of the schema SQLite already holds, so a re-thread reads no table to
// learn it.
bool noteTableKept(db::Database& conn, const char* table, const char* column = nullptr)
{
    return sqlite3_table_column_metadata(conn.handle(), "main", table, column, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

bool handCostsKept(db::Database& conn, const char* column = nullptr)
{
    return noteTableKept(conn, kHandCostTable, column);
}

// The note as this version keeps it: made when the first cost is set, the document of
// its row added to a note an older version made.
void keepHandCosts(db::Database& conn)
{
    if (!handCostsKept(conn)) {
        conn.exec(QStringLiteral("create table if not exists %1 (id integer primary key autoincrement,g_sn varchar (32),"
                                 "ck_sn varchar (8),gl_kdrq varchar (32),gl_id integer,cbj real,"
                                 "a_name nvarchar (32),set_time varchar (32),cbj_je real,gl_djh varchar (32))")
                      .arg(QLatin1String(kHandCostTable)));
        conn.exec(QStringLiteral("create index if not exists %1_gw on %1 (g_sn,ck_sn,gl_kdrq,gl_id)")
                      .arg(QLatin1String(kHandCostTable)));
    } else if (!handCostsKept(conn, "gl_djh")) {
        conn.exec(QStringLiteral("alter table %1 add column gl_djh varchar (32)").arg(QLatin1String(kHandCostTable)));
    }
}

// A warehouse's first row has no row before it to leave at: it keeps the cost it left
// at, the kinds that have a place for it there (a slip's cost, the price of a loss, a
// stock-take, a gift or a transfer out), the others in their average. A cost set right
// after such a row is in its average, so while it is, the row's own cost is noted here,
// by ledger row, for the walk that finds another row come between them again. The
// program's own note, like the costs set by hand; a row walked with a row before it
// has its note dropped.
const char* kFirstCostTable = "jxc_cbj_first";

bool firstCostsKept(db::Database& conn) { return noteTableKept(conn, kFirstCostTable); }

struct LedgerRow {
    qint64 id;
    QString date, flag;
    QString djh;   // of transfers' rows and a walk's first row only (readLedgerRow)
    double sl, je;
    bool opening;   // an opening row (期初建账): its pieces come in at its own price
    // a customer return made against a slip (整单退货): its pieces come back at the cost
    // they left at on the slip, which the row keeps (gl_cbj), and follow it
    bool carried;
    // a row of the till's not threaded yet: its blank figures say nothing of what it left at
    bool unthreaded;
    // a return made for a slip standing before the slip's row: it comes back at the
    // average, which its line and row take
    bool beforeSlip;
    // running columns as stored, to skip rows that already hold the right figures
    bool anyNull;
    double sqsl, sqje, pjjj, kc, kczje;
    // the price, cost and total cost as stored (null: none), to pass by a row whose
    // document would take nothing from following it
    std::optional<double> dj, cbj, zcb;
};

struct HandCost {
    QString date;
    qint64 id;
    double cost;
};

// Whether the place (date, id) comes before the row in the ledger's order.
bool before(const QString& date, qint64 id, const LedgerRow& r)
{
    return date < r.date || (date == r.date && id < r.id);
}

} // namespace

// A row of the till's not threaded yet, as an SQL condition on the ledger row alias a:
// the till writes its sales and returns with all running figures 0, for the program to
// thread. A threaded row that moved stock (gl_sl not 0) cannot read 0 both before and after.
#define JXC_TILL_UNTHREADED(a)                                                                                        \
    a "gl_fdmc='99' and coalesce(" a "gl_sl,0)<>0 and coalesce(" a "gl_sqsl,0)=0 and coalesce(" a "gl_sqje,0)=0 and " \
      "coalesce(" a "gl_pjjj,0)=0 and coalesce(" a "gl_kc,0)=0 and coalesce(" a "gl_kczje,0)=0"

// The cost a row keeps of its own where its kind has a place for it (a slip's cost,
// the price of a loss, a stock-take, a gift or a transfer out), else null.
#define JXC_COST_KEPT_ON_ROW                                                                                          \
    "case when gl_flag='xs' and coalesce(gl_fdmc,'')<>'99' then gl_cbj "                                              \
    "when gl_flag in ('bs','pd','dh') or (gl_flag='db' and gl_sl<0) then gl_dj end"

// The columns a walk reads of a ledger row, for readLedgerRow. The two conditions are
// cases on their first term: in a result column SQLite evaluates every term of an and,
// for each row of every walk.
#define JXC_LEDGER_ROW_COLUMNS                                                                                        \
    "id,gl_kdrq,gl_flag,gl_sl,gl_je,gl_sqsl,gl_sqje,gl_pjjj,gl_kc,gl_kczje,"                                          \
    "case when gl_flag='qc' then ghs_name=?9 and gl_dj is not null else 0 end,gl_dj,gl_djh,"                          \
    JXC_RETURN_PLACE(jxc_goodslist) ",gl_cbj,case when gl_fdmc='99' then " JXC_TILL_UNTHREADED("") " else 0 end,gl_zcb"

namespace {

// The document number is read where the walk asks for it: of a transfer's rows (its
// receiving rows wait for its leaving rows by it) and, withNumber, of a warehouse's
// first row (its document's other rows are not before it).
LedgerRow readLedgerRow(Stmt& q, bool withNumber = true)
{
    LedgerRow r;
    r.id = q.i64(0);
    r.date = q.recurring(1);
    r.flag = q.recurring(2);
    r.sl = q.d(3);
    r.opening = q.i64(10) != 0;
    if (withNumber || isKind(r.flag, "db"))
        r.djh = q.s(12);
    r.carried = q.i64(13) == 1;
    r.beforeSlip = q.i64(13) == 2;
    r.unthreaded = q.i64(15) != 0;
    // an opening brings its quantity in at its price, a return against a slip at the
    // cost its goods left at
    r.je = r.opening ? round6(r.sl * q.d(11)) : r.carried ? round6(-r.sl * q.d(14)) : q.d(4);
    r.anyNull = false;
    for (int c = 5; c <= 9; ++c)
        r.anyNull = r.anyNull || q.isNull(c);
    r.sqsl = q.d(5);
    r.sqje = q.d(6);
    r.pjjj = q.d(7);
    r.kc = q.d(8);
    r.kczje = q.d(9);
    const auto stored = [&q](int c) { return q.isNull(c) ? std::nullopt : std::optional<double>(q.d(c)); };
    r.dj = stored(11);
    r.cbj = stored(14);
    r.zcb = stored(16);
    return r;
}

// Whether the row's pieces come in at an amount of their own (and so average).
bool averages(const LedgerRow& r) { return r.carried || movesAverage(r.flag, r.sl, r.opening); }

// The cost a warehouse's first row left at where its kind keeps it on the row (not in
// its average, which a cost set right after the row overwrites).
std::optional<double> costKeptOnRow(db::Database& conn, qint64 id)
{
    Stmt q(conn, "select " JXC_COST_KEPT_ON_ROW " from jxc_goodslist where id=?1");
    q.integer(1, id);
    if (q.row() && !q.isNull(0))
        return q.d(0);
    return std::nullopt;
}

std::optional<double> noteOfFirstCost(db::Database& conn, qint64 id)
{
    if (!firstCostsKept(conn))
        return std::nullopt;
    Stmt q(conn, "select cbj from jxc_cbj_first where gl_id=?1");
    q.integer(1, id);
    if (q.row())
        return q.d(0);
    return std::nullopt;
}

void noteFirstCost(db::Database& conn, const QString& g, const QString& w, qint64 id, double cost)
{
    if (!firstCostsKept(conn))
        conn.exec(QStringLiteral("create table if not exists %1 (gl_id integer primary key,g_sn varchar (32),"
                                 "ck_sn varchar (8),cbj real)")
                      .arg(QLatin1String(kFirstCostTable)));
    Stmt ins(conn, "insert or replace into jxc_cbj_first (gl_id,g_sn,ck_sn,cbj) values (?1,?2,?3,?4)");
    ins.integer(1, id).text(2, g).text(3, w).num(4, cost);
    ins.run();
}

// Drops the notes of the goods and warehouse but its first row's (leaving out the row
// `leaveOut`, about to be deleted), or that one too.
void dropFirstCostNotes(db::Database& conn, const QString& g, const QString& w, qint64 leaveOut, bool firstToo)
{
    if (!firstCostsKept(conn))
        return;
    Stmt del(conn, "delete from jxc_cbj_first where g_sn=?1 and ck_sn=?2 and (?4 or gl_id is not (select id from "
                   "jxc_goodslist where g_sn=?1 and ck_sn=?2 and id<>?3 order by gl_kdrq,id limit 1))");
    del.text(1, g).text(2, w).integer(3, leaveOut).integer(4, firstToo ? 1 : 0);
    del.run();
}

// Before a cost set right after it goes into the row's average: notes the cost the
// warehouse's first row left at, where its kind keeps it nowhere else.
void noteOwnCostOfFirstRow(db::Database& conn, const QString& g, const QString& w, qint64 id)
{
    {
        Stmt q(conn, "select 1 from jxc_goodslist a,jxc_goodslist b where a.id=?1 and b.g_sn=?2 and b.ck_sn=?3 and "
                     "(b.gl_kdrq<a.gl_kdrq or (b.gl_kdrq=a.gl_kdrq and b.id<a.id)) limit 1");
        q.integer(1, id).text(2, g).text(3, w);
        if (q.row())
            return;
    }
    LedgerRow r;
    {
        Stmt q(conn, "select " JXC_LEDGER_ROW_COLUMNS " from jxc_goodslist where id=?1");
        q.integer(1, id).text(9, openingRowName());
        if (!q.row())
            return;
        r = readLedgerRow(q);
    }
    if (r.anyNull || averages(r) || costKeptOnRow(conn, id) || noteOfFirstCost(conn, id))
        return;
    noteFirstCost(conn, g, w, id, r.pjjj);
}

} // namespace

namespace {

// The program's own note of where the ledger rows of documents taken back stood: an
// un-audit notes each row's id with its document, kind, goods, warehouse and date
// before the rows go, and the document's next audit on that date gives its rows
// those ids again. Ids are never handed out twice, so the old id is free and sorts
// the row into its old place among the rows of its day: the document comes back
// before the rows posted after it and before the costs set by hand after it (their
// place is a ledger id too), as if it had never been taken back.
const char* kPlaceTable = "jxc_gl_place";

bool placesKept(db::Database& conn, const char* column = nullptr) { return noteTableKept(conn, kPlaceTable, column); }

// Made at a file's first audit (or un-audit), so that the statements a session has
// prepared before its first un-audit are not prepared again after it. Each place keeps
// the cost its row left at too (gl_cost), added to a note an earlier version made.
void keepPlaces(db::Database& conn)
{
    if (!placesKept(conn))
        conn.exec(QStringLiteral("create table if not exists %1 (gl_id integer primary key,gl_djh varchar (32),"
                                 "gl_flag varchar (8),g_sn varchar (32),ck_sn varchar (8),gl_kdrq varchar (32),"
                                 "gl_cost real)")
                      .arg(QLatin1String(kPlaceTable)));
    else if (!placesKept(conn, "gl_cost"))
        conn.exec(QStringLiteral("alter table %1 add column gl_cost real").arg(QLatin1String(kPlaceTable)));
}

} // namespace

void rememberPlaces(const QString& djh)
{
    db::Database& conn = ADOConn();
    if (!placesKept(conn, "gl_cost"))
        keepPlaces(conn);
    // with the cost each row left at: its document's where the kind keeps one, else the
    // one noted while a cost set right after it is in its average, else its average
    Stmt ins(conn, firstCostsKept(conn)
                       ? "insert or replace into jxc_gl_place (gl_id,gl_djh,gl_flag,g_sn,ck_sn,gl_kdrq,gl_cost) "
                         "select id,gl_djh,gl_flag,g_sn,ck_sn,gl_kdrq,coalesce(" JXC_COST_KEPT_ON_ROW ",(select f.cbj "
                         "from jxc_cbj_first f where f.gl_id=jxc_goodslist.id),gl_pjjj) from jxc_goodslist where gl_djh=?1"
                       : "insert or replace into jxc_gl_place (gl_id,gl_djh,gl_flag,g_sn,ck_sn,gl_kdrq,gl_cost) "
                         "select id,gl_djh,gl_flag,g_sn,ck_sn,gl_kdrq,coalesce(" JXC_COST_KEPT_ON_ROW ",gl_pjjj) "
                         "from jxc_goodslist where gl_djh=?1");
    ins.text(1, djh);
    ins.run();
}

void returnToPlaces(const QString& djh)
{
    db::Database& conn = ADOConn();
    // The audit priced what leaves from the rows as they stood before its walk: each new
    // row carries that cost as its average, so the walk tells where it leaves at another
    // and the document follows (it would not where the goods' average the row was
    // written with happened to be the walk's).
    {
        Stmt priced(conn, "update jxc_goodslist set gl_pjjj=" JXC_COST_KEPT_ON_ROW " where gl_djh=?1 and "
                          "g_sn<>'00000000' and (" JXC_COST_KEPT_ON_ROW ") is not null");
        priced.text(1, djh);
        priced.run();
    }
    if (!placesKept(conn)) {
        keepPlaces(conn);
        return;
    }
    if (!placesKept(conn, "gl_cost"))
        keepPlaces(conn);
    struct Place {
        qint64 id;
        QString key;
        std::optional<double> cost;
        bool taken = false;
    };
    const auto keyOf = [](Stmt& q) { return q.s(1) + QLatin1Char('|') + q.s(2) + QLatin1Char('|') + q.s(3) + QLatin1Char('|') + q.s(4); };
    std::vector<Place> places;
    {
        Stmt q(conn, "select gl_id,gl_flag,g_sn,ck_sn,gl_kdrq,gl_cost from jxc_gl_place where gl_djh=?1 order by gl_id");
        q.text(1, djh);
        while (q.row())
            places.push_back({q.i64(0), keyOf(q), q.isNull(5) ? std::nullopt : std::optional<double>(q.d(5))});
    }
    if (places.empty())
        return;
    // The rows the audit just wrote come after every row taken out; each takes the
    // first place of its kind, goods, warehouse and date not taken yet, in the order
    // the rows were written. Its running figures are cleared, so the walk from its day
    // writes them and the document always follows the cost it leaves at there (the audit
    // priced it at the end of the day; a warehouse's first row takes no cost priced so).
    struct Move {
        qint64 from;
        const Place* to;
    };
    std::vector<Move> moves;
    {
        Stmt q(conn, "select id,gl_flag,g_sn,ck_sn,gl_kdrq from jxc_goodslist where gl_djh=?1 and id>?2 order by id");
        q.text(1, djh).integer(2, places.back().id);
        while (q.row()) {
            const QString key = keyOf(q);
            for (Place& p : places)
                if (!p.taken && p.key == key) {
                    p.taken = true;
                    moves.push_back({q.i64(0), &p});
                    break;
                }
        }
    }
    // (the discount goods are not walked: they keep their figures)
    Stmt upd(conn, "update jxc_goodslist set id=?2,gl_sqsl=iif(g_sn='00000000',gl_sqsl,null),"
                   "gl_sqje=iif(g_sn='00000000',gl_sqje,null),gl_kc=iif(g_sn='00000000',gl_kc,null),"
                   "gl_kczje=iif(g_sn='00000000',gl_kczje,null) where id=?1");
    // A row back as its warehouse's first row left at the goods' average of its place,
    // which, where no other warehouse has a row of the goods before it, was the goods'
    // average of the moment it was first walked; its own un-audit has moved that since.
    // The cost it left at is noted for the walk, as where a cost set right after it is in
    // its average, so it leaves at it again (a row of another warehouse before it decides
    // over the note).
    for (const Move& m : moves) {
        upd.integer(1, m.from).integer(2, m.to->id);
        upd.run();
        if (!m.to->cost)
            continue;
        QString g, w;
        {
            Stmt first(conn, "select a.g_sn,a.ck_sn from jxc_goodslist a where a.id=?1 and a.g_sn<>'00000000' and "
                             "not exists (select 1 from jxc_goodslist b where b.g_sn=a.g_sn and b.ck_sn=a.ck_sn and "
                             "(b.gl_kdrq<a.gl_kdrq or (b.gl_kdrq=a.gl_kdrq and b.id<a.id)))");
            first.integer(1, m.to->id);
            if (!first.row())
                continue;
            g = first.s(0);
            w = first.s(1);
        }
        noteFirstCost(conn, g, w, m.to->id, *m.to->cost);
    }
    // what the document did not take back is forgotten with it
    Stmt del(conn, "delete from jxc_gl_place where gl_djh=?1");
    del.text(1, djh);
    del.run();
}

void followLastRow(const QString& g, const QString& w, qint64 leaveOut)
{
    db::Database& conn = ADOConn();
    double cost = 0;
    {
        // The till's rows not threaded yet hold no figures (a slip of the till taken back
        // leaves the sale the till wrote before it waiting): the last threaded row holds
        // the stock's value.
        Stmt q(conn, "select coalesce(gl_kc,0),coalesce(gl_kczje,0),coalesce(gl_pjjj,0) from jxc_goodslist "
                     "where g_sn=?1 and ck_sn=?2 and id<>?3 and not (" JXC_TILL_UNTHREADED("") ") "
                     "order by gl_kdrq desc,id desc limit 1");
        q.text(1, g).text(2, w).integer(3, leaveOut);
        if (!q.row()) {
            // its last row taken back: the stock row keeps its cost, but what it holds
            // has moved, and the goods' average with it
            followGoodsAverage(g);
            return;
        }
        cost = q.d(0) != 0 ? round6(q.d(1) / q.d(0)) : q.d(2);
    }
    {
        Stmt upd(conn, "update jxc_kcsp set kc_cbj=?3 where g_sn=?1 and ck_sn=?2 and kc_cbj is not ?3");
        upd.text(1, g).text(2, w).num(3, cost);
        upd.run();
        if (conn.changes() > 0)
            noteStockValueMoved(w);
    }
    followGoodsAverage(g);
}

void followGoodsAverage(const QString& g)
{
    // The warehouses that hold pieces, weighted by their book stock (a warehouse short of
    // pieces would pull it below zero); with none holding any, those short of pieces
    // weighted by what they are short, else the stock rows' costs alike: always read
    // from the stock rows as they stand, so that work taken back and done again leaves
    // it where it was.
    // Read, then written only where it moved: most postings leave it (an update of
    // the goods row through a join cost a posting line several times the read).
    Stmt avg(ADOConn(),
             "select round(max(0,case "
             "when sum(kc_zsl>0)>0 then sum(iif(kc_zsl>0,kc_cbj*kc_zsl,0))/sum(iif(kc_zsl>0,kc_zsl,0)) "
             "when sum(kc_zsl<0)>0 then sum(iif(kc_zsl<0,kc_cbj*kc_zsl,0))/sum(iif(kc_zsl<0,kc_zsl,0)) "
             "else avg(kc_cbj) end),3) from jxc_kcsp where g_sn=?1 and kc_cbj is not null and kc_zsl is not null "
             "having count(*)>0");
    avg.text(1, g);
    if (!avg.row())
        return;
    Stmt upd(ADOConn(), "update jxc_goods set g_pjjj=?2 where g_sn=?1 and g_pjjj is not ?2");
    upd.text(1, g);
    if (!avg.isNull(0))
        upd.num(2, avg.d(0));
    upd.run();
}

namespace {

// The goods' average at a place in the ledger (before the row `at`), as the goods'
// average is derived from its stock rows: each other warehouse's last threaded row
// before it gives its quantity and cost (its value over its quantity, its average with
// nothing on hand); those holding pieces weighted by them, never below 0; with none
// holding any, those short of pieces by what they are short, else the costs alike.
// The row's own document is not before it: a transfer's receiving row may be written
// before its leaving row. Nothing when no other warehouse has a row before it.
std::optional<double> goodsAverageBefore(db::Database& conn, const QString& g, const QString& w, const LedgerRow& at,
                                         qint64 leaveOut)
{
    Stmt q(conn, "select l.gl_kc,l.gl_kczje,l.gl_pjjj from (select distinct ck_sn from jxc_kcsp where g_sn=?1 and "
                 "ck_sn<>?2) c join jxc_goodslist l on l.id=(select x.id from jxc_goodslist x where x.g_sn=?1 and "
                 "x.ck_sn=c.ck_sn and (x.gl_kdrq<?3 or (x.gl_kdrq=?3 and x.id<?4)) and x.id<>?5 and "
                 "(?6='' or x.gl_djh is not ?6) and not ("
                 JXC_TILL_UNTHREADED("x.") ") order by x.gl_kdrq desc,x.id desc limit 1)");
    q.text(1, g).text(2, w).text(3, at.date).integer(4, at.id).integer(5, leaveOut).text(6, at.djh);
    double held[2] = {}, worth[2] = {}, costs = 0;
    int n = 0;
    while (q.row()) {
        const double kc = q.d(0);
        const double cost = kc != 0 ? round6(q.d(1) / kc) : q.d(2);
        if (kc != 0) {
            const int side = kc > 0 ? 0 : 1;
            held[side] += kc;
            worth[side] += cost * kc;
        }
        costs += cost;
        ++n;
    }
    if (n == 0)
        return std::nullopt;
    const double avg = held[0] > 0 ? worth[0] / held[0] : held[1] < 0 ? worth[1] / held[1] : costs / n;
    return std::max(0.0, round3(avg));
}

// 重新计算's following of every outgoing row (FollowEveryLeavingRow): from when, and the
// rows whose document stood at another cost than the row keeps when it began.
struct EveryRow {
    int followers = 0;
    QString from;
    QSet<qint64> unlike;
};
EveryRow everyRow;

// Whether 重新计算 hands the row to the follow-up though its average did not move: a
// slip's row or a transfer's leaving row only where following it would write a figure.
bool followedByRecompute(const LedgerRow& r, double avg)
{
    if (everyRow.followers == 0)
        return false;
    if (r.date < everyRow.from || everyRow.unlike.contains(r.id))
        return true;
    if (isKind(r.flag, "xs"))
        return r.cbj != avg || r.zcb != lineMoney(avg * r.sl);
    if (isKind(r.flag, "db") && r.sl < 0)
        return r.dj != avg;
    return true;
}

} // namespace

// A walk of one goods over its warehouses. Each warehouse is walked from where its work
// starts, in its ledger's order; the warehouses go on together in date order, so that a
// row whose amount another warehouse's row carries (a transfer's receiving row, a return
// against a slip) is reached once, after the row that gives it its cost.
namespace goodswalk {

// One warehouse's part of the walk: its running figures, its rows from where it starts
// and the costs set by hand among them.
struct House {
    QString w;
    qint64 leaveOut = -1;
    double qty = 0, avg = 0, val = 0;
    std::vector<LedgerRow> rows;
    QHash<qint64, size_t> at;   // row id -> its place in rows
    std::vector<HandCost> hand;
    size_t i = 0, h = 0;
    bool fromFirst = false;   // walked from its first row
    // the goods' average of its place its first row was walked from, where it takes goods out
    std::optional<double> firstAvg;
    // rows ahead brought in at a new price, written with their figures when walked
    QHash<qint64, Priced> priced;
};

struct Walk {
    QString g;
    std::map<QString, House> houses;
    std::vector<QString> joined;   // warehouses in the order they joined
    // Transfers' leaving rows not walked yet, by transfer: their receiving rows wait for them.
    QHash<QString, int> leavingAhead;
    // A carried row walked again this often in one go means a ledger whose costs do not
    // only flow forward (rows of one transfer paired across dates by hand): the work is
    // taken back whole rather than never ending.
    std::map<qint64, int> restarts;
    std::vector<LeftAt> left;   // rows whose documents follow when the walk is done
    QString from;               // the earliest date a warehouse's walk started from
};
constexpr int kMostRestarts = 1000;

Walk* current = nullptr;

bool leavesByTransfer(const LedgerRow& r) { return isKind(r.flag, "db") && r.sl < 0; }

void countAhead(Walk& walk, const House& house, int by)
{
    for (size_t k = house.i; k < house.rows.size(); ++k)
        if (leavesByTransfer(house.rows[k]))
            walk.leavingAhead[house.rows[k].djh] += by;
}

// A warehouse's first row has no row before it to leave at: what it takes out leaves at
// the goods' average of its place, read at every walk from the other warehouses' rows
// before it, never at a cost stored on it (an older version left such rows at 0, and its
// own un-audit moves the goods' average of now), so it leaves at one cost however often it
// is walked, taken back and audited again. Only where no other warehouse has a row before
// it does it keep the cost it left at: the kinds that keep that cost on the row (it
// follows every walk) read it there; the others read the row's stored average, or, where
// a cost set by hand right after it is in that, the cost noted (kFirstCostTable), which is
// noted or dropped here as such a cost comes or goes. Nothing where the row is not walked
// yet: it takes the goods' average of now.
std::optional<double> firstRowCost(db::Database& conn, const QString& g, const House& house)
{
    const std::vector<LedgerRow>& rows = house.rows;
    const LedgerRow& first = rows[0];
    const std::optional<double> onRow = costKeptOnRow(conn, first.id);
    const std::optional<double> noted = noteOfFirstCost(conn, first.id);
    std::optional<double> own = goodsAverageBefore(conn, g, house.w, first, house.leaveOut);
    // (a row taken back and audited again holds no figures yet, and the cost its audit
    // priced it at: what it left at before is noted)
    if (!own && first.anyNull && !first.unthreaded)
        own = noted;
    else if (!own && !first.unthreaded)
        own = onRow ? onRow : noted ? noted : std::optional<double>(first.pjjj);
    if (!own)
        return std::nullopt;
    // its own cost is in its average, unless a cost set right after it is: then, where
    // the row keeps it nowhere else, it is noted
    const bool handAfter = std::any_of(house.hand.begin(), house.hand.end(), [&](const HandCost& c) {
        return !before(c.date, c.id, first) && (rows.size() < 2 || before(c.date, c.id, rows[1]));
    });
    if (handAfter && !onRow && noted != own)
        noteFirstCost(conn, g, house.w, first.id, *own);
    else if (!handAfter && noted)
        dropFirstCostNotes(conn, g, house.w, house.leaveOut, true);
    return own;
}

// Starts (or starts again) the warehouse's part of the walk from the date on, leaving out
// the row `leaveOut`.
void start(Walk& walk, const QString& w, const QString& fromDate, qint64 leaveOut)
{
    const QString& g = walk.g;
    db::Database& conn = ADOConn();
    if (const auto old = walk.houses.find(w); old != walk.houses.end()) {
        countAhead(walk, old->second, -1);
        for (auto p = old->second.priced.cbegin(); p != old->second.priced.cend(); ++p)
            writePrice(p.key(), p.value());
    } else {
        walk.joined.push_back(w);
    }
    House& house = walk.houses[w];
    house = House();
    house.w = w;
    house.leaveOut = leaveOut;
    // The till's rows not threaded yet before the date would give the walk their blank
    // figures as the stock on hand, or be left out of the rows after them (a till's row
    // dated back behind rows already threaded): the walk starts before the first of them.
    QString from = fromDate;
    {
        Stmt q(conn, "select gl_kdrq from jxc_goodslist where g_sn=?1 and ck_sn=?2 and gl_kdrq<?3 and "
                     JXC_TILL_UNTHREADED("") " order by gl_kdrq,id limit 1");
        q.text(1, g).text(2, w).text(3, from);
        if (q.row())
            from = q.s(0);
    }
    if (walk.from.isEmpty() || from < walk.from)
        walk.from = from;
    const bool anyHandCost = handCostsKept(conn);
    double& qty = house.qty;
    double& avg = house.avg;
    double& val = house.val;
    QString startDate;
    qint64 startId = -1;
    // The figures of the last row before the date (before the row (date, id) when id is
    // given) where the walk starts, or of none.
    auto startAfter = [&](const QString& sql, const QString& date, std::optional<qint64> id) {
        Stmt q(conn, sql);
        q.text(1, g).text(2, w).text(3, date);
        if (id)
            q.integer(4, *id);
        if (q.row()) {
            qty = q.d(0);
            avg = q.d(1);
            val = q.d(2);
            startDate = q.s(3);
            startId = q.i64(4);
            return;
        }
        qty = val = 0;
        startDate.clear();
        startId = -1;
        Stmt gq(conn, "select g_pjjj from jxc_goods where g_sn=?1");
        gq.text(1, g);
        avg = gq.row() ? std::max(0.0, gq.d(0)) : 0;
    };
    startAfter(QStringLiteral("select gl_kc,gl_pjjj,gl_kczje,gl_kdrq,id from jxc_goodslist where g_sn=?1 and "
                              "ck_sn=?2 and gl_kdrq<?3 order by gl_kdrq desc,id desc limit 1"),
               from, std::nullopt);

    std::vector<LedgerRow>& rows = house.rows;
    {
        Stmt q(conn, QStringLiteral("select " JXC_LEDGER_ROW_COLUMNS " from jxc_goodslist "
                                    "where g_sn=?1 and ck_sn=?2 and gl_kdrq>=?3 order by gl_kdrq,id"));
        q.text(1, g).text(2, w).text(3, from).text(9, openingRowName());
        while (q.row())
            if (q.i64(0) != leaveOut)
                rows.push_back(readLedgerRow(q, rows.empty()));
    }

    // Costs set by hand on or after the row the walk starts from (those before it are in the
    // figures of the row before it).
    std::vector<HandCost>& hand = house.hand;
    auto readHandCosts = [&] {
        hand.clear();
        if (!anyHandCost)
            return;
        Stmt q(conn, "select gl_kdrq,gl_id,cbj from jxc_cbj_set where g_sn=?1 and ck_sn=?2 and "
                     "(gl_kdrq>?3 or (gl_kdrq=?3 and gl_id>=?4)) order by gl_kdrq,gl_id,id");
        q.text(1, g).text(2, w).text(3, startDate).integer(4, startId);
        while (q.row())
            hand.push_back({q.s(0), q.i64(1), q.d(2)});
    };
    readHandCosts();
    // A row's figures hold the costs set on it or after it up to the next row. With costs
    // set there or later, the rows that follow it may have changed (a row taken back, or
    // about to be, or one posted before a cost), so the start row is walked too, from the
    // row before it.
    if (startId >= 0 && !hand.empty()) {
        Stmt q(conn, "select " JXC_LEDGER_ROW_COLUMNS " from jxc_goodslist where id=?1");
        q.integer(1, startId).text(9, openingRowName());
        if (q.row()) {
            rows.insert(rows.begin(), readLedgerRow(q));
            // its figures may move (a cost set after it now stands after a row dated after
            // it): another warehouse's first row after it reads them
            if (rows[0].date < walk.from)
                walk.from = rows[0].date;
            startAfter(QStringLiteral("select gl_kc,gl_pjjj,gl_kczje,gl_kdrq,id from jxc_goodslist where g_sn=?1 and "
                                      "ck_sn=?2 and (gl_kdrq<?3 or (gl_kdrq=?3 and id<?4)) order by gl_kdrq desc,id desc "
                                      "limit 1"),
                       rows[0].date, rows[0].id);
            // The start row was the first: the walk starts from nothing, so the costs set
            // before it (before any row, or on rows since gone) are no row's figures and
            // are walked too. A row before it holds them, and the list stands.
            if (startId < 0)
                readHandCosts();
        }
    }
    // A row with a row before it is no longer a first row: its note goes. The first row
    // leaves at its own cost (a cost set by hand there before any row comes first, as the
    // walk takes it).
    dropFirstCostNotes(conn, g, w, leaveOut, false);
    if (startId < 0 && !rows.empty() && !averages(rows[0])) {
        if (const std::optional<double> own = firstRowCost(conn, g, house))
            avg = std::max(0.0, *own);
        house.firstAvg = avg;
    }
    house.fromFirst = startId < 0;
    house.at.reserve(qsizetype(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k)
        house.at.insert(rows[k].id, k);
    countAhead(walk, house, 1);
}

// A cost set starts the average again: the pieces on hand are valued at it, whatever they
// stood at, so what is posted, taken back or dated back before it never reaches past it.
void takeHandCosts(House& house, const LedgerRow* next)
{
    for (; house.h < house.hand.size() && (!next || before(house.hand[house.h].date, house.hand[house.h].id, *next));
         ++house.h) {
        house.avg = round3(house.hand[house.h].cost);
        house.val = round6(house.hand[house.h].cost * house.qty);
    }
}

// A row whose amount another row carries, now carrying another: it is brought in at it
// when the walk reaches it, or, already walked (or before where its warehouse's walk
// started), its warehouse is walked again from its date.
void feed(Walk& walk, const Fed& f)
{
    const auto it = walk.houses.find(f.ck);
    if (it != walk.houses.end()) {
        House& house = it->second;
        const auto at = house.at.constFind(f.row);
        if (at != house.at.constEnd() && *at >= house.i) {
            house.rows[*at].je = f.je;
            if (f.price)
                house.priced.insert(f.row, *f.price);
            return;
        }
        if (++walk.restarts[f.row] > kMostRestarts)
            throw db::Refusal(f.refusal);
    }
    if (f.price)
        writePrice(f.row, *f.price);
    start(walk, f.ck, f.date, it != walk.houses.end() ? it->second.leaveOut : -1);
}

// Walks the warehouse's next row.
void step(Walk& walk, House& house)
{
    db::Database& conn = ADOConn();
    const size_t i = house.i++;
    const LedgerRow& r = house.rows[i];
    if (leavesByTransfer(r))
        --walk.leavingAhead[r.djh];
    double& qty = house.qty;
    double& avg = house.avg;
    double& val = house.val;
    // a cost set before any row counts from where it stood
    takeHandCosts(house, &r);
    const double sqsl = qty, sqje = val;
    double after = qty;
    const Move m = kindMove(r.flag);
    if (m == Move::Add)
        after += r.sl;
    else if (m == Move::Subtract)
        after -= r.sl;
    after = round3(after);
    avg = round3(avg);
    if (averages(r)) {
        if (qty < 0) {
            // Pieces that left before any were there are made good at this row's own
            // price: the average starts again at it.
            const double price = std::max(0.0, r.je / (m == Move::Subtract ? -r.sl : r.sl));
            avg = round3(price);
            val = round6(price * after);
        } else {
            // the row's amount joins the value; goods at no cost (an opening or a gift
            // at 0 into an empty warehouse) stand at 0, never below
            const double v = std::max(0.0, val + r.je);
            if (after > 0)
                avg = round3(v / after);
            val = round6(v);
        }
    } else {
        // What it moves goes at the average, and the value keeps the rest as it stood (six
        // decimals, so that a walk started from any row continues exactly as one started
        // further back): the stock's value is what came in less what left, not the pieces
        // left at the average rounded to three decimals. Nothing on hand holds no value,
        // and pieces on hand none below 0 (an average rounded up, many pieces leaving at it).
        val = after == 0 ? 0 : round6(val + avg * (after - qty));
        if (after > 0 && val < 0)
            val = 0;
    }
    qty = after;
    const std::vector<LedgerRow>& rows = house.rows;
    // What the row took out left at the average it carried (before any cost set after
    // it). A row with a cost set right after it stores that cost, not what it left at,
    // so its figures cannot tell whether that moved: it always comes, and its document
    // follows only where a figure differs. So does a till's row walked for the first time
    // (its blank average may read as the one it left at) and a return before its slip
    // (its line was priced at the slip's cost).
    const bool handAfter = house.h < house.hand.size() &&
                           (i + 1 == rows.size() || before(house.hand[house.h].date, house.hand[house.h].id, rows[i + 1]));
    const bool leftAt =
        !averages(r) &&
        (followedByRecompute(r, avg) || r.anyNull || r.unthreaded || r.beforeSlip || handAfter || r.pjjj != avg);
    const LeftAt left{r.id, avg};
    const bool carries = leftAt && followedInWalk(r.flag, r.sl);
    // a cost set on this row, or after it before the next one, is in its figures
    takeHandCosts(house, i + 1 < rows.size() ? &rows[i + 1] : nullptr);
    // What the row carries into a warehouse (a transfer's receiving row, a return
    // against a slip) follows at once, before the walk reaches it; the other documents
    // follow when the walk is done. A transfer's row takes its new price with its figures.
    std::optional<Priced> priced;
    if (house.priced.contains(r.id))
        priced = house.priced.take(r.id);
    Followed followed;
    if (carries)
        followed = followInWalk(left, {r.flag, r.djh, walk.g, house.w, r.date, r.sl});
    if (followed.own)
        priced = followed.own;
    if (priced || r.anyNull || r.sqsl != sqsl || r.sqje != sqje || r.pjjj != avg || r.kc != qty || r.kczje != val) {
        Stmt upd(conn, priced ? "update jxc_goodslist set gl_sqsl=?1,gl_sqje=?2,gl_pjjj=?3,gl_kc=?4,gl_kczje=?5,"
                                "gl_dj=?7,gl_taxdj=?7,gl_zje=?8,gl_je=?8 where id=?6"
                              : "update jxc_goodslist set gl_sqsl=?1,gl_sqje=?2,gl_pjjj=?3,gl_kc=?4,gl_kczje=?5 where id=?6");
        upd.num(1, sqsl).num(2, sqje).num(3, avg).num(4, qty).num(5, val).integer(6, r.id);
        if (priced)
            upd.num(7, priced->dj).num(8, priced->je);
        upd.run();
    }
    if (!leftAt)
        return;
    if (!carries) {
        walk.left.push_back(left);
        return;
    }
    // (`r` may be gone once a warehouse is walked again)
    for (const Fed& f : followed.fed)
        feed(walk, f);
}

// A warehouse's first row that takes goods out leaves at the goods' average of its place,
// which the rows walked before it in other warehouses make up: where that moved, the
// warehouse joins the walk from its first row, or, walked from there already before a
// warehouse that joined later moved its rows before it (reaching back to a till's row
// waiting for its thread), is walked from there again. True when one joined.
bool joinMovedFirstRows(Walk& walk)
{
    db::Database& conn = ADOConn();
    std::vector<QString> others;
    {
        Stmt q(conn, "select distinct ck_sn from jxc_kcsp where g_sn=?1 and ck_sn is not null");
        q.text(1, walk.g);
        while (q.row())
            others.push_back(q.s(0));
    }
    for (const QString& w : others) {
        const auto in = walk.houses.find(w);
        // what its first row left at: walked from there, the average it was walked from;
        // else its document's cost where its kind keeps one, else the cost noted while a cost
        // set by hand right after it is in its average (which that cost overwrote), else its
        // average
        std::optional<double> leftAt;
        if (in != walk.houses.end() && in->second.fromFirst) {
            if (!in->second.firstAvg)
                continue;
            leftAt = in->second.firstAvg;
        }
        LedgerRow first;
        {
            Stmt q(conn, QStringLiteral("select " JXC_LEDGER_ROW_COLUMNS " from jxc_goodslist where g_sn=?1 and "
                                        "ck_sn=?2 order by gl_kdrq,id limit 1"));
            q.text(1, walk.g).text(2, w).text(9, openingRowName());
            if (!q.row())
                continue;
            first = readLedgerRow(q);
        }
        if (first.date < walk.from || averages(first) || first.anyNull || first.unthreaded)
            continue;
        const qint64 leaveOut = in != walk.houses.end() ? in->second.leaveOut : -1;
        const std::optional<double> day = goodsAverageBefore(conn, walk.g, w, first, leaveOut);
        if (!day)
            continue;
        if (!leftAt)
            leftAt = costKeptOnRow(conn, first.id);
        if (!leftAt)
            leftAt = noteOfFirstCost(conn, first.id);
        // (each walk of it takes the average of its place as it then stands, so it is walked
        // again only as often as the rows before it move; the bound guards a ledger whose
        // rows price each other round in a circle)
        if (*day != leftAt.value_or(first.pjjj) && ++walk.restarts[first.id] <= kMostRestarts) {
            start(walk, w, first.date, leaveOut);
            return true;
        }
    }
    return false;
}

// Walks the warehouses together: the next row is the earliest by date; on a date, a
// transfer's receiving row waits for the transfer's leaving rows still to be walked
// elsewhere, and otherwise rows go in the order they were written.
void run(Walk& walk)
{
    for (;;) {
        House* next = nullptr;
        bool nextWaits = false;
        for (auto& [w, house] : walk.houses) {
            if (house.i >= house.rows.size())
                continue;
            const LedgerRow& r = house.rows[house.i];
            const bool waits =
                isKind(r.flag, "db") && r.sl > 0 && walk.leavingAhead.value(r.djh) > 0;
            if (next) {
                const LedgerRow& n = next->rows[next->i];
                if (r.date > n.date || (r.date == n.date && (waits > nextWaits || (waits == nextWaits && r.id > n.id))))
                    continue;
            }
            next = &house;
            nextWaits = waits;
        }
        if (!next)
            return;
        step(walk, *next);
    }
}

// Walks the goods from where `begin` starts it (false: nothing to walk) to the end, with
// the warehouses whose first row that moves, then the stock rows and the documents follow.
template <typename Begin> void walkThrough(Walk& walk, Begin begin)
{
    struct Current {
        Walk* outer;
        explicit Current(Walk* w) : outer(current) { current = w; }
        ~Current() { current = outer; }
    } now(&walk);
    if (!begin())
        return;
    do
        run(walk);
    while (joinMovedFirstRows(walk));
    current = now.outer;
    for (const QString& house : walk.joined)
        followLastRow(walk.g, house, walk.houses[house].leaveOut);
    if (!walk.left.empty())
        followLeavingCosts(walk.left);
}

// A warehouse's rows from the date on took other figures without a walk (a cost set by
// hand): the first rows of the others that their figures price follow.
void followFirstRowsFrom(const QString& g, const QString& date)
{
    Walk walk;
    walk.g = g;
    walk.from = date;
    walkThrough(walk, [&] { return joinMovedFirstRows(walk); });
}

} // namespace goodswalk

void rethread(const QString& g, const QString& w, const QString& fromDate, qint64 leaveOut)
{
    using namespace goodswalk;
    // Called while the goods is walked (a follow-up re-threading it): the warehouse joins
    // that walk, or starts again in it.
    if (current && current->g == g) {
        start(*current, w, fromDate, leaveOut);
        return;
    }
    Walk walk;
    walk.g = g;
    walkThrough(walk, [&] {
        start(walk, w, fromDate, leaveOut);
        return true;
    });
}
#undef JXC_LEDGER_ROW_COLUMNS

void recordHandCost(const QString& g, const QString& w, double cost)
{
    db::Database& conn = ADOConn();
    keepHandCosts(conn);
    // The till writes its sales and returns without running figures (all 0), for the
    // program to thread: the quantity on hand is the threaded one, so they are threaded
    // first, as a posting threads the rows after its own, from the earliest of them.
    QString tillRow;
    {
        Stmt q(conn, "select id from jxc_goodslist where g_sn=?1 and ck_sn=?2 and gl_fdmc='99' and gl_sl<>0 and "
                     "coalesce(gl_sqsl,0)=0 and coalesce(gl_sqje,0)=0 and coalesce(gl_pjjj,0)=0 and "
                     "coalesce(gl_kc,0)=0 and coalesce(gl_kczje,0)=0 order by gl_kdrq,id limit 1");
        q.text(1, g).text(2, w);
        if (q.row())
            tillRow = QString::number(q.i64(0));
    }
    if (!tillRow.isEmpty())
        resetGoodsListCost(tillRow, QStringLiteral("0"));
    // After the warehouse's last row, whose quantity is the quantity on hand now, and
    // after every cost set before (its row may be gone).
    QString date, djh, lastDate;
    qint64 id = 0;
    std::optional<qint64> lastRow;
    double qty = 0;
    {
        Stmt q(conn, "select gl_kdrq,id,coalesce(gl_kc,0),coalesce(gl_djh,'') from jxc_goodslist where g_sn=?1 and "
                     "ck_sn=?2 order by gl_kdrq desc,id desc limit 1");
        q.text(1, g).text(2, w);
        if (q.row()) {
            date = q.s(0);
            id = q.i64(1);
            lastRow = id;
            lastDate = date;
            qty = q.d(2);
            djh = q.s(3);
        }
    }
    {
        Stmt q(conn, "select gl_kdrq,gl_id,coalesce(gl_djh,'') from jxc_cbj_set where g_sn=?1 and ck_sn=?2 "
                     "order by gl_kdrq desc,gl_id desc limit 1");
        q.text(1, g).text(2, w);
        if (q.row() && (q.s(0) > date || (q.s(0) == date && q.i64(1) > id))) {
            date = q.s(0);
            id = q.i64(1);
            djh = q.s(2);
        }
    }
    const double set = round6(cost);
    Stmt ins(conn, "insert into jxc_cbj_set (g_sn,ck_sn,gl_kdrq,gl_id,cbj,a_name,set_time,gl_djh) "
                   "values (?1,?2,?3,?4,?5,?6,datetime('now','localtime'),?7)");
    ins.text(1, g).text(2, w).text(3, date).integer(4, id).num(5, set).text(6, loginAName).text(7, djh);
    ins.run();
    // the last row holds the costs set after it: the pieces on hand at the cost (a
    // warehouse's first row noting its own first)
    if (lastRow) {
        noteOwnCostOfFirstRow(conn, g, w, *lastRow);
        Stmt upd(conn, "update jxc_goodslist set gl_pjjj=?1,gl_kczje=?2 where id=?3");
        upd.num(1, round3(set)).num(2, round6(set * qty)).integer(3, *lastRow);
        upd.run();
        followLastRow(g, w);
        goodswalk::followFirstRowsFrom(g, lastDate);
    }
}

void forgetHandCosts(const QString& g, const QString& w)
{
    db::Database& conn = ADOConn();
    if (!handCostsKept(conn))
        return;
    Stmt del(conn, "delete from jxc_cbj_set where g_sn=?1 and ck_sn=?2");
    del.text(1, g).text(2, w);
    del.run();
}

QString handCostFollowsSql(const QString& alias)
{
    if (!handCostsKept(ADOConn()))
        return {};
    return QStringLiteral(" or exists (select 1 from %1 c where c.g_sn=%2.g_sn and c.ck_sn=%2.ck_sn and "
                          "(c.gl_kdrq>%2.gl_kdrq or (c.gl_kdrq=%2.gl_kdrq and c.gl_id>=%2.id)))")
        .arg(QLatin1String(kHandCostTable), alias);
}

FollowEveryLeavingRow::FollowEveryLeavingRow(const QString& from)
{
    if (everyRow.followers++ > 0)
        return;
    everyRow.from = from;
    everyRow.unlike.clear();
    db::Database& conn = ADOConn();
    // Rows whose document holds another cost than the row keeps: a slip's line (linked
    // by id2), a customer return made against the slip (its rows and lines of the goods),
    // a transfer's rows or lines of the goods at another price or amount than its leaving
    // row's. A return line or a receiving row that rightly keeps another cost (a return
    // before its slip, a receiving row on another date) only brings its row along.
    // From the ledger's first day its rows are read in the table's order, not each through
    // the date index.
    bool whole = true;
    {
        Stmt q(conn, "select min(gl_kdrq) from jxc_goodslist");
        if (q.row() && !q.isNull(0))
            whole = from <= q.s(0);
    }
    // A slip's line is linked by id2, which its audit sets to the line's own id: such lines
    // are read by their id (the ledger's rows in order reach them nearly in order, where
    // the link's index costs a second search each), the few linked by another number
    // (none the program writes) through the link's index.
#define JXC_SLIP_LINE_UNLIKE "(l.ls_cbj is not g.gl_cbj or l.ls_zcb is not round3(g.gl_cbj*coalesce(l.ls_sl,0),2))"
#define JXC_SLIP_LINES_UNLIKE(date)                                                                                   \
    "select g.id from jxc_goodslist g cross join jxc_lsxssp l on l.id=g.id2 and l.id2=g.id2 and l.gl_djh=g.gl_djh "   \
    "and l.g_sn=g.g_sn where " date ">=?1 and g.gl_flag='xs' and " JXC_SLIP_LINE_UNLIKE
    const char* const kinds[] = {
        whole ? JXC_SLIP_LINES_UNLIKE("+g.gl_kdrq") : JXC_SLIP_LINES_UNLIKE("g.gl_kdrq"),
        "select g.id from jxc_lsxssp l cross join jxc_goodslist g on g.gl_djh=l.gl_djh and g.g_sn=l.g_sn and "
        "coalesce(g.id2,0)=l.id2 where l.id2 in (select id2 from jxc_lsxssp where id2<>id) and l.id2<>l.id and "
        "g.gl_kdrq>=?1 and g.gl_flag='xs' and " JXC_SLIP_LINE_UNLIKE,
        "select g.id from jxc_lsxsd h cross join jxc_goodslist g on g.gl_djh=h.gl_djh where h.ls_fdmc>'' and "
        "g.gl_flag='xs' and g.gl_kdrq>=?1 and (exists (select 1 from jxc_goodslist b where b.gl_djh=h.ls_fdmc and "
        "b.g_sn=g.g_sn and b.gl_flag='xt' and b.gl_cbj is not g.gl_cbj) or exists (select 1 from jxc_xsthsp t "
        "where t.gl_djh=h.ls_fdmc and +t.g_sn=g.g_sn and coalesce(t.id2,0)=0 and (t.th_cbj is not g.gl_cbj or "
        "t.th_zcb is not round3(g.gl_cbj*coalesce(t.th_sl,0),2))))",
        "select o.id from jxc_kcdbd h cross join jxc_goodslist o on o.gl_djh=h.gl_djh where o.gl_flag='db' and "
        "o.gl_sl<0 and o.gl_kdrq>=?1 and (exists (select 1 from jxc_goodslist b where b.gl_djh=o.gl_djh and "
        "b.g_sn=o.g_sn and b.gl_flag='db' and (b.gl_dj is not o.gl_dj or b.gl_taxdj is not o.gl_dj or "
        "b.gl_zje is not round3(o.gl_dj*b.gl_sl,6) or b.gl_je is not round3(o.gl_dj*b.gl_sl,6))) or "
        "exists (select 1 from jxc_dbsp d where d.gl_djh=o.gl_djh and +d.g_sn=o.g_sn and (d.db_dj is not o.gl_dj or "
        "(?2 and d.db_zje is not round3(o.gl_dj*coalesce(d.db_sl,0),6)))))",
    };
#undef JXC_SLIP_LINES_UNLIKE
#undef JXC_SLIP_LINE_UNLIKE
    for (const char* sql : kinds) {
        Stmt q(conn, sql);
        q.text(1, from);
        if (std::string_view(sql).find("?2") != std::string_view::npos)
            q.integer(2, csDbdj == QLatin1String("1") ? 0 : 1);
        while (q.row())
            everyRow.unlike.insert(q.i64(0));
    }
}

FollowEveryLeavingRow::~FollowEveryLeavingRow()
{
    if (--everyRow.followers == 0)
        everyRow.unlike.clear();
}

bool followingEveryRow() { return everyRow.followers > 0; }

void forgetAllHandCosts()
{
    ADOConn().exec(QStringLiteral("drop table if exists %1").arg(QLatin1String(kHandCostTable)));
    ADOConn().exec(QStringLiteral("drop table if exists %1").arg(QLatin1String(kFirstCostTable)));
    ADOConn().exec(QStringLiteral("drop table if exists %1").arg(QLatin1String(kPlaceTable)));
}

} // namespace books

using books::Stmt;

namespace {

// Re-threads the goods and warehouse of a ledger row from its date, `takeOut` deleting
// the row first. Called alone it is its own transaction. Inside a posting (once per
// line) it takes no savepoint of its own: a failure throws out of the posting, which
// then rolls back whole, and a savepoint per line made each of its writes copy its page.
void rethreadAtRow(qint64 id, qint64 leaveOut, bool takeOut)
{
    db::Database& conn = ADOConn();
    std::optional<db::Transaction> tr;
    if (!conn.inTransaction())
        tr.emplace(conn);
    QString g, w, d;
    bool found = false;
    {
        Stmt q(conn, "select g_sn,ck_sn,gl_kdrq from jxc_goodslist where id=?1");
        q.integer(1, id);
        if (q.row()) {
            found = true;
            g = q.s(0);
            w = q.s(1);
            d = q.s(2);
        }
    }
    if (found) {
        if (takeOut) {
            Stmt del(conn, "delete from jxc_goodslist where id=?1");
            del.integer(1, id);
            del.run();
        }
        books::rethread(g, w, d, leaveOut);
    }
    if (tr)
        tr->commit();
}

} // namespace

void resetGoodsListCost(const QString& ledgerId, const QString& mode)
{
    const qint64 id = ledgerId.trimmed().toLongLong();
    rethreadAtRow(id, mode == QLatin1String("1") ? id : -1, false);
}

void takeOutLedgerRow(qint64 ledgerId)
{
    rethreadAtRow(ledgerId, -1, true);
}

void roundNewLedgerRows(const QString& assignments)
{
    const int added = ADOConn().changes();
    if (added <= 0)
        return;
    const qint64 last = ADOConn().lastInsertId();
    execSql(QStringLiteral("update jxc_goodslist set %1 where id>?1 and id<=?2").arg(assignments),
            {{QString(), last - added}, {QString(), last}});
}

QString leavingCostSql(const QString& goods, const QString& warehouse, const QString& date)
{
    // Before any row of the warehouse, a cost set by hand there with nothing on hand is
    // the average a walk gives what leaves (the last set up to the date).
    const QString handCost =
        books::handCostsKept(ADOConn())
            ? QStringLiteral("(select round3(x.cbj,3) from %1 x where x.g_sn=%2 and x.ck_sn=%3 and x.gl_kdrq<=%4 "
                             "order by x.gl_kdrq desc,x.gl_id desc,x.id desc limit 1),")
                  .arg(QLatin1String(books::kHandCostTable), goods, warehouse, date)
            : QString();
    // The till's rows not threaded yet hold no average (their figures are blank); what
    // they leave on hand is at the average of the row before them.
    return QStringLiteral("coalesce((select x.gl_pjjj from jxc_goodslist x where x.g_sn=%1 and x.ck_sn=%2 and "
                          "x.gl_kdrq<=%3 and not (" JXC_TILL_UNTHREADED("x.") ") "
                          "order by x.gl_kdrq desc,x.id desc limit 1),%4"
                          "(select x.g_pjjj from jxc_goods x where x.g_sn=%1),0)")
        .arg(goods, warehouse, date, handCost);
}
#undef JXC_TILL_UNTHREADED
#undef JXC_COST_KEPT_ON_ROW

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
