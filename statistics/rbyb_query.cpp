/*
 * Builds the grouped summary of ledger rows and the statement listing the rows behind one of its
 * lines. Both start from the same kinds, warehouse binding and join to the goods, so a change to
 * one of these has to be made in both. Values are collected by Where in the order of their
 * placeholders, and params is replaced, not extended.
 */
#include "statistics/rbyb_query.h"

#include "foundation/textutil.h"

namespace stats {
using namespace lists;

namespace {

QString kindsCondition(bool outbound)
{
    return outbound ? QStringLiteral("l.gl_flag in ('xs','xt')") : QStringLiteral("l.gl_flag in ('cj','ct')");
}

// A month's rows: dates from "yyyy-MM" up to the next month, so the date index serves.
void monthRange(Where& w, const QString& from, const QString& to)
{
    // From "2024-01" to "2024-03" the lower bound sorts before "2024-01-01", so the first day
    // counts, and the open upper bound still takes the last day of March at any time.
    w.add(QStringLiteral("l.gl_kdrq>=? and l.gl_kdrq<?"), {from, keyRangeEnd(to)});
}

} // namespace

QString rbybSql(const RbybFilter& f, db::Params& params)
{
    Where w;
    w.add(kindsCondition(f.outbound));
    // In monthly mode begin and end must be "yyyy-MM"; otherwise they are full dates, and the end
    // is extended to cover its whole day.
    if (f.monthly)
        monthRange(w, f.begin, f.end);
    else
        w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
    addBindingByCode(w, QStringLiteral("l.ck_sn"));
    // The flag is separate from the code, so an empty party can be asked for: it then selects the
    // rows whose ghs_sn is empty.
    if (f.partyFiltered)
        w.add(QStringLiteral("l.ghs_sn=?"), {f.party});
    const QString key = replaceSqlChars(f.goodsKey.trimmed());
    if (!key.isEmpty()) {
        const QString p = containsPattern(key);
        // The brackets keep the three alternatives together among the "and" conditions, and the
        // pattern is bound three times because each "?" takes its own value.
        w.add(QStringLiteral("(l.g_sn like ? escape '\\' or l.g_jm like ? escape '\\' or l.g_name like ? escape '\\')"),
              {p, p, p});
    }
    params = w.params;
    // Monthly, "2024-03-15" is cut to "2024-03". The same expression is selected and grouped on,
    // but its column is called tjrq instead of gl_kdrq, so readers must ask for the name that fits
    // the mode.
    const QString day = f.monthly ? QStringLiteral("substr(l.gl_kdrq,1,7)") : QStringLiteral("l.gl_kdrq");
    const QString dayName = f.monthly ? QStringLiteral("tjrq") : QStringLiteral("gl_kdrq");
    // Only the outbound result has the columns zcb and lr; a grid for the other side must not
    // expect them. Grouping also on ghs_sn keeps two parties of the same name on separate lines.
    const QString cost = f.outbound ? QStringLiteral(",sum(l.gl_zcb) as zcb,sum(l.gl_lr) as lr") : QString();
    // Ledger rows of goods that no longer exist are left out.
    return QStringLiteral("select l.ghs_name,") + day + QStringLiteral(" as ") + dayName +
           QStringLiteral(",l.g_sn,max(g.g_name) as g_name,max(g.dw_name) as dw_name,max(g.gg_name) as gg_name,"
                          "max(g.color_name) as color_name,max(g.g_sptm) as g_sptm,max(g.g_sccs) as g_sccs,"
                          "max(g.g_bz) as g_bz,l.ghs_sn,sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_je) as je,"
                          "sum(l.gl_taxje) as taxje") +
           cost + QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn ") + w.text() +
           QStringLiteral(" group by l.ghs_name,+l.g_sn,") + day + QStringLiteral(",l.ghs_sn order by ") + dayName +
           QStringLiteral(" desc,l.g_sn,l.ghs_name");
}

QString rbybDetailSql(bool outbound, bool monthly, const QString& dateOrMonth, const QString& party, const QString& goods,
                      db::Params& params)
{
    // The arguments are the keys of one summary line: its month or exact gl_kdrq, its ghs_sn and
    // its g_sn.
    Where w;
    w.add(kindsCondition(outbound));
    if (monthly)
        monthRange(w, dateOrMonth, dateOrMonth);
    else
        w.add(QStringLiteral("l.gl_kdrq=?"), {dateOrMonth});
    // Bound even when empty, so a summary line without a party code opens its own rows and not
    // those of all parties.
    w.add(QStringLiteral("l.ghs_sn=?"), {party});
    w.add(QStringLiteral("l.g_sn=?"), {goods});
    addBindingByCode(w, QStringLiteral("l.ck_sn"));
    params = w.params;
    return QStringLiteral("select l.* from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn ") + w.text() +
           QStringLiteral(" order by l.gl_kdrq desc,l.g_sn,l.ghs_name");
}

} // namespace stats
