#include "foundation/leaving_follow.h"
#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"
#include "platform/db/value.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace books {

// Named, not anonymous: the target is compiled in batches of files.
namespace leaving {

// Rows queued while following (a receiving warehouse re-threaded by a transfer finds
// rows of its own to follow), for the outermost call to take in turn.
bool following = false;
std::vector<LeftAt> queued;
// The texts the audits give the rows booking their documents' stock difference.
QString lossNote(const QString& djh) { return QStringLiteral("报损单") + djh + QStringLiteral("成本差额"); }
QString stockTakeNote(const QString& djh) { return QStringLiteral("商品盘点单") + djh + QStringLiteral("成本差额"); }

struct LeftRow {
    QString flag, djh, g, ck, date;
    double sl = 0, cost = 0;
    qint64 id2 = 0;
};

// The documents whose booked difference is to follow their rows, by kind.
struct Rebook {
    std::set<std::pair<QString, QString>> losses, stockTakes, gifts;   // (number, date)
};

bool changed(db::Database& conn) { return conn.changes() > 0; }

// Whether the row belongs to a document of its kind (a ledger row written by other
// means, under no document's number, keeps its figures).
bool ofDocument(db::Database& conn, const QString& flag, const QString& djh)
{
    static const std::map<QString, const char*> headers = {
        {QStringLiteral("xs"), "select 1 from jxc_lsxsd where gl_djh=?1 limit 1"},
        {QStringLiteral("db"), "select 1 from jxc_kcdbd where gl_djh=?1 limit 1"},
        {QStringLiteral("bs"), "select 1 from jxc_bsd where gl_djh=?1 limit 1"},
        {QStringLiteral("pd"), "select 1 from jxc_kcpd where gl_djh=?1 limit 1"},
        {QStringLiteral("dh"), "select 1 from jxc_dhd where gl_djh=?1 limit 1"},
        // a return made for a slip (the others keep the cost they were audited at)
        {QStringLiteral("xt"), "select 1 from jxc_lsxsd where ls_fdmc=?1 limit 1"},
    };
    const auto h = headers.find(flag);
    if (h == headers.end())
        return false;
    Stmt q(conn, h->second);
    q.text(1, djh);
    return q.row();
}

void followSale(db::Database& conn, qint64 id, const LeftRow& r)
{
    const double zcb = lineMoney(r.cost * r.sl);
    // the profit moves by what the cost moved, on whatever it was reckoned from
    Stmt row(conn, "update jxc_goodslist set gl_cbj=?1,gl_lr=round3(coalesce(gl_lr,0)+coalesce(gl_zcb,0)-?2,6),"
                   "gl_zcb=?2 where id=?3 and (gl_cbj is not ?1 or gl_zcb is not ?2)");
    row.num(1, r.cost).num(2, zcb).integer(3, id);
    row.run();
    // the till's rows have no line of the program's (their lines are the till's own)
    Stmt line(conn, "update jxc_lsxssp set ls_cbj=?1,ls_zcb=round3(?1*coalesce(ls_sl,0),2) where gl_djh=?2 and "
                    "id2=?3 and +g_sn=?4 and (ls_cbj is not ?1 or ls_zcb is not round3(?1*coalesce(ls_sl,0),2))");
    line.num(1, r.cost).text(2, r.djh).integer(3, r.id2).text(4, r.g);
    line.run();
}

void writePriced(db::Database& conn, qint64 id, const Priced& p)
{
    Stmt row(conn, "update jxc_goodslist set gl_dj=?1,gl_taxdj=?1,gl_zje=?2,gl_je=?2 where id=?3");
    row.num(1, p.dj).num(2, p.je).integer(3, id);
    row.run();
}

// A transfer's row as stored: where it stands, what it moves, and whether its price and
// amount (gl_dj, gl_taxdj, gl_zje, gl_je from column 4 on) are other than a given pair.
struct TransferRow {
    qint64 id = 0;
    QString ck, date;
    double sl = 0;
    double stored[4] = {};
    bool blank[4] = {};
    bool holds(const Priced& p) const
    {
        const double want[4] = {p.dj, p.dj, p.je, p.je};
        for (int c = 0; c < 4; ++c)
            if (blank[c] || stored[c] != want[c])
                return false;
        return true;
    }
};

// The leaving row of a transfer: its line's price and amount, its own price and amount,
// and the receiving row of the same line, which the walk brings in at the new amount
// when that moved. The transfer's rows of the goods are read at once: the row's place
// among those leaving (in the order they were written: a transfer writes one of each per
// line, in line order) names its line and its receiving row.
Followed followTransfer(db::Database& conn, qint64 id, const LeftRow& r)
{
    std::vector<TransferRow> out, in;
    bool ofTransfer = false;
    std::optional<TransferRow> self;
    {
        Stmt q(conn, "select id,ck_sn,gl_kdrq,gl_sl,gl_dj,gl_taxdj,gl_zje,gl_je,"
                     "exists (select 1 from jxc_kcdbd where gl_djh=?1) from jxc_goodslist "
                     "where gl_djh=?1 and g_sn=?2 and gl_flag='db' order by id");
        q.text(1, r.djh).text(2, r.g);
        while (q.row()) {
            ofTransfer = q.i64(8) != 0;
            TransferRow t;
            t.id = q.i64(0);
            t.ck = q.s(1);
            t.date = q.s(2);
            t.sl = q.d(3);
            for (int c = 0; c < 4; ++c) {
                t.blank[c] = q.isNull(4 + c);
                t.stored[c] = q.d(4 + c);
            }
            if (t.id == id)
                self = t;
            if (!q.isNull(3) && t.sl < 0)
                out.push_back(t);
            else if (!q.isNull(3) && t.sl > 0)
                in.push_back(std::move(t));
        }
    }
    // (a ledger row written under no transfer's number keeps its figures)
    if (!ofTransfer || !self)
        return {};
    const auto rank = std::count_if(out.begin(), out.end(), [&](const TransferRow& t) { return t.id < id; });
    {
        Stmt line(conn, csDbdj == QLatin1String("1")
                            ? "update jxc_dbsp set db_dj=?1 where id=(select id from jxc_dbsp where gl_djh=?2 and +g_sn=?3 "
                              "order by id limit 1 offset ?4) and db_dj is not ?1"
                            : "update jxc_dbsp set db_dj=?1,db_zje=round3(?1*coalesce(db_sl,0),6) where id=(select id from "
                              "jxc_dbsp where gl_djh=?2 and +g_sn=?3 order by id limit 1 offset ?4) and "
                              "(db_dj is not ?1 or db_zje is not round3(?1*coalesce(db_sl,0),6))");
        line.num(1, r.cost).text(2, r.djh).text(3, r.g).integer(4, qint64(rank));
        line.run();
    }
    Followed followed;
    if (const Priced own{r.cost, round6(r.cost * r.sl)}; !self->holds(own))
        followed.own = own;
    // A transfer into the warehouse it leaves (none the window makes) would feed its own
    // cost: its receiving row keeps what it brought.
    // So would a receiving row on another date than its leaving one, or one paired with
    // it by place when the transfer's two sides no longer have a row for each line.
    if (out.size() != in.size() || size_t(rank) >= in.size())
        return followed;
    const TransferRow& to = in[size_t(rank)];
    if (to.ck == r.ck || to.date != r.date)
        return followed;
    const Priced brought{r.cost, round6(r.cost * to.sl)};
    if (to.holds(brought))
        return followed;
    // Costs flow forward only: a receiving row stands on its leaving row's date, written
    // with it, so no chain of transfers back and forth comes back to a row it started from.
    followed.fed.push_back({to.id, to.ck, to.date, brought.je,
                            QStringLiteral("调拨单【") + r.djh + QStringLiteral("】的出入库记录不对应，成本无法重算！"),
                            brought});
    return followed;
}

// A return's row of pieces coming back at the cost, bringing back the amount je: its cost,
// total cost (held negative, as its quantity) and the profit moved by what they moved.
void returnRowCost(db::Database& conn, qint64 id, double cost, double je)
{
    Stmt row(conn, "update jxc_goodslist set gl_cbj=?1,gl_lr=round3(coalesce(gl_lr,0)+coalesce(gl_zcb,0)-?2,6),"
                   "gl_zcb=?2 where id=?3 and (gl_cbj is not ?1 or gl_zcb is not ?2)");
    row.num(1, cost).num(2, -lineMoney(je)).integer(3, id);
    row.run();
}

// The return's lines of the goods coming back (not those cancelling a slip's rest).
void returnLinesCost(db::Database& conn, const QString& back, const QString& g, double cost)
{
    Stmt line(conn, "update jxc_xsthsp set th_cbj=?1,th_zcb=round3(?1*coalesce(th_sl,0),2) where gl_djh=?2 and +g_sn=?3 "
                    "and coalesce(id2,0)=0 and (th_cbj is not ?1 or th_zcb is not round3(?1*coalesce(th_sl,0),2))");
    line.num(1, cost).text(2, back).text(3, g);
    line.run();
}

// A customer return made against the slip (the slip names it) takes the cost its goods
// left at on the slip's first row of them: its lines, its rows, and the profit on them
// moved by what the cost moved. Its rows whose cost moved bring their pieces back at it.
std::vector<Fed> followReturns(db::Database& conn, qint64 id, const LeftRow& r)
{
    {
        Stmt q(conn, "select min(id) from jxc_goodslist where gl_djh=?1 and +g_sn=?2 and gl_flag='xs'");
        q.text(1, r.djh).text(2, r.g);
        if (!q.row() || q.i64(0) != id)
            return {};
    }
    QString back;
    {
        Stmt q(conn, "select ls_fdmc from jxc_lsxsd where gl_djh=?1 and coalesce(ls_fdmc,'')<>'' "
                     "order by ls_status desc,id limit 1");
        q.text(1, r.djh);
        if (!q.row())
            return {};
        back = q.s(0);
    }
    // (rows standing before the slip's come back at the average, their lines with them)
    std::vector<Fed> fed;
    bool after = false;
    {
        Stmt q(conn, "select l.id,l.ck_sn,l.gl_kdrq,l.gl_sl,l.gl_cbj is not ?3 from jxc_goodslist l where l.gl_djh=?1 and "
                     "+l.g_sn=?2 and " JXC_RETURN_AGAINST_SLIP(l));
        q.text(1, back).text(2, r.g).num(3, r.cost);
        while (q.row()) {
            after = true;
            if (q.i64(4) != 0)
                fed.push_back({q.i64(0), q.s(1), q.s(2), round6(-q.d(3) * r.cost),
                               QStringLiteral("销售单【") + r.djh + QStringLiteral("】的退货成本无法重算！")});
        }
    }
    if (!after)
        return {};
    for (const Fed& f : fed)
        returnRowCost(conn, f.row, r.cost, f.je);
    returnLinesCost(conn, back, r.g, r.cost);
    return fed;
}

// A return made for a slip whose row stands before the slip's came back at the average
// (the walk hands only those to the follow-up): its row and lines take it.
void followReturnBeforeSlip(db::Database& conn, qint64 id, const LeftRow& r)
{
    if (r.sl >= 0 || r.id2 != 0)
        return;
    returnRowCost(conn, id, r.cost, round6(-r.sl * r.cost));
    returnLinesCost(conn, r.djh, r.g, r.cost);
}

// One row of a document that keeps its price and amount on the row itself (a
// stock-take difference, a gift); true when a figure moved.
bool followOwnRow(db::Database& conn, qint64 id, const LeftRow& r)
{
    const double je = lineMoney(r.cost * r.sl);
    Stmt row(conn, "update jxc_goodslist set gl_dj=?1,gl_taxdj=?1,gl_zje=?2,gl_je=?2 where id=?3 and "
                   "(gl_dj is not ?1 or gl_taxdj is not ?1 or gl_zje is not ?2 or gl_je is not ?2)");
    row.num(1, r.cost).num(2, je).integer(3, id);
    row.run();
    return changed(conn);
}

// A loss report's line of the goods (its lines of one goods leave together, at one
// average) and the row; true when a figure moved.
bool followLoss(db::Database& conn, qint64 id, const LeftRow& r)
{
    Stmt line(conn, "update jxc_bssp set bs_dj=?1,bs_zje=round3(?1*coalesce(bs_sl,0),2) where gl_djh=?2 and +g_sn=?3 "
                    "and (bs_dj is not ?1 or bs_zje is not round3(?1*coalesce(bs_sl,0),2))");
    line.num(1, r.cost).text(2, r.djh).text(3, r.g);
    line.run();
    const bool moved = changed(conn);
    return followOwnRow(conn, id, r) || moved;
}

bool followStockTake(db::Database& conn, qint64 id, const LeftRow& r)
{
    Stmt line(conn, "update jxc_kcpdsp set pd_dj=?1,pd_zje=round3(round3(coalesce(pd_sl,0)-coalesce(kc_sl,0),6)*?1,2) "
                    "where gl_djh=?2 and id2=?3 and (pd_dj is not ?1 or "
                    "pd_zje is not round3(round3(coalesce(pd_sl,0)-coalesce(kc_sl,0),6)*?1,2))");
    line.num(1, r.cost).text(2, r.djh).integer(3, r.id2);
    line.run();
    const bool moved = changed(conn);
    return followOwnRow(conn, id, r) || moved;
}

double rowsTotal(db::Database& conn, const QString& djh, const char* flag)
{
    Stmt q(conn, "select total(gl_zje) from jxc_goodslist where gl_djh=?1 and gl_flag=?2");
    q.text(1, djh).text(2, QString::fromLatin1(flag));
    return q.row() ? q.d(0) : 0;
}

QString handlerOf(db::Database& conn, const char* sql, const QString& djh)
{
    Stmt q(conn, sql);
    q.text(1, djh);
    return q.row() ? q.s(0) : QString();
}

// The expense a gift exchange booked for its gifts' cost is what its rows took out.
void rebookGifts(db::Database& conn, const QString& djh, const QString& date)
{
    // (texts other than ASCII are bound: a cached statement's text is read as Latin-1)
    const QString expense = QStringLiteral("费用");
    const double k = lineMoney(rowsTotal(conn, djh, "dh"));
    if (k == 0) {
        Stmt del(conn, "delete from jxc_yyfy where gl_djh=?1 and fy_sc=?2");
        del.text(1, djh).text(2, expense);
        del.run();
        return;
    }
    Stmt upd(conn, "update jxc_yyfy set fy_je=?1 where gl_djh=?2 and fy_sc=?3 and fy_je is not ?1");
    upd.num(1, -k).text(2, djh).text(3, expense);
    upd.run();
    if (changed(conn))
        return;
    Stmt kept(conn, "select 1 from jxc_yyfy where gl_djh=?1 and fy_sc=?2");
    kept.text(1, djh).text(2, expense);
    if (kept.row())
        return;
    // the gifts cost nothing when they left; now they do
    Stmt n(conn, "select total(gl_sl) from jxc_goodslist where gl_djh=?1 and gl_flag='dh'");
    n.text(1, djh);
    const double sl = n.row() ? n.d(0) : 0;
    execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc,fy_flag,de_sn,"
                           "fy_kmmc,fy_chk) values (?1,?2,'费用',?3,?4,?5,?6,'费用','1','100001','现金','1')"),
            {{QString(), djh},
             {QString(), date},
             {QString(), -k},
             {QString(), getDefaultUserSn()},
             {QString(), QStringLiteral("兑换赠品数量 ") + db::numberToText(sl) + QStringLiteral(" 的成本费用")},
             {QString(), loginAName}});
}

// The row's document, goods, warehouse, date and quantity: false for a row of no
// document, or of the discount goods, which have no cost of their own.
bool readLeftRow(db::Database& conn, const LeftAt& at, LeftRow& r)
{
    r.cost = at.cost;
    {
        Stmt q(conn, "select gl_flag,gl_djh,g_sn,ck_sn,gl_kdrq,coalesce(gl_sl,0),coalesce(id2,0) from jxc_goodslist "
                     "where id=?1");
        q.integer(1, at.row);
        if (!q.row())
            return false;
        r.flag = q.s(0);
        r.djh = q.s(1);
        r.g = q.s(2);
        r.ck = q.s(3);
        r.date = q.s(4);
        r.sl = q.d(5);
        r.id2 = q.i64(6);
    }
    return !r.djh.isEmpty() && r.g != QLatin1String("00000000") && ofDocument(conn, r.flag, r.djh);
}

// A slip's row or a transfer's leaving row: the document follows, and the rows it
// carries its cost into whose amount moved come back.
Followed followCarrying(db::Database& conn, qint64 id, const LeftRow& r)
{
    if (r.flag == QLatin1String("xs")) {
        followSale(conn, id, r);
        return {std::nullopt, followReturns(conn, id, r)};
    }
    return followTransfer(conn, id, r);
}

void followBatch(db::Database& conn, const std::vector<LeftAt>& batch)
{
    Rebook rebook;
    // a row walked twice left at the average of the later walk
    std::map<qint64, size_t> lastOf;
    for (size_t i = 0; i < batch.size(); ++i)
        lastOf[batch[i].row] = i;
    for (size_t i = 0; i < batch.size(); ++i) {
        const qint64 id = batch[i].row;
        if (lastOf[id] != i)
            continue;
        LeftRow r;
        if (!readLeftRow(conn, batch[i], r))
            continue;
        if (followedInWalk(r.flag, r.sl)) {
            // (a walk follows these itself) the rows it carries are walked from there
            const Followed followed = followCarrying(conn, id, r);
            if (followed.own)
                writePriced(conn, id, *followed.own);
            for (const Fed& f : followed.fed) {
                if (f.price)
                    writePriced(conn, f.row, *f.price);
                rethread(r.g, f.ck, f.date);
            }
        } else if (r.flag == QLatin1String("bs") && followLoss(conn, id, r))
            rebook.losses.emplace(r.djh, r.date);
        else if (r.flag == QLatin1String("pd") && followStockTake(conn, id, r))
            rebook.stockTakes.emplace(r.djh, r.date);
        else if (r.flag == QLatin1String("dh") && followOwnRow(conn, id, r))
            rebook.gifts.emplace(r.djh, r.date);
        else if (r.flag == QLatin1String("xt"))
            followReturnBeforeSlip(conn, id, r);
    }
    for (const auto& [djh, date] : rebook.losses)
        bookStockDifference(djh, date, rowsTotal(conn, djh, "bs"),
                            handlerOf(conn, "select u_sn from jxc_bsd where gl_djh=?1 order by bs_status desc,id", djh),
                            lossNote(djh), DifferenceKind::Expense);
    for (const auto& [djh, date] : rebook.stockTakes)
        bookStockDifference(djh, date, rowsTotal(conn, djh, "pd"),
                            handlerOf(conn, "select u_sn from jxc_kcpd where gl_djh=?1 order by pd_status desc,id", djh),
                            stockTakeNote(djh), DifferenceKind::BySign);
    for (const auto& [djh, date] : rebook.gifts)
        rebookGifts(conn, djh, date);
}

} // namespace leaving

bool followedInWalk(const QString& flag, double sl)
{
    return flag == QLatin1String("xs") || (flag == QLatin1String("db") && sl < 0);
}

void writePrice(qint64 row, const Priced& p) { leaving::writePriced(ADOConn(), row, p); }

Followed followInWalk(const LeftAt& row, const WalkedRow& walked)
{
    db::Database& conn = ADOConn();
    leaving::LeftRow r;
    if (walked.flag == QLatin1String("db")) {
        // a transfer's leaving row: the walk holds all it needs of the row
        r.flag = walked.flag;
        r.djh = walked.djh;
        r.g = walked.g;
        r.ck = walked.ck;
        r.date = walked.date;
        r.sl = walked.sl;
        r.cost = row.cost;
        if (r.djh.isEmpty() || r.g == QLatin1String("00000000"))
            return {};
        return leaving::followTransfer(conn, row.row, r);
    }
    if (!leaving::readLeftRow(conn, row, r))
        return {};
    return leaving::followCarrying(conn, row.row, r);
}

void followReturnOfSlip(const QString& djh)
{
    db::Database& conn = ADOConn();
    {
        Stmt q(conn, "select 1 from jxc_lsxsd where gl_djh=?1 and coalesce(ls_fdmc,'')<>'' limit 1");
        q.text(1, djh);
        if (!q.row())
            return;
    }
    std::vector<std::pair<qint64, leaving::LeftRow>> firsts;
    {
        Stmt q(conn, "select min(id),g_sn from jxc_goodslist where gl_djh=?1 and gl_flag='xs' and g_sn<>'00000000' "
                     "group by g_sn");
        q.text(1, djh);
        while (q.row())
            firsts.emplace_back(q.i64(0), leaving::LeftRow());
    }
    for (auto& [id, r] : firsts) {
        Stmt q(conn, "select gl_cbj from jxc_goodslist where id=?1");
        q.integer(1, id);
        if (!q.row() || !leaving::readLeftRow(conn, {id, q.d(0)}, r))
            continue;
        for (const Fed& f : leaving::followReturns(conn, id, r))
            rethread(r.g, f.ck, f.date);
    }
}

void followLeavingCosts(const std::vector<LeftAt>& rows)
{
    leaving::queued.insert(leaving::queued.end(), rows.begin(), rows.end());
    if (leaving::following)
        return;
    leaving::following = true;
    struct Done {
        ~Done()
        {
            leaving::following = false;
            leaving::queued.clear();
        }
    } done;
    db::Database& conn = ADOConn();
    while (!leaving::queued.empty()) {
        std::vector<LeftAt> batch;
        batch.swap(leaving::queued);
        leaving::followBatch(conn, batch);
    }
}

void bookStockDifference(const QString& djh, const QString& date, double s, const QString& uSn, const QString& note,
                         DifferenceKind kind)
{
    db::Database& conn = ADOConn();
    s = lineMoney(s);
    if (s == 0) {
        Stmt del(conn, "delete from jxc_yyfy where gl_djh=?1 and fy_note=?2");
        del.text(1, djh).text(2, note);
        del.run();
        return;
    }
    const bool expense = kind == DifferenceKind::BySign ? s < 0 : kind == DifferenceKind::Expense;
    const QString text = expense ? QStringLiteral("费用") : QStringLiteral("收入");
    const QString flag = expense ? QStringLiteral("1") : QStringLiteral("2");
    {
        Stmt upd(conn, "update jxc_yyfy set fy_je=?1,fy_lx=?2,fy_sc=?2,fy_flag=?3 where gl_djh=?4 and fy_note=?5 and "
                       "(fy_je is not ?1 or fy_lx is not ?2 or fy_sc is not ?2 or fy_flag is not ?3)");
        upd.num(1, s).text(2, text).text(3, flag).text(4, djh).text(5, note);
        upd.run();
        if (leaving::changed(conn))
            return;
    }
    {
        Stmt kept(conn, "select 1 from jxc_yyfy where gl_djh=?1 and fy_note=?2");
        kept.text(1, djh).text(2, note);
        if (kept.row())
            return;
    }
    execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc,fy_flag,de_sn,"
                           "fy_kmmc,fy_chk) values (?1,?2,?3,?4,?5,?6,?7,?3,?8,'100001','现金','1')"),
            {{QString(), djh},
             {QString(), date},
             {QString(), text},
             {QString(), s},
             {QString(), uSn},
             {QString(), note},
             {QString(), loginAName},
             {QString(), flag}});
}

} // namespace books
