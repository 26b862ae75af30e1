/*
 * Rewrites the header of a purchase receipt, then moves its lines and its contract to the number
 * and supplier given in the edit, in one transaction.
 */
#include "purchasing/cgjh_redate.h"
#include "foundation/datamodule.h"
#include "purchasing/purch_parts.h"

#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {
using dmq::p;
using purch::money;
} // namespace

void saveCgjhHeaderEdit(const docwin::HeaderEdit& e)
{
    db::Transaction tr(ADOConn());
    // Read before the header is renumbered: afterwards the old number may find no row. An empty
    // value means there is no contract to update.
    const QString htSn = getSqlValue(QStringLiteral("select ht_sn from jxc_jhd where j_sn=?1 limit 1"), {p(e.oldNumber)});
    execSql(QStringLiteral("update jxc_jhd set j_sn=?1,ghs_sn=?2,ck_sn=?3,j_jhrq=?4,j_fpno=?5,j_fpje=?6,j_yf=?7,"
                           "j_bzf=?8,j_yffs=?9 where j_sn=?10"),
            {p(e.number), p(e.partySn), p(e.ckSn), p(e.date), p(e.fpno.trimmed()), p(money(e.fpje)), p(money(e.yf)),
             p(money(e.bzf)), p(e.yffs()), p(e.oldNumber)});
    execSql(QStringLiteral("update jxc_jhsp set j_sn=?1 where j_sn=?2"), {p(e.number), p(e.oldNumber)});
    if (!htSn.isEmpty())
        updateHtDj(htSn, e.partySn, e.number);
    tr.commit();
}
