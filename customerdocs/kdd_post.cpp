/*
 * Stores, reads and deletes express waybills. Adding and modifying share one list of column names
 * and one list of values, matched purely by position, so a new column has to go into both at the
 * same place. readWaybill fills its fields by column name and does not depend on that order.
 */
#include "customerdocs/kdd_post.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace kdd {

namespace {

using dmq::p;
// Trims before sanitising, so text of blanks alone is stored empty.
QString clean(const QString& s) { return replaceSqlChars2(s.trimmed()); }

// The columns in statement order, with their values.
Params columns(const Waybill& w)
{
    // The 21 values follow kNames one for one; swapping two would store them in each other's
    // columns without an error. Weight and freight are rounded to six decimals, and loginAName
    // comes last to match a_name.
    return {p(clean(w.dh)),      p(w.kgSn),           p(w.rq),          p(db::roundHalfAway(w.zl, 6)),
            p(db::roundHalfAway(w.je, 6)), p(clean(w.jjr)), p(clean(w.src)), p(clean(w.dwmc)),
            p(clean(w.address)), p(clean(w.tele)),    p(clean(w.mobile)), p(clean(w.zip)),
            p(clean(w.sjr)),     p(clean(w.dest)),    p(clean(w.dwmc2)), p(clean(w.address2)),
            p(clean(w.tele2)),   p(clean(w.mobile2)), p(clean(w.zip2)),  p(clean(w.note)),
            p(loginAName)};
}

const char* const kNames = "kd_dh,kg_sn,kd_rq,kd_zl,kd_je,kd_jjr,kd_src,kd_dwmc,kd_address,kd_tele,kd_mobile,kd_zip,"
                           "kd_sjr,kd_dest,kd_dwmc2,kd_address2,kd_tele2,kd_mobile2,kd_zip2,kd_note,a_name";

} // namespace

qint64 addWaybill(const Waybill& w, const QString& glDjh)
{
    Params ps = columns(w);
    // The slip number becomes value 22, matching gl_djh, which the statement names after the
    // shared columns.
    ps.append(p(glDjh));
    QString marks;
    for (int i = 1; i <= ps.size(); ++i)
        marks += (i > 1 ? QStringLiteral(",?") : QStringLiteral("?")) + QString::number(i);
    execSql(QStringLiteral("insert into jxc_kdd (%1,gl_djh) values (%2)").arg(QLatin1String(kNames), marks), ps);
    // Read straight after the insert on the same connection, before another insert can replace the
    // value.
    return ADOConn().lastInsertId();
}

// Builds "kd_dh=?1" up to "a_name=?21" from the shared names. The id is appended afterwards, so it
// is ?22, the number ps.size() gives.
void modifyWaybill(qint64 id, const Waybill& w)
{
    Params ps = columns(w);
    const QStringList names = QString::fromLatin1(kNames).split(QLatin1Char(','));
    QStringList sets;
    for (int i = 0; i < names.size(); ++i)
        sets << names[i] + QStringLiteral("=?") + QString::number(i + 1);
    ps.append(p(id));
    execSql(QStringLiteral("update jxc_kdd set %1 where id=?%2").arg(sets.join(QLatin1Char(','))).arg(ps.size()), ps);
}

// When the row is missing, w is left untouched. The operator and the sales slip are not read back,
// as Waybill has no fields for them.
bool readWaybill(qint64 id, Waybill& w)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select * from jxc_kdd where id=?1"));
    q.addParam(id);
    q.open();
    if (q.isEmpty())
        return false;
    auto s = [&q](const char* f) { return q.fieldByName(QString::fromLatin1(f)).asString(); };
    w.kgSn = s("kg_sn");
    w.dh = s("kd_dh");
    w.rq = s("kd_rq");
    w.note = s("kd_note");
    w.zl = q.fieldByName(QStringLiteral("kd_zl")).asFloat();
    w.je = q.fieldByName(QStringLiteral("kd_je")).asFloat();
    w.jjr = s("kd_jjr");
    w.src = s("kd_src");
    w.dwmc = s("kd_dwmc");
    w.address = s("kd_address");
    w.tele = s("kd_tele");
    w.mobile = s("kd_mobile");
    w.zip = s("kd_zip");
    w.sjr = s("kd_sjr");
    w.dest = s("kd_dest");
    w.dwmc2 = s("kd_dwmc2");
    w.address2 = s("kd_address2");
    w.tele2 = s("kd_tele2");
    w.mobile2 = s("kd_mobile2");
    w.zip2 = s("kd_zip2");
    return true;
}

qint64 waybillOfSlip(const QString& glDjh)
{
    // Waybills added from the list carry an empty gl_djh, so an empty number would otherwise match
    // one of them.
    if (glDjh.isEmpty())
        return 0;
    // If a slip has several waybills, the one with the lowest id is taken.
    return getSqlValue(QStringLiteral("select id from jxc_kdd where gl_djh=?1 order by id limit 1"), {p(glDjh)}).toLongLong();
}

void deleteWaybill(qint64 id) { execSql(QStringLiteral("delete from jxc_kdd where id=?1"), {p(id)}); }

} // namespace kdd
