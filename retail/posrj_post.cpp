#include "retail/posrj_post.h"

#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "platform/db/transaction.h"

namespace {
// Not closed yet: no close number, NULL or empty. Written as two plain tests on the
// column, not coalesce(), so the receipts' pos_rjid index finds the day's few open
// receipts among the year's closed ones.
const char* const kOpen = "(pos_rjid is null or pos_rjid='')";
}

QString posOpenCondition() { return QLatin1String(kOpen); }

bool hasOpenPosDocs()
{
    return !getSqlValue(QStringLiteral("select 1 from jxc_posxsd where %1 union all select 1 from jxc_posthd where %1 "
                                       "limit 1")
                            .arg(QLatin1String(kOpen)))
                .isEmpty();
}

QString postPosDailyClose(const QString& requested, const QString& operatorName, const QString& day)
{
    db::Transaction tr(ADOConn());
    if (!hasOpenPosDocs())
        return {};
    QString djh = requested;
    if (!getSqlValue(QStringLiteral("select gl_djh from jxc_rjd where gl_djh=?1"), {{QString(), djh}}).isEmpty())
        djh = getNewDjh(QStringLiteral("jxc_rjd"), QStringLiteral("gl_djh"), QStringLiteral("RJ"));
    const db::Params p{{QString(), djh}};
    const QString open = QLatin1String(kOpen);
    // Slips and customer returns first, while their receipts and returns are still open.
    execSql(QStringLiteral("update jxc_lsxsd set pos_rjid=?1 where gl_djh in (select gl_djh from jxc_posxsd where %1)")
                .arg(open),
            p);
    execSql(QStringLiteral("update jxc_xsthd set pos_rjid=?1 where gl_djh in (select gl_djh from jxc_posthd where %1)")
                .arg(open),
            p);
    execSql(QStringLiteral("update jxc_posxsd set pos_rjid=?1 where %1").arg(open), p);
    execSql(QStringLiteral("update jxc_posthd set pos_rjid=?1 where %1").arg(open), p);
    // Lines of the documents just stamped, each line counted once as it stands.
    execSql(QStringLiteral("insert into jxc_rjsp (gl_djh,rj_xsrq,g_sn,rj_sl,rj_je,a_name) "
                           "select ?1,d,g_sn,round(sum(sl),6),round(sum(je),6),?2 from ("
                           "select substr(h.pos_xsrq,1,10) as d,l.g_sn,coalesce(l.pos_sl,0) as sl,"
                           "coalesce(l.pos_zje,0) as je from jxc_posxssp l inner join jxc_posxsd h on l.gl_djh=h.gl_djh "
                           "where h.pos_rjid=?1 union all "
                           "select substr(h.pos_xsrq,1,10),l.g_sn,-coalesce(l.pos_sl,0),-coalesce(l.pos_zje,0) "
                           "from jxc_posthsp l inner join jxc_posthd h on l.gl_djh=h.gl_djh where h.pos_rjid=?1) "
                           "group by d,g_sn order by d,g_sn"),
            {{QString(), djh}, {QString(), operatorName}});
    execSql(QStringLiteral("insert into jxc_rjd (gl_djh,rj_rq,rj_sl,rj_je,a_name) "
                           "select ?1,?2,coalesce(round(sum(rj_sl),6),0),coalesce(round(sum(rj_je),6),0),?3 "
                           "from jxc_rjsp where gl_djh=?1"),
            {{QString(), djh}, {QString(), day}, {QString(), operatorName}});
    tr.commit();
    return djh;
}
