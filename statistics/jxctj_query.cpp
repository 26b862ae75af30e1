#include "statistics/jxctj_query.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"

namespace stats {
using namespace lists;

namespace {

// How the detail lists a ledger row: the rows a condition picks, their caption, the side
// they stand on, the sign that makes an ordinary row's quantity positive and the amount
// shown (net for trade and gift exchanges, total for the rest).
struct DetailKind {
    const char* cond;
    const char* dnote;
    bool in;
    bool negate;
    const char* amount;
};

const DetailKind kDetailKinds[] = {
    {"l.gl_flag='qc' and l.gl_sl<>0", "期初数", true, false, "gl_zje"},
    {"l.gl_flag='cj'", "采购入库单", true, false, "gl_je"},
    {"l.gl_flag='ct'", "采购退货单", false, true, "gl_je"},
    {"l.gl_flag='xs' and l.gl_sl>=0", "商品销售单", false, false, "gl_je"},
    {"(l.gl_flag='xt' or (l.gl_flag='xs' and l.gl_sl<0))", "顾客退货单", true, true, "gl_je"},
    {"l.gl_flag='pd'", "库存盘点单", true, false, "gl_zje"},
    {"l.gl_flag='db' and l.gl_sl>0", "库存调拨入库", true, false, "gl_zje"},
    {"l.gl_flag='db' and l.gl_sl<0", "库存调拨出库", false, true, "gl_zje"},
    {"l.gl_flag='bs'", "商品报损", false, true, "gl_zje"},
    {"l.gl_flag='by'", "商品报溢", true, false, "gl_zje"},
    {"l.gl_flag='cf' and l.gl_sl<0", "被拆分出库", false, true, "gl_zje"},
    {"l.gl_flag='cf' and l.gl_sl>0", "拆分入库", true, false, "gl_zje"},
    {"l.gl_flag='kb' and l.gl_sl<0", "被捆绑出库", false, true, "gl_zje"},
    {"l.gl_flag='kb' and l.gl_sl>0", "捆绑入库", true, false, "gl_zje"},
    {"l.gl_flag='dh'", "积分换赠品", false, false, "gl_je"},
    {"l.gl_flag='sc'", "生产入库单", true, false, "gl_zje"},
    {"l.gl_flag='st'", "次品返工单", false, true, "gl_zje"},
    {"l.gl_flag='ly'", "部门领用单", false, false, "gl_zje"},
    {"l.gl_flag='lt'", "部门退回单", true, true, "gl_zje"},
    {"l.gl_flag='jg'", "加工入库", true, false, "gl_zje"},
    {"l.gl_flag='pl'", "配料出库", false, true, "gl_zje"},
    {"l.gl_flag='ws'", "外发加工收货", true, false, "gl_zje"},
    {"l.gl_flag='wp'", "外发配料消耗", false, true, "gl_zje"},
    {"l.gl_flag='wt'", "外发配料调整", false, true, "gl_zje"},
};

// The summary's side of a ledger row: 1 inbound and 3 outbound, counted by their size,
// 2 stock-takes and opening stock, counted with their sign; other rows count on no side.
const char* kSide =
    "case l.gl_flag when 'xs' then iif(l.gl_sl<0,1,iif(l.gl_sl>0,3,null)) when 'cj' then 1 when 'xt' then 1 "
    "when 'db' then iif(l.gl_sl>0,1,iif(l.gl_sl<0,3,null)) when 'ct' then 3 when 'bs' then 3 when 'by' then 1 "
    "when 'pd' then 2 when 'qc' then 2 when 'lt' then 1 when 'sc' then 1 when 'jg' then 1 when 'ws' then 1 "
    "when 'cf' then iif(l.gl_sl>0,1,iif(l.gl_sl<0,3,null)) when 'kb' then iif(l.gl_sl>0,1,iif(l.gl_sl<0,3,null)) "
    "when 'ly' then 3 when 'st' then 3 when 'pl' then 3 when 'wp' then 3 when 'wt' then 3 when 'dh' then 3 "
    "when 'bf' then 3 end";

const char* kDiscountGoods = "00000000";

QString keyText(const JxcFilter& f) { return replaceSqlChars(f.text.trimmed()); }

// The goods text contained in the code, short code, name or author of the alias's row.
void addKey(Where& w, const QString& alias, const QString& key)
{
    if (key.isEmpty())
        return;
    const QString p = containsPattern(key);
    const QString like = QStringLiteral(" like ? escape '\\'");
    w.add(QLatin1Char('(') + alias + QStringLiteral(".g_sn") + like + QStringLiteral(" or ") + alias +
              QStringLiteral(".g_jm") + like + QStringLiteral(" or ") + alias + QStringLiteral(".g_name") + like +
              QStringLiteral(" or ") + alias + QStringLiteral(".gg_name") + like + QLatin1Char(')'),
          {p, p, p, p});
}

// The warehouses a bound operator may see.
const char* kBoundStores = "select ck_sn from jxc_ckxx where ck_asn like ? escape '\\'";

// The warehouse chosen, and a bound operator's own warehouses (also when none is chosen).
void addStores(Where& w, const QString& alias, const JxcFilter& f)
{
    if (!f.warehouse.isEmpty())
        w.add(alias + QStringLiteral(".ck_sn=?"), {f.warehouse});
    addBindingByCode(w, alias + QStringLiteral(".ck_sn"));
}

// The ledger rows of the period with the key and warehouse conditions.
Where periodRows(const JxcFilter& f)
{
    Where w;
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
    addKey(w, QStringLiteral("l"), keyText(f));
    addStores(w, QStringLiteral("l"), f);
    return w;
}

const char* kColumns = "(g_sn,hz_kc,hz_kczje,hz_rksl,hz_rkzje,hz_cksl,hz_ckzje,hz_glkc,hz_glkczje,a_name)";

} // namespace

QString jxcmxSql(const JxcFilter& f, db::Params& params)
{
    QStringList conds, dnote, rkdj, rksl, rkje, ckdj, cksl, ckje;
    for (const DetailKind& k : kDetailKinds) {
        const QString c = QString::fromUtf8(k.cond);
        const QString when = QStringLiteral(" when ") + c + QStringLiteral(" then ");
        const QString sign = k.negate ? QStringLiteral("-") : QString();
        conds << QLatin1Char('(') + c + QLatin1Char(')');
        dnote << when + quotedStr(QString::fromUtf8(k.dnote));
        (k.in ? rkdj : ckdj) << when + QStringLiteral("l.gl_dj");
        (k.in ? rksl : cksl) << when + sign + QStringLiteral("l.gl_sl");
        (k.in ? rkje : ckje) << when + sign + QStringLiteral("l.") + QLatin1String(k.amount);
    }
    const auto cases = [](const QStringList& whens, const char* name) {
        return QStringLiteral("case") + whens.join(QString()) + QStringLiteral(" else 0 end as ") + QLatin1String(name);
    };
    Where w;
    w.period(QStringLiteral("l.gl_kdrq"), f.begin, endOfDay(f.end));
    w.add(QLatin1Char('(') + conds.join(QStringLiteral(" or ")) + QLatin1Char(')'));
    addStores(w, QStringLiteral("l"), f);
    addKey(w, QStringLiteral("g"), keyText(f));
    if (!f.classCode.isEmpty())
        w.add(QStringLiteral("g.gc_sn=?"), {f.classCode});
    params = w.params;
    return QStringLiteral("select l.id,l.gl_flag,l.gl_djh,l.gl_kdrq,g.g_sn,g.g_name,c.gc_name,g.dw_name,g.gg_name,"
                          "g.color_name,l.gl_kc,l.gl_pjjj,l.gl_kczje,l.gl_checker,l.gl_chkrq,l.gl_sqsl,l.gl_sqje,l.a_name,"
                          "l.ghs_name,l.ck_name,l.gl_note,case") +
           dnote.join(QString()) + QStringLiteral(" end as dnote,") + cases(rkdj, "rkdj") + QLatin1Char(',') +
           cases(rksl, "rksl") + QLatin1Char(',') + cases(rkje, "rkje") + QLatin1Char(',') + cases(ckdj, "ckdj") +
           QLatin1Char(',') + cases(cksl, "cksl") + QLatin1Char(',') + cases(ckje, "ckje") +
           QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn "
                          "left join jxc_goodsclass c on c.gc_sn=g.gc_sn") +
           w.text() + QStringLiteral(" order by l.ck_name,g.g_sn,l.gl_kdrq,l.id");
}

QList<Statement> jxchzStatements(const JxcFilter& f, const QString& operatorName)
{
    const QString d1 = f.begin;
    const QString d2 = endOfDay(f.end);
    const QString key = keyText(f);
    QList<Statement> out;
    out.append({QStringLiteral("delete from jxc_jxchz where a_name=?"), {{QString(), operatorName}}});

    // The discount goods, in one row: its purchase rows lower the closing value, its sales
    // rows raise it.
    {
        Where w = periodRows(f);
        w.add(QStringLiteral("l.g_sn=?"), {QLatin1String(kDiscountGoods)});
        w.add(QStringLiteral("l.gl_flag in ('cj','xs')"));
        out.append({QStringLiteral("insert into jxc_jxchz ") + QLatin1String(kColumns) +
                        QStringLiteral(" select g_sn,0,0,0,cj,0,xs,0,case when cj is null then xs when xs is null then -cj "
                                       "else -cj+xs end,? from (select l.g_sn,sum(iif(l.gl_flag='cj',l.gl_je,null)) as cj,"
                                       "sum(iif(l.gl_flag='xs',l.gl_je,null)) as xs from jxc_goodslist l") +
                        w.text() + QStringLiteral(" group by l.g_sn)"),
                    db::Params{{QString(), operatorName}} + w.params});
    }

    // The other goods, in one statement:
    //  - pr: the period's rows, each with its side worked out once; q: their inbound,
    //    stock-take and opening, and outbound totals per goods;
    //  - per goods (those that moved with "统计本期", else every goods) and warehouse
    //    (the file's, and any a row of the period names): the closing row, the last one
    //    up to the end of the period (the latest date, the larger id among rows of one
    //    date); if it lies before the period the pair did not move and it is the opening
    //    row too, else the opening row is the last one before the period. A pair that
    //    did not move so closes where it opened, and opening + inbound - outbound =
    //    closing holds for a goods also where it moved in only some of its warehouses.
    // The goods are walked in code order through their code index, once per code (a
    // code the goods list holds twice is summed once), so the pairs are summed per goods
    // as they come, without sorting them; goods the list no longer holds are not shown
    // and get no row.
    {
        Where rows = periodRows(f);
        rows.add(QStringLiteral("l.g_sn<>?"), {QLatin1String(kDiscountGoods)});
        const QString periodCtes =
            QStringLiteral("pr as materialized (select l.g_sn,l.ck_sn,l.gl_sl,l.gl_je,") + QLatin1String(kSide) +
            QStringLiteral(" as s from jxc_goodslist l") + rows.text() +
            QStringLiteral("),q as materialized (select g_sn,sum(case s when 1 then abs(gl_sl) when 2 then gl_sl end) as rksl,"
                           "sum(case s when 1 then abs(gl_je) when 2 then gl_je end) as rkzje,"
                           "sum(iif(s=3,abs(gl_sl),null)) as cksl,sum(iif(s=3,abs(gl_je),null)) as ckzje from pr group by g_sn)");
        db::Params stores;
        QString storeFrom = QStringLiteral("select ck_sn from jxc_ckxx");
        if (!f.warehouse.isEmpty()) {
            storeFrom = QStringLiteral("select ? as ck_sn");
            stores.append({QString(), f.warehouse});
        } else if (warehouseBound()) {
            storeFrom = QLatin1String(kBoundStores);
            stores.append({QString(), containsPattern(loginASn)});
        }
        Where keyed;
        addKey(keyed, QStringLiteral("x"), key);
        const QString last = QStringLiteral("(select x.id from jxc_goodslist x where x.g_sn=g.g_sn and x.ck_sn=w.ck_sn "
                                            "and x.gl_kdrq%1?") +
                             keyed.andText() + QStringLiteral(" order by x.gl_kdrq desc,x.id desc limit 1)");
        const db::Params beginParam{{QString(), d1}};
        // "cross join" keeps the goods' code index the outer loop
        const QString goodsJoin = f.currentOnly ? QStringLiteral(" cross join") : QStringLiteral(" left join");
        const QString sql =
            QStringLiteral("with ") + periodCtes + QStringLiteral(",w as materialized (") + storeFrom +
            QStringLiteral(" union select ck_sn from pr) insert into jxc_jxchz ") + QLatin1String(kColumns) +
            QStringLiteral(" select g.g_sn,total(iif(c.gl_kdrq<?,c.gl_kc,o.gl_kc)),total(iif(c.gl_kdrq<?,c.gl_kczje,o.gl_kczje)),"
                           "coalesce(q.rksl,0),coalesce(q.rkzje,0),coalesce(q.cksl,0),coalesce(q.ckzje,0),"
                           "total(c.gl_kc),total(c.gl_kczje),? from jxc_goods g") +
            goodsJoin +
            QStringLiteral(" q on q.g_sn=g.g_sn cross join w join jxc_goodslist c on c.id=") + last.arg(QStringLiteral("<=")) +
            QStringLiteral(" left join jxc_goodslist o on o.id=iif(c.gl_kdrq<?,null,") + last.arg(QLatin1Char('<')) +
            QStringLiteral(") where g.g_sn<>? and not exists (select 1 from jxc_goods dup where dup.g_sn=g.g_sn and dup.id<g.id)"
                           " group by g.g_sn");
        out.append({sql, rows.params + stores + beginParam + beginParam + db::Params{{QString(), operatorName}} +
                             db::Params{{QString(), d2}} + keyed.params + beginParam + beginParam + keyed.params +
                             db::Params{{QString(), QLatin1String(kDiscountGoods)}}});
    }
    return out;
}

void fillJxchz(const JxcFilter& f, const QString& operatorName)
{
    db::Transaction tr(ADOConn());
    for (const Statement& s : jxchzStatements(f, operatorName))
        execSql(s.sql, s.params);
    tr.commit();
}

QString jxchzSql(const JxcFilter& f, const QString& operatorName, db::Params& params)
{
    Where w;
    w.add(QStringLiteral("t.a_name=?"), {operatorName});
    addKey(w, QStringLiteral("g"), keyText(f));
    if (!f.classCode.isEmpty())
        w.add(QStringLiteral("g.gc_sn=?"), {f.classCode});
    params = w.params;
    return QStringLiteral("select t.g_sn,c.gc_name,g.g_name,g.dw_name,g.gg_name,g.color_name,ifnull(t.hz_kc,0) as gl_kc,"
                          "ifnull(t.hz_kczje,0) as gl_kczje,ifnull(t.hz_rksl,0) as rksl,ifnull(t.hz_rkzje,0) as rkzje,"
                          "ifnull(t.hz_cksl,0) as cksl,ifnull(t.hz_ckzje,0) as ckzje,ifnull(t.hz_glkc,0) as glkc,"
                          "ifnull(t.hz_glkczje,0) as glkczje from jxc_jxchz t inner join jxc_goods g on g.g_sn=t.g_sn "
                          "left join jxc_goodsclass c on c.gc_sn=g.gc_sn") +
           w.text() + QStringLiteral(" order by t.g_sn");
}

} // namespace stats
