/*
 * Writes purchase returns while they are pending: the header in jxc_thd, the lines in jxc_thsp,
 * and the mark on a purchase receipt returned in full. Lines are copied from a receipt or moved
 * from the basket jxc_tempspxf, and the header is written separately. Deleting a line either
 * recomputes the header's amounts or, after the last line, removes the return. Lines hold positive
 * amounts, while the header stores them negated.
 */
#include "purchasing/cgth_doc.h"
#include "foundation/doc_total.h"
#include "foundation/doc_limits.h"
#include "foundation/datamodule.h"
#include "purchasing/purch_parts.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {
using dmq::p;
using purch::money;
} // namespace

// The tax is a percentage: dj 100 with tax 13 gives 113.
double CgthLineValues::taxdj() const { return dj * (tax / 100 + 1); }
// je and taxje hand the same arguments to splitLineTotal, so both come from one split of the same
// total.
double CgthLineValues::je() const { return splitLineTotal(zje(), dj * sl, tax).je; }
double CgthLineValues::zje() const { return lineMoney(taxdj() * sl); }
double CgthLineValues::taxje() const { return splitLineTotal(zje(), dj * sl, tax).taxje; }

void saveCgthHeader(const CgthHeader& h, const QString& wholeFrom, int logLines)
{
    db::Transaction tr(ADOConn());
    doclimits::check(doclimits::Doc::Cgth, h.number, doclimits::Step::Save, {h.yf, {h.sf, h.fpje}});
    // Amounts arrive positive and are negated here, so a payable of 226 is stored as -226. Status
    // 0 with an empty checker makes the return pending.
    execSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn,th_note,a_name,"
                           "th_status,th_checker,th_chkrq,th_fpno,th_fpje,th_jsfs,th_hkje,th_kmmc,th_qk) values "
                           "(?1,?2,?3,?4,?5,?6,?7,?8,?9,0,'','',?10,?11,1,0,?12,0)"),
            {p(h.number), p(h.partySn), p(h.ckSn), p(h.date), p(money(-h.yf)), p(money(-h.sf)), p(h.uSn),
             p(h.note.trimmed()), p(loginAName), p(h.fpno.trimmed()), p(money(-h.fpje)), p(h.account)});
    // j_dhdid keeps the return's number, by which removeReturn later finds the receipt to unmark.
    if (!wholeFrom.isEmpty())
        execSql(QStringLiteral("update jxc_jhd set j_th=1,j_dhdid=?1 where j_sn=?2"), {p(h.number), p(wholeFrom)});
    if (logLines >= 0)
        writeLog(QStringLiteral("增加未审核采购退货单") + h.number + QStringLiteral("，共") + QString::number(logLines) +
                 QStringLiteral("种商品"));
    tr.commit();
}

void copyReceiptToCgth(const QString& receipt, const QString& number, const ReturnRest& rest)
{
    db::Transaction tr(ADOConn());
    for (const ReturnableLine& l : rest.lines) {
        // A line given back in part takes its amounts in proportion to the quantity,
        // to the cent, its tax the rest of its total.
        const double f = l.whole() ? 1.0 : l.qty / l.bought;
        // Example: 3 left of 10 bought gives a factor of 0.3. A total of 100.01 becomes 30.00 and
        // a net of 88.50 becomes 26.55. The tax is 30.00 - 26.55 = 3.45, so net and tax still add
        // up to the rounded total.
        execSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name,th_je,th_tax,th_taxdj,"
                               "th_taxje,th_dzl) select ?1,g_sn,jh_dj,?4,round(jh_zje*?5,2),?2,round(jh_je*?5,2),jh_tax,"
                               "jh_taxdj,round(round(jh_zje*?5,2)-round(jh_je*?5,2),2),1 from jxc_jhsp "
                               "where j_sn=?3 and id=?6"),
                {p(number), p(loginAName), p(receipt), p(l.whole() ? l.bought : l.qty), p(f), p(l.id)});
    }
    tr.commit();
}

void moveCgthDrafts(const QString& from, const QString& to)
{
    // The operator condition leaves other operators' lines under the old number.
    execSql(QStringLiteral("update jxc_thsp set gl_djh=?1 where gl_djh=?2 and a_name=?3"),
            {p(to), p(from), p(loginAName)});
}

namespace {
// Opens no transaction of its own: both callers hold one, so header, receipt mark and lines change
// together.
void removeReturn(const QString& number)
{
    execSql(QStringLiteral("delete from jxc_thd where gl_djh=?1"), {p(number)});
    execSql(QStringLiteral("update jxc_jhd set j_th=0,j_dhdid='' where j_dhdid=?1"), {p(number)});
}
} // namespace

void deletePendingCgth(const QString& number)
{
    db::Transaction tr(ADOConn());
    removeReturn(number);
    execSql(QStringLiteral("delete from jxc_thsp where gl_djh=?1"), {p(number)});
    tr.commit();
}

bool deletePendingCgthLine(qint64 lineId, const QString& number)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_thsp where id=?1"), {p(lineId)});
    // Asked after the delete and without an operator condition, so a line of another operator also
    // keeps the return alive.
    const bool last = getSqlValue(QStringLiteral("select id from jxc_thsp where gl_djh=?1 limit 1"), {p(number)}).isEmpty();
    if (last)
        removeReturn(number);
    else
        updateCheckShdjYfje(number);
    tr.commit();
    return last;
}

void renameCgth(const QString& from, const QString& to, const QString& date)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update jxc_thd set gl_djh=?1,th_thrq=?2 where gl_djh=?3"), {p(to), p(date), p(from)});
    execSql(QStringLiteral("update jxc_thsp set gl_djh=?1 where gl_djh=?2"), {p(to), p(from)});
    tr.commit();
}

void updateCheckShdjYfje(const QString& number)
{
    db::Transaction tr(ADOConn());
    const QString sumText =
        getSqlValue(QStringLiteral("select sum(th_zje) as zje from jxc_thsp where gl_djh=?1"), {p(number)});
    // With no lines the sum comes back as empty text and counts as 0.
    const double sum = headerTotal(sumText.isEmpty() ? 0 : sumText.toDouble());
    const QString jsfs = getSqlValue(QStringLiteral("select th_jsfs from jxc_thd where gl_djh=?1"), {p(number)});
    // In this case the paid amount stays as entered. Otherwise it follows the payable: lines
    // adding up to 226 set both amounts to -226.
    if (jsfs == QLatin1String("1") && isParaTrue(csCgje))
        execSql(QStringLiteral("update jxc_thd set th_yfje=?1 where gl_djh=?2"), {p(-sum), p(number)});
    else
        execSql(QStringLiteral("update jxc_thd set th_yfje=?1,th_sfje=?1 where gl_djh=?2"), {p(-sum), p(number)});
    tr.commit();
}

void moveBasketToCgth(const QString& number)
{
    db::Transaction tr(ADOConn());
    // The basket's prices and amounts are taken over as they stand, in picking order.
    execSql(QStringLiteral("insert into jxc_thsp (gl_djh,th_dj,th_sl,th_zje,g_sn,a_name,th_je,th_tax,th_taxdj,th_taxje,"
                           "th_dzl) select ?1,ts_dj,ts_sl,ts_zje,g_sn,a_name,ts_je,ts_tax,ts_taxdj,ts_taxje,ts_dzl "
                           "from jxc_tempspxf where a_name=?2 order by id"),
            {p(number), p(loginAName)});
    // Emptied in the same transaction, so the goods cannot end up both in the basket and on the
    // return.
    clearTempSpxf();
    tr.commit();
}

void addBasketGoods(const QString& gSn)
{
    // A column name cannot be bound as a parameter, so it is picked from three literals. A setting
    // other than 1 or 2 takes g_pjjj.
    const QString column = csCgdj == QLatin1String("1")   ? QStringLiteral("g_scjj")
                           : csCgdj == QLatin1String("2") ? QStringLiteral("g_jj")
                                                          : QStringLiteral("g_pjjj");
    const double price =
        getSqlValue(QStringLiteral("select ") + column + QStringLiteral(" from jxc_goods where g_sn=?1"), {p(gSn)})
            .toDouble();
    // With quantity 1 and tax 0, the price, the price with tax, the net and the total are all the
    // same figure.
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,ts_je,ts_tax,ts_taxdj,"
                           "ts_taxje) values (?1,?2,1,?2,1,?3,?2,0,?2,0)"),
            {p(gSn), p(price), p(loginAName)});
}
