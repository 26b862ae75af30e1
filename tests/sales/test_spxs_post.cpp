#include "sales_fixture.h"

#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"
#include "sales/spxs_post.h"

#include <QDate>

using namespace sales_test;

namespace {

class SlipPosting : public SalesTest {};

using sales_test::kFirstSale;

TEST_F(SlipPosting, PostsEveryBookInOrder)
{
    csKp = QStringLiteral("1");
    Slip s;
    s.yfje = 130;
    s.sfje = 100;
    s.fpje = 130;
    s.yf = 20;
    s.bzf = 5;
    s.yffs = QStringLiteral("我方付运费");
    s.lines = {{"10010001", 3, 30, 10}, {"10010002", 2, 20, 4}, {"10010002", 1, 0, 4, "(赠品)"}, {"00000000", 0, 0, 0}};
    writeSlip(s);
    checkLsxsd(kFirstSale);

    // cash journal: the sale, then the shop's freight and packing, threaded on the account
    EXPECT_EQ(rows("select xj_dlx,xj_je,xj_kmmc,xj_ljje,xj_chk,ghs_sn,u_name,ck_name,xj_note from jxc_xjyh "
                   "where gl_djh=?1 order by id", {{QString(), kFirstSale}}),
              QStringList({"商品销售|100|现金|100|1|100001|默认员工|主仓库|备注",
                           "费用付款|-20|现金|80|1|100001|默认员工|主仓库|销售单XS16010510001产生的运费",
                           "费用付款|-5|现金|75|1|100001|默认员工|主仓库|销售单XS16010510001产生的包装费"}));
    EXPECT_EQ(rows("select fy_lx,fy_je,fy_kmmc,fy_chk,fy_flag,fy_sc,de_sn,u_sn,fy_rq from jxc_yyfy order by id"),
              QStringList({"运费|-20|现金|1|1|费用|100001|100001|2016-01-05",
                           "包装费|-5|现金|1|1|费用|100001|100001|2016-01-05"}));

    // the rest of the receivable stays on the customer's balance
    EXPECT_EQ(row("select k_yfje,k_sfje,k_ljje,k_type,k_djlx,k_djtxt,k_rq,k_fkfs from jxc_ysyfk where gl_djh=?1",
                  {{QString(), kFirstSale}}),
              "130|100|30|kh|XS|商品销售单|2016-01-05|现金");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "30");
    EXPECT_EQ(row("select fp_yfje,fp_kpje,fp_ljje,fp_no,fp_check,fp_checker,fp_chkrq,fp_djlx from jxc_fpdjb "
                  "where gl_djh=?1", {{QString(), kFirstSale}}),
              "130|130|0|FP1|True|admin|2016-01-05|XS");

    // one ledger row per line, gift and discount lines included; running figures threaded
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(rows("select g_name,gl_sl,gl_je,gl_lr,gl_sqsl,gl_kc,gl_pjjj,gl_kczje,gl_checker,gl_chkrq=?2,ghs_name "
                   "from jxc_goodslist where gl_djh=?1 order by id", {{QString(), kFirstSale}, {QString(), today}}),
              QStringList({"书甲|3|90|60|20|17|10|170|admin|1|普通客户", "书乙|2|40|32|10|8|4|32|admin|1|普通客户",
                           "书乙(赠品)|1|0|-4|8|7|4|28|admin|1|普通客户", "优惠商品|0|0|0|0|0|0|0|admin|1|普通客户"}));
    EXPECT_EQ(val("select count(*) from jxc_goodslist a join jxc_lsxssp b on b.id2=a.id2 and b.id=b.id2 "
                  "and b.ls_qxsl=0 where a.gl_djh=?1", {{QString(), kFirstSale}}), "4");

    EXPECT_EQ(rows("select g_sn,kc_sl,kc_zsl,kc_xssl,kc_cbj from jxc_kcsp order by g_sn"),
              QStringList({"00000000|0|0|0|0", "10010001|17|17|3|10", "10010002|7|7|3|4"}));
    EXPECT_EQ(rows("select g_sn,g_kc,g_xspl from jxc_goods where g_sn<>'00000000' order by g_sn"),
              QStringList({"10010001|17|1", "10010002|7|2"}));
    EXPECT_EQ(row("select js_sl,js_zje from jxc_kcjs where js_rq='2016-01' and ck_sn='100001'"), "24|198");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "审核销售单XS16010510001，共3种商品");
    EXPECT_EQ(val("select u_xspl from jxc_user where u_sn='100001'"), "1");
}

TEST_F(SlipPosting, SettlementModeDecidesTheReceivable)
{
    struct Case {
        int jsfs;
        double yf, sf;
        const char* ledger;   // k_yfje|k_sfje
        const char* balance;  // kh_lwje
        const char* cash;     // xj_je of the sale row
    };
    const Case cases[] = {
        {0, 500, 450, "450|450", "0", "450"},   // settled by what was received
        {1, 500, 450, "500|450", "50", "450"},  // the rest goes on account
        {1, 500, 0, "500|0", "500", "0"},       // nothing received: the journal row is still there
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        Slip s;
        s.djh = QStringLiteral("XS1601051000%1").arg(++n);
        s.jsfs = c.jsfs;
        s.yfje = c.yf;
        s.sfje = c.sf;
        s.lines = {{"10010001", 1, c.yf, 10}};
        const double before = num("select kh_lwje from jxc_khxx where kh_sn='100001'");
        writeSlip(s);
        checkLsxsd(s.djh);
        EXPECT_EQ(row("select k_yfje,k_sfje from jxc_ysyfk where gl_djh=?1", {{QString(), s.djh}}), c.ledger);
        EXPECT_EQ(num("select kh_lwje from jxc_khxx where kh_sn='100001'") - before, QString(c.balance).toDouble());
        EXPECT_EQ(val("select xj_je from jxc_xjyh where gl_djh=?1 and xj_dlx='商品销售'", {{QString(), s.djh}}), c.cash);
    }
    // the customer pays the freight: no expense rows
    EXPECT_EQ(val("select count(*) from jxc_yyfy"), "0");
    EXPECT_EQ(val("select count(*) from jxc_fpdjb"), "0");   // invoices off
}

TEST_F(SlipPosting, UnissuedLinesMoveOnlyTheBookStock)
{
    execSql("insert into jxc_goods (g_sn,g_name,g_pjjj,g_kc,g_xspl) values ('10010003','书丙',7,0,0)");
    Slip s;
    // goods-issue step: nothing issued yet on the first two lines (same goods twice);
    // the third goods has no stock row in the warehouse
    s.lines = {{"10010001", 2, 30, 10, "", 0}, {"10010001", 1, 30, 10, "", 0}, {"10010003", 4, 15, 7}};
    writeSlip(s);
    checkLsxsd(kFirstSale);

    EXPECT_EQ(rows("select g_sn,kc_sl,kc_zsl,kc_xssl,kc_cbj from jxc_kcsp where g_sn like '1001%' order by g_sn"),
              QStringList({"10010001|20|17|3|10", "10010002|10|10|0|4", "10010003|-4|-4|4|7"}));
    EXPECT_EQ(rows("select g_sn,g_kc,g_xspl from jxc_goods where g_sn like '1001%' order by g_sn"),
              QStringList({"10010001|20|2", "10010002|10|0", "10010003|-4|1"}));
    EXPECT_EQ(val("select count(*) from jxc_goodslist where gl_djh=?1 and g_sn='10010001'", {{QString(), kFirstSale}}), "2");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "审核销售单XS16010510001，共3种商品");
}

// The ledger rows' profit is the line's amount less its cost to the cent, as an insert
// computing it row by row gave; a row of another document that holds more
// decimals keeps them (the rounding reaches only the rows the audit wrote).
TEST_F(SlipPosting, LedgerProfitIsRoundedOnTheSlipsRowsAlone)
{
    execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_lr) "
            "values ('xs','XS15120110001','2015-12-01','10010002','100009',0,0.1+0.2)");
    Slip s;
    // amounts whose difference from the cost (10 and 4 on hand) is no exact binary fraction
    s.lines = {{"10010002", 1, 4.1, 4}, {"10010001", 3, 10.7, 10}, {"10010002", 7, 4.3, 4}};
    writeSlip(s);
    ASSERT_EQ(val("select count(*) from jxc_lsxssp where gl_djh=?1 and g_sn='10010002' and "
                  "ls_je-4*ls_sl<>round3(ls_je-4*ls_sl,6)",
                  {{QString(), kFirstSale}}),
              "2");   // the case is real: the raw differences carry binary noise
    checkLsxsd(kFirstSale);
    EXPECT_EQ(val("select count(*) from jxc_goodslist a join jxc_lsxssp b on b.gl_djh=a.gl_djh and b.id2=a.id2 "
                  "where a.gl_djh=?1 and a.gl_lr=round3(coalesce(b.ls_je,0)-coalesce(b.ls_zcb,0),2)",
                  {{QString(), kFirstSale}}),
              "3");
    EXPECT_EQ(rows("select gl_lr from jxc_goodslist where gl_djh=?1 order by id", {{QString(), kFirstSale}}),
              QStringList({"0.1", "2.1", "2.1"}));
    EXPECT_EQ(val("select gl_lr=0.1+0.2 from jxc_goodslist where gl_djh='XS15120110001'"), "1");
}

TEST_F(SlipPosting, AFailureLeavesNothingWritten)
{
    Slip s;
    s.yfje = 90;
    s.yf = 20;
    s.yffs = QStringLiteral("我方付运费");
    s.lines = {{"10010001", 3, 30, 10}};
    writeSlip(s);
    updateKcjs("2016-01");
    const QString before = books();
    const QString log = val("select count(*) from jxc_log");
    // the month totals are the last step
    execSql("create trigger boom before update on jxc_kcjs begin select raise(abort,'disk full'); end");
    EXPECT_THROW(checkLsxsd(kFirstSale), db::DbError);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val("select count(*) from jxc_log"), log);
    EXPECT_EQ(val("select u_xspl from jxc_user where u_sn='100001'"), "0");
    EXPECT_EQ(val("select id2 from jxc_lsxssp"), "0");
}

TEST_F(SlipPosting, MissingCustomerRefusesThePosting)
{
    Slip s;
    s.lines = {{"10010001", 1, 30, 10}};
    writeSlip(s);
    execSql("update jxc_lsxsd set kh_sn='999999'");
    const QString before = books();
    EXPECT_THROW(checkLsxsd(kFirstSale), db::DbError);
    EXPECT_EQ(books(), before);
}

} // namespace
