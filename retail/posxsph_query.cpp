/*
 * Builds the ranking query over jxc_goodslist for one of three groupings. They share the row
 * filter and the sum expressions; each branch adds its own optional condition, joins and order.
 * lists::Where gathers the conditions together with their values, so text and parameters stay in
 * step.
 */
#include "retail/posxsph_query.h"

#include "foundation/textutil.h"
#include "foundation/lists/listmech.h"

namespace pos {

namespace {

// Sums as the books keep them (six decimals), so a goods whose sales were all returned
// sums to 0 and has no margin.
const char* kSums = "round(sum(l.gl_sl),6) as sl,round(sum(l.gl_zje),6) as zje,round(sum(l.gl_lr),6) as lr,"
                    "iif(round(sum(l.gl_zje),6)=0,0,round(sum(l.gl_lr)*100/sum(l.gl_zje),2)) as lrl";

} // namespace

QString posxsphSql(RankBy by, const RankFilter& f, db::Params& params)
{
    lists::Where w;
    w.add(QStringLiteral("l.gl_flag in ('xs','xt') and l.gl_fdmc='99'"));
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, lists::endOfDay(f.end));
    QString sql;
    switch (by) {
    case RankBy::Goods: {
        const QString key = replaceSqlChars(f.key.trimmed());
        if (!key.isEmpty()) {
            // One pattern is bound three times, once for each like.
            const QString p = lists::containsPattern(key);
            w.add(QStringLiteral("(l.g_sn like ? escape '\\' or l.g_name like ? escape '\\' or l.g_jm like ? escape '\\')"),
                  {p, p, p});
        }
        // The unary plus turns the grouping key into an expression, which keeps SQLite from
        // choosing an index on g_sn for the grouping instead of one that serves the filter. max()
        // settles on one name when a code was posted under several.
        sql = QStringLiteral("select l.g_sn,max(l.g_name) as gname,") + QLatin1String(kSums) +
              QStringLiteral(" from jxc_goodslist l") + w.text() + QStringLiteral(" group by +l.g_sn order by l.g_sn");
        break;
    }
    case RankBy::Cashier:
        if (!f.cashier.isEmpty())
            w.add(QStringLiteral("l.a_name=?"), {f.cashier});
        // One line per name even when two operator rows share it (the larger code shown).
        sql = QStringLiteral("select a.a_sn,t.a_name,t.sl,t.zje,t.lr,t.lrl from (select l.a_name,") +
              QLatin1String(kSums) + QStringLiteral(" from jxc_goodslist l") + w.text() +
              QStringLiteral(" group by l.a_name) t inner join (select a_name,max(a_sn) as a_sn from jxc_admin "
                             "group by a_name) a on t.a_name=a.a_name order by t.lrl desc,t.a_name");
        break;
    case RankBy::Class:
        if (!f.classCode.isEmpty())
            w.add(QStringLiteral("g.gc_sn like ? escape '\\'"), {lists::startsPattern(f.classCode)});
        // The inner joins drop ledger rows whose goods or class row is gone, so these sums can be
        // lower than those by goods. The cashier branch likewise leaves out names absent from
        // jxc_admin.
        sql = QStringLiteral("select g.gc_sn,max(c.gc_name) as gcname,") + QLatin1String(kSums) +
              QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn "
                             "inner join jxc_goodsclass c on g.gc_sn=c.gc_sn") +
              w.text() + QStringLiteral(" group by g.gc_sn order by lrl desc,g.gc_sn");
        break;
    }
    // Replaces whatever the caller's list held.
    params = w.params;
    return sql;
}

} // namespace pos
