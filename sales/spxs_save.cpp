/*
 * Saves a new sales slip as a pending header over draft lines already stored, and audits one
 * pending slip. Both work by the slip number and commit only at the end, so an exception on the
 * way leaves the tables as they were. The audit marks exactly one header, removes the pending ones
 * sharing its number and then hands over to checkLsxsd, which expects that mark.
 */
#include "sales/spxs_save.h"
#include "foundation/doc_limits.h"
#include "sales/sales_books.h"
#include "sales/spxs_post.h"

#include "foundation/discount.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/members.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

void saveSpxs(const SpxsHeader& h, bool auditOnSave)
{
    // Settled by the amount received with the difference spread: the receivable is
    // what was received, the spreading then makes both the new line sum.
    const double yfje = (h.jsfs == 0 && csXsjgts == QLatin1String("0")) ? h.sfje : h.yfje;
    QString yffs;
    if (h.yf > 0 || h.bzf > 0)
        yffs = h.shopPays ? QStringLiteral("我方付运费") : QStringLiteral("对方付运费");

    db::Transaction tr(ADOConn());
    doclimits::check(doclimits::Doc::Spxs, h.djh, doclimits::Step::Save, {h.yfje, {h.sfje, h.fpje, h.yf, h.bzf}});
    // Stores the adjusted yfje, not h.yfje: with 100 receivable, 95 received, jsfs 0 and csXsjgts
    // "0", both ls_yfje and ls_sfje become 95. ls_yhje starts at 0 and is set by the audit.
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,ls_note,a_name,"
                           "gl_djh2,ls_yhje,ls_fpno,ls_fpje,ls_yf,ls_bzf,ls_status,ls_checker,ls_chkrq,ls_jsfs,ls_kmmc,"
                           "ls_th,ls_hkje,ls_dhbz,ls_qk,ls_yffs,ht_sn) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,0,?11,?12,"
                           "?13,?14,0,'','',?15,?16,0,0,0,?17,?18,?19)"),
            {{QString(), h.djh}, {QString(), h.khSn}, {QString(), h.ckSn}, {QString(), h.rq},
             {QString(), sales_books::r6(yfje)}, {QString(), sales_books::r6(h.sfje)}, {QString(), h.uSn},
             {QString(), h.note}, {QString(), loginAName}, {QString(), h.djh2}, {QString(), h.fpno},
             {QString(), h.fpje}, {QString(), h.yf}, {QString(), h.bzf}, {QString(), h.jsfs}, {QString(), h.kmmc},
             {QString(), h.zj ? 1 : 0}, {QString(), yffs}, {QString(), h.htSn}});
    if (h.zj)
        execSql(QStringLiteral("update jxc_lsxssp set ls_cksl=ls_sl where gl_djh=?1"), {{QString(), h.djh}});
    if (!h.htSn.isEmpty())
        updateHtDj(h.htSn, h.khSn, h.djh);
    // Compares the boxes rather than the adjusted yfje, which may already equal the received
    // amount and hide the difference of 5 in that example. Rounding both sides keeps
    // floating-point noise from counting as a difference.
    if (h.jsfs == 0 && sales_books::r6(h.yfje) != sales_books::r6(h.sfje))
        balanceXsYhje(h.djh, h.yfje, h.sfje);
    if (!auditOnSave)
        writeLog(QStringLiteral("增加未审核销售单") + h.djh + QStringLiteral("，共") + QString::number(h.lineCount) +
                 QStringLiteral("种商品"));
    tr.commit();
}

namespace spxs {

bool checkDj(const QString& djh)
{
    fixDupDjh(djh, QStringLiteral("XS"));
    sales_books::Query head(QStringLiteral("select id,ls_status,ck_sn,ls_jsfs from jxc_lsxsd where gl_djh=?1 "
                                           "order by id limit 1"),
                            {{QString(), djh}});
    if (head.isEmpty())
        return false;
    // The oldest header under this number is already audited, so pending headers sharing the
    // number are dropped and nothing is posted a second time.
    if (head.s("ls_status") == QLatin1String("1")) {
        execSql(QStringLiteral("delete from jxc_lsxsd where ls_status=0 and gl_djh=?1"), {{QString(), djh}});
        return false;
    }
    // Lines beyond the bounds are refused before the stock question (the posting
    // checks them again with the header).
    doclimits::check(doclimits::Doc::Spxs, djh, doclimits::Step::Audit);
    // Asked before the transaction opens, so none is held while an answer is awaited.
    if (!confirmFkc(checkFkc(djh, head.s("ck_sn"), QStringLiteral("XS"))))
        return false;
    const qint64 id = head.i("id");
    const bool byReceived = head.s("ls_jsfs") == QLatin1String("0");
    ui::Working working;
    db::Transaction tr(ADOConn());
    // The discount is what was not received: 100 receivable and 95 received give 5, while a header
    // saved with 95 in both gives 0.
    if (byReceived)
        execSql(QStringLiteral("update jxc_lsxsd set ls_yhje=coalesce(ls_yfje,0)-coalesce(ls_sfje,0) where id=?1"),
                {{QString(), id}});
    // Marks by id, since other pending headers may share the number.
    execSql(QStringLiteral("update jxc_lsxsd set ls_status=1,ls_checker=?2,ls_chkrq=?3 where id=?1"),
            {{QString(), id}, {QString(), loginAName}, {QString(), sales_books::today()}});
    // Must follow the mark: run earlier, it would delete the very header being audited, which
    // until then has status 0 too.
    execSql(QStringLiteral("delete from jxc_lsxsd where ls_status=0 and gl_djh=?1"), {{QString(), djh}});
    checkLsxsd(djh);
    tr.commit();
    return true;
}

} // namespace spxs
