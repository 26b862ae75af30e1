/*
 * Builds the SQL and parameter lists of the sales statistics; nothing is executed here. The
 * document, goods and row lists read the goods ledger, with ledgerFrom as the common start of the
 * last two. The performance and customer lists instead left join grouped subqueries, the pieces,
 * to a salesperson or customer table. Values are matched to ? marks by position, so each builder
 * must append parameters in the order in which the parts appear in the final text.
 */
#include "statistics/ywyxstj_query.h"

#include "foundation/textutil.h"

namespace stats {
using namespace lists;

namespace {

// The doubled backslash is C++ spelling: SQL receives escape '\', so a wildcard preceded by a
// backslash in the pattern is matched literally.
const QString kLike = QStringLiteral(" like ? escape '\\'");

// The kind chosen in the query dialog as the prefix of the numbers it keeps.
QString kindPrefix(const QString& kind)
{
    if (kind == QStringLiteral("销售单"))
        return QStringLiteral("XS");
    if (kind == QStringLiteral("退货单"))
        return QStringLiteral("XT");
    if (kind == QStringLiteral("付款单"))
        return QStringLiteral("KF");
    // An empty or unknown kind gives an empty prefix, which ywyxsDocsSql takes as no condition.
    return {};
}

// The warehouse of the rows of `alias`, joined only where binding reads it, so a row whose
// warehouse is gone still counts for everyone else.
QString bindingJoin(const QString& alias)
{
    // The joined table is named c because the callers pass that alias to addBinding. For alias l
    // the text is " inner join jxc_ckxx c on l.ck_sn=c.ck_sn".
    return warehouseBound() ? QStringLiteral(" inner join jxc_ckxx c on %1.ck_sn=c.ck_sn").arg(alias) : QString();
}

// Sales and return rows of the ledger in the period, bound to the operator's warehouses.
QString ledgerFrom(Where& w, const YwyxsFilter& f)
{
    // Only the period, the binding and the salesperson are applied here. The caller adds further
    // conditions to the same w and places w.text() after its last join.
    w.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
    addBinding(w, QStringLiteral("c"));
    if (!f.salesperson.isEmpty())
        w.add(QStringLiteral("l.u_name=?"), {f.salesperson});
    return QStringLiteral(" from jxc_goodslist l") + bindingJoin(QStringLiteral("l"));
}

// A zero or null amount gives a margin of 0, where the division alone would give null. A profit of
// 25 on an amount of 200 gives 25*100/200 = 12.5.
const char* kLineMargin = "iif(ifnull(l.gl_je,0)=0,0,round(l.gl_lr*100/l.gl_je,2)) as lrl";

} // namespace

// The filter works in two stages: period and binding limit the ledger rows inside each group,
// while salesperson, customer, warehouse and kind are tested on the finished document rows,
// through the names the inner select gives them.
QString ywyxsDocsSql(const YwyxsFilter& f, db::Params& params, bool bySalesperson)
{
    params.clear();
    // Each group reads the period's ledger rows by their date and reaches its header and
    // warehouse by their codes; every document with ledger rows is an audited one.
    const auto group = [&](bool sales) {
        Where w;
        w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
        addBinding(w, QStringLiteral("c"));
        params += w.params;
        // What a slip counts as due includes ls_yhje, with null taken as 0: ls_yfje 95 and ls_yhje
        // 5 give 100.
        const QString due = sales ? QStringLiteral("(d.ls_yfje+ifnull(d.ls_yhje,0))") : QStringLiteral("d.th_yfje");
        // The join repeats the header's amounts on every ledger row of the document, so they are
        // taken with max and only the row profit is summed. A slip due 300 with three rows stays
        // 300, where sum would give 900; row profits of 10, 20 and 30 then give a margin of
        // 60*100/300 = 20.
        return QStringLiteral("select l.gl_djh as djh,max(l.ghs_sn) as khsn,max(l.ghs_name) as khname,"
                              "max(l.gl_kdrq) as rq,max(%1) as yfje,max(d.%2) as sfje,sum(l.gl_lr) as lr,"
                              "iif(ifnull(max(%1),0)=0,0,round(sum(l.gl_lr)*100/max(%1),2)) as lrl,"
                              "'%3' as fktype,max(l.u_name) as uname,max(d.%4) as dnote,max(l.a_name) as aname,"
                              "max(c.ck_name) as ckname from jxc_goodslist l inner join %5 d on l.gl_djh=d.gl_djh "
                              "inner join jxc_ckxx c on d.ck_sn=c.ck_sn")
                   .arg(due, sales ? QStringLiteral("ls_sfje") : QStringLiteral("th_sfje"),
                        sales ? QStringLiteral("销售付款") : QStringLiteral("退货支出"),
                        sales ? QStringLiteral("ls_note") : QStringLiteral("th_note"),
                        sales ? QStringLiteral("jxc_lsxsd") : QStringLiteral("jxc_xsthd")) +
               w.text() + QStringLiteral(" group by +l.gl_djh");
    };
    // The two calls are separate statements because each appends to params. Written inside one +
    // expression, their order would not be fixed and the values could land on the other group's
    // marks.
    const QString sales = group(true);
    const QString returns = group(false);
    Where w;
    w.period(QStringLiteral("rq"), f.begin, endOfDay(f.end));
    if (!f.salesperson.isEmpty())
        w.add(QStringLiteral("uname=?"), {f.salesperson});
    if (!f.customer.isEmpty())
        w.add(QStringLiteral("khsn=?"), {f.customer});
    // Compared with the warehouse name, not its code.
    if (!f.warehouse.isEmpty())
        w.add(QStringLiteral("ckname=?"), {f.warehouse});
    const QString prefix = kindPrefix(f.kind);
    if (!prefix.isEmpty())
        w.add(QStringLiteral("djh") + kLike, {startsPattern(prefix)});
    // The outer conditions stand after both groups in the text, so their values come last.
    params += w.params;
    return QStringLiteral("select * from (") + sales + QStringLiteral(" union all ") + returns + QStringLiteral(") t") +
           w.text() + (bySalesperson ? QStringLiteral(" order by uname,rq desc") : QStringLiteral(" order by rq desc"));
}

QString ywyxsDocLinesSql(const QString& djh, db::Params& params)
{
    params.clear();
    // The two line tables differ only in their name and column prefix, so one template serves
    // both: for "XS" the column s.%1sl becomes s.ls_sl and is read from jxc_lsxssp.
    QString p;
    QString table;
    if (djh.startsWith(QLatin1String("XS"))) {
        p = QStringLiteral("ls_");
        table = QStringLiteral("jxc_lsxssp");
    } else if (djh.startsWith(QLatin1String("XT"))) {
        p = QStringLiteral("th_");
        table = QStringLiteral("jxc_xsthsp");
    } else {
        // params is already cleared here, so an unknown number yields neither a statement nor
        // values.
        return {};
    }
    params.append({QString(), djh});
    return QStringLiteral("select s.g_sn,g.g_name,g.dw_name,g.gg_name,g.color_name,s.%1sl as sl,s.%1dj as dj,"
                          "s.%1zje as zje,s.%1tax as tax,s.%1je as je,s.%1taxdj as taxdj,s.%1taxje as taxje,"
                          "s.%1cbj as cbj,s.%1zcb as zcb from %2 s left join jxc_goods g on s.g_sn=g.g_sn "
                          "where s.gl_djh=? order by s.id")
        .arg(p, table);
}

QString ywyxsGoodsSql(const YwyxsFilter& f, db::Params& params)
{
    // The inner join leaves out ledger rows whose goods record is missing. The goods columns, the
    // stock g_kc among them, repeat on each row of a group, so max takes them once while the
    // ledger figures are summed.
    Where w;
    const QString from = ledgerFrom(w, f);
    params = w.params;
    return QStringLiteral("select l.g_sn,max(g.g_name) as g_name,max(g.dw_name) as dw_name,max(g.gg_name) as gg_name,"
                          "max(g.color_name) as color_name,max(g.g_sccs) as g_sccs,max(g.g_bz) as g_bz,"
                          "max(g.g_kc) as g_kc,sum(l.gl_sl) as sl,sum(l.gl_zje) as zje,sum(l.gl_lr) as lr,"
                          "sum(l.gl_je) as je,sum(l.gl_taxje) as taxje") +
           from + QStringLiteral(" inner join jxc_goods g on l.g_sn=g.g_sn") + w.text() +
           QStringLiteral(" group by +l.g_sn order by +l.g_sn");
}

QString ywyxsGoodsRowsSql(const QString& gSn, const YwyxsFilter& f, db::Params& params)
{
    Where w;
    // Added before ledgerFrom runs, so the goods code is the first condition and the first value;
    // text and values keep the order of the add calls.
    w.add(QStringLiteral("l.g_sn=?"), {gSn});
    const QString from = ledgerFrom(w, f);
    params = w.params;
    return QStringLiteral("select l.*,") + QLatin1String(kLineMargin) + from + w.text() +
           QStringLiteral(" order by l.gl_djh");
}

QString ywyxsLinesSql(const YwyxsFilter& f, db::Params& params)
{
    Where w;
    const QString from = ledgerFrom(w, f);
    if (!f.customer.isEmpty())
        w.add(QStringLiteral("l.ghs_sn=?"), {f.customer});
    if (!f.warehouse.isEmpty())
        w.add(QStringLiteral("l.ck_name=?"), {f.warehouse});
    // Adds a second flag condition that narrows the one from ledgerFrom; any other kind leaves
    // sales and returns together.
    if (f.kind == QStringLiteral("销售单"))
        w.add(QStringLiteral("l.gl_flag='xs'"));
    else if (f.kind == QStringLiteral("退货单"))
        w.add(QStringLiteral("l.gl_flag='xt'"));
    const QString key = replaceSqlChars(f.key.trimmed());
    // The key is trimmed first, so one made of spaces counts as no search.
    if (!key.isEmpty()) {
        const QString p = containsPattern(key);
        // The brackets keep the three alternatives together: without them, an or would let rows
        // past the period and the binding. The pattern is listed three times because each like has
        // its own ? mark.
        w.add(QStringLiteral("(l.g_sn") + kLike + QStringLiteral(" or l.g_jm") + kLike + QStringLiteral(" or l.g_name") +
                  kLike + QLatin1Char(')'),
              {p, p, p});
    }
    params = w.params;
    return QStringLiteral("select l.*,") + QLatin1String(kLineMargin) + from + w.text() +
           QStringLiteral(" order by l.gl_kdrq desc,l.gl_djh");
}

namespace {

// The pieces of the performance and customer rows, each one pass over the period's rows
// of one table by its date index, grouped by the key the outer query joins on.
struct Piece {
    // Text and values travel together because the values must be appended where the text is placed
    // in the outer statement.
    QString sql;
    db::Params params;
};

// Audited slips: amount due, received, and what is still owed.
Piece slips(const QString& key, const QString& begin, const QString& end, const QString& uSn)
{
    // key is a column name written into the SQL, both as the output k and as the grouping, so it
    // must come from the code and not from input. An empty uSn takes every salesperson.
    Where w;
    w.add(QStringLiteral("d.ls_status=1"));
    w.period(QStringLiteral("d.ls_xsrq"), begin, endOfDay(end));
    if (!uSn.isEmpty())
        w.add(QStringLiteral("d.u_sn=?"), {uSn});
    addBinding(w, QStringLiteral("c"));
    // The open amount is worked out per slip before summing: due 500, received 300, ls_yhje 20 and
    // ls_hkje 80 leave 100. A null in either of the last two counts as 0.
    return {QStringLiteral("select d.%1 as k,sum(d.ls_yfje) as yfje,sum(d.ls_sfje) as sfje,"
                           "sum(d.ls_yfje-d.ls_sfje-ifnull(d.ls_yhje,0)-ifnull(d.ls_hkje,0)) as wfje "
                           "from jxc_lsxsd d")
                    .arg(key) +
                bindingJoin(QStringLiteral("d")) +
                w.text() + QStringLiteral(" group by +d.") + key,
            w.params};
}

// Audited customer returns: their amounts are stored negative.
Piece returns(const QString& key, const QString& begin, const QString& end, const QString& uSn)
{
    Where w;
    w.add(QStringLiteral("d.th_status=1"));
    w.period(QStringLiteral("d.th_xsrq"), begin, endOfDay(end));
    if (!uSn.isEmpty())
        w.add(QStringLiteral("d.u_sn=?"), {uSn});
    addBinding(w, QStringLiteral("c"));
    // The negative sums are passed on as they are; the outer statements add them to the sales and
    // turn the sign only for the column thje.
    return {QStringLiteral("select d.%1 as k,sum(d.th_yfje) as thyfje,sum(d.th_sfje) as thsfje "
                           "from jxc_xsthd d")
                    .arg(key) +
                bindingJoin(QStringLiteral("d")) +
                w.text() + QStringLiteral(" group by +d.") + key,
            w.params};
}

// Collections (SK) and receivable registrations (YS) of the money ledger; no binding.
Piece money(const QString& key, const QString& begin, const QString& end, const QString& uSn)
{
    Where w;
    w.add(QStringLiteral("y.k_djlx in ('SK','YS')"));
    w.period(QStringLiteral("y.k_rq"), begin, endOfDay(end));
    if (!uSn.isEmpty())
        w.add(QStringLiteral("y.u_sn=?"), {uSn});
    // One pass gives both sums, each from its own column: SK rows count with k_sfje and YS rows
    // with k_yfje, and a row of one type adds 0 to the other sum.
    return {QStringLiteral("select y.%1 as k,sum(iif(y.k_djlx='SK',y.k_sfje,0)) as skje,"
                           "sum(iif(y.k_djlx='YS',y.k_yfje,0)) as yskje from jxc_ysyfk y")
                    .arg(key) +
                w.text() + QStringLiteral(" group by +y.") + key,
            w.params};
}

} // namespace

QString ywyxsPerformanceSql(const QString& begin, const QString& end, const QString& uSn, db::Params& params)
{
    params.clear();
    // The pieces are built for every salesperson; uSn is applied only to jxc_user in the outer
    // statement, whose left joins then pick the matching sums.
    const Piece sa = slips(QStringLiteral("u_sn"), begin, end, QString());
    const Piece rt = returns(QStringLiteral("u_sn"), begin, end, QString());
    const Piece mk = money(QStringLiteral("u_sn"), begin, end, QString());

    // The goods that carry a commission of their own, per kind: the amounts sold leave
    // the base of the staff commission and earn the goods' own instead.
    Where gw;
    gw.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    gw.period(QStringLiteral("l.gl_kdrq"), begin, endOfDay(end));
    addBinding(gw, QStringLiteral("c"));
    // The ledger is grouped by salesperson name, so this piece joins on u.u_name while the others
    // join on the code. g_tclb chooses the rule: with 1, three units at g_tc 2 earn 6; with 2, an
    // amount of 200 at g_tc 5 earns 10; with 3, a profit of 80 at g_tc 10 earns 8.
    const QString goods =
        QStringLiteral("select l.u_name as k,"
                       "sum(iif(g.g_tclb=1,l.gl_zje,0)) as xstcjea,sum(iif(g.g_tclb=2,l.gl_zje,0)) as xstcjeb,"
                       "sum(iif(g.g_tclb=3,l.gl_zje,0)) as xstcjec,sum(iif(g.g_tclb=1,l.gl_sl*g.g_tc,0)) as xstca,"
                       "sum(iif(g.g_tclb=2,l.gl_zje*g.g_tc*0.01,0)) as xstcb,"
                       "sum(iif(g.g_tclb=3,l.gl_lr*g.g_tc*0.01,0)) as xstcc "
                       "from jxc_goodslist l inner join jxc_goods g on l.g_sn=g.g_sn") +
        bindingJoin(QStringLiteral("l")) + gw.text() +
        QStringLiteral(" group by +l.u_name");

    // Gift lines of audited slips earn no unit or profit commission: their share is taken
    // out again.
    Where zw;
    zw.add(QStringLiteral("d.ls_status=1"));
    zw.period(QStringLiteral("d.ls_xsrq"), begin, endOfDay(end));
    zw.add(QStringLiteral("s.t_zp=?"), {QStringLiteral("(赠品)")});
    addBinding(zw, QStringLiteral("c"));
    // The share taken out can be negative: a gift line of kind 3 with amount 0, cost 30 and g_tc
    // 10 gives -3, and subtracting that raises the commission by 3.
    const QString gifts =
        QStringLiteral("select d.u_sn as k,sum(iif(g.g_tclb=1,s.ls_sl*g.g_tc,0)) as zptca,"
                       "sum(iif(g.g_tclb=3,(s.ls_je-s.ls_zcb)*g.g_tc*0.01,0)) as zptcb "
                       "from jxc_lsxsd d inner join jxc_lsxssp s on s.gl_djh=d.gl_djh "
                       "inner join jxc_goods g on s.g_sn=g.g_sn") +
        bindingJoin(QStringLiteral("d")) + zw.text() + QStringLiteral(" group by +d.u_sn");

    Where w;
    w.add(QStringLiteral("ifnull(u.u_name,'')<>''"));
    if (!uSn.isEmpty())
        w.add(QStringLiteral("u.u_sn=?"), {uSn});
    using Ps = std::initializer_list<const db::Params*>;
    // This order is that of the subqueries in the text below, with the outer conditions last; a
    // moved join must move here too. The list type is spelled out because the pieces are const and
    // the Where objects are not, so their pointer types differ.
    for (const db::Params* p : Ps{&sa.params, &rt.params, &mk.params, &gw.params, &zw.params, &w.params})
        params += *p;

    // Bracketed so that it can stand as a column and inside the commission formula. Receipts of
    // 1000, returns of -100, SK 200 and YS 50 give 1050.
    const QString collected =
        QStringLiteral("(ifnull(sa.sfje,0)+ifnull(rt.thsfje,0)+ifnull(mk.skje,0)-ifnull(mk.yskje,0))");
    // Left without brackets on purpose: it follows a minus sign, so all three amounts are
    // subtracted. Brackets would turn the last two into additions.
    const QString ownBase = QStringLiteral("ifnull(gk.xstcjea,0)-ifnull(gk.xstcjeb,0)-ifnull(gk.xstcjec,0)");
    const QString own = QStringLiteral("ifnull(gk.xstca,0)+ifnull(gk.xstcb,0)+ifnull(gk.xstcc,0)"
                                       "-ifnull(zp.zptca,0)-ifnull(zp.zptcb,0)");
    // The left joins keep salespeople without business, and ifnull turns their missing sums into
    // 0. Commission example: 1050 collected less own-commission amounts of 100 and 50 leaves 900;
    // at u_tc 2 that is 18, plus the goods' own commission. Sales of 1000 with returns of -100
    // show thje 100 and hjje 900.
    return QStringLiteral("select u.u_sn,u.u_name,u.u_tc,ifnull(sa.yfje,0) as yfje,-ifnull(rt.thyfje,0) as thje,"
                          "ifnull(sa.yfje,0)+ifnull(rt.thyfje,0) as hjje,") +
           collected + QStringLiteral(" as sfje,ifnull(mk.yskje,0)+ifnull(sa.wfje,0)-ifnull(mk.skje,0) as wfje,(") +
           collected + QStringLiteral("-") + ownBase + QStringLiteral(")*u.u_tc*0.01+") + own +
           QStringLiteral(" as tcje from jxc_user u") +
           QStringLiteral(" left join (") + sa.sql + QStringLiteral(") sa on sa.k=u.u_sn") +
           QStringLiteral(" left join (") + rt.sql + QStringLiteral(") rt on rt.k=u.u_sn") +
           QStringLiteral(" left join (") + mk.sql + QStringLiteral(") mk on mk.k=u.u_sn") +
           QStringLiteral(" left join (") + goods + QStringLiteral(") gk on gk.k=u.u_name") +
           QStringLiteral(" left join (") + gifts + QStringLiteral(") zp on zp.k=u.u_sn") + w.text() +
           QStringLiteral(" order by u.u_sn");
}

QString ywyxsCustomersSql(const QString& uSn, const QString& begin, const QString& end, db::Params& params)
{
    params.clear();
    // Unlike in ywyxsPerformanceSql, uSn goes into the pieces. Put in the outer statement, it
    // could not limit the sums, and customers without business would no longer be listed with
    // zeros.
    const Piece sa = slips(QStringLiteral("kh_sn"), begin, end, uSn);
    const Piece rt = returns(QStringLiteral("kh_sn"), begin, end, uSn);
    // The money ledger keeps the customer's code in k_ghskh, hence the different key.
    const Piece mk = money(QStringLiteral("k_ghskh"), begin, end, uSn);
    for (const db::Params* p : {&sa.params, &rt.params, &mk.params})
        params += *p;
    return QStringLiteral("select h.kh_sn,h.kh_name,ifnull(sa.yfje,0) as yfje,-ifnull(rt.thyfje,0) as thje,"
                          "ifnull(sa.yfje,0)+ifnull(rt.thyfje,0) as hjje,"
                          "ifnull(sa.sfje,0)+ifnull(rt.thsfje,0)+ifnull(mk.skje,0)-ifnull(mk.yskje,0) as sfje,"
                          "ifnull(mk.yskje,0)+ifnull(sa.wfje,0)-ifnull(mk.skje,0) as wfje from jxc_khxx h left join (") +
           sa.sql + QStringLiteral(") sa on sa.k=h.kh_sn") +
           QStringLiteral(" left join (") + rt.sql + QStringLiteral(") rt on rt.k=h.kh_sn") +
           QStringLiteral(" left join (") + mk.sql + QStringLiteral(") mk on mk.k=h.kh_sn order by h.id");
}

} // namespace stats
