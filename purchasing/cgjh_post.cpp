/*
 * Audits pending purchase receipts and posts them to the books. checkCgjhDj takes the stored
 * settlement, saveCgjhChecked the one from the audit dialog; both mark one header as audited,
 * delete the remaining pending headers of that number and call checkJhd inside their transaction.
 * checkJhd reads the header back and writes cash, payables, invoices, fees, goods ledger and stock
 * in a fixed order, where later steps read rows of earlier ones. A receipt found audited already
 * is not posted a second time.
 */
#include "cgjh_post.h"
#include "foundation/doc_limits.h"

#include "cg_books.h"
#include "foundation/balances.h"
#include "foundation/dcomm.h"
#include "foundation/discount.h"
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

using purch::readRow;

namespace {

double amount(const QString& text)
{
    return text.toDouble();
}

// Call this after the header to keep has status 1, otherwise it is deleted too. It has to run
// before checkJhd: the ledger insert there joins lines to headers by number, so a second header
// would double the ledger rows.
void deletePendingPlanCopies(const QString& number)
{
    execSql(QStringLiteral("delete from jxc_jhd where j_status=0 and j_sn=?1"), {{QString(), number}});
}

// Freight or packing paid by the shop: an expense row and its cash journal row.
void postFee(const QMap<QString, QString>& h, const QString& jSn, const QString& kind, double fee)
{
    // h has to be the joined row from checkJhd, which adds u_name and ghs_name to the header's own
    // columns. A fee of 30 is written as -30 in both tables, like the paid amount in the cash
    // journal.
    const QString note = QStringLiteral("采购单") + jSn + QStringLiteral("产生的") + kind;
    execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,u_sn,fy_note,a_name,fy_sc,de_sn,fy_kmmc,"
                           "fy_chk,fy_flag) values (?1,?2,?3,?4,?5,?6,?7,'费用','100001','现金','1','1')"),
            {{QString(), jSn}, {QString(), h["j_jhrq"]}, {QString(), kind}, {QString(), -fee},
             {QString(), h["u_sn"]}, {QString(), note}, {QString(), loginAName}});
    execSql(QStringLiteral("insert into jxc_xjyh (gl_djh,ghs_sn,ghs_name,xj_rq,xj_dlx,u_name,xj_je,xj_kmmc,xj_note,"
                           "a_name,xj_chk,xj_ljje) values (?1,?2,?3,?4,'费用付款',?5,?6,?7,?8,?9,'1',0)"),
            {{QString(), jSn}, {QString(), h["ghs_sn"]}, {QString(), h["ghs_name"]}, {QString(), h["j_jhrq"]},
             {QString(), h["u_name"]}, {QString(), -fee}, {QString(), h["j_kmmc"]}, {QString(), note},
             {QString(), loginAName}});
}

} // namespace

void checkJhd(const QString& jSn)
{
    // Works from the header as it stands in the database, so callers write settlement, paid amount
    // and account first. Join lets it take part in the caller's transaction.
    db::Transaction tr(ADOConn(), db::Nesting::Join);
    const auto h = readRow(QStringLiteral("select a.*,b.u_name,c.ghs_name,d.ck_name from jxc_jhd a,jxc_user b,"
                                          "jxc_ghsxx c,jxc_ckxx d where a.u_sn=b.u_sn and a.ghs_sn=c.ghs_sn and "
                                          "a.ck_sn=d.ck_sn and a.j_sn=?1"),
                           jSn);
    // The inner joins return no row when the salesperson, supplier or warehouse is missing, so an
    // empty result covers these cases and also an unknown number.
    if (h.isEmpty())
        throw db::DbError(QStringLiteral("单据") + jSn + QStringLiteral("的供货商、仓库或经办人不存在，不能审核！"));
    const QString rq = h["j_jhrq"];
    const QString ghs = h["ghs_sn"];
    const QString ck = h["ck_sn"];
    const bool byPaid = h["j_jsfs"] == QLatin1String("0");
    const double yf = amount(h["j_yfje"]);
    const double sf = amount(h["j_sfje"]);
    const double fpje = amount(h["j_fpje"]);
    const QString today = purch::today();
    doclimits::check(doclimits::Doc::Cgjh, jSn, doclimits::Step::Audit,
                     {yf, {sf, fpje, amount(h["j_yf"]), amount(h["j_bzf"])}});
    const bool shopPaysFees =
        h["j_yffs"] == QStringLiteral("我方付运费") && (amount(h["j_yf"]) > 0 || amount(h["j_bzf"]) > 0);
    // An account is needed as soon as money moves: a paid amount other than 0, or fees borne by
    // the shop, even with nothing paid for the goods.
    masteruse::requireAccountForMoney(QStringLiteral("采购进货单"), jSn, h["j_kmmc"], sf != 0 || shopPaysFees);

    // 1. cash journal, also for a paid amount of 0
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,u_name,ghs_name,ghs_sn,ck_name,xj_kmmc,"
                           "xj_note,a_name,xj_chk,xj_ljje) values (?1,?2,'采购进货',?3,?4,?5,?6,?7,?8,?9,?10,'1',0)"),
            {{QString(), rq}, {QString(), jSn}, {QString(), -sf}, {QString(), h["u_name"]},
             {QString(), h["ghs_name"]}, {QString(), ghs}, {QString(), h["ck_name"]}, {QString(), h["j_kmmc"]},
             {QString(), h["j_note"]}, {QString(), loginAName}});
    resetXjyhLjje(h["j_kmmc"], rq);

    // 2. payables; settled by the paid amount, the row adds nothing to the balance
    {
        QString prevText = getYsyfLjjeAt(ghs, QStringLiteral("ghs"), QStringLiteral("0"), rq);
        const double prev = prevText.isEmpty() ? 0 : prevText.toDouble();
        // With 1000 owed before, 500 payable and 200 paid, the balance becomes 1300. Under
        // settlement by the paid amount it stays 1000, and the row below records 200 as both due
        // and paid.
        const double balance = byPaid ? prev : prev + yf - sf;
        execSql(QStringLiteral("insert into jxc_ysyfk (k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_ljje,k_yfje,"
                               "k_type,k_djlx,k_djtxt,k_note,k_flag,k_rq,gl_djh) values (?1,?2,?3,?4,?5,0,0,?6,?7,"
                               "'ghs','CJ','采购进货单',?8,1,?9,?10)"),
                {{QString(), ghs}, {QString(), loginAName}, {QString(), h["u_sn"]}, {QString(), h["j_kmmc"]},
                 {QString(), sf}, {QString(), balance}, {QString(), byPaid ? sf : yf}, {QString(), h["j_note"]},
                 {QString(), rq}, {QString(), jSn}});
        resetYsyfLjje(ghs, QStringLiteral("ghs"), rq);
    }

    // 3. invoice register, confirmed when written
    if (isParaTrue(csKp)) {
        QString prevText = getFpLjjeAt(ghs, QStringLiteral("ghs"), QStringLiteral("0"), rq);
        const double prev = prevText.isEmpty() ? 0 : prevText.toDouble();
        // Same scheme as the payables, but measured against the invoiced amount: 1000 before, 500
        // payable and 300 invoiced give 1200.
        const double balance = byPaid ? prev : prev + yf - fpje;
        // ?2 and ?10 are used twice: the operator is also the checker, and the receipt's date is
        // also the confirmation date.
        execSql(QStringLiteral("insert into jxc_fpdjb (fp_ghskh,a_name,u_sn,fp_sfje,fp_qcje,fp_ljje,fp_yfje,fp_kpje,"
                               "fp_no,fp_type,fp_djlx,fp_djtxt,fp_note,fp_flag,fp_rq,gl_djh,fp_check,fp_checker,"
                               "fp_chkrq) values (?1,?2,?3,?4,0,?5,?6,?7,?8,'ghs','CJ','采购进货单',?9,1,?10,?11,1,"
                               "?2,?10)"),
                {{QString(), ghs}, {QString(), loginAName}, {QString(), h["u_sn"]}, {QString(), sf},
                 {QString(), balance}, {QString(), byPaid ? sf : yf}, {QString(), fpje}, {QString(), h["j_fpno"]},
                 {QString(), h["j_note"]}, {QString(), rq}, {QString(), jSn}});
        resetFpLjje(ghs, QStringLiteral("ghs"), rq);
    }

    // 4. freight and packing paid by the shop
    if (h["j_yffs"] == QStringLiteral("我方付运费")) {
        const double yfee = amount(h["j_yf"]);
        const double bzf = amount(h["j_bzf"]);
        if (yfee > 0)
            postFee(h, jSn, QStringLiteral("运费"), yfee);
        if (bzf > 0)
            postFee(h, jSn, QStringLiteral("包装费"), bzf);
        // One call after both possible journal rows, since they share account and date.
        resetXjyhLjje(h["j_kmmc"], rq);
    }

    // 5. the lines become the anchors of goods receipts and cancellations
    execSql(QStringLiteral("update jxc_jhsp set id2=id,jh_qxsl=0 where j_sn=?1"), {{QString(), jSn}});

    // 6. goods ledger, one row per line, the discount line included
    execSql(QStringLiteral(
                "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,"
                "gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,"
                "gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,gl_tax,gl_taxdj,gl_taxje,gl_je,gl_lsj,"
                "id2,gl_djh2) "
                "select 'cj',b.j_sn,c.j_jhrq,b.g_sn,d.g_name,d.g_jm,d.dw_name,b.jh_dj,b.jh_sl,b.jh_zje,0,1,e.u_name,"
                "b.a_name,c.ck_sn,f.ck_name,c.ghs_sn,g.ghs_name,d.gg_name,d.color_name,b.jh_sl,'',0,0,d.g_pjjj,0,"
                "?2,?3,0,0,c.j_note,b.jh_tax,b.jh_taxdj,b.jh_taxje,b.jh_je,0,b.id2,c.j_sn2 "
                "from jxc_jhsp b,jxc_jhd c,jxc_goods d,jxc_user e,jxc_ckxx f,jxc_ghsxx g "
                "where b.j_sn=c.j_sn and b.g_sn=d.g_sn and c.u_sn=e.u_sn and c.ck_sn=f.ck_sn and "
                "c.ghs_sn=g.ghs_sn and b.j_sn=?1 order by b.id"),
            {{QString(), jSn}, {QString(), loginAName}, {QString(), today}});
    books::returnToPlaces(jSn);

    // 7. stock, goods lines only: current stock by the received quantity, book
    // stock and the averages by the ordered quantity
    db::DataSet rows(&ADOConn());
    rows.setSql(purch::receiptGoodsRowsSql());
    rows.addParam(jSn);
    rows.open();
    int n = 0;
    for (rows.first(); !rows.eof(); rows.next(), ++n) {
        const QString g = rows.fieldByName(QStringLiteral("g_sn")).asString();
        const double sl = rows.fieldByName(QStringLiteral("gl_sl")).asFloat();
        const double dj = rows.fieldByName(QStringLiteral("gl_dj")).asFloat();
        // The two quantities differ while goods come in through goods receipts: a line of 10 then
        // has jh_rksl 0, so current stock stays put here and is raised later by the audit in
        // cgrk_post.cpp.
        const double rksl = rows.fieldByName(QStringLiteral("jh_rksl")).asFloat();
        // the stock row is there before the re-thread, which gives it the ledger's cost
        purch::moveKcsp(ck, g, rksl, sl, dj, true);
        purch::moveGoods(g, rksl, 1);
        resetGoodsListCost(rows.fieldByName(QStringLiteral("id")).asString(), QStringLiteral("0"));
        // The price becomes the goods' last purchase price, which defaultPurchasePrice can offer
        // next time. With the same goods on two lines, the row read last wins.
        execSql(QStringLiteral("update jxc_goods set g_scjj=?2,ghs_sn=?3 where g_sn=?1"),
                {{QString(), g}, {QString(), dj}, {QString(), ghs}});
    }
    rows.close();

    // 8. log; 9. month rows and the salesperson's counter
    writeLog(QStringLiteral("增加进货单") + jSn + QStringLiteral("，共") + QString::number(n) +
             QStringLiteral("种商品"));
    const QString month = rq.left(7);
    updateKcjs(month);
    updateCkKcjs(ck, month);
    addUserCgpl(h["u_sn"]);
    tr.commit();
}

bool checkCgjhDj(const QString& djh)
{
    fixDupDjh(djh, QStringLiteral("CJ"));
    db::Transaction tr(ADOConn());
    const auto h = readRow(QStringLiteral("select id,j_status from jxc_jhd where j_sn=?1 order by id"), djh);
    if (h.isEmpty())
        return false;
    // A repeated audit ends here: leftovers are cleared and committed, but the books are not
    // posted twice.
    if (h["j_status"] == QLatin1String("1")) {
        deletePendingPlanCopies(djh);
        tr.commit();
        return false;
    }
    // For settlement by the paid amount the gap is stored in j_yhje: 500 payable and 480 paid give
    // 20. Other settlements keep their j_yhje. The update goes by id, so that just one of several
    // headers with this number is marked.
    execSql(QStringLiteral("update jxc_jhd set j_yhje=iif(j_jsfs=0,coalesce(j_yfje,0)-coalesce(j_sfje,0),j_yhje),"
                           "j_status=1,j_checker=?2,j_chkrq=?3 where id=?1"),
            {{QString(), h["id"].toLongLong()}, {QString(), loginAName}, {QString(), purch::today()}});
    deletePendingPlanCopies(djh);
    checkJhd(djh);
    tr.commit();
    return true;
}

bool saveCgjhChecked(const QString& number, const CgjhCheck& input)
{
    fixDupDjh(number, QStringLiteral("CJ"));
    // Cut after the replacement, so the stored text is at most 100 characters even if replacing
    // made it longer.
    const QString note = replaceSqlChars2(input.note.trimmed()).left(100);
    ui::Working working;
    db::Transaction tr(ADOConn());
    const auto h = readRow(QStringLiteral("select id,j_status,j_yfje from jxc_jhd where j_sn=?1 order by id"), number);
    if (h.isEmpty())
        return false;
    if (h["j_status"] == QLatin1String("1")) {
        deletePendingPlanCopies(number);
        tr.commit();
        return false;
    }
    // Payable 500 and paid 480 under jsfs 0 give yhje 20 with yfje still 500; when csXsjgts is "0"
    // they become 0 and 480. Under jsfs 1 the payable stays and yhje is 0.
    const double payable = h["j_yfje"].toDouble();
    double yfje = payable;
    double yhje = 0;
    if (input.jsfs == 0) {
        yhje = payable - input.paid;
        // without the discount line the difference is spread over the goods lines,
        // so the document then asks exactly what was paid
        if (csXsjgts == QLatin1String("0")) {
            yfje = input.paid;
            yhje = 0;
        }
    }
    execSql(QStringLiteral("update jxc_jhd set j_yhje=?2,j_status=1,j_checker=?3,j_chkrq=?4,j_jsfs=?5,j_sfje=?6,"
                           "j_note=?7,j_kmmc=?8,j_yfje=?9 where id=?1"),
            {{QString(), h["id"].toLongLong()}, {QString(), yhje}, {QString(), loginAName},
             {QString(), purch::today()}, {QString(), input.jsfs}, {QString(), input.paid}, {QString(), note},
             {QString(), input.account}, {QString(), yfje}});
    deletePendingPlanCopies(number);
    // balanceJhYhje gets the payable read before the update, because the header may hold the paid
    // amount by now. It runs before checkJhd, which copies the line amounts into the goods ledger.
    if (input.jsfs == 0 && input.paid != payable)
        balanceJhYhje(number, payable, input.paid);
    checkJhd(number);
    tr.commit();
    return true;
}
