/*
 * Builds the SQL and parameter lists of the purchase statistics; nothing is executed here. Each
 * list builder collects conditions in a Where, returns the statement and fills params, whose
 * values must stand in the order of the ? marks. The document list unions receipt and return
 * headers, while the row list and the goods summary both start from ledgerFrom. common puts the
 * filter's choices on either source.
 */
#include "statistics/ywycgtj_query.h"

namespace stats {
using namespace lists;

namespace {

// The conditions the three lists share, in their order, over the columns of one source.
struct Cols {
    // Column names with their table alias, placed in the SQL text as they are; the filter's values
    // go in as parameters.
    QString user, supplier, warehouse;
};
void common(Where& w, const YwycgFilter& f, const Cols& c)
{
    // The binding is written against alias c, so a statement using these conditions has to join
    // jxc_ckxx as c whenever warehouses are bound.
    addBinding(w, QStringLiteral("c"));
    if (!f.user.isEmpty())
        w.add(c.user + QStringLiteral("=?"), {f.user});
    if (!f.supplier.isEmpty())
        w.add(c.supplier + QStringLiteral("=?"), {f.supplier});
    // This tests the same column as f.user above, so two different names leave no rows.
    if (!f.dialogUser.isEmpty())
        w.add(c.user + QStringLiteral("=?"), {f.dialogUser});
    if (!f.warehouse.isEmpty())
        w.add(c.warehouse + QStringLiteral("=?"), {f.warehouse});
}

// Ledger rows of purchases and returns with a document number, in the period.
QString ledgerFrom(Where& w, const YwycgFilter& f)
{
    w.add(QStringLiteral("l.gl_flag in ('cj','ct')"));
    w.add(QStringLiteral("ifnull(l.gl_djh,'')<>''"));
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, f.end);
    common(w, f, {QStringLiteral("l.u_name"), QStringLiteral("l.ghs_sn"), QStringLiteral("l.ck_sn")});
    // Narrows the flag list above to one side; any other kind, or none, keeps both.
    if (f.kind == QStringLiteral("进货单"))
        w.add(QStringLiteral("l.gl_flag='cj'"));
    else if (f.kind == QStringLiteral("退货单"))
        w.add(QStringLiteral("l.gl_flag='ct'"));
    // Without a binding nothing reads c, and leaving the join out keeps ledger rows whose
    // warehouse record is missing.
    return QStringLiteral(" from jxc_goodslist l") +
           (warehouseBound() ? QStringLiteral(" inner join jxc_ckxx c on l.ck_sn=c.ck_sn") : QString());
}

} // namespace

QString ywycgDocsSql(const YwycgFilter& f, db::Params& params)
{
    params.clear();
    // A kind chosen in the dialog keeps the numbers of its prefix: the other group has none.
    const bool receipts = f.kind != QStringLiteral("退货单");
    // Only the two names tested here switch a group off; an empty or other kind leaves both on.
    const bool returns = f.kind != QStringLiteral("进货单");
    // Each call also appends its own parameters, so the groups must be called in the order their
    // texts are joined.
    const auto group = [&](bool receipt) {
        Where w;
        w.add(receipt ? QStringLiteral("d.j_status=1") : QStringLiteral("d.th_status=1"));
        w.period(receipt ? QStringLiteral("d.j_jhrq") : QStringLiteral("d.th_thrq"), f.begin, f.end);
        // The header holds only the user's code, so the name is compared through the joined
        // jxc_user row.
        common(w, f, {QStringLiteral("u.u_name"), QStringLiteral("d.ghs_sn"), QStringLiteral("d.ck_sn")});
        params += w.params;
        return QStringLiteral("select %1 as djh,%2 as rq,%3 as yfje,%4 as sfje,'%5' as zflx,%6 as dnote,"
                              "d.ghs_sn,d.ck_sn,d.u_sn,d.a_name,h.ghs_name,h.ghs_jm,u.u_name,c.ck_name "
                              "from %7 d inner join jxc_ghsxx h on d.ghs_sn=h.ghs_sn "
                              "inner join jxc_user u on d.u_sn=u.u_sn inner join jxc_ckxx c on d.ck_sn=c.ck_sn")
                   .arg(receipt ? QStringLiteral("d.j_sn") : QStringLiteral("d.gl_djh"),
                        receipt ? QStringLiteral("d.j_jhrq") : QStringLiteral("d.th_thrq"),
                        receipt ? QStringLiteral("d.j_yfje") : QStringLiteral("d.th_yfje"),
                        receipt ? QStringLiteral("d.j_sfje") : QStringLiteral("d.th_sfje"),
                        receipt ? QStringLiteral("采购进货") : QStringLiteral("采购退货"),
                        receipt ? QStringLiteral("d.j_note") : QStringLiteral("d.th_note"),
                        receipt ? QStringLiteral("jxc_jhd") : QStringLiteral("jxc_thd")) +
               w.text();
    };
    QStringList parts;
    if (receipts)
        parts << group(true);
    if (returns)
        parts << group(false);
    // The sort stands outside the union so that receipts and returns mix by date. parts is never
    // empty, because f.kind cannot equal both names at once.
    return QStringLiteral("select * from (") + parts.join(QStringLiteral(" union all ")) +
           QStringLiteral(") t order by rq desc");
}

QString ywycgDocLinesSql(const QString& djh, db::Params& params)
{
    params.clear();
    QString sql;
    if (djh.startsWith(QLatin1String("CJ")))
        sql = QStringLiteral("select s.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name,s.jh_sl as sl,s.jh_dj as dj,"
                             "s.jh_zje as zje,s.jh_tax as tax,s.jh_je as je,s.jh_taxdj as taxdj,s.jh_taxje as taxje "
                             "from jxc_jhsp s left join jxc_goods g on s.g_sn=g.g_sn where s.j_sn=? order by s.id");
    else if (djh.startsWith(QLatin1String("CT")))
        sql = QStringLiteral("select s.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name,s.th_sl as sl,s.th_dj as dj,"
                             "s.th_zje as zje,s.th_tax as tax,s.th_je as je,s.th_taxdj as taxdj,s.th_taxje as taxje "
                             "from jxc_thsp s left join jxc_goods g on s.g_sn=g.g_sn where s.gl_djh=? order by s.id");
    else
        return {};
    // Reached only when the prefix matched: an unknown number returns an empty statement together
    // with empty params.
    params.append({QString(), djh});
    return sql;
}

QString ywycgLinesSql(const YwycgFilter& f, db::Params& params)
{
    Where w;
    // ledgerFrom fills w as it builds the from clause, so it has to run before w.params and
    // w.text() are read.
    const QString from = ledgerFrom(w, f);
    params = w.params;
    return QStringLiteral("select l.*") + from + w.text() + QStringLiteral(" order by l.gl_kdrq");
}

// The plus sign in +l.g_sn keeps SQLite from using an index on the goods code for the grouping,
// which leaves it free to search by the conditions instead.
QString ywycgGoodsSql(const YwycgFilter& f, db::Params& params)
{
    Where w;
    const QString from = ledgerFrom(w, f);
    params = w.params;
    // Goods bought from several suppliers show the greatest supplier name.
    return QStringLiteral("select l.g_sn,max(l.g_name) as gname,max(l.dw_name) as dwname,max(l.gg_name) as ggname,"
                          "max(l.color_name) as colorname,max(l.ghs_name) as ghsname,sum(l.gl_sl) as sl,"
                          "sum(l.gl_zje) as zje,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje") +
           from + w.text() + QStringLiteral(" group by +l.g_sn order by +l.g_sn");
}

} // namespace stats
