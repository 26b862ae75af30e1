/*
 * Builds the statements of the goods, supplier and customer pages of the sales statistics. The
 * goods page sums the ledger per goods code before joining other tables, while the party pages
 * join first and group afterwards, sharing partyConditions and the column texts below. Each
 * builder replaces params with its values in the order their placeholders appear in the text, so
 * moving a piece of a statement means moving its values too. The texts lean on SQLite's own
 * syntax, such as "not indexed" and the unary plus.
 */
#include "statistics/spxstj_query.h"

#include "foundation/textutil.h"

namespace stats {
using namespace lists;

namespace {

// The ledger conditions of the goods page: sales and customer returns of the period with
// the search text, warehouse, customer, salesperson and kind.
Where salesRows(const SptjFilter& f)
{
    // Every condition here names alias l only, so the same set works in the detail join and inside
    // the summing subquery, where no other table is present.
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
    const QString t = replaceSqlChars(f.text.trimmed());
    if (!t.isEmpty()) {
        // One pattern serves four columns and is bound once for each of them.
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
    // Added on top of the flag list, so "xt" leaves only the returns and an empty kind leaves
    // both.
    if (!f.kind.isEmpty())
        w.add(QStringLiteral("l.gl_flag=?"), {f.kind});
    return w;
}

} // namespace

QString spxstjSql(SptjPage page, const SptjFilter& f, db::Params& params)
{
    const Where rows = salesRows(f);
    // The class code is a column of the goods table, so this condition cannot go into the ledger
    // subquery and is kept apart.
    Where goods;
    if (!f.classCode.isEmpty())
        goods.add(QStringLiteral("g.gc_sn like ? escape '\\'"), {containsPattern(f.classCode)});
    if (page == SptjPage::Detail) {
        // The detail page has no subquery, so both sets merge into one where. Conditions and
        // values must be appended in the same order, or values would land on the wrong
        // placeholders.
        Where w = goods;
        w.conds += rows.conds;
        w.params += rows.params;
        params = w.params;
        return QStringLiteral("select l.g_sn,l.g_name,l.gl_djh,l.gl_kdrq,l.dw_name,l.gl_dj,l.gl_sl,l.gl_zje,l.gl_tax,"
                              "l.gl_taxdj,l.gl_je,l.gl_taxje,l.gl_lr,l.gg_name,l.color_name,l.ghs_name,l.u_name,l.ck_name,"
                              "l.g_jm,l.gl_cbj,l.gl_zcb,"
                              "iif(ifnull(l.gl_je,0)=0,0,round(l.gl_lr*100/l.gl_je,2)) as lrl"
                              " from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn") +
               w.text() + QStringLiteral(" order by l.gl_kdrq desc");
    }
    // For the summed pages the ledger conditions sit in the subquery, ahead of the goods condition
    // in the text, so their values lead.
    params = rows.params + goods.params;

    // The period's rows are summed per goods code first, so that each goods and its
    // supplier or class is found once rather than for every row; a goods code the goods
    // table holds twice still counts twice, as a join row by row would count it. Most of
    // a long ledger is read in one pass, a shorter period through the date index.
    const bool wholeLedger =
        periodCoversMostOf(QStringLiteral("jxc_goodslist"), QStringLiteral("gl_kdrq"), f.begin, endOfDay(f.end));
    // "not indexed" must directly follow the table and its alias. It forbids SQLite any index on
    // the ledger, which suits reading most of it; otherwise the unary plus on g_sn keeps the
    // grouping from drawing the choice of index away from the date.
    const QString perGoods =
        QStringLiteral("(select l.g_sn,max(l.g_name) as gname,sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_lr) as lr,"
                       "sum(l.gl_je) as je,sum(l.gl_taxje) as taxje from jxc_goodslist l") +
        (wholeLedger ? QStringLiteral(" not indexed") : QString()) + rows.text() + QStringLiteral(" group by +l.g_sn) t");
    // The margin is worked out again from the totals, not averaged: profits of 10 on 100 and 90 on
    // 300 give 25, where the mean of 10 and 30 would be 20.
    const QString sums = QStringLiteral("sum(t.sl) as sl,sum(t.zje) as zje,sum(t.lr) as lr,sum(t.je) as je,"
                                        "sum(t.taxje) as taxje,"
                                        "iif(ifnull(sum(t.je),0)=0,0,round(sum(t.lr)*100/sum(t.je),2)) as lrl");
    // In SQLite a cross join fixes the order of the loops: the summed codes are read first and the
    // goods table is searched for each.
    const QString from = QStringLiteral(" from ") + perGoods + QStringLiteral(" cross join jxc_goods g on g.g_sn=t.g_sn");
    if (page == SptjPage::Goods) {
        // A goods whose supplier row is gone still shows, with an empty supplier.
        return QStringLiteral("select t.g_sn,max(t.gname) as gname,max(h.ghs_name) as ghsname,") + sums + from +
               QStringLiteral(" left join jxc_ghsxx h on g.ghs_sn=h.ghs_sn") + goods.text() +
               QStringLiteral(" group by t.g_sn");
    }
    // Goods whose class code has no class row are left out here, so the class totals can be lower
    // than those of the goods page.
    return QStringLiteral("select g.gc_sn,max(c.gc_name) as gcname,") + sums + from +
           QStringLiteral(" inner join jxc_goodsclass c on g.gc_sn=c.gc_sn") + goods.text() +
           QStringLiteral(" group by g.gc_sn");
}

namespace {

// Class, period and binding, the pieces both party pages share.
void partyConditions(Where& w, const SptjPartyFilter& f)
{
    // The conditions added here name aliases g, l and c, so a statement using them must join the
    // goods table, the ledger and the warehouse table under those letters.
    if (!f.classCode.isEmpty())
        w.add(QStringLiteral("g.gc_sn like ? escape '\\'"), {containsPattern(f.classCode)});
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
    addBinding(w, QStringLiteral("c"));
}

// For grouped statements over alias l; the margin is profit over amount of the whole group, and 0
// when the amount is zero or null.
const char* kSums = "sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,sum(l.gl_lr) as xslr,sum(l.gl_je) as je,"
                    "sum(l.gl_taxje) as taxje,"
                    "iif(ifnull(sum(l.gl_je),0)=0,0,round(sum(l.gl_lr)*100/sum(l.gl_je),2)) as lrl";
// The margin of a single ledger row, for statements without grouping: a profit of 30 on 120 shows
// 25.
const char* kRowMargin = "iif(ifnull(l.gl_je,0)=0,0,round(l.gl_lr*100/l.gl_je,2)) as lrl";

} // namespace

QString sptjSupplierListSql(const SptjPartyFilter& f, db::Params& params)
{
    // Each group reads the period's ledger rows once (by their date), the goods and its
    // supplier and the warehouse by their codes.
    const QString from = QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn "
                                        "inner join jxc_ghsxx gh on g.ghs_sn=gh.ghs_sn "
                                        "inner join jxc_ckxx c on l.ck_sn=c.ck_sn");
    // Purchases and sales are summed in separate subqueries, so each needs its own copy of the
    // class, period and binding conditions with its own values. Joining the two kinds of rows to
    // each other directly would multiply them.
    Where buy;
    buy.add(QStringLiteral("l.gl_flag in ('cj','ct')"));
    partyConditions(buy, f);
    Where sell;
    sell.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    partyConditions(sell, f);
    // These conditions touch only the supplier table h. A condition on p or s here would discard
    // suppliers without purchases or sales, which the left joins are there to keep.
    Where outer;
    if (!f.party.isEmpty())
        outer.add(QStringLiteral("h.ghs_sn=?"), {f.party});
    if (!f.region.isEmpty())
        outer.add(QStringLiteral("h.z_name=?"), {f.region});
    if (!f.type.isEmpty())
        outer.add(QStringLiteral("h.gt_name=?"), {f.type});
    // The order follows the text: the purchase subquery, the sales subquery, then the outer where.
    params = buy.params + sell.params + outer.params;
    // Purchases are grouped by the party on the ledger row, sales by the supplier of the goods,
    // because on a sales row ghs_sn holds the customer. Suppliers without rows get 0 through the
    // ifnull calls. The sell-through xswcl is sold over bought: 60 sold of 80 bought gives 75, and
    // nothing bought gives 0.
    return QStringLiteral("select h.ghs_sn,h.ghs_name,ifnull(p.jhsl,0) as jhsl,ifnull(p.jhje,0) as jhje,"
                          "ifnull(s.xssl,0) as xssl,ifnull(s.xsje,0) as xsje,ifnull(s.xslr,0) as xslr,"
                          "iif(ifnull(p.jhsl,0)=0,0,round(ifnull(s.xssl,0)*100/p.jhsl,2)) as xswcl,"
                          "iif(ifnull(s.xsje,0)=0,0,round(s.xslr*100/s.xsje,2)) as lrl "
                          "from jxc_ghsxx h left join (select l.ghs_sn,sum(l.gl_sl) as jhsl,sum(l.gl_zje) as jhje") +
           from + buy.text() +
           QStringLiteral(" group by l.ghs_sn) p on p.ghs_sn=h.ghs_sn "
                          "left join (select g.ghs_sn,sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,sum(l.gl_lr) as xslr") +
           from + sell.text() + QStringLiteral(" group by g.ghs_sn) s on s.ghs_sn=h.ghs_sn") + outer.text() +
           QStringLiteral(" order by h.ghs_sn");
}

QString sptjSupplierRowsSql(const QString& ghsSn, const SptjPartyFilter& f, db::Params& params)
{
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('xs','xt','cj','ct')"));
    // The supplier is matched through the goods table, since the sales rows among these carry a
    // customer code in l.ghs_sn. Of the filter, only class, period and binding apply; party,
    // region and type are not read.
    w.add(QStringLiteral("g.ghs_sn=?"), {ghsSn});
    partyConditions(w, f);
    params = w.params;
    return QStringLiteral("select l.*,") + QLatin1String(kRowMargin) +
           QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn "
                          "inner join jxc_ckxx c on l.ck_sn=c.ck_sn") +
           w.text() + QStringLiteral(" order by l.gl_kdrq desc");
}

QString sptjCustomerListSql(const SptjPartyFilter& f, db::Params& params)
{
    // One flat join needs only one set of conditions. The list starts from the ledger, so a
    // customer without sales or returns in the period does not appear, unlike an idle supplier in
    // the supplier list.
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    partyConditions(w, f);
    if (!f.party.isEmpty())
        w.add(QStringLiteral("l.ghs_sn=?"), {f.party});
    // Region and type come from the customer table k, which is joined for every call; sales to a
    // code without a customer row are therefore left out even when both filters are empty.
    if (!f.region.isEmpty())
        w.add(QStringLiteral("k.z_name=?"), {f.region});
    if (!f.type.isEmpty())
        w.add(QStringLiteral("k.kt_name=?"), {f.type});
    params = w.params;
    // Grouping by code with max on the name keeps a customer on one line even if the ledger rows
    // carry different names for it.
    return QStringLiteral("select l.ghs_sn,max(l.ghs_name) as khname,") + QLatin1String(kSums) +
           QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn "
                          "inner join jxc_khxx k on l.ghs_sn=k.kh_sn inner join jxc_ckxx c on l.ck_sn=c.ck_sn") +
           w.text() + QStringLiteral(" group by l.ghs_sn");
}

QString sptjCustomerRowsSql(const QString& khSn, const SptjPartyFilter& f, db::Params& params)
{
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    // On sales and return rows ghs_sn is the customer code. It alone picks the customer here, so
    // the filter's party, region and type have no effect.
    w.add(QStringLiteral("l.ghs_sn=?"), {khSn});
    partyConditions(w, f);
    params = w.params;
    return QStringLiteral("select l.*,") + QLatin1String(kRowMargin) +
           QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn "
                          "inner join jxc_ckxx c on l.ck_sn=c.ck_sn") +
           w.text() + QStringLiteral(" order by l.gl_kdrq desc");
}

QString sptjCustomerGoodsSql(const QString& khSn, const SptjPartyFilter& f, db::Params& params)
{
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    w.add(QStringLiteral("l.ghs_sn=?"), {khSn});
    partyConditions(w, f);
    params = w.params;
    // The supplier shown is the one set on the goods, and it is joined strictly: goods without a
    // supplier row are missing here, while the goods page keeps them. The explicit order is what
    // sorts the lines, as grouping alone promises no order.
    return QStringLiteral("select l.g_sn,max(l.g_name) as gname,max(gh.ghs_name) as ghsname,") + QLatin1String(kSums) +
           QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn "
                          "inner join jxc_ghsxx gh on g.ghs_sn=gh.ghs_sn inner join jxc_khxx k on l.ghs_sn=k.kh_sn "
                          "inner join jxc_ckxx c on l.ck_sn=c.ck_sn") +
           w.text() + QStringLiteral(" group by +l.g_sn order by +l.g_sn");
}

} // namespace stats
