#include "purch_unaudit.h"

#include "cg_books.h"
#include "foundation/balances.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/oplog.h"
#include "foundation/rights.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

#include <QList>
#include <QPair>

using purch::readRow;

namespace {

QString minDate(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return qMin(a, b);
}

bool refused(const QString& text)
{
    ui::showMsg(text);
    return false;
}

// Takes a receipt's goods lines back out of stock; false when the shortage stops it.
bool reverseReceiptStock(const QString& n, const QString& ck)
{
    if (!confirmFkc(checkFkc(n, ck, QStringLiteral("CJ"))))
        return false;
    db::DataSet rows(&ADOConn());
    rows.setSql(purch::receiptGoodsRowsSql());
    rows.addParam(n);
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString g = rows.fieldByName(QStringLiteral("g_sn")).asString();
        const double q = rows.fieldByName(QStringLiteral("gl_sl")).asFloat();
        const double r = rows.fieldByName(QStringLiteral("jh_rksl")).asFloat();
        const double dj = rows.fieldByName(QStringLiteral("gl_dj")).asFloat();
        purch::moveKcsp(ck, g, -r, -q, dj, false);
        purch::moveGoods(g, -r, -1);
        takeOutLedgerRow(rows.fieldByName(QStringLiteral("id")).asInteger());
    }
    rows.close();
    execSql(QStringLiteral("update jxc_jhd set j_status=0,j_chkrq='',j_checker='',j_hkje=0 where j_sn=?1"),
            {{QString(), n}});
    execSql(QStringLiteral("delete from jxc_yyfy where gl_djh=?1"), {{QString(), n}});
    return true;
}

// Puts a return's goods back into stock. The posting moved the stock of every
// ledger row, the discount line too, so every row is taken back: leaving the
// discount line out would let its stock drift with each audit and un-audit.
void reverseReturnStock(const QString& n, const QString& ck)
{
    db::DataSet rows(&ADOConn());
    rows.setSql(QStringLiteral("select id,g_sn,gl_sl,gl_je,gl_dj,id2 from jxc_goodslist where gl_djh=?1 order by id"));
    rows.addParam(n);
    rows.open();
    bool lastCancelled = false;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString g = rows.fieldByName(QStringLiteral("g_sn")).asString();
        const double q = rows.fieldByName(QStringLiteral("gl_sl")).asFloat();
        const double dj = rows.fieldByName(QStringLiteral("gl_dj")).asFloat();
        QString l = rows.fieldByName(QStringLiteral("id2")).asString();
        if (l.isEmpty())
            l = QStringLiteral("0");
        lastCancelled = l != QLatin1String("0");
        if (lastCancelled) {
            // a cancellation of the unreceived rest left current stock alone
            execSql(QStringLiteral("update jxc_jhsp set jh_qxsl=0 where id2=?1"), {{QString(), l.toLongLong()}});
            execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+?3,6) where ck_sn=?1 and g_sn=?2"),
                    {{QString(), ck}, {QString(), g}, {QString(), q}});
            execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)+?2,6) where g_sn=?1"),
                    {{QString(), g}, {QString(), q}});
        }
        purch::moveKcsp(ck, g, -q, -q, dj, false);
        purch::moveGoods(g, -q, 1);
        takeOutLedgerRow(rows.fieldByName(QStringLiteral("id")).asInteger());
    }
    rows.close();
    if (lastCancelled) {
        execSql(QStringLiteral("update jxc_thsp set id2=0 where gl_djh=?1"), {{QString(), n}});
        execSql(QStringLiteral("update jxc_thd set th_note='' where gl_djh=?1"), {{QString(), n}});
    }
    execSql(QStringLiteral("update jxc_thd set th_status=0,th_chkrq='',th_checker='',th_hkje=0 where gl_djh=?1"),
            {{QString(), n}});
}

} // namespace

bool unAuditCgDj(const QString& djh)
{
    const QString n = djh;
    const bool receipt = n.left(2) == QLatin1String("CJ");
    if (!receipt && n.left(2) != QLatin1String("CT"))
        return false;
    const auto h = receipt
        ? readRow(QStringLiteral("select j_jhrq as rq,ck_sn,ghs_sn,j_checker as checker from jxc_jhd "
                                 "where j_status=1 and j_sn=?1"),
                  n)
        : readRow(QStringLiteral("select th_thrq as rq,ck_sn,ghs_sn,th_checker as checker from jxc_thd "
                                 "where th_status=1 and gl_djh=?1"),
                  n);
    if (h.isEmpty())
        return false;
    const QString rq = h["rq"], ck = h["ck_sn"], ghs = h["ghs_sn"], chk = h["checker"];

    if (!getSqlValue(QStringLiteral("select gl_djh from jxc_rksp where j_sn=?1 limit 1"), {{QString(), n}}).isEmpty())
        return refused(QStringLiteral("该单据已有入库信息，不能取消审核！请在商品入库单\r\n\r\n中删除该单据的所有信息，"
                                      "然后再取消审核！"));
    // A cancellation of the rest points at the receipt's lines: without it the lines
    // would read open again and the cancelled quantity would leave the books twice.
    if (receipt) {
        const QString ct = getSqlValue(QStringLiteral("select b.gl_djh from jxc_jhsp a join jxc_thsp b on b.id2=a.id2 "
                                                      "join jxc_thd c on c.gl_djh=b.gl_djh and c.th_status=1 "
                                                      "where a.j_sn=?1 and coalesce(a.id2,0)<>0 order by b.id limit 1"),
                                       {{QString(), n}});
        if (!ct.isEmpty())
            return refused(QStringLiteral("该单据已有取消入库的采购退货单：") + ct + QStringLiteral("，不能取消审核！") +
                           QStringLiteral("\r\n\r\n") + QStringLiteral("请先取消审核该退货单，然后再取消审核！"));
    }
    if (receipt && !checkQx(qx::cggl, 6))
        return refused(QStringLiteral("您没有取消审核采购进货单的权限！"));
    if (!receipt && !checkQx(qx::cggl, 7))
        return refused(QStringLiteral("您没有取消审核采购退货单的权限！"));
    if (loginRSn != QLatin1String("100001") && chk != loginAName && !checkAdminQx(qx::cggl, qx::cgglOthersUnAudit, chk))
        return refused(QStringLiteral("单据：") + n + QStringLiteral("，的审核人：") + chk + QStringLiteral("\r\n\r\n") +
                       QStringLiteral("不允许其他人取消审核！"));
    if (!passPdGate(checkPdBeforeUnAudit(n)))
        return false;
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前选中的已审核单据：") + n + QStringLiteral("，确认吗？")))
        return false;

    // The log line goes with the reversal: a shortage answered No rolls both back,
    // so the log never tells of an un-audit that did not happen.
    db::Transaction tr(ADOConn());
    writeLog((receipt ? QStringLiteral("取消审核采购进货单") : QStringLiteral("取消审核采购退货单")) + n);
    books::rememberPlaces(n);
    const QString acc = getSqlValue(QStringLiteral("select xj_kmmc from jxc_xjyh where gl_djh=?1"), {{QString(), n}});

    if (receipt) {
        if (!getSqlValue(QStringLiteral("select j_sn from jxc_jhd where j_status=0 and j_sn=?1"), {{QString(), n}})
                 .isEmpty())
            execSql(QStringLiteral("delete from jxc_jhd where j_status=0 and j_sn=?1"), {{QString(), n}});
        if (!reverseReceiptStock(n, ck)) {
            tr.rollback();
            return false;
        }
    } else {
        if (!getSqlValue(QStringLiteral("select gl_djh from jxc_thd where th_status=0 and gl_djh=?1"), {{QString(), n}})
                 .isEmpty())
            execSql(QStringLiteral("delete from jxc_thd where th_status=0 and gl_djh=?1"), {{QString(), n}});
        reverseReturnStock(n, ck);
    }

    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh=?1"), {{QString(), n}});

    // Journal rows of the document (its own and its freight) and the cash rows of the
    // payments registered against it, whose note begins "单据【number】付款" (found
    // through the note's index, not by a pass over the journal), may sit on other
    // accounts and dates than the document's own row: every account losing a row is
    // re-threaded from its earliest loss. A row entered by hand that merely names the
    // number is the shop's own and stays.
    const QString note = QStringLiteral("单据【") + n + QStringLiteral("】付款");
    const QString journalWhere = QStringLiteral("gl_djh=?1 or (xj_note>=?2 and xj_note<?3)");
    QList<QPair<QString, QString>> accounts;
    {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select xj_kmmc,min(xj_rq) from jxc_xjyh where ") + journalWhere +
                 QStringLiteral(" group by +xj_kmmc"));
        q.addParam(n);
        q.addParam(note);
        q.addParam(prefixBound(note));
        q.open();
        for (q.first(); !q.eof(); q.next())
            accounts.append({q.fields(0).asString(), q.fields(1).asString()});
        q.close();
    }
    execSql(QStringLiteral("delete from jxc_xjyh where ") + journalWhere,
            {{QString(), n}, {QString(), note}, {QString(), prefixBound(note)}});

    const QString ysyfFrom = minDate(
        rq, getSqlValue(QStringLiteral("select min(k_rq) from jxc_ysyfk where gl_djh=?1 or gl_djh2=?1"), {{QString(), n}}));
    execSql(QStringLiteral("delete from jxc_ysyfk where gl_djh=?1 or gl_djh2=?1"), {{QString(), n}});
    resetYsyfLjje(ghs, QStringLiteral("ghs"), ysyfFrom);
    execSql(QStringLiteral("delete from jxc_ysyfk_dj where gl_djh=?1 or gl_djh2=?1"), {{QString(), n}});
    execSql(QStringLiteral("delete from jxc_fpdjb where gl_djh=?1"), {{QString(), n}});
    resetFpLjje(ghs, QStringLiteral("ghs"), rq);
    const QString month = rq.left(7);
    updateKcjs(month);
    updateCkKcjs(ck, month);

    bool docAccountDone = false;
    for (const auto& [account, from] : accounts) {
        const bool isDoc = account == acc;
        resetXjyhLjje(account, isDoc ? minDate(rq, from) : from);
        docAccountDone = docAccountDone || isDoc;
    }
    if (!docAccountDone)
        resetXjyhLjje(acc, rq);
    tr.commit();
    return true;
}
