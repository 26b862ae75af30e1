/*
 * Checks how a stock transfer is posted and taken back. Headers and lines are written straight
 * into the tables, kcdb::checkDj() or kcdb::unAudit() is run, and the stock, the ledger, the month
 * rows, the status and the log are read back. Opening stock has to be in place before the posting,
 * because the goods leave at the sending warehouse's average at that moment. Refusals and failures
 * are proved by comparing books() snapshots from before and after, so a snapshot must be taken
 * after the seeding it is meant to include.
 */
#include "inventory_fixture.h"
#include "../support/scripted_hooks.h"
#include "inventory/kcdb_post.h"
#include "platform/db/dberror.h"

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Each transfer goes from warehouse 100001 (kOut) to 100002 (kIn) on 2016-03-10, so the tests
// differ just in goods, quantities and costs.
class Transfer : public InventoryTest {
protected:
    // status 0 is a pending header. A different aName gives a second header under the same number,
    // as another operator would leave it, and lets it be deleted by that name later.
    static void header(const char* djh, const char* uSn = "100001", int status = 0, const char* aName = "admin")
    {
        execSql(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,db_note,a_name) "
                               "values (?1,'100001','100002','2016-03-10',?2,?3,'备注',?4)"),
                {p(djh), p(status), p(uSn), p(aName)});
    }
    static void line(const char* djh, const char* g, double sl, const QVariant& dj)
    {
        // The amount follows from the entered price. The audit is expected to replace both, so the
        // entered price may differ from the cost on purpose.
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?1,?2,?3,?4,?4*?3,'admin')"),
                {p(djh), p(g), p(sl), p(dj)});
    }
    struct Row {
        QString ghs, ck;
        double sl, zje, kc, pjjj, kczje;
    };
    // Returns the ledger rows of one number in the order of their ids, which is the order they
    // were posted in; the tests rely on that order to tell the two sides apart.
    static std::vector<Row> rows(const char* djh)
    {
        std::vector<Row> out;
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select ghs_name,ck_sn,gl_sl,gl_zje,gl_kc,gl_pjjj,gl_kczje from jxc_goodslist "
                                "where gl_djh=?1 order by id"));
        q.addParam(QString::fromLatin1(djh));
        q.open();
        for (q.first(); !q.eof(); q.next())
            out.push_back({q.fields(0).asString(), q.fields(1).asString(), q.fields(2).asFloat(), q.fields(3).asFloat(),
                           q.fields(4).asFloat(), q.fields(5).asFloat(), q.fields(6).asFloat()});
        return out;
    }
};

TEST_F(Transfer, AuditPostsBothWarehousesAtTheSendingWarehousesAverage)
{
    goods("10010001");
    opening("10010001", kOut, 20, 2);
    opening("10010001", kIn, 14, 3);
    header("DB16031010001");
    // priced at 3 when entered; the goods leave at the sending warehouse's 2
    line("DB16031010001", "10010001", 6, 3.0);
    ScriptedHooks hooks;
    kcdb::checkDj(QStringLiteral("DB16031010001"));
    // The line itself is rewritten at the audit: the entered 3 becomes 2, and the amount 6 x 2 =
    // 12.
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',db_dj,db_zje) from jxc_dbsp")), QStringLiteral("2/12"));

    const auto r = rows("DB16031010001");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].ghs, QStringLiteral("调拨入库"));
    EXPECT_EQ(r[0].ck, QLatin1String(kIn));
    EXPECT_DOUBLE_EQ(r[0].sl, 6);
    EXPECT_DOUBLE_EQ(r[0].zje, 12);
    EXPECT_DOUBLE_EQ(r[0].kc, 20);
    // The incoming average is weighted: (14 x 3 + 6 x 2) / 20 = 54 / 20 = 2.7.
    EXPECT_DOUBLE_EQ(r[0].pjjj, 2.7);
    EXPECT_DOUBLE_EQ(r[0].kczje, 54);
    EXPECT_EQ(r[1].ghs, QStringLiteral("调拨出库"));
    EXPECT_EQ(r[1].ck, QLatin1String(kOut));
    EXPECT_DOUBLE_EQ(r[1].sl, -6);
    EXPECT_DOUBLE_EQ(r[1].zje, -12);
    // The sending side keeps its average of 2, since goods leave at that cost: 20 - 6 = 14 pieces
    // worth 28.
    EXPECT_DOUBLE_EQ(r[1].kc, 14);
    EXPECT_DOUBLE_EQ(r[1].pjjj, 2);
    EXPECT_DOUBLE_EQ(r[1].kczje, 28);

    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 20);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn, "kc_zsl"), 20);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn, "kc_cbj"), 2.7);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut), 14);
    EXPECT_DOUBLE_EQ(stock("10010001", kOut, "kc_cbj"), 2);
    // a transfer moves stock between warehouses, not the goods' total
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 34);
    // the month rows are made from the stock before the posting, then moved by it:
    // the value that left one warehouse came into the other
    EXPECT_DOUBLE_EQ(month(kIn), 20);
    // Before the transfer the two warehouses held 42 + 40 = 82; after it they hold 54 + 28 = 82.
    // Posting at the entered price of 3 would also balance, but would take 18 out of goods worth
    // 12.
    EXPECT_DOUBLE_EQ(month(kIn, "js_zje"), 54);
    EXPECT_DOUBLE_EQ(month(kOut), 14);
    EXPECT_DOUBLE_EQ(month(kOut, "js_zje"), 28);

    EXPECT_EQ(val(QStringLiteral("select db_status||'/'||db_checker||'/'||db_chkrq from jxc_kcdbd")),
              QStringLiteral("1/admin/") + today());
    EXPECT_EQ(val(QStringLiteral("select u_name||'/'||gl_note||'/'||gl_checker from jxc_goodslist where gl_flag='db' limit 1")),
              QStringLiteral("默认员工/备注/admin"));
    EXPECT_EQ(lastLog(), QStringLiteral("增加已审核库存调拨单DB16031010001，共1种商品"));
    expectStockMatchesLedger();
}

TEST_F(Transfer, IncomingSideWithoutStockOrWithNoneLeftTakesTheLinePrice)
{
    // Three cases of the receiving warehouse in one report: stock above zero, no stock row, and a
    // negative balance that the transfer does not lift above zero.
    for (const char* g : {"10010001", "10010002", "10010003"})
        goods(g);
    for (const char* g : {"10010001", "10010002", "10010003"})
        opening(g, kOut, 20, 2);
    opening("10010001", kIn, 10, 2);
    opening("10010003", kIn, -8, 1.5);   // oversold: -8 + 5 is not above 0
    header("DB16031010001");
    line("DB16031010001", "10010001", 5, 3.0);
    line("DB16031010001", "10010002", 4, 2.5);   // no stock row in the in-warehouse yet
    line("DB16031010001", "10010003", 5, 4.0);
    ScriptedHooks hooks;
    kcdb::checkDj(QStringLiteral("DB16031010001"));

    const auto r = rows("DB16031010001");
    // Three lines give six ledger rows: the incoming rows of all lines come first, then the
    // outgoing ones, not in pairs by line.
    ASSERT_EQ(r.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r[i].ghs, i < 3 ? QStringLiteral("调拨入库") : QStringLiteral("调拨出库")) << i;
    EXPECT_EQ(lastLog(), QStringLiteral("增加已审核库存调拨单DB16031010001，共3种商品"));

    // the line price is the sending warehouse's average (2), whatever was entered
    EXPECT_DOUBLE_EQ(stock("10010002", kIn), 4);
    EXPECT_DOUBLE_EQ(stock("10010002", kIn, "kc_cbj"), 2);
    // -8 + 5 = -3. Averaging would give (-12 + 10) / -3, about 0.67, a cost neither warehouse had,
    // so with no stock left above zero the cost becomes the line's 2.
    EXPECT_DOUBLE_EQ(stock("10010003", kIn), -3);
    EXPECT_DOUBLE_EQ(stock("10010003", kIn, "kc_cbj"), 2);
    expectStockMatchesLedger();
}

TEST_F(Transfer, AuditThenUnAuditLeavesTheBooksAsTheyWere)
{
    goods("10010001");
    goods("10010002");
    opening("10010001", kOut, 20, 2);
    opening("10010001", kIn, 10, 2);
    opening("10010002", kOut, 6, 1);
    opening("10010002", kIn, 4, 4);
    // The month is brought up to date before the snapshot, so both snapshots start from the same
    // month rows.
    updateKcjs(QStringLiteral("2016-03"));
    header("DB16031010001");
    line("DB16031010001", "10010001", 10, 4.0);   // leaves at 2
    // Going in: (4 x 4 + 4 x 1) / 8 = 2.5. Coming back out: (8 x 2.5 - 4 x 1) / 4 = 4. The numbers
    // are chosen to divide evenly, so the cost can be compared with no rounding left over.
    line("DB16031010001", "10010002", 4, 1.0);    // in-warehouse cost 2.5, back to exactly 4
    const QString before = books();

    ScriptedHooks hooks;
    kcdb::checkDj(QStringLiteral("DB16031010001"));
    EXPECT_DOUBLE_EQ(stock("10010001", kIn, "kc_cbj"), 2);
    EXPECT_DOUBLE_EQ(stock("10010002", kIn, "kc_cbj"), 2.5);
    kcdb::checkDj(QStringLiteral("DB16031010001"));   // audited already: nothing more
    // Two lines with two sides each make 4 rows; a second posting would have made 8.
    EXPECT_EQ(num(QStringLiteral("select count(*) from jxc_goodslist where gl_djh='DB16031010001'")), 4);

    hooks.answerYes(QStringLiteral("您的操作将取消当前选中的已审核单据：DB16031010001，确认吗？"));
    EXPECT_TRUE(kcdb::unAudit(QStringLiteral("DB16031010001")));
    EXPECT_EQ(books(), before);
    // The checker and check date are emptied along with the status, so the report is as pending as
    // before.
    EXPECT_EQ(val(QStringLiteral("select db_status||'/'||db_checker||'/'||db_chkrq from jxc_kcdbd")), QStringLiteral("0//"));
    EXPECT_EQ(lastLog(), QStringLiteral("取消审核库存调拨单DB16031010001"));
    expectStockMatchesLedger();
}

TEST_F(Transfer, ShortageOfTheLeavingWarehouse)
{
    const QString shortage = QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001");
    // csKc "0" refuses a shortage outright, while "1" leaves it to the operator. The stock is 3
    // and the line takes 5, so a Yes ends at -2.
    struct Case {
        const char* csKc;
        int answer;   // ui::Ok for the refusal
        bool posted;
    } cases[] = {{"0", ui::Ok, false}, {"1", ui::No, false}, {"1", ui::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The fixture is rebuilt for each case, because a posted case would leave its stock and
        // report number behind for the next one.
        TearDown();
        SetUp();
        // Set after SetUp(), so that nothing done there can replace the value this case needs.
        csKc = QString::fromLatin1(c.csKc);
        goods("10010001");
        opening("10010001", kOut, 3, 2);
        header("DB16031010001");
        line("DB16031010001", "10010001", 5, 2.0);
        const QString before = books();
        {
            // The hooks live in their own block and are gone before the next round tears the
            // fixture down.
            ScriptedHooks hooks;
            hooks.expectMessage(shortage + (c.answer == ui::Ok ? QStringLiteral("”：不能出库！")
                                                                : QStringLiteral("”：出库将会出现负库存，是否继续？")),
                                c.answer, true);
            kcdb::checkDj(QStringLiteral("DB16031010001"));
        }
        EXPECT_EQ(val(QStringLiteral("select db_status from jxc_kcdbd")), c.posted ? "1" : "0");
        if (c.posted) {
            EXPECT_DOUBLE_EQ(stock("10010001", kOut), -2);
            expectStockMatchesLedger();
        } else {
            EXPECT_EQ(books(), before);
        }
    }
}

// The refusals are tried one after another on the same audited report, and each obstacle is
// removed before the next, since otherwise the earlier one would answer for the later.
TEST_F(Transfer, UnAuditRefusals)
{
    goods("10010001");
    opening("10010001", kOut, 20, 2);
    header("DB16031010001");
    line("DB16031010001", "10010001", 5, 2.0);
    ScriptedHooks hooks;
    kcdb::checkDj(QStringLiteral("DB16031010001"));
    const QString audited = books();

    // another operator's pending header under the same number: the list is only reloaded
    header("DB16031010001", "100001", 0, "other");
    // No message is scripted here: the pending twin makes unAudit() return false before anything
    // is asked.
    EXPECT_FALSE(kcdb::unAudit(QStringLiteral("DB16031010001")));
    execSql(QStringLiteral("delete from jxc_kcdbd where a_name='other'"));

    // a stock-take posted after it
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                           "values ('pd','PD16031100001','2016-03-11','10010009','100001',0)"));
    // The stock-take row names goods that are not in the transfer, yet it blocks the un-audit. It
    // is dated a day later and belongs to the sending warehouse.
    hooks.expectMessage(QStringLiteral("单号为：【PD16031100001】"));
    EXPECT_FALSE(kcdb::unAudit(QStringLiteral("DB16031010001")));

    // answered No
    execSql(QStringLiteral("delete from jxc_goodslist where gl_flag='pd'"));
    hooks.answerNo(QStringLiteral("确认吗？"));
    EXPECT_FALSE(kcdb::unAudit(QStringLiteral("DB16031010001")));
    // After three refusals the books still equal the snapshot taken right after the audit.
    EXPECT_EQ(books(), audited);
    EXPECT_EQ(val(QStringLiteral("select db_status from jxc_kcdbd")), QStringLiteral("1"));
}

TEST_F(Transfer, AFailureInTheMiddleWritesNothing)
{
    goods("10010001");
    opening("10010001", kOut, 20, 2);
    header("DB16031010001");
    line("DB16031010001", "10010001", 5, 2.0);
    const QString before = books();
    // Writing the log is part of the posting, so making it fail shows that the stock, ledger and
    // status changes are undone with it. The snapshot is taken before this is switched on.
    failOnLog();
    ScriptedHooks hooks;
    EXPECT_THROW(kcdb::checkDj(QStringLiteral("DB16031010001")), db::DbError);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val(QStringLiteral("select db_status from jxc_kcdbd")), QStringLiteral("0"));
}

TEST_F(Transfer, ImportedLinesWithoutPriceAreCostedAtTheGoodsAverage)
{
    goods("10010001", 2.4, 6);
    opening("10010001", kOut, 20, 2.4);
    header("DB16031010001");
    // Price, sale price and amount are left out, so they are null, as opposed to zero. The audit
    // fills them from the goods: 2.4, 6, and 5 x 2.4 = 12.
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values ('DB16031010001','10010001',5,'admin')"));
    ScriptedHooks hooks;
    kcdb::checkDj(QStringLiteral("DB16031010001"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select db_dj from jxc_dbsp")), 2.4);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select db_sj from jxc_dbsp")), 6);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select db_zje from jxc_dbsp")), 12);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 5);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn, "kc_cbj"), 2.4);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select gl_je from jxc_goodslist where gl_sl>0 and gl_flag='db'")), 12);
}

TEST_F(Transfer, AHandlerNoLongerOnFilePostsWithAnEmptyName)
{
    goods("10010001");
    opening("10010001", kOut, 20, 2);
    // No user has this number, so looking up the name finds nothing; that must neither stop the
    // posting nor drop a row.
    header("DB16031010001", "999999");
    line("DB16031010001", "10010001", 5, 2.0);
    ScriptedHooks hooks;
    kcdb::checkDj(QStringLiteral("DB16031010001"));
    // Both sides must hold an empty text. A null would not match u_name='' in SQL and the count
    // would fall short of 2.
    EXPECT_EQ(num(QStringLiteral("select count(*) from jxc_goodslist where gl_djh='DB16031010001' and u_name=''")), 2);
    EXPECT_DOUBLE_EQ(stock("10010001", kIn), 5);
    expectStockMatchesLedger();
}

} // namespace
