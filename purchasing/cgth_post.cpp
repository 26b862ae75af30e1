/*
 * Audits pending purchase returns and posts them to the books. Both audit entries run fixDupDjh,
 * let openForAudit decide, then in one transaction mark the header, drop pending copies and call
 * checkThd. That function reads the header back from the database, so the paid amount, note and
 * account must be stored before it runs. It writes the cash journal, payables and invoice register
 * first, then the goods ledger, and moves the stock from the ledger rows it has just inserted.
 */
#include "cgth_post.h"
#include "foundation/doc_limits.h"

#include "cg_books.h"
#include "foundation/balances.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/master_use.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/ui/hooks.h"

#include <optional>

using purch::readRow;

namespace {

// Removes every status 0 header of the number. The header being audited must therefore be marked 1
// beforehand, or it would be deleted too.
void deletePendingReturnCopies(const QString& number)
{
    execSql(QStringLiteral("delete from jxc_thd where th_status=0 and gl_djh=?1"), {{QString(), number}});
}

// The checks before an audit: the header's id when the return may be audited now.
std::optional<qint64> openForAudit(const QString& number)
{
    const auto h = readRow(QStringLiteral("select id,th_status,ck_sn from jxc_thd where gl_djh=?1 order by id"), number);
    // An unknown number, a return audited already and a declined stock question all give no id,
    // which both callers turn into false.
    if (h.isEmpty())
        return std::nullopt;
    if (h["th_status"] == QLatin1String("1")) {
        db::Transaction tr(ADOConn());
        deletePendingReturnCopies(number);
        tr.commit();
        return std::nullopt;
    }
    // Lines beyond the bounds are refused before the stock question (the posting
    // checks them again with the header).
    doclimits::check(doclimits::Doc::Cgth, number, doclimits::Step::Audit);
    // This may ask the operator a question, so it runs before the callers open their transaction
    // and nothing is held open while the answer is awaited.
    if (!confirmFkc(checkFkc(number, h["ck_sn"], QStringLiteral("CT"))))
        return std::nullopt;
    return h["id"].toLongLong();
}

} // namespace

void checkThd(const QString& number, ThdPosting kind)
{
    const bool cancelled = kind == ThdPosting::CancelledRest;
    // Joins the caller's transaction, so the audit mark and the posting succeed or fail together.
    db::Transaction tr(ADOConn(), db::Nesting::Join);
    // These are inner joins: if the user, supplier or warehouse is gone, no row comes back and the
    // posting is refused below.
    const auto h = readRow(QStringLiteral("select a.*,b.u_name,c.ghs_name,d.ck_name from jxc_thd a,jxc_user b,"
                                          "jxc_ghsxx c,jxc_ckxx d where a.u_sn=b.u_sn and a.ghs_sn=c.ghs_sn and "
                                          "a.ck_sn=d.ck_sn and a.gl_djh=?1"),
                           number);
    if (h.isEmpty())
        throw db::DbError(QStringLiteral("单据") + number + QStringLiteral("的供货商、仓库或经办人不存在，不能审核！"));
    // The three amounts keep the header's negative sign throughout, and the formulas below rely on
    // it.
    const double yf = h["th_yfje"].toDouble();
    const double sf = h["th_sfje"].toDouble();
    const double fj = h["th_fpje"].toDouble();
    const QString ghs = h["ghs_sn"];
    const QString ck = h["ck_sn"];
    const QString acc = h["th_kmmc"];
    const QString rq = h["th_thrq"];
    // A return's header holds its amounts negative, its lines positive.
    doclimits::check(doclimits::Doc::Cgth, number, doclimits::Step::Audit, {-yf, {sf, fj}});
    // The account matters only when money was paid back; a return with a paid amount of 0 passes
    // this condition as false.
    masteruse::requireAccountForMoney(QStringLiteral("采购退货单"), number, acc, sf != 0);

    if (!cancelled)
        addUserCgpl(h["u_sn"]);

    // money comes back: the stored (negative) paid amount turned positive
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,"
                           "xj_note,a_name,xj_chk,xj_ljje) values (?1,?2,'采购退货',?3,?4,?5,?6,?7,?8,?9,?10,'1',0)"),
            {{QString(), rq}, {QString(), number}, {QString(), -sf}, {QString(), h["u_name"]},
             {QString(), h["ghs_name"]}, {QString(), ghs}, {QString(), h["ck_name"]}, {QString(), acc},
             {QString(), h["th_note"]}, {QString(), loginAName}});
    // The journal row went in with xj_ljje 0, so the account is recomputed from the return's date.
    resetXjyhLjje(acc, rq);

    {
        // Read before the insert, so that this return is not counted in its own starting balance.
        // Example: a balance of 1000, payable -226 and paid -100 give 1000 - 226 + 100 = 874.
        const QString prevText = getYsyfLjjeAt(ghs, QStringLiteral("ghs"), QStringLiteral("0"), rq);
        const double prev = prevText.isEmpty() ? 0 : prevText.toDouble();
        execSql(QStringLiteral("insert into jxc_ysyfk (k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_ljje,k_yfje,"
                               "k_type,k_djlx,k_djtxt,k_note,k_flag,k_rq,gl_djh) values (?1,?2,?3,?4,?5,0,0,?6,?7,"
                               "'ghs','CT','采购退货单',?8,1,?9,?10)"),
                {{QString(), ghs}, {QString(), loginAName}, {QString(), h["u_sn"]}, {QString(), acc},
                 {QString(), sf}, {QString(), prev + yf - sf}, {QString(), yf}, {QString(), h["th_note"]},
                 {QString(), rq}, {QString(), number}});
        // The return may be dated before rows already in the books, so the balances from its date
        // on are brought up to date.
        resetYsyfLjje(ghs, QStringLiteral("ghs"), rq);
    }

    if (isParaTrue(csKp)) {
        const QString prevText = getFpLjjeAt(ghs, QStringLiteral("ghs"), QStringLiteral("0"), rq);
        const double prev = prevText.isEmpty() ? 0 : prevText.toDouble();
        // Settlement mode 0 leaves the invoice balance unchanged. Otherwise, with a balance of
        // 1000, payable -226 and invoiced -50, it becomes 1000 - 226 + 50 = 824.
        const double balance = h["th_jsfs"] == QLatin1String("0") ? prev : prev + yf - fj;
        // The row is entered as confirmed (fp_check 1), with the operator as checker and the
        // return's own date as the confirmation date.
        execSql(QStringLiteral("insert into jxc_fpdjb (fp_ghskh,a_name,u_sn,fp_sfje,fp_qcje,fp_ljje,fp_yfje,fp_kpje,"
                               "fp_no,fp_type,fp_djlx,fp_djtxt,fp_note,fp_flag,fp_rq,gl_djh,fp_check,fp_checker,"
                               "fp_chkrq) values (?1,?2,?3,?4,0,?5,?6,?7,?8,'ghs','CT','采购退货单',?9,1,?10,?11,1,"
                               "?2,?10)"),
                {{QString(), ghs}, {QString(), loginAName}, {QString(), h["u_sn"]}, {QString(), sf},
                 {QString(), balance}, {QString(), yf}, {QString(), fj}, {QString(), h["th_fpno"]},
                 {QString(), h["th_note"]}, {QString(), rq}, {QString(), number}});
        resetFpLjje(ghs, QStringLiteral("ghs"), rq);
    }

    // Quantities and amounts change sign here, while unit prices stay positive. A line of 2 at 100
    // with 13% tax enters as quantity -2, net -200, tax -26 and total -226.
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,"
                "gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,"
                "gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,gl_tax,gl_taxdj,gl_taxje,gl_je,gl_lsj,"
                "id2) select 'ct',b.gl_djh,c.th_thrq,b.g_sn,d.g_name,d.g_jm,d.dw_name,b.th_dj,-1*b.th_sl,-1*b.th_zje,0,"
                "b.th_dzl,e.u_name,b.a_name,c.ck_sn,f.ck_name,c.ghs_sn,g.ghs_name,d.gg_name,d.color_name,"
                "-1*b.th_sl,'',0,0,d.g_pjjj,0,?2,?3,0,0,c.th_note,b.th_tax,b.th_taxdj,-1*b.th_taxje,-1*b.th_je,0,"
                "b.id2 from jxc_thsp b,jxc_thd c,jxc_goods d,jxc_user e,jxc_ckxx f,jxc_ghsxx g "
                "where b.gl_djh=c.gl_djh and b.g_sn=d.g_sn and c.u_sn=e.u_sn and c.ck_sn=f.ck_sn and "
                "c.ghs_sn=g.ghs_sn and b.gl_djh=?1 order by b.id"),
            {{QString(), number}, {QString(), loginAName}, {QString(), purch::today()}});
    books::returnToPlaces(number);

    // stock over every ledger row of the return, the discount line too; current
    // and book stock fall alike, except for a cancelled rest that never arrived
    db::DataSet rows(&ADOConn());
    rows.setSql(QStringLiteral("select id,g_sn,gl_sl,gl_je,gl_dj from jxc_goodslist where gl_djh=?1 order by id"));
    rows.addParam(number);
    rows.open();
    int n = 0;
    for (rows.first(); !rows.eof(); rows.next(), ++n) {
        const QString g = rows.fieldByName(QStringLiteral("g_sn")).asString();
        const double q = rows.fieldByName(QStringLiteral("gl_sl")).asFloat();
        const double dj = rows.fieldByName(QStringLiteral("gl_dj")).asFloat();
        // q is already negative. For q = -2 an ordinary return moves current and book stock by -2
        // each; a cancelled rest passes 0 for the current stock and -2 for the book stock.
        purch::moveKcsp(ck, g, cancelled ? 0 : q, q, dj, !cancelled);
        purch::moveGoods(g, cancelled ? 0 : q, -1);
        resetGoodsListCost(rows.fieldByName(QStringLiteral("id")).asString(), QStringLiteral("0"));
    }
    rows.close();

    // n counts ledger rows, so a discount line is included in the number logged.
    writeLog(QStringLiteral("增加采购退货单") + number + QStringLiteral("，共") + QString::number(n) +
             QStringLiteral("种商品"));
    // The month comes from the return's date, not the audit date: 2024-05-17 gives 2024-05.
    const QString month = rq.left(7);
    updateKcjs(month);
    updateCkKcjs(ck, month);
    tr.commit();
}

bool checkCgthDj(const QString& number)
{
    fixDupDjh(number, QStringLiteral("CT"));
    const auto id = openForAudit(number);
    if (!id)
        return false;
    ui::Working working;
    db::Transaction tr(ADOConn());
    // Marks by id, not by number, so that other headers sharing the number stay at status 0 and
    // are removed by the next call.
    execSql(QStringLiteral("update jxc_thd set th_status=1,th_checker=?2,th_chkrq=?3 where id=?1"),
            {{QString(), *id}, {QString(), loginAName}, {QString(), purch::today()}});
    deletePendingReturnCopies(number);
    checkThd(number);
    tr.commit();
    return true;
}

bool saveCgthChecked(const QString& number, const CgthCheck& input)
{
    fixDupDjh(number, QStringLiteral("CT"));
    // Cut to 100 characters after the replacement, so any length the replacement adds is within
    // the limit.
    const QString note = replaceSqlChars2(input.note.trimmed()).left(100);
    const auto id = openForAudit(number);
    if (!id)
        return false;
    ui::Working working;
    db::Transaction tr(ADOConn());
    // The dialog's positive paid amount is stored negated, 100 as -100. checkThd then takes paid
    // amount, note and account from this row; payable and invoiced amounts stay as saved.
    execSql(QStringLiteral("update jxc_thd set th_status=1,th_checker=?2,th_chkrq=?3,th_sfje=?4,th_note=?5,"
                           "th_kmmc=?6 where id=?1"),
            {{QString(), *id}, {QString(), loginAName}, {QString(), purch::today()}, {QString(), -input.paid},
             {QString(), note}, {QString(), input.account}});
    deletePendingReturnCopies(number);
    checkThd(number);
    tr.commit();
    return true;
}
