/*
 * Writes member grades, stored-value schemes and the single row of points settings. Adding takes a
 * new code and inserts the row in one transaction, then returns the code by which the modify and
 * delete functions address it. The deletes do not look at the members; hyflInUse and hyyhInUse are
 * the separate tests for that.
 */
#include "retail/hyksz_post.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "retail/retail_parts.h"

namespace {
using dmq::p;
using retailparts::r6;
} // namespace

QString addHyfl(const HyflRow& r)
{
    // Taking the code and inserting the row belong together: the code is returned only once the
    // commit has gone through.
    db::Transaction tr(ADOConn());
    const QString sn = getNewSn(QStringLiteral("jxc_hyfl"), QStringLiteral("hl_sn"));
    execSql(QStringLiteral("insert into jxc_hyfl (hl_sn,hl_name,hl_zk,hl_jfxx,hl_jfsx) values (?1,?2,?3,?4,?5)"),
            {p(sn), p(r.name), p(r6(r.zk)), p(r6(r.jfxx)), p(r6(r.jfsx))});
    tr.commit();
    return sn;
}

void modifyHyfl(const QString& hlSn, const HyflRow& r)
{
    execSql(QStringLiteral("update jxc_hyfl set hl_name=?1,hl_zk=?2,hl_jfxx=?3,hl_jfsx=?4 where hl_sn=?5"),
            {p(r.name), p(r6(r.zk)), p(r6(r.jfxx)), p(r6(r.jfsx)), p(hlSn)});
}

void deleteHyfl(const QString& hlSn) { execSql(QStringLiteral("delete from jxc_hyfl where hl_sn=?1"), {p(hlSn)}); }

QString hyyhKindName(int zl) { return zl == 1 ? QStringLiteral("消费金额转现金") : QStringLiteral("存款优惠"); }

QString hyyhNote(const HyyhRow& r)
{
    // For example, yh2 1000 with yh3 50 gives "累计消费 1000元 转换现金50 元". Every kind other than 1 takes
    // the deposit text below, the same split as in hyyhKindName; yh1 1.2 gives "实际款=所付存款*1.2".
    if (r.zl == 1)
        return QStringLiteral("累计消费 ") + db::numberToText(r.yh2) + QStringLiteral("元 转换现金") +
               db::numberToText(r.yh3) + QStringLiteral(" 元");
    return QStringLiteral("实际款=所付存款*") + db::numberToText(r.yh1);
}

QString addHyyh(const HyyhRow& r)
{
    db::Transaction tr(ADOConn());
    const QString sn = getNewSn(QStringLiteral("jxc_hyyh"), QStringLiteral("hh_sn"));
    execSql(QStringLiteral("insert into jxc_hyyh (hh_sn,hh_name,hh_zl,hh_yh1,hh_yh2,hh_yh3,hh_zlname,hh_note) "
                           "values (?1,?2,?3,?4,?5,?6,?7,?8)"),
            {p(sn), p(r.name), p(r.zl), p(r6(r.yh1)), p(r6(r.yh2)), p(r6(r.yh3)), p(hyyhKindName(r.zl)), p(hyyhNote(r))});
    tr.commit();
    return sn;
}

void modifyHyyh(const QString& hhSn, const HyyhRow& r)
{
    // The kind's text and the note are stored columns derived from the other values, so they are
    // written again with every change; otherwise lists reading them would show the old scheme.
    execSql(QStringLiteral("update jxc_hyyh set hh_name=?1,hh_zl=?2,hh_yh1=?3,hh_yh2=?4,hh_yh3=?5,hh_zlname=?6,"
                           "hh_note=?7 where hh_sn=?8"),
            {p(r.name), p(r.zl), p(r6(r.yh1)), p(r6(r.yh2)), p(r6(r.yh3)), p(hyyhKindName(r.zl)), p(hyyhNote(r)),
             p(hhSn)});
}

void deleteHyyh(const QString& hhSn) { execSql(QStringLiteral("delete from jxc_hyyh where hh_sn=?1"), {p(hhSn)}); }

bool hyflInUse(const QString& hlSn)
{
    // One matching member is enough, hence the limit; no match gives an empty text, which means
    // not in use.
    return !getSqlValue(QStringLiteral("select id from jxc_hyxx where hl_sn=?1 limit 1"), {p(hlSn)}).isEmpty();
}

bool hyyhInUse(const QString& hhSn)
{
    return !getSqlValue(QStringLiteral("select id from jxc_hyxx where hh_sn=?1 limit 1"), {p(hhSn)}).isEmpty();
}

// Works in two steps within one transaction: make sure a row exists, then update it. Columns the
// update does not name keep their values, or the defaults of the insert when the row is new.
void saveJfsz(const JfszRow& r)
{
    db::Transaction tr(ADOConn());
    if (getSqlValue(QStringLiteral("select count(*) from jxc_jfsz")) == QLatin1String("0"))
        execSql(QStringLiteral("insert into jxc_jfsz (jf_jfgz,jf_mfje,jf_djjf,jf_jsrjf,jf_jsrjl,jf_dbjf,jf_dbrq1,"
                               "jf_dbrq2,jf_srjflx,jf_srjfbs,jf_srjfts,jf_yelj,jf_hysk,jf_qchy,jf_xgxf,jf_ick,"
                               "jf_icktype) values (1,0,0,0,0,0,'','',0,0,0,0,0,0,0,0,0)"));
    // A multiple of 0 means no period, so dates still filled in are dropped: dbjf 0 stores two
    // empty texts, dbjf 2 stores both dates as given.
    const bool period = r.dbjf != 0;
    // Addresses the row with the lowest id, so exactly one row changes even if the table holds
    // more.
    execSql(QStringLiteral("update jxc_jfsz set jf_yelj=?1,jf_jfgz=?2,jf_mfje=?3,jf_dbjf=?4,jf_dbrq1=?5,jf_dbrq2=?6,"
                           "jf_srjflx=?7,jf_srjfbs=?8,jf_srjfts=?9 where id=(select min(id) from jxc_jfsz)"),
            {p(r.yelj ? 1 : 0), p(r.jfgz), p(double(r.mfje)), p(r.dbjf), p(period ? r.dbrq1 : QString()),
             p(period ? r.dbrq2 : QString()), p(r.srjflx), p(r.srjfbs), p(r.srjfts)});
    tr.commit();
}
