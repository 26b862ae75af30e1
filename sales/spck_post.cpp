/*
 * Carries goods issues from draft lines to audit and back. Lines in jxc_cksp wait under a number
 * until saveSpck adds a header with status 0; checkSpckDj sets status 1 and moves stock, and
 * unCheckSpck undoes both. A line's id2 ties it to its slip line, and the over-issue check, the
 * stock movement and the cancellation check all join on it. Lines carry no status of their own:
 * whether they are pending shows only in the header. cancelSlipRest goes the other way and turns
 * what was not issued into an audited return.
 */
#include "sales/spck_post.h"
#include "foundation/doc_total.h"
#include "foundation/doc_limits.h"
#include "foundation/master_use.h"
#include "foundation/datamodule.h"
#include "sales/sales_books.h"
#include "sales/sales_parts.h"
#include "sales/xsth_post.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "platform/db/transaction.h"

#include <QList>

using sales_books::Query;

namespace {

using dmq::p;

const QString kCk = QStringLiteral("CK");
using salesparts::kOpen;

// The status condition spares an audited header, so callers run this only while the issue they
// keep stands at status 1; at status 0 it would be deleted too. Lines stay, since they belong to
// the number and not to one header.
void deletePendingCopies(const QString& number)
{
    execSql(QStringLiteral("delete from jxc_ckd where ck_status=0 and gl_djh=?1"), {p(number)});
}

// The issue's goods lines with the slip line each one points at, in line order.
struct IssueLine {
    QString gSn;
    double sl;
    qint64 slipLine;
};
// The slip's audit sets a slip line's id2 to its own id, so an issue line without a match there
// drops out and moves nothing. The id handed back is the slip line's, which moveIssued updates.
QList<IssueLine> linkedLines(const QString& number)
{
    Query q(QStringLiteral("select a.g_sn,a.ck_sl,b.id from jxc_cksp a join jxc_lsxssp b on a.id2=b.id2 "
                           "where a.g_sn<>'00000000' and a.gl_djh=?1 order by a.id"),
            {p(number)});
    QList<IssueLine> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.s("g_sn"), q.d("ck_sl"), q.i("id")});
    return out;
}

// Moves current stock and goods totals by -sign × each line and the issued quantity
// of its slip line by +sign × it.
void moveIssued(const QString& ckSn, const QList<IssueLine>& lines, int sign)
{
    // A line of 3 with sign 1 takes kc_sl from 10 to 7, lowers g_kc by 3 and raises ls_cksl from 2
    // to 5; sign -1 makes d -3 and brings each figure back. All three have to move by the same d,
    // or stock and issued quantity drift apart.
    for (const IssueLine& l : lines) {
        const double d = sign * l.sl;
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)-(?3),6) where ck_sn=?1 and g_sn=?2"),
                {p(ckSn), p(l.gSn), p(d)});
        execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)-(?2),6) where g_sn=?1"),
                {p(l.gSn), p(d)});
        execSql(QStringLiteral("update jxc_lsxssp set ls_cksl=round3(coalesce(ls_cksl,0)+(?2),6) where id=?1"),
                {p(l.slipLine), p(d)});
    }
}

void updateMonth(const QString& ckSn, const QString& date)
{
    // The date is text in yyyy-MM-dd form, so its first seven characters are the month: 2024-03-15
    // gives 2024-03.
    const QString month = date.left(7);
    updateKcjs(month);
    updateCkKcjs(ckSn, month);
}

// A number of the date that neither a saved issue nor anyone's lines hold.
QString freshNumber(const QString& date)
{
    const QString byHeaders = getNewDjhByDate(QStringLiteral("jxc_ckd"), QStringLiteral("gl_djh"), kCk, date);
    const QString byLines = getNewDjhByDate(QStringLiteral("jxc_cksp"), QStringLiteral("gl_djh"), kCk, date);
    // The larger of the two is past the numbers of both tables: if headers would go on at 5 and
    // lines at 8, 8 is taken. qMax compares text, which gives the right order as long as both have
    // the same length.
    return qMax(byHeaders, byLines);
}

} // namespace

// --- drafts and lines -------------------------------------------------------------

QString ownSpckNumber(const QString& number, const QString& date)
{
    if (isDjhUsed(QStringLiteral("jxc_cksp"), QStringLiteral("gl_djh"), number))
        return getNewDjhByDate(QStringLiteral("jxc_cksp"), QStringLiteral("gl_djh"), kCk, date);
    return number;
}

void moveSpckDrafts(const QString& from, const QString& to)
{
    execSql(QStringLiteral("update jxc_cksp set gl_djh=?1 where gl_djh=?2 and a_name=?3"),
            {p(to), p(from), p(loginAName)});
}

void insertSpckLine(const QString& number, const QString& gSn, double sl, const QString& slipDjh, qint64 slipLineId)
{
    execSql(QStringLiteral("insert into jxc_cksp (gl_djh,ck_sl,g_sn,a_name,gl_djh2,id2) values (?1,?2,?3,?4,?5,?6)"),
            {p(number), p(sl), p(gSn), p(loginAName), p(slipDjh), p(slipLineId)});
}

void moveBasketToSpck(const QString& number)
{
    db::Transaction tr(ADOConn());
    // In the basket t_zp holds the slip's number and ghs_sn the slip line's id as text, hence the
    // cast.
    execSql(QStringLiteral("insert into jxc_cksp (gl_djh,ck_sl,g_sn,a_name,gl_djh2,id2) select ?1,ts_sl,g_sn,a_name,t_zp,"
                           "cast(ghs_sn as integer) from jxc_tempspxf where a_name=?2 order by id"),
            {p(number), p(loginAName)});
    clearTempSpxf();
    tr.commit();
}

// Compares per goods code, because several open lines draw on the same stock: lines of 6 and 5
// against a stock of 10 give 11 > 10, though each alone would fit. The join repeats the stock row
// for each line, so max reads it once where sum would multiply it. Of several short codes, the one
// whose line comes first on the slip is returned.
QString wholeSlipShortage(const QString& slipDjh, const QString& ckSn)
{
    // Goods without a stock row in the warehouse have none to give.
    return getSqlValue(QStringLiteral("select a.g_sn from jxc_lsxssp a left join jxc_kcsp b on b.g_sn=a.g_sn and "
                                      "b.ck_sn=?2 where a.gl_djh=?1 and a.g_sn<>'00000000' and ") +
                           kOpen +
                           QStringLiteral(" group by a.g_sn having round(sum(coalesce(a.ls_sl,0)-coalesce(a.ls_cksl,0)-coalesce(a.ls_qxsl,0)),6)>"
                                          "round(coalesce(max(b.kc_sl),0),6) order by min(a.id) limit 1"),
                       {p(slipDjh), p(ckSn)});
}

void takeWholeSlip(const QString& number, const QString& slipDjh, bool replaceDrafts)
{
    db::Transaction tr(ADOConn());
    // Another operator's drafts under the same number are theirs to keep; the save
    // moves this issue to a number of its own.
    if (replaceDrafts)
        execSql(QStringLiteral("delete from jxc_cksp where gl_djh=?1 and a_name=?2"), {p(number), p(loginAName)});
    // Outstanding is sold less issued less cancelled: 10 sold, 4 issued and 1 cancelled give a
    // line of 5. The slip line's id goes into id2 as the link.
    execSql(QStringLiteral("insert into jxc_cksp (gl_djh,ck_sl,g_sn,a_name,gl_djh2,id2) select ?1,"
                           "round(coalesce(ls_sl,0)-coalesce(ls_cksl,0)-coalesce(ls_qxsl,0),6),g_sn,?2,gl_djh,id from jxc_lsxssp where g_sn<>'00000000' "
                           "and gl_djh=?3 and ") +
                kOpen + QStringLiteral(" order by id"),
            {p(number), p(loginAName), p(slipDjh)});
    tr.commit();
}

// --- pending issues ---------------------------------------------------------------

QString saveSpck(const SpckHeader& h, int logLines, bool audit)
{
    db::Transaction tr(ADOConn());
    QString number = h.number;
    // Two operators may have started under one number; the audit takes every line of a
    // number, so this issue keeps only its own lines under a number of its own.
    const bool held =
        !getSqlValue(QStringLiteral("select id from jxc_ckd where gl_djh=?1 limit 1"), {p(number)}).isEmpty() ||
        !getSqlValue(QStringLiteral("select id from jxc_cksp where gl_djh=?1 and a_name<>?2 limit 1"),
                     {p(number), p(loginAName)})
             .isEmpty();
    // Drafts have to move before the limit check, the total and the insert below, since all of
    // them work on the final number.
    if (held) {
        const QString fresh = freshNumber(h.date);
        moveSpckDrafts(number, fresh);
        number = fresh;
    }
    doclimits::check(doclimits::Doc::Spck, number, doclimits::Step::Save);
    const double total = getSqlValue(QStringLiteral("select sum(ck_sl) from jxc_cksp where g_sn<>'00000000' and "
                                                    "gl_djh=?1"),
                                     {p(number)})
                             .toDouble();
    execSql(QStringLiteral("insert into jxc_ckd (gl_djh,ck_sn,kh_sn,ck_zsl,ck_rq,u_sn,ck_note,a_name,ck_status,"
                           "ck_checker,ck_chkrq) values (?1,?2,?3,?4,?5,?6,?7,?8,0,'','')"),
            {p(number), p(h.ckSn), p(h.khSn), p(sales_books::r6(total)), p(h.date), p(h.uSn), p(h.note.trimmed()),
             p(loginAName)});
    // The audit writes its own log line.
    if (!audit)
        writeLog(QStringLiteral("增加未审核出库单") + number + QStringLiteral("，共") + QString::number(logLines) +
                 QStringLiteral("种商品"));
    tr.commit();
    return number;
}

void recountSpck(const QString& number)
{
    execSql(QStringLiteral("update jxc_ckd set ck_zsl=coalesce((select round(sum(ck_sl),6) from jxc_cksp where "
                           "gl_djh=?1),0) where gl_djh=?1"),
            {p(number)});
}

// Headers can be filtered by status but lines cannot, so the look-up for an audited header decides
// whether the lines under the number may go.
void deletePendingSpck(const QString& number)
{
    db::Transaction tr(ADOConn());
    // Only a pending issue: an audited one of the same number keeps its lines.
    const bool audited =
        !getSqlValue(QStringLiteral("select id from jxc_ckd where gl_djh=?1 and ck_status=1 limit 1"), {p(number)})
             .isEmpty();
    execSql(QStringLiteral("delete from jxc_ckd where gl_djh=?1 and ck_status=0"), {p(number)});
    if (!audited)
        execSql(QStringLiteral("delete from jxc_cksp where gl_djh=?1"), {p(number)});
    tr.commit();
}

bool deletePendingSpckLine(qint64 lineId, const QString& number)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_cksp where id=?1"), {p(lineId)});
    // Asked after the delete, so it sees what is left under the number from every operator. With
    // lines of 3 and 4, removing the 3 recounts the total to 4; removing the 4 as well takes the
    // header.
    const bool last = getSqlValue(QStringLiteral("select id from jxc_cksp where gl_djh=?1 limit 1"), {p(number)}).isEmpty();
    if (last)
        execSql(QStringLiteral("delete from jxc_ckd where gl_djh=?1 and ck_status=0"), {p(number)});
    else
        recountSpck(number);
    tr.commit();
    return last;
}

// --- audit and un-audit -----------------------------------------------------------

QString spckOverIssue(const QString& number)
{
    // Lines of one slip line are summed, so that two lines of the issue cannot together
    // take it past what was sold.
    Query q(QStringLiteral("select b.gl_djh,b.g_sn from jxc_lsxssp b join (select id2,sum(ck_sl) as sl,min(id) as first "
                           "from jxc_cksp where gl_djh=?1 group by id2) a on b.id2=a.id2 where "
                           "round(coalesce(b.ls_sl,0),6)<round(coalesce(b.ls_cksl,0)+coalesce(b.ls_qxsl,0)+a.sl,6) "
                           "order by a.first limit 1"),
            {p(number)});
    // No row means that each slip line can bear the issue. With 10 sold, 4 issued and 1 cancelled,
    // two issue lines of 3 sum to 6 and 10 < 11 refuses; a sum of 5 gives 10 < 10 and passes, so
    // issuing exactly the rest is allowed.
    if (q.isEmpty())
        return {};
    return QStringLiteral("商品销售单【") + q.s("gl_djh") + QStringLiteral("】的商品【") + q.s("g_sn") +
           QStringLiteral("】") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("已经完成出库或出库数量大于销售数量或已经取消出库，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("不能重复出库，请检查！");
}

// Sorting by status first finds an audited header ahead of a pending copy, so a number audited
// already skips the posting and its stock cannot move twice. The refusals are settled before the
// first write.
QString checkSpckDj(const QString& number)
{
    db::Transaction tr(ADOConn());
    Query h(QStringLiteral("select id,ck_status,ck_sn,ck_rq,kh_sn from jxc_ckd where gl_djh=?1 order by ck_status desc,id "
                           "limit 1"),
            {p(number)});
    if (h.isEmpty())
        return {};
    if (h.i("ck_status") != 1) {
        QString refusal = masteruse::missingRefusal(
            QStringLiteral("出库单"), number,
            {{masteruse::Kind::Customer, h.s("kh_sn")}, {masteruse::Kind::Warehouse, h.s("ck_sn")}});
        if (refusal.isEmpty())
            refusal = doclimits::refusal(doclimits::Doc::Spck, number, doclimits::Step::Audit);
        if (refusal.isEmpty())
            refusal = spckOverIssue(number);
        if (!refusal.isEmpty())
            return refusal;
        const QString ckSn = h.s("ck_sn");
        // Only the chosen header is raised, by its id. Pending copies stay at 0, so that
        // deletePendingCopies can tell them apart.
        execSql(QStringLiteral("update jxc_ckd set ck_status=1,ck_checker=?2,ck_chkrq=?3 where id=?1"),
                {p(h.i("id")), p(loginAName), p(sales_books::today())});
        const QList<IssueLine> lines = linkedLines(number);
        moveIssued(ckSn, lines, 1);
        writeLog(QStringLiteral("审核出库单") + number + QStringLiteral("，共") + QString::number(lines.size()) +
                 QStringLiteral("种商品"));
        updateMonth(ckSn, h.s("ck_rq"));
    }
    // Another operator's pending header under the same number: its lines went with
    // this issue.
    deletePendingCopies(number);
    tr.commit();
    return {};
}

void unCheckSpck(const QString& number)
{
    db::Transaction tr(ADOConn());
    Query h(QStringLiteral("select ck_rq,ck_sn from jxc_ckd where ck_status=1 and gl_djh=?1 order by id limit 1"),
            {p(number)});
    if (h.isEmpty())
        return;
    const QString ckSn = h.s("ck_sn"), rq = h.s("ck_rq");
    // Must run before the status falls back to 0 below; after that the issue itself would match
    // the delete. It also leaves no pending copy for the later update by number to touch.
    deletePendingCopies(number);
    moveIssued(ckSn, linkedLines(number), -1);
    execSql(QStringLiteral("update jxc_ckd set ck_status=0,ck_chkrq='',ck_checker='' where gl_djh=?1"), {p(number)});
    writeLog(QStringLiteral("取消审核商品出库单：") + number);
    updateMonth(ckSn, rq);
    tr.commit();
}

QString spckCancelledRefusal(const QString& number)
{
    // Both lines carry the slip line's link in id2, so equal values mean that the issue and the
    // return draw on the same slip line. The return named is the one met first in the order of the
    // issue's lines.
    const QString t = getSqlValue(QStringLiteral("select b.gl_djh from jxc_cksp a join jxc_xsthsp b on a.id2=b.id2 "
                                                 "where a.gl_djh=?1 and a.g_sn<>'00000000' order by a.id limit 1"),
                                  {p(number)});
    if (t.isEmpty())
        return {};
    return QStringLiteral("出库单：") + number + QStringLiteral("，至少有一种商品做了取消出库，") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("请先取消审核顾客退货单：") + t + QStringLiteral("，") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("然后才能取消审核该出库单！");
}

// --- the rest of a sales slip -----------------------------------------------------

QString cancelSlipRest(const QString& slipDjh)
{
    db::Transaction tr(ADOConn());
    Query h(QStringLiteral("select kh_sn,ck_sn,u_sn,ls_kmmc from jxc_lsxsd where ls_status=1 and gl_djh=?1 order by id "
                           "limit 1"),
            {p(slipDjh)});
    if (h.isEmpty())
        return {};
    // Shared by the probe, the insert and the update so that all three select by the same
    // condition; ?1 has to stay the slip's number in each.
    const QString open = QStringLiteral("gl_djh=?1 and ") + kOpen;
    if (getSqlValue(QStringLiteral("select id from jxc_lsxssp where ") + open + QStringLiteral(" limit 1"), {p(slipDjh)})
            .isEmpty())
        return {};

    // The return's number is free among both the headers and the lines of returns.
    const QString byLines = getNewDjh(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), QStringLiteral("XT"));
    const QString byHeaders = getNewDjh(QStringLiteral("jxc_xsthd"), QStringLiteral("gl_djh"), QStringLiteral("XT"));
    const QString xt = qMax(byLines, byHeaders);
    const QString today = sales_books::today();
    const QString note = QStringLiteral("单据") + slipDjh + QStringLiteral("取消出库");

    // One return line per open line, for what is still outstanding (a line cancelled
    // before is not open and is not returned twice); the line carries the slip line's
    // link, which the return's un-audit follows back.
    execSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,th_dj,th_sl,th_zje,th_dzl,th_zhje,g_sn,a_name,th_je,th_tax,"
                           "th_taxdj,th_taxje,th_lsj,th_cbj,th_zcb,id2) select ?2,ls_dj,q,zje,ls_dzl,zje,g_sn,a_name,je,"
                           "ls_tax,ls_taxdj,round(zje-je,2),ls_lsj,ls_cbj,round(q*coalesce(ls_cbj,0),2),id2 from "
                           "(select *,round(q*coalesce(ls_taxdj,0)*coalesce(ls_dzl,0),2) as zje,"
                           "round(q*coalesce(ls_dj,0)*coalesce(ls_dzl,0),2) as je from (select *,"
                           "round(coalesce(ls_sl,0)-coalesce(ls_cksl,0)-coalesce(ls_qxsl,0),6) as q from jxc_lsxssp where ") +
                open + QStringLiteral(")) order by id"),
            {p(slipDjh), p(xt)});
    // Has to follow the insert, which works out its quantity from the old ls_qxsl. With 10 sold, 4
    // issued and 1 cancelled, the return gets 5 and ls_qxsl becomes 10 - 4 = 6, the old 1 plus the
    // 5; run first, it would leave nothing outstanding to return.
    execSql(QStringLiteral("update jxc_lsxssp set ls_qxsl=round(coalesce(ls_sl,0)-coalesce(ls_cksl,0),6) where ") + open, {p(slipDjh)});
    execSql(QStringLiteral("update jxc_lsxssp set ls_qxsl=0 where ls_qxsl<0 and gl_djh=?1"), {p(slipDjh)});

    const double total =
        headerTotal(getSqlValue(QStringLiteral("select sum(th_zje) from jxc_xsthsp where gl_djh=?1"), {p(xt)}).toDouble());
    // Written as audited at once, with the operator as checker. The amount due is negative because
    // a return lowers what the customer owes: a total of 565 is stored as -565, with 0 received.
    execSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn,th_note,a_name,"
                           "th_status,th_checker,th_chkrq,th_fpno,th_fpje,th_jsfs,th_hkje,th_kmmc,th_qk) values "
                           "(?1,?2,?3,?4,?5,0,?6,?7,?8,1,?8,?4,'',0,1,0,?9,0)"),
            {p(xt), p(h.s("kh_sn")), p(h.s("ck_sn")), p(today), p(sales_books::r6(-total)), p(h.s("u_sn")), p(note),
             p(loginAName), p(h.s("ls_kmmc"))});
    checkXsthd(xt, XsthPosting::CancelledRest);
    // Counts ledger rows of the return, so it has to run after the posting.
    const QString count = getSqlValue(
        QStringLiteral("select count(*) from jxc_goodslist where gl_djh=?1 and gl_flag='xt' and g_sn<>'00000000'"), {p(xt)});
    writeLog(QStringLiteral("销售单") + slipDjh + QStringLiteral("通过审核，共") + count + QStringLiteral("种商品"));
    tr.commit();
    return xt;
}
