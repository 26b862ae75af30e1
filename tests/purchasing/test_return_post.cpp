/*
 * Posts purchase returns through checkCgthDj, or through saveCgthChecked with the values of the
 * dialog, and checks cash, payables, invoices, ledger and stock. Stock comes from a receipt posted
 * first or from a jxc_kcsp row written directly, as a return is tested against what the warehouse
 * holds. Documents and payables carry a return as negative amounts, while the refund enters the
 * cash journal as a positive one. Goods leave at the warehouse's average cost and not at the price
 * on the return.
 */
#include "purch_fixture.h"

#include "purchasing/cgjh_post.h"
#include "purchasing/cgth_post.h"

using purch_test::PurchTest;

namespace {

class ReturnPost : public PurchTest {};

// The number purchaseReturn() files its document under, so a test can hold only one return at a
// time.
const QString T = QStringLiteral("CT16031010001");

TEST_F(ReturnPost, PostsNegativeAmountsAndTakesStockOut)
{
    csKp = QStringLiteral("1");
    receipt({}, {{"10010001", 2, 10}, {"10010002", 3, 10}});
    // Posted first, so that there is stock to return from and an earlier payable of 2 × 10 + 3 ×
    // 10 = 50.
    ASSERT_TRUE(checkCgjhDj(QStringLiteral("CJ16030110001")));
    Return r;
    r.sf = 5;
    r.fpje = 4;
    purchaseReturn(r, {{"10010001", 2.5, 4}});
    ASSERT_TRUE(checkCgthDj(T));

    EXPECT_EQ(val(QStringLiteral("select th_status||'/'||th_checker from jxc_thd")), QStringLiteral("1/admin"));
    // the money comes back positive; the payable falls by the rest
    EXPECT_EQ(snapshot(QStringLiteral("jxc_xjyh where gl_djh=?1").replace(QStringLiteral("?1"), QStringLiteral("'") + T + "'"),
                       QStringLiteral("xj_dlx,xj_je")),
              QStringLiteral("采购退货|5|\n"));
    // The return is worth 2.5 × 4 = 10 and 5 is refunded, so the balance changes by -10 + 5 = -5,
    // from 50 to 45.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_ysyfk"), QStringLiteral("k_djlx,k_yfje,k_sfje,k_ljje")),
              QStringLiteral("CJ|50|0|50|\nCT|-10|-5|45|\n"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'")), 45);
    // The invoice balance moves by -10 + 4 = -6, from 50 to 44.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_fpdjb where fp_djlx='CT'"), QStringLiteral("fp_yfje,fp_kpje,fp_ljje,fp_djtxt")),
              QStringLiteral("-10|-4|44|采购退货单|\n"));

    // The row shows the return price 2.5 and the amount -10, but the stock value falls by 4 × 2 =
    // 8, from 20 to 12. Six pieces worth 12 keep the average at 2.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goodslist where gl_flag='ct'"),
                       QStringLiteral("g_sn,gl_dj,gl_sl,gl_sysl,gl_je,gl_zje,gl_kc,gl_kczje,gl_pjjj,id2")),
              QStringLiteral("10010001|2.5|-4|-4|-10|-10|6|12|2||\n"));
    // the goods leave at the average: what stays keeps it, the document keeps the price
    const auto s = stock("10010001");
    EXPECT_DOUBLE_EQ(s.sl, 6);
    EXPECT_DOUBLE_EQ(s.zsl, 6);
    EXPECT_DOUBLE_EQ(s.cbj, 2);
    // purchase count falls, the last price and supplier stay
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goods where g_sn='10010001'"), QStringLiteral("g_kc,g_cgpl,g_scjj,g_pjjj")),
              QStringLiteral("6|0|2|2|\n"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("增加采购退货单CT16031010001，共1种商品"));
    // The operator's count stands at 2 after one receipt and one return, while the goods' own
    // count above is back at 0.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select u_cgpl from jxc_user where u_sn='100001'")), 2);
    // The month's total takes returns off: 20 received less 4.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select js_sl from jxc_kcjs where ck_sn='100001' and js_rq='2016-03'")), 16);
    expectStockMatchesLedger();
    expectCashContinuous();
}

TEST_F(ReturnPost, StockEdges)
{
    csKc = QStringLiteral("1");   // negative stock allowed, after a question
    // The goods leave at the warehouse's average (with no ledger row there, the goods'
    // own), whatever the supplier takes them back at.
    struct Case {
        const char* name;
        double zsl, cbj;   // received before; 0: no stock row
        double dj, sl;
        double expectZsl, expectCbj;
    } cases[] = {
        {"part of the stock", 10, 2, 3, 4, 6, 2},
        {"the whole book stock", 10, 2, 3, 10, 0, 2},
        {"no stock row", 0, 1.5, 3, 2, -2, 1.5},
    };
    // The return price is 3 in each case and must not show in the cost. Returning 10 of 10 leaves
    // 0 pieces and still keeps cost 2. With no stock row, 2 pieces go out to -2 at the goods' own
    // average of 1.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"jxc_thd", "jxc_thsp", "jxc_jhd", "jxc_jhsp", "jxc_kcsp", "jxc_goodslist"})
            execSql(QStringLiteral("delete from ") + QLatin1String(t));
        execSql(QStringLiteral("delete from jxc_xjyh where gl_djh<>''"));
        // Set for each case, because the one without a stock row has no other source for its cost.
        execSql(QStringLiteral("update jxc_goods set g_pjjj=?1 where g_sn='10010001'"), {{QString(), c.cbj}});
        if (c.zsl > 0) {
            receipt({}, {{"10010001", c.cbj, c.zsl}});
            ASSERT_TRUE(checkCgjhDj(QStringLiteral("CJ16030110001")));
        } else {
            // Only this case goes below zero and has to be confirmed. Returning the whole stock
            // ends at exactly 0 and asks nothing.
            hooks->answerYes(QStringLiteral("退货将会出现负库存，是否继续？"));
        }
        purchaseReturn({}, {{"10010001", c.dj, c.sl}});
        ASSERT_TRUE(checkCgthDj(T));
        const auto s = stock("10010001");
        EXPECT_DOUBLE_EQ(s.sl, c.expectZsl);
        EXPECT_DOUBLE_EQ(s.zsl, c.expectZsl);
        EXPECT_DOUBLE_EQ(s.cbj, c.expectCbj);
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_xjyh where gl_djh=?1 and xj_je=0"), T),
                  QStringLiteral("1"));   // nothing paid: the journal row is still there
    }
}

TEST_F(ReturnPost, AShortageStopsTheAuditBeforeAnythingIsWritten)
{
    // Only 2 pieces are in stock and 5 are to be returned.
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj) values ('10010001','100001',2,2,1)"));
    purchaseReturn({}, {{"10010001", 3, 5}});
    const QString before = books();
    // not allowed: refused
    hooks->expectMessage(QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”：不能退货！"), ui::Ok, true);
    EXPECT_FALSE(checkCgthDj(T));
    // allowed: No stops it too, also from the dialog
    csKc = QStringLiteral("1");
    hooks->answerNo(QStringLiteral("“10010001”：退货将会出现负库存，是否继续？"));
    // The paid amount, note and account from the dialog are dropped with the posting. The header
    // checked below still has its old note and status 0.
    EXPECT_FALSE(saveCgthChecked(T, {5, QStringLiteral("x"), QStringLiteral("现金")}));
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val(QStringLiteral("select th_status||th_note from jxc_thd")), QStringLiteral("0退货"));
}

TEST_F(ReturnPost, TheDialogPostsTheChangedPaidAmount)
{
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj) values ('10010001','100001',9,9,2)"));
    purchaseReturn({}, {{"10010001", 2, 3}});
    // The return is worth 2 × 3 = 6. The 4 is stored as -4 in the header and booked as +4 in cash,
    // and the payables go to -6 + 4 = -2.
    ASSERT_TRUE(saveCgthChecked(T, {4, QStringLiteral(" 退回 "), QStringLiteral("建行帐号")}));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thd"), QStringLiteral("th_sfje,th_note,th_kmmc")),
              QStringLiteral("-4|退回|建行帐号|\n"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_xjyh where xj_dlx='采购退货'"), QStringLiteral("xj_je,xj_kmmc")),
              QStringLiteral("4|建行帐号|\n"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_ysyfk"), QStringLiteral("k_yfje,k_sfje,k_ljje")),
              QStringLiteral("-6|-4|-2|\n"));
}

TEST_F(ReturnPost, ADiscountLineIsPostedToo)
{
    execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj) values ('10010001','100001',9,9,2)"));
    purchaseReturn({}, {{"10010001", 2, 3}, {"00000000", -1, 1}});
    ASSERT_TRUE(checkCgthDj(T));
    // Quantity and amount both change sign: the discount line of 1 at -1 becomes -1 pieces and +1,
    // against -6 for the goods. The log of a return counts this line too, hence 2.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_goodslist"), QStringLiteral("g_sn,gl_sl,gl_je")),
              QStringLiteral("10010001|-3|-6|\n00000000|-1|1|\n"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("增加采购退货单CT16031010001，共2种商品"));
}

} // namespace
