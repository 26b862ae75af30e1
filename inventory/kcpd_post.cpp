#include "inventory/kcpd_post.h"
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

namespace kcpd {

namespace {

using dmq::p;

QString costNote(const QString& djh) { return QStringLiteral("商品盘点单") + djh + QStringLiteral("成本差额"); }

} // namespace

QString getPdMsg(const QString& djh, const QString& pdRq)
{
    const QString n = getSqlValue(
        QStringLiteral("select gl_djh from jxc_goodslist where gl_djh<>'' and gl_kdrq>?1 and g_sn in "
                       "(select distinct g_sn from jxc_kcpdsp where gl_djh=?2) order by id limit 1"),
        {p(pdRq + QStringLiteral(" 23:59:59")), p(djh)});
    if (n.isEmpty())
        return QString();
    return QStringLiteral("在【") + pdRq + QStringLiteral("】日期之后盘点的商品已发生业务，，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("单号为：【") + n + QStringLiteral("】，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("不能盘点，该盘点单 ") + djh + QStringLiteral(" 已作废！");
}

QString getPdMsg2(const QString& djh, const QString& pdRq)
{
    QString last = getSqlValue(QStringLiteral("select id from jxc_goodslist where gl_djh=?1 order by id desc limit 1"),
                               {p(djh)});
    if (last.isEmpty())
        last = QStringLiteral("0");
    const QString n = getSqlValue(
        QStringLiteral("select gl_djh from jxc_goodslist where gl_kdrq>=?1 and id>?2 and g_sn in "
                       "(select distinct g_sn from jxc_kcpdsp where gl_djh=?3) order by id limit 1"),
        {p(pdRq + QStringLiteral(" 23:59:59")), p(last.toLongLong()), p(djh)});
    if (n.isEmpty())
        return QString();
    return QStringLiteral("在【") + pdRq + QStringLiteral("】日期之后盘点商品已发生业务，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("单号为：【") + n + QStringLiteral("】，") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("该盘点单 ") + djh + QStringLiteral(" 不能撤销！");
}

void checkDj(const QString& djh)
{
    const QString day = today();
    db::DataSet h(&ADOConn());
    h.setSql(QStringLiteral("select id,pd_status,u_sn,pd_rq,ck_sn from jxc_kcpd where gl_djh=?1 order by id"));
    h.addParam(djh);
    h.open();
    if (h.eof())
        return;
    const qint64 headerId = h.fields(0).asInteger();
    const QString status = h.fields(1).asString();
    const QString uSn = h.fields(2).asString();
    const QString pdRq = h.fields(3).asString();
    const QString ckSn = h.fields(4).asString();
    h.close();
    if (status == QLatin1String("1"))
        return;
    masteruse::requireExisting(QStringLiteral("盘点单"), djh, {{masteruse::Kind::Warehouse, ckSn}});
    doclimits::check(doclimits::Doc::Kcpd, djh, doclimits::Step::Audit);

    ui::Working working;
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update jxc_kcpd set pd_status=1,pd_checker=?1,pd_chkrq=?2 where id=?3"),
            {p(loginAName), p(day), p(headerId)});
    execSql(QStringLiteral("delete from jxc_kcpd where pd_status=0 and gl_djh=?1"), {p(djh)});
    execSql(QStringLiteral("update jxc_kcpdsp set id2=id where gl_djh=?1"), {p(djh)});
    // What the count found missing leaves (and what it found over comes in) at the
    // warehouse's average where the sheet stands in its ledger, not at the cost when
    // the line was made: that is what the stock's value moves by, and the difference booked.
    execSql(QStringLiteral("update jxc_kcpdsp set pd_dj=%1,"
                           "pd_zje=round3(round3(coalesce(pd_sl,0)-coalesce(kc_sl,0),6)*%1,2) where gl_djh=?1")
                .arg(leavingCostSql(QStringLiteral("jxc_kcpdsp.g_sn"), QStringLiteral("?2"), QStringLiteral("?3"))),
            {p(djh), p(ckSn), p(pdRq)});
    // The handler and the warehouse only lend their names: a deleted handler leaves
    // the name empty rather than auditing the sheet with nothing posted.
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,gl_dj,"
                "gl_sl,gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,"
                "gl_kczje,gl_sqsl,gl_sqje,gl_tax,gl_taxje,gl_lsj,gl_pjjj,gl_checker,gl_chkrq,gl_note,gl_taxdj,gl_je,id2) "
                "select 'pd',?1,h.pd_rq,g.g_sn,g.g_name,g.g_jm,g.dw_name,g.gg_name,g.color_name,l.pd_dj,"
                "coalesce(l.pd_sl,0)-coalesce(l.kc_sl,0),l.pd_zje,0,1,coalesce(u.u_name,''),l.a_name,h.ck_sn,"
                "coalesce(c.ck_name,''),'','库存盘点',l.pd_sl,'',0,0,0,0,0,0,0,0,l.pd_dj,?2,?3,h.pd_note,l.pd_dj,l.pd_zje,"
                "l.id2 from jxc_kcpdsp l join jxc_goods g on g.g_sn=l.g_sn join jxc_kcpd h on h.id=?4 "
                "left join jxc_user u on u.u_sn=h.u_sn left join jxc_ckxx c on c.ck_sn=h.ck_sn "
                "where l.gl_djh=?1 order by l.id"),
            {p(djh), p(loginAName), p(day), p(headerId)});
    // the difference rounded after, over the new rows (no function in the insert's select)
    roundNewLedgerRows(QStringLiteral("gl_sl=round(gl_sl,6)"));
    books::returnToPlaces(djh);

    const QString month = monthOf(pdRq);
    updateKcjs(month);
    // The sheet's difference (counted - recorded when the line was made) is what the
    // count found; it moves the stock as it stands now. Business posted since the
    // line was made happened after the count and stays in the stock, so the stock
    // rows, the goods total and the ledger all move by the same quantity.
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
    // what the rows moved once threaded (a row's re-thread may have moved its cost)
    double s = 0;
    for (const LedgerMove& m : ledgerMoves(djh))
        s += m.zje;
    writeLog(QStringLiteral("库存盘点单通过") + djh + QStringLiteral("审核，共") + QString::number(moves.size()) +
             QStringLiteral("个商品"));
    addCostDifference(djh, pdRq, s, uSn, costNote(djh));
    tr.commit();
}

void unCheck(const QString& djh)
{
    if (!getSqlValue(QStringLiteral("select gl_djh from jxc_kcpd where pd_status=0 and gl_djh=?1"), {p(djh)}).isEmpty())
        return;
    db::Transaction tr(ADOConn());
    books::rememberPlaces(djh);
    // Only the sheet's own difference is taken back: business posted after the audit
    // stays in the stock.
    for (const LedgerMove& m : ledgerMoves(djh)) {
        addStock(m.gSn, m.ckSn, -m.sl);
        addGoodsKc(m.gSn, -m.sl);
        addMonth(monthOf(m.kdrq), m.ckSn, -m.sl, -m.zje);
        takeOutLedgerRow(m.id);
    }
    execSql(QStringLiteral("update jxc_kcpd set pd_status=0,pd_chkrq='',pd_checker='' where gl_djh=?1"), {p(djh)});
    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh=?1"), {p(djh)});
    removeCostDifference(djh, costNote(djh));
    writeLog(QStringLiteral("取消审核库存盘点单：") + djh);
    tr.commit();
}

} // namespace kcpd
