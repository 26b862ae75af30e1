/*
 * Keeps the loan records and the current stock in step as goods are lent, returned, sold or taken
 * back out of audit. A loan starts as a pending header from saveLoan and moves no goods until
 * checkDj audits it; unCheck turns that round. returnGoods and loanToSale both start from
 * readLoanLine, measure against its open rest, write an HH document through insertHhHeader and
 * bring the goods back with moveCurrentStock. Both signal a refusal by throwing db::Refusal, while
 * checkDj and unCheck return false.
 */
#include "customerdocs/khjh_post.h"
#include "foundation/doc_total.h"
#include "foundation/doc_limits.h"
#include "foundation/master_use.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/discount.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "sales/spxs_post.h"

#include <QDate>
#include <cmath>

namespace khjh {

namespace {

using dmq::p;
// Six decimals match the round3(...,6) of the stock updates, so a stored quantity and the stock
// movement made from it agree.
double r6(double v) { return db::roundHalfAway(v, 6); }
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
constexpr double kEps = 1e-9;

// A private query, so that a walk never collides with the data module's scratch queries.
class Query : public db::DataSet {
public:
    // The query is open once constructed. Only the second half of each pair is used, so the
    // position in the list decides which ?n a value fills.
    Query(const QString& sql, const Params& params = {}) : db::DataSet(&ADOConn())
    {
        setSql(sql);
        for (const auto& v : params)
            addParam(v.second);
        open();
    }
    QString s(const char* f) { return fieldByName(QString::fromLatin1(f)).asString(); }
    double d(const char* f) { return fieldByName(QString::fromLatin1(f)).asFloat(); }
};

// The id is selected rather than the quantity, since a row whose kc_sl is null must still count as
// existing.
bool stockRowExists(const QString& gSn, const QString& ckSn)
{
    return !getSqlValue(QStringLiteral("select id from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(gSn), p(ckSn)}).isEmpty();
}

// Moves goods into (positive) or out of (negative) the warehouse's current stock and
// the goods total; a missing stock row is made with the given cost and no book stock.
void moveCurrentStock(const QString& gSn, const QString& ckSn, double delta, double costIfNew)
{
    // The goods total changes whether or not the warehouse row exists, and both branches below
    // book the same delta, so the two figures move alike. coalesce lets a null stock start from 0:
    // a delta of -3 then gives -3.
    execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)+?1,6) where g_sn=?2"), {p(r6(delta)), p(gSn)});
    if (stockRowExists(gSn, ckSn))
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+?1,6) where g_sn=?2 and ck_sn=?3"),
                {p(r6(delta)), p(gSn), p(ckSn)});
    else
        execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) values (?1,?2,0,?3,?4,0)"),
                {p(r6(delta)), p(costIfNew), p(gSn), p(ckSn)});
}

double averageCost(const QString& gSn)
{
    return getSqlValue(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?1"), {p(gSn)}).toDouble();
}

// A loan line with the customer and warehouse of its audited loan.
struct LoanLine {
    QString djh, gSn, khSn, ckSn;
    double sl = 0, hhsl = 0, xssl = 0;
    // Example: 10 lent, 3 returned and 2 sold leave 5. The subtraction may leave a tiny residue,
    // so a closed line is recognised with kEps, not by comparing with zero.
    double open() const { return sl - hhsl - xssl; }
};

bool readLoanLine(qint64 lineId, LoanLine& out)
{
    // The subselect settles on the audited header with the lowest id, so a number with several
    // headers does not multiply the line. A line without an audited header, or one that is not
    // flagged '借货', gives no row and the result is false.
    Query q(QStringLiteral("select l.gl_djh,l.g_sn,l.jh_sl,l.jh_hhsl,l.jh_xssl,h.kh_sn,h.ck_sn from jxc_khjhsp l "
                           "join jxc_khjh h on h.id=(select id from jxc_khjh where gl_djh=l.gl_djh and jh_status=1 "
                           "order by id limit 1) where l.id=?1 and l.jh_flag='借货'"),
            {p(lineId)});
    if (q.isEmpty())
        return false;
    out.djh = q.s("gl_djh");
    out.gSn = q.s("g_sn");
    out.khSn = q.s("kh_sn");
    out.ckSn = q.s("ck_sn");
    out.sl = q.d("jh_sl");
    out.hhsl = q.d("jh_hhsl");
    out.xssl = q.d("jh_xssl");
    return true;
}

void insertHhHeader(const QString& hh, const LoanLine& l, const QString& date, const QString& uSn, const QString& note)
{
    // Status 1 is written directly, so the document needs no audit step of its own. ?7 and ?4 are
    // used twice: the logged-in user is also the checker and the document date also the audit
    // date.
    execSql(QStringLiteral("insert into jxc_khjh (gl_djh,kh_sn,ck_sn,jh_rq,u_sn,jh_note,a_name,jh_status,jh_checker,"
                           "jh_chkrq) values (?1,?2,?3,?4,?5,?6,?7,1,?7,?4)"),
            {p(hh), p(l.khSn), p(l.ckSn), p(date), p(uSn), p(note), p(loginAName)});
}

} // namespace

void saveLoan(const LoanHeader& h, int lineCount)
{
    db::Transaction tr(ADOConn());
    // The limit check comes before the insert, so a document it rejects by throwing leaves no
    // header. Lines are not written here; lineCount serves the log text alone.
    doclimits::check(doclimits::Doc::Khjh, h.djh, doclimits::Step::Save);
    execSql(QStringLiteral("insert into jxc_khjh (gl_djh,kh_sn,ck_sn,jh_rq,u_sn,jh_note,a_name,jh_status,jh_checker,"
                           "jh_chkrq) values (?1,?2,?3,?4,?5,?6,?7,0,'','')"),
            {p(h.djh), p(h.khSn), p(h.ckSn), p(h.rq), p(h.uSn), p(h.note), p(loginAName)});
    writeLog(QStringLiteral("增加未审核借货单") + h.djh + QStringLiteral("，共") + QString::number(lineCount) +
             QStringLiteral("种商品"));
    tr.commit();
}

bool checkDj(const QString& djh)
{
    // When a number has several headers the lowest id decides; if that one is audited, the call
    // ends before anything is asked.
    Query h(QStringLiteral("select id,jh_status,ck_sn,kh_sn from jxc_khjh where gl_djh=?1 order by id limit 1"), {p(djh)});
    if (h.isEmpty() || h.s("jh_status") == QLatin1String("1"))
        return false;
    const QString ckSn = h.s("ck_sn");
    // Goods lent to nobody, or out of no warehouse, are never posted.
    masteruse::requireExisting(QStringLiteral("借货单"), djh,
                               {{masteruse::Kind::Customer, h.s("kh_sn")}, {masteruse::Kind::Warehouse, ckSn}});
    doclimits::check(doclimits::Doc::Khjh, djh, doclimits::Step::Audit);
    // The question comes before the transaction is opened, so no transaction is held while the
    // user decides.
    if (!confirmFkc(checkFkc(djh, ckSn, QStringLiteral("JH"))))
        return false;
    db::Transaction tr(ADOConn());
    // Addressed by id, so that just the header read above becomes audited. This must run before
    // the delete below, which removes headers of status 0 and would otherwise take this one too.
    execSql(QStringLiteral("update jxc_khjh set jh_status=1,jh_checker=?1,jh_chkrq=?2 where id=?3"),
            {p(loginAName), p(today()), p(h.fieldByName(QStringLiteral("id")).asInteger())});
    // Other pending headers of the number (a save repeated by two operators) go.
    execSql(QStringLiteral("delete from jxc_khjh where jh_status=0 and gl_djh=?1"), {p(djh)});
    Query lines(QStringLiteral("select g_sn,jh_sl,jh_dj from jxc_khjhsp where gl_djh=?1 order by id"), {p(djh)});
    // The minus takes the goods out of stock. The loan price jh_dj serves as cost only where
    // moveCurrentStock has to create the stock row.
    for (lines.first(); !lines.eof(); lines.next())
        moveCurrentStock(lines.s("g_sn"), ckSn, -lines.d("jh_sl"), lines.d("jh_dj"));
    tr.commit();
    return true;
}

bool hasReturns(const QString& djh)
{
    // A null quantity fails both comparisons and so counts as nothing returned or sold.
    return !getSqlValue(QStringLiteral("select id from jxc_khjhsp where gl_djh=?1 and (jh_hhsl>0 or jh_xssl>0)"), {p(djh)})
                .isEmpty();
}

bool unCheck(const QString& djh)
{
    db::Transaction tr(ADOConn());
    Query h(QStringLiteral("select ck_sn from jxc_khjh where gl_djh=?1 and jh_status=1 order by id limit 1"), {p(djh)});
    // The loop below puts back the full jh_sl, which is right only while nothing has come back:
    // with 10 lent and 3 returned, adding 10 would count the 3 twice.
    if (h.isEmpty() || hasReturns(djh))
        return false;
    const QString ckSn = h.s("ck_sn");
    writeLog(QStringLiteral("取消审核客户借货单") + djh);
    Query lines(QStringLiteral("select g_sn,jh_sl from jxc_khjhsp where gl_djh=?1 order by id"), {p(djh)});
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString g = lines.s("g_sn");
        moveCurrentStock(g, ckSn, lines.d("jh_sl"), averageCost(g));
    }
    // Back at status 0 the loan can be audited again by checkDj or removed by deletePending.
    execSql(QStringLiteral("update jxc_khjh set jh_status=0,jh_chkrq='',jh_checker='' where gl_djh=?1"), {p(djh)});
    tr.commit();
    return true;
}

void deletePending(const QString& djh)
{
    db::Transaction tr(ADOConn());
    // Only pending rows: an audited loan of the same number keeps its lines.
    const bool audited =
        !getSqlValue(QStringLiteral("select id from jxc_khjh where gl_djh=?1 and jh_status=1"), {p(djh)}).isEmpty();
    execSql(QStringLiteral("delete from jxc_khjh where gl_djh=?1 and jh_status=0"), {p(djh)});
    // Lines carry the number but not the header's id, so with an audited header present there is
    // no telling whose lines they are, and all of them stay.
    if (!audited)
        execSql(QStringLiteral("delete from jxc_khjhsp where gl_djh=?1"), {p(djh)});
    tr.commit();
}

bool deletePendingLine(qint64 lineId, const QString& djh)
{
    db::Transaction tr(ADOConn());
    // Only while the loan is still pending: an audited loan's lines have moved stock.
    execSql(QStringLiteral("delete from jxc_khjhsp where id=?1 and not exists (select 1 from jxc_khjh h "
                           "where h.gl_djh=jxc_khjhsp.gl_djh and h.jh_status=1)"),
            {p(lineId)});
    bool headerGone = false;
    // Counted whether or not the delete above removed a row. An audited loan keeps its line and so
    // counts at least 1; a number without lines reports true.
    if (getSqlValue(QStringLiteral("select count(*) from jxc_khjhsp where gl_djh=?1"), {p(djh)}) == QLatin1String("0")) {
        execSql(QStringLiteral("delete from jxc_khjh where gl_djh=?1 and jh_status=0"), {p(djh)});
        headerGone = true;
    }
    tr.commit();
    return headerGone;
}

void renamePending(const QString& oldDjh, const QString& newDjh, const QString& newDate)
{
    db::Transaction tr(ADOConn());
    // Header and lines are tied by gl_djh alone, so both must take the new number in the same
    // transaction, or the lines would lose their header.
    execSql(QStringLiteral("update jxc_khjh set gl_djh=?1,jh_rq=?2 where gl_djh=?3"), {p(newDjh), p(newDate), p(oldDjh)});
    execSql(QStringLiteral("update jxc_khjhsp set gl_djh=?1 where gl_djh=?2"), {p(newDjh), p(oldDjh)});
    tr.commit();
}

bool lineOpen(qint64 lineId)
{
    LoanLine l;
    // Also false when the line is missing or its loan is not audited: the read fails first and &&
    // skips the quantity test.
    return readLoanLine(lineId, l) && l.open() > kEps;
}

QString returnGoods(const ReturnInput& in)
{
    db::Transaction tr(ADOConn());
    LoanLine l;
    // The line is read again inside the transaction instead of relying on the dialog's figures, so
    // a return booked in the meantime counts.
    if (!readLoanLine(in.lineId, l) || l.open() <= kEps)
        throw db::Refusal(QStringLiteral("该商品已经还货结束，无需还货！"));
    // With 5 open, a return of 5 passes and 5.001 is refused; kEps only forgives rounding residue.
    if (in.sl > l.open() + kEps)
        throw db::Refusal(QStringLiteral("还货数量不能大于剩余数量！"));
    const QString hh = getNewDjhByDate(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("HH"), in.date);
    insertHhHeader(hh, l, in.date, in.uSn, replaceSqlChars2(in.note.trimmed()));
    // The HH line carries its quantity in jh_hhsl with jh_sl 0, and gl_djh2 points back to the
    // loan. Its flag '还货' keeps readLoanLine from taking it for a loan line.
    execSql(QStringLiteral("insert into jxc_khjhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_hhsl,jh_xssl,gl_djh2,jh_flag,a_name) "
                           "values (?1,?2,0,0,?3,0,?4,'还货',?5)"),
            {p(hh), p(l.gSn), p(r6(in.sl)), p(l.djh), p(loginAName)});
    // This closes the loan line step by step: 3 returned before and 5 now make 8, which open()
    // subtracts at the next read.
    execSql(QStringLiteral("update jxc_khjhsp set jh_hhsl=coalesce(jh_hhsl,0)+?1 where id=?2"), {p(r6(in.sl)), p(in.lineId)});
    // The goods come back where the loan took them from; a stock row that vanished in
    // the meantime is made again, so that the goods total keeps matching the warehouses.
    moveCurrentStock(l.gSn, l.ckSn, in.sl, averageCost(l.gSn));
    writeLog(QStringLiteral("增加还货单") + hh + QStringLiteral("，共1种商品"));
    tr.commit();
    return hh;
}

SaleResult loanToSale(const SaleInput& in)
{
    db::Transaction tr(ADOConn());
    LoanLine l;
    if (!readLoanLine(in.lineId, l) || l.open() <= kEps)
        throw db::Refusal(QStringLiteral("该商品已经还货结束，不能销售！"));
    const double q = r6(l.open());
    // The dialog priced the quantity it showed. If 5 was shown and 4 is open now, the sale is
    // refused instead of being booked with another quantity.
    if (std::abs(q - in.sl) > kEps)
        throw db::Refusal(QStringLiteral("该商品的借货信息已经改变，请重新查询！"));
    SaleResult out;
    // The HH document of a sale is numbered by today, whatever the sale date.
    out.hhDjh = getNewDjh(QStringLiteral("jxc_khjhsp"), QStringLiteral("gl_djh"), QStringLiteral("HH"));
    insertHhHeader(out.hhDjh, l, in.date, in.uSn,
                   replaceSqlChars2(in.note.trimmed()) + QStringLiteral("还货：借货转销售"));
    execSql(QStringLiteral("insert into jxc_khjhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_hhsl,jh_xssl,gl_djh2,jh_flag,a_name) "
                           "values (?1,?2,0,0,0,?3,?4,'销售',?5)"),
            {p(out.hhDjh), p(l.gSn), p(q), p(l.djh), p(loginAName)});
    // Everything not returned becomes sold, earlier sales included: with 10 lent, 3 returned and 2
    // sold before, q is 5 and jh_xssl becomes 7, so open() falls to 0.
    execSql(QStringLiteral("update jxc_khjhsp set jh_xssl=?1 where id=?2"), {p(r6(l.sl - l.hhsl)), p(in.lineId)});
    // Back into stock first: the sales posting takes the goods out again, and also
    // from the book stock and into the ledger.
    moveCurrentStock(l.gSn, l.ckSn, q, averageCost(l.gSn));
    // Read after the stock movement, which has made sure that a stock row for these goods and this
    // warehouse exists.
    const double c = getCbj(l.gSn, l.ckSn);
    out.xsDjh = getNewDjhByDate(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), QStringLiteral("XS"), in.date);
    const double je = lineMoney(q * in.dj);
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dzl,ls_dj,ls_sl,ls_zje,ls_zhje,t_zp,ls_je,ls_tax,"
                           "ls_taxdj,ls_taxje,ls_cksl,ls_lsj,ls_cbj,ls_zcb) values (?1,?2,?3,1,?4,?5,?6,?6,'',?6,0,?4,0,?5,?7,?8,?9)"),
            {p(out.xsDjh), p(l.gSn), p(loginAName), p(r6(in.dj)), p(q), p(je), p(r6(in.lsj)), p(r6(c)), p(lineMoney(q * c))});
    // the slip asks what its line comes to, to the cent
    const double owed = headerTotal(je);
    // With a total of 100 and 80 paid, mode 0 stores 80 as the amount due, while mode 1 stores 100
    // and so keeps the unpaid 20 visible.
    const double yfje = in.jsfs == 0 ? in.sfje : owed;
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,a_name,kh_sn,ck_sn,u_sn,ls_xsrq,ls_yfje,ls_sfje,ls_note,gl_djh2,"
                           "ls_yhje,ls_th,ls_qk,ls_fpno,ls_fpje,ls_yf,ls_bzf,ls_hkje,ls_status,ls_checker,ls_chkrq,ls_jsfs,"
                           "ls_kmmc) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,0,0,0,'',0,0,0,0,1,?2,?6,?11,?12)"),
            {p(out.xsDjh), p(loginAName), p(l.khSn), p(l.ckSn), p(in.uSn), p(in.date), p(r6(yfje)), p(r6(in.sfje)),
             p(in.note.trimmed() + QStringLiteral("销售：借货转销售")), p(l.djh), p(in.jsfs), p(in.kmmc)});
    // Only mode 0 with a payment that differs from the total, the 20 in the example above, needs
    // balancing; in mode 1 the slip already carries the full amount.
    if (in.jsfs == 0 && std::abs(owed - in.sfje) > kEps)
        balanceXsYhje(out.xsDjh, owed, in.sfje);
    // The slip is handed over by number alone, so its header and line must be written by now. An
    // exception here comes before the commit, so the HH document does not remain without its sale.
    checkLsxsd(out.xsDjh);
    tr.commit();
    return out;
}

} // namespace khjh
