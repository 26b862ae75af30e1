/*
 * Checks reading what a document still owes and saving a collection or payment against it, calling
 * the functions directly without a dialog. SetUp puts a sales slip, a sales return and a supplier
 * receipt in the tables; entryFor reads one through readDjMoneyDoc and fills the entry that
 * saveDjMoney takes. The tests then compare the registration, the paid column and note on the
 * document, the log and passValue2. csShdj has to be set before the save, because it decides
 * whether the registration is posted at once. Later tests take registrations back and make saves
 * fail.
 */
#include "money_fixture.h"
#include "../support/scripted_hooks.h"
#include "accounts/dj_skfk.h"
#include "accounts/regs_list.h"
#include "accounts/tf_yfkfk.h"
#include "accounts/tf_ysksk.h"
#include "platform/ui/widgets.h"
#include "shell/yearend.h"
#include "platform/db/dberror.h"

using money_test::MoneyTest;

namespace {

class DjSkfk : public MoneyTest {
protected:
    void SetUp() override
    {
        // The rows below point at employee and parties 100001, which are not inserted here, so the
        // base set-up runs first.
        MoneyTest::SetUp();
        // Due 500, with 200 paid at the sale and 100 later, leaves 200; it would be 170 if the
        // discount of 30 counted.
        execSql("insert into jxc_lsxsd (gl_djh,kh_sn,u_sn,ls_yfje,ls_sfje,ls_hkje,ls_yhje,ls_kmmc,ls_note,ls_status) "
                "values ('XS16030110001','100001','100001',500,200,100,30,'工行帐号','old',1)");
        // A return is owed the other way, hence -80. The paid column is NULL, not 0, so a plain
        // SQL addition to it would stay NULL.
        execSql("insert into jxc_xsthd (gl_djh,kh_sn,u_sn,th_yfje,th_sfje,th_hkje,th_kmmc,th_note,th_status) "
                "values ('XT16030110001','100001','100001',-80,0,NULL,'现金','',1)");
        execSql("insert into jxc_jhd (j_sn,ghs_sn,u_sn,j_yfje,j_sfje,j_hkje,j_kmmc,j_note,j_status) "
                "values ('CJ16030110001','100001','100001',700,0,0,'建行帐号','',1)");
    }

    // The document must exist when this is called: party and account are copied from it, and a
    // later change to the table does not reach the entry.
    static DjMoneyEntry entryFor(DjMoneySide side, const QString& djh, double amount)
    {
        const DjMoneyDoc d = readDjMoneyDoc(side, djh);
        DjMoneyEntry e;
        e.side = side;
        e.djh = djh;
        e.partySn = d.partySn;
        e.partyName = d.partyName;
        e.date = QDate(2016, 3, 9);
        e.uSn = "100001";
        e.account = d.account;
        e.amount = amount;
        // The outer blanks and the straight quote are deliberate: saved notes are expected to end
        // in a‘b, trimmed and with the quote replaced.
        e.note = "  a'b  ";
        return e;
    }
};

TEST_F(DjSkfk, DocumentOpensWithWhatIsOutstanding)
{
    const struct {
        DjMoneySide side;
        const char* djh;
        const char* party;
        const char* account;
        double outstanding;
    } cases[] = {
        // the slip's discount is not subtracted from what is proposed
        {DjMoneySide::Collect, "XS16030110001", "普通客户", "工行帐号", 200},
        {DjMoneySide::Collect, "XT16030110001", "普通客户", "现金", -80},
        {DjMoneySide::Pay, "CJ16030110001", "普通供货商", "建行帐号", 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.djh);
        const DjMoneyDoc d = readDjMoneyDoc(c.side, c.djh);
        ASSERT_TRUE(d.found);
        EXPECT_EQ(d.partyName, c.party);
        EXPECT_EQ(d.partySn, "100001");
        EXPECT_EQ(d.uName, "默认员工");
        EXPECT_EQ(d.account, c.account);
        EXPECT_DOUBLE_EQ(d.outstanding(), c.outstanding);
    }
    EXPECT_FALSE(readDjMoneyDoc(DjMoneySide::Pay, "CT16030199999").found);
}

TEST_F(DjSkfk, CollectionIsRegisteredPendingAndTheSlipRemembersIt)
{
    loginAName = "A";
    QString number;
    ASSERT_TRUE(saveDjMoney(entryFor(DjMoneySide::Collect, "XS16030110001", 200), &number));
    // The number is made of the kind, the entry's date and a running part: SK, 160309, 10001. The
    // second save of that day gets 10002.
    EXPECT_EQ(number, "SK16030910001");
    EXPECT_EQ(passValue2, "200");

    EXPECT_EQ(rows("jxc_ysyfk_dj", "gl_djh='SK16030910001'").size(), 1);
    // Joining in SQL also shows that none of these columns is NULL, since one NULL would make the
    // whole text NULL.
    EXPECT_EQ(val("select k_rq||'|'||k_ghskh||'|'||a_name||'|'||u_sn||'|'||k_fkfs||'|'||k_type||'|'||k_djlx||'|'||"
                  "k_djtxt||'|'||k_note||'|'||k_flag||'|'||gl_djh2||'|'||k_check||'|'||k_checker||'|'||k_chkrq "
                  "from jxc_ysyfk_dj"),
              "2016-03-09|100001|A|100001|工行帐号|kh|SK|单据收款|单据【XS16030110001】收款 a‘b|-1|XS16030110001|0||");
    EXPECT_EQ(val("select k_sfje from jxc_ysyfk_dj"), "200");
    // 100 paid before plus 200 now: the slip counts the money although the registration is still
    // pending.
    EXPECT_EQ(val("select ls_hkje from jxc_lsxsd"), "300");
    // The slip's earlier note, old, is replaced rather than extended.
    EXPECT_EQ(val("select ls_note from jxc_lsxsd"), " 收款:SK16030910001金额:200，收款日期：2016-03-09 a‘b");
    EXPECT_EQ(logLines().last(), "增加收款，客户：普通客户，金额：200");
    EXPECT_TRUE(rows("jxc_ysyfk").isEmpty());   // pending: not in the books yet

    // More than outstanding is accepted as well.
    ASSERT_TRUE(saveDjMoney(entryFor(DjMoneySide::Collect, "XS16030110001", 350), &number));
    EXPECT_EQ(number, "SK16030910002");
    // 300 + 350 = 650, although after the first save the slip owed nothing more: 500 - 200 - 300 =
    // 0.
    EXPECT_EQ(val("select ls_hkje from jxc_lsxsd"), "650");
}

TEST_F(DjSkfk, AuditOnSavePostsAtOnce)
{
    csShdj = "1";
    QString number;
    ASSERT_TRUE(saveDjMoney(entryFor(DjMoneySide::Pay, "CJ16030110001", 700), &number));
    EXPECT_EQ(number, "FK16030910001");
    // Read alone the flag comes back as True; joined in SQL it shows its stored number, like the 0
    // in the test above.
    EXPECT_EQ(val("select k_check from jxc_ysyfk_dj"), "True");
    // The receipt stands in jxc_jhd without a ledger row, so the running balance goes from 0 to
    // -700.
    EXPECT_EQ(val("select k_ljje||'|'||k_djlx||'|'||gl_djh2 from jxc_ysyfk"), "-700.0|FK|CJ16030110001");
    EXPECT_EQ(val("select xj_je from jxc_xjyh where gl_djh=?1", {{QString(), number}}), "-700");
    EXPECT_EQ(val("select xj_kmmc from jxc_xjyh where gl_djh=?1", {{QString(), number}}), "建行帐号");
    EXPECT_EQ(val("select j_hkje||'|'||j_note from jxc_jhd"), "700.0| 付款:FK16030910001金额:700，付款日期：2016-03-09 a‘b");
    EXPECT_EQ(logLines().mid(logLines().size() - 2),
              (QStringList{"增加付款，供货商：普通供货商，金额：700", "审核付款，供货商：普通供货商，金额：700"}));
}

TEST_F(DjSkfk, ReturnTakesNegativeMoneyIntoAnEmptyColumn)
{
    ASSERT_TRUE(saveDjMoney(entryFor(DjMoneySide::Collect, "XT16030110001", -80)));
    EXPECT_EQ(passValue2, "-80");
    EXPECT_EQ(val("select k_sfje from jxc_ysyfk_dj"), "-80");
    EXPECT_EQ(val("select th_hkje from jxc_xsthd"), "-80");
}

TEST_F(DjSkfk, SettlingOnlyWritesNoRegistration)
{
    DjMoneyEntry e = entryFor(DjMoneySide::Collect, "XS16030110001", 200);
    e.settleOnly = true;
    // Filled beforehand to show that a settlement clears the number instead of leaving it
    // untouched.
    QString number = "x";
    ASSERT_TRUE(saveDjMoney(e, &number));
    EXPECT_EQ(number, "");
    EXPECT_TRUE(rows("jxc_ysyfk_dj").isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_EQ(val("select ls_hkje from jxc_lsxsd"), "300");
    EXPECT_EQ(val("select ls_note from jxc_lsxsd"), "单据清款:200，清款日期：2016-03-09 a‘b");
}

// Every kind of document money is taken against gives back what a removed
// registration held, in the removal's transaction: 删除 in the registration list, and
// the year-end closing that drops a year's pending registrations but keeps a later
// document. The other registration and a settlement without one stay.
TEST_F(DjSkfk, RemovedRegistrationsAreTakenBackOffEveryKindOfDocument)
{
    execSql("insert into jxc_thd (gl_djh,ghs_sn,u_sn,th_yfje,th_sfje,th_hkje,th_kmmc,th_note,th_status) "
            "values ('CT16030110001','100001','100001',-60,0,0,'现金','',1)");
    const struct {
        DjMoneySide side;
        const char* djh;
        double amount;
        const char* hkje;
    } cases[] = {
        {DjMoneySide::Pay, "CJ16030110001", 300, "select j_hkje from jxc_jhd"},
        {DjMoneySide::Pay, "CT16030110001", -20, "select th_hkje from jxc_thd"},
        {DjMoneySide::Collect, "XS16030110001", 50, "select ls_hkje from jxc_lsxsd"},
        {DjMoneySide::Collect, "XT16030110001", -30, "select th_hkje from jxc_xsthd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.djh);
        const double before = val(c.hkje).toDouble();
        DjMoneyEntry settle = entryFor(c.side, c.djh, c.amount / 10);
        settle.settleOnly = true;
        ASSERT_TRUE(saveDjMoney(settle));
        QString first, second;
        ASSERT_TRUE(saveDjMoney(entryFor(c.side, c.djh, c.amount), &first));
        ASSERT_TRUE(saveDjMoney(entryFor(c.side, c.djh, c.amount / 2), &second));
        // For the slip: 100 before, 5 settled, 50 and 25 registered make 180, which is 100 + 50 *
        // 1.6.
        EXPECT_DOUBLE_EQ(val(c.hkje).toDouble(), before + c.amount * 1.6);

        RegListForm* w = c.side == DjMoneySide::Pay ? static_cast<RegListForm*>(ui::keptForm(F_Yfkfk))
                                                    : static_cast<RegListForm*>(ui::keptForm(F_Ysksk));
        w->formActivate();
        w->date1()->setText("2016-03-01");
        w->btnSearch1Click();
        // Two registrations are listed, so the list must stand on the first one before the delete.
        ASSERT_TRUE(w->list().locate("gl_djh", first));
        {
            testing_support::ScriptedHooks h;
            h.answerYes(w->kind().askDelete);
            w->btn_DeleClick();
        }
        // For the slip 180 - 50 = 130: the settled 5 and the second registration's 25 are still
        // counted.
        EXPECT_DOUBLE_EQ(val(c.hkje).toDouble(), before + c.amount * 0.6);

        // the year 2016 closed in a later year: the pending registration goes, the document stays
        execSql("update jxc_jhd set j_jhrq='2017-01-02'");
        execSql("update jxc_thd set th_thrq='2017-01-02'");
        execSql("update jxc_lsxsd set ls_xsrq='2017-01-02'");
        execSql("update jxc_xsthd set th_xsrq='2017-01-02'");
        // The registrations are dated 2016-03-09 and the documents now 2017, so closing 2016 drops
        // the former and keeps the latter.
        closeYear("2016", "2018-01-05");
        EXPECT_EQ(val("select count(*) from jxc_ysyfk_dj"), "0");
        // Only the settlement is left, 105 for the slip. The registration table is empty again for
        // the next kind.
        EXPECT_DOUBLE_EQ(val(c.hkje).toDouble(), before + c.amount * 0.1);
    }
}

TEST_F(DjSkfk, RefusalsWriteNothing)
{
    const struct {
        DjMoneySide side;
        double amount;
        const char* uSn;
        const char* msg;
    } cases[] = {
        {DjMoneySide::Collect, 0, "100001", "收款不能为0！"},
        {DjMoneySide::Pay, 0.001, "100001", "付款不能为0！"},
        {DjMoneySide::Collect, 10, "", "经办人不能为空！"},
    };
    // 0.001 is refused with the same message as 0, so an amount too small to count as money is
    // treated as none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        testing_support::ScriptedHooks hooks;
        hooks.expectMessage(c.msg, ui::Ok, true);
        DjMoneyEntry e = entryFor(c.side, c.side == DjMoneySide::Pay ? "CJ16030110001" : "XS16030110001", c.amount);
        e.uSn = c.uSn;
        EXPECT_FALSE(saveDjMoney(e));
        EXPECT_EQ(passValue2, "");
    }
    EXPECT_TRUE(rows("jxc_ysyfk_dj").isEmpty());
    EXPECT_EQ(val("select ls_hkje from jxc_lsxsd"), "100");
}

TEST_F(DjSkfk, FailureLeavesNoRegistrationWithoutItsDocument)
{
    csShdj = "1";
    const QStringList slip = rows("jxc_lsxsd");
    // With updates of the slip's table failing, the save cannot record the payment on the
    // document, and whatever it wrote elsewhere has to be undone with it.
    breakTable("jxc_lsxsd", "update");
    EXPECT_THROW(saveDjMoney(entryFor(DjMoneySide::Collect, "XS16030110001", 200)), db::DbError);
    EXPECT_TRUE(rows("jxc_ysyfk_dj").isEmpty());
    EXPECT_TRUE(rows("jxc_ysyfk").isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_EQ(rows("jxc_lsxsd"), slip);
    EXPECT_EQ(passValue2, "");

    // A document deleted meanwhile gets no money registered against it.
    DjMoneyEntry e = entryFor(DjMoneySide::Pay, "CJ16030110001", 100);
    // The entry was filled while the receipt existed. The broken updates concern jxc_lsxsd only,
    // so this save fails for the missing receipt.
    execSql("delete from jxc_jhd");
    EXPECT_THROW(saveDjMoney(e), db::DbError);
    EXPECT_TRUE(rows("jxc_ysyfk_dj").isEmpty());
    // csShdj is still 1, so a save that went through would have posted here as well.
    EXPECT_TRUE(rows("jxc_xjyh", "gl_djh like 'FK%'").isEmpty());
}

} // namespace
