/*
 * Compares and realigns the places that hold a goods' quantity and cost: the ledger jxc_goodslist,
 * the warehouse rows jxc_kcsp and the goods record jxc_goods. checkSql builds the list of stock
 * rows that disagree with their last ledger row, and synchronise carries one figure over to the
 * other for listed rows. recompute re-threads the ledgers and derives the totals again, while
 * setAverageCost enters a cost by hand. bookStockMode decides whether kc_zsl or kc_sl is the
 * figure held against the ledger. The writing functions commit their transaction as the last step.
 */
#include "inventory/stocktools_post.h"
#include "foundation/datamodule.h"

#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/month_follow.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "inventory/stock_moves.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QSet>

namespace stocktools {

namespace {

using dmq::p;
// Six decimals is the precision of the stored quantities. Rounding a difference to it turns
// floating-point residue into exactly 0, which the test in synchronise relies on.
double r6(double v) { return db::roundHalfAway(v, 6); }

// The last ledger row of a goods in a warehouse, as every balance reader takes it.
const char* kLastRowId = "select l.id from jxc_goodslist l where l.g_sn=?1 and l.ck_sn=?2 "
                         "order by l.gl_kdrq desc,l.id desc limit 1";

void setGoodsKcFromStock(const QString& gSn)
{
    // The sum over no stock rows is null, so the outer coalesce sets 0 for goods without any.
    execSql(QStringLiteral("update jxc_goods set g_kc=coalesce((select round(sum(kc_sl),6) from jxc_kcsp k "
                           "where k.g_sn=jxc_goods.g_sn),0) where g_sn=?1"),
            {p(gSn)});
}

} // namespace

// Either parameter alone switches the mode on.
bool bookStockMode() { return isParaTrue(csSprk) || isParaTrue(csSpck); }

QString checkSql(const QString& ck, const QString& key, db::Params& ps)
{
    const QString stock = bookStockMode() ? QStringLiteral("b.kc_zsl") : QStringLiteral("b.kc_sl");
    // The join takes one ledger row per stock row: the latest date, and the highest id within that
    // date. A stock row without ledger rows drops out of the list. The tolerance is half of the
    // sixth decimal, so 10 against 10.0000004 counts as equal and 10 against 10.000001 is listed.
    QString sql = QStringLiteral(
        "select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.g_pjjj,b.kc_sl,b.kc_zsl,b.ck_sn,d.ck_name,a.gg_name,a.color_name,"
        "d.gl_kc,d.gl_kczje from jxc_kcsp b join jxc_goods a on a.g_sn=b.g_sn "
        "join jxc_goodslist d on d.id=(select l.id from jxc_goodslist l where l.g_sn=b.g_sn and l.ck_sn=b.ck_sn "
        "order by l.gl_kdrq desc,l.id desc limit 1) "
        "where abs(coalesce(%1,0)-coalesce(d.gl_kc,0))>0.0000005 and (")
                      .arg(stock);
    QStringList match;
    for (const char* c : {"a.g_sn", "a.g_name", "a.g_jm", "a.gg_name", "a.color_name", "d.ck_name"})
        match << QLatin1String(c) + likeContains(QStringLiteral(":key"));
    // The parenthesis must close here, before the warehouse condition. Otherwise "and" would bind
    // to the last "or" term only and matches from other warehouses would come through.
    sql += match.join(QStringLiteral(" or ")) + QLatin1Char(')');
    // Replaces whatever the caller had in ps. The warehouse parameter joins it only together with
    // its condition; an empty ck means all warehouses.
    ps = {{QStringLiteral("key"), likeKey(key)}};
    if (!ck.isEmpty()) {
        sql += QStringLiteral(" and b.ck_sn=:ck");
        ps.append({QStringLiteral("ck"), ck});
    }
    return sql + QStringLiteral(" order by a.g_sn,b.ck_sn,b.id");
}

void updateglist(const QString& gSn, const QString& ckSn, const QString& start)
{
    // The same walk as a posting's: the recompute writes the figures every re-thread writes.
    db::Transaction tr(ADOConn());
    // When recompute calls this, its own transaction is already open and this one nests inside it.
    books::rethread(gSn, ckSn, start);
    tr.commit();
}

void recompute(const QString& start, const QString& ck, const stockwin::ProgressFn& progress)
{
    db::Transaction tr(ADOConn());
    // Carry-forward rows restate a balance the rows before them already make up.
    // (The kind first: it is the row's first column, the name one of its last.)
    execSql(QStringLiteral("delete from jxc_goodslist where gl_flag='qc' and ghs_name in ('期初结转','库存同步')"));
    // The same fragment and parameter list serve both the delete and the pair query, so ?1 must
    // stay the only parameter in each of them.
    const QString inCk = ck.isEmpty() ? QString() : QStringLiteral(" and ck_sn=?1");
    const db::Params ckParam = ck.isEmpty() ? db::Params{} : db::Params{p(ck)};
    // Keeps the oldest stock row of each goods and warehouse: of ids 3 and 8 for one pair, 8 goes.
    // This has to precede the reading of the pairs, or one pair would be walked twice.
    execSql(QStringLiteral("delete from jxc_kcsp where id not in (select min(id) from jxc_kcsp group by g_sn,ck_sn)") + inCk,
            ckParam);
    struct Pair {
        QString g, w;
    };
    // All pairs are collected and the query goes out of scope before the walk starts, so the
    // re-threading does not run under an open cursor.
    std::vector<Pair> pairs;
    {
        db::DataSet k(&ADOConn());
        openQuerySql(k, QStringLiteral("select g_sn,ck_sn from jxc_kcsp where g_sn<>'00000000'") + inCk +
                            QStringLiteral(" order by ck_sn,g_sn"),
                     ckParam);
        for (k.first(); !k.eof(); k.next())
            pairs.push_back({k.fields(0).asString(), k.fields(1).asString()});
    }
    const int total = int(pairs.size());
    int done = 0;
    {
        // documents an earlier version left at another cost than their rows follow too
        const books::FollowEveryLeavingRow every(start);
        // The follow object above has to live through the whole loop; the inner block ends it
        // before the totals are written.
        for (const Pair& pr : pairs) {
            updateglist(pr.g, pr.w, start);
            // Counted after the pair is done, so the calls run from 1 to total.
            if (progress)
                progress(++done, total);
        }
    }
    // the goods' stock and the stock rows' sold quantities, written only where they differ
    execSql(QStringLiteral("update jxc_goods set g_kc=s.v from (select g_sn,round(sum(kc_sl),6) as v from jxc_kcsp "
                           "group by g_sn) s where s.g_sn=jxc_goods.g_sn and jxc_goods.g_kc is not s.v"));
    // Goods without stock rows form no group in the statement before and need this one to reach 0.
    // "is not" compares null as a value, so a null g_kc is also set, which <> would skip.
    execSql(QStringLiteral("update jxc_goods set g_kc=0 where g_kc is not 0 and "
                           "not exists (select 1 from jxc_kcsp k where k.g_sn=jxc_goods.g_sn)"));
    // Sold quantity is the sum over the xs and xt rows of the same goods and warehouse, or 0 when
    // there are none.
    execSql(QStringLiteral("update jxc_kcsp set kc_xssl=s.v from (select k.id,(select coalesce(round(sum(l.gl_sl),6),0) "
                           "from jxc_goodslist l where l.g_sn=k.g_sn and l.ck_sn=k.ck_sn and l.gl_flag in ('xs','xt')) as v "
                           "from jxc_kcsp k) s where s.id=jxc_kcsp.id and jxc_kcsp.kc_xssl is not s.v"));
    books::rebuildMonthRows(start.left(7), ck);
    tr.commit();
}

void synchronise(const std::vector<Listed>& rows, SyncWay way, const stockwin::ProgressFn& progress)
{
    const bool four = bookStockMode();
    db::Transaction tr(ADOConn());
    // Outside the mode kc_sl is the figure to follow. Copying it to kc_zsl first lets the
    // StockToLedger case below read kc_zsl in both modes.
    if (!four && way == SyncWay::StockToLedger)
        execSql(QStringLiteral("update jxc_kcsp set kc_zsl=kc_sl"));
    const QString today = inventory::today();
    QSet<QString> seen;
    const int total = int(rows.size());
    int done = 0;
    for (const Listed& row : rows) {
        // Reports the rows finished before this one, so skipped rows count as well; the call after
        // the loop brings it to total.
        if (progress)
            progress(done++, total);
        // The tab keeps pairs apart that would otherwise join to the same text, such as "1" with
        // "23" and "12" with "3".
        const QString key = row.gSn + QLatin1Char('\t') + row.ckSn;
        if (seen.contains(key))
            continue;   // duplicate stock rows of one warehouse are one balance
        seen.insert(key);
        db::DataSet k(&ADOConn());
        // Quantities are read again here, inside the transaction; of the listed row only the goods
        // and warehouse codes are used.
        openQuerySql(k, QStringLiteral("select coalesce(kc_sl,0),coalesce(kc_zsl,0) from jxc_kcsp where g_sn=?1 and ck_sn=?2 "
                                       "order by id limit 1"),
                     {p(row.gSn), p(row.ckSn)});
        db::DataSet l(&ADOConn());
        openQuerySql(l, QStringLiteral("select coalesce(gl_kc,0),coalesce(gl_kczje,0),ck_name from jxc_goodslist where id=(") +
                            QString::fromLatin1(kLastRowId) + QStringLiteral(")"),
                     {p(row.gSn), p(row.ckSn)});
        // Without both a stock row and a ledger row there is nothing to bring into line.
        if (k.isEmpty() || l.isEmpty())
            continue;
        const double kcSl = k.fields(0).asFloat(), kcZsl = k.fields(1).asFloat();
        const double glKc = l.fields(0).asFloat(), glKczje = l.fields(1).asFloat();
        const db::Params gw{p(row.gSn), p(row.ckSn)};
        switch (way) {
        case SyncWay::LedgerToStock:
            // In the mode only kc_zsl moves, and g_kc, being the sum of kc_sl, stays right.
            // Otherwise kc_sl changes too and the goods total has to be summed again.
            if (four) {
                execSql(QStringLiteral("update jxc_kcsp set kc_zsl=?3 where g_sn=?1 and ck_sn=?2"), gw + db::Params{p(glKc)});
            } else {
                execSql(QStringLiteral("update jxc_kcsp set kc_sl=?3,kc_zsl=?3 where g_sn=?1 and ck_sn=?2"),
                        gw + db::Params{p(glKc)});
                setGoodsKcFromStock(row.gSn);
            }
            break;
        case SyncWay::StockToLedger: {
            // The ledger gets one movement that brings its balance to the stock.
            const double d = r6(kcZsl - glKc);
            if (d == 0)
                break;
            // With stock 12, ledger 10 and g_pjjj 5, the row moves 2 worth 10, from a previous
            // balance of 10 to 12 worth 60. Its ghs_name is 同步, with 库存同步 only in the note, so the
            // delete in recompute, which looks at ghs_name, does not match it and the movement
            // remains.
            execSql(QStringLiteral(
                        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,"
                        "gl_dj,gl_pjjj,gl_taxdj,gl_sl,gl_sysl,gl_zje,gl_je,gl_lr,gl_dqkc,gl_tax,gl_taxje,gl_lsj,gl_dzl,"
                        "u_name,ghs_sn,gl_fdmc,gl_checker,a_name,ck_sn,ck_name,ghs_name,gl_sqsl,gl_sqje,gl_kc,gl_kczje,"
                        "gl_chkrq,gl_note) "
                        "select 'qc','',:d,g_sn,g_name,g_jm,dw_name,gg_name,color_name,"
                        "coalesce(g_pjjj,0),coalesce(g_pjjj,0),coalesce(g_pjjj,0),:q,:q,round(coalesce(g_pjjj,0)*:q,6),"
                        "round(coalesce(g_pjjj,0)*:q,6),0,0,0,0,0,1,'','','','',:a,:ck,:ckname,'同步',:sqsl,:sqje,:kc,"
                        "round(coalesce(g_pjjj,0)*:kc,6),:d,'库存同步' from jxc_goods where g_sn=:g"),
                    {{QStringLiteral(":d"), today},
                     {QStringLiteral(":q"), d},
                     {QStringLiteral(":a"), loginAName},
                     {QStringLiteral(":ck"), row.ckSn},
                     {QStringLiteral(":ckname"), l.fields(2).asString()},
                     {QStringLiteral(":sqsl"), glKc},
                     {QStringLiteral(":sqje"), glKczje},
                     {QStringLiteral(":kc"), kcZsl},
                     {QStringLiteral(":g"), row.gSn}});
            // its running columns as every re-thread writes them (the warehouse's own average)
            resetGoodsListCost(QString::number(ADOConn().lastInsertId()), QStringLiteral("0"));
            break;
        }
        // This case and the next copy one stock figure to the other and do nothing outside the
        // mode. Only BookToCurrent changes kc_sl, so only it sums the goods total again.
        case SyncWay::CurrentToBook:
            if (four)
                execSql(QStringLiteral("update jxc_kcsp set kc_zsl=?3 where g_sn=?1 and ck_sn=?2"), gw + db::Params{p(kcSl)});
            break;
        case SyncWay::BookToCurrent:
            if (four) {
                execSql(QStringLiteral("update jxc_kcsp set kc_sl=?3 where g_sn=?1 and ck_sn=?2"), gw + db::Params{p(kcZsl)});
                setGoodsKcFromStock(row.gSn);
            }
            break;
        }
    }
    if (progress)
        progress(total, total);
    tr.commit();
}

void setAverageCost(const QString& gSn, const QString& ck, double price)
{
    db::Transaction tr(ADOConn());
    const double pr = r6(price);
    // The code "-1" stands for all warehouses; any other value limits the change to that one.
    if (ck != QLatin1String("-1")) {
        execSql(QStringLiteral("update jxc_kcsp set kc_cbj=?1 where g_sn=?2 and ck_sn=?3"), {p(pr), p(gSn), p(ck)});
        // the ledger starts its average again at the cost; the stock row follows its last row
        books::recordHandCost(gSn, ck, pr);
        // and the warehouse's row of this month its value
        books::noteStockValueMoved(ck);
        // the goods' own average as every posting derives it from the stock rows
        books::followGoodsAverage(gSn);
        // Has to follow followGoodsAverage, since it copies the g_pjjj just derived.
        execSql(QStringLiteral("update jxc_goods set g_cbj=g_pjjj where g_sn=?1"), {p(gSn)});
    } else {
        execSql(QStringLiteral("update jxc_kcsp set kc_cbj=?1 where g_sn=?2"), {p(pr), p(gSn)});
        // every warehouse with a stock row or a ledger row of the goods
        db::DataSet w(&ADOConn());
        // The union removes duplicates, so each warehouse is handled once, including one that has
        // ledger rows but no stock row left.
        openQuerySql(w, QStringLiteral("select ck_sn from jxc_kcsp where g_sn=?1 and ck_sn is not null union "
                                       "select ck_sn from jxc_goodslist where g_sn=?1 and ck_sn is not null"),
                     {p(gSn)});
        for (w.first(); !w.eof(); w.next()) {
            books::recordHandCost(gSn, w.fields(0).asString(), pr);
            books::noteStockValueMoved(w.fields(0).asString());
        }
        // With one cost in every warehouse the average is that same price, so it is written
        // directly instead of being derived.
        execSql(QStringLiteral("update jxc_goods set g_pjjj=?1,g_cbj=?1 where g_sn=?2"), {p(pr), p(gSn)});
    }
    tr.commit();
}

} // namespace stocktools
