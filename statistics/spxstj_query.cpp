#include "statistics/spxstj_query.h"

#include "foundation/textutil.h"

namespace stats {

namespace {
// A LIKE pattern that finds the text anywhere, with the pattern characters taken literally.
QString containsPattern(const QString& t)
{
    return QLatin1Char('%') + likeKey(t) + QLatin1Char('%');
}
} // namespace

QString spxstjSql(SptjPage page, const SptjFilter& f, db::Params& params)
{
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    if (!f.classCode.isEmpty())
        w.add(QStringLiteral("g.gc_sn like ? escape '\\'"), {containsPattern(f.classCode)});
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
    const QString t = replaceSqlChars(f.text.trimmed());
    if (!t.isEmpty()) {
        const QString p = containsPattern(t);
        const QString like = QStringLiteral(" like ? escape '\\'");
        w.add(QStringLiteral("(l.g_sn") + like + QStringLiteral(" or l.g_jm") + like + QStringLiteral(" or l.g_name") +
                  like + QStringLiteral(" or l.gg_name") + like + QStringLiteral(")"),
              {p, p, p, p});
    }
    if (!f.warehouse.isEmpty())
        w.add(QStringLiteral("l.ck_name=?"), {f.warehouse});
    if (!f.customer.isEmpty())
        w.add(QStringLiteral("l.ghs_sn=?"), {f.customer});
    if (!f.salesperson.isEmpty())
        w.add(QStringLiteral("l.u_name=?"), {f.salesperson});
    if (!f.kind.isEmpty())
        w.add(QStringLiteral("l.gl_flag=?"), {f.kind});
    params = w.params;

    const QString base = QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn");
    const QString sums = QStringLiteral("sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_lr) as lr,sum(l.gl_je) as je,"
                                        "sum(l.gl_taxje) as taxje,"
                                        "iif(ifnull(sum(l.gl_je),0)=0,0,round(sum(l.gl_lr)*100/sum(l.gl_je),2)) as lrl");
    switch (page) {
    case SptjPage::Detail:
        return QStringLiteral("select l.g_sn,l.g_name,l.gl_djh,l.gl_kdrq,l.dw_name,l.gl_dj,l.gl_sl,l.gl_zje,l.gl_tax,"
                              "l.gl_taxdj,l.gl_je,l.gl_taxje,l.gl_lr,l.gg_name,l.color_name,l.ghs_name,l.u_name,l.ck_name,"
                              "l.g_jm,l.gl_cbj,l.gl_zcb,"
                              "iif(ifnull(l.gl_je,0)=0,0,round(l.gl_lr*100/l.gl_je,2)) as lrl") +
               base + w.text() + QStringLiteral(" order by l.gl_kdrq desc");
    case SptjPage::Goods:
        // A goods whose supplier row is gone still shows, with an empty supplier.
        return QStringLiteral("select l.g_sn,max(l.g_name) as gname,max(h.ghs_name) as ghsname,") + sums + base +
               QStringLiteral(" left join jxc_ghsxx h on g.ghs_sn=h.ghs_sn") + w.text() + QStringLiteral(" group by l.g_sn");
    case SptjPage::Class:
        return QStringLiteral("select g.gc_sn,max(c.gc_name) as gcname,") + sums + base +
               QStringLiteral(" inner join jxc_goodsclass c on g.gc_sn=c.gc_sn") + w.text() +
               QStringLiteral(" group by g.gc_sn");
    }
    return {};
}

} // namespace stats
