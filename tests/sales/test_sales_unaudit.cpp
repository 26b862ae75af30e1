/*
 * Checks that taking back the audit of a sales slip or a customer return puts the books back
 * exactly, and that a refused or failed attempt changes nothing. Most tests take books() as a text
 * snapshot, run unCheckXsdj with the dialog answers scripted beforehand, and compare the snapshot
 * again. For a round trip the snapshot comes before the audit; for a refusal it comes after the
 * audit and after whatever provokes the refusal. The tests work on the fixture's database and on
 * global settings such as csKp, csKc and the login name, so a change to SetUp shifts the figures
 * expected further down.
 */
#include "sales_fixture.h"

#include "../support/scripted_hooks.h"
#include "../support/statements_run.h"
#include "foundation/balances.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/dberror.h"
#include "retail/posrj_post.h"
#include "sales/sales_unaudit.h"
#include "sales/spxs_post.h"
#include "sales/xsth_post.h"

using namespace sales_test;
using testing_support::ScriptedHooks;

namespace {

using sales_test::kFirstSale;
using sales_test::kFirstReturn;
// Start of the confirmation question. Some tests append the document number and the closing words,
// others script this prefix alone, which is enough for the answer to be matched.
const QString ask = QStringLiteral("您的操作将取消当前选中的已审核单据：");

// Prepares data around the document under test: a later ledger row of the same goods and a later
// bank entry. Both hold stored running figures, so an un-audit that removed its own rows without
// recalculating what follows would show up in books().
class UnAudit : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // Switches invoice registration on, so that auditing also writes to jxc_fpdjb.
        // AFailureLeavesTheDocumentAudited depends on it: its trigger fires only when a row of
        // that table is deleted.
        csKp = QStringLiteral("1");
        // a later sale of the same goods, whose running figures the round trip must restore
        execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje) "
                "values ('xs','XS16011010001','2016-01-10','10010001','100001',1,30,30)");
        // The id has to be read straight after the insert, before another statement can add a row
        // and change lastInsertId().
        resetGoodsListCost(QString::number(ADOConn().lastInsertId()), "0");
        // a hand-written bank entry after the slip that merely names its number
        execSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) values "
                "('2016-01-07','','其他收入',10,'工行帐号','补记XS16010510001运费差额','1',0)");
        // The entry went in with a running balance of 0, so the balances from its date on are
        // worked out here. Left at 0, the first snapshot would differ from the recalculated
        // journal after an un-audit.
        resetXjyhLjje("工行帐号", "2016-01-07");
        // Comes last so that the month rows are built from the finished data.
        updateKcjs("2016-01");
    }
    // Writes and audits the slip most tests start from. The amount due is 2 × 30 + 3 × 30 = 150,
    // the third line being a gift at price 0. With 100 paid, 50 stays owed, which is just what the
    // collection in the first test settles.
    static void auditSlip()
    {
        Slip s;
        s.yfje = 150;
        s.sfje = 100;
        s.fpje = 150;
        // This amount and the next give the slip its expense rows in jxc_yyfy;
        // RowsOfEarlierVersionsAreFoundToo expects two of them, one noted as 运费 and one as 包装费.
        s.yf = 20;
        s.bzf = 5;
        s.yffs = QStringLiteral("我方付运费");
        // two lines of the same goods: each ledger row comes out of the running figures
        s.lines = {{"10010001", 2, 30, 10}, {"10010001", 3, 30, 10}, {"10010002", 1, 0, 4, "(赠品)"}};
        writeSlip(s);
        checkLsxsd(kFirstSale);
    }
    // Writes and audits a return of 2 copies at 50, paid back in full (100 due, 100 paid). Its
    // date, 2016-01-06, lies before the later sale in SetUp, so that sale's running figures move
    // with it.
    static void auditReturn()
    {
        Slip s;
        s.djh = kFirstReturn;
        s.rq = QStringLiteral("2016-01-06");
        s.yfje = s.sfje = 100;
        s.lines = {{"10010001", 2, 50, 10}};
        writeReturn(s);
        checkXsthd(kFirstReturn);
    }
    // Gives status, checker and check date joined by "|", so "0||" means pending with both audit
    // marks cleared. The number's prefix picks the table: XS reads the slips, anything else the
    // returns.
    static QString status(const QString& djh)
    {
        return djh.startsWith("XS") ? row("select ls_status,ls_checker,ls_chkrq from jxc_lsxsd where gl_djh=?1", {{QString(), djh}})
                                    : row("select th_status,th_checker,th_chkrq from jxc_xsthd where gl_djh=?1", {{QString(), djh}});
    }
};

TEST_F(UnAudit, SlipWithACollectionLeavesTheBooksAsTheyWere)
{
    const QString before = books();
    auditSlip();
    // a collection against the slip into the bank account, as the collect dialog enters it
    execSql("insert into jxc_ysyfk_dj (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_qcje,k_check) values "
            "('SK16010610001',?1,'2016-01-06','100001','kh',50,0,0,1)", {{QString(), kFirstSale}});
    // The same collection is entered a second time in the money ledger, and then in the bank
    // journal; all three rows have to disappear with the slip for books() to match.
    execSql("insert into jxc_ysyfk (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_qcje,k_ljje) values "
            "('SK16010610001',?1,'2016-01-06','100001','kh',50,0,0,0)", {{QString(), kFirstSale}});
    execSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) values "
            "('2016-01-06','SK16010610001','收款单',50,'工行帐号','单据【XS16010510001】收款','1',0)");
    // The rows above were inserted with running balances of 0, so the customer's and the account's
    // balances are recalculated before the un-audit starts from them.
    resetYsyfLjje("100001", "kh", "2016-01-06");
    resetXjyhLjje("工行帐号", "2016-01-06");
    // Proves the collection took effect before it is undone: 150 due − 100 paid − 50 collected =
    // 0.
    ASSERT_EQ(val("select kh_lwje from jxc_khxx"), "0");

    ScriptedHooks hooks;
    hooks.answerYes(ask + kFirstSale + QStringLiteral("，确认吗？"));
    EXPECT_TRUE(unCheckXsdj(kFirstSale));
    EXPECT_EQ(books(), before);
    EXPECT_EQ(status(kFirstSale), "0||");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "取消审核商品销售单XS16010510001");
    // the lines keep their link, so the slip can be audited again and come out the same
    checkLsxsd(kFirstSale);
    // 20 in stock less 2 + 3 sold gives 15. The later sale in SetUp is only a ledger row and takes
    // nothing from the stock.
    EXPECT_EQ(row("select kc_sl,kc_zsl from jxc_kcsp where g_sn='10010001'"), "15|15");
}

TEST_F(UnAudit, ReturnLeavesTheBooksAsTheyWere)
{
    const QString before = books();
    auditReturn();
    ScriptedHooks hooks;
    hooks.answerYes(ask + kFirstReturn + QStringLiteral("，确认吗？"));
    EXPECT_TRUE(unCheckXsdj(kFirstReturn));
    EXPECT_EQ(books(), before);
    EXPECT_EQ(status(kFirstReturn), "0||");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "取消审核顾客退货单XT16010610001");
}

TEST_F(UnAudit, RefusalsLeaveEverythingUnchanged)
{
    auditSlip();
    auditReturn();
    // role 100002 may un-audit returns (8) but not slips (7), nor others' audits (11)
    execSql("insert into jxc_role (r_sn,r_name,xsgl) values ('100002','营业员','00000001000000000000')");
    // Both operators share role 100002. Rights are counted from 1 in the xsgl string: its 8th
    // character is 1, while the 7th and the 11th are 0.
    execSql("insert into jxc_admin (a_sn,a_name,r_sn) values ('100002','lisi','100002'),('100003','zhangsan','100002')");
    struct Case {
        const char* name;
        QString djh;
        const char* op;
        const char* role;
        std::function<void()> arrange;
        QString message;
        int button;
    };
    // The cases run in this order on the same data, and each arrange builds on the ones before it.
    // The second removes the goods issue that stopped the first, and the fourth needs the checker
    // set to zhangsan by the third, so that the same return is now the operator's own audit and
    // the question is reached. Reordering or dropping a case changes which refusal the next one
    // meets.
    const Case cases[] = {
        {"goods issued", kFirstSale, "admin", "100001",
         [] { execSql("insert into jxc_cksp (gl_djh,gl_djh2,g_sn,ck_sl) values ('CK1','XS16010510001','10010001',1)"); },
         "该单据已有出库信息，不能取消审核！请在商品出库单\r\n\r\n中删除该单据的所有信息，然后再取消审核！", ui::Ok},
        {"no slip right", kFirstSale, "lisi", "100002", [] { execSql("delete from jxc_cksp"); }, "您没有取消审核商品销售单的权限！", ui::Ok},
        {"another's audit", kFirstReturn, "lisi", "100002", [] { execSql("update jxc_xsthd set th_checker='zhangsan'"); },
         "单据：XT16010610001，的审核人：zhangsan\r\n\r\n不允许其他人取消审核！", ui::Ok},
        {"own audit, answered No", kFirstReturn, "zhangsan", "100002", [] {}, ask + kFirstReturn + "，确认吗？", ui::No},
        {"stock-take after it", kFirstSale, "admin", "100001",
         [] { execSql("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl) "
                      "values ('pd','PD16011510001','2016-01-15','10010001','100001',0)"); },
         "在此单据‘XS16010510001’之后已做过库存盘点单，\r\n\r\n单号为：【PD16011510001】，\r\n\r\n"
         "在库存盘点单之前的单据不能取消审核！", ui::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the snapshot, because the rows it adds are part of the state that the
        // refusal must leave alone.
        c.arrange();
        loginAName = c.op;
        loginRSn = c.role;
        const QString before = books();
        const QString logs = val("select count(*) from jxc_log");
        {
            ScriptedHooks hooks;
            hooks.expectMessage(c.message, c.button, true);
            EXPECT_FALSE(unCheckXsdj(c.djh));
        }
        EXPECT_EQ(books(), before);
        EXPECT_EQ(val("select count(*) from jxc_log"), logs);
        EXPECT_EQ(status(c.djh).left(1), "1");
    }
}

TEST_F(UnAudit, ReturnWhoseGoodsAreGoneIsRefusedOrAsked)
{
    // The audit raised the stock by 2, and taking it back needs those 2 again. With kc_zsl forced
    // to 1 below, the un-audit would end at 1 − 2 = −1.
    auditReturn();
    // the returned goods were sold again meanwhile
    execSql("update jxc_kcsp set kc_zsl=1 where g_sn='10010001'");
    const QString shortage = QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“10010001");
    const QString before = books();
    {
        ScriptedHooks hooks;
        hooks.answerYes(ask).expectMessage(shortage + QStringLiteral("”：不能出库！"), ui::Ok, true);
        EXPECT_FALSE(unCheckXsdj(kFirstReturn));
    }
    // With this setting at 1 the shortage is no longer a flat refusal but a question. Answering No
    // must still leave the books as they are; answering Yes lets the stock go negative.
    csKc = QStringLiteral("1");
    {
        ScriptedHooks hooks;
        hooks.answerYes(ask).expectMessage(shortage + QStringLiteral("”：出库将会出现负库存，是否继续？"), ui::No, true);
        EXPECT_FALSE(unCheckXsdj(kFirstReturn));
    }
    EXPECT_EQ(books(), before);
    EXPECT_EQ(val("select count(*) from jxc_log where log_note like '取消审核%'"), "0");
    {
        ScriptedHooks hooks;
        hooks.answerYes(ask).answerYes(shortage);
        EXPECT_TRUE(unCheckXsdj(kFirstReturn));
    }
    // −1 is the 1 left in stock less the 2 copies of the return. The stock is allowed below zero
    // here only because both questions were answered Yes.
    EXPECT_EQ(row("select kc_zsl,kc_xssl from jxc_kcsp where g_sn='10010001'"), "-1|0");
}

TEST_F(UnAudit, PointOfSaleSlipLosesItsReceiptRows)
{
    auditSlip();
    // Turns the ordinary slip into a point-of-sale one by its flag, after the audit, so the rest
    // of its postings stay those of auditSlip. The un-audit is expected to set the flag back to 0.
    execSql("update jxc_lsxsd set ls_dhbz=1,hy_sn=''");
    execSql("insert into jxc_posxsd (gl_djh) values (?1)", {{QString(), kFirstSale}});
    execSql("insert into jxc_posxssp (gl_djh,g_sn) values (?1,'10010001')", {{QString(), kFirstSale}});
    ScriptedHooks hooks;
    hooks.answerYes(ask);
    EXPECT_TRUE(unCheckXsdj(kFirstSale));
    // val() returns text, so the two counts are joined rather than added: "00" means that both
    // tables are empty.
    EXPECT_EQ(val("select count(*) from jxc_posxsd") + val("select count(*) from jxc_posxssp"), "00");
    EXPECT_EQ(row("select ls_status,ls_dhbz from jxc_lsxsd"), "0|0");
}

TEST_F(UnAudit, PointOfSaleSlipCountedByADailyCloseStaysAudited)
{
    auditSlip();
    execSql("update jxc_lsxsd set ls_dhbz=1,hy_sn=''");
    // The empty pos_rjid marks a receipt that no daily close has counted yet. postPosDailyClose
    // below writes its own number there, and that link is what makes the un-audit refuse.
    execSql("insert into jxc_posxsd (gl_djh,pos_xsrq,pos_rjid) values (?1,'2016-01-05 10:00:00','')", {{QString(), kFirstSale}});
    execSql("insert into jxc_posxssp (gl_djh,g_sn,pos_sl,pos_zje) values (?1,'10010001',2,18)", {{QString(), kFirstSale}});
    const QString rj = postPosDailyClose("RJ16010510001", "admin", "2016-01-05");
    ASSERT_EQ(rj, "RJ16010510001");
    // Taken after the close, so it holds the closed state; the two receipt counts are appended as
    // text.
    const QString before = books() + val("select count(*) from jxc_posxsd") + val("select count(*) from jxc_posxssp");
    {
        ScriptedHooks hooks;
        hooks.expectMessage("该单据的POS销售已经日结，日结单：RJ16010510001，不能取消审核！", ui::Ok, true);
        EXPECT_FALSE(unCheckXsdj(kFirstSale));
    }
    EXPECT_EQ(books() + val("select count(*) from jxc_posxsd") + val("select count(*) from jxc_posxssp"), before);
    EXPECT_EQ(status(kFirstSale).left(1), "1");
    // The close counted 2 pieces for 18. The receipt lines still linked to it must add up to the
    // same, or the close would total sales that no longer exist.
    EXPECT_EQ(row("select rj_sl,rj_je from jxc_rjd"), "2|18");
    EXPECT_EQ(row("select sum(l.pos_sl),sum(l.pos_zje) from jxc_posxssp l join jxc_posxsd h on h.gl_djh=l.gl_djh "
                  "where h.pos_rjid='RJ16010510001'"),
              "2|18")
        << "the close keeps the receipt it counted";
}

TEST_F(UnAudit, AFailureLeavesTheDocumentAudited)
{
    auditSlip();
    const QString before = books();
    // Makes the un-audit fail part of the way through, at the point where it deletes the invoice
    // row.
    execSql("create trigger boom before delete on jxc_fpdjb begin select raise(abort,'disk full'); end");
    // Calls the posting step directly, without the confirmation dialog. The exception has to reach
    // the caller, and the checks below show that nothing done before the failing delete is kept.
    EXPECT_THROW(unCheckLsxsd(findAuditedSalesDoc(kFirstSale)), db::DbError);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(status(kFirstSale).left(1), "1");
    EXPECT_EQ(val("select count(*) from jxc_log where log_note like '取消审核%'"), "0");
}

// Other documents' rows in every table the un-audit finds rows of the document in by
// its number: more than any other table of the fixture holds, dated before the slip.
void seedOtherDocuments(int n)
{
    // Yields i = 1 to n for the inserts that follow. The numbers run from 15120110001, so with n =
    // 400 the last is 15120110400 and none meets the numbers of the tested documents.
    const QString nums = QStringLiteral("with recursive k(i) as (select 1 union all select i+1 from k where i<%1) ").arg(n);
    execSql(nums + "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) select '2015-12-01',"
                   "'SK'||(15120110000+i),'收款单',1,'工行帐号','单据【XS'||(15120110000+i)||'】收款','1',0 from k");
    // Booked to customer 100002, so the balances of the tested documents' customer 100001 are not
    // touched.
    execSql(nums + "insert into jxc_ysyfk (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_qcje,k_ljje) select "
                   "'SK'||(15120110000+i),'XS'||(15120110000+i),'2015-12-01','100002','kh',1,0,0,0 from k");
    execSql(nums + "insert into jxc_ysyfk_dj (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_qcje,k_check) select "
                   "'SK'||(15120110000+i),'XS'||(15120110000+i),'2015-12-01','100002','kh',1,0,0,1 from k");
    execSql(nums + "insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,fy_note,fy_chk,fy_flag) select 'XS'||(15120110000+i),"
                   "'2015-12-01','运费',-1,'销售单XS'||(15120110000+i)||'产生的运费','1','1' from k");
    // The seeded entries are older than the fixture's January entry, so each later balance of the
    // account moves up by n. This must be done before a test takes its snapshot.
    resetXjyhLjje("工行帐号", "2015-12-01");
}

// A slip's or a return's own rows, its collections' and its expenses' are found by the
// document's number through their indexes, not by a pass over the cash journal, the
// money ledger or the registrations, however long they grow.
TEST_F(UnAudit, FindsTheDocumentsRowsWithoutReadingWholeTables)
{
    // The same 400 is handed to StatementsRun below; keep the two in step when changing either.
    seedOtherDocuments(400);
    struct Case {
        const char* name;
        QString djh;
        std::function<void()> audit;
    };
    const Case cases[] = {{"slip", kFirstSale, [] { auditSlip(); }}, {"return", kFirstReturn, [] { auditReturn(); }}};
    for (const Case& c : cases) {
        // Taken anew for each case, with the seeded rows already in it; the slip has been taken
        // back by the time the return starts.
        const QString before = books();
        c.audit();
        // The collection refers to the document in three ways: by gl_djh2 here and in the money
        // ledger, and only through the text of its note in the bank journal.
        execSql("insert into jxc_ysyfk_dj (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_qcje,k_check) values "
                "('SK16010710001',?1,'2016-01-07','100001','kh',5,0,0,1)", {{QString(), c.djh}});
        execSql("insert into jxc_ysyfk (gl_djh,gl_djh2,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_qcje,k_ljje) values "
                "('SK16010710001',?1,'2016-01-07','100001','kh',5,0,0,0)", {{QString(), c.djh}});
        execSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) values "
                "('2016-01-07','SK16010710001','收款单',5,'工行帐号',?1,'1',0)",
                {{QString(), QStringLiteral("单据【") + c.djh + QStringLiteral("】收款 ")}});
        resetYsyfLjje("100001", "kh", "2016-01-07");
        resetXjyhLjje("工行帐号", "2016-01-07");
        // Created after the audit and the setup, so that only what the un-audit itself runs is
        // recorded.
        testing_support::StatementsRun reads(400);
        ScriptedHooks hooks;
        hooks.answerYes(ask + c.djh + QStringLiteral("，确认吗？"));
        ASSERT_TRUE(unCheckXsdj(c.djh)) << c.name;
        // Has to stand before the next books(), since the recorder is still alive and would take
        // in the snapshot's own table reads.
        EXPECT_EQ(reads.wholeTableReads(), QStringList()) << c.name;
        EXPECT_EQ(books(), before) << c.name;
    }
}

// Rows written by earlier versions are found as the current ones are: expenses from
// before the expenses had a number column (none), a collection registered before the
// registrations named the document (only its note does).
TEST_F(UnAudit, RowsOfEarlierVersionsAreFoundToo)
{
    auditSlip();
    ASSERT_EQ(val("select count(*) from jxc_yyfy where gl_djh='XS16010510001'"), "2");
    // Null here and an empty string below are the two forms of a missing number, and each must
    // lead to the search by note.
    execSql("update jxc_yyfy set gl_djh=null where fy_note like '销售单XS16010510001产生的运费'");
    execSql("update jxc_yyfy set gl_djh='' where fy_note like '销售单XS16010510001产生的包装费'");
    // an expense entered by hand under its own number that merely names the slip
    execSql("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,fy_je,fy_note,fy_chk,fy_flag) values "
            "('FY16010810001','2016-01-08','运费',-3,'补记销售单XS16010510001产生的运费差额','1','1')");
    // Leaves out gl_djh2, so only the note ties the registration to the slip.
    execSql("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_ghskh,k_type,k_sfje,k_yfje,k_qcje,k_check,k_note) values "
            "('SK16010610001','2016-01-06','100001','kh',50,0,0,1,'单据【XS16010510001】收款 ')");
    execSql("insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,xj_note,xj_chk,xj_ljje) values "
            "('2016-01-06','SK16010610001','收款单',50,'工行帐号','单据【XS16010510001】收款 ','1',0)");
    ScriptedHooks hooks;
    hooks.answerYes(ask + kFirstSale + QStringLiteral("，确认吗？"));
    ASSERT_TRUE(unCheckXsdj(kFirstSale));
    EXPECT_EQ(val("select group_concat(gl_djh) from jxc_yyfy"), "FY16010810001");
    EXPECT_EQ(val("select count(*) from jxc_xjyh where gl_djh in ('XS16010510001','SK16010610001')"), "0");
    // the hand-written bank entry of the fixture that names the slip's number stays
    EXPECT_EQ(val("select count(*) from jxc_xjyh where xj_note like '补记XS16010510001%'"), "1");
}

} // namespace

namespace {

// A slip or a return of `lines` lines of the same goods, none of whose ledger rows
// another document's row follows: taking it back runs as many statements as one of a
// single line (the stock and goods rows move by each goods' lines together), and the
// books and the goods' sales counts come back as they were.
TEST_F(UnAudit, StatementsDoNotGrowWithTheLines)
{
    struct Case {
        const char* name;
        QString djh;
        std::function<void(int)> audit;
    };
    const Case cases[] = {
        {"slip", kFirstSale,
         [](int n) {
             Slip s;
             // One piece at 4 on each line, so 3 lines make 12. The goods are 10010002 because
             // SetUp puts a later sale of 10010001 in the ledger, which would add rows to
             // recalculate.
             s.yfje = s.sfje = 4.0 * n;
             for (int i = 0; i < n; ++i)
                 s.lines.push_back({"10010002", 1, 4, 2});
             writeSlip(s);
             checkLsxsd(kFirstSale);
         }},
        {"return", kFirstReturn,
         [](int n) {
             Slip s;
             s.djh = kFirstReturn;
             s.rq = QStringLiteral("2016-01-06");
             s.yfje = s.sfje = 4.0 * n;
             for (int i = 0; i < n; ++i)
                 s.lines.push_back({"10010002", 1, 4, 2});
             writeReturn(s);
             checkXsthd(kFirstReturn);
         }},
    };
    for (const Case& c : cases) {
        std::vector<int> run;
        // the first round also makes what the session keeps (the month rows' notes)
        for (const int n : {1, 1, 3}) {
            const QString before = books();
            const QString counts = rows("select g_sn,g_xspl from jxc_goods order by id").join(";");
            c.audit(n);
            // Declared outside the block below so that the count outlives the recorder, which must
            // be gone before books() runs.
            int statements = 0;
            {
                testing_support::StatementsRun all;
                ScriptedHooks hooks;
                hooks.answerYes(ask + c.djh + QStringLiteral("，确认吗？"));
                ASSERT_TRUE(unCheckXsdj(c.djh)) << c.name << n;
                statements = all.count(QString());
            }
            EXPECT_EQ(books(), before) << c.name << n;
            if (c.djh == kFirstSale) {
                EXPECT_EQ(rows("select g_sn,g_xspl from jxc_goods order by id").join(";"), counts) << c.name << n;
            }
            run.push_back(statements);
            // An un-audited document stays in its tables as pending. The next round reuses the
            // same number, so its lines and header are cleared out first.
            execSql("delete from jxc_lsxssp");
            execSql("delete from jxc_lsxsd");
            execSql("delete from jxc_xsthsp");
            execSql("delete from jxc_xsthd");
        }
        // Compares the second round of one line with the round of three lines; run[0] is the
        // warm-up and is left out.
        EXPECT_EQ(run[1], run[2]) << c.name;
    }
}

} // namespace
