/*
 * Books, restates and removes the stock a goods starts with in a warehouse, keeping its stock row,
 * the goods' total and prices, the month totals and the ledger in step. Each of the four writing
 * actions opens its own transaction and commits as its last write, so an early return leaves
 * nothing behind. Single and batch openings both go through open(), which relies on updateKcjs()
 * having run for the month. A change overwrites the stock row and the opening ledger row, but
 * moves the totals only by the difference from the old values, which are therefore read first.
 */
#include "inventory/qcjz_post.h"
#include "foundation/datamodule.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/oplog.h"
#include "inventory/stock_moves.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <vector>

namespace qcjz {

namespace {

using dmq::p;
// Quantities, costs and amounts are rounded to six decimals before they are stored, so that long
// sums do not gather floating-point remainders.
double r6(double v) { return db::roundHalfAway(v, 6); }

// The quantity is a change and the cost a new value: g_kc is moved by kcDelta, while the three
// prices are overwritten. With g_kc at 10, an opening restated from 4 to 6 passes 2 and leaves 12.
// A null g_kc counts as 0.
void setGoodsPrices(const QString& gSn, double kcDelta, double c)
{
    execSql(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?1,6),g_jj=?2,g_scjj=?2,g_pjjj=?2 "
                           "where g_sn=?3"),
            {p(kcDelta), p(r6(c)), p(gSn)});
}

// The opening ledger row, copied from the goods' row whose g_jj was just set to c.
void insertOpeningRow(const QString& gSn, const QString& ckSn, const QString& ckName, double q)
{
    const QString today = inventory::today();
    // The empty number and the name 期初建账 are what the other methods go by: hadBusiness() passes
    // over rows without a number, and the change, the re-thread and the delete find this row by
    // that name. At a cost of 2.5, 4 pieces give amounts of 10. Without a goods row the select
    // yields nothing and no ledger row is made.
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,"
                "gl_dj,gl_sl,gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,"
                "gl_dqkc,gl_sqsl,gl_sqje,gl_tax,gl_taxje,gl_lsj,gl_kc,gl_pjjj,gl_kczje,gl_checker,gl_chkrq,"
                "gl_note,gl_taxdj,gl_je) "
                "select 'qc','',:d,g_sn,g_name,g_jm,dw_name,gg_name,color_name,"
                "g_jj,:q,round(g_jj*:q,6),0,1,:u,:a,:ck,:ckname,'','期初建账',:q,'',"
                "0,0,0,0,0,0,:q,g_jj,round(g_jj*:q,6),:a,:d,g_bz,g_jj,round(g_jj*:q,6) "
                "from jxc_goods where g_sn=:g"),
            {{QStringLiteral(":d"), today},
             {QStringLiteral(":q"), r6(q)},
             {QStringLiteral(":u"), getDefaultUserName()},
             {QStringLiteral(":a"), loginAName},
             {QStringLiteral(":ck"), ckSn},
             {QStringLiteral(":ckname"), ckName},
             {QStringLiteral(":g"), gSn}});
}

// One opening, inside the caller's transaction; the month rows already exist.
void open(const QString& month, const QString& gSn, const QString& ckSn, const QString& ckName, double q, double c)
{
    inventory::addMonth(month, ckSn, q, r6(q * c));
    inventory::insertStockRow(gSn, ckSn, q, c);
    setGoodsPrices(gSn, q, c);
    // Comes after setGoodsPrices(), because the row takes its cost from g_jj, and directly before
    // lastInsertId() is read, because that id tells the re-thread where to start.
    insertOpeningRow(gSn, ckSn, ckName, q);
    // rows of the warehouse dated after today (or left without a stock row) thread on from it
    resetGoodsListCost(QString::number(ADOConn().lastInsertId()), QStringLiteral("0"));
}

// The warehouse's opening restated: a cost set by hand before gives way to it, and the
// ledger threads again from its opening row.
void restateOpening(const QString& gSn, const QString& ckSn)
{
    books::forgetHandCosts(gSn, ckSn);
    // Should several rows match, the earliest by date and then by id is taken, so the re-thread
    // covers whatever follows it.
    const QString id = getSqlValue(QStringLiteral("select id from jxc_goodslist where g_sn=?1 and ck_sn=?2 and "
                                                  "ghs_name='期初建账' order by gl_kdrq,id limit 1"),
                                   {p(gSn), p(ckSn)});
    // Without an opening row there is no point to thread from, and the ledger is left as it is.
    if (!id.isEmpty())
        resetGoodsListCost(id, QStringLiteral("0"));
}

} // namespace

// A null number counts as an empty one, so the opening row itself is not taken for business.
bool hadBusiness(const QString& gSn, const QString& ckSn)
{
    return !getSqlValue(QStringLiteral("select 1 from jxc_goodslist where g_sn=?1 and ck_sn=?2 "
                                       "and coalesce(gl_djh,'')<>'' limit 1"),
                        {p(gSn), p(ckSn)})
                .isEmpty();
}

bool addOpening(const QString& gSn, const QString& ckSn, const QString& ckName, double q, double c)
{
    db::Transaction tr(ADOConn());
    // Tested inside the transaction and before the first write; a second opening would add its
    // quantity to the goods and month totals again.
    if (inventory::stockRowExists(gSn, ckSn))
        return false;
    const QString month = inventory::monthOf(inventory::today());
    updateKcjs(month);
    open(month, gSn, ckSn, ckName, q, c);
    tr.commit();
    return true;
}

bool modifyOpening(const QString& gSn, const QString& ckSn, double q, double c)
{
    db::Transaction tr(ADOConn());
    // Once a numbered document has moved the goods here, the stock row no longer holds the bare
    // opening, and the old quantity and cost could not be read from it below.
    if (!inventory::stockRowExists(gSn, ckSn) || hadBusiness(gSn, ckSn))
        return false;
    // The old opening as the stock row holds it.
    const double q0 = getSqlValue(QStringLiteral("select coalesce(kc_sl,0) from jxc_kcsp where g_sn=?1 and ck_sn=?2"),
                                  {p(gSn), p(ckSn)})
                          .toDouble();
    // Like the old quantity, the old cost has to be read before the update below overwrites it.
    const double c0 = getSqlValue(QStringLiteral("select coalesce(kc_cbj,0) from jxc_kcsp where g_sn=?1 and ck_sn=?2"),
                                  {p(gSn), p(ckSn)})
                          .toDouble();
    const QString month = inventory::monthOf(inventory::today());
    updateKcjs(month);
    execSql(QStringLiteral("update jxc_kcsp set kc_cbj=?1,kc_sl=?2,kc_zsl=?2 where g_sn=?3 and ck_sn=?4"),
            {p(r6(c)), p(r6(q)), p(gSn), p(ckSn)});
    // Only the opening row: a synchronisation row has no number either.
    const double v = r6(q * c);
    // The row's date is not touched, so it keeps its place in the ledger for the re-thread that
    // follows.
    execSql(QStringLiteral("update jxc_goodslist set gl_dj=?1,gl_sl=?2,gl_zje=?3,gl_pjjj=?1,gl_kc=?2,gl_taxdj=?1,"
                           "gl_kczje=?3,gl_je=?3,gl_sysl=?2 where g_sn=?4 and ck_sn=?5 and coalesce(gl_djh,'')='' "
                           "and ghs_name='期初建账'"),
            {p(r6(c)), p(r6(q)), p(v), p(gSn), p(ckSn)});
    setGoodsPrices(gSn, q - q0, c);
    restateOpening(gSn, ckSn);
    // Only the difference goes into the month: from 10 pieces at 2 to 12 at 2.5 the amounts are 20
    // and 30, so 2 pieces and 10 in value are added.
    inventory::addMonth(month, ckSn, q - q0, v - r6(q0 * c0));
    tr.commit();
    return true;
}

void deleteOpening(const QString& gSn, const QString& ckSn, const QString& gName)
{
    db::Transaction tr(ADOConn());
    db::DataSet k(&ADOConn());
    k.setSql(QStringLiteral("select kc_sl,kc_cbj from jxc_kcsp where g_sn=?1 and ck_sn=?2 order by id limit 1"));
    k.addParam(gSn);
    k.addParam(ckSn);
    k.open();
    // A missing row or a null quantity becomes "0", which gives the log a figure and makes the
    // totals below move by nothing.
    const QString s = k.isEmpty() || k.fields(0).isNull() ? QStringLiteral("0") : k.fields(0).asString();
    const double cbj = k.isEmpty() ? 0.0 : k.fields(1).asFloat();
    k.close();
    writeLog(QStringLiteral("删除期初建账商品数据商品编号：") + gSn + QStringLiteral("，商品名称：") + gName +
             QStringLiteral("，操作员：") + loginAName + QStringLiteral("，仓库编号：") + ckSn +
             QStringLiteral("，库存数量：") + s);
    // Quantity and cost were read above because they are gone after this.
    execSql(QStringLiteral("delete from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {p(gSn), p(ckSn)});
    const QString month = inventory::monthOf(inventory::today());
    updateKcjs(month);
    const double sl = s.toDouble();
    // The value goes out at the stock row's own cost: 5 pieces at 3 take 5 and 15 off the month.
    if (sl != 0)
        inventory::addMonth(month, ckSn, -sl, -r6(sl * cbj));
    inventory::addGoodsKc(gSn, -sl);
    // Only rows bearing the opening's name go; other ledger rows of the goods stay.
    execSql(QStringLiteral("delete from jxc_goodslist where g_sn=?1 and ck_sn=?2 and ghs_name='期初建账'"),
            {p(gSn), p(ckSn)});
    books::forgetHandCosts(gSn, ckSn);
    tr.commit();
}

int batchOpening(const QString& ckSn, const QString& ckName, double q, const QString& classCode, bool allGoods,
                 const stockwin::ProgressFn& progress)
{
    db::Transaction tr(ADOConn());
    struct Goods {
        QString sn;
        double jj;
    };
    // The list is read in full before the first opening: open() adds rows to jxc_kcsp, which the
    // query itself looks at, and the progress needs the total beforehand.
    std::vector<Goods> todo;
    {
        db::DataSet g(&ADOConn());
        // The null test matters: in SQL a single null inside "not in" keeps the condition from
        // ever being true, and no goods would be found.
        QString sql = QStringLiteral("select g_sn,coalesce(g_jj,0) from jxc_goods where g_sn<>'00000000' and g_sn not in "
                                     "(select g_sn from jxc_kcsp where ck_sn=?1 and g_sn is not null)");
        db::Params ps{p(ckSn)};
        // The flag alone decides; with allGoods set, classCode is not looked at.
        if (!allGoods) {
            sql += QStringLiteral(" and gc_sn=?2");
            ps << p(classCode);
        }
        openQuerySql(g, sql + QStringLiteral(" order by g_sn"), ps);
        for (g.first(); !g.eof(); g.next())
            todo.push_back({g.fields(0).asString(), g.fields(1).asFloat()});
    }
    const QString month = inventory::monthOf(inventory::today());
    if (!todo.empty())
        updateKcjs(month);
    const int total = int(todo.size());
    int done = 0;
    for (const Goods& g : todo) {
        open(month, g.sn, ckSn, ckName, q, g.jj);
        // Reports 1 up to total, each after its goods is written but while the transaction is
        // still open, so nothing reported is final until the commit.
        if (progress)
            progress(++done, total);
    }
    tr.commit();
    return total;
}

} // namespace qcjz
