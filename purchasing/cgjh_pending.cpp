#include "purchasing/cgjh_pending.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {
db::Param p(const QVariant& v) { return {QString(), v}; }
double money(double v) { return db::roundHalfAway(v, 6); }
}

void deletePendingCgjh(const QString& number)
{
    db::Transaction tr(ADOConn());
    const QString ht = getSqlValue(QStringLiteral("select ht_sn from jxc_jhd where j_sn=?1"), {p(number)});
    execSql(QStringLiteral("delete from jxc_jhd where j_sn=?1"), {p(number)});
    execSql(QStringLiteral("delete from jxc_jhsp where j_sn=?1"), {p(number)});
    if (!ht.isEmpty())
        deleteHt(ht);
    tr.commit();
}

bool deletePendingCgjhLine(qint64 lineId, const QString& number)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from jxc_jhsp where id=?1"), {p(lineId)});
    const bool last = getSqlValue(QStringLiteral("select id from jxc_jhsp where j_sn=?1 limit 1"), {p(number)}).isEmpty();
    if (last)
        execSql(QStringLiteral("delete from jxc_jhd where j_sn=?1"), {p(number)});
    else
        updateCgjhShdjYfje(number);
    tr.commit();
    return last;
}

void updateCgjhShdjYfje(const QString& number)
{
    db::Transaction tr(ADOConn());
    auto sumOf = [&number](const QString& sql) {
        const QString v = getSqlValue(sql, {p(number)});
        return money(v.isEmpty() ? 0 : v.toDouble());
    };
    const double goods = sumOf(QStringLiteral("select sum(jh_zje) from jxc_jhsp where g_sn<>'00000000' and j_sn=?1"));
    const double all = sumOf(QStringLiteral("select sum(jh_zje) from jxc_jhsp where j_sn=?1"));
    const QString jsfs = getSqlValue(QStringLiteral("select j_jsfs from jxc_jhd where j_sn=?1"), {p(number)});
    if (jsfs == QLatin1String("1") && isParaTrue(csCgje))
        execSql(QStringLiteral("update jxc_jhd set j_yfje=?1 where j_sn=?2"), {p(goods), p(number)});
    else
        execSql(QStringLiteral("update jxc_jhd set j_yfje=?1,j_sfje=?2 where j_sn=?3"), {p(goods), p(all), p(number)});
    tr.commit();
}
