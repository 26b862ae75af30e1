/*
 * Keeps goods receipts, the documents that bring purchased goods into a warehouse, from draft
 * lines to audit and back. Lines in jxc_rksp point by id2 at purchase lines in jxc_jhsp, whose
 * jh_rksl and jh_qxsl hold what has arrived and what was cancelled. saveCgrk stores a pending
 * header over existing lines and may audit it at once; checkCgrkDj adds the quantities to stock
 * and unCheckCgrk takes them back, both through moveReceived. cancelCgjhRest closes a purchase by
 * turning what has not arrived into a return document.
 */
#include "purchasing/cgrk_post.h"
#include "foundation/doc_total.h"
#include "foundation/doc_limits.h"
#include "foundation/master_use.h"
#include "foundation/datamodule.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "purchasing/cg_books.h"
#include "purchasing/cgth_post.h"

using purch::readRow;

namespace {

using dmq::p;

const QString kRk = QStringLiteral("RK");

// Deletes by number and status alone, so the header to keep must have rk_status 1 at that moment.
void deletePendingReceiptCopies(const QString& number)
{
    execSql(QStringLiteral("delete from jxc_rkd where rk_status=0 and gl_djh=?1"), {p(number)});
}

// The receipt's goods lines with the purchase line each one points at, in line order.
struct ReceiptLine {
    QString gSn;
    double sl;
    qint64 purchaseLine;
};
// The match on id2 works because the purchase's audit sets id2 to the line's own id. Lines without
// a matching purchase line drop out, as do rows with goods number 00000000.
QList<ReceiptLine> linkedLines(const QString& number)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select a.g_sn,a.rk_sl,b.id from jxc_rksp a,jxc_jhsp b where a.id2=b.id2 and "
                            "a.g_sn<>'00000000' and a.gl_djh=?1 order by a.id"));
    q.addParam(number);
    q.open();
    QList<ReceiptLine> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.fields(0).asString(), q.fields(1).asFloat(), q.fields(2).asInteger()});
    q.close();
    return out;
}

// Moves current stock, goods totals and received quantities by sign × each line.
void moveReceived(const QString& ckSn, const QList<ReceiptLine>& lines, int sign)
{
    for (const ReceiptLine& l : lines) {
        // A line of 5 adds 5 on audit (sign 1) and -5 on un-audit (sign -1), so the same code
        // reverses itself. Rounding to 6 decimals stops tiny fractions from piling up.
        const double d = sign * l.sl;
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+?3,6) where ck_sn=?1 and g_sn=?2"),
                {p(ckSn), p(l.gSn), p(d)});
        execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)+?2,6) where g_sn=?1"), {p(l.gSn), p(d)});
        execSql(QStringLiteral("update jxc_jhsp set jh_rksl=round(coalesce(jh_rksl,0)+?2,6) where id=?1"),
                {p(l.purchaseLine), p(d)});
    }
}

void updateMonth(const QString& ckSn, const QString& date)
{
    const QString month = date.left(7);
    updateKcjs(month);
    updateCkKcjs(ckSn, month);
}

} // namespace

// --- drafts and lines -------------------------------------------------------------

QString ownCgrkNumber(const QString& number, const QString& date)
{
    // Lines are looked up rather than headers, so a number whose draft lines have no header yet
    // counts as used.
    if (isDjhUsed(QStringLiteral("jxc_rksp"), QStringLiteral("gl_djh"), number))
        return getNewDjhByDate(QStringLiteral("jxc_rksp"), QStringLiteral("gl_djh"), kRk, date);
    return number;
}

// The operator condition leaves other operators' drafts under the old number.
void moveCgrkDrafts(const QString& from, const QString& to)
{
    execSql(QStringLiteral("update jxc_rksp set gl_djh=?1 where gl_djh=?2 and a_name=?3"),
            {p(to), p(from), p(loginAName)});
}

void insertCgrkLine(const QString& number, const QString& gSn, double sl, const QString& jSn, qint64 purchaseLineId)
{
    execSql(QStringLiteral("insert into jxc_rksp (gl_djh,rk_sl,g_sn,a_name,j_sn,id2) values (?1,?2,?3,?4,?5,?6)"),
            {p(number), p(sl), p(gSn), p(loginAName), p(jSn), p(purchaseLineId)});
}

void moveBasketToCgrk(const QString& number)
{
    db::Transaction tr(ADOConn());
    // In this use the basket lends two columns: t_zp carries the purchase number and ghs_sn the
    // purchase line's id as text, cast to the integer id2.
    execSql(QStringLiteral("insert into jxc_rksp (gl_djh,rk_sl,g_sn,a_name,j_sn,id2) select ?1,ts_sl,g_sn,a_name,t_zp,"
                           "cast(ghs_sn as integer) from jxc_tempspxf where a_name=?2 order by id"),
            {p(number), p(loginAName)});
    clearTempSpxf();
    tr.commit();
}

void takeWholeCgjh(const QString& number, const QString& jSn, bool replaceDrafts)
{
    db::Transaction tr(ADOConn());
    if (replaceDrafts)
        execSql(QStringLiteral("delete from jxc_rksp where gl_djh=?1"), {p(number)});
    // Takes what is still to come: 10 purchased with 4 received gives a line of 6. Once those 6
    // are cancelled, 10 > 4 + 6 fails and the line is passed over.
    execSql(QStringLiteral("insert into jxc_rksp (gl_djh,rk_sl,g_sn,a_name,j_sn,id2) select ?1,jh_sl-jh_rksl,g_sn,?2,"
                           "j_sn,id from jxc_jhsp where g_sn<>'00000000' and j_sn=?3 and jh_sl>jh_rksl+jh_qxsl "
                           "order by id"),
            {p(number), p(loginAName), p(jSn)});
    tr.commit();
}

// --- pending receipts -------------------------------------------------------------

QString saveCgrk(const CgrkHeader& h, bool audit, int logLines)
{
    db::Transaction tr(ADOConn());
    doclimits::check(doclimits::Doc::Cgrk, h.number, doclimits::Step::Save);
    // Totalled from the lines already stored under the number; with no lines the empty value
    // converts to 0.
    const double total = getSqlValue(QStringLiteral("select sum(rk_sl) from jxc_rksp where g_sn<>'00000000' and "
                                                    "gl_djh=?1"),
                                     {p(h.number)})
                             .toDouble();
    // Inserted as pending even when the audit follows, because checkCgrkDj looks the header up by
    // number and sets status 1 itself.
    execSql(QStringLiteral("insert into jxc_rkd (gl_djh,ck_sn,ghs_sn,rk_zsl,rk_rq,u_sn,rk_note,a_name,rk_status,"
                           "rk_checker,rk_chkrq) values (?1,?2,?3,?4,?5,?6,?7,?8,0,'','')"),
            {p(h.number), p(h.ckSn), p(h.ghsSn), p(total), p(h.date), p(h.uSn), p(h.note.trimmed()),
             p(loginAName)});
    QString refusal;
    if (audit)
        refusal = checkCgrkDj(h.number);
    else
        writeLog(QStringLiteral("增加未审核入库单") + h.number + QStringLiteral("，共") + QString::number(logLines) +
                 QStringLiteral("种商品"));
    // A refused audit still leaves the receipt saved, pending.
    tr.commit();
    return refusal;
}

void recountCgrk(const QString& number)
{
    execSql(QStringLiteral("update jxc_rkd set rk_zsl=coalesce((select sum(rk_sl) from jxc_rksp where gl_djh=?1),0) "
                           "where gl_djh=?1"),
            {p(number)});
}

void deletePendingCgrk(const QString& number)
{
    db::Transaction tr(ADOConn());
    // rk_status is not tested and no stock is moved back, so the number must belong to a pending
    // receipt.
    execSql(QStringLiteral("delete from jxc_rkd where gl_djh=?1"), {p(number)});
    execSql(QStringLiteral("delete from jxc_rksp where gl_djh=?1"), {p(number)});
    tr.commit();
}

bool deletePendingCgrkLine(qint64 lineId, const QString& number)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_rksp where id=?1"), {p(lineId)});
    // Asked after the delete, so an empty answer means the deleted line was the last and the
    // header goes too.
    const bool last = getSqlValue(QStringLiteral("select id from jxc_rksp where gl_djh=?1 limit 1"), {p(number)}).isEmpty();
    if (last)
        execSql(QStringLiteral("delete from jxc_rkd where gl_djh=?1"), {p(number)});
    else
        recountCgrk(number);
    tr.commit();
    return last;
}

// --- audit and un-audit -----------------------------------------------------------

QString cgrkOverReceipt(const QString& number)
{
    // Lines of one purchase line are summed, so that two lines of the receipt cannot
    // together take it past what was purchased.
    db::DataSet q(&ADOConn());
    // With 10 purchased and 4 received, two lines of 4 sum to 8 and 4 + 8 > 10 refuses, though one
    // line alone would pass. Rounding both sides lets an exact fill through despite floating-point
    // noise. first is the smallest line id, so the earliest offending line is named.
    q.setSql(QStringLiteral("select a.j_sn,a.g_sn from jxc_jhsp a,(select id2,sum(rk_sl) as sl,min(id) as first from "
                            "jxc_rksp where gl_djh=?1 group by id2) b where a.id2=b.id2 and "
                            "round(coalesce(a.jh_sl,0),6)<round(coalesce(a.jh_rksl,0)+coalesce(a.jh_qxsl,0)+b.sl,6) "
                            "order by b.first limit 1"));
    q.addParam(number);
    q.open();
    QString refusal;
    if (!q.eof())
        refusal = QStringLiteral("采购进货单【") + q.fields(0).asString() + QStringLiteral("】的商品【") +
                  q.fields(1).asString() + QStringLiteral("】") + QStringLiteral("\r\n\r\n") +
                  QStringLiteral("已经完成入库或入库数量大于采购数量或已经取消入库，") + QStringLiteral("\r\n\r\n") +
                  QStringLiteral("不能重复入库，请检查！");
    q.close();
    return refusal;
}

QString checkCgrkDj(const QString& number)
{
    db::Transaction tr(ADOConn());
    const auto h = readRow(QStringLiteral("select id,rk_status,ck_sn,rk_rq,ghs_sn from jxc_rkd where gl_djh=?1 order by id"),
                           number);
    // An unknown number gives the same empty string as a successful audit.
    if (h.isEmpty())
        return {};
    if (h["rk_status"] != QLatin1String("1")) {
        // The first check that objects supplies the message and the rest are skipped. They run
        // before any write, and cgrkOverReceipt must: after moveReceived this receipt would
        // already be counted in jh_rksl.
        QString refusal = masteruse::missingRefusal(
            QStringLiteral("入库单"), number,
            {{masteruse::Kind::Supplier, h["ghs_sn"]}, {masteruse::Kind::Warehouse, h["ck_sn"]}});
        if (refusal.isEmpty())
            refusal = doclimits::refusal(doclimits::Doc::Cgrk, number, doclimits::Step::Audit);
        if (refusal.isEmpty())
            refusal = cgrkOverReceipt(number);
        if (!refusal.isEmpty())
            return refusal;
        // Marked before the pending copies are deleted below, which spares this header from that
        // delete.
        execSql(QStringLiteral("update jxc_rkd set rk_status=1,rk_checker=?2,rk_chkrq=?3 where id=?1"),
                {p(h["id"].toLongLong()), p(loginAName), p(purch::today())});
        const QList<ReceiptLine> lines = linkedLines(number);
        moveReceived(h["ck_sn"], lines, 1);
        writeLog(QStringLiteral("审核入库单") + number + QStringLiteral("，共") + QString::number(lines.size()) +
                 QStringLiteral("种商品"));
        updateMonth(h["ck_sn"], h["rk_rq"]);
    }
    // Another operator's pending header under the same number: its lines were
    // posted with this receipt.
    deletePendingReceiptCopies(number);
    tr.commit();
    return {};
}

void unCheckCgrk(const QString& number)
{
    db::Transaction tr(ADOConn());
    const auto h = readRow(QStringLiteral("select rk_rq,ck_sn from jxc_rkd where rk_status=1 and gl_djh=?1 order by id"),
                           number);
    if (h.isEmpty())
        return;
    // Must come before the status goes back to 0, or the receipt itself would be deleted with the
    // copies.
    deletePendingReceiptCopies(number);
    moveReceived(h["ck_sn"], linkedLines(number), -1);
    execSql(QStringLiteral("update jxc_rkd set rk_status=0,rk_chkrq='',rk_checker='' where gl_djh=?1"), {p(number)});
    writeLog(QStringLiteral("取消审核商品入库单：") + number);
    updateMonth(h["ck_sn"], h["rk_rq"]);
    tr.commit();
}

QString cgrkCancelledRefusal(const QString& number)
{
    // Both documents carry id2, the purchase line's link, so a return found here concerns a
    // purchase line that this receipt also delivers. unCheckCgrk does not ask this itself; the
    // caller has to, and go on only with an empty answer.
    const QString t = getSqlValue(QStringLiteral("select b.gl_djh from jxc_rksp a,jxc_thsp b where a.id2=b.id2 and "
                                                 "a.gl_djh=?1 and a.g_sn<>'00000000' order by a.id limit 1"),
                                  {p(number)});
    if (t.isEmpty())
        return {};
    return QStringLiteral("入库单：") + number + QStringLiteral("，至少有一种商品做了取消入库，") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("请先取消审核退货单：") + t + QStringLiteral("，") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("然后才能取消审核该入库单！");
}

// --- the rest of a purchase receipt ------------------------------------------------

QString cancelCgjhRest(const QString& jSn)
{
    db::Transaction tr(ADOConn());
    const auto h = readRow(QStringLiteral("select ck_sn,u_sn,ghs_sn,j_kmmc from jxc_jhd where j_status=1 and j_sn=?1 "
                                          "order by id"),
                           jSn);
    if (h.isEmpty())
        return {};
    // Used by the test, the insert and the update alike, so ?1 must be the purchase number in
    // each. With 10 ordered and 4 received at price 10, taxed 11.3 and discount 1, the return line
    // gets 6 pieces, total 67.8 and net 60; the tax 7.8 is the difference, so the parts add up.
    const QString outstanding = QStringLiteral("j_sn=?1 and jh_sl>jh_rksl+jh_qxsl");
    if (getSqlValue(QStringLiteral("select id from jxc_jhsp where ") + outstanding + QStringLiteral(" limit 1"),
                    {p(jSn)})
            .isEmpty())
        return {};

    // The return's number is free among both the headers and the lines of returns.
    const QString byLines = getNewDjh(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh"), QStringLiteral("CT"));
    const QString byHeaders = getNewDjh(QStringLiteral("jxc_thd"), QStringLiteral("gl_djh"), QStringLiteral("CT"));
    const QString ct = qMax(byLines, byHeaders);
    const QString today = purch::today();
    const QString note = QStringLiteral("单据") + jSn + QStringLiteral("取消出库");

    // One return line per outstanding line, for what has not arrived; the line
    // carries the purchase line's link, which the return's un-audit follows back.
    execSql(QStringLiteral("insert into jxc_thsp (gl_djh,th_dj,th_sl,th_zje,g_sn,a_name,th_je,th_tax,th_taxdj,"
                           "th_taxje,th_dzl,id2) select ?2,jh_dj,q,zje,g_sn,a_name,je,jh_tax,jh_taxdj,round(zje-je,2),"
                           "jh_dzl,id2 from (select *,jh_sl-jh_rksl as q,round((jh_sl-jh_rksl)*jh_taxdj*jh_dzl,2) as zje,"
                           "round((jh_sl-jh_rksl)*jh_dj*jh_dzl,2) as je from jxc_jhsp where ") +
                outstanding + QStringLiteral(") order by id"),
            {p(jSn), p(ct)});
    // Has to follow the insert: with 6 cancelled, 10 > 4 + 6 is false and the line is no longer
    // outstanding.
    execSql(QStringLiteral("update jxc_jhsp set jh_qxsl=jh_sl-jh_rksl where ") + outstanding, {p(jSn)});
    execSql(QStringLiteral("update jxc_jhsp set jh_qxsl=0 where jh_qxsl<0 and j_sn=?1"), {p(jSn)});

    const double z =
        headerTotal(getSqlValue(QStringLiteral("select sum(th_zje) from jxc_thsp where gl_djh=?1"), {p(ct)}).toDouble());
    // Written as audited from the start, with the operator (?8) also as checker and today (?5)
    // also as check date. The total read back from the lines goes in negated, with nothing paid.
    execSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,u_sn,th_thrq,th_yfje,th_sfje,th_note,a_name,"
                           "th_status,th_checker,th_chkrq,th_fpno,th_fpje,th_jsfs,th_hkje,th_kmmc,th_qk) values "
                           "(?1,?2,?3,?4,?5,?6,0,?7,?8,1,?8,?5,'',0,1,0,?9,0)"),
            {p(ct), p(h["ghs_sn"]), p(h["ck_sn"]), p(h["u_sn"]), p(today), p(-z), p(note), p(loginAName),
             p(h["j_kmmc"])});
    // Posting comes last, once header and lines are stored under the return's number.
    checkThd(ct, ThdPosting::CancelledRest);
    tr.commit();
    return ct;
}
