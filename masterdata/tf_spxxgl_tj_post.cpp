/*
 * Reads and writes the price and discount data behind the dialogs. For an adjustment,
 * loadPriceValues supplies the old values, and postPriceAdjustment writes the new ones together
 * with the log text from priceChangeText. For single-item discounts, fillCategoryPrices merges
 * stored and pending choices into the operator's rows of jxc_sptjtmp for display, and
 * postSingleDiscounts later writes the choices to jxc_dxdz. The other postings change many goods
 * at once, either in a loop under one transaction or with a single update statement.
 */
#include "masterdata/tf_spxxgl_tj_post.h"

#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/widgets.h"

namespace {

const QChar Q = QLatin1Char('"');

QString quoted(const QString& s) { return Q + s + Q; }

// "<what>" 由 "<old>" 调为 "<new>";
QString changePart(const QString& what, double old, double now)
{
    return quoted(what) + QStringLiteral("由") + quoted(plainNumber(old)) + QStringLiteral("调为") +
           quoted(plainNumber(now)) + QStringLiteral(";");
}

// Rounds to six decimals, halves away from zero: 0.3333 x 19.999 = 6.6656667 becomes 6.665667. The
// added 0.0 looks idle but turns -0.0 into 0.0.
double amount(double v) { return db::roundHalfAway(v, 6) + 0.0; }   // never a negative zero

} // namespace

QString plainNumber(double v) { return db::numberToText(v); }

bool loadPriceValues(const QString& gSn, PriceValues& out)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select g_jj,g_sj,g_dzll,g_jy,g_tjsp,g_tj,g_hyj,g_tjqx,g_ks,g_js from jxc_goods where g_sn=?"));
    q.addParam(gSn);
    q.open();
    // On false, out keeps whatever the caller had in it.
    if (q.isEmpty())
        return false;
    auto f = [&q](const char* name) { return q.fieldByName(QLatin1String(name)); };
    out.jj = f("g_jj").asFloat();
    out.sj = f("g_sj").asFloat();
    out.dzll = f("g_dzll").asFloat();
    out.jy = f("g_jy").asBoolean();
    out.tjsp = f("g_tjsp").asBoolean();
    out.tj = f("g_tj").asFloat();
    out.hyj = f("g_hyj").asFloat();
    out.tjqx = f("g_tjqx").asBoolean();
    out.ks = f("g_ks").asString();
    out.js = f("g_js").asString();
    return true;
}

QString priceChangeText(const PriceValues& old, const PriceValues& now)
{
    QString t;
    // The doubles are compared exactly, so an untouched field must arrive with its stored value;
    // one that was rounded on the way would be logged as a change. A g_sj going from 12.5 to 20
    // reads "预设售价"由"12.5"调为"20";.
    if (old.jj != now.jj)
        t += changePart(QStringLiteral("预设进价"), old.jj, now.jj);
    if (old.sj != now.sj)
        t += changePart(QStringLiteral("预设售价"), old.sj, now.sj);
    if (old.dzll != now.dzll)
        t += changePart(QStringLiteral("折扣率"), old.dzll, now.dzll);
    if (old.jy != now.jy) {
        t += now.jy ? QStringLiteral("由") + quoted(QStringLiteral("使用")) + QStringLiteral("调为") +
                          quoted(QStringLiteral("停止使用")) + QStringLiteral(";")
                    : QStringLiteral("由") + quoted(QStringLiteral("停止使用")) + QStringLiteral("调为") +
                          quoted(QStringLiteral("使用")) + QStringLiteral(";");
    }
    if (old.tjsp != now.tjsp) {
        if (now.tjsp) {
            t += QStringLiteral("调为") + quoted(QStringLiteral("特价商品")) + QStringLiteral(";");
            if (old.tj != now.tj)
                t += changePart(QStringLiteral("商品特价"), old.tj, now.tj);
            if (old.hyj != now.hyj)
                t += changePart(QStringLiteral("会员价"), old.hyj, now.hyj);
        } else {
            t += QStringLiteral("调为") + quoted(QStringLiteral("非特价商品")) + QStringLiteral(";");
        }
    }
    if (old.tjqx != now.tjqx) {
        if (now.tjqx)
            t += QStringLiteral("调为") + quoted(QStringLiteral("有特价期限")) + QStringLiteral(";") +
                 QStringLiteral("期限从") + quoted(now.ks) + QStringLiteral("至") + quoted(now.js) + QStringLiteral(".");
        else
            t += QStringLiteral("调为") + quoted(QStringLiteral("无特价期限")) + QStringLiteral(";");
    }
    return t;
}

void postPriceAdjustment(const QString& gSn, const PriceValues& old, const PriceValues& now)
{
    const QString text = priceChangeText(old, now);
    db::Transaction t(ADOConn());
    const QVariant noDate;   // NULL without a period
    // Parameters are bound by position, so the list must follow the set clause, with now.jj three
    // times at the start and the goods code last.
    execSql(QStringLiteral("update jxc_goods set g_jj=?,g_scjj=?,g_pjjj=?,g_sj=?,g_dzll=?,g_jy=?,g_tj=?,g_hyj=?,"
                           "g_tjsp=?,g_ks=?,g_js=?,g_tjqx=? where g_sn=?"),
            {{QString(), now.jj},
             {QString(), now.jj},
             {QString(), now.jj},
             {QString(), now.sj},
             {QString(), now.dzll},
             {QString(), now.jy ? 1 : 0},
             {QString(), now.tjsp ? now.tj : 0.0},
             {QString(), now.tjsp ? now.hyj : 0.0},
             {QString(), now.tjsp ? 1 : 0},
             {QString(), now.tjqx ? QVariant(now.ks) : noDate},
             {QString(), now.tjqx ? QVariant(now.js) : noDate},
             {QString(), now.tjqx ? 1 : 0},
             {QString(), gSn}});
    // Written before the same commit as the goods row, so the price and its log entry become final
    // together.
    execSql(QStringLiteral("insert into jxc_sptjb (g_sn,tj_rq,tj_nr,a_name) values (?,?,?,?)"),
            {{QString(), gSn}, {QString(), ui::todayText()}, {QString(), text}, {QString(), loginAName}});
    t.commit();
}

void fillCategoryPrices(const QString& gSn, bool goodsRules, const QMap<QString, double>& pending)
{
    db::Database& conn = ADOConn();
    db::Transaction t(conn);
    // Operators share this table and are told apart by a_name, so only the current operator's rows
    // are replaced.
    execSql(QStringLiteral("delete from jxc_sptjtmp where a_name=?"), {{QString(), loginAName}});

    PriceValues g;
    // An unknown goods code still produces the category rows, with price 0 and goods discount 1.
    if (!loadPriceValues(gSn, g))
        g = PriceValues{};
    const QString gName = getSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {{QString(), gSn}});

    // The category's single-item discount: a pending choice, else the stored one.
    QMap<QString, double> stored;
    {
        books::Stmt q(conn, "select hl_sn,hl_dxzk from jxc_dxdz where g_sn=?1 order by id");
        q.text(1, gSn);
        while (q.row())
            if (!stored.contains(q.s(0)))   // the first row of a grade counts
                stored.insert(q.s(0), q.d(1));
    }
    // Runs after the stored discounts are read, because insert overwrites and the pending choice
    // has to win.
    for (auto it = pending.begin(); it != pending.end(); ++it)
        stored.insert(it.key(), it.value());

    struct Category {
        QString sn, name;
        double zk;
    };
    // Ordinary customers are not read from jxc_hyfl; they are added here with an empty code and
    // discount 1. Being inserted first matters, since the dialog lists the rows by id.
    QList<Category> cats{{QString(), QStringLiteral("普通顾客"), 1.0}};
    {
        books::Stmt q(conn, "select hl_sn,hl_name,hl_zk from jxc_hyfl order by id");
        while (q.row())
            cats.append({q.s(0), q.s(1), q.d(2)});
    }

    books::Stmt ins(conn, "insert into jxc_sptjtmp (hl_sn,hl_name,g_name,sp_sj,sp_dzll,sp_zk,sp_dxdz,sp_zzzk,sp_tjsp,"
                          "sp_tj,sp_zzdj,a_name) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)");
    for (const Category& c : cats) {
        const bool has = stored.contains(c.sn);
        // value() gives 0 for a missing code, so d means something only when has is true.
        const double d = stored.value(c.sn);
        double zk = c.zk;
        // A single-item discount replaces the category's discount and is not multiplied with it.
        // At price 50, a category discount of 0.9 gives 45; with a single-item discount of 0.8 the
        // result is 40.
        double zzzk = has ? d : (c.sn.isEmpty() ? 1.0 : c.zk);
        double zzdj = amount(zzzk * g.sj);
        QString tjsp = QStringLiteral("否");
        const double special = c.sn.isEmpty() ? g.tj : g.hyj;
        if (goodsRules) {
            // A single-item discount of 1 lands here too. With a goods discount of 0.95, a price
            // of 50 becomes 47.5.
            if (zzzk == 1.0) {
                zzzk = g.dzll;
                zzdj = amount(g.dzll * g.sj);
            }
            // Comes last because it overrides both discounts. A special price of 0 leaves that
            // group on its discount: with tj 30, hyj 0 and price 50, ordinary customers pay 30
            // while a 0.9 grade pays 45.
            if (g.tjsp && special != 0) {
                tjsp = QStringLiteral("是");
                zk = 1;
                zzzk = 1;
                zzdj = special;
            }
        }
        // All twelve parameters are bound again for each category, so no value carries over from
        // the row before.
        ins.text(1, c.sn)
            .text(2, c.name)
            .text(3, gName)
            .num(4, g.sj)
            .num(5, g.dzll)
            .num(6, zk)
            .text(7, has ? plainNumber(d) : QStringLiteral("无"))
            .num(8, zzzk)
            .text(9, tjsp)
            .num(10, special)
            .num(11, zzdj)
            .text(12, loginAName)
            .run();
    }
    t.commit();
}

void postSingleDiscounts(const QString& gSn, const QMap<QString, double>& discounts)
{
    // Without this return, the goods item would be marked as having single-item discounts when
    // none were chosen.
    if (discounts.isEmpty())
        return;
    db::Transaction t(ADOConn());
    for (auto it = discounts.begin(); it != discounts.end(); ++it) {
        const Params p{{QString(), gSn}, {QString(), it.key()}};
        // The old rows must go first: fillCategoryPrices takes the first row of a grade by id, so
        // a row merely added behind an old one would have no effect.
        execSql(QStringLiteral("delete from jxc_dxdz where g_sn=? and hl_sn=?"), p);
        execSql(QStringLiteral("insert into jxc_dxdz (g_sn,hl_sn,hl_dxzk) values (?,?,?)"),
                {{QString(), gSn}, {QString(), it.key()}, {QString(), it.value()}});
    }
    execSql(QStringLiteral("update jxc_goods set g_dxdz=1 where g_sn=?"), {{QString(), gSn}});
    t.commit();
}

void postGoodsDiscount(const QList<qint64>& goodsIds, double dzll)
{
    // The goods change together at one commit; an empty list changes nothing.
    db::Transaction t(ADOConn());
    for (qint64 id : goodsIds)
        execSql(QStringLiteral("update jxc_goods set g_dzll=? where id=?"), {{QString(), dzll}, {QString(), id}});
    t.commit();
}

void postClassDiscount(const QString& gcSn, double dzll)
{
    // The trailing % makes this a prefix match: class 01 also reaches 0101. In SQL the escape
    // character is a single backslash.
    execSql(QStringLiteral("update jxc_goods set g_dzll=? where gc_sn like ? escape '\\'"),
            {{QString(), dzll}, {QString(), likeKey(gcSn) + QLatin1Char('%')}});
}

void postPriceLevel(int target, int base, double factor, bool allGoods, const QString& gcSn)
{
    // The order of both lists must match the entries of comTarget and comBase in TF_Spxxgl_Pfj.
    static const char* targets[] = {"g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_lsj"};
    static const char* bases[] = {"g_sj", "g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_lsj"};
    // Keeps the indexes inside the arrays. Column names cannot be bound as parameters, so they
    // come only from these fixed lists.
    if (target < 0 || target > 5 || base < 0 || base > 6)
        return;
    // A NULL base price counts as 0, so the target becomes 0 and not NULL. Target and base may be
    // the same column: g_sj1 of 10 with factor 1.1 becomes 11, and a second run multiplies again.
    QString sql = QStringLiteral("update jxc_goods set %1=round3(coalesce(%2,0)*?,6)")
                      .arg(QLatin1String(targets[target]), QLatin1String(bases[base]));
    Params p{{QString(), factor}};
    if (!allGoods) {
        // The class placeholder follows the factor's, so its parameter is appended second.
        sql += QStringLiteral(" where gc_sn=?");
        p.append({QString(), gcSn});
    }
    execSql(sql, p);
}
