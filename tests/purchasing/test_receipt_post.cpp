/*
 * Posts pending purchase receipts through checkCgjhDj, or through saveCgjhChecked with the values
 * of the settlement dialog, and checks the books that follow from them: cash journal, expenses,
 * payables, invoices, goods ledger, stock and log. A test files a document with receipt(), posts
 * it and compares table snapshots with amounts worked out by hand. Posting is all or nothing: a
 * number already audited returns false, a database error throws, and in both cases books() has to
 * read the same as before.
 */
#include "purch_fixture.h"

#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "platform/db/dberror.h"
#include "purchasing/cgjh_post.h"

#include <QDate>
#include <cmath>

using purch_test::PurchTest;

namespace {

class ReceiptPost : public PurchTest {};

using purch_test::kFirstReceipt;

TEST_F(ReceiptPost, PostsEveryBookInOneGo)
{
    csKp = QStringLiteral("1");
    // Starts the operator's count at 3, so that the 4 expected below shows an increase by one for
    // the receipt and not by one for each of its two lines.
    execSql(QStringLiteral("update jxc_user set u_cgpl=3 where u_sn='100001'"));
    Receipt r;
    r.sf = 30;
    r.fpje = 25;
    r.yffs = QStringLiteral("我方付运费");
    r.freight = 12;
    // The second line is 4 × 5 × 0.5 = 10 before tax and 11 with 10 percent added.
    receipt(r, {{"10010001", 2, 10}, {"10010002", 4, 5, 0.5, 10}});   // 20 + 11 with tax = 31
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));

    // The audit date is the day of posting, while the cash and invoice rows below carry the
    // document's own date, 2016-03-01.
    EXPECT_EQ(val(QStringLiteral("select j_status||'/'||j_checker||'/'||j_chkrq from jxc_jhd where j_sn=?1"), kFirstReceipt),
              QStringLiteral("1/admin/") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    // cash: the paid amount out, then the freight on the document's account
    EXPECT_EQ(snapshot(QStringLiteral("jxc_xjyh where gl_djh='CJ16030110001'"),
                       QStringLiteral("xj_rq,xj_dlx,xj_je,xj_kmmc,ghs_name,u_name,xj_note")),
              QStringLiteral("2016-03-01|采购进货|-30|现金|普通供货商|默认员工|备注|\n"
                             "2016-03-01|费用付款|-12|现金|普通供货商|默认员工|采购单CJ16030110001产生的运费|\n"));
    // The freight is an expense as well as a cash movement, so it stands here with the same -12 as
    // in the journal. It is not part of the 31 owed to the supplier.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_yyfy"), QStringLiteral("gl_djh,fy_lx,fy_je,fy_kmmc,fy_sc,de_sn")),
              QStringLiteral("CJ16030110001|运费|-12|现金|费用|100001|\n"));
    // payables: the rest, 1 of 31, on the supplier
    EXPECT_EQ(snapshot(QStringLiteral("jxc_ysyfk"), QStringLiteral("k_ghskh,k_yfje,k_sfje,k_ljje,k_djlx,k_djtxt")),
              QStringLiteral("100001|31|30|1|CJ|采购进货单|\n"));
    // The supplier's running balance has to agree with k_ljje of the last payables row.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'")), 1);
    // Invoices are balanced apart from payments: 31 owed less 25 invoiced leaves 6, whereas the
    // payables leave 1.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_fpdjb"),
                       QStringLiteral("fp_ghskh,fp_yfje,fp_kpje,fp_ljje,fp_no,fp_check,fp_chkrq")),
              QStringLiteral("100001|31|25|6|FP1|True|2016-03-01|\n"));

    // ledger, stock and goods
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goodslist"),
                       QStringLiteral("gl_flag,g_sn,gl_sl,gl_je,gl_zje,gl_kc,gl_kczje,gl_pjjj,ghs_name,ck_name")),
              QStringLiteral("cj|10010001|10|20|20|10|20|2|普通供货商|主仓库|\n"
                             "cj|10010002|5|10|11|5|10|2|普通供货商|主仓库|\n"));
    // Posting sets id2 of each line to the line's own id. It is null until then, which the test of
    // a failed posting relies on.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_jhsp where id2=id and j_sn=?1"), kFirstReceipt), QStringLiteral("2"));
    const auto s = stock("10010002");
    EXPECT_DOUBLE_EQ(s.sl, 5);
    EXPECT_DOUBLE_EQ(s.zsl, 5);
    // That is 10 / 5 = 2, where the amount with tax would give 11 / 5 = 2.2.
    EXPECT_DOUBLE_EQ(s.cbj, 2);   // the ledger's cost: the line's amount before tax over its quantity
    // The last purchase price is the line price before discount, 4 for the second goods, while the
    // average cost is 2. The purchase count rises by one for each goods, whatever the quantity.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goods where g_sn like '1001%'"),
                       QStringLiteral("g_kc,g_cgpl,g_scjj,g_pjjj,ghs_sn")),
              QStringLiteral("10|1|2|2|100001|\n5|1|4|2|100001|\n"));

    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("增加进货单CJ16030110001，共2种商品"));
    // The month's total for the warehouse adds up both lines, 10 + 5.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select js_sl from jxc_kcjs where ck_sn='100001' and js_rq='2016-03'")), 15);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select u_cgpl from jxc_user where u_sn='100001'")), 4);
    expectStockMatchesLedger();
    expectCashContinuous();
}

// The warehouse's cost is its ledger's moving average after the receipt; a warehouse
// short of pieces takes the line price.
TEST_F(ReceiptPost, WarehouseCostIsTheLedgersAverage)
{
    // The average is (stock × cost + quantity × price) / new stock. The first case gives (10 × 2 +
    // 10 × 3) / 20 = 2.5 and the third (1 × 1 + 3 × 2) / 4 = 1.75. With -10 + 4 = -6 pieces there
    // is no sensible average, and with -4 + 4 = 0 the division would be by zero, so both take the
    // line price 5.
    struct Case {
        double zsl, cbj;     // before
        double dj, sl;       // the line
        double expectCbj;
    } cases[] = {
        {10, 2, 3, 10, 2.5},
        {3, 1, 1, 0.5, 1},
        {1, 1, 2, 3, 1.75},
        {-10, 2, 5, 4, 5},   // pieces short: the line price
        {-4, 2, 5, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zsl);
        // Each case posts under the same receipt number, and a number that is already audited is
        // refused, so the previous case has to be removed first.
        execSql(QStringLiteral("delete from jxc_kcsp; delete from jxc_jhd; delete from jxc_jhsp; delete from jxc_goodslist"));
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj) values ('10010001','100001',?1,?1,?2)"),
                {{QString(), c.zsl}, {QString(), c.cbj}});
        // the stock before as the ledger holds it: received at the cost, or sold short at it
        execSql(QStringLiteral("update jxc_goods set g_pjjj=?1 where g_sn='10010001'"), {{QString(), c.cbj}});
        // The ledger row holds quantity and amount without a sign, and gl_flag gives the
        // direction: -10 pieces at cost 2 become an xs row of 10 and 20. The date lies before the
        // receipt's, so the row counts as earlier stock.
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je) values "
                               "(?1,'X','2016-01-01','10010001','100001',?2,?3)"),
                {{QString(), c.zsl > 0 ? QStringLiteral("cj") : QStringLiteral("xs")}, {QString(), std::abs(c.zsl)},
                 {QString(), std::abs(c.zsl) * c.cbj}});
        // lastInsertId() has to be read straight after the ledger insert, since another insert in
        // between would make it name a different row.
        resetGoodsListCost(QString::number(ADOConn().lastInsertId()), QStringLiteral("0"));
        receipt({}, {{"10010001", c.dj, c.sl}});
        ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
        EXPECT_DOUBLE_EQ(stock("10010001").cbj, c.expectCbj);
        // This is the plain sum also when it ends at or below zero, for example -10 + 4 = -6.
        EXPECT_DOUBLE_EQ(stock("10010001").zsl, c.zsl + c.sl);
        // the goods' average follows its stock rows, also while the warehouse is short of pieces
        EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_pjjj from jxc_goods where g_sn='10010001'")), c.expectCbj);
    }
}

TEST_F(ReceiptPost, WithTheGoodsInStepOnlyBookStockMoves)
{
    // With this setting posting raises the book quantity kc_zsl alone. kc_sl and the goods' g_kc
    // stay at 0, but the cost is already settled at 2 for the warehouse and the goods.
    csSprk = QStringLiteral("1");
    receipt({}, {{"10010001", 2, 10, 1, 0, 0}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    const auto s = stock("10010001");
    EXPECT_DOUBLE_EQ(s.sl, 0);
    EXPECT_DOUBLE_EQ(s.zsl, 10);
    EXPECT_DOUBLE_EQ(s.cbj, 2);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 0);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_pjjj from jxc_goods where g_sn='10010001'")), 2);
}

TEST_F(ReceiptPost, SettlementsAndFees)
{
    // Each case is a receipt of 10 × 10 = 100. With jsfs 1 the unpaid part goes to payables, so 30
    // paid leaves 70. Fees reach the journal and the expenses only when our side pays them, one
    // row each, and they never change the payables. A payment of 0 still writes its journal row.
    struct Case {
        const char* name;
        int jsfs;
        double sf;
        const char* yffs;
        double freight, packing;
        const char* payables;   // k_yfje|k_sfje|k_ljje
        const char* cash;       // the document's journal amounts
        int expenses;
    } cases[] = {
        {"rest to payables", 1, 30, "", 0, 0, "100|30|70|\n", "-30|", 0},
        {"settled by paid", 0, 100, "", 0, 0, "100|100|0|\n", "-100|", 0},
        {"nothing paid", 1, 0, "", 0, 0, "100|0|100|\n", "0|", 0},
        {"freight only", 1, 0, "我方付运费", 12, 0, "100|0|100|\n", "0|-12|", 1},
        {"supplier pays freight", 1, 0, "对方付运费", 12, 5, "100|0|100|\n", "0|", 0},
        {"both fees", 1, 0, "我方付运费", 12, 3, "100|0|100|\n", "0|-12|-3|", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"jxc_jhd", "jxc_jhsp", "jxc_ysyfk", "jxc_yyfy", "jxc_kcsp", "jxc_goodslist"})
            execSql(QStringLiteral("delete from ") + QLatin1String(t));
        // Journal rows without a document number are kept, because expectCashContinuous() checks
        // the journal's running balance at the end of each case.
        execSql(QStringLiteral("delete from jxc_xjyh where gl_djh<>''"));
        Receipt r;
        r.jsfs = c.jsfs;
        r.sf = c.sf;
        r.yffs = QString::fromUtf8(c.yffs);
        r.freight = c.freight;
        r.packing = c.packing;
        receipt(r, {{"10010001", 10, 10}});
        ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
        EXPECT_EQ(snapshot(QStringLiteral("jxc_ysyfk"), QStringLiteral("k_yfje,k_sfje,k_ljje")),
                  QString::fromUtf8(c.payables));
        QString cash;
        // Joins the journal rows into one string in their stored order, so that the payment is
        // seen to come before freight and freight before packing.
        for (const QString& line : snapshot(QStringLiteral("jxc_xjyh where gl_djh<>''"), QStringLiteral("xj_je"))
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            cash += line;
        EXPECT_EQ(cash, QString::fromUtf8(c.cash));
        EXPECT_EQ(num(QStringLiteral("select count(*) from jxc_yyfy")), c.expenses);
        expectCashContinuous();
    }
}

TEST_F(ReceiptPost, DialogSettlementByPaidAmount)
{
    // The goods come to 100 and 90 is paid, so 10 has to go somewhere. Spread over the lines it
    // lowers the amount owed to 90. As a discount line it leaves 100 owed with 10 in j_yhje.
    // Payables show 90 settled by 90 either way.
    struct Case {
        const char* xsjgts;
        const char* header;     // j_yfje|j_yhje|j_sfje
        const char* payables;   // k_yfje|k_sfje|k_ljje
        int ledgerRows;
    } cases[] = {
        // the difference spread over the goods lines
        {"0", "90|0|90|", "90|90|0|\n", 1},
        // the difference booked on the discount line, which gets a ledger row but no stock
        {"1", "100|10|90|", "90|90|0|\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xsjgts);
        for (const char* t : {"jxc_jhd", "jxc_jhsp", "jxc_ysyfk", "jxc_kcsp", "jxc_goodslist"})
            execSql(QStringLiteral("delete from ") + QLatin1String(t));
        execSql(QStringLiteral("delete from jxc_xjyh where gl_djh<>''"));
        csXsjgts = QString::fromLatin1(c.xsjgts);
        receipt({}, {{"10010001", 10, 10}});
        ASSERT_TRUE(saveCgjhChecked(kFirstReceipt, {0, 90, QStringLiteral("  it's ok  "), QStringLiteral("工行帐号")}));
        EXPECT_EQ(snapshot(QStringLiteral("jxc_jhd"), QStringLiteral("j_yfje,j_yhje,j_sfje")),
                  QString::fromUtf8(c.header) + QLatin1Char('\n'));
        EXPECT_EQ(snapshot(QStringLiteral("jxc_ysyfk"), QStringLiteral("k_yfje,k_sfje,k_ljje")),
                  QString::fromUtf8(c.payables));
        // The account chosen in the dialog is the one that cash is booked on.
        EXPECT_EQ(snapshot(QStringLiteral("jxc_xjyh where gl_djh='CJ16030110001'"), QStringLiteral("xj_je,xj_kmmc")),
                  QStringLiteral("-90|工行帐号|\n"));
        // The note is trimmed and then stored in the form that replaceSqlChars2 gives it, so the
        // expected value goes through the same function.
        EXPECT_EQ(val(QStringLiteral("select j_note from jxc_jhd")), replaceSqlChars2(QStringLiteral("it's ok")));
        EXPECT_EQ(num(QStringLiteral("select count(*) from jxc_goodslist")), c.ledgerRows);
        // The ledger comes to 90 in both cases: one row of 90, or 100 and a discount of -10.
        EXPECT_DOUBLE_EQ(num(QStringLiteral("select sum(gl_zje) from jxc_goodslist")), 90);
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_kcsp where g_sn='00000000' and kc_zsl<>0")),
                  QStringLiteral("0"));
        // The discount line is not counted as goods, so the log says 1 even where two ledger rows
        // were written.
        EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
                  QStringLiteral("增加进货单CJ16030110001，共1种商品"));
    }
}

TEST_F(ReceiptPost, AnAuditedNumberIsNotPostedTwice)
{
    receipt({}, {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // another operator's pending header under the same number
    execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,u_sn,j_status,a_name) "
                           "values (?1,'100001','100001','2016-03-01','100001',0,'other')"),
            {{QString(), kFirstReceipt}});
    const QString before = books();
    // The refusal is a return value and not an exception. One of the two headers is gone
    // afterwards, so the number is left with a single one.
    EXPECT_FALSE(checkCgjhDj(kFirstReceipt));
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_jhd where j_sn=?1"), kFirstReceipt), QStringLiteral("1"));
}

TEST_F(ReceiptPost, AFailureHalfwayLeavesNothingWritten)
{
    csKp = QStringLiteral("1");
    Receipt r;
    r.sf = 5;
    r.yffs = QStringLiteral("我方付运费");
    r.freight = 2;
    receipt(r, {{"10010001", 2, 10}, {"10010002", 3, 1}});
    const QString before = books();
    const QString log = val(QStringLiteral("select count(*) from jxc_log"));
    // the second goods' stock row cannot be written
    execSql(QStringLiteral("create trigger no_stock before insert on jxc_kcsp when new.g_sn='10010002' "
                           "begin select raise(abort,'disk full'); end"));
    // The trigger stops the second goods only, so writing has already begun when the error comes.
    // All of it has to be rolled back, including the status, the log and the lines' id2.
    EXPECT_THROW(checkCgjhDj(kFirstReceipt), db::DbError);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val(QStringLiteral("select j_status from jxc_jhd where j_sn=?1"), kFirstReceipt), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_log")), log);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_jhsp where id2 is not null")), QStringLiteral("0"));

    // once the fault is gone the same document posts in full
    execSql(QStringLiteral("drop trigger no_stock"));
    // Works only if the failed attempt left the header pending, since an audited number would be
    // refused.
    EXPECT_TRUE(checkCgjhDj(kFirstReceipt));
    expectStockMatchesLedger();
}

TEST_F(ReceiptPost, AMissingSupplierRefusesThePostingAndKeepsItPending)
{
    Receipt r;
    // No supplier row has this number, so the posting cannot complete. It throws like any other
    // database error, and the document can still be posted later.
    r.ghs = QStringLiteral("999999");
    receipt(r, {{"10010001", 2, 10}});
    const QString before = books();
    EXPECT_THROW(checkCgjhDj(kFirstReceipt), db::DbError);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val(QStringLiteral("select j_status from jxc_jhd where j_sn=?1"), kFirstReceipt), QStringLiteral("0"));
}

} // namespace
