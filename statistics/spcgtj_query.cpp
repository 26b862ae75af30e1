/*
 * Builds the select for one page of purchase statistics, without running it. All filters go into
 * one Where, which gathers condition texts and bound values side by side, so the placeholders and
 * params keep the same order. The page then picks the joins, columns and grouping put around those
 * conditions.
 */
#include "statistics/spcgtj_query.h"

#include "foundation/textutil.h"

namespace stats {
using namespace lists;

QString spcgtjSql(SpcgPage page, const SpcgFilter& f, db::Params& params)
{
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('cj','ct')"));
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, f.end);
    if (!f.classCode.isEmpty())
        w.add(QStringLiteral("g.gc_sn like ? escape '\\'"), {containsPattern(f.classCode)});
    // The binding condition names alias c, so each page's joins must include jxc_ckxx as c; base
    // does that for all three.
    addBinding(w, QStringLiteral("c"));
    // The class page does not join the supplier table, so a condition on h would not resolve
    // there.
    if (page != SpcgPage::Class) {
        const QString t = replaceSqlChars(f.text.trimmed());
        const QString like = QStringLiteral(" like ? escape '\\'");
        if (!t.isEmpty()) {
            const QString p = containsPattern(t);
            w.add(QStringLiteral("(l.g_sn") + like + QStringLiteral(" or l.g_jm") + like + QStringLiteral(" or l.g_name") +
                      like + QStringLiteral(" or l.gg_name") + like + QLatin1Char(')'),
                  {p, p, p, p});
        }
        // A picked code wins over typed text; the two are never combined.
        if (!f.supplier.isEmpty()) {
            w.add(QStringLiteral("l.ghs_sn=?"), {f.supplier});
        } else if (!f.supplierText.isEmpty()) {
            const QString p = containsPattern(f.supplierText);
            w.add(QStringLiteral("(h.ghs_sn") + like + QStringLiteral(" or h.ghs_jm") + like + QStringLiteral(" or h.ghs_name") +
                      like + QLatin1Char(')'),
                  {p, p, p});
        }
        if (!f.salesperson.isEmpty())
            w.add(QStringLiteral("l.u_name=?"), {f.salesperson});
        // This is joined by "and" to the flag list above, so it can only narrow it: "ct" leaves
        // the returns alone.
        if (!f.kind.isEmpty())
            w.add(QStringLiteral("l.gl_flag=?"), {f.kind});
        if (!f.warehouse.isEmpty())
            w.add(QStringLiteral("l.ck_sn=?"), {f.warehouse});
    }
    params = w.params;

    const QString base = QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn "
                                        "inner join jxc_ckxx c on l.ck_sn=c.ck_sn");
    // As an inner join it drops rows whose supplier code has no supplier row; the class page,
    // without it, still counts them.
    const QString party = QStringLiteral(" inner join jxc_ghsxx h on l.ghs_sn=h.ghs_sn");
    const QString sums = QStringLiteral("sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_je) as je,"
                                        "sum(l.gl_taxje) as taxje");
    switch (page) {
    case SpcgPage::Detail:
        return QStringLiteral("select l.*") + base + party + w.text() + QStringLiteral(" order by l.gl_kdrq desc");
    // The unary plus keeps SQLite from using an index on g_sn for the grouping, leaving it free to
    // find rows by the other conditions.
    case SpcgPage::Goods:
        return QStringLiteral("select l.g_sn,max(l.g_name) as gname,max(l.dw_name) as dwname,max(l.gg_name) as ggname,"
                              "max(l.color_name) as colorname,max(l.ghs_name) as ghsname,") +
               sums + base + party + w.text() + QStringLiteral(" group by +l.g_sn order by +l.g_sn");
    case SpcgPage::Class:
        return QStringLiteral("select g.gc_sn,max(k.gc_name) as gcname,") + sums + base +
               QStringLiteral(" inner join jxc_goodsclass k on g.gc_sn=k.gc_sn") + w.text() +
               QStringLiteral(" group by g.gc_sn order by g.gc_sn");
    }
    return {};
}

} // namespace stats
