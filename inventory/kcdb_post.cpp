#include "inventory/kcdb_post.h"
#include "foundation/doc_limits.h"
#include "foundation/master_use.h"
#include "foundation/datamodule.h"
#include "inventory/stock_moves.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/hooks.h"

using namespace inventory;

namespace kcdb {

namespace {

using dmq::p;

// Lines imported from a workbook carry no price until edited. They are priced as
// the goods picker prices a line (the goods' average cost, the sale price beside
// it), so the ledger, the stock-row insert and the fallback cost all have one.
void priceUnpricedLines(const QString& djh)
{
    execSql(QStringLiteral("update jxc_dbsp set "
                           "db_dj=coalesce((select g_pjjj from jxc_goods g where g.g_sn=jxc_dbsp.g_sn),0),"
                           "db_sj=coalesce(db_sj,(select g_sj from jxc_goods g where g.g_sn=jxc_dbsp.g_sn),0) "
                           "where gl_djh=?1 and db_dj is null"),
            {p(djh)});
    const QString total = csDbdj == QLatin1String("1") ? QStringLiteral("db_sj") : QStringLiteral("db_dj");
    execSql(QStringLiteral("update jxc_dbsp set db_zje=round(%1*coalesce(db_sl,0),6) where gl_djh=?1 and db_zje is null")
                .arg(total),
            {p(djh)});
}

// One side of the transfer: one ledger row per line in line order. The handler and
// the warehouse only lend their names, so a deleted one leaves the name empty
// instead of dropping the side's rows (which would audit the transfer unposted).
void insertSide(const QString& djh, qint64 headerId, bool incoming, const QString& day)
{
    const QString sign = incoming ? QString() : QStringLiteral("-");
    const QString ck = incoming ? QStringLiteral("ck_in") : QStringLiteral("ck_out");
    const QString sql =
        QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,gl_dj,gl_sl,"
            "gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,gl_kczje,"
            "gl_sqsl,gl_sqje,gl_tax,gl_taxje,gl_lsj,gl_pjjj,gl_checker,gl_chkrq,gl_note,gl_taxdj,gl_je) "
            "select 'db',?1,h.db_dbrq,g.g_sn,g.g_name,g.g_jm,g.dw_name,g.gg_name,g.color_name,l.db_dj,%1l.db_sl,"
            "%1l.db_dj*l.db_sl,0,1,coalesce(u.u_name,''),l.a_name,h.%2,coalesce(c.ck_name,''),'',?2,l.db_sl,'',"
            "0,0,0,0,0,0,0,0,g.g_pjjj,?3,?4,h.db_note,l.db_dj,%1l.db_dj*l.db_sl "
            "from jxc_dbsp l join jxc_goods g on g.g_sn=l.g_sn join jxc_kcdbd h on h.id=?5 "
            "left join jxc_user u on u.u_sn=h.u_sn left join jxc_ckxx c on c.ck_sn=h.%2 "
            "where l.gl_djh=?1 order by l.id")
            .arg(sign, ck);
    execSql(sql, {p(djh), p(incoming ? QStringLiteral("调拨入库") : QStringLiteral("调拨出库")), p(loginAName), p(day),
                  p(headerId)});
    // the amounts rounded after, over the new rows (no function in the insert's select)
    roundNewLedgerRows(QStringLiteral("gl_zje=round3(gl_zje,6),gl_je=round3(gl_je,6)"));
}

} // namespace

void checkDj(const QString& djh)
{
    const QString day = today();
    db::DataSet h(&ADOConn());
    h.setSql(QStringLiteral("select id,db_status,ck_out,db_dbrq,ck_in from jxc_kcdbd where gl_djh=?1 order by id desc"));
    h.addParam(djh);
    h.open();
    if (h.eof())
        return;
    const qint64 headerId = h.fieldByName(QStringLiteral("id")).asInteger();
    const QString status = h.fieldByName(QStringLiteral("db_status")).asString();
    const QString ckOut = h.fieldByName(QStringLiteral("ck_out")).asString();
    const QString date = h.fieldByName(QStringLiteral("db_dbrq")).asString();
    const QString ckIn = h.fieldByName(QStringLiteral("ck_in")).asString();
    h.close();
    if (status == QLatin1String("1"))
        return;
    masteruse::requireExisting(QStringLiteral("调拨单"), djh,
                               {{masteruse::Kind::Warehouse, ckOut}, {masteruse::Kind::Warehouse, ckIn}});
    doclimits::check(doclimits::Doc::Kcdb, djh, doclimits::Step::Audit);

    if (!confirmFkc(checkFkc(djh, ckOut, QStringLiteral("DB"))))
        return;

    ui::Working working;
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update jxc_kcdbd set db_status=1,db_checker=?1,db_chkrq=?2 where id=?3"),
            {p(loginAName), p(day), p(headerId)});
    execSql(QStringLiteral("delete from jxc_kcdbd where db_status=0 and gl_djh=?1"), {p(djh)});
    priceUnpricedLines(djh);
    // The goods leave at the sending warehouse's average where the transfer stands in
    // its ledger, and come in at the same cost, so the value moves whole.
    const QString cost = leavingCostSql(QStringLiteral("jxc_dbsp.g_sn"), QStringLiteral("?2"), QStringLiteral("?3"));
    execSql(QStringLiteral("update jxc_dbsp set db_dj=%1").arg(cost) +
                (csDbdj == QLatin1String("1") ? QString() : QStringLiteral(",db_zje=round3(%1*coalesce(db_sl,0),6)").arg(cost)) +
                QStringLiteral(" where gl_djh=?1"),
            {p(djh), p(ckOut), p(date)});
    insertSide(djh, headerId, true, day);
    insertSide(djh, headerId, false, day);
    books::returnToPlaces(djh);

    const QString month = monthOf(date);
    updateKcjs(month);
    const std::vector<LedgerMove> moves = ledgerMoves(djh);
    for (const LedgerMove& m : moves) {
        // the stock row's cost is the ledger's, which the re-thread gives it
        if (!stockRowExists(m.gSn, m.ckSn))
            insertStockRow(m.gSn, m.ckSn, m.sl, m.dj);
        else
            addStock(m.gSn, m.ckSn, m.sl);
        addMonth(month, m.ckSn, m.sl, m.je);
        resetGoodsListCost(QString::number(m.id), QStringLiteral("0"));
    }
    writeLog(QStringLiteral("增加已审核库存调拨单") + djh + QStringLiteral("，共") +
             db::numberToText(double(moves.size()) / 2) + QStringLiteral("种商品"));
    tr.commit();
}

bool unAudit(const QString& djh)
{
    if (!passPdGate(checkPdBeforeUnAudit(djh)))
        return false;
    if (!getSqlValue(QStringLiteral("select gl_djh from jxc_kcdbd where db_status=0 and gl_djh=?1"), {p(djh)}).isEmpty())
        return false;
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前选中的已审核单据：") + djh + QStringLiteral("，确认吗？")))
        return false;
    unCheck(djh);
    return true;
}

void unCheck(const QString& djh)
{
    db::Transaction tr(ADOConn());
    writeLog(QStringLiteral("取消审核库存调拨单") + djh);
    books::rememberPlaces(djh);
    const QString month = monthOf(getSqlValue(
        QStringLiteral("select db_dbrq from jxc_kcdbd where gl_djh=?1 order by db_status desc,id desc limit 1"),
        {p(djh)}));
    for (const LedgerMove& m : ledgerMoves(djh)) {
        addStock(m.gSn, m.ckSn, -m.sl);
        addMonth(month, m.ckSn, -m.sl, -m.je);
        takeOutLedgerRow(m.id);
    }
    execSql(QStringLiteral("update jxc_kcdbd set db_status=0,db_chkrq='',db_checker='' where gl_djh=?1"), {p(djh)});
    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh=?1"), {p(djh)});
    tr.commit();
}

} // namespace kcdb
