/*
 * Checks how a stock-take sheet is audited and taken back. A sheet line stores the stock recorded
 * when it was written and the quantity counted, and kcpd::checkDj() posts the difference between
 * them, so the order of opening(), line() and later business decides the figures. The net value of
 * the differences goes to the expense and income register. getPdMsg() and getPdMsg2() are asked
 * for reasons against the audit and the un-audit, and an empty text means there is none.
 */
#include "inventory_fixture.h"
#include "../support/scripted_hooks.h"
#include "inventory/bsby_post.h"
#include "inventory/kcpd_post.h"
#include "platform/db/dberror.h"

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Sheets are of the main warehouse 100001 (kOut) and dated 2016-03-10, which is the day the
// later-business checks compare against.
class StockTake : public InventoryTest {
protected:
    static void header(const char* djh, const char* uSn = "100001", int status = 0)
    {
        execSql(QStringLiteral("insert into jxc_kcpd (gl_djh,pd_rq,pd_note,pd_status,ck_sn,u_sn,a_name) "
                               "values (?1,'2016-03-10','盘点',?2,'100001',?3,'admin')"),
                {p(djh), p(status), p(uSn)});
    }
    // A line as the count dialog makes it: the stock recorded now, the difference at cost.
    static void line(const char* djh, const char* g, double counted)
    {
        // Stock and cost are read at the moment of the call, so opening() must come first, and
        // goods received afterwards are not in the recorded stock.
        const double kc = stock(g, kOut), cost = stock(g, kOut, "kc_cbj");
        // The amount is signed: 7 counted of 10 recorded at cost 2 gives (7 - 10) x 2 = -6. The
        // recorded stock is written to both kc_sl and kc_zsl.
        execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) "
                               "values (?1,?2,?3,?4,?5,?6,?6,'admin')"),
                {p(djh), p(g), p(counted), p(cost), p((counted - kc) * cost), p(kc)});
    }
    // Opens 10 at 2, 5 at 1 and 4 at 3, which is 19 pieces worth 20 + 5 + 12 = 37, and then makes
    // the month rows from them.
    void threeGoods()
    {
        for (const char* g : {"10010001", "10010002", "10010003"})
            goods(g);
        opening("10010001", kOut, 10, 2);
        opening("10010002", kOut, 5, 1);
        opening("10010003", kOut, 4, 3);
        updateKcjs(QStringLiteral("2016-03"));
    }
};

TEST_F(StockTake, AuditPostsTheDifferencesAndBooksTheNetValue)
{
    threeGoods();
    header("PD16031000001");
    line("PD16031000001", "10010001", 7);   // 3 short at 2: -6
    line("PD16031000001", "10010002", 8);   // 3 over at 1: +3
    line("PD16031000001", "10010003", 4);   // as recorded
    ScriptedHooks hooks;
    kcpd::checkDj(QStringLiteral("PD16031000001"));

    // The rows are difference, amount and stock after. Goods counted as recorded still get a row,
    // with zeros, so the ledger shows that they were counted.
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%g/%g/%g',gl_sl,gl_zje,gl_kc),' ') from "
                                 "(select * from jxc_goodslist where gl_flag='pd' order by id)")),
              QStringLiteral("-3/-6/7 3/3/8 0/0/4"));
    EXPECT_EQ(val(QStringLiteral("select ghs_name||'/'||gl_kdrq||'/'||u_name||'/'||ck_name from jxc_goodslist where gl_flag='pd'")),
              QStringLiteral("库存盘点/2016-03-10/默认员工/主仓库"));
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 7);
    EXPECT_DOUBLE_EQ(stock("10010002", kOut, "kc_zsl"), 8);
    // A count changes the quantity and leaves the average cost alone.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_cbj"), 2);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010002'")), 8);
    // Three short and three over cancel out in pieces, 7 + 8 + 4 = 19, but not in value, because
    // the two goods cost differently.
    EXPECT_DOUBLE_EQ(month(kOut), 19);
    EXPECT_DOUBLE_EQ(month(kOut, "js_zje"), 37 - 3);   // 20 + 5 + 12 before
    // gains and losses net into one expense row
    EXPECT_EQ(val(QStringLiteral("select count(*)||'/'||fy_lx||'/'||printf('%g',fy_je)||'/'||fy_flag||'/'||fy_note||'/'||fy_chk "
                                 "from jxc_yyfy")),
              QStringLiteral("1/费用/-3/1/商品盘点单PD16031000001成本差额/1"));
    EXPECT_EQ(val(QStringLiteral("select pd_status||'/'||pd_checker||'/'||pd_chkrq from jxc_kcpd")), QStringLiteral("1/admin/") + today());
    EXPECT_EQ(lastLog(), QStringLiteral("库存盘点单通过PD16031000001审核，共3个商品"));
    expectStockMatchesLedger();
}

// The sign of the net value picks income or expense, and a net of zero writes no row.
TEST_F(StockTake, NetValueDecidesTheRegisterRow)
{
    struct Case {
        double counted1, counted2;
        // The first sheet is one over at cost 2, and 5 counted of 5 adds nothing: income 2. The
        // second is 1 short at 2 and 2 over at 1, so -2 + 2 = 0 and the query returns nothing,
        // which compares equal to the empty text.
        const char* row;
    } cases[] = {{11, 5, "收入/2/2"}, {9, 7, ""}};   // +2; -2 and +2 net to nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Both cases use the same sheet number and goods, so the fixture is built anew for each.
        TearDown();
        SetUp();
        threeGoods();
        header("PD16031000001");
        line("PD16031000001", "10010001", c.counted1);
        line("PD16031000001", "10010002", c.counted2);
        ScriptedHooks hooks;
        kcpd::checkDj(QStringLiteral("PD16031000001"));
        EXPECT_EQ(val(QStringLiteral("select fy_lx||'/'||printf('%g',fy_je)||'/'||fy_flag from jxc_yyfy")),
                  QString::fromUtf8(c.row));
    }
}

// An overflow report of the count date, audited: stock arriving through the books.
void receiveSameDay(const char* djh, const char* g, double sl)
{
    // Dated the same day as the sheet, so it does not count as business after the count.
    execSql(QStringLiteral("insert into jxc_byd (gl_djh,ck_sn,by_byrq,by_status,u_sn,by_note,a_name) "
                           "values (?1,'100001','2016-03-10',0,'100001','','admin')"),
            {p(djh)});
    execSql(QStringLiteral("insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje,a_name) values (?1,?2,?3,2,?3*2,'admin')"),
            {p(djh), p(g), p(sl)});
    // The audit brings the goods into stock; the rows above by themselves would change nothing.
    bsby::checkDJBy(QString::fromLatin1(djh));
}

TEST_F(StockTake, BusinessPostedAfterTheSheetWasWrittenStaysInTheStock)
{
    goods("10010001");
    opening("10010001", kOut, 2, 2);
    updateKcjs(QStringLiteral("2016-03"));
    header("PD16031000001");
    // The line has to be written before the receipt below, so that it records 2 and not 7.
    line("PD16031000001", "10010001", 1);   // recorded 2, counted 1
    ScriptedHooks hooks;
    receiveSameDay("BY16031000001", "10010001", 5);
    kcpd::checkDj(QStringLiteral("PD16031000001"));
    // the count found one missing; the five received after it are still there
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select gl_sl from jxc_goodslist where gl_flag='pd'")), -1);
    // 2 + 5 received = 7, less the one missing = 6. Setting the stock to the counted 1 would lose
    // the five received.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 6);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_zsl"), 6);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 6);
    expectStockMatchesLedger();
}

// Taking back a count reverses its difference instead of restoring the recorded stock.
TEST_F(StockTake, UnAuditKeepsBusinessPostedAfterTheAudit)
{
    goods("10010001");
    opening("10010001", kOut, 2, 2);
    updateKcjs(QStringLiteral("2016-03"));
    header("PD16031000001");
    line("PD16031000001", "10010001", 1);
    ScriptedHooks hooks;
    kcpd::checkDj(QStringLiteral("PD16031000001"));
    receiveSameDay("BY16031000001", "10010001", 23);
    ASSERT_EQ(kcpd::getPdMsg2(QStringLiteral("PD16031000001"), QStringLiteral("2016-03-10")), QString());
    kcpd::unCheck(QStringLiteral("PD16031000001"));
    // 2 - 1 = 1 after the audit, 1 + 23 = 24 after the receipt, and 24 + 1 = 25 after the
    // un-audit. Going back to the recorded 2 would wipe out the receipt.
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 25);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_zsl"), 25);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 25);
    EXPECT_DOUBLE_EQ(month(kOut), 25);
    expectStockMatchesLedger();
}

TEST_F(StockTake, AuditThenUnAuditLeavesTheBooksAsTheyWere)
{
    threeGoods();
    header("PD16031000001");
    line("PD16031000001", "10010001", 7);
    line("PD16031000001", "10010002", 8);
    // a register row entered by hand that mentions the sheet stays
    execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_je,fy_note) values ('FY16031000001',-1,'PD16031000001盘点工时')"));
    const QString before = books();
    ScriptedHooks hooks;
    kcpd::checkDj(QStringLiteral("PD16031000001"));
    kcpd::checkDj(QStringLiteral("PD16031000001"));   // audited already: nothing more
    // One row for each of the two lines; a repeated posting would have made 4.
    EXPECT_EQ(num(QStringLiteral("select count(*) from jxc_goodslist where gl_flag='pd'")), 2);
    EXPECT_EQ(kcpd::getPdMsg2(QStringLiteral("PD16031000001"), QStringLiteral("2016-03-10")), QString());
    kcpd::unCheck(QStringLiteral("PD16031000001"));
    EXPECT_EQ(books(), before);
    // The sheet is pending again, with checker and check date emptied.
    EXPECT_EQ(val(QStringLiteral("select pd_status||'/'||pd_checker||'/'||pd_chkrq from jxc_kcpd")), QStringLiteral("0//"));
    EXPECT_EQ(lastLog(), QStringLiteral("取消审核库存盘点单：PD16031000001"));
    expectStockMatchesLedger();
}

TEST_F(StockTake, UnCheckDoesNothingWhileAPendingTwinExists)
{
    threeGoods();
    header("PD16031000001");
    line("PD16031000001", "10010001", 7);
    ScriptedHooks hooks;
    kcpd::checkDj(QStringLiteral("PD16031000001"));
    header("PD16031000001");
    // Taken after the twin is added, so the comparison shows just what unCheck() did. With a
    // pending header under the same number it returns without a message or a change.
    const QString audited = books();
    kcpd::unCheck(QStringLiteral("PD16031000001"));
    EXPECT_EQ(books(), audited);
}

// Puts sales into the ledger by hand to find which rows stop an audit or an un-audit.
TEST_F(StockTake, Gates)
{
    threeGoods();
    header("PD16031000001");
    line("PD16031000001", "10010001", 7);
    const QString sheet = QStringLiteral("PD16031000001"), day = QStringLiteral("2016-03-10");
    // The sales are in warehouse 100002, not the sheet's own, so a row that blocks shows that the
    // check is not limited to the counted warehouse.
    auto ledger = [](const char* djh, const char* date, const char* g) {
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) values ('xs',?1,?2,?3,'100002',1)"),
                {p(djh), p(date), p(g)});
    };
    // business of the count day, of other goods, or without a number does not stop the audit
    ledger("XS16031000001", "2016-03-10", "10010001");
    ledger("XS16031100001", "2016-03-11", "10010002");
    ledger("", "2016-03-12", "10010001");
    EXPECT_EQ(kcpd::getPdMsg(sheet, day), QString());
    // a later day's sale of a counted goods, in any warehouse, does
    ledger("XS16031100002", "2016-03-11 09:00:00", "10010001");
    EXPECT_EQ(kcpd::getPdMsg(sheet, day),
              QStringLiteral("在【2016-03-10】日期之后盘点的商品已发生业务，，\r\n\r\n单号为：【XS16031100002】，\r\n\r\n"
                             "不能盘点，该盘点单 PD16031000001 已作废！"));
    // The blocking sale is removed, or it would also stand against the un-audit checked below.
    execSql(QStringLiteral("delete from jxc_goodslist where gl_djh='XS16031100002'"));

    ScriptedHooks hooks;
    kcpd::checkDj(sheet);
    // after the audit: the later row without a number does not stop the un-audit
    EXPECT_EQ(kcpd::getPdMsg2(sheet, day), QString());
    // This sale has a number, a later date and counted goods, the three things that together make
    // a row block.
    ledger("XS16031200001", "2016-03-12", "10010001");
    EXPECT_EQ(kcpd::getPdMsg2(sheet, day),
              QStringLiteral("在【2016-03-10】日期之后盘点商品已发生业务，\r\n\r\n单号为：【XS16031200001】，\r\n\r\n"
                             "该盘点单 PD16031000001 不能撤销！"));
}

TEST_F(StockTake, AHandlerNoLongerOnFileStillPostsTheCount)
{
    threeGoods();
    // A handler number without a user: the count is posted and the ledger row has no name.
    header("PD16031000001", "999999");
    line("PD16031000001", "10010001", 7);
    ScriptedHooks hooks;
    kcpd::checkDj(QStringLiteral("PD16031000001"));
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 7);
    EXPECT_EQ(val(QStringLiteral("select u_name from jxc_goodslist where gl_flag='pd'")), QString());
    expectStockMatchesLedger();
}

TEST_F(StockTake, AFailureInTheMiddleWritesNothing)
{
    threeGoods();
    header("PD16031000001");
    line("PD16031000001", "10010001", 7);
    const QString before = books();
    // Switched on after the snapshot, so the failure hits the audit's own log entry and everything
    // posted before it has to be rolled back.
    failOnLog();
    ScriptedHooks hooks;
    EXPECT_THROW(kcpd::checkDj(QStringLiteral("PD16031000001")), db::DbError);
    EXPECT_EQ(books(), before);
    // Header and line tables have one row each, so the join gives one row. Status 0 and an empty
    // id2 show that neither was marked; coalesce is needed because a null id2 would make the whole
    // text null.
    EXPECT_EQ(val(QStringLiteral("select pd_status||'/'||coalesce(id2,'') from jxc_kcpd, jxc_kcpdsp")), QStringLiteral("0/"));
}

} // namespace
