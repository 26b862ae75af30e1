#include "sales/spxs_pending.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {
db::Param p(const QVariant& v) { return {QString(), v}; }
double money(double v) { return db::roundHalfAway(v, 6); }
} // namespace

void deletePendingSpxs(const QString& number)
{
    db::Transaction tr(ADOConn());
    const QString ht = getSqlValue(QStringLiteral("select ht_sn from jxc_lsxsd where gl_djh=?1 and ls_status=0"), {p(number)});
    execSql(QStringLiteral("delete from jxc_lsxsd where gl_djh=?1 and ls_status=0"), {p(number)});
    execSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?1"), {p(number)});
    if (!ht.isEmpty())
        deleteHt(ht);
    tr.commit();
}

bool deletePendingSpxsLine(qint64 lineId, const QString& number)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_lsxssp where id=?1"), {p(lineId)});
    const bool last = getSqlValue(QStringLiteral("select id from jxc_lsxssp where gl_djh=?1 limit 1"), {p(number)}).isEmpty();
    if (last)
        execSql(QStringLiteral("delete from jxc_lsxsd where gl_djh=?1 and ls_status=0"), {p(number)});
    else
        updateSpxsShdjYfje(number);
    tr.commit();
    return last;
}

void updateSpxsShdjYfje(const QString& number)
{
    db::Transaction tr(ADOConn());
    auto sumOf = [&number](const QString& sql) {
        const QString v = getSqlValue(sql, {p(number)});
        return money(v.isEmpty() ? 0 : v.toDouble());
    };
    const double goods = sumOf(QStringLiteral("select sum(ls_zje) from jxc_lsxssp where g_sn<>'00000000' and gl_djh=?1"));
    const double all = sumOf(QStringLiteral("select sum(ls_zje) from jxc_lsxssp where gl_djh=?1"));
    const QString jsfs =
        getSqlValue(QStringLiteral("select ls_jsfs from jxc_lsxsd where gl_djh=?1 and ls_status=0"), {p(number)});
    if (jsfs == QLatin1String("1") && isParaTrue(csXsje))
        execSql(QStringLiteral("update jxc_lsxsd set ls_yfje=?1 where gl_djh=?2 and ls_status=0"), {p(goods), p(number)});
    else
        execSql(QStringLiteral("update jxc_lsxsd set ls_yfje=?1,ls_sfje=?2 where gl_djh=?3 and ls_status=0"),
                {p(goods), p(all), p(number)});
    tr.commit();
}
