/*
 * Checks what posting a customer return does to the books. Each test builds a slip with positive
 * amounts, stores it with writeReturn, posts it with checkXsthd and then reads the resulting
 * tables back with SQL. The order matters, because checkXsthd gets only the number and needs the
 * stored return. The cases cover a full refund, a return on credit and goods that have no stock
 * row yet.
 */
#include "sales_fixture.h"

#include "foundation/globals.h"
#include "foundation/settings.h"
#include "sales/xsth_post.h"

using namespace sales_test;

namespace {

class ReturnPosting : public SalesTest {};

using sales_test::kFirstReturn;

Slip aReturn(double paidBack)
{
    Slip s;
    s.djh = kFirstReturn;
    s.rq = QStringLiteral("2016-01-06");
    s.yfje = 100;
    s.fpje = 100;
    s.sfje = paidBack;
    // The apostrophes would end a quoted SQL literal early if the note were pasted into a
    // statement; the ledger check expects them back unchanged.
    s.note = QStringLiteral("O'Neil's return");
    // two units back at 50; the discount line copied from a whole slip comes along
    s.lines = {{"10010001", 2, 50, 10}, {"00000000", 0, 0, 0}};
    return s;
}

TEST_F(ReturnPosting, PaidBackInFullPostsNegativeAmountsAndRaisesStock)
{
    writeReturn(aReturn(100));
    checkXsthd(kFirstReturn);

    EXPECT_EQ(row("select xj_dlx,xj_je,xj_kmmc,xj_ljje from jxc_xjyh where gl_djh=?1", {{QString(), kFirstReturn}}),
              "顾客退货|-100|现金|-100");
    EXPECT_EQ(row("select k_yfje,k_sfje,k_djlx,k_djtxt from jxc_ysyfk where gl_djh=?1", {{QString(), kFirstReturn}}),
              "-100|-100|XT|顾客退货单");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "0");
    EXPECT_EQ(val("select count(*) from jxc_fpdjb"), "0");

    // Cost is 2 x 10 = 20, so the reversed profit is -100 - (-20) = -80.
    EXPECT_EQ(rows("select g_name,gl_flag,gl_sl,gl_zje,gl_je,gl_zcb,gl_lr,gl_sysl,gl_kc,gl_pjjj,gl_note,id2 "
                   "from jxc_goodslist where gl_djh=?1 order by id", {{QString(), kFirstReturn}}),
              QStringList({"书甲|xt|-2|-100|-100|-20|-80|2|22|10|O'Neil's return|",
                           "优惠商品|xt|0|0|0|0|0|0|0|0|O'Neil's return|"}));
    EXPECT_EQ(row("select kc_sl,kc_zsl,kc_xssl from jxc_kcsp where g_sn='10010001'"), "22|22|-2");
    EXPECT_EQ(row("select g_kc,g_xspl from jxc_goods where g_sn='10010001'"), "22|1");
    // the discount line is counted like any goods
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "增加销售退货单XT16010610001，共2种商品");
    EXPECT_EQ(val("select u_xspl from jxc_user where u_sn='100001'"), "1");
    // Stock value after the return: 22 at cost 10 plus 10 of the other goods at cost 4 gives 32
    // pieces worth 260.
    EXPECT_EQ(row("select js_sl,js_zje from jxc_kcjs where js_rq='2016-01' and ck_sn='100001'"), "32|260");
}

TEST_F(ReturnPosting, OnCreditLowersTheBalanceAndEntersTheInvoice)
{
    csKp = QStringLiteral("1");
    writeReturn(aReturn(0));
    checkXsthd(kFirstReturn);
    EXPECT_EQ(val("select xj_je from jxc_xjyh where gl_djh=?1", {{QString(), kFirstReturn}}), "0");
    // Nothing was paid back, so the whole 100 comes off the balance.
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "-100");
    EXPECT_EQ(row("select fp_yfje,fp_kpje,fp_sfje,fp_ljje,fp_djlx,fp_check,fp_chkrq,fp_no from jxc_fpdjb "
                  "where gl_djh=?1", {{QString(), kFirstReturn}}),
              "-100|-100|0|0|XT|True|2016-01-06|FP2");
}

// The stock row made for goods without one takes the ledger's cost: with no row before,
// the goods come back at the goods' own average.
TEST_F(ReturnPosting, GoodsWithoutStockRowGetOneAtTheLedgersCost)
{
    execSql("insert into jxc_goods (g_sn,g_name,g_pjjj,g_kc,g_xspl) values ('10010003','书丙',0,0,0)");
    Slip s = aReturn(0);
    s.yfje = 60;
    s.lines = {{"10010003", 3, 15, 7}, {"10010003", 1, 15, 7}};
    writeReturn(s);
    checkXsthd(kFirstReturn);
    // Both lines land in one row, 3 + 1 = 4, and its cost is the goods' average of 0, not the 7 on
    // the lines.
    EXPECT_EQ(row("select kc_sl,kc_zsl,kc_xssl,kc_cbj from jxc_kcsp where g_sn='10010003'"), "4|4|-4|0");
    // g_xspl rises once per line, not per piece, hence 2.
    EXPECT_EQ(row("select g_kc,g_xspl from jxc_goods where g_sn='10010003'"), "4|2");
}

} // namespace
