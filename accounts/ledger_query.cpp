#include "accounts/ledger_query.h"

#include "foundation/textutil.h"

#include <QVariant>

namespace {

// Values shared by both tables: ?1 side, ?2 from, ?3 to, ?4 the chosen party (NULL when
// the party box is empty), ?5 the handler (NULL for all), ?6 the keyword (NULL when none).
db::Params ledgerParams(const LedgerKind& kind, const LedgerFilter& f)
{
    return {{QString(), kind.side},
            {QString(), f.from},
            {QString(), f.to},
            // A party box with text but no party picked matches nothing, not everything.
            {QString(), f.partyChosen ? QVariant(f.party.isNull() ? QStringLiteral("") : f.party) : QVariant()},
            {QString(), f.handler == QLatin1String("-1") ? QVariant() : QVariant(f.handler)},
            {QString(), f.key.isEmpty() ? QVariant() : QVariant(likeKey(f.key))}};
}

// The party's latest ledger row of the side dated before the period start, joined as
// `alias`: one step down the ledger's (party, side, date, id) index per party, not a
// pass over every earlier row of the side.
QString latestBefore(const QString& alias, const QString& party, bool byHandler)
{
    return QStringLiteral("jxc_ysyfk %1 on %1.id=(select x.id from jxc_ysyfk x where x.k_ghskh=%2 and x.k_type=?1 "
                          "and x.k_rq<?2%3 order by x.k_rq desc,x.id desc limit 1)")
        .arg(alias, party, byHandler ? QStringLiteral(" and x.u_sn=?5") : QString());
}

const QString inPeriod = QStringLiteral(
    "y.k_type=?1 and y.k_rq>=?2 and y.k_rq<=?3 and (?4 is null or y.k_ghskh=?4) and (?5 is null or y.u_sn=?5) "
    "and (?6 is null or y.gl_djh like '%'||?6||'%' escape '\\' or y.k_note like '%'||?6||'%' escape '\\')");

} // namespace

QString ledgerDetailSql(const LedgerKind& kind, const LedgerFilter& f, db::Params& ps)
{
    const bool all = f.handler == QLatin1String("-1");
    const QString p = kind.partyTable, pk = kind.partyKey, pn = kind.partyName, pf = kind.partyForbid;
    const QString extra = kind.customer ? QStringLiteral(",p.kh_tele,p.kh_address") : QString();
    // k_name, k_ysje, k_ye and k_zy are the names the detail templates print.
    QString sql;
    if (all) {
        sql = QStringLiteral("select b.id,b.k_ghskh,'' as a_name,'' as u_sn,'' as u_name,?7 as k_fkfs,0 as k_sfje,"
                             "0 as k_yhje,b.k_ljje as k_qcje,b.k_ljje as k_ljje,0 as k_yfje,'' as k_type,?7 as k_djlx,"
                             "?7 as k_djtxt,'' as k_note,'' as k_flag,?2 as k_rq,'' as gl_djh,p.%2%4,1 as dsort "
                             "from %1 p inner join %3 where p.%5=0 and (?4 is null or b.k_ghskh=?4) "
                             "union all ")
                  .arg(p, pn, latestBefore(QStringLiteral("b"), QStringLiteral("p.") + pk, false), extra, pf);
    }
    sql += QStringLiteral("select y.id,y.k_ghskh,y.a_name,y.u_sn,u.u_name,y.k_fkfs,y.k_sfje,y.k_yhje,y.k_qcje,y.k_ljje,"
                          "y.k_yfje,y.k_type,y.k_djlx,y.k_djtxt,y.k_note,y.k_flag,y.k_rq,y.gl_djh,p.%2%4,2 as dsort "
                          "from jxc_ysyfk y inner join %1 p on p.%3=y.k_ghskh left join jxc_user u on u.u_sn=y.u_sn "
                          "where p.%5=0 and %6")
               .arg(p, pn, pk, extra, pf, inPeriod);
    // +t.k_ghskh: the same order, but not one the planner gets by walking the whole side of
    // the ledger in party order when one handler's rows are listed; the period is read by
    // its date index and sorted.
    sql = QStringLiteral("select t.*,t.%1 as k_name,t.k_yfje as k_ysje,t.k_ljje as k_ye,t.k_djtxt as k_zy from (%2) t "
                         "order by +t.k_ghskh,t.k_rq,t.dsort,t.id")
              .arg(pn, sql);
    ps = ledgerParams(kind, f);
    if (all)
        ps.append({QString(), kind.openText});
    return sql;
}

QString ledgerSummarySql(const LedgerKind& kind, const LedgerFilter& f, db::Params& ps)
{
    const bool all = f.handler == QLatin1String("-1");
    const QString p = kind.partyTable, pk = kind.partyKey, pn = kind.partyName, pf = kind.partyForbid;
    const QString extra = kind.customer ? QStringLiteral(",p.kh_tele,p.kh_address") : QString();
    QString sql = QStringLiteral("select p.%2%4,m.k_ghskh,m.yfje,m.sfje,coalesce(n.k_ljje,0) as qcje,"
                                 "m.yfje+coalesce(n.k_ljje,0)-m.sfje as wfje "
                                 "from (select y.k_ghskh,sum(y.k_yfje) as yfje,sum(y.k_sfje) as sfje from jxc_ysyfk y "
                                 "where %6 group by y.k_ghskh) m inner join %1 p on p.%3=m.k_ghskh "
                                 "left join %7 where p.%5=0")
                      .arg(p, pn, pk, extra, pf, inPeriod,
                           latestBefore(QStringLiteral("n"), QStringLiteral("m.k_ghskh"), !all));
    if (all && f.withIdle) {
        // Parties with a balance before the period and no movement of the side in it,
        // disabled ones included.
        sql += QStringLiteral(" union all select p.%2%4,b.k_ghskh,0,0,b.k_ljje,b.k_ljje from %1 p "
                              "inner join %3 where (?4 is null or b.k_ghskh=?4) and not exists "
                              "(select 1 from jxc_ysyfk z where z.k_type=?1 and z.k_ghskh=b.k_ghskh and z.k_rq>=?2 "
                              "and z.k_rq<=?3)")
                   .arg(p, pn, latestBefore(QStringLiteral("b"), QStringLiteral("p.") + pk, false), extra);
    }
    sql = QStringLiteral("select * from (%1) order by k_ghskh").arg(sql);
    ps = ledgerParams(kind, f);
    return sql;
}
