/*
 * Builds the ranking statements over the ledger's sales rows, with one switch branch for each
 * family of pages. The overall, class and slow-seller pages sum the ledger per goods in a subquery
 * and then join the goods table; the others group the joined ledger rows directly. Conditions are
 * therefore kept in two sets, one for the ledger rows and one for the summed goods, and their
 * values must reach params in the order the sets appear in the text.
 */
#include "statistics/spxsph_query.h"

#include "foundation/textutil.h"

namespace stats {
using namespace lists;

namespace {

// Both this list and kMargin name alias l, so they fit only a select that reads the ledger under
// that alias.
const char* kRankSums = "sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,sum(l.gl_lr) as xslr,sum(l.gl_je) as je,"
                    "sum(l.gl_taxje) as taxje";
// The margin is taken from the sums, not averaged over rows: a profit of 25 on 200 gives 12.5. A
// zero or null amount gives 0 instead of a division by zero.
const char* kMargin = "iif(ifnull(sum(l.gl_je),0)=0,0,round(sum(l.gl_lr)*100/sum(l.gl_je),2)) as lrl";

// The goods text contained in a code, short code, name or author.
void addText(Where& w, const QString& alias, const QString& text)
{
    // With no text there is no condition at all, so rows with null in these columns are kept too.
    if (text.isEmpty())
        return;
    // The same pattern is bound four times, once for each placeholder in the condition; a further
    // column needs a further p.
    const QString p = containsPattern(text);
    const QString like = QStringLiteral(" like ? escape '\\'");
    w.add(QLatin1Char('(') + alias + QStringLiteral(".g_sn") + like + QStringLiteral(" or ") + alias +
              QStringLiteral(".g_jm") + like + QStringLiteral(" or ") + alias + QStringLiteral(".g_name") + like +
              QStringLiteral(" or ") + alias + QStringLiteral(".gg_name") + like + QLatin1Char(')'),
          {p, p, p, p});
}

} // namespace

QString spxsphSql(XsphPage page, const XsphFilter& f, db::Params& params)
{
    const QString text = replaceSqlChars(f.text.trimmed());
    // Ledger conditions go inside the subquery, before the summing; goods conditions go outside
    // it, where alias g exists.
    Where rows;   // over the ledger rows
    Where goods;  // over the goods the rows are summed into
    switch (page) {
    case XsphPage::Goods:
    case XsphPage::Class: {
        rows.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
        rows.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
        if (!f.warehouse.isEmpty())
            rows.add(QStringLiteral("l.ck_sn=?"), {f.warehouse});
        // The coalesce lets goods with a null g_jy pass as 0; a plain comparison with null would
        // drop them.
        goods.add(QStringLiteral("coalesce(g.g_jy,0)=0 and g.g_sn<>'00000000'"));
        addText(goods, QStringLiteral("g"), text);
        QString cls;
        QString join;
        if (page == XsphPage::Class) {
            goods.add(QStringLiteral("g.gc_sn like ? escape '\\'"), {startsPattern(f.classCode)});
            // Both pieces stay empty for the overall page, so one statement text serves the two
            // pages.
            cls = QStringLiteral("k.gc_name,");
            join = QStringLiteral(" inner join jxc_goodsclass k on g.gc_sn=k.gc_sn");
        }
        // The subquery's placeholders stand before the outer ones, so its values must come first.
        params = rows.params + goods.params;
        // Summing first means each goods is looked up once per code rather than once per ledger
        // row. Goods without a sales row in the period do not appear, since the subquery drives
        // the join.
        return QStringLiteral("select g.g_sn,g.g_name,") + cls +
               QStringLiteral("g.g_kc,t.xssl,t.xsje,t.xslr,t.je,t.taxje,"
                              "iif(ifnull(t.je,0)=0,0,round(t.xslr*100/t.je,2)) as lrl from (select l.g_sn,") +
               QLatin1String(kRankSums) + QStringLiteral(" from jxc_goodslist l") + rows.text() +
               QStringLiteral(" group by +l.g_sn) t inner join jxc_goods g on t.g_sn=g.g_sn") + join + goods.text() +
               QStringLiteral(" order by t.xssl desc");
    }
    case XsphPage::GoodsByType:
    case XsphPage::GoodsByRegion:
    case XsphPage::GoodsByCustomer: {
        rows.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
        rows.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
        addBinding(rows, QStringLiteral("c"));
        // Code and name must equal the text exactly, while gg_name need only contain it, so the
        // typed text is bound twice as it is and once as a pattern.
        rows.add(QStringLiteral("(l.g_sn=? or l.g_name=? or l.gg_name like ? escape '\\')"),
                 {text, text, containsPattern(text)});
        params = rows.params;
        const QString ledger = QStringLiteral(" from jxc_goodslist l inner join jxc_ckxx c on l.ck_sn=c.ck_sn");
        // Grouping is by the name on the ledger row: customers sharing a name fall into one line,
        // and a customer missing from jxc_khxx still counts.
        if (page == XsphPage::GoodsByCustomer)
            return QStringLiteral("select l.ghs_name as khname,sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,"
                                  "sum(l.gl_lr) as xslr,") +
                   QLatin1String(kMargin) + QStringLiteral(",sum(l.gl_je) as je,sum(l.gl_taxje) as taxje") + ledger +
                   rows.text() + QStringLiteral(" group by l.ghs_name order by sum(l.gl_sl) desc");
        // The key is one of two fixed column names, so splicing it into both the select list and
        // the grouping puts no typed text into the statement.
        const QString key = page == XsphPage::GoodsByType ? QStringLiteral("k.kt_name") : QStringLiteral("k.z_name");
        return QStringLiteral("select ") + key +
               QStringLiteral(" as kt_name,sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,sum(l.gl_je) as je,"
                              "sum(l.gl_taxje) as taxje") +
               ledger + QStringLiteral(" inner join jxc_khxx k on l.ghs_sn=k.kh_sn") + rows.text() +
               QStringLiteral(" group by ") + key + QStringLiteral(" order by sum(l.gl_sl) desc");
    }
    case XsphPage::GoodsCustomer:
        rows.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
        rows.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
        addBinding(rows, QStringLiteral("c"));
        // Here the search runs on the texts stored in the ledger rows, as this page does not join
        // the goods table.
        addText(rows, QStringLiteral("l"), text);
        params = rows.params;
        // The group key is goods code and customer code with a bar between. Without the ifnull, a
        // null customer code would make the whole key null and merge such rows of different goods
        // into one line.
        return QStringLiteral("select max(l.g_sn) as gsn,max(l.g_name) as gname,max(l.ghs_name) as khname,") +
               QLatin1String(kRankSums) + QLatin1Char(',') + QLatin1String(kMargin) +
               QStringLiteral(" from jxc_goodslist l inner join jxc_ckxx c on l.ck_sn=c.ck_sn") + rows.text() +
               QStringLiteral(" group by l.g_sn||'|'||ifnull(l.ghs_sn,'') order by sum(l.gl_sl) desc");
    case XsphPage::SlowSellers:
        rows.add(QStringLiteral("l.gl_flag in ('cj','ct','xs','xt')"));
        rows.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
        if (!f.warehouse.isEmpty())
            rows.add(QStringLiteral("l.ck_sn=?"), {f.warehouse});
        addText(rows, QStringLiteral("l"), text);
        // ncg and nxs count rows, not quantities, so goods whose quantities cancel out to zero
        // still qualify. The ratio zzbl is sales over purchases plus stock: 25 sold against 60
        // bought and 40 in stock gives 25, and a zero base gives 0.
        goods.add(QStringLiteral("coalesce(g.g_jy,0)=0 and g.g_sn<>'00000000' and t.ncg>0 and t.nxs>0"));
        params = rows.params + goods.params;
        // One pass over the period's rows gives both groups; a goods must be in both.
        return QStringLiteral("select g.g_sn,g.g_name,t.cgsl,t.xssl,g.g_kc,"
                              "iif(ifnull(t.cgsl+g.g_kc,0)=0,0,round(t.xssl*100/(t.cgsl+g.g_kc),2)) as zzbl "
                              "from (select l.g_sn,"
                              "sum(iif(l.gl_flag in ('cj','ct'),l.gl_sl,0)) as cgsl,"
                              "sum(iif(l.gl_flag in ('xs','xt'),l.gl_sl,0)) as xssl,"
                              "sum(iif(l.gl_flag in ('cj','ct'),1,0)) as ncg,"
                              "sum(iif(l.gl_flag in ('xs','xt'),1,0)) as nxs "
                              "from jxc_goodslist l") +
               rows.text() + QStringLiteral(" group by +l.g_sn) t inner join jxc_goods g on t.g_sn=g.g_sn") +
               goods.text() + QStringLiteral(" order by zzbl");
    }
    return {};
}

} // namespace stats
