// Goods issues against audited sales slips with the goods-out step on: the issue moves
// only the current stock, the goods totals and the issued quantities; the cancellation
// of a slip's rest books a customer return on the book stock and the money.
#include "../support/shorthands.h"
#include "sales_fixture.h"

#include "../support/scripted_hooks.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "sales/sales_unaudit.h"
#include "sales/spck_post.h"
#include "sales/spxs_post.h"

#include <QDate>

using namespace sales_test;

namespace {

using sales_test::kFirstSale;
const QString C = QStringLiteral("CK16010610001");

using testing_support::today;

class IssuePosting : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        csSpck = QStringLiteral("1");
        csShdj = QStringLiteral("0");
    }
    // An audited slip of the default customer on account: 10 of 书甲 at 30 and 5 of 书乙 at 20.
    static void auditSlip(const QString& djh = kFirstSale, double sl1 = 10, double sl2 = 5)
    {
        Slip s;
        s.djh = djh;
        s.yfje = sl1 * 30 + sl2 * 20;
        s.lines = {{"10010001", sl1, 30, 10, "", 0}, {"10010002", sl2, 20, 4, "", 0}};
        writeSlip(s);
        checkLsxsd(djh);
    }
    static qint64 lineId(const QString& slip, const char* g)
    {
        return num("select id from jxc_lsxssp where gl_djh=?1 and g_sn=?2 order by id",
                   {{QString(), slip}, {QString(), g}});
    }
    // A pending issue of the given lines (goods, quantity) against the slip.
    static void saveIssue(const QString& number, const QList<QPair<const char*, double>>& lines, const QString& slip = kFirstSale)
    {
        for (const auto& [g, sl] : lines)
            insertSpckLine(number, g, sl, slip, lineId(slip, g));
        SpckHeader h;
        h.number = number;
        h.date = "2016-01-06";
        h.ckSn = h.khSn = h.uSn = "100001";
        h.note = "送货上门";
        EXPECT_EQ(saveSpck(h, lines.size(), false), number);
    }
    static QString slipLines(const QString& slip = kFirstSale)
    {
        return rows("select g_sn,ls_sl,ls_cksl,ls_qxsl from jxc_lsxssp where gl_djh=?1 order by id",
                    {{QString(), slip}}).join(";");
    }
    static QString stock() { return rows("select g_sn,kc_sl,kc_zsl,kc_xssl from jxc_kcsp where g_sn<>'00000000' "
                                         "order by g_sn").join(";"); }
    static QString goods() { return rows("select g_sn,g_kc from jxc_goods where g_sn<>'00000000' order by g_sn").join(";"); }
    static QString everything() { return books() + "\n" + slipLines() + "\n" + rows("select * from jxc_ckd").join(";"); }
};

TEST_F(IssuePosting, SavedPendingThenAuditedLowersTheCurrentStockOnly)
{
    auditSlip();
    // the slip booked the sale: book stock down, current stock and goods totals untouched
    EXPECT_EQ(stock(), "10010001|20|10|10;10010002|10|5|5");
    EXPECT_EQ(goods(), "10010001|20;10010002|10");
    EXPECT_EQ(slipLines(), "10010001|10|0|0;10010002|5|0|0");

    saveIssue(C, {{"10010001", 4}, {"10010002", 5}});
    EXPECT_EQ(row("select ck_status,ck_zsl,ck_sn,kh_sn,u_sn,ck_rq,ck_note,ck_checker,ck_chkrq from jxc_ckd"),
              "0|9|100001|100001|100001|2016-01-06|送货上门||");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "增加未审核出库单CK16010610001，共2种商品");
    EXPECT_EQ(stock(), "10010001|20|10|10;10010002|10|5|5") << "a pending issue moves nothing";

    const QString ledger = rows("select * from jxc_goodslist order by id").join(";");
    const QString money = rows("select * from jxc_ysyfk order by id").join(";");
    EXPECT_EQ(checkSpckDj(C), "");
    EXPECT_EQ(row("select ck_status,ck_checker,ck_chkrq from jxc_ckd"), "1|admin|" + today());
    EXPECT_EQ(stock(), "10010001|16|10|10;10010002|5|5|5");
    EXPECT_EQ(goods(), "10010001|16;10010002|5");
    EXPECT_EQ(slipLines(), "10010001|10|4|0;10010002|5|5|0");
    EXPECT_EQ(rows("select * from jxc_goodslist order by id").join(";"), ledger) << "no ledger row for an issue";
    EXPECT_EQ(rows("select * from jxc_ysyfk order by id").join(";"), money);
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "审核出库单CK16010610001，共2种商品");
    // month rows follow the current stock: 16 × 10 + 5 × 4
    EXPECT_EQ(row("select js_sl,js_zje from jxc_kcjs where js_rq='2016-01' and ck_sn='100001'"), "21|180");

    // a second audit posts nothing again and only removes a pending copy of the number
    execSql("insert into jxc_ckd (gl_djh,ck_status,a_name) values (?1,0,'other')", {{QString(), C}});
    const QString before = books() + slipLines();
    EXPECT_EQ(checkSpckDj(C), "");
    EXPECT_EQ(rows("select ck_status from jxc_ckd"), QStringList({"1"}));
    EXPECT_EQ(books() + slipLines(), before);
}

TEST_F(IssuePosting, UnAuditRestoresTheBooksRowByRow)
{
    auditSlip();
    saveIssue(C, {{"10010001", 4}, {"10010002", 2}});
    const QString before = everything();
    ASSERT_EQ(checkSpckDj(C), "");
    ASSERT_NE(everything(), before);
    EXPECT_EQ(spckCancelledRefusal(C), "");
    unCheckSpck(C);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "取消审核商品出库单：CK16010610001");
}

TEST_F(IssuePosting, MoreThanTheSlipOutstandingIsRefusedAndNothingIsWritten)
{
    auditSlip();
    // an earlier audited issue took 7 of the 10
    saveIssue("CK16010610002", {{"10010001", 7}});
    ASSERT_EQ(checkSpckDj("CK16010610002"), "");
    const QString refusal = QStringLiteral("商品销售单【XS16010510001】的商品【10010001】\r\n\r\n"
                                           "已经完成出库或出库数量大于销售数量或已经取消出库，\r\n\r\n不能重复出库，请检查！");
    struct Case {
        const char* what;
        QList<QPair<const char*, double>> lines;
        bool refused;
    } cases[] = {
        {"one more than outstanding", {{"10010001", 4}}, true},
        {"two lines together over it", {{"10010001", 2}, {"10010001", 2}}, true},
        {"exactly the outstanding quantity", {{"10010001", 3}}, false},
    };
    for (const Case& c : cases) {
        execSql("delete from jxc_cksp where gl_djh=?1", {{QString(), C}});
        execSql("delete from jxc_ckd where gl_djh=?1", {{QString(), C}});
        saveIssue(C, c.lines);
        const QString before = everything();
        EXPECT_EQ(checkSpckDj(C), c.refused ? refusal : QString()) << c.what;
        if (c.refused)
            EXPECT_EQ(everything(), before) << c.what;
        else
            EXPECT_EQ(slipLines(), "10010001|10|10|0;10010002|5|0|0") << c.what;
    }
}

TEST_F(IssuePosting, CancellingTheRestBooksAReturnOnTheBookStockAndItsUnAuditReopensTheSlip)
{
    auditSlip();
    saveIssue(C, {{"10010001", 4}, {"10010002", 5}});
    ASSERT_EQ(checkSpckDj(C), "");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "400");
    const QString xspl = val("select u_xspl from jxc_user where u_sn='100001'");

    const QString xt = cancelSlipRest(kFirstSale);
    EXPECT_EQ(xt, "XT" + QDate::currentDate().toString("yyMMdd") + "10001");
    // only the outstanding 6 of 书甲 is cancelled and returned; 书乙 was issued in full
    EXPECT_EQ(slipLines(), "10010001|10|4|6;10010002|5|5|0");
    const qint64 link = lineId(kFirstSale, "10010001");
    EXPECT_EQ(rows("select g_sn,th_sl,th_dj,th_zje,th_je,th_taxje,th_zcb,id2 from jxc_xsthsp where gl_djh=?1",
                   {{QString(), xt}}),
              QStringList({QString("10010001|6|30|180|180|0|60|%1").arg(link)}));
    EXPECT_EQ(row("select th_xsrq,th_yfje,th_sfje,th_status,th_checker,th_chkrq,th_note,th_jsfs,kh_sn from jxc_xsthd "
                  "where gl_djh=?1", {{QString(), xt}}),
              today() + "|-180|0|1|admin|" + today() + "|单据XS16010510001取消出库|1|100001");
    // the goods never left: the book stock rises back, the current stock and goods totals stay
    EXPECT_EQ(stock(), "10010001|16|16|4;10010002|5|5|5");
    EXPECT_EQ(goods(), "10010001|16;10010002|5");
    EXPECT_EQ(row("select gl_flag,gl_sl,gl_zje,gl_lr,id2 from jxc_goodslist where gl_djh=?1", {{QString(), xt}}),
              QString("xt|-6|-180|-120|%1").arg(link));
    // the receivable falls by the returned amount; the cash row carries 0
    EXPECT_EQ(row("select k_yfje,k_sfje,k_djtxt,k_note from jxc_ysyfk where gl_djh=?1", {{QString(), xt}}),
              "-180|0|顾客退货|单据XS16010510001取消出库");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "220");
    EXPECT_EQ(row("select xj_dlx,xj_je from jxc_xjyh where gl_djh=?1", {{QString(), xt}}), "顾客退货|0");
    EXPECT_EQ(val("select count(*) from jxc_fpdjb"), "0") << "invoices are off";
    EXPECT_EQ(val("select u_xspl from jxc_user where u_sn='100001'"), xspl) << "a cancellation is no sale";
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "销售单XS16010510001通过审核，共1种商品");
    EXPECT_EQ(cancelSlipRest(kFirstSale), "") << "nothing open any more";

    // the issue cannot go back while its slip line's rest stands cancelled
    EXPECT_EQ(spckCancelledRefusal(C), "出库单：CK16010610001，至少有一种商品做了取消出库，\r\n\r\n请先取消审核顾客退货单：" + xt +
                                           "，\r\n\r\n然后才能取消审核该出库单！");
    // un-auditing the return opens the slip line again
    unCheckXsthd(findAuditedSalesDoc(xt));
    EXPECT_EQ(slipLines(), "10010001|10|4|0;10010002|5|5|0");
    EXPECT_EQ(stock(), "10010001|16|10|10;10010002|5|5|5");
    EXPECT_EQ(goods(), "10010001|16;10010002|5");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "400");
    EXPECT_EQ(spckCancelledRefusal(C), "");
}

TEST_F(IssuePosting, ASecondCancellationReturnsOnlyWhatItCancels)
{
    csKp = QStringLiteral("1");
    auditSlip();
    saveIssue(C, {{"10010001", 4}});
    saveIssue("CK16010610002", {{"10010002", 5}});
    ASSERT_EQ(checkSpckDj(C), "");
    ASSERT_EQ(checkSpckDj("CK16010610002"), "");
    const QString first = cancelSlipRest(kFirstSale);
    EXPECT_EQ(val("select count(*) from jxc_xsthsp where gl_djh=?1", {{QString(), first}}), "1");
    EXPECT_EQ(row("select fp_yfje,fp_djtxt,fp_check from jxc_fpdjb where gl_djh=?1", {{QString(), first}}),
              "-180|顾客退货|True");
    // the issue of 书乙 shares no line with the return: it may go back, and its rest is open
    ASSERT_EQ(spckCancelledRefusal("CK16010610002"), "");
    unCheckSpck("CK16010610002");
    const QString second = cancelSlipRest(kFirstSale);
    EXPECT_NE(second, first);
    EXPECT_EQ(rows("select g_sn,th_sl from jxc_xsthsp where gl_djh=?1", {{QString(), second}}),
              QStringList({"10010002|5"}));
    EXPECT_EQ(slipLines(), "10010001|10|4|6;10010002|5|0|5");
    EXPECT_EQ(stock(), "10010001|16|16|4;10010002|10|10|0");
}

TEST_F(IssuePosting, WholeSlipAndNumbersHeldByAnotherOperator)
{
    auditSlip();
    // 书乙 outstanding 5 on two lines of the same slip is 7, more than the stock of 6
    execSql("update jxc_kcsp set kc_sl=6 where g_sn='10010002'");
    execSql("insert into jxc_lsxssp (gl_djh,g_sn,a_name,ls_dj,ls_sl,ls_cksl,ls_qxsl,ls_dzl,id2) values "
            "(?1,'10010002','admin',20,2,0,0,1,0)", {{QString(), kFirstSale}});
    execSql("update jxc_lsxssp set id2=id where gl_djh=?1", {{QString(), kFirstSale}});
    EXPECT_EQ(wholeSlipShortage(kFirstSale, "100001"), "10010002");
    execSql("update jxc_kcsp set kc_sl=7 where g_sn='10010002'");
    EXPECT_EQ(wholeSlipShortage(kFirstSale, "100001"), "");

    // another operator's draft under the number is left alone and the save moves on
    insertSpckLine(C, "10010001", 1, kFirstSale, lineId(kFirstSale, "10010001"));
    execSql("update jxc_cksp set a_name='other'");
    insertSpckLine(C, "10010002", 9, kFirstSale, lineId(kFirstSale, "10010002"));   // the operator's own, replaced
    takeWholeSlip(C, kFirstSale, true);
    EXPECT_EQ(rows("select a_name,g_sn,ck_sl from jxc_cksp where gl_djh=?1 order by id", {{QString(), C}}),
              QStringList({"other|10010001|1", "admin|10010001|10", "admin|10010002|5", "admin|10010002|2"}));
    EXPECT_EQ(ownSpckNumber(C, "2016-01-06"), C) << "the operator holds lines under it";
    SpckHeader h;
    h.number = C;
    h.date = "2016-01-06";
    h.ckSn = h.khSn = h.uSn = "100001";
    const QString saved = saveSpck(h, 3, false);
    EXPECT_EQ(saved, "CK16010610002");
    EXPECT_EQ(row("select gl_djh,ck_zsl from jxc_ckd"), "CK16010610002|17");
    EXPECT_EQ(val("select group_concat(a_name) from jxc_cksp where gl_djh=?1", {{QString(), C}}), "other");
}

TEST_F(IssuePosting, ACancelledRestHoldsTheSlipAuditedUntilItsReturnIsTakenBack)
{
    auditSlip();   // nothing issued yet
    const QString xt = cancelSlipRest(kFirstSale);
    ASSERT_FALSE(xt.isEmpty());
    const QString before = everything();
    {
        testing_support::ScriptedHooks hooks;
        hooks.expectMessage("该单据已有取消出库的顾客退货单：" + xt + "，不能取消审核！\r\n\r\n请先取消审核该退货单，然后再取消审核！",
                            ui::Ok, true);
        EXPECT_FALSE(unCheckXsdj(kFirstSale));
    }
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(slipLines(), "10010001|10|0|10;10010002|5|0|5");

    // the cancellation taken back first, then the slip: nothing sold, nothing owed
    {
        testing_support::ScriptedHooks hooks;
        hooks.answerYes("您的操作将取消当前选中的已审核单据：" + xt).answerYes("您的操作将取消当前选中的已审核单据：" + kFirstSale);
        ASSERT_TRUE(unCheckXsdj(xt));
        ASSERT_TRUE(unCheckXsdj(kFirstSale));
    }
    EXPECT_EQ(stock(), "10010001|20|20|0;10010002|10|10|0");
    EXPECT_EQ(goods(), "10010001|20;10010002|10");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "0");
    EXPECT_EQ(val("select count(*) from jxc_ysyfk"), "0");
}

} // namespace
