/*
 * Exchanges a member's points for gifts. A draft is just lines in jxc_dhzp, held by number and
 * operator; saveDhd turns them into a posted exchange by adding the header, taking the points,
 * booking the cost and ledger rows and lowering the stock. deleteDhzpPosted undoes this one line
 * at a time, and removes the header with the last one. Both run in a transaction, because header,
 * points, stock, ledger and expense must change together. The remaining functions maintain the
 * gift offers and build the search statement.
 */
#include "retail/dhzp_post.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/doc_limits.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "retail/retail_parts.h"

#include <QDate>
#include <QDateTime>

namespace {
using dmq::p;
using retailparts::today;
QString month() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM")); }
double num(const QString& s) { return db::valueToDouble(s); }
// Member number saved on an exchange when the caller gives none; its points are reduced like those
// of a named member.
const QString kWalkIn = QStringLiteral("100001");
} // namespace

// The number is sought among the headers in jxc_dhd, where a draft does not appear yet;
// addDhzpGift tests it again against the lines in jxc_dhzp.
QString newDhNumber() { return getNewDjh(QStringLiteral("jxc_dhd"), QStringLiteral("gl_djh"), QStringLiteral("DH")); }

// Adds one piece of a gift to the operator's draft. The number returned can differ from djh, so
// the caller must use it for the following calls.
QString addDhzpGift(const QString& djh, const QString& gSn)
{
    QString n = djh;
    db::Transaction tr(ADOConn());
    if (isDjhUsed(QStringLiteral("jxc_dhzp"), QStringLiteral("gl_djh"), n))
        n = getNewDjhByDate(QStringLiteral("jxc_dhzp"), QStringLiteral("gl_djh"), QStringLiteral("DH"), today());
    // A gift has one line per number and operator, so choosing it again raises that line instead
    // of adding a second.
    const QString line = getSqlValue(QStringLiteral("select id from jxc_dhzp where gl_djh=?1 and g_sn=?2 and a_name=?3"),
                                     {p(n), p(gSn), p(loginAName)});
    // A gift of 50 points chosen twice ends with dh_sl 2 and dh_jf 100. The points per piece are
    // copied from the goods on the first choice, so a later setGiftPoints does not change the
    // line; missing points count as 0.
    if (!line.isEmpty())
        execSql(QStringLiteral("update jxc_dhzp set dh_sl=dh_sl+1,dh_jf=dh_jf+dh_zpjf where id=?1"), {p(line.toLongLong())});
    else
        execSql(QStringLiteral("insert into jxc_dhzp (gl_djh,g_sn,dh_zpjf,dh_sl,dh_jf,a_name) "
                               "select ?1,g_sn,coalesce(g_zpjf,0),1,coalesce(g_zpjf,0),?2 from jxc_goods where g_sn=?3"),
                {p(n), p(loginAName), p(gSn)});
    tr.commit();
    return n;
}

// The points are computed afresh from the line's own points per piece, so 3 pieces at 50 give 150
// whatever the line held before.
void setDhzpQty(qint64 lineId, double qty)
{
    execSql(QStringLiteral("update jxc_dhzp set dh_sl=?1,dh_jf=round(dh_zpjf*?1,6) where id=?2"), {p(qty), p(lineId)});
}

void deleteDhzpLine(qint64 lineId) { execSql(QStringLiteral("delete from jxc_dhzp where id=?1"), {p(lineId)}); }

// The operator is part of the condition, so lines another operator holds under the same number
// stay.
void deleteDhzpDraft(const QString& djh)
{
    execSql(QStringLiteral("delete from jxc_dhzp where gl_djh=?1 and a_name=?2"), {p(djh), p(loginAName)});
}

// Sums only the current operator's lines. A draft without lines gives zeros rather than nulls, and
// the points are selected first because the result is filled by position.
DhTotals dhTotals(const QString& djh)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select coalesce(sum(dh_jf),0),coalesce(sum(dh_sl),0) from jxc_dhzp "
                            "where gl_djh=?1 and a_name=?2"));
    q.addParam(djh);
    q.addParam(loginAName);
    q.open();
    return {q.fields(0).asFloat(), q.fields(1).asFloat()};
}

// Posts the draft. The header goes in before the ledger rows, which join to it, and the ledger
// rows before the stock, which is lowered by reading them back.
void saveDhd(const QString& djh, const QString& hySn, const QString& ckSn)
{
    const QString m = hySn.isEmpty() ? kWalkIn : hySn;
    const QString day = today();
    db::Transaction tr(ADOConn());
    // A line whose quantity or points are no number (written by other code) would move
    // the stock and the member's points by nothing, or write its text into the ledger.
    doclimits::check(doclimits::Doc::Dhzp, djh, doclimits::Step::Save);
    // The totals are read once, so the header and the member's points are based on the same
    // figures.
    const DhTotals t = dhTotals(djh);
    execSql(QStringLiteral("insert into jxc_dhd (gl_djh,hy_sn,dh_dhrq,dh_sl,dh_jf,dh_note,a_name,ck_sn) "
                           "values (?1,?2,?3,?4,?5,'兑换',?6,?7)"),
            {p(djh), p(m), p(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
             p(db::roundHalfAway(t.sl, 6)), p(db::roundHalfAway(t.jf, 6)), p(loginAName), p(ckSn)});
    execSql(QStringLiteral("update jxc_hyxx set hy_jf=round(coalesce(hy_jf,0)-?1,6) where hy_sn=?2"), {p(t.jf), p(m)});

    // The gifts' cost at average cost is an expense of the shop.
    db::DataSet c(&ADOConn());
    // The gifts leave the warehouse at its average, as every outgoing goods does.
    const QString cost = leavingCostSql(QStringLiteral("a.g_sn"), QStringLiteral("?3"), QStringLiteral("?4"));
    // Each line is rounded to two decimals before the sum, as the ledger insert below does: 3
    // pieces at 3.333 count as 10.00. ?3 and ?4 are used inside the cost expression that replaces
    // %1, for the warehouse and the day.
    c.setSql(QStringLiteral("select coalesce(sum(a.dh_sl),0),coalesce(sum(round3(a.dh_sl*%1,2)),0) from jxc_dhzp a "
                            "inner join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 and a.a_name=?2")
                 .arg(cost));
    c.addParam(djh);
    c.addParam(loginAName);
    c.addParam(ckSn);
    c.addParam(day);
    c.open();
    const double s = c.fields(0).asFloat();
    const double k = db::roundHalfAway(c.fields(1).asFloat(), 2);
    c.close();
    // The expense is stored negative, so a cost of 25.50 becomes -25.5; gifts without cost get no
    // expense row. deleteDhzpPosted finds the row again by the number and fy_sc.
    if (k != 0)
        execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc,fy_flag,de_sn,"
                               "fy_kmmc,fy_chk) values (?1,?2,'费用',?3,?4,?5,?6,'费用','1','100001','现金','1')"),
                {p(djh), p(day), p(-k), p(getDefaultUserSn()),
                 p(QStringLiteral("兑换赠品数量 ") + db::numberToText(s) + QStringLiteral(" 的成本费用")), p(loginAName)});

    // The highest ledger id before the insert separates the rows of this posting from older ones
    // with the same number; an empty ledger gives 0.
    const qint64 before = getSqlValue(QStringLiteral("select coalesce(max(id),0) from jxc_goodslist")).toLongLong();
    // The inner select works out the cost once per line as c, so price, average and amount agree.
    // Warehouse and member are left joins, so a missing one leaves an empty name, while a line
    // whose goods row is missing gets no ledger row.
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,"
                "gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,"
                "gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,gl_tax,gl_taxdj,gl_taxje,gl_je,gl_lsj) "
                "select 'dh',a.gl_djh,?1,a.g_sn,g.g_name,g.g_jm,g.dw_name,a.c,a.dh_sl,round3(a.dh_sl*a.c,2),0,"
                "1,?2,a.a_name,h.ck_sn,coalesce(w.ck_name,''),h.hy_sn,coalesce(m.hy_name,''),g.gg_name,g.color_name,"
                "a.dh_sl,'',0,0,a.c,0,?3,?1,0,0,h.dh_note,0,a.c,0,round3(a.dh_sl*a.c,2),0 "
                "from (select a.*,%1 as c from jxc_dhzp a where a.gl_djh=?4 and a.a_name=?3) a "
                "inner join jxc_dhd h on h.gl_djh=a.gl_djh inner join jxc_goods g on g.g_sn=a.g_sn "
                "left join jxc_ckxx w on w.ck_sn=h.ck_sn left join jxc_hyxx m on m.hy_sn=h.hy_sn order by a.id")
                .arg(leavingCostSql(QStringLiteral("a.g_sn"), QStringLiteral("?5"), QStringLiteral("?1"))),
            {p(day), p(getDefaultUserName()), p(loginAName), p(djh), p(ckSn)});

    db::DataSet rows(&ADOConn());
    rows.setSql(QStringLiteral("select id,g_sn,gl_sl,gl_pjjj from jxc_goodslist where gl_djh=?1 and gl_flag='dh' and id>?2 "
                               "order by id"));
    rows.addParam(djh);
    rows.addParam(before);
    rows.open();
    int n = 0;
    // Stock is moved from the ledger rows just written, in id order; n counts them for the log
    // entry.
    for (rows.first(); !rows.eof(); rows.next(), ++n) {
        const QString id = rows.fields(0).asString();
        const QString g = rows.fields(1).asString();
        const double q = rows.fields(2).asFloat();
        const Params where{p(ckSn), p(g)};
        // An update of a warehouse row that does not exist would change nothing and lose the
        // movement, so the row is looked up first.
        if (getSqlValue(QStringLiteral("select id from jxc_kcsp where ck_sn=?1 and g_sn=?2"), where).isEmpty())
            // The gifts left a warehouse that had no row for them: its stock is now below zero.
            execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (?1,?2,0,?3,?4,?1)"),
                    {p(-q), p(rows.fields(3).asFloat()), p(g), p(ckSn)});
        else
            execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl-(?1),kc_zsl=kc_zsl-(?1) where ck_sn=?2 and g_sn=?3"),
                    {p(q), p(ckSn), p(g)});
        // g_kc is kept on the goods itself, apart from the warehouse row, so both must fall by the
        // same quantity.
        execSql(QStringLiteral("update jxc_goods set g_kc=g_kc-(?1) where g_sn=?2"), {p(q), p(g)});
        resetGoodsListCost(id, QStringLiteral("0"));
    }
    writeLog(QStringLiteral("增加赠品兑换单") + djh + QStringLiteral("，共") + QString::number(n) + QStringLiteral("种商品"));
    // These calls follow all stock and ledger changes and come before the commit, so an exception
    // in them also keeps the exchange from being committed.
    updateKcjs(month());
    updateCkKcjs(ckSn, month());
    tr.commit();
}

// Takes one line out of a posted exchange and gives back its points and stock. The join to jxc_dhd
// means a draft line, which has no header, is not found and nothing happens.
void deleteDhzpPosted(qint64 lineId)
{
    db::DataSet l(&ADOConn());
    l.setSql(QStringLiteral("select a.gl_djh,a.g_sn,a.dh_sl,a.dh_jf,b.ck_sn,b.hy_sn from jxc_dhzp a "
                            "inner join jxc_dhd b on a.gl_djh=b.gl_djh where a.id=?1"));
    l.addParam(lineId);
    l.open();
    if (l.eof())
        return;
    // Everything needed later is copied out now, because the line, and perhaps the header, is
    // deleted below.
    const QString n = l.fields(0).asString();
    const QString g = l.fields(1).asString();
    const double q = l.fields(2).asFloat();
    const double pts = l.fields(3).asFloat();
    const QString w = l.fields(4).asString();
    const QString m = l.fields(5).asString();
    l.close();

    db::Transaction tr(ADOConn());
    // The header is reduced before it is tested for being empty. Rounding to six decimals keeps a
    // tiny remainder of the subtraction from making an emptied exchange look as if it still had
    // gifts.
    execSql(QStringLiteral("update jxc_dhd set dh_sl=round(dh_sl-(?1),6),dh_jf=round(dh_jf-(?2),6) where gl_djh=?3"),
            {p(q), p(pts), p(n)});
    execSql(QStringLiteral("update jxc_hyxx set hy_jf=round(coalesce(hy_jf,0)+?1,6) where hy_sn=?2"), {p(pts), p(m)});
    execSql(QStringLiteral("delete from jxc_dhzp where id=?1"), {p(lineId)});
    // With 3 pieces on the header, removing a line of 2 leaves 1 and the header stays; removing
    // the line of 1 then gives 0 and the header goes too.
    const bool last = num(getSqlValue(QStringLiteral("select dh_sl from jxc_dhd where gl_djh=?1"), {p(n)})) <= 0;
    if (last) {
        execSql(QStringLiteral("delete from jxc_dhd where gl_djh=?1"), {p(n)});
        execSql(QStringLiteral("delete from jxc_dhzp where gl_djh=?1"), {p(n)});
    }
    execSql(QStringLiteral("update jxc_goods set g_kc=g_kc+?1 where g_sn=?2"), {p(q), p(g)});
    // A plain update relies on the warehouse row that saveDhd updated or created when the gift
    // left.
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=kc_sl+?1,kc_zsl=kc_zsl+?1 where ck_sn=?2 and g_sn=?3"),
            {p(q), p(w), p(g)});

    // Takes the oldest exchange row of this gift under the number; when there is none, the ledger
    // and the expense amount are left alone.
    const QString ledger = getSqlValue(
        QStringLiteral("select id from jxc_goodslist where gl_djh=?1 and g_sn=?2 and gl_flag='dh' order by id limit 1"),
        {p(n), p(g)});
    if (!ledger.isEmpty()) {
        // The cost booked for this line comes off the exchange's expense.
        const double cost = num(getSqlValue(QStringLiteral("select gl_zje from jxc_goodslist where id=?1"),
                                            {p(ledger.toLongLong())}));
        takeOutLedgerRow(ledger.toLongLong());
        // The expense is negative, so adding the cost moves it towards zero: -30 with a line of 10
        // taken out becomes -20.
        if (cost != 0)
            execSql(QStringLiteral("update jxc_yyfy set fy_je=round(fy_je+?1,6) where gl_djh=?2 and fy_sc='费用'"),
                    {p(cost), p(n)});
    }
    // The last line takes the expense row with it whatever amount is left; before that the row
    // goes only once its amount has come to zero.
    if (last)
        execSql(QStringLiteral("delete from jxc_yyfy where gl_djh=?1 and fy_sc='费用'"), {p(n)});
    else
        execSql(QStringLiteral("delete from jxc_yyfy where gl_djh=?1 and fy_sc='费用' and round(fy_je,6)=0"), {p(n)});
    updateKcjs(month());
    updateCkKcjs(w, month());
    tr.commit();
}

// Sets the points and the g_sy mark together; setGiftPoints changes the points alone, and
// withdrawGift clears both. Existing draft lines keep the points they copied.
void offerGift(const QString& gSn, double points)
{
    execSql(QStringLiteral("update jxc_goods set g_zpjf=?1,g_sy=1 where g_sn=?2"), {p(points), p(gSn)});
}

void setGiftPoints(const QString& gSn, double points)
{
    execSql(QStringLiteral("update jxc_goods set g_zpjf=?1 where g_sn=?2"), {p(points), p(gSn)});
}

void withdrawGift(const QString& gSn)
{
    execSql(QStringLiteral("update jxc_goods set g_zpjf=0,g_sy=0 where g_sn=?1"), {p(gSn)});
}

// Returns the statement and fills params to match its numbered placeholders. The inner joins list
// posted lines only, and only where member, goods and warehouse still exist.
QString zpglSearchSql(const QString& begin, const QString& end, const QString& memberText, const QString& giftText,
                      QList<QPair<QString, QVariant>>& params)
{
    QString sql = QStringLiteral("select a.*,b.dh_dhrq,b.ck_sn,c.hy_bh,c.hy_name,c.hy_sn,d.g_name,e.ck_name "
                                 "from jxc_dhzp a inner join jxc_dhd b on a.gl_djh=b.gl_djh "
                                 "inner join jxc_hyxx c on b.hy_sn=c.hy_sn inner join jxc_goods d on a.g_sn=d.g_sn "
                                 "inner join jxc_ckxx e on b.ck_sn=e.ck_sn where b.dh_dhrq>=?1 and b.dh_dhrq<=?2");
    // saveDhd stores the date with a time, so the end day needs its last second: "2024-05-31
    // 10:00:00" sorts after plain "2024-05-31" and would be missed. Whatever params held before is
    // replaced.
    params = {p(begin), p(end + QStringLiteral(" 23:59:59"))};
    // Each text given narrows the list; searching by member alone lists that member's lines only.
    const QString member = replaceSqlChars(memberText.trimmed());
    const QString gift = replaceSqlChars(giftText.trimmed());
    if (!member.isEmpty()) {
        // The value is appended first so that the list size is its placeholder number: the member
        // text becomes ?3. The same placeholder serves both columns.
        params.append(p(likeKey(member)));
        const QString like = likeContains(QStringLiteral("?") + QString::number(params.size()));
        sql += QStringLiteral(" and (c.hy_bh") + like + QStringLiteral(" or c.hy_name") + like + QStringLiteral(")");
    }
    if (!gift.isEmpty()) {
        // The gift text is ?4 after a member text and ?3 without one, which is why the number is
        // taken from the list size.
        params.append(p(likeKey(gift)));
        const QString like = likeContains(QStringLiteral("?") + QString::number(params.size()));
        sql += QStringLiteral(" and (d.g_sn") + like + QStringLiteral(" or d.g_name") + like + QStringLiteral(" or d.g_jm") +
               like + QStringLiteral(")");
    }
    return sql + QStringLiteral(" order by a.id desc");
}
