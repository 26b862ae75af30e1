#include "sales/sales_unaudit.h"
#include "sales/sales_books.h"

#include "foundation/balances.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/members.h"
#include "foundation/oplog.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

#include <QMap>
#include <QPair>

using sales_books::only;
using sales_books::Query;

namespace {

bool isSlip(const QString& djh) { return djh.left(2) == QLatin1String("XS"); }

QString earlier(const QString& a, const QString& b) { return (b.isEmpty() || a < b) ? a : b; }

// The values journalWhere names.
Params journalValues(const QString& djh)
{
    const QString note = QStringLiteral("单据【") + djh + QStringLiteral("】收款");
    return {{QStringLiteral(":djh"), djh}, {QStringLiteral(":note"), note}, {QStringLiteral(":noteEnd"), prefixBound(note)}};
}

// The rows an un-audit removes reach beyond the document's own: collections
// registered against it may sit on another account or carry an earlier date. Every
// balance those rows touched is re-threaded from the earliest of them.
struct Rethread {
    QMap<QPair<QString, QString>, QString> parties;   // (party, side) -> from date
    QMap<QString, QString> accounts;                  // account -> from date

    void collect(const QString& djh, const QString& khSn, const QString& rq, const QString& journalWhere)
    {
        parties[{khSn, QStringLiteral("kh")}] = rq;
        Query k(QStringLiteral("select k_ghskh,k_type,min(k_rq) as rq from jxc_ysyfk where gl_djh=:djh or gl_djh2=:djh "
                               "group by +k_ghskh,+k_type"),
                {{QStringLiteral(":djh"), djh}});
        for (k.first(); !k.eof(); k.next()) {
            QString& from = parties[{k.s("k_ghskh"), k.s("k_type")}];
            from = from.isEmpty() ? k.s("rq") : earlier(k.s("rq"), from);
        }
        Query x(QStringLiteral("select xj_kmmc,min(xj_rq) as rq from jxc_xjyh where ") + journalWhere +
                    QStringLiteral(" group by +xj_kmmc"),
                journalValues(djh));
        for (x.first(); !x.eof(); x.next())
            accounts[x.s("xj_kmmc")] = earlier(x.s("rq"), rq);
    }
    void run(const QString& khSn, const QString& rq)
    {
        for (auto it = parties.cbegin(); it != parties.cend(); ++it)
            resetYsyfLjje(it.key().first, it.key().second, it.value());
        resetFpLjje(khSn, QStringLiteral("kh"), rq);
    }
    void runAccounts()
    {
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
            resetXjyhLjje(it.key(), it.value());
    }
};

// The journal rows of the document: its own, and the cash rows of the collections
// registered against it, whose note begins "单据【number】收款" (the collect dialog's
// note, in files of every version), found through the note's index rather than by a
// pass over the whole journal. A row entered by hand that merely names the number stays.
const QString journalWhere = QStringLiteral("gl_djh=:djh or (xj_note>=:note and xj_note<:noteEnd)");

// Ledger, cash, money-ledger, registration and invoice rows of the number, then the
// month's stock rows; shared by both kinds.
void removeBooks(const SalesDocRef& doc, Rethread& re)
{
    const Params p{{QStringLiteral(":djh"), doc.djh}};
    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh=:djh"), p);
    execSql(QStringLiteral("delete from jxc_xjyh where ") + journalWhere, journalValues(doc.djh));
    execSql(QStringLiteral("delete from jxc_ysyfk where gl_djh=:djh or gl_djh2=:djh"), p);
    execSql(QStringLiteral("delete from jxc_ysyfk_dj where gl_djh=:djh or gl_djh2=:djh"), p);
    execSql(QStringLiteral("delete from jxc_fpdjb where gl_djh=:djh"), p);
    re.run(doc.khSn, doc.rq);
    const QString month = doc.rq.left(7);
    updateKcjs(month);
    updateCkKcjs(doc.ckSn, month);
}

// Takes one ledger row out of the running balances, then removes it, so that the
// next row of the same goods is re-threaded without it. A row after which its goods and
// warehouse have no row of another document has nothing to re-thread: it stays for
// removeBooks, which deletes the document's rows together.
void dropLedgerRow(const QString& id, const QString& djh)
{
    const QString later = getSqlValue(
        QStringLiteral("select 1 from jxc_goodslist l cross join jxc_goodslist r on r.g_sn=l.g_sn and r.ck_sn=l.ck_sn "
                       "and r.gl_kdrq>=l.gl_kdrq where l.id=:id and (r.gl_kdrq>l.gl_kdrq or r.id>l.id) "
                       "and r.gl_djh is not :djh limit 1"),
        {{QStringLiteral(":id"), id}, {QStringLiteral(":djh"), djh}});
    if (later.isEmpty())
        return;
    resetGoodsListCost(id, QStringLiteral("1"));
    execSql(QStringLiteral("delete from jxc_goodslist where id=:id"), {{QStringLiteral(":id"), id}});
}

} // namespace

SalesDocRef findAuditedSalesDoc(const QString& djh)
{
    const bool slip = isSlip(djh);
    Query q(slip ? QStringLiteral("select gl_djh,ls_xsrq as rq,ck_sn,kh_sn,ls_checker as checker from jxc_lsxsd "
                                  "where gl_djh=:djh and ls_status=1 order by id limit 1")
                 : QStringLiteral("select gl_djh,th_xsrq as rq,ck_sn,kh_sn,th_checker as checker from jxc_xsthd "
                                  "where gl_djh=:djh and th_status=1 order by id limit 1"),
            {{QStringLiteral(":djh"), djh}});
    SalesDocRef d;
    if (q.isEmpty())
        return d;
    d.djh = q.s("gl_djh");
    d.rq = q.s("rq");
    d.ckSn = q.s("ck_sn");
    d.khSn = q.s("kh_sn");
    d.checker = q.s("checker");
    return d;
}

bool unCheckXsdj(const QString& djh)
{
    const SalesDocRef doc = findAuditedSalesDoc(djh);
    if (doc.djh.isEmpty())
        return false;
    const bool slip = isSlip(doc.djh);
    if (!getSqlValue(QStringLiteral("select gl_djh from jxc_cksp where gl_djh2=:djh limit 1"),
                     {{QStringLiteral(":djh"), doc.djh}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该单据已有出库信息，不能取消审核！请在商品出库单\r\n\r\n中删除该单据的所有信息，然后再取消审核！"));
        return false;
    }
    // A cancellation of the rest points at the slip's lines: without it the lines
    // would read open again and the cancelled quantity would come back twice.
    if (slip) {
        const QString xt = getSqlValue(QStringLiteral("select b.gl_djh from jxc_lsxssp a join jxc_xsthsp b on b.id2=a.id2 "
                                                      "join jxc_xsthd c on c.gl_djh=b.gl_djh and c.th_status=1 "
                                                      "where a.gl_djh=:djh and coalesce(a.id2,0)<>0 order by b.id limit 1"),
                                       {{QStringLiteral(":djh"), doc.djh}});
        if (!xt.isEmpty()) {
            ui::showMsg(QStringLiteral("该单据已有取消出库的顾客退货单：") + xt + QStringLiteral("，不能取消审核！") +
                        QStringLiteral("\r\n\r\n") + QStringLiteral("请先取消审核该退货单，然后再取消审核！"));
            return false;
        }
        // The daily close counted the till's receipt of this slip for good.
        const QString rj = getSqlValue(QStringLiteral("select pos_rjid from jxc_posxsd where gl_djh=:djh and "
                                                      "coalesce(pos_rjid,'')<>'' union all select pos_rjid from jxc_lsxsd "
                                                      "where gl_djh=:djh and coalesce(pos_rjid,'')<>'' limit 1"),
                                       {{QStringLiteral(":djh"), doc.djh}});
        if (!rj.isEmpty()) {
            ui::showMsg(QStringLiteral("该单据的POS销售已经日结，日结单：") + rj + QStringLiteral("，不能取消审核！"));
            return false;
        }
    }
    if (slip && !checkQx(qx::xsgl, 7)) {
        ui::showMsg(QStringLiteral("您没有取消审核商品销售单的权限！"));
        return false;
    }
    if (!slip && !checkQx(qx::xsgl, 8)) {
        ui::showMsg(QStringLiteral("您没有取消审核顾客退货单的权限！"));
        return false;
    }
    if (loginRSn != adminRoleSn() && doc.checker != loginAName &&
        !checkAdminQx(qx::xsgl, qx::xsglOthersUnAudit, doc.checker)) {
        ui::showMsg(QStringLiteral("单据：") + doc.djh + QStringLiteral("，的审核人：") + doc.checker +
                    QStringLiteral("\r\n\r\n") + QStringLiteral("不允许其他人取消审核！"));
        return false;
    }
    if (!passPdGate(checkPdBeforeUnAudit(doc.djh)))
        return false;
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前选中的已审核单据：") + doc.djh + QStringLiteral("，确认吗？")))
        return false;
    // The returned goods leave the warehouse again: checked before anything is written.
    if (!slip && !confirmFkc(checkFkc(doc.djh, doc.ckSn, QStringLiteral("XT"))))
        return false;
    if (slip)
        unCheckLsxsd(doc);
    else
        unCheckXsthd(doc);
    return true;
}

void unCheckLsxsd(const SalesDocRef& doc)
{
    db::Transaction tr(ADOConn());
    const Params p{{QStringLiteral(":djh"), doc.djh}};
    writeLog(QStringLiteral("取消审核商品销售单") + doc.djh);
    Rethread re;
    re.collect(doc.djh, doc.khSn, doc.rq, journalWhere);

    execSql(QStringLiteral("delete from jxc_lsxsd where ls_status=0 and gl_djh=:djh"), p);

    Query rows(QStringLiteral("select distinct a.id,a.gl_sl,a.g_sn,b.ls_cksl from jxc_goodslist a "
                              "join jxc_lsxssp b on a.gl_djh=b.gl_djh and a.id2=b.id2 where a.gl_djh=:djh "
                              "and a.g_sn<>'00000000' order by a.id"),
               p);
    for (rows.first(); !rows.eof(); rows.next()) {
        const Params v{{QStringLiteral(":g"), rows.s("g_sn")},
                       {QStringLiteral(":q"), rows.d("gl_sl")},
                       {QStringLiteral(":c"), rows.d("ls_cksl")},
                       {QStringLiteral(":ck"), doc.ckSn}};
        execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)+:c,6),g_xspl=coalesce(g_xspl,0)-1 "
                               "where g_sn=:g"),
                only(v, {":c", ":g"}));
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+:c,6),"
                               "kc_zsl=round3(coalesce(kc_zsl,0)+:q,6),kc_xssl=round3(coalesce(kc_xssl,0)-:q,6) "
                               "where ck_sn=:ck and g_sn=:g"),
                only(v, {":c", ":q", ":ck", ":g"}));
        dropLedgerRow(rows.s("id"), doc.djh);
    }

    // A slip of the point-of-sale program: its receipt rows and the member's points go.
    Query h(QStringLiteral("select ls_dhbz,hy_sn from jxc_lsxsd where gl_djh=:djh order by id limit 1"), p);
    if (!h.isEmpty() && h.i("ls_dhbz") == 1) {
        if (!h.s("hy_sn").isEmpty())
            updateHyByPosDj(doc.djh, h.s("hy_sn"), QStringLiteral("unXS"));
        execSql(QStringLiteral("delete from jxc_posxsd where gl_djh=:djh"), p);
        execSql(QStringLiteral("delete from jxc_posxssp where gl_djh=:djh"), p);
    }

    execSql(QStringLiteral("update jxc_lsxsd set ls_dhbz=0,ls_status=0,ls_chkrq='',ls_checker='',ls_hkje=0 "
                           "where gl_djh=:djh"),
            p);
    // The freight and packing expenses the audit wrote ("销售单<number>产生的运费/包装费"),
    // under the slip's number; rows from files older than the expenses' number column
    // have none, and are found among those without one.
    execSql(QStringLiteral("delete from jxc_yyfy where (gl_djh=:djh or gl_djh is null or gl_djh='') "
                           "and fy_note like '%销售单'||:djh||'产生的%'"),
            p);
    removeBooks(doc, re);
    re.runAccounts();
    tr.commit();
}

void unCheckXsthd(const SalesDocRef& doc)
{
    db::Transaction tr(ADOConn());
    const Params p{{QStringLiteral(":djh"), doc.djh}};
    writeLog(QStringLiteral("取消审核顾客退货单") + doc.djh);
    Rethread re;
    re.collect(doc.djh, doc.khSn, doc.rq, journalWhere);

    execSql(QStringLiteral("delete from jxc_xsthd where th_status=0 and gl_djh=:djh"), p);

    // A return's ledger quantities are negative: taking them back lowers the stock.
    Query rows(QStringLiteral("select id,gl_sl,g_sn,id2 from jxc_goodslist where gl_djh=:djh and g_sn<>'00000000' "
                              "order by id"),
               p);
    qint64 lastLink = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 link = rows.i("id2");
        const Params v{{QStringLiteral(":g"), rows.s("g_sn")},
                       {QStringLiteral(":q"), rows.d("gl_sl")},
                       {QStringLiteral(":ck"), doc.ckSn},
                       {QStringLiteral(":link"), link}};
        if (link != 0) {
            // A return made by cancelling the rest of a slip: the slip line is open
            // again and its goods never left the warehouse.
            execSql(QStringLiteral("update jxc_lsxssp set ls_qxsl=0 where id2=:link"), only(v, {":link"}));
            execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)-(:q),6) where ck_sn=:ck and g_sn=:g"),
                    only(v, {":q", ":ck", ":g"}));
            execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)-(:q),6) where g_sn=:g"),
                    only(v, {":q", ":g"}));
        }
        execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)+:q,6) where g_sn=:g"), only(v, {":q", ":g"}));
        execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+:q,6),"
                               "kc_zsl=round3(coalesce(kc_zsl,0)+:q,6),kc_xssl=round3(coalesce(kc_xssl,0)-(:q),6) "
                               "where ck_sn=:ck and g_sn=:g"),
                only(v, {":q", ":ck", ":g"}));
        dropLedgerRow(rows.s("id"), doc.djh);
        lastLink = link;
    }
    if (lastLink != 0) {
        execSql(QStringLiteral("update jxc_xsthsp set id2=0 where gl_djh=:djh"), p);
        execSql(QStringLiteral("update jxc_xsthd set th_note='' where gl_djh=:djh"), p);
    }

    // A return of the point-of-sale program.
    Query h(QStringLiteral("select th_qk,hy_sn from jxc_xsthd where gl_djh=:djh order by id limit 1"), p);
    const QString qk = h.isEmpty() ? QString() : h.s("th_qk");
    if (!qk.isEmpty() && qk != QLatin1String("0") && qk != QLatin1String("False")) {
        if (!h.s("hy_sn").isEmpty())
            updateHyByPosDj(doc.djh, h.s("hy_sn"), QStringLiteral("unXT"));
        execSql(QStringLiteral("delete from jxc_posxsd where gl_djh=:djh"), p);
        execSql(QStringLiteral("delete from jxc_posxssp where gl_djh=:djh"), p);
    }

    execSql(QStringLiteral("update jxc_xsthd set th_qk=0,th_status=0,th_chkrq='',th_checker='',th_hkje=0 "
                           "where gl_djh=:djh"),
            p);
    removeBooks(doc, re);
    re.runAccounts();
    tr.commit();
}
