/*
 * Checks and saves the header edit of a pending sales slip. The check looks for a line whose goods
 * have no stock row in a given warehouse. The save finds header and lines by e.oldNumber and
 * commits them together with the contract.
 */
#include "sales/spxs_redate.h"
#include "foundation/datamodule.h"

#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {
using dmq::p;
double money(double v) { return db::roundHalfAway(v, 6); }
} // namespace

QString spxsGoodsMissingIn(const QString& number, const QString& ckSn)
{
    return getSqlValue(QStringLiteral("select a.g_sn from jxc_lsxssp a where a.gl_djh=?1 and not exists (select 1 from "
                                      "jxc_kcsp b where b.g_sn=a.g_sn and b.ck_sn=?2) order by a.id limit 1"),
                       {p(number), p(ckSn)});
}

void saveSpxsHeaderEdit(const docwin::HeaderEdit& e)
{
    db::Transaction tr(ADOConn());
    // Read while the header still carries the old number: once the update below has changed it,
    // this lookup would find nothing and the contract would keep the old number.
    const QString htSn = getSqlValue(QStringLiteral("select ht_sn from jxc_lsxsd where gl_djh=?1 limit 1"), {p(e.oldNumber)});
    execSql(QStringLiteral("update jxc_lsxsd set gl_djh=?1,kh_sn=?2,ck_sn=?3,ls_xsrq=?4,ls_fpno=?5,ls_fpje=?6,ls_yf=?7,"
                           "ls_bzf=?8,ls_yffs=?9 where gl_djh=?10"),
            {p(e.number), p(e.partySn), p(e.ckSn), p(e.date), p(e.fpno.trimmed()), p(money(e.fpje)), p(money(e.yf)),
             p(money(e.bzf)), p(e.yffs()), p(e.oldNumber)});
    execSql(QStringLiteral("update jxc_lsxssp set gl_djh=?1 where gl_djh=?2"), {p(e.number), p(e.oldNumber)});
    // A slip without a contract stops here.
    if (!htSn.isEmpty())
        updateHtDj(htSn, e.partySn, e.number);
    tr.commit();
}
