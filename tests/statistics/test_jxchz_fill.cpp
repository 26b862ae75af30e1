// The purchase-sales-stock summary against the same figures worked out the plain way
// (per goods and warehouse: the period's totals and last row matched to the last row
// before the period, the scratch rows summed per goods), on ledger rows written the
// awkward ways a shop's file holds them: back-dated rows, several rows of one date, rows
// without balances (the till writes none), goods that moved in only some warehouses or
// only before the period, disabled goods, rows of a deleted warehouse, a goods renamed
// between its rows, rows after the period and the discount goods (bought and sold, or
// only sold).
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "shop_fixture.h"
#include "statistics/jxctj_query.h"

#include <QVariant>

using namespace stats_test;

namespace {

const char* kPlainSide =
    "case l.gl_flag when 'xs' then iif(l.gl_sl<0,1,iif(l.gl_sl>0,3,null)) when 'cj' then 1 when 'xt' then 1 "
    "when 'db' then iif(l.gl_sl>0,1,iif(l.gl_sl<0,3,null)) when 'ct' then 3 when 'bs' then 3 when 'by' then 1 "
    "when 'pd' then 2 when 'qc' then 2 when 'lt' then 1 when 'sc' then 1 when 'jg' then 1 when 'ws' then 1 "
    "when 'cf' then iif(l.gl_sl>0,1,iif(l.gl_sl<0,3,null)) when 'kb' then iif(l.gl_sl>0,1,iif(l.gl_sl<0,3,null)) "
    "when 'ly' then 3 when 'st' then 3 when 'pl' then 3 when 'wp' then 3 when 'wt' then 3 when 'dh' then 3 "
    "when 'bf' then 3 end";

void addPlainKey(lists::Where& w, const QString& alias, const QString& key)
{
    if (key.isEmpty())
        return;
    const QString p = lists::containsPattern(key);
    w.add(QStringLiteral("(%1.g_sn like ? escape '\\' or %1.g_jm like ? escape '\\' or %1.g_name like ? escape '\\' or "
                         "%1.gg_name like ? escape '\\')")
              .arg(alias),
          {p, p, p, p});
}

// The plain form of the statement for the goods other than the discount goods: the
// period's totals and last row per goods and warehouse, every goods and warehouse pair
// matched to them and to its last row before the period (and without "统计本期" its last
// row up to the end), summed per goods.
lists::Where plainRows(const stats::JxcFilter& f)
{
    lists::Where rows;
    rows.period(QStringLiteral("l.gl_kdrq"), f.begin, f.end + QStringLiteral(" 23:59:59"));
    addPlainKey(rows, QStringLiteral("l"), f.text.trimmed());
    if (!f.warehouse.isEmpty())
        rows.add(QStringLiteral("l.ck_sn=?"), {f.warehouse});
    lists::addBindingByCode(rows, QStringLiteral("l.ck_sn"));
    return rows;
}

const QString kPlainColumns =
    QStringLiteral("(g_sn,hz_kc,hz_kczje,hz_rksl,hz_rkzje,hz_cksl,hz_ckzje,hz_glkc,hz_glkczje,a_name)");

// The discount goods in the plain form: a row for its purchases and one for its sales.
QList<stats::Statement> plainDiscount(const stats::JxcFilter& f, const QString& op)
{
    QList<stats::Statement> out;
    for (const bool purchase : {true, false}) {
        lists::Where w = plainRows(f);
        w.add(QStringLiteral("l.g_sn='00000000'"));
        w.add(purchase ? QStringLiteral("l.gl_flag='cj'") : QStringLiteral("l.gl_flag='xs'"));
        out.append({QStringLiteral("insert into jxc_jxchz ") + kPlainColumns + QStringLiteral(" select l.g_sn,") +
                        (purchase ? QStringLiteral("0,0,0,sum(l.gl_je),0,0,0,-sum(l.gl_je)")
                                  : QStringLiteral("0,0,0,0,0,sum(l.gl_je),0,sum(l.gl_je)")) +
                        QStringLiteral(",? from jxc_goodslist l") + w.text() + QStringLiteral(" group by l.g_sn"),
                    db::Params{{QString(), op}} + w.params});
    }
    return out;
}

// The scratch rows summed per goods, with the goods' names, in the plain form.
QString plainShow(const stats::JxcFilter& f, const QString& op, db::Params& ps)
{
    lists::Where w;
    addPlainKey(w, QStringLiteral("g"), f.text.trimmed());
    ps = db::Params{{QString(), op}} + w.params;
    return QStringLiteral("select t.g_sn,c.gc_name,g.g_name,t.gl_kc,t.gl_kczje,t.rksl,t.rkzje,t.cksl,t.ckzje,t.glkc,t.glkczje "
                          "from (select g_sn,ifnull(sum(hz_kc),0) as gl_kc,ifnull(sum(hz_kczje),0) as gl_kczje,"
                          "ifnull(sum(hz_rksl),0) as rksl,ifnull(sum(hz_rkzje),0) as rkzje,ifnull(sum(hz_cksl),0) as cksl,"
                          "ifnull(sum(hz_ckzje),0) as ckzje,ifnull(sum(hz_glkc),0) as glkc,ifnull(sum(hz_glkczje),0) as glkczje "
                          "from jxc_jxchz where a_name=? group by g_sn) t inner join jxc_goods g on g.g_sn=t.g_sn "
                          "left join jxc_goodsclass c on c.gc_sn=g.gc_sn") +
           w.text() + QStringLiteral(" order by t.g_sn");
}

stats::Statement plainStatement(const stats::JxcFilter& f, const QString& op)
{
    const QString d1 = f.begin, d2 = f.end + QStringLiteral(" 23:59:59"), key = f.text.trimmed();
    lists::Where rows = plainRows(f);
    rows.add(QStringLiteral("l.g_sn<>'00000000'"));
    const QString r = QStringLiteral(
                          "r as materialized (select g_sn,ck_sn,sum(case s when 1 then abs(gl_sl) when 2 then gl_sl end) as rksl,"
                          "sum(case s when 1 then abs(gl_je) when 2 then gl_je end) as rkzje,"
                          "sum(iif(s=3,abs(gl_sl),null)) as cksl,sum(iif(s=3,abs(gl_je),null)) as ckzje,"
                          "max(lastrow) as lastrow,kc,kczje from (select l.g_sn,l.ck_sn,l.gl_sl,l.gl_je,l.gl_kc as kc,"
                          "l.gl_kczje as kczje,l.gl_kdrq||char(1)||printf('%012d',l.id) as lastrow,") +
                      QLatin1String(kPlainSide) + QStringLiteral(" as s from jxc_goodslist l") + rows.text() +
                      QStringLiteral(" limit -1) group by g_sn,ck_sn)");
    const QString goodsFrom = f.currentOnly ? QStringLiteral("select distinct g_sn from r")
                                            : QStringLiteral("select g_sn from jxc_goods where g_sn<>'00000000'");
    db::Params stores;
    QString storeFrom = QStringLiteral("select ck_sn from jxc_ckxx");
    if (!f.warehouse.isEmpty()) {
        storeFrom = QStringLiteral("select ? as ck_sn");
        stores.append({QString(), f.warehouse});
    } else if (lists::warehouseBound()) {
        storeFrom = QStringLiteral("select ck_sn from jxc_ckxx where ck_asn like ? escape '\\'");
        stores.append({QString(), lists::containsPattern(loginASn)});
    }
    lists::Where keyed;
    addPlainKey(keyed, QStringLiteral("x"), key);
    const QString last = QStringLiteral("(select x.id from jxc_goodslist x where x.g_sn=q.g_sn and x.ck_sn=w.ck_sn "
                                        "and x.gl_kdrq%1?") +
                         keyed.andText() + QStringLiteral(" order by x.gl_kdrq desc,x.id desc limit 1)");
    db::Params ps = rows.params + db::Params{{QString(), d1}} + keyed.params;
    QString pairs = QStringLiteral("pw as materialized (select q.g_sn,w.ck_sn,") + last.arg(QLatin1Char('<')) +
                    QStringLiteral(" as oid");
    const QString closing = f.currentOnly ? QStringLiteral("o") : QStringLiteral("c");
    if (!f.currentOnly) {
        pairs += QLatin1Char(',') + last.arg(QStringLiteral("<=")) + QStringLiteral(" as cid");
        ps += db::Params{{QString(), d2}} + keyed.params;
    }
    pairs += QStringLiteral(" from (") + goodsFrom + QStringLiteral(") q cross join (") + storeFrom +
             QStringLiteral(" union select ck_sn from r) w)");
    ps += stores;
    const QString sql =
        QStringLiteral("with ") + r + QLatin1Char(',') + pairs +
        QStringLiteral(" insert into jxc_jxchz ") + kPlainColumns +
        QStringLiteral(" select pw.g_sn,total(o.gl_kc),total(o.gl_kczje),total(r.rksl),total(r.rkzje),total(r.cksl),"
                       "total(r.ckzje),total(iif(r.g_sn is null,%1.gl_kc,r.kc)),total(iif(r.g_sn is null,%1.gl_kczje,r.kczje)),"
                       "? from pw left join r on r.g_sn=pw.g_sn and r.ck_sn=pw.ck_sn "
                       "left join jxc_goodslist o on o.id=pw.oid")
            .arg(closing) +
        (f.currentOnly ? QString() : QStringLiteral(" left join jxc_goodslist c on c.id=pw.cid")) +
        QStringLiteral(" where r.g_sn is not null or pw.oid is not null") +
        (f.currentOnly ? QString() : QStringLiteral(" or pw.cid is not null")) + QStringLiteral(" group by pw.g_sn");
    return {sql, ps + db::Params{{QString(), op}}};
}

using Figures = QMap<QString, QList<double>>;   // goods -> the summary's eight figures

class JxchzFill : public ShopTest {
protected:
    // A ledger row as a document, the till or an import writes it; kc null for no balance.
    void row(const char* flag, const char* date, const char* g, const char* name, const char* ck, double sl, double je,
             const QVariant& kc, const QVariant& kczje = {})
    {
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,gg_name,ck_sn,gl_sl,gl_je,"
                               "gl_zje,gl_kc,gl_kczje) values (?,'RAW',?,?,?,'','',?,?,?,?,?,?)"),
                {{QString(), QLatin1String(flag)},
                 {QString(), QLatin1String(date)},
                 {QString(), QLatin1String(g)},
                 {QString(), QString::fromUtf8(name)},
                 {QString(), QLatin1String(ck)},
                 {QString(), sl},
                 {QString(), je},
                 {QString(), je},
                 {QString(), kc},
                 {QString(), kczje.isValid() ? kczje : (kc.isValid() ? QVariant(kc.toDouble() * 2.5) : QVariant())}});
    }

    static Figures shown(const QString& sql, const db::Params& ps)
    {
        db::DataSet q(&ADOConn());
        openQuerySql(q, sql, ps);
        Figures out;
        for (q.first(); !q.eof(); q.next()) {
            QList<double>& v = out[q.fieldByName(QStringLiteral("g_sn")).asString()];
            for (const char* c : {"gl_kc", "gl_kczje", "rksl", "rkzje", "cksl", "ckzje", "glkc", "glkczje"})
                v << q.fieldByName(QLatin1String(c)).asFloat();
        }
        return out;
    }
    // The summary as the program fills and shows it, and in the plain form.
    static Figures filled(const stats::JxcFilter& f)
    {
        stats::fillJxchz(f, QStringLiteral("admin"));
        db::Params ps;
        return shown(stats::jxchzSql(f, QStringLiteral("admin"), ps), ps);
    }
    static Figures plain(const stats::JxcFilter& f)
    {
        const QString op = QStringLiteral("admin");
        QList<stats::Statement> sts{{QStringLiteral("delete from jxc_jxchz where a_name=?"), {{QString(), op}}}};
        sts += plainDiscount(f, op);
        sts += plainStatement(f, op);
        db::Transaction tr(ADOConn());
        for (const stats::Statement& s : sts)
            execSql(s.sql, s.params);
        tr.commit();
        db::Params ps;
        const QString sql = plainShow(f, op, ps);
        return shown(sql, ps);
    }
    static void expectSame(const Figures& a, const Figures& b, const std::string& what)
    {
        EXPECT_EQ(a.keys(), b.keys()) << what;
        for (auto it = a.begin(); it != a.end(); ++it)
            for (int i = 0; i < it->size() && i < b.value(it.key()).size(); ++i)
                EXPECT_NEAR((*it)[i], b.value(it.key())[i], 1e-9) << what << " " << it.key().toStdString() << " #" << i;
    }
};

} // namespace

TEST_F(JxchzFill, SameFiguresAsThePlainForm)
{
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_jm,ck_asn,ck_default,ck_pos) "
                           "values ('100003','门市','MS','100002,',0,0)"));
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,g_kc,g_jy) values ('20000001','论语','LY','1001',0,0),"
                           "('20000002','孟子','MZ','1001',0,0),('20000003','停售书','TSS','1002',0,1),"
                           "('20000004','新名','XM','1002',0,0),('20000006','庄子','ZZ','1001',0,0)"));
    // moved in the main warehouse, idle in the branch, and in a deleted warehouse
    row("qc", "2016-05-10", "20000001", "论语", "100001", 10, 100, 10);
    row("cj", "2016-06-01", "20000001", "论语", "100001", 5, 50, 15);
    row("xs", "2016-06-03", "20000001", "论语", "100001", 2, 30, 13);
    row("xs", "2016-06-03", "20000001", "论语", "100001", 1, 15, 12);     // same date, larger id: the closing row
    row("pd", "2016-05-20", "20000001", "论语", "100001", -1, -10, 9);    // back-dated: the opening row
    row("cj", "2016-04-01", "20000001", "论语", "100002", 4, 40, 4);
    row("db", "2016-06-15", "20000001", "论语", "100009", 1, 10, 1);
    row("xs", "2016-07-02", "20000001", "论语", "100001", 3, 45, 9);      // after the period
    row("xs", "2016-06-30 18:00:00", "20000001", "论语", "100003", 1, 15, -1);
    // only before the period
    row("cj", "2016-02-01", "20000002", "孟子", "100001", 6, 60, 6);
    row("cj", "2016-03-01", "20000002", "孟子", "100002", 2, 20, 2);
    // disabled goods, sold by the till without balances, back-dated into the period
    row("cj", "2016-05-01", "20000003", "停售书", "100002", 3, 30, 3);
    row("xs", "2016-06-10", "20000003", "停售书", "100002", 1, 12, {});
    row("xt", "2016-06-02", "20000003", "停售书", "100002", -1, -12, {});
    // renamed between its rows; a goods the goods list no longer holds
    row("cj", "2016-05-05", "20000004", "旧名", "100001", 7, 70, 7);
    row("ct", "2016-06-05", "20000004", "新名", "100001", -2, -20, 5);
    row("bs", "2016-06-06", "20000004", "新名", "100002", -1, -10, -1);
    row("cj", "2016-06-08", "20000005", "已删书", "100001", 9, 90, 9);
    // moved only after the period
    row("cj", "2016-07-05", "20000006", "庄子", "100001", 1, 10, 1);
    // the discount goods
    row("cj", "2016-06-04", "00000000", "优惠", "100001", 1, -4, 1);
    row("xs", "2016-06-04", "00000000", "优惠", "100002", 1, -9, 1);

    for (bool current : {true, false})
        for (const char* ck : {"", "100002", "100009"})
            for (const char* key : {"", "新名", "论"}) {
                stats::JxcFilter f;
                f.begin = QStringLiteral("2016-06-01");
                f.end = QStringLiteral("2016-06-30");
                f.currentOnly = current;
                f.warehouse = QLatin1String(ck);
                f.text = QString::fromUtf8(key);
                const std::string what = std::to_string(current) + " " + ck + " " + key;
                const Figures expected = plain(f);
                expectSame(filled(f), expected, what);
                if (!*ck && !*key) {
                    EXPECT_EQ(expected.size(), current ? 4 : 5) << what;   // with the discount goods
                }
            }
    // an operator bound to the branch and the shop
    csCgyh = QStringLiteral("1");
    loginASn = QStringLiteral("100002");
    for (bool current : {true, false}) {
        stats::JxcFilter f;
        f.begin = QStringLiteral("2016-06-01");
        f.end = QStringLiteral("2016-06-30");
        f.currentOnly = current;
        expectSame(filled(f), plain(f), "bound " + std::to_string(current));
    }
}

// A goods code the goods list holds twice is summed once, with "统计本期" or without it.
TEST_F(JxchzFill, GoodsHeldTwiceCountsOnce)
{
    execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,g_kc,g_jy) values ('20000001','论语','LY','1001',0,0),"
                           "('20000001','论语','LY','1001',0,0)"));
    row("cj", "2016-05-10", "20000001", "论语", "100001", 10, 100, 10);
    row("xs", "2016-06-03", "20000001", "论语", "100001", 2, 30, 8);
    stats::JxcFilter f;
    f.begin = QStringLiteral("2016-06-01");
    f.end = QStringLiteral("2016-06-30");
    const Figures current = filled(f);
    f.currentOnly = false;
    const Figures all = filled(f);
    // the list shows the goods' two entries, each with the goods' figures
    const QList<double> once{10, 25, 0, 0, 2, 30, 8, 20};
    EXPECT_EQ(current.value(QStringLiteral("20000001")), once + once);
    EXPECT_EQ(all, current);
}
