/*
 * Checks what posting and un-posting loss ("bs") and overflow ("by") reports does to the books,
 * without opening the window. A test seeds goods and usually opening stock, writes a pending
 * header and its lines straight into the tables, then posts with checkDJ or checkDJBy according to
 * the kind. The results are read back with SQL from the stock, the goods totals, the ledger, the
 * income and expense register and the log. Undo tests compare books() snapshots taken before
 * posting and after unCheck or unAudit.
 */
#include "inventory_fixture.h"
#include "../support/scripted_hooks.h"
#include "inventory/bsby_post.h"
#include "platform/db/dberror.h"

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Both insert helpers take the kind as a table and column prefix, so one statement serves either
// report. The header and its lines are tied only by gl_djh, and a_name is a parameter so that a
// test can mix two operators under one number.
class LossOverflow : public InventoryTest {
protected:
    // kind "bs" or "by"
    static void header(const QString& k, const QString& djh, const char* aName = "admin")
    {
        // With k = "bs" this fills jxc_bsd and its column bs_bsrq. Status 0 leaves the report
        // pending, and the fixed warehouse 100001 has to be the one where the tests open stock,
        // kOut.
        execSql(QStringLiteral("insert into jxc_%1d (gl_djh,ck_sn,%1_%1rq,%1_status,u_sn,%1_note,a_name) "
                               "values (?1,'100001','2016-03-10',0,'100001','备注',?2)")
                    .arg(k),
                {p(djh), p(aName)});
    }
    static void line(const QString& k, const QString& djh, const char* g, double sl, double dj, const char* aName = "admin")
    {
        // The amount is computed in SQL by using ?3 and ?4 twice, so five bindings are enough: 2
        // at 3.5 is stored as 7.
        execSql(QStringLiteral("insert into jxc_%1sp (gl_djh,g_sn,%1_sl,%1_dj,%1_zje,a_name) values (?1,?2,?3,?4,?3*?4,?5)").arg(k),
                {p(djh), p(g), p(sl), p(dj), p(aName)});
    }
    static double goodsKc(const char* g) { return num(QStringLiteral("select g_kc from jxc_goods where g_sn=?1"), {p(g)}); }
};

TEST_F(LossOverflow, LossLowersStockAndBooksAnExpense)
{
    goods("10010001");
    opening("10010001", kOut, 10, 3);
    // Runs before the posting, for the month of the header's date. The month figures checked
    // below, 8 pieces and 8 × 3 = 24, therefore have to include what checkDJ changed.
    updateKcjs(QStringLiteral("2016-03"));
    header("bs", "BS16031010001");
    line("bs", "BS16031010001", "10010001", 2, 3.5);   // leaves at the warehouse's 3
    ScriptedHooks hooks;
    bsby::checkDJ(QStringLiteral("BS16031010001"));
    // Posting a loss rewrites the line itself: the typed 3.5 and 7 become the warehouse cost 3 and
    // 2 × 3 = 6.
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',bs_dj,bs_zje) from jxc_bssp")), QStringLiteral("3/6"));

    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 8);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_zsl"), 8);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_cbj"), 3);   // no cost moves
    EXPECT_DOUBLE_EQ(goodsKc("10010001"), 8);
    EXPECT_DOUBLE_EQ(month(kOut), 8);
    EXPECT_DOUBLE_EQ(month(kOut, "js_zje"), 24);
    // Quantity and amounts carry the minus sign of a loss, but gl_sysl is expected as 2, the
    // line's plain quantity, not the 8 left in stock.
    EXPECT_EQ(val(QStringLiteral("select gl_flag||'/'||printf('%g/%g/%g',gl_sl,gl_zje,gl_je)||'/'||ghs_name||'/'||printf('%g',gl_sysl) "
                                 "from jxc_goodslist where gl_djh='BS16031010001'")),
              QStringLiteral("bs/-2/-6/-6/商品报损/2"));
    EXPECT_EQ(val(QStringLiteral("select fy_rq||'/'||fy_lx||'/'||printf('%g',fy_je)||'/'||fy_flag||'/'||fy_note||'/'||fy_sc||'/'||"
                                 "de_sn||'/'||fy_kmmc||'/'||fy_chk||'/'||u_sn||'/'||a_name from jxc_yyfy where gl_djh='BS16031010001'")),
              QStringLiteral("2016-03-10/费用/-6/1/报损单BS16031010001成本差额/费用/100001/现金/1/100001/admin"));
    // The check date is the day of the audit, while the register row above keeps the report's own
    // date, 2016-03-10.
    EXPECT_EQ(val(QStringLiteral("select bs_status||'/'||bs_checker||'/'||bs_chkrq from jxc_bsd")), QStringLiteral("1/admin/") + today());
    EXPECT_EQ(lastLog(), QStringLiteral("增加已审核商品报损单BS16031010001，共1种商品"));
    expectStockMatchesLedger();
}

// Unlike a loss, an overflow keeps its typed price: 3 at 1.5 books 4.5 although the warehouse cost
// is 3. At price 0 the stock still rises to 13, but no register row is written.
TEST_F(LossOverflow, OverflowBooksAnIncomeUnlessItIsWorthNothing)
{
    struct Case {
        double price;
        const char* register_;   // "" for no row
    } cases[] = {{1.5, "收入/4.5/2/报溢单BY16031010001成本差额"}, {0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // The framework has already run SetUp once, so the pair starts with TearDown. Without a
        // fresh start, the second case would meet the first one's stock and the same report
        // number.
        TearDown();
        SetUp();
        goods("10010001");
        opening("10010001", kOut, 10, 3);
        header("by", "BY16031010001");
        line("by", "BY16031010001", "10010001", 3, c.price);
        ScriptedHooks hooks;
        bsby::checkDJBy(QStringLiteral("BY16031010001"));
        EXPECT_DOUBLE_EQ(stock("10010001", kOut), 13);
        EXPECT_DOUBLE_EQ(goodsKc("10010001"), 13);
        EXPECT_EQ(val(QStringLiteral("select ghs_name from jxc_goodslist where gl_flag='by'")), QStringLiteral("商品报溢"));
        EXPECT_EQ(val(QStringLiteral("select fy_lx||'/'||fy_je||'/'||fy_flag||'/'||fy_note from jxc_yyfy")),
                  QString::fromUtf8(c.register_));
        EXPECT_EQ(lastLog(), QStringLiteral("增加已审核商品报溢单BY16031010001，共1种商品"));
        expectStockMatchesLedger();
    }
}

TEST_F(LossOverflow, TheRegisterRowFollowsTheReportsKindNotTheSignOfItsValue)
{
    // Lines may be entered with negative quantities: an overflow worth less than
    // nothing is still an income of a negative amount, a loss still an expense.
    struct Case {
        const char* djh;
        double sl;
        const char* row;
    } cases[] = {{"BS16031010001", 2, "费用/费用/-6/1"},   // a loss at the warehouse's average, 3
                 {"BS16031010002", -2, "费用/费用/6/1"},
                 {"BY16031010001", 2, "收入/收入/7/2"},
                 {"BY16031010002", -2, "收入/收入/-7/2"}};
    goods("10010001");
    opening("10010001", kOut, 10, 3);
    // The four cases share one set of books, so each undo must bring the stock back to 10 at 3
    // before the next report is posted.
    updateKcjs(QStringLiteral("2016-03"));
    for (const Case& c : cases) {
        const QString djh = QString::fromLatin1(c.djh);
        SCOPED_TRACE(c.djh);
        const QString k = djh.left(2).toLower();
        header(k, djh);
        line(k, djh, "10010001", c.sl, 3.5);
        const QString before = books();
        ScriptedHooks hooks;
        k == QLatin1String("bs") ? bsby::checkDJ(djh) : bsby::checkDJBy(djh);
        EXPECT_EQ(val(QStringLiteral("select fy_lx||'/'||fy_sc||'/'||printf('%g',fy_je)||'/'||fy_flag from jxc_yyfy "
                                     "where gl_djh=?1"),
                      {p(djh)}),
                  QString::fromUtf8(c.row));
        // unCheck is the bare reversal, called here with no answer queued; unAudit is the entry
        // that asks the user first.
        bsby::unCheck(djh);
        EXPECT_EQ(books(), before);
    }
}

TEST_F(LossOverflow, AllOperatorsLinesPostAndAMissingStockRowIsMade)
{
    for (const char* g : {"10010001", "10010002", "10010003"})
        goods(g);
    opening("10010001", kOut, 2, 3);
    opening("10010002", kOut, 10, 3);
    header("bs", "BS16031010001");
    header("bs", "BS16031010001", "other");   // the other operator's twin header goes
    line("bs", "BS16031010001", "10010001", 5, 1);   // more than in stock: no question
    line("bs", "BS16031010001", "10010002", 1, 1, "other");
    line("bs", "BS16031010001", "10010003", 4, 2.5, "other");   // its stock row is gone: the goods' average
    ScriptedHooks hooks;
    bsby::checkDJ(QStringLiteral("BS16031010001"));

    EXPECT_EQ(num(QStringLiteral("select count(*) from jxc_bsd")), 1);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), -3);
    EXPECT_DOUBLE_EQ(stock("10010002", kOut), 9);
    EXPECT_DOUBLE_EQ(stock("10010003", kOut), -4);
    // The new row takes the goods' own cost 2, not the typed 2.5. The expense is therefore 5 × 3 +
    // 1 × 3 + 4 × 2 = 26, booked as one negative sum.
    EXPECT_DOUBLE_EQ(stock("10010003", kOut, "kc_cbj"), 2);
    // each at the warehouse's average (3), the goods without a row there at its own (2)
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select fy_je from jxc_yyfy")), -26);
    EXPECT_EQ(lastLog(), QStringLiteral("增加已审核商品报损单BS16031010001，共3种商品"));
    expectStockMatchesLedger();
}

TEST_F(LossOverflow, AuditThenUnAuditLeavesTheBooksAsTheyWere)
{
    goods("10010001");
    goods("10010002");
    opening("10010001", kOut, 10, 3);
    opening("10010002", kOut, 10, 3);
    updateKcjs(QStringLiteral("2016-03"));
    // entered by hand; its note only mentions the report
    execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_je,fy_note) values ('FY16031000001',-2,'BS16031010001的搬运费')"));
    for (const char* k : {"bs", "by"}) {
        const QString djh = QString::fromLatin1(k).toUpper() + QStringLiteral("16031010001");
        SCOPED_TRACE(djh.toStdString());
        header(QString::fromLatin1(k), djh);
        line(QString::fromLatin1(k), djh, "10010001", 2, 3);
        // The low price makes the kinds differ: the loss is costed at 2 × 3 + 1 × 3 = 9, the
        // overflow at 2 × 3 + 1 × 0.5 = 6.5.
        line(QString::fromLatin1(k), djh, "10010002", 1, 0.5);
        const QString before = books();
        ScriptedHooks hooks;
        if (djh.startsWith(QLatin1String("BS")))
            bsby::checkDJ(djh);
        else
            bsby::checkDJBy(djh);
        // Guards the comparison after the undo, which would also hold if posting had done nothing.
        ASSERT_NE(books(), before);
        // The answer must be queued before unAudit runs, and the text has to match the question,
        // report number included.
        hooks.answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：") + djh + QStringLiteral("，确认吗？"));
        EXPECT_TRUE(bsby::unAudit(djh));
        EXPECT_EQ(books(), before);
        EXPECT_EQ(lastLog(), (djh.startsWith(QLatin1String("BS")) ? QStringLiteral("取消审核商品报损单")
                                                                  : QStringLiteral("取消审核商品报溢单")) + djh);
        expectStockMatchesLedger();
    }
}

TEST_F(LossOverflow, UnAuditKeepsTheStockRowTheAuditMade)
{
    goods("10010001");
    header("by", "BY16031010001");
    line("by", "BY16031010001", "10010001", 3, 1);
    ScriptedHooks hooks;
    bsby::checkDJBy(QStringLiteral("BY16031010001"));
    bsby::unCheck(QStringLiteral("BY16031010001"));
    // No opening stock was given, so the audit created this row. Reading "0" rather than an empty
    // result shows that the undo brings the quantity back to zero without deleting the row.
    EXPECT_EQ(val(QStringLiteral("select kc_sl from jxc_kcsp where g_sn='10010001'")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(goodsKc("10010001"), 0);
    EXPECT_EQ(num(QStringLiteral("select count(*) from jxc_yyfy")), 0);
}

TEST_F(LossOverflow, UnAuditWithAPendingTwinOnlyReloads)
{
    goods("10010001");
    opening("10010001", kOut, 10, 3);
    header("bs", "BS16031010001");
    line("bs", "BS16031010001", "10010001", 2, 3.5);
    ScriptedHooks hooks;
    bsby::checkDJ(QStringLiteral("BS16031010001"));
    // Added only after the audit, because checkDJ removes another operator's header under the same
    // number.
    header("bs", "BS16031010001", "other");
    const QString audited = books();
    EXPECT_FALSE(bsby::unAudit(QStringLiteral("BS16031010001")));
    EXPECT_EQ(books(), audited);
}

TEST_F(LossOverflow, AFailureInTheMiddleWritesNothing)
{
    goods("10010001");
    opening("10010001", kOut, 10, 3);
    header("bs", "BS16031010001");
    line("bs", "BS16031010001", "10010001", 2, 3.5);
    const QString before = books();
    // Makes the log write fail, so checkDJ throws. Stock, ledger and register changes must be
    // rolled back with it.
    failOnLog();
    ScriptedHooks hooks;
    EXPECT_THROW(bsby::checkDJ(QStringLiteral("BS16031010001")), db::DbError);
    EXPECT_EQ(books(), before);
    // Read separately because books() does not change when a report is merely saved, so it would
    // not show a header left marked as audited.
    EXPECT_EQ(val(QStringLiteral("select bs_status from jxc_bsd")), QStringLiteral("0"));
}

} // namespace
