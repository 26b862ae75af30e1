/*
 * Exercises the audit and un-audit of money registrations against an SQL database. A test enters
 * pending registrations, passes their numbers to the check functions, then reads the ledger, cash
 * journal, party balance, registration and log back as text to compare. Running totals follow the
 * registration's date rather than the order of posting, so several tests place rows on later dates
 * first. Where a call must change nothing, or be fully reversed, snapshots from books() taken
 * before and after are compared.
 */
#include "money_fixture.h"
#include "accounts/skfk_post.h"
#include "foundation/balances.h"
#include "platform/db/dberror.h"

#include <QDate>

using money_test::MoneyTest;

namespace {

class SkfkPost : public MoneyTest {
protected:
    static QString ledger(const QString& djh, const char* col = "k_ljje")
    {
        // A column name cannot be bound as a parameter, so it is spliced into the text and must
        // come from a literal; the document number is bound.
        return val(QStringLiteral("select %1 from jxc_ysyfk where gl_djh=?1").arg(QLatin1String(col)), {{QString(), djh}});
    }
    static QString journal(const QString& djh, const char* col)
    {
        return val(QStringLiteral("select %1 from jxc_xjyh where gl_djh=?1").arg(QLatin1String(col)), {{QString(), djh}});
    }
    static void cashRow(const char* djh, const char* date, double je, const char* account = "现金")
    {
        // The row goes in with a running total of 0, so the reset for the same account has to
        // follow; it starts from 2000-01-01, earlier than any date used here.
        execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_ljje,xj_chk,xj_kmmc) "
                               "values (?1,?2,'x',?3,0,'1',?4)"),
                {{QString(), date}, {QString(), djh}, {QString(), je}, {QString(), account}});
        resetXjyhLjje(QString::fromUtf8(account), QStringLiteral("2000-01-01"));
    }
};

TEST_F(SkfkPost, BackDatedCollectionIsThreadedBeforeLaterRows)
{
    registration("YS1", "YS", "2016-03-01", 1000);
    registration("YS2", "YS", "2016-03-07", 300);
    ASSERT_TRUE(checkYskdj("YS1"));
    ASSERT_TRUE(checkYskdj("YS2"));
    EXPECT_EQ(ledger("YS2"), "1300");
    cashRow("J1", "2016-03-08", 50);

    registration("SK1", "SK", "2016-03-05", 100, "现金", "A");
    // The login changes after the registration was entered for A, so author and checker differ:
    // the ledger and journal must keep A while the registration records B.
    loginAName = "B";
    ASSERT_TRUE(checkSkd("SK1"));

    // SK1 falls between the two receivables: 1000 - 100 = 900 on its own row, then 900 + 300 =
    // 1200 on YS2, which read 1300 before.
    EXPECT_EQ(ledger("SK1"), "900");
    EXPECT_EQ(ledger("YS2"), "1200");
    EXPECT_EQ(ledger("SK1", "a_name"), "A");
    EXPECT_EQ(ledger("SK1", "k_flag"), "-1");
    EXPECT_EQ(val("select kh_lwje from jxc_khxx where kh_sn='100001'"), "1200");
    EXPECT_EQ(getYsyfYe("100001", "kh"), "1200");

    EXPECT_EQ(rows("jxc_ysyfk_dj", "gl_djh='SK1'").size(), 1);
    // The check date is the day of the audit, not the registration's 2016-03-05.
    EXPECT_EQ(val("select k_check||'/'||k_checker||'/'||k_chkrq from jxc_ysyfk_dj where gl_djh='SK1'"),
              "1/B/" + QDate::currentDate().toString("yyyy-MM-dd"));

    // The journal row carries the registration's date, account, note and author.
    EXPECT_EQ(val("select xj_rq||'|'||xj_dlx||'|'||xj_je||'|'||u_name||'|'||ghs_name||'|'||ghs_sn||'|'||ck_name||'|'||"
                  "xj_kmmc||'|'||xj_note||'|'||a_name||'|'||xj_chk from jxc_xjyh where gl_djh='SK1'"),
              "2016-03-05|收款单|100.0|默认员工|普通客户|100001||现金|note SK1|A|1");
    EXPECT_EQ(journal("SK1", "xj_ljje"), "100");
    // J1 was entered first but is dated later, so its total becomes 100 + 50.
    EXPECT_EQ(journal("J1", "xj_ljje"), "150");
    EXPECT_EQ(logLines().last(), "审核收款，客户：普通客户，金额：100");
}

struct Kind {
    const char* kind;
    bool (*check)(const QString&);
    bool (*unCheck)(const QString&);
    const char* auditLog;
    const char* unAuditLog;
};

TEST_F(SkfkPost, AuditThenUnAuditLeavesTheBooksAsTheyWere)
{
    const Kind kinds[] = {
        {"SK", checkSkd, unCheckSkd, "审核收款，客户：普通客户，金额：120.5",
         "取消审核收款，单据号：N1，客户：普通客户，金额：120.5"},
        {"FK", checkFkd, unCheckFkd, "审核付款，供货商：普通供货商，金额：120.5", "取消审核付款，供货商：普通供货商，金额：120.5"},
        {"YS", checkYskdj, unCheckYskdj, "审核应收款，客户：普通客户，金额：120.5", "取消审核应收款，客户：普通客户，金额：120.5"},
        {"YF", checkYfkdj, unCheckYfkdj, "审核应付款，供货商：普通供货商，金额：120.5",
         "取消审核应付款，供货商：普通供货商，金额：120.5"},
    };
    // History on both sides after the date, and a later journal row.
    registration("YS0", "YS", "2016-03-07", 300);
    registration("YF0", "YF", "2016-03-07", 400);
    checkYskdj("YS0");
    checkYfkdj("YF0");
    cashRow("J1", "2016-03-08", 50);

    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Each kind reuses the number N1, and un-auditing leaves the registration in place as
        // pending, so the previous kind's row is cleared first.
        execSql("delete from jxc_ysyfk_dj where gl_djh='N1'");
        registration("N1", k.kind, "2016-03-05", 120.5);
        const QStringList before = books();

        ASSERT_TRUE(k.check("N1"));
        EXPECT_EQ(rows("jxc_ysyfk", "gl_djh='N1'").size(), 1);
        const QStringList audited = books();
        // Proves that the snapshot notices a posting; otherwise the equality checks below could
        // pass without meaning anything.
        EXPECT_NE(audited, before);
        EXPECT_FALSE(k.check("N1"));   // audited already: nothing posted twice
        EXPECT_EQ(books(), audited);
        // Read after the refused second audit, so a different line logged by that attempt would
        // show up here.
        EXPECT_EQ(logLines().last(), k.auditLog);

        ASSERT_TRUE(k.unCheck("N1"));
        EXPECT_EQ(books(), before);
        EXPECT_EQ(logLines().last(), k.unAuditLog);
        EXPECT_FALSE(k.unCheck("N1"));   // pending: nothing removed
        EXPECT_EQ(books(), before);
    }
}

TEST_F(SkfkPost, MoneyTakenAgainstReturnsRaisesTheBalance)
{
    struct Case {
        const char* kind;
        bool (*check)(const QString&);
        const char* lwje;
        const char* xjJe;
    } cases[] = {
        {"SK", checkSkd, "select kh_lwje from jxc_khxx where kh_sn='100001'", "-50"},
        {"FK", checkFkd, "select ghs_lwje from jxc_ghsxx where ghs_sn='100001'", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString djh = QString::fromLatin1(c.kind) + "1";
        registration(djh, c.kind, "2016-04-01", -50);
        ASSERT_TRUE(c.check(djh));
        // A negative amount is subtracted: 0 - (-50) = 50. The customer and the supplier share
        // code 100001, yet FK1 also reads 50 and not 100, because their balances are kept apart.
        EXPECT_EQ(ledger(djh), "50");
        EXPECT_EQ(val(c.lwje), "50");
        // The journal takes a collection's amount as it stands (-50) but reverses the sign of a
        // payment (50).
        EXPECT_EQ(journal(djh, "xj_je"), c.xjJe);
    }
    EXPECT_EQ(val("select xj_dlx from jxc_xjyh where gl_djh='FK1'"), "付款单");
    EXPECT_EQ(val("select ghs_name from jxc_xjyh where gl_djh='FK1'"), "普通供货商");
}

// Money on an account no list offers would be lost from every balance shown: refused.
TEST_F(SkfkPost, UnknownAccountIsRefusedAndTouchesNothing)
{
    // A later journal row on another account gives the snapshot something that a stray posting
    // could disturb.
    cashRow("J1", "2016-03-08", 50);
    registration("SK1", "SK", "2016-03-05", 100, "旧账户");
    const QStringList before = books();
    // Caught by hand because the message is compared too; an exception of another type escapes and
    // fails the test.
    try {
        checkSkd("SK1");
        ADD_FAILURE() << "audited";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), "收款登记SK1的账户不存在，不能审核！");
    }
    EXPECT_EQ(books(), before);
}

TEST_F(SkfkPost, RemovedHandlerStillPostsTheMoney)
{
    registration("SK1", "SK", "2016-03-05", 100);
    execSql("delete from jxc_user");
    ASSERT_TRUE(checkSkd("SK1"));
    // With no earlier rows the total is 0 - 100; only the handler's name is left blank in the
    // journal.
    EXPECT_EQ(ledger("SK1"), "-100");
    EXPECT_EQ(journal("SK1", "u_name"), "");
    EXPECT_EQ(journal("SK1", "ghs_name"), "普通客户");
    // A number with no registration returns false instead of throwing.
    EXPECT_FALSE(checkSkd("NONE"));
}

TEST_F(SkfkPost, FailureMidwayWritesNothing)
{
    const struct {
        const char* table;
        const char* event;
    } breaks[] = {{"jxc_xjyh", "insert"}, {"jxc_log", "insert"}, {"jxc_khxx", "update"}};
    registration("YS1", "YS", "2016-03-07", 300);
    checkYskdj("YS1");
    registration("SK1", "SK", "2016-03-05", 100);
    // Each pass makes a different write fail, so whatever was written before it must be rolled
    // back. SK1 stays pending throughout, which lets the same registration be tried again and
    // finally audited after the loop.
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.table);
        const QStringList before = books();
        const QStringList log = logLines();
        breakTable(b.table, b.event);
        EXPECT_THROW(checkSkd("SK1"), db::DbError);
        // The trigger must go before the next pass, or the audit could fail on this table again
        // instead of the one under test.
        execSql(QStringLiteral("drop trigger fail_%1").arg(QLatin1String(b.table)));
        EXPECT_EQ(books(), before);
        EXPECT_EQ(logLines(), log);
    }
    // The un-audit is all or nothing too.
    ASSERT_TRUE(checkSkd("SK1"));
    const QStringList audited = books();
    breakTable("jxc_log");
    EXPECT_THROW(unCheckSkd("SK1"), db::DbError);
    EXPECT_EQ(books(), audited);
}

} // namespace
