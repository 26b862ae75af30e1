/*
 * Audits one sales slip: from the stored header and lines it books the money received, the
 * customer's balance, the invoice register, shop-paid fees, the goods ledger and the stock.
 * readHeader takes a snapshot that feeds these books, so they agree on names, date and amounts.
 * New rows in the running books are followed by a recalculation from the slip's date, because the
 * slip may be dated before rows already there. On the goods side the order is fixed: costs and
 * links go onto the slip lines first, the ledger rows copy them, and stock follows the ledger
 * rows.
 */
#include "sales/spxs_post.h"
#include "foundation/doc_limits.h"
#include "sales/sales_books.h"

#include "foundation/balances.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/leaving_follow.h"
#include "foundation/master_use.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

using sales_books::Query;
using sales_books::r6;

namespace {

// Read once and not refreshed, so later updates in the posting do not change it. yfje is the
// amount due, sfje the part received, fpje the amount invoiced, yf the freight and bzf the packing
// fee; yffs says who pays these two and jsfs whether the rest goes on the customer's account.
struct SlipHeader {
    qint64 id = 0;
    double yfje = 0, sfje = 0, fpje = 0, yf = 0, bzf = 0;
    QString fpno, yffs, khSn, uSn, ckSn, kmmc, note, rq, jsfs, uName, khName, ckName;
};

SlipHeader readHeader(const QString& djh)
{
    // Inner joins: the slip's handler, customer and warehouse must exist. When several
    // headers carry the number, the audited one is the one being posted.
    Query q(QStringLiteral("select a.id,a.ls_yfje,a.ls_sfje,a.ls_fpje,a.ls_fpno,a.ls_yf,a.ls_bzf,a.ls_yffs,a.kh_sn,"
                           "a.u_sn,a.ck_sn,a.ls_kmmc,a.ls_note,a.ls_xsrq,a.ls_jsfs,b.u_name,c.kh_name,d.ck_name "
                           "from jxc_lsxsd a join jxc_user b on a.u_sn=b.u_sn join jxc_khxx c on a.kh_sn=c.kh_sn "
                           "join jxc_ckxx d on a.ck_sn=d.ck_sn where a.gl_djh=:djh "
                           "order by a.ls_status desc,a.id limit 1"),
            {{QStringLiteral(":djh"), djh}});
    // An unknown slip number ends here too. The throw comes before the first write, so nothing of
    // the slip has been booked.
    if (q.isEmpty())
        throw db::DbError(QStringLiteral("销售单") + djh + QStringLiteral("的客户、经办人或仓库不存在。"));
    SlipHeader h;
    h.id = q.i("id");
    h.yfje = q.d("ls_yfje");
    h.sfje = q.d("ls_sfje");
    h.fpje = q.d("ls_fpje");
    h.yf = q.d("ls_yf");
    h.bzf = q.d("ls_bzf");
    h.fpno = q.s("ls_fpno");
    h.yffs = q.s("ls_yffs");
    h.khSn = q.s("kh_sn");
    h.uSn = q.s("u_sn");
    h.ckSn = q.s("ck_sn");
    h.kmmc = q.s("ls_kmmc");
    h.note = q.s("ls_note");
    h.rq = q.s("ls_xsrq");
    h.jsfs = q.s("ls_jsfs");
    h.uName = q.s("u_name");
    h.khName = q.s("kh_name");
    h.ckName = q.s("ck_name");
    return h;
}

// xj_ljje goes in as 0, so whoever adds rows has to call resetXjyhLjje afterwards for the account
// and date, as checkLsxsd does. Money in is positive in xj_je and money out negative.
void insertJournalRow(const QString& djh, const SlipHeader& h, const QString& kind, double amount, const QString& note)
{
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,"
                           "xj_note,a_name,xj_chk,xj_ljje) values (:rq,:djh,:dlx,:je,:uname,:khname,:khsn,:ckname,"
                           ":kmmc,:note,:op,'1',0)"),
            {{QStringLiteral(":rq"), h.rq},
             {QStringLiteral(":djh"), djh},
             {QStringLiteral(":dlx"), kind},
             {QStringLiteral(":je"), r6(amount)},
             {QStringLiteral(":uname"), h.uName},
             {QStringLiteral(":khname"), h.khName},
             {QStringLiteral(":khsn"), h.khSn},
             {QStringLiteral(":ckname"), h.ckName},
             {QStringLiteral(":kmmc"), h.kmmc},
             {QStringLiteral(":note"), note},
             {QStringLiteral(":op"), loginAName}});
}

// Freight or packing paid by the shop: an expense row (always on the cash account)
// and its journal row on the slip's account.
void insertShopExpense(const QString& djh, const SlipHeader& h, const QString& type, double amount)
{
    // Both rows carry this note and the amount negated: freight of 30 is booked as -30 in the
    // expenses and in the journal. Callers pass amounts above 0.
    const QString note = QStringLiteral("销售单") + djh + QStringLiteral("产生的") + type;
    execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc,de_sn,fy_kmmc,"
                           "fy_chk,fy_flag) values (:djh,:rq,:lx,:je,:usn,:note,:op,'费用','100001','现金','1','1')"),
            {{QStringLiteral(":djh"), djh},
             {QStringLiteral(":rq"), h.rq},
             {QStringLiteral(":lx"), type},
             {QStringLiteral(":je"), r6(-amount)},
             {QStringLiteral(":usn"), h.uSn},
             {QStringLiteral(":note"), note},
             {QStringLiteral(":op"), loginAName}});
    insertJournalRow(djh, h, QStringLiteral("费用付款"), -amount, note);
}

} // namespace

void checkLsxsd(const QString& djh)
{
    db::Transaction tr(ADOConn(), db::Nesting::Join);
    const QString today = sales_books::today();
    const SlipHeader h = readHeader(djh);
    doclimits::check(doclimits::Doc::Spxs, djh, doclimits::Step::Audit, {h.yfje, {h.sfje, h.fpje, h.yf, h.bzf}});
    const bool onAccount = h.jsfs != QLatin1String("0");   // 余款记入应收帐
    // For a slip of 100 with 60 received, owed is 100 when the rest goes on account and 60
    // otherwise, so that without an account the row leaves no debt.
    const double owed = onAccount ? h.yfje : h.sfje;

    // A fee counts only when the shop pays it and it is above 0. The flag passed on below tells
    // whether money moves at all: a slip with nothing received and no such fee passes false.
    const bool shopPaysFees = h.yffs == QStringLiteral("我方付运费") && (h.yf > 0 || h.bzf > 0);
    masteruse::requireAccountForMoney(QStringLiteral("销售单"), djh, h.kmmc, h.sfje != 0 || shopPaysFees);

    addUserXspl(h.uSn);

    // The sale row is written also when nothing was received.
    insertJournalRow(djh, h, QStringLiteral("商品销售"), h.sfje, h.note);
    resetXjyhLjje(h.kmmc, h.rq);

    // The balance is fetched before the slip's own row exists, so the slip is added by hand: 500
    // before, 100 due and 60 received give 540. Off account it stays 500.
    double b = sales_books::balance(getYsyfLjjeAt(h.khSn, QStringLiteral("kh"), QStringLiteral("0"), h.rq));
    if (onAccount)
        b = b + h.yfje - h.sfje;
    execSql(QStringLiteral("insert into jxc_ysyfk (k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_ljje,k_yfje,"
                           "k_type,k_djlx,k_djtxt,k_note,k_flag,k_rq,gl_djh) values (:kh,:op,:usn,:kmmc,:sf,0,0,:lj,"
                           ":yf,'kh','XS','商品销售单',:note,1,:rq,:djh)"),
            {{QStringLiteral(":kh"), h.khSn},
             {QStringLiteral(":op"), loginAName},
             {QStringLiteral(":usn"), h.uSn},
             {QStringLiteral(":kmmc"), h.kmmc},
             {QStringLiteral(":sf"), h.sfje},
             {QStringLiteral(":lj"), r6(b)},
             {QStringLiteral(":yf"), owed},
             {QStringLiteral(":note"), h.note},
             {QStringLiteral(":rq"), h.rq},
             {QStringLiteral(":djh"), djh}});
    resetYsyfLjje(h.khSn, QStringLiteral("kh"), h.rq);

    // The register is kept only with csKp on. Its balance grows by what is not yet invoiced, not
    // by what is unpaid: 100 due with 30 invoiced adds 70.
    if (isParaTrue(csKp)) {
        double f = sales_books::balance(getFpLjjeAt(h.khSn, QStringLiteral("kh"), QStringLiteral("0"), h.rq));
        if (onAccount)
            f = f + h.yfje - h.fpje;
        execSql(QStringLiteral("insert into jxc_fpdjb (fp_ghskh,a_name,u_sn,fp_sfje,fp_qcje,fp_ljje,fp_yfje,fp_kpje,"
                               "fp_no,fp_type,fp_djlx,fp_djtxt,fp_note,fp_flag,fp_rq,gl_djh,fp_check,fp_checker,"
                               "fp_chkrq) values (:kh,:op,:usn,:sf,0,:lj,:yf,:kp,:no,'kh','XS','商品销售单',:note,1,"
                               ":rq,:djh,1,:op,:rq)"),
                {{QStringLiteral(":kh"), h.khSn},
                 {QStringLiteral(":op"), loginAName},
                 {QStringLiteral(":usn"), h.uSn},
                 {QStringLiteral(":sf"), h.sfje},
                 {QStringLiteral(":lj"), r6(f)},
                 {QStringLiteral(":yf"), owed},
                 {QStringLiteral(":kp"), h.fpje},
                 {QStringLiteral(":no"), h.fpno},
                 {QStringLiteral(":note"), h.note},
                 {QStringLiteral(":rq"), h.rq},
                 {QStringLiteral(":djh"), djh}});
        resetFpLjje(h.khSn, QStringLiteral("kh"), h.rq);
    }

    if (h.yffs == QStringLiteral("我方付运费")) {
        if (h.yf > 0)
            insertShopExpense(djh, h, QStringLiteral("运费"), h.yf);
        if (h.bzf > 0)
            insertShopExpense(djh, h, QStringLiteral("包装费"), h.bzf);
        // The earlier reset ran before the fee rows existed, so the account is worked through
        // again to take them in.
        resetXjyhLjje(h.kmmc, h.rq);
    }

    // The goods leave at the warehouse's average where the slip stands in its ledger:
    // the line's cost and profit, and its ledger row, take it.
    execSql(QStringLiteral("update jxc_lsxssp set ls_cbj=%1,ls_zcb=round3(%1*coalesce(ls_sl,0),2) "
                           "where gl_djh=:djh and g_sn<>'00000000'")
                .arg(leavingCostSql(QStringLiteral("jxc_lsxssp.g_sn"), QStringLiteral(":ck"), QStringLiteral(":rq"))),
            {{QStringLiteral(":djh"), djh}, {QStringLiteral(":ck"), h.ckSn}, {QStringLiteral(":rq"), h.rq}});

    // id2 links each line to its ledger row (goods issues and the un-audit follow it).
    execSql(QStringLiteral("update jxc_lsxssp set id2=id,ls_qxsl=0 where gl_djh=:djh"), {{QStringLiteral(":djh"), djh}});

    // The profit is rounded after, over the new rows (no function in the insert's select).
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,"
                "gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,"
                "gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,gl_tax,gl_taxdj,gl_taxje,gl_je,gl_lsj,"
                "gl_cbj,gl_zcb,id2,gl_djh2) "
                "select 'xs',:djh,h.ls_xsrq,b.g_sn,coalesce(g.g_name,'')||coalesce(b.t_zp,''),g.g_jm,g.dw_name,b.ls_dj,"
                "b.ls_sl,b.ls_zje,coalesce(b.ls_je,0)-coalesce(b.ls_zcb,0),b.ls_dzl,:uname,b.a_name,h.ck_sn,"
                ":ckname,h.kh_sn,:khname,g.gg_name,g.color_name,b.ls_sl,'',0,0,g.g_pjjj,0,:op,:today,0,0,h.ls_note,"
                "b.ls_tax,b.ls_taxdj,b.ls_taxje,b.ls_je,b.ls_lsj,b.ls_cbj,b.ls_zcb,b.id2,h.gl_djh2 "
                "from jxc_lsxssp b join jxc_goods g on g.g_sn=b.g_sn join jxc_lsxsd h on h.id=:hid "
                "where b.gl_djh=:djh order by b.id"),
            {{QStringLiteral(":djh"), djh},
             {QStringLiteral(":uname"), h.uName},
             {QStringLiteral(":ckname"), h.ckName},
             {QStringLiteral(":khname"), h.khName},
             {QStringLiteral(":op"), loginAName},
             {QStringLiteral(":today"), today},
             {QStringLiteral(":hid"), h.id}});
    // gl_lr was inserted as ls_je less ls_zcb: sales of 60 for 5 pieces at a cost of 8 give 60 -
    // 40 = 20. The insert copies cost and id2 from the slip lines, so both updates above have to
    // run before it.
    roundNewLedgerRows(QStringLiteral("gl_lr=round3(gl_lr,2)"));
    books::returnToPlaces(djh);

    // Stock follows every ledger row but the discount goods'. The current stock moves
    // only by what has left the warehouse already (ls_cksl); with the goods-issue step
    // the rest leaves through goods issues.
    Query rows(QStringLiteral("select distinct a.id,a.g_sn,a.ck_sn,a.gl_kdrq,a.gl_sl,a.gl_cbj,b.ls_cksl from jxc_goodslist a "
                              "join jxc_lsxssp b on b.gl_djh=a.gl_djh and b.id2=a.id2 where a.gl_djh=:djh "
                              "and a.gl_flag='xs' and a.g_sn<>'00000000' order by a.id"),
               {{QStringLiteral(":djh"), djh}});
    // id2 pairs each ledger row with its own slip line; matching by goods code would cross two
    // lines of the same goods.
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString gSn = rows.s("g_sn");
        const double sl = rows.d("gl_sl");
        // For a line of 5 with 2 already gone, kc_xssl rises by 5, kc_zsl falls by 5 and kc_sl by
        // 2: the book stock takes the whole sale at once, the current stock only what has left.
        // The other 3 come off kc_sl when moveIssued runs for a goods issue.
        const double cksl = rows.d("ls_cksl");
        const Params key{{QStringLiteral(":ck"), h.ckSn}, {QStringLiteral(":g"), gSn}};
        // the stock row moves where there is one; else it is made
        execSql(QStringLiteral("update jxc_kcsp set kc_xssl=round3(coalesce(kc_xssl,0)+:sl,6),"
                               "kc_sl=round3(coalesce(kc_sl,0)-:ck_sl,6),kc_zsl=round3(coalesce(kc_zsl,0)-:sl,6) "
                               "where ck_sn=:ck and g_sn=:g"),
                key + Params{{QStringLiteral(":sl"), sl}, {QStringLiteral(":ck_sl"), cksl}});
        // changes() speaks of the last statement, so nothing may run between the update and this
        // test. 0 means that the warehouse has no row for the goods yet.
        if (ADOConn().changes() == 0) {
            // The new row starts from nothing, so its stock quantities go in negative: -2 current
            // and -5 booked in the same case. Its cost is the one the ledger row took.
            execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) "
                                   "values (:ksl,:cbj,:sl,:g,:ck,:zsl)"),
                    key + Params{{QStringLiteral(":ksl"), r6(-cksl)},
                                 {QStringLiteral(":cbj"), rows.d("gl_cbj")},
                                 {QStringLiteral(":sl"), sl},
                                 {QStringLiteral(":zsl"), r6(-sl)}});
        }
        // g_kc falls by the same quantity as kc_sl. g_xspl goes up by 1 for each ledger row,
        // whatever the quantity, so goods on two lines count twice.
        execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)-:c,6),g_xspl=coalesce(g_xspl,0)+1 "
                               "where g_sn=:g"),
                {{QStringLiteral(":c"), cksl}, {QStringLiteral(":g"), gSn}});
        // the row's goods, warehouse and date are at hand: no look-up of the row by its id
        books::rethread(gSn, rows.s("ck_sn"), rows.s("gl_kdrq"));
    }

    // its whole return (the slip taken back and audited again) follows what its goods left at now
    books::followReturnOfSlip(djh);

    writeLog(QStringLiteral("审核销售单") + djh + QStringLiteral("，共") + QString::number(rows.recordCount()) +
             QStringLiteral("种商品"));

    // Both month figures go by the slip's date, not by the day of the audit, and are updated once
    // ledger and stock are written.
    const QString month = h.rq.left(7);
    updateKcjs(month);
    updateCkKcjs(h.ckSn, month);
    tr.commit();
}
