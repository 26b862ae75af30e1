/*
 * Writes an audited customer return into the books: the cash journal, the customer's receivable,
 * the invoice register when csKp is on, the goods ledger and the stock tables. It works in one
 * transaction from a single header row, read first, whose date, customer, warehouse and account go
 * into the later writes. The ledger rows are made from the return's lines and then read back, and
 * their signed quantities drive the stock changes, so the ledger has to be written before the
 * stock. A cancelled rest takes a shorter way that leaves the current stock alone.
 */
#include "sales/xsth_post.h"
#include "foundation/doc_limits.h"
#include "sales/sales_books.h"

#include "foundation/balances.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/master_use.h"
#include "foundation/oplog.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

using sales_books::Query;
using sales_books::r6;

// A return's header holds its amounts negative and its lines positive; the ledger
// rows take the lines negated, so the stock rises and the sales figures fall.
void checkXsthd(const QString& djh, XsthPosting kind)
{
    const bool rest = kind == XsthPosting::CancelledRest;
    // Joins the transaction the caller may have open, so that the audited mark on the header and
    // this posting stand or fall together.
    db::Transaction tr(ADOConn(), db::Nesting::Join);
    const QString today = sales_books::today();

    // The inner joins drop the header when its customer, handler or warehouse row is gone, which
    // the check below turns into an error before anything is written. Should several headers share
    // the number, the highest th_status comes first, so an audited one is posted rather than a
    // pending copy.
    Query h(QStringLiteral("select a.id,a.th_yfje,a.th_sfje,a.th_fpje,a.th_fpno,a.kh_sn,a.u_sn,a.ck_sn,a.th_kmmc,"
                           "a.th_note,a.th_xsrq,b.u_name,c.kh_name,d.ck_name from jxc_xsthd a "
                           "join jxc_user b on a.u_sn=b.u_sn join jxc_khxx c on a.kh_sn=c.kh_sn "
                           "join jxc_ckxx d on a.ck_sn=d.ck_sn where a.gl_djh=:djh "
                           "order by a.th_status desc,a.id limit 1"),
            {{QStringLiteral(":djh"), djh}});
    if (h.isEmpty())
        throw db::DbError(QStringLiteral("顾客退货单") + djh + QStringLiteral("的客户、经办人或仓库不存在。"));
    // The ledger insert joins the header by this id; joined by number, two headers sharing it
    // would double every ledger row.
    const qint64 headerId = h.i("id");
    const double yfje = h.d("th_yfje"), sfje = h.d("th_sfje"), fpje = h.d("th_fpje");
    const QString fpno = h.s("th_fpno"), khSn = h.s("kh_sn"), uSn = h.s("u_sn"), ckSn = h.s("ck_sn");
    const QString kmmc = h.s("th_kmmc"), note = h.s("th_note"), rq = h.s("th_xsrq");
    const QString uName = h.s("u_name"), khName = h.s("kh_name"), ckName = h.s("ck_name");
    // The limit check gets the amount owed back as a positive figure, hence the minus: a header of
    // -120 is checked as 120.
    doclimits::check(doclimits::Doc::Xsth, djh, doclimits::Step::Audit, {-yfje, {sfje, fpje}});
    // A return that pays nothing back may go without an account; with money moved, kmmc is
    // required, since the journal balance below is kept per account.
    masteruse::requireAccountForMoney(QStringLiteral("顾客退货单"), djh, kmmc, sfje != 0);

    // A return counts like a sale for the salesperson.
    if (!rest)
        addUserXspl(uSn);
    // Both kinds of return are written with the type 'XT', so in the receivable and invoice rows
    // this text is what differs.
    const QString djtxt = rest ? QStringLiteral("顾客退货") : QStringLiteral("顾客退货单");

    // th_sfje is negative in the header and goes in unchanged: 50 paid back stands as -50. The row
    // is written even when nothing was paid, with amount 0.
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,"
                           "xj_note,a_name,xj_chk,xj_ljje) values (:rq,:djh,'顾客退货',:je,:uname,:khname,:khsn,"
                           ":ckname,:kmmc,:note,:op,'1',0)"),
            {{QStringLiteral(":rq"), rq},
             {QStringLiteral(":djh"), djh},
             {QStringLiteral(":je"), sfje},
             {QStringLiteral(":uname"), uName},
             {QStringLiteral(":khname"), khName},
             {QStringLiteral(":khsn"), khSn},
             {QStringLiteral(":ckname"), ckName},
             {QStringLiteral(":kmmc"), kmmc},
             {QStringLiteral(":note"), note},
             {QStringLiteral(":op"), loginAName}});
    // The row went in with xj_ljje 0, so the account's running balances are worked out again from
    // the return's date, which may lie before entries already in the journal.
    resetXjyhLjje(kmmc, rq);

    // The receivable is always the header's amount, whatever the settlement mode;
    // the balance written here is provisional until the re-threading below.
    const double b = sales_books::balance(getYsyfLjjeAt(khSn, QStringLiteral("kh"), QStringLiteral("0"), rq));
    execSql(QStringLiteral("insert into jxc_ysyfk (k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_ljje,k_yfje,"
                           "k_type,k_djlx,k_djtxt,k_note,k_flag,k_rq,gl_djh) values (:kh,:op,:usn,:kmmc,:sf,0,0,:lj,"
                           ":yf,'kh','XT',:djtxt,:note,1,:rq,:djh)"),
            {{QStringLiteral(":kh"), khSn},
             {QStringLiteral(":op"), loginAName},
             {QStringLiteral(":usn"), uSn},
             {QStringLiteral(":kmmc"), kmmc},
             {QStringLiteral(":sf"), sfje},
             {QStringLiteral(":lj"), r6(b)},
             {QStringLiteral(":yf"), yfje},
             {QStringLiteral(":djtxt"), djtxt},
             {QStringLiteral(":note"), note},
             {QStringLiteral(":rq"), rq},
             {QStringLiteral(":djh"), djh}});
    // Has to follow the insert, or the new row would be missing from the customer's running
    // balances.
    resetYsyfLjje(khSn, QStringLiteral("kh"), rq);

    // Works like the receivable: a row with a provisional balance, then the recomputation. The row
    // is entered as already checked (fp_check 1) by the operator, under the return's date and not
    // today's.
    if (isParaTrue(csKp)) {
        const double f = sales_books::balance(getFpLjjeAt(khSn, QStringLiteral("kh"), QStringLiteral("0"), rq));
        execSql(QStringLiteral("insert into jxc_fpdjb (fp_ghskh,a_name,u_sn,fp_sfje,fp_qcje,fp_ljje,fp_yfje,fp_kpje,"
                               "fp_no,fp_type,fp_djlx,fp_djtxt,fp_note,fp_flag,fp_rq,gl_djh,fp_check,fp_checker,"
                               "fp_chkrq) values (:kh,:op,:usn,:sf,0,:lj,:yf,:kp,:no,'kh','XT',:djtxt,:note,1,"
                               ":rq,:djh,1,:op,:rq)"),
                {{QStringLiteral(":kh"), khSn},
                 {QStringLiteral(":op"), loginAName},
                 {QStringLiteral(":usn"), uSn},
                 {QStringLiteral(":sf"), sfje},
                 {QStringLiteral(":lj"), r6(f)},
                 {QStringLiteral(":yf"), yfje},
                 {QStringLiteral(":kp"), fpje},
                 {QStringLiteral(":no"), fpno},
                 {QStringLiteral(":djtxt"), djtxt},
                 {QStringLiteral(":note"), note},
                 {QStringLiteral(":rq"), rq},
                 {QStringLiteral(":djh"), djh}});
        resetFpLjje(khSn, QStringLiteral("kh"), rq);
    }

    // A return made against a slip (the slip names it) brings its goods back at the cost
    // they left at there, the slip's first row of each, whatever it read when entered.
    if (!rest)
        execSql(QStringLiteral("update jxc_xsthsp set th_cbj=c.cbj,th_zcb=round3(c.cbj*coalesce(jxc_xsthsp.th_sl,0),2) "
                               "from (select l.g_sn,l.gl_cbj as cbj from jxc_goodslist l where l.id in (select min(f.id) "
                               "from jxc_goodslist f where f.gl_flag='xs' and f.g_sn<>'00000000' and f.gl_djh in (select s.gl_djh from jxc_lsxsd s "
                               "where s.ls_fdmc=:djh and s.ls_status=1) group by f.g_sn)) c "
                               "where jxc_xsthsp.gl_djh=:djh and jxc_xsthsp.g_sn=c.g_sn and coalesce(jxc_xsthsp.id2,0)=0"),
                {{QStringLiteral(":djh"), djh}});
    // Reads th_cbj and th_zcb, so it has to come after the cost update above. The profit is the
    // cost less the amount without tax: goods sold for 100 at a cost of 60 come back with 60 - 100
    // = -40, which cancels the 40 earned. gl_sysl keeps the returned quantity positive.
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,"
                "gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,"
                "gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,gl_tax,gl_taxdj,gl_taxje,gl_je,gl_lsj,"
                "gl_cbj,gl_zcb,id2) "
                "select 'xt',:djh,h.th_xsrq,b.g_sn,g.g_name,g.g_jm,g.dw_name,b.th_dj,-1*b.th_sl,-1*b.th_zje,"
                "coalesce(b.th_zcb,0)-coalesce(b.th_je,0),b.th_dzl,:uname,b.a_name,h.ck_sn,:ckname,h.kh_sn,"
                ":khname,g.gg_name,g.color_name,b.th_sl,'',0,0,g.g_pjjj,0,:op,:today,0,0,h.th_note,b.th_tax,b.th_taxdj,"
                "-1*b.th_taxje,-1*b.th_je,b.th_lsj,b.th_cbj,-1*b.th_zcb,%1 "
                "from jxc_xsthsp b join jxc_goods g on g.g_sn=b.g_sn join jxc_xsthd h on h.id=:hid "
                "where b.gl_djh=:djh order by b.id")
                // An ordinary return's ledger rows carry no link: the un-audit tells the two apart by it.
                .arg(rest ? QStringLiteral("b.id2") : QStringLiteral("null")),
            {{QStringLiteral(":djh"), djh},
             {QStringLiteral(":uname"), uName},
             {QStringLiteral(":ckname"), ckName},
             {QStringLiteral(":khname"), khName},
             {QStringLiteral(":op"), loginAName},
             {QStringLiteral(":today"), today},
             {QStringLiteral(":hid"), headerId}});
    // the profit rounded after, over the new rows (no function in the insert's select)
    roundNewLedgerRows(QStringLiteral("gl_lr=round3(gl_lr,2)"));
    books::returnToPlaces(djh);

    // Every ledger row of the return moves both stocks by its full quantity, the
    // discount goods' too (a return copied from a whole slip may hold its line). A
    // cancelled rest moves the book stock of its goods only.
    Query rows(QStringLiteral("select id,g_sn,gl_sl,gl_cbj from jxc_goodslist where gl_djh=:djh and gl_flag='xt' "
                              "%1order by id")
                   .arg(rest ? QStringLiteral("and g_sn<>'00000000' ") : QString()),
               {{QStringLiteral(":djh"), djh}});
    // gl_sl is negative here, so subtracting it raises the stock: for 3 pieces returned sl is -3,
    // a kc_sl of 10 becomes 10 - (-3) = 13, and a kc_xssl of 20 becomes 20 + (-3) = 17.
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString gSn = rows.s("g_sn");
        const double sl = rows.d("gl_sl");
        const Params key{{QStringLiteral(":ck"), ckSn}, {QStringLiteral(":g"), gSn}};
        // kc_sl and g_kc are left out because these goods were never issued; raising them would
        // count the goods twice.
        if (rest) {
            execSql(QStringLiteral("update jxc_kcsp set kc_zsl=round3(coalesce(kc_zsl,0)-:sl,6),"
                                   "kc_xssl=round3(coalesce(kc_xssl,0)+:sl,6) where ck_sn=:ck and g_sn=:g"),
                    key + Params{{QStringLiteral(":sl"), sl}});
            resetGoodsListCost(rows.s("id"), QStringLiteral("0"));
            continue;
        }
        // An update that matches no row changes nothing and raises no error, so the stock row is
        // looked for first; the goods may come back to a warehouse that has none for them.
        if (!getSqlValue(QStringLiteral("select 1 from jxc_kcsp where ck_sn=:ck and g_sn=:g limit 1"), key).isEmpty()) {
            execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)-:sl,6),"
                                   "kc_zsl=round3(coalesce(kc_zsl,0)-:sl,6),kc_xssl=round3(coalesce(kc_xssl,0)+:sl,6) "
                                   "where ck_sn=:ck and g_sn=:g"),
                    key + Params{{QStringLiteral(":sl"), sl}});
        } else {
            // The new stock row starts from the return alone: with sl -3, kc_sl and kc_zsl become
            // 3 and kc_xssl -3, at the cost price of the ledger row.
            execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) "
                                   "values (:neg,:cbj,:sl,:g,:ck,:neg)"),
                    key + Params{{QStringLiteral(":neg"), r6(-sl)},
                                 {QStringLiteral(":cbj"), rows.d("gl_cbj")},
                                 {QStringLiteral(":sl"), sl}});
        }
        // g_xspl goes up by one per ledger row whatever its quantity, so goods standing on two
        // lines add two.
        execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)-:sl,6),g_xspl=coalesce(g_xspl,0)+1 "
                               "where g_sn=:g"),
                {{QStringLiteral(":sl"), sl}, {QStringLiteral(":g"), gSn}});
        // Runs once this row's own stock change is written and before the next row is handled.
        resetGoodsListCost(rows.s("id"), QStringLiteral("0"));
    }

    if (!rest) {
        writeLog(QStringLiteral("增加销售退货单") + djh + QStringLiteral("，共") + QString::number(rows.recordCount()) +
                 QStringLiteral("种商品"));
        // The month comes from the return's date, 2024-05 for 2024-05-17, so a return dated in an
        // earlier month refreshes that month's rows. This runs last, when the ledger and stock
        // rows are in place.
        const QString month = rq.left(7);
        updateKcjs(month);
        updateCkKcjs(ckSn, month);
    }
    tr.commit();
}
