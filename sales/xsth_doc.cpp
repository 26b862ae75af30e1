/*
 * Stores customer returns from basket to audit. Basket rows in jxc_tempspxf are copied to
 * jxc_xsthsp as lines, and a header in jxc_xsthd with th_status 0 makes the return pending. An
 * audit sets that status to 1 and hands the number to checkXsthd in the same transaction. Header
 * amounts are stored negative while line amounts keep the sign they were entered with, so totals
 * taken from lines are negated. Where a whole sales slip is returned, the slip carries the
 * return's number in ls_fdmc, which must follow each rename or deletion.
 */
#include "sales/xsth_doc.h"
#include "foundation/doc_total.h"
#include "foundation/doc_limits.h"
#include "foundation/datamodule.h"
#include "sales/sales_books.h"
#include "sales/xsth_post.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

namespace {
using dmq::p;
using sales_books::r6;

// The header of a whole-slip return goes: the slip it came from may be returned again.
void removeReturn(const QString& number)
{
    execSql(QStringLiteral("delete from jxc_xsthd where gl_djh=?1 and th_status=0"), {p(number)});
    execSql(QStringLiteral("update jxc_lsxsd set ls_th=0,ls_fdmc='' where ls_fdmc=?1"), {p(number)});
}

// The first header of the number, when it is still pending: its id. A header found
// audited already means another path posted it: only its pending copies go.
qint64 pendingHeaderId(const QString& number)
{
    sales_books::Query head(QStringLiteral("select id,th_status from jxc_xsthd where gl_djh=?1 order by id limit 1"),
                            {p(number)});
    // 0 stands for "nothing to audit", whether the header is missing or already audited; both
    // audit functions stop on it.
    if (head.isEmpty())
        return 0;
    if (head.s("th_status") == QLatin1String("1")) {
        execSql(QStringLiteral("delete from jxc_xsthd where th_status=0 and gl_djh=?1"), {p(number)});
        return 0;
    }
    return head.i("id");
}
} // namespace

// je and taxje come from one split called with the same arguments, so they belong to the same
// total. With dj 100, tax 13, taxdj 113 and sl 2, the total to split is 226 and the untaxed amount
// passed along is 200.
double XsthLineValues::je() const { return splitLineTotal(zje(), dj * sl, tax).je; }
double XsthLineValues::zje() const { return lineMoney(taxdj * sl); }
double XsthLineValues::taxje() const { return splitLineTotal(zje(), dj * sl, tax).taxje; }
double XsthLineValues::zcb() const { return lineMoney(cbj * sl); }

void saveXsthHeader(const XsthHeader& h, const QString& wholeFrom, int logLines)
{
    db::Transaction tr(ADOConn());
    // The limits are checked on the amounts as passed in, before the insert turns their signs, and
    // before anything is written.
    doclimits::check(doclimits::Doc::Xsth, h.number, doclimits::Step::Save, {h.yf, {h.sf, h.fpje}});
    execSql(QStringLiteral("insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn,th_note,a_name,"
                           "th_status,th_checker,th_chkrq,th_fpno,th_fpje,th_jsfs,th_hkje,th_kmmc,th_qk) values "
                           "(?1,?2,?3,?4,?5,?6,?7,?8,?9,0,'','',?10,?11,1,0,?12,0)"),
            {p(h.number), p(h.partySn), p(h.ckSn), p(h.date), p(r6(-h.yf)), p(r6(-h.sf)), p(h.uSn), p(h.note.trimmed()),
             p(loginAName), p(h.fpno.trimmed()), p(r6(-h.fpje)), p(h.account)});
    // ls_fdmc links the sales slip to this return; removeReturn and renameXsth find the slip again
    // through it.
    if (!wholeFrom.isEmpty())
        execSql(QStringLiteral("update jxc_lsxsd set ls_th=1,ls_fdmc=?1 where gl_djh=?2"), {p(h.number), p(wholeFrom)});
    // A negative count means no log entry; 0 is still logged.
    if (logLines >= 0)
        writeLog(QStringLiteral("增加未审核销售退货单") + h.number + QStringLiteral("，共") + QString::number(logLines) +
                 QStringLiteral("种商品"));
    tr.commit();
}

// Moves only the lines of the current login, so lines another operator entered under the same
// number stay where they are.
void moveXsthDrafts(const QString& from, const QString& to)
{
    execSql(QStringLiteral("update jxc_xsthsp set gl_djh=?1 where gl_djh=?2 and a_name=?3"),
            {p(to), p(from), p(loginAName)});
}

void deletePendingXsth(const QString& number)
{
    db::Transaction tr(ADOConn());
    removeReturn(number);
    execSql(QStringLiteral("delete from jxc_xsthsp where gl_djh=?1"), {p(number)});
    tr.commit();
}

bool deletePendingXsthLine(qint64 lineId, const QString& number)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_xsthsp where id=?1"), {p(lineId)});
    // Asked after the delete and inside the same transaction, so the removed line no longer
    // counts. When no line is left the header goes too, and true tells the caller that the whole
    // return is gone.
    const bool last = getSqlValue(QStringLiteral("select id from jxc_xsthsp where gl_djh=?1 limit 1"), {p(number)}).isEmpty();
    if (last)
        removeReturn(number);
    else
        updateXsthShdjYfje(number);
    tr.commit();
    return last;
}

void renameXsth(const QString& from, const QString& to, const QString& date)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update jxc_xsthd set gl_djh=?1,th_xsrq=?2 where gl_djh=?3"), {p(to), p(date), p(from)});
    execSql(QStringLiteral("update jxc_xsthsp set gl_djh=?1 where gl_djh=?2"), {p(to), p(from)});
    // With an unchanged number only the date is new, and the link on the sales slip is already
    // right.
    if (to != from)
        execSql(QStringLiteral("update jxc_lsxsd set ls_fdmc=?1 where ls_fdmc=?2"), {p(to), p(from)});
    tr.commit();
}

void updateXsthShdjYfje(const QString& number)
{
    // deletePendingXsthLine calls this inside its own transaction, so db::Transaction has to cope
    // with nesting.
    db::Transaction tr(ADOConn());
    // Lines of 60 and 40 give -100, the sign used in headers. Without lines the sum is null, which
    // arrives as empty text and counts as 0.
    const QString sumText =
        getSqlValue(QStringLiteral("select sum(-1*th_zje) as zje from jxc_xsthsp where gl_djh=?1"), {p(number)});
    const double sum = headerTotal(sumText.isEmpty() ? 0 : sumText.toDouble());
    const QString jsfs =
        getSqlValue(QStringLiteral("select th_jsfs from jxc_xsthd where gl_djh=?1 and th_status=0 limit 1"), {p(number)});
    // With th_jsfs "1", as saveXsthHeader writes it, and csXsje switched on, the paid amount stays
    // as entered and only the payable follows the lines. Otherwise both are set to the new total.
    if (jsfs == QLatin1String("1") && isParaTrue(csXsje))
        execSql(QStringLiteral("update jxc_xsthd set th_yfje=?1 where gl_djh=?2 and th_status=0"), {p(sum), p(number)});
    else
        execSql(QStringLiteral("update jxc_xsthd set th_yfje=?1,th_sfje=?1 where gl_djh=?2 and th_status=0"),
                {p(sum), p(number)});
    tr.commit();
}

void moveBasketToXsth(const QString& number)
{
    db::Transaction tr(ADOConn());
    // Takes only the current login's basket rows and keeps their order. ts_zje fills both th_zje
    // and th_zhje.
    execSql(QStringLiteral("insert into jxc_xsthsp (gl_djh,th_dj,th_sl,th_zje,th_dzl,th_zhje,g_sn,a_name,th_je,th_tax,"
                           "th_taxdj,th_taxje,th_lsj,th_cbj,th_zcb) select ?1,ts_dj,ts_sl,ts_zje,ts_dzl,ts_zje,g_sn,"
                           "a_name,ts_je,ts_tax,ts_taxdj,ts_taxje,ts_lsj,ts_cbj,ts_zcb from jxc_tempspxf where a_name=?2 "
                           "order by id"),
            {p(number), p(loginAName)});
    // Emptied in the same transaction as the copy, so that the rows are not moved a second time.
    clearTempSpxf();
    tr.commit();
}

// Totals are worked out from v here rather than taken from the caller. a_name marks the row's
// owner, by which moveBasketToXsth later picks it.
void addXsthBasketRow(const QString& gSn, const XsthLineValues& v)
{
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_je,ts_tax,ts_taxdj,ts_taxje,ts_lsj,"
                           "ts_cbj,ts_zcb,ts_dzl,a_name,t_zp) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,1,?12,'')"),
            {p(gSn), p(v.dj), p(v.sl), p(v.zje()), p(v.je()), p(v.tax), p(v.taxdj), p(v.taxje()), p(v.lsj), p(v.cbj),
             p(v.zcb()), p(loginAName)});
}

void updateXsthBasketRow(qint64 id, const XsthLineValues& v)
{
    execSql(QStringLiteral("update jxc_tempspxf set ts_dj=?1,ts_sl=?2,ts_zje=?3,ts_je=?4,ts_tax=?5,ts_taxdj=?6,"
                           "ts_taxje=?7,ts_lsj=?8,ts_cbj=?9,ts_zcb=?10 where id=?11"),
            {p(v.dj), p(v.sl), p(v.zje()), p(v.je()), p(v.tax), p(v.taxdj), p(v.taxje()), p(v.lsj), p(v.cbj), p(v.zcb()),
             p(id)});
}

// Changes the line alone; the header total follows only when updateXsthShdjYfje is called.
void updateXsthLine(qint64 id, const XsthLineValues& v)
{
    execSql(QStringLiteral("update jxc_xsthsp set th_dj=?1,th_sl=?2,th_zje=?3,th_je=?4,th_tax=?5,th_taxdj=?6,"
                           "th_taxje=?7,th_lsj=?8,th_cbj=?9,th_zcb=?10 where id=?11"),
            {p(v.dj), p(v.sl), p(v.zje()), p(v.je()), p(v.tax), p(v.taxdj), p(v.taxje()), p(v.lsj), p(v.cbj), p(v.zcb()),
             p(id)});
}

void addXsthBasketGoods(const QString& gSn, const QString& khSn, const QString& ckSn)
{
    XsthLineValues v;
    // Given back at the price the customer last paid for it on an audited slip; a goods
    // never sold to the customer at the price of the customer's level.
    v.dj = getKhPrice(khSn, gSn).toDouble();
    v.sl = 1;
    // No tax rate is set here, so both prices are the same.
    v.taxdj = v.dj;
    v.lsj = getSqlValue(QStringLiteral("select g_lsj from jxc_goods where g_sn=?1"), {p(gSn)}).toDouble();
    v.cbj = getCbj(gSn, ckSn);
    addXsthBasketRow(gSn, v);
}

namespace xsth {

bool checkDj(const QString& number)
{
    // Runs before the header is looked up, so that pendingHeaderId sees the state it leaves.
    fixDupDjh(number, QStringLiteral("XT"));
    const qint64 id = pendingHeaderId(number);
    if (id == 0)
        return false;
    ui::Working working;
    db::Transaction tr(ADOConn());
    // The chosen header must become audited before the delete below, which removes every header of
    // this number still at status 0 and would otherwise take this one too.
    execSql(QStringLiteral("update jxc_xsthd set th_status=1,th_checker=?2,th_chkrq=?3 where id=?1"),
            {p(id), p(loginAName), p(sales_books::today())});
    execSql(QStringLiteral("delete from jxc_xsthd where th_status=0 and gl_djh=?1"), {p(number)});
    checkXsthd(number);
    tr.commit();
    return true;
}

} // namespace xsth

// Audits like checkDj, but also stores the confirmed payment, note and account. False means no
// pending header was found and nothing was audited.
bool saveXsthChecked(const QString& number, const XsthCheck& input)
{
    // The cut to 100 characters comes last, so it applies to the text after the replacements.
    const QString note = replaceSqlChars2(input.note.trimmed()).left(100);
    fixDupDjh(number, QStringLiteral("XT"));
    const qint64 id = pendingHeaderId(number);
    if (id == 0)
        return false;
    ui::Working working;
    db::Transaction tr(ADOConn());
    // The paid amount is negated to match the header's sign: 60 paid back is stored as -60. As in
    // checkDj, this update has to precede the delete of the remaining pending copies.
    execSql(QStringLiteral("update jxc_xsthd set th_status=1,th_checker=?2,th_chkrq=?3,th_sfje=?4,th_note=?5,"
                           "th_kmmc=?6 where id=?1"),
            {p(id), p(loginAName), p(sales_books::today()), p(r6(-input.paid)), p(note), p(input.account)});
    execSql(QStringLiteral("delete from jxc_xsthd where th_status=0 and gl_djh=?1"), {p(number)});
    checkXsthd(number);
    tr.commit();
    return true;
}
