/*
 * Drives unAuditCgDj over audited purchase receipts (CJ numbers) and returns (CT numbers),
 * checking that it either takes back all the audit did or changes nothing. A typical test audits a
 * document, captures books() and often the log count, scripts the expected prompts on hooks, calls
 * the un-audit and compares. Prompts must be scripted before the call that raises them. Some
 * states are written straight into the tables, such as payments, sold stock and a cancelled
 * remainder. Settings such as csKp, csKc and csSprk come from the fixture and must be set before
 * the audit or un-audit that depends on them.
 */
#include "purch_fixture.h"

#include "../support/statements_run.h"
#include "accounts/cash_post.h"
#include "foundation/balances.h"
#include "platform/db/dberror.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/cgth_post.h"
#include "purchasing/purch_unaudit.h"

using purch_test::PurchTest;

namespace {

// Adds to the purchase fixture the pieces these tests share: the exact confirmation text, a
// receipt with a chosen number and date, and a count of log lines.
class UnAudit : public PurchTest {
protected:
    // Builds the whole confirmation question, number included, so a prompt that names another
    // document does not match the script.
    static QString ask(const QString& n)
    {
        return QStringLiteral("您的操作将取消当前选中的已审核单据：") + n + QStringLiteral("，确认吗？");
    }
    // Sets number and date only; the other Receipt fields keep their defaults. Tests that need
    // documents on both sides of the first receipt in time use it.
    static Receipt dated(const char* sn, const char* date)
    {
        Receipt r;
        r.sn = QString::fromLatin1(sn);
        r.date = QString::fromLatin1(date);
        return r;
    }
    // The log is counted apart from books(): a successful un-audit adds a log line and still has
    // to give equal books.
    QString logCount() const { return val(QStringLiteral("select count(*) from jxc_log")); }
};

using purch_test::kFirstReceipt;

// Un-audits a paid receipt that lies between an earlier and a later one, then the later one too.
// The books must match the state after the first receipt alone, although both un-audited documents
// still exist as pending.
TEST_F(UnAudit, AReceiptAuditedAndUnAuditedLeavesTheBooksAsTheyWere)
{
    csKp = QStringLiteral("1");
    receipt(dated("CJ16020110001", "2016-02-01"), {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(QStringLiteral("CJ16020110001")));
    // an unrelated later movement on the bank account
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) "
                           "values ('2016-04-01','','收入',100,'工行帐号','',1,0)"));
    // The row went in with a running total of 0, so the totals are worked out before the books are
    // captured. Being dated after the payment below, this row's total has to move when the payment
    // comes and move back when it goes.
    resetXjyhLjje(QStringLiteral("工行帐号"), QStringLiteral("2016-01-01"));
    const QString before = books();

    Receipt r = dated("CJ16030110001", "2016-03-01");
    r.sf = 5;
    r.fpje = 10;
    r.yffs = QStringLiteral("我方付运费");
    r.freight = 3;
    r.packing = 1;
    receipt(r, {{"10010001", 3, 10}, {"10010002", 1, 4}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // a payment registered against the document from the bank account
    execSql(QStringLiteral("insert into jxc_ysyfk (k_ghskh,k_type,k_rq,k_yfje,k_sfje,k_ljje,gl_djh,gl_djh2,k_flag) "
                           "values ('100001','ghs','2016-03-05',0,20,0,'FK1',?1,1)"),
            {{QString(), kFirstReceipt}});
    // One payment, FK1, lives in three tables: the money ledger, the registrations and the cash
    // journal. The first two carry the receipt's number in gl_djh2, while the cash row has only
    // FK1 and a note. The un-audit has to remove all three.
    execSql(QStringLiteral("insert into jxc_ysyfk_dj (k_ghskh,k_type,k_rq,k_sfje,gl_djh,gl_djh2) "
                           "values ('100001','ghs','2016-03-05',20,'FK1',?1)"),
            {{QString(), kFirstReceipt}});
    execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) "
                           "values ('2016-03-05','FK1','付款',-20,'工行帐号',?1,1,0)"),
            {{QString(), QStringLiteral("单据【") + kFirstReceipt + QStringLiteral("】付款 ")}});
    // The rows were inserted with running totals of 0, so both ledgers are recalculated from the
    // payment date on. The receipt's paid amount is then set by hand to the same 20.
    resetYsyfLjje(QStringLiteral("100001"), QStringLiteral("ghs"), QStringLiteral("2016-03-05"));
    resetXjyhLjje(QStringLiteral("工行帐号"), QStringLiteral("2016-03-05"));
    execSql(QStringLiteral("update jxc_jhd set j_hkje=20 where j_sn=?1"), {{QString(), kFirstReceipt}});

    // a later receipt of the same goods stays audited
    receipt(dated("CJ16040110001", "2016-04-01"), {{"10010001", 4, 10}});
    ASSERT_TRUE(checkCgjhDj(QStringLiteral("CJ16040110001")));

    hooks->answerYes(ask(kFirstReceipt));
    ASSERT_TRUE(unAuditCgDj(kFirstReceipt));
    // The table argument carries its own where clause. In the result each column is followed by a
    // bar, so 0|||0| reads: status 0, auditor and audit date empty, paid amount 0.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhd where j_sn='CJ16030110001'"), QStringLiteral("j_status,j_checker,j_chkrq,j_hkje")),
              QStringLiteral("0|||0|\n"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("取消审核采购进货单CJ16030110001"));
    // Of three receipts of 10 at 2, 3 and 4 the middle one is gone: 10 + 10 = 20 pieces, worth 20
    // + 40 = 60, which makes a cost price of 3.
    EXPECT_DOUBLE_EQ(stock("10010001").zsl, 20);
    EXPECT_DOUBLE_EQ(stock("10010001").cbj, 3);
    // The balance kept on the supplier must equal the sum of the ledger rows that remain, so
    // neither may be changed without the other.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'")),
                     num(QStringLiteral("select sum(k_yfje-k_sfje) from jxc_ysyfk where k_ghskh='100001'")));
    expectStockMatchesLedger();
    expectCashContinuous();

    hooks->answerYes(ask(QStringLiteral("CJ16040110001")));
    ASSERT_TRUE(unAuditCgDj(QStringLiteral("CJ16040110001")));
    expectSameBooks(books(), before);
}

// The same round trip for a return. The books are captured before the return exists, so equality
// afterwards also shows that a pending return does not count in them.
TEST_F(UnAudit, AReturnAuditedAndUnAuditedLeavesTheBooksAsTheyWere)
{
    csKp = QStringLiteral("1");
    receipt({}, {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    const QString before = books();
    Return r;
    r.sf = 4;
    r.fpje = 10;
    purchaseReturn(r, {{"10010001", 2.5, 4}, {"00000000", -1, 1}});
    ASSERT_TRUE(checkCgthDj(r.sn));
    // Guards the comparison below: if the audit had changed nothing, equal books after the
    // un-audit would prove nothing.
    ASSERT_NE(books(), before);

    hooks->answerYes(ask(r.sn));
    ASSERT_TRUE(unAuditCgDj(r.sn));
    expectSameBooks(books(), before);
    // Status and auditor are cleared but the note stays, unlike the note of a return that
    // cancelled an unreceived remainder.
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thd"), QStringLiteral("th_status,th_checker,th_note")),
              QStringLiteral("0||退货|\n"));
    EXPECT_EQ(val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")),
              QStringLiteral("取消审核采购退货单CT16031010001"));
    // pending again: it can be audited once more
    ASSERT_TRUE(checkCgthDj(r.sn));
    expectStockMatchesLedger();
}

// Runs the refusals as a table against one audited receipt, which works because each refused call
// must leave books and log as they were. The auditor is boss and the operator is clerk, so the
// case is decided by both roles and by goods already received.
TEST_F(UnAudit, Refusals)
{
    receipt({}, {{"10010001", 2, 10}});
    // Set before the audit so that boss is recorded as the auditor; the loop then logs in as
    // clerk.
    loginAName = QStringLiteral("boss");
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // The rights strings differ in length, and the cases turn on it: an operator with five ones is
    // refused outright, one with six passes that check, and an auditor with ten lets others
    // un-audit.
    execSql(QStringLiteral("insert into jxc_role (r_sn,cggl) values ('200001','11111'),('200002','111111'),"
                           "('200003','1111111111')"));
    execSql(QStringLiteral("insert into jxc_admin (a_name,r_sn) values ('clerk','200002'),('boss','200002')"));
    const QString stranger = QStringLiteral("单据：CJ16030110001，的审核人：boss\r\n\r\n不允许其他人取消审核！");
    struct Case {
        const char* name;
        const char* role;       // the operator's role
        const char* bossRole;   // the auditor's role
        bool goodsReceipt;
        QString message;
    } cases[] = {
        {"goods received against it, even for the administrator", "100001", "200002", true,
         QStringLiteral("该单据已有入库信息，不能取消审核！请在商品入库单\r\n\r\n中删除该单据的所有信息，然后再取消审核！")},
        {"no right", "200001", "200002", false, QStringLiteral("您没有取消审核采购进货单的权限！")},
        {"another operator's audit", "200002", "200002", false, stranger},
        {"confirmation answered No", "200002", "200003", false, ask(kFirstReceipt)},
        {"the administrator, answered No", "100001", "200002", false, ask(kFirstReceipt)},
    };
    const QString books0 = books();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loginAName = QStringLiteral("clerk");
        loginRSn = QString::fromLatin1(c.role);
        // It is the auditor's role that decides whether somebody else may undo the audit, so this
        // row changes from case to case while the auditor stays boss.
        execSql(QStringLiteral("update jxc_admin set r_sn=?1 where a_name='boss'"), {{QString(), c.bossRole}});
        // Cleared on each turn, or the goods receipt of the first case would block the cases after
        // it.
        execSql(QStringLiteral("delete from jxc_rksp"));
        if (c.goodsReceipt)
            execSql(QStringLiteral("insert into jxc_rksp (gl_djh,j_sn,g_sn,rk_sl) values ('RK1',?1,'10010001',1)"),
                    {{QString(), kFirstReceipt}});
        const QString log = logCount();
        // Only the confirmation is a question and gets No; the other messages are plain refusals
        // closed with Ok.
        hooks->expectMessage(c.message, c.message == ask(kFirstReceipt) ? ui::No : ui::Ok, true);
        EXPECT_FALSE(unAuditCgDj(kFirstReceipt));
        EXPECT_EQ(books(), books0);
        EXPECT_EQ(logCount(), log);
    }
    // the auditor's role allows others to un-audit
    hooks->answerYes(ask(kFirstReceipt));
    // Operator, roles and the emptied jxc_rksp are still those of the last case, so the answer is
    // the only difference: Yes where that case said No.
    EXPECT_TRUE(unAuditCgDj(kFirstReceipt));
}

// Stock has fallen below what the receipt brought in. The shortage message comes after the
// confirmation, and csKc decides whether it is a flat refusal or a question.
TEST_F(UnAudit, GoodsSoldMeanwhileNeedTheShortageAnswer)
{
    receipt({}, {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // Simulates the sale by writing both stock figures directly: 4 left of the 10 received.
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=4,kc_zsl=4 where g_sn='10010001'"));
    const QString books0 = books();
    const QString log = logCount();
    const QString shortage = QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001”");

    hooks->answerYes(ask(kFirstReceipt)).expectMessage(shortage + QStringLiteral("：不能出库！"), ui::Ok, true);
    EXPECT_FALSE(unAuditCgDj(kFirstReceipt));
    csKc = QStringLiteral("1");
    hooks->answerYes(ask(kFirstReceipt)).answerNo(shortage + QStringLiteral("：出库将会出现负库存，是否继续？"));
    EXPECT_FALSE(unAuditCgDj(kFirstReceipt));
    // nothing changed, and no log line tells of an un-audit that did not happen
    EXPECT_EQ(books(), books0);
    EXPECT_EQ(logCount(), log);
    EXPECT_EQ(val(QStringLiteral("select j_status from jxc_jhd")), QStringLiteral("1"));

    // Here only the front part of the shortage text is scripted, the part both variants of the
    // message share.
    hooks->answerYes(ask(kFirstReceipt)).answerYes(shortage);
    EXPECT_TRUE(unAuditCgDj(kFirstReceipt));
    // Taking back 10 from the remaining 4 leaves -6.
    EXPECT_DOUBLE_EQ(stock("10010001").zsl, -6);
}

// Makes a delete fail in the middle of the un-audit and expects the error to reach the caller with
// books, log and status untouched.
TEST_F(UnAudit, AFailureHalfwayLeavesTheDocumentAudited)
{
    csKp = QStringLiteral("1");
    receipt({}, {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    const QString books0 = books();
    const QString log = logCount();
    // SQLite fires the trigger for each row deleted, so the test needs the audit to have left a
    // row in jxc_fpdjb. raise(abort) undoes only the failing statement; anything the un-audit
    // wrote earlier has to be rolled back by the un-audit's own transaction.
    execSql(QStringLiteral("create trigger keep_invoices before delete on jxc_fpdjb "
                           "begin select raise(abort,'locked'); end"));
    hooks->answerYes(ask(kFirstReceipt));
    EXPECT_THROW(unAuditCgDj(kFirstReceipt), db::DbError);
    EXPECT_EQ(books(), books0);
    EXPECT_EQ(logCount(), log);
    EXPECT_EQ(val(QStringLiteral("select j_status from jxc_jhd")), QStringLiteral("1"));
}

} // namespace

namespace {

// Un-audits a return that stands for goods ordered but never received. Only the book quantity may
// come back, and the return must lose its tie to the receipt line.
TEST_F(UnAudit, AReturnThatCancelledAnUnreceivedRestBecomesAnOrdinaryPendingReturn)
{
    csSprk = QStringLiteral("1");
    receipt({}, {{"10010001", 2, 10, 1, 0, 0}});   // ordered 10, nothing received yet
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // Key of the receipt line. The return's line and its ledger row carry it in id2, which ties
    // the cancellation to the order line.
    const QString l = val(QStringLiteral("select id2 from jxc_jhsp"));
    // the cancellation of the 10 not received: book stock only, the line marked
    execSql(QStringLiteral("update jxc_jhsp set jh_qxsl=10"));
    execSql(QStringLiteral("insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn,th_note,th_status,"
                           "th_checker) values ('CT16031010001','100001','100001','2016-03-10',-20,0,'100001',"
                           "'取消CJ16030110001','1','admin')"));
    execSql(QStringLiteral("insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_je,th_zje,id2) values "
                           "('CT16031010001','10010001',2,10,20,20,?1)"),
            {{QString(), l}});
    execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_dj,gl_sl,gl_je,id2) values "
                           "('ct','CT16031010001','2016-03-10','10010001','100001',2,-10,-20,?1)"),
            {{QString(), l}});
    // The audit had put the 10 ordered into the book quantity; the cancellation takes them out
    // again, so the un-audit has to bring kc_zsl from 0 back to 10.
    execSql(QStringLiteral("update jxc_kcsp set kc_zsl=0 where g_sn='10010001'"));

    hooks->answerYes(ask(QStringLiteral("CT16031010001")));
    ASSERT_TRUE(unAuditCgDj(QStringLiteral("CT16031010001")));
    const auto s = stock("10010001");
    EXPECT_DOUBLE_EQ(s.sl, 0);   // current stock was never touched by the cancellation
    EXPECT_DOUBLE_EQ(s.zsl, 10);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select g_kc from jxc_goods where g_sn='10010001'")), 0);
    // The line's cancelled quantity goes from 10 to 0, and the return line's id2 is reset too, so
    // nothing links the two any more.
    EXPECT_EQ(val(QStringLiteral("select jh_qxsl from jxc_jhsp")), QStringLiteral("0"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thsp"), QStringLiteral("id2")), QStringLiteral("0|\n"));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_thd"), QStringLiteral("th_status,th_note")), QStringLiteral("0||\n"));
}

// Covers the order the two documents must be undone in: while the cancelling return is audited,
// the receipt is refused with a message that names that return.
TEST_F(UnAudit, ACancelledRestHoldsTheReceiptAuditedUntilItsReturnIsTakenBack)
{
    csSprk = QStringLiteral("1");
    receipt({}, {{"10010001", 2, 10, 1, 0, 0}});   // ordered 10, nothing received
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // Returns the number of the return it creates. That return is already audited, since it can be
    // un-audited below without a further step.
    const QString ct = cancelCgjhRest(kFirstReceipt);
    ASSERT_FALSE(ct.isEmpty());
    const QString books0 = books();
    const QString log = logCount();

    hooks->expectMessage(QStringLiteral("该单据已有取消入库的采购退货单：") + ct + QStringLiteral("，不能取消审核！\r\n\r\n"
                                                                                         "请先取消审核该退货单，然后再取消审核！"),
                         ui::Ok, true);
    EXPECT_FALSE(unAuditCgDj(kFirstReceipt));
    EXPECT_EQ(books(), books0);
    EXPECT_EQ(logCount(), log);
    EXPECT_EQ(snapshot(QStringLiteral("jxc_jhsp"), QStringLiteral("jh_rksl,jh_qxsl")), QStringLiteral("0|10|\n"));

    // the cancellation taken back first, then the receipt: nothing bought, nothing owed
    hooks->answerYes(ask(ct));
    ASSERT_TRUE(unAuditCgDj(ct));
    hooks->answerYes(ask(kFirstReceipt));
    ASSERT_TRUE(unAuditCgDj(kFirstReceipt));
    const auto s = stock("10010001");
    EXPECT_DOUBLE_EQ(s.sl, 0);
    EXPECT_DOUBLE_EQ(s.zsl, 0);
    // The ledger rows must be gone altogether; rows that merely cancel out would still be counted.
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_ysyfk")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(num(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'")), 0);
    expectStockMatchesLedger();
    expectCashContinuous();
}

// Cash rows must be matched by document number. A search for the receipt's number in the notes
// would also catch this entry, which has a number of its own.
TEST_F(UnAudit, TheShopsOwnCashEntryNamingTheReceiptStays)
{
    receipt({}, {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    // a pay-in of the shop's own that merely names the receipt in its note
    const QString xj = cash::addEntry({QStringLiteral("XJ"), QStringLiteral("2016-03-02"), QStringLiteral("工行帐号"),
                                       QStringLiteral("100001"), 50, QStringLiteral("退回") + kFirstReceipt + QStringLiteral("的押金")});
    cash::checkDj(xj);
    const QString entry = snapshot(QStringLiteral("jxc_xjyh where gl_djh='") + xj + QLatin1Char('\''),
                                   QStringLiteral("xj_rq,xj_je,xj_ljje,xj_kmmc,xj_note,xj_chk"));
    // Without this, two empty snapshots would compare equal and a missing entry would go
    // unnoticed.
    ASSERT_FALSE(entry.isEmpty());

    hooks->answerYes(ask(kFirstReceipt));
    ASSERT_TRUE(unAuditCgDj(kFirstReceipt));
    EXPECT_EQ(snapshot(QStringLiteral("jxc_xjyh where gl_djh='") + xj + QLatin1Char('\''),
                       QStringLiteral("xj_rq,xj_je,xj_ljje,xj_kmmc,xj_note,xj_chk")),
              entry);
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_xjyh where gl_djh=?1"), kFirstReceipt), QStringLiteral("0"));
    expectCashContinuous();
}

// A receipt's and a return's own rows and their payments' are found by the document's
// number through their indexes, not by a pass over the cash journal, the money ledger or
// the registrations, however long they grow.
TEST_F(UnAudit, FindsTheDocumentsRowsWithoutReadingWholeTables)
{
    // Counts from 1 to 400 to fill three tables with payments of other documents and another
    // supplier, so that a full pass over one of them stands out.
    const QString nums = QStringLiteral("with recursive k(i) as (select 1 union all select i+1 from k where i<400) ");
    execSql(nums + QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) "
                                  "select '2015-12-01','FK'||i,'付款',-1,'工行帐号','单据【CJ'||i||'】付款','1',0 from k"));
    execSql(nums + QStringLiteral("insert into jxc_ysyfk (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_ljje) "
                                  "select 'FK'||i,'CJ'||i,'2015-12-01','100002','ghs',1,0,0 from k"));
    execSql(nums + QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje) "
                                  "select 'FK'||i,'CJ'||i,'2015-12-01','100002','ghs',1 from k"));
    resetXjyhLjje(QStringLiteral("工行帐号"), QStringLiteral("2015-12-01"));
    receipt({}, {{"10010001", 2, 10}});
    ASSERT_TRUE(checkCgjhDj(kFirstReceipt));
    Return r;
    r.sf = 4;
    purchaseReturn(r, {{"10010001", 1, 4}});
    ASSERT_TRUE(checkCgthDj(r.sn));
    // The return goes first: while it is audited, less than the 10 received is in stock, and
    // un-auditing the receipt would run into the shortage check.
    for (const QString& djh : {r.sn, kFirstReceipt}) {
        execSql(QStringLiteral("insert into jxc_ysyfk (k_ghskh,k_type,k_rq,k_yfje,k_sfje,k_ljje,gl_djh,gl_djh2,k_flag) "
                               "values ('100001','ghs','2016-03-20',0,2,0,'FK'||?1,?1,1)"),
                {{QString(), djh}});
        execSql(QStringLiteral("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) "
                               "values ('2016-03-20','FK'||?1,'付款',-2,'工行帐号','单据【'||?1||'】付款 ',1,0)"),
                {{QString(), djh}});
        // Created after the payment rows are in and read right after the un-audit, before the
        // checks below run queries of their own.
        testing_support::StatementsRun reads(400);
        hooks->answerYes(ask(djh));
        ASSERT_TRUE(unAuditCgDj(djh)) << qPrintable(djh);
        EXPECT_EQ(reads.wholeTableReads(), QStringList()) << qPrintable(djh);
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_xjyh where gl_djh in (?1,'FK'||?1)"), djh), QStringLiteral("0"));
        EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_ysyfk where gl_djh2=?1"), djh), QStringLiteral("0"));
    }
    expectCashContinuous();
}

} // namespace
