/*
 * Posts loss and overflow reports to the ledger and takes them back, with one code path for both:
 * a Kind supplies the table names, column prefix and sign from which the SQL texts are built.
 * audit marks the header, writes the ledger rows, then carries stock, goods and month totals
 * forward from what ledgerMoves reads back for the number. unCheck reads the same moves and
 * applies them negated before it deletes the rows. Each direction runs in one db::Transaction;
 * unAudit puts its checks and its question ahead of that.
 */
#include "inventory/bsby_post.h"
#include "foundation/doc_limits.h"
#include "foundation/master_use.h"
#include "foundation/datamodule.h"
#include "inventory/stock_moves.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/oplog.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

using namespace inventory;

namespace bsby {

namespace {
using dmq::p;
} // namespace

const Kind& loss()
{
    // The values follow the field order of Kind. The "-" is pasted in front of quantity and amount
    // in insertLedger, so a line of 5 pieces is posted as -5.
    static const Kind k{QStringLiteral("bs"), QStringLiteral("BS"), QStringLiteral("jxc_bsd"), QStringLiteral("jxc_bssp"),
                        QStringLiteral("bs_bsrq"), QStringLiteral("-"), QStringLiteral("商品报损"),
                        QStringLiteral("报损单"), QStringLiteral("商品报损单")};
    return k;
}

const Kind& overflow()
{
    static const Kind k{QStringLiteral("by"), QStringLiteral("BY"), QStringLiteral("jxc_byd"), QStringLiteral("jxc_bysp"),
                        QStringLiteral("by_byrq"), QString(), QStringLiteral("商品报溢"),
                        QStringLiteral("报溢单"), QStringLiteral("商品报溢单")};
    return k;
}

// Whatever does not start with "BY" counts as a loss, an empty number included.
const Kind& kindOf(const QString& djh) { return djh.startsWith(QLatin1String("BY")) ? overflow() : loss(); }

namespace {

// The %n places take names from the Kind, the ?n places bound values. Quantity and amount carry
// the kind's sign, while gl_sysl takes the line's quantity as entered. Goods are joined strictly,
// so a row is written just for lines whose goods code exists in jxc_goods.
void insertLedger(const Kind& k, const QString& djh, qint64 headerId, const QString& day)
{
    // The handler and the warehouse only lend their names: a deleted one leaves the
    // name empty rather than auditing the report with nothing posted.
    const QString sql =
        QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,gl_dj,gl_sl,"
            "gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,gl_kczje,"
            "gl_sqsl,gl_sqje,gl_tax,gl_taxje,gl_lsj,gl_pjjj,gl_checker,gl_chkrq,gl_note,gl_taxdj,gl_je) "
            "select ?1,?2,h.%1,g.g_sn,g.g_name,g.g_jm,g.dw_name,g.gg_name,g.color_name,l.%2_dj,%3l.%2_sl,%3l.%2_zje,0,1,"
            "coalesce(u.u_name,''),l.a_name,h.ck_sn,coalesce(c.ck_name,''),'',?3,l.%2_sl,'',0,0,0,0,0,0,0,0,g.g_pjjj,"
            "?4,?5,h.%2_note,l.%2_dj,%3l.%2_zje "
            "from %4 l join jxc_goods g on g.g_sn=l.g_sn join %5 h on h.id=?6 "
            "left join jxc_user u on u.u_sn=h.u_sn left join jxc_ckxx c on c.ck_sn=h.ck_sn "
            "where l.gl_djh=?2 order by l.id")
            .arg(k.dateCol, k.k, k.sign, k.lines, k.header);
    execSql(sql, {p(k.k), p(djh), p(k.kindText), p(loginAName), p(day), p(headerId)});
}

void audit(const Kind& k, const QString& djh)
{
    const QString day = today();
    db::DataSet h(&ADOConn());
    // Several headers can share a number; the one with the lowest id is the one audited, and its
    // date, warehouse and handler are used throughout.
    h.setSql(QStringLiteral("select id,%1,u_sn,%2,ck_sn from %3 where gl_djh=?1 order by id")
                 .arg(k.col("status"), k.dateCol, k.header));
    h.addParam(djh);
    h.open();
    if (h.eof())
        return;
    const qint64 headerId = h.fields(0).asInteger();
    const QString status = h.fields(1).asString();
    const QString uSn = h.fields(2).asString();
    const QString date = h.fields(3).asString();
    const QString ckSn = h.fields(4).asString();
    h.close();
    // Stops a second audit of the same report from posting its goods twice.
    if (status == QLatin1String("1"))
        return;
    masteruse::requireExisting(k.isLoss() ? QStringLiteral("报损单") : QStringLiteral("报溢单"), djh,
                               {{masteruse::Kind::Warehouse, ckSn}});
    doclimits::check(k.isLoss() ? doclimits::Doc::Bs : doclimits::Doc::By, djh, doclimits::Step::Audit);

    ui::Working working;
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update %1 set %2=1,%3=?1,%4=?2 where id=?3")
                .arg(k.header, k.col("status"), k.col("checker"), k.col("chkrq")),
            {p(loginAName), p(day), p(headerId)});
    // The audited header already has status 1 here, so this removes just the other, still pending
    // headers of the number. Run before the update, it would delete the report itself.
    execSql(QStringLiteral("delete from %1 where %2=0 and gl_djh=?1").arg(k.header, k.col("status")), {p(djh)});
    // A loss takes its goods out at the warehouse's average where it stands in the
    // ledger: that is what the stock's value falls by, and the expense booked for it
    // (each line's amount to the cent, the price with its decimals).
    if (k.isLoss())
        execSql(QStringLiteral("update jxc_bssp set bs_dj=%1,bs_zje=round3(%1*coalesce(bs_sl,0),2) where gl_djh=?1")
                    .arg(leavingCostSql(QStringLiteral("jxc_bssp.g_sn"), QStringLiteral("?2"), QStringLiteral("?3"))),
                {p(djh), p(ckSn), p(date)});
    // Has to follow the re-pricing of a loss, because it copies price and amount from the lines as
    // they stand now.
    insertLedger(k, djh, headerId, day);
    books::returnToPlaces(djh);

    // The month is that of the report's own date, not of the audit day: a report dated in March
    // and audited in April changes March's totals.
    const QString month = monthOf(date);
    updateKcjs(month);
    // Read back from the rows just inserted, so the sign is already in them: a loss of 5 comes as
    // -5, and adding it lowers the stock.
    const std::vector<LedgerMove> moves = ledgerMoves(djh);
    for (const LedgerMove& m : moves) {
        if (stockRowExists(m.gSn, m.ckSn))
            addStock(m.gSn, m.ckSn, m.sl);
        else
            insertStockRow(m.gSn, m.ckSn, m.sl, m.dj);
        addGoodsKc(m.gSn, m.sl);
        addMonth(month, m.ckSn, m.sl, m.zje);
        resetGoodsListCost(QString::number(m.id), QStringLiteral("0"));
    }
    writeLog(QStringLiteral("增加已审核") + k.logName + djh + QStringLiteral("，共") + QString::number(moves.size()) +
             QStringLiteral("种商品"));
    // What the rows took out once threaded (a row's re-thread may have moved its cost).
    double s = 0;
    for (const LedgerMove& m : ledgerMoves(djh))
        s += m.zje;
    // The report's kind decides: an overflow of lines entered negative is still an income.
    addCostDifference(djh, date, s, uSn, k.costNote(djh), k.isLoss() ? CostKind::Expense : CostKind::Income);
    tr.commit();
}

} // namespace

// The caller fixes the kind here, whereas unCheck derives it from the number's prefix, so the
// number passed must bear the prefix that fits.
void checkDJ(const QString& djh) { audit(loss(), djh); }

void checkDJBy(const QString& djh) { audit(overflow(), djh); }

bool unAudit(const QString& djh)
{
    const Kind& k = kindOf(djh);
    if (!passPdGate(checkPdBeforeUnAudit(djh)))
        return false;
    // unCheck addresses a report by its number alone and would reset a pending header of the same
    // number along with the audited one, so such a number is turned away before the question.
    if (!getSqlValue(QStringLiteral("select gl_djh from %1 where %2=0 and gl_djh=?1").arg(k.header, k.col("status")),
                     {p(djh)})
             .isEmpty())
        return false;
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前选中的已审核单据：") + djh + QStringLiteral("，确认吗？")))
        return false;
    unCheck(djh);
    return true;
}

void unCheck(const QString& djh)
{
    const Kind& k = kindOf(djh);
    db::Transaction tr(ADOConn());
    writeLog(QStringLiteral("取消审核") + k.logName + djh);
    books::rememberPlaces(djh);
    // Status descending puts the audited header ahead of a pending one with the same number, whose
    // date may lie in another month. The month must be the one audit added to, or the totals of
    // two months go wrong.
    const QString month = monthOf(getSqlValue(
        QStringLiteral("select %1 from %2 where gl_djh=?1 order by %3 desc,id limit 1")
            .arg(k.dateCol, k.header, k.col("status")),
        {p(djh)}));
    // The exact opposite of audit's loop: a loss row of -5 adds 5 back to warehouse and goods, and
    // the amount leaves the month with its sign turned.
    for (const LedgerMove& m : ledgerMoves(djh)) {
        addStock(m.gSn, m.ckSn, -m.sl);
        addGoodsKc(m.gSn, -m.sl);
        addMonth(month, m.ckSn, -m.sl, -m.zje);
        takeOutLedgerRow(m.id);
    }
    execSql(QStringLiteral("update %1 set %2=0,%3='',%4='' where gl_djh=?1")
                .arg(k.header, k.col("status"), k.col("checker"), k.col("chkrq")),
            {p(djh)});
    // Must stay behind the loop, since ledgerMoves needs the rows to know what to give back.
    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh=?1"), {p(djh)});
    // The note has to be the same text audit booked with, so rewording costNote or a title would
    // also touch reports audited before the change.
    removeCostDifference(djh, k.costNote(djh));
    tr.commit();
}

} // namespace bsby
