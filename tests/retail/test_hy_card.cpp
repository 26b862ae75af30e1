/*
 * Exercises the member-card dialogs for moving a balance, replacing a card and changing a
 * password, and checks what they leave in the member and journal tables. The dialogs act on the
 * current row of the shared dataset Q_Hyxx, so select() has to position it before a dialog is
 * activated. A transfer is run either through the list window, where a password prompt precedes
 * the transfer dialog, or by activating the transfer dialog directly. ScriptedHooks answers the
 * dialogs and messages that would otherwise wait for a user, and allDone() confirms that the
 * expected ones came.
 */
#include "retail_fixture.h"
#include "../support/key_entry.h"
#include "foundation/datamodule.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_hk.h"
#include "retail/tf_hygl_pwd.h"
#include "retail/tf_hygl_zz.h"
#include "retail/tf_hygl_zz2.h"
#include "retail/windows.h"

#include <QApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

class HyCard : public RetailTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the members below are inserted into its database,
        // and they go in before formActivate() so that the list it loads contains them.
        RetailTest::SetUp();
        registerRetailWindows();
        addMember({"100002", "8001", "李四", "100001", "100001", 100, 0, "13900000001"});
        // This card number, 8002, is contained in the next one, 18002; the partial-match test
        // depends on that overlap.
        addMember({"100003", "8002", "王五", "100001", "100001", 5, 0, "13900000002"});
        addMember({"100004", "18002", "钱七", "100001", "100001", 0});
        w = ui::keptForm(F_Hygl);
        w->formActivate();
        select("100002");
    }
    void TearDown() override
    {
        // csSms is a global that one test sets to "1"; clearing it here keeps that value out of
        // the tests that follow.
        csSms.clear();
        RetailTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which would then go on with
    // whatever row is current.
    void select(const char* sn) { ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", QString::fromLatin1(sn))); }
    // Skips the password prompt, so the caller gets the dialog already loaded with the current
    // Q_Hyxx member as the giving card.
    TF_Hygl_Zz2* openTransfer()
    {
        auto* d = ui::keptForm(F_Hygl_Zz2);
        d->formActivate();
        return d;
    }
    // Types a card number into the receiving box and takes the picker's row.
    static void take(TF_Hygl_Zz2* d, const QString& typed)
    {
        // The picker is opened before the number is typed, then tbhChange() narrows its rows and
        // btnOKClick() takes the row that is current after filtering.
        d->btnCxClick();
        d->tbh->setText(typed);
        d->tbhChange();
        d->btnOKClick();
    }
    // Flattens the whole journal into one string, cells joined by '|' and rows by newline in id
    // order, so a single comparison checks the number, order and content of the rows.
    static QString journal()
    {
        db::DataSet q(&ADOConn());
        q.setSql("select hy_sn,xf_je,xf_xj,xf_yhje,xf_zt,xf_note from jxc_hyxf order by id");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fields(i).asString();
            out << cells.join('|');
        }
        return out.join('\n');
    }
    TF_Hygl* w = nullptr;
};

TEST_F(HyCard, TransferThroughTheManagerWritesTwoJournalRowsAndNoCash)
{
    csSms = "1";   // no gateway installed here: nothing is sent or recorded
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Zz", [](QDialog* d) {
        // The value a script returns stands for the dialog's result, so returning zz->result()
        // lets btnSaveClick() decide whether the transfer dialog follows.
        auto* zz = static_cast<TF_Hygl_Zz*>(d);
        EXPECT_EQ(zz->hy_bh->text(), "8001");
        zz->tmm->setText("old");
        zz->btnSaveClick();
        return zz->result();
    });
    hooks.expectDialog("F_Hygl_Zz2", [](QDialog* d) {
        auto* zz2 = static_cast<TF_Hygl_Zz2*>(d);
        EXPECT_EQ(zz2->tje->value(), 100);   // the whole balance offered first
        EXPECT_FALSE(zz2->tje->isEnabled());
        // Switches from the whole balance to a chosen amount; AllTheMoneyMovesTheWholeBalance
        // leaves this call out and the full balance moves.
        zz2->rBfjeClick();
        zz2->tje->setValue(30);
        take(zz2, "8002");
        EXPECT_EQ(zz2->name->text(), "王五");
        zz2->btnSaveClick();
        return zz2->result();
    });
    hooks.expectMessage("转账成功", ui::Ok, true);
    w->btnRHyzzClick();
    EXPECT_TRUE(hooks.allDone());
    // The prompt leaves "1" in the global editMode on a match, so a blank here shows that the flow
    // has cleared it again.
    EXPECT_EQ(editMode, "");

    // The giving card's row is written first, and the two amounts cancel out (-30 and 30). One
    // arg() call fills both notes because it replaces every occurrence of %1.
    EXPECT_EQ(journal(), QString("100002|-30|-30|0|会员转帐|%1:向会员8002转出30元\n"
                                 "100003|30|30|0|会员转帐|%1:由会员8001转入30元")
                             .arg(today));
    EXPECT_EQ(hy("100002", "hy_zhje"), "70");
    EXPECT_EQ(hy("100003", "hy_zhje"), "35");
    // Money only changes owner between two cards, so nothing may be posted to the cash account.
    EXPECT_EQ(memberCash(), 0);
    EXPECT_EQ(count("jxc_log"), 0);
    EXPECT_EQ(count("jxc_smshy"), 0);
}

// 全部金额 moves the whole balance of a card holding more than a million, shown whole.
TEST_F(HyCard, AllTheMoneyMovesTheWholeBalance)
{
    execSql("update jxc_hyxx set hy_zhje=1246913.78 where hy_sn='100002'");
    // The update went past the open dataset, which still holds the balance of 100. Closing it
    // makes formActivate() read the new figure, and the row then has to be selected again.
    DM().Q("Q_Hyxx").close();
    w->formActivate();
    select("100002");
    auto* d = openTransfer();
    EXPECT_DOUBLE_EQ(d->tje->value(), 1246913.78);
    take(d, "8002");
    ScriptedHooks hooks;
    hooks.expectMessage("转账成功", ui::Ok, true);
    d->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(hy("100002", "hy_zhje"), "0");
    // 1246913.78 moved onto the 5 already there gives 1246918.78, with no digits lost to rounding
    // or exponent notation.
    EXPECT_EQ(hy("100003", "hy_zhje"), "1246918.78");
}

// A card read by the scanner into the receiving box: the giving card itself and a card
// no other member holds each say why no member is taken; a known card is taken.
TEST_F(HyCard, ScannedCardsThatCannotReceiveSayWhy)
{
    ScriptedHooks hooks;
    auto* d = openTransfer();
    // The scan arrives as key presses, so the dialog must be the active window and the box must
    // have the focus.
    testing_support::showActive(d);
    d->tbh->setFocus();
    struct Case {
        const char* card;
        const char* message;
    };
    for (const Case c : {Case{"8001", "转入会员不能与转出会员相同，请重新输入！"}, Case{"9999", "转入会员不存在，请重新输入！"}}) {
        hooks.expectMessage(QString::fromUtf8(c.message), ui::Ok, true);
        ASSERT_TRUE(testing_support::scanKeys(QString::fromLatin1(c.card)));
        EXPECT_TRUE(hooks.allDone()) << c.card;
        EXPECT_TRUE(d->bh->text().isEmpty()) << c.card;
        // The focus has to stay in the box after a refusal, or the next scanned card would go
        // elsewhere.
        EXPECT_EQ(QApplication::focusWidget(), d->tbh);
    }
    // No message is scripted for this card, and the hooks are still in force, so any notice fails
    // the test.
    ASSERT_TRUE(testing_support::scanKeys(QStringLiteral("8002")));
    EXPECT_EQ(d->bh->text(), "8002");
    EXPECT_EQ(d->name->text(), "王五");
    d->hide();
}

TEST_F(HyCard, WrongPasswordOpensNoTransfer)
{
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Zz", [](QDialog* d) {
        auto* zz = static_cast<TF_Hygl_Zz*>(d);
        // A pasted password of 200 characters is cut to the box's 16 and does not match.
        zz->tmm->setText(QString(200, 'o'));
        // The cut text is sixteen letters 'o', which still differs from the stored "old".
        EXPECT_EQ(zz->tmm->text().size(), 16);
        zz->btnSaveClick();
        return zz->result();
    });
    hooks.expectMessage("密码不正确，请重新输入！", ui::Ok, true);
    w->btnRHyzzClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(count("jxc_hyxf"), 0);
}

TEST_F(HyCard, TransferRefusalsWriteNothing)
{
    struct Case {
        const char* name;
        const char* take;     // card taken from the picker ("" none)
        const char* typed;    // then typed into the box ("" leaves it)
        double amount;
        const char* message;
    };
    // The typed number outranks the card taken before it: 8002 is taken, yet typing 8001 or 9999
    // is judged on the typed value. Typing alone is not enough, as the first case shows with a
    // valid number that was never taken from the picker.
    const Case cases[] = {
        {"nothing taken", "", "8002", 30, "请选择转入会员！"},
        {"same card", "8002", "8001", 30, "转入会员不能与转出会员相同，请重新输入！"},
        {"no such card", "8002", "9999", 30, "转入会员不存在，请重新输入！"},
        {"walk-in card", "8002", "0000", 30, "转入会员不存在，请重新输入！"},
        {"zero amount", "8002", "", 0, "转账金额必须大于0！"},
        {"negative amount", "8002", "", -5, "转账金额必须大于0！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Activating the dialog again for each case starts it afresh, so a card taken in one case
        // does not carry over to the next.
        auto* d = openTransfer();
        if (*c.take)
            take(d, c.take);
        if (*c.typed) {
            d->tbh->setText(c.typed);
            d->tbhChange();
        }
        d->rBfjeClick();
        d->tje->setValue(c.amount);
        ScriptedHooks hooks;
        hooks.expectMessage(c.message, ui::Ok, true);
        d->btnSaveClick();
        EXPECT_TRUE(hooks.allDone());
        EXPECT_NE(d->result(), QDialog::Accepted);
        // Checked inside the loop because the cases share the same members; a write by one of them
        // is then reported under its own name.
        EXPECT_EQ(count("jxc_hyxf"), 0);
        EXPECT_EQ(hy("100002", "hy_zhje"), "100");
        EXPECT_EQ(hy("100003", "hy_zhje"), "5");
    }
}

TEST_F(HyCard, MoneyGoesToTheCardTypedNotToAPartialMatch)
{
    auto* d = openTransfer();
    // The giving card is not offered; the picker lists the others, newest first.
    EXPECT_EQ(d->cxGrid1->visibleRowCount(), 2);
    // The two rows are 18002 and 8002; the walk-in member is left out of the picker as well as the
    // giving card.
    take(d, "18002");
    EXPECT_EQ(d->bh->text(), "18002");
    // Typing "8002" filters to both 8002 and 18002, with 18002 still current.
    d->tbh->setText("8002");
    d->tbhChange();
    EXPECT_EQ(d->cxGrid1->visibleRowCount(), 2);
    d->rBfjeClick();
    d->tje->setValue(150);   // more than the balance is accepted
    ScriptedHooks hooks;
    hooks.expectMessage("转账成功", ui::Ok, true);
    d->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(hy("100003", "hy_zhje"), "155");
    // 18002 is still the picker's current row at saving, so a transfer that followed the picker
    // instead of the typed number would show up here as 150.
    EXPECT_EQ(hy("100004", "hy_zhje"), "0");
    // 100 - 150 = -50: the balance may go below zero.
    EXPECT_EQ(hy("100002", "hy_zhje"), "-50");
}

TEST_F(HyCard, ChangeOfCard)
{
    auto* d = ui::keptForm(F_Hygl_Hk);
    struct Case {
        const char* bh;
        const char* oldmm;
        const char* mm;
        const char* mm1;
        const char* message;
    };
    // Each row has exactly one thing wrong, so its message can come from one check only; the order
    // in which the checks run is not covered.
    const Case refusals[] = {
        {" ", "old", "n", "n", "会员编号必须填写！"},
        {"9001", "old", "n", "m", "两次密码输入不一致！"},
        {"9001", "bad", "n", "n", "旧卡密码不正确！"},
        {"8002", "old", "n", "n", "会员编号不能重复！"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message);
        d->formActivate();
        d->tbh->setText(c.bh);
        d->toldmm->setText(c.oldmm);
        d->tmm->setText(c.mm);
        d->tmm1->setText(c.mm1);
        ScriptedHooks hooks;
        hooks.expectMessage(c.message, ui::Ok, true);
        d->btnSaveClick();
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(hy("100002", "hy_bh"), "8001");
        EXPECT_EQ(hy("100002", "hy_mm"), "old");
    }
    // Its own number is no duplicate.
    d->formActivate();
    // The spaces are trimmed before the comparison, and the member's own record is left out of the
    // search for duplicates.
    d->tbh->setText(" 8001 ");
    d->toldmm->setText("old");
    d->tmm->setText("new1");
    d->tmm1->setText("new1");
    {
        ScriptedHooks hooks;
        hooks.expectMessage("换卡成功！", ui::Ok, true);
        d->btnSaveClick();
    }
    EXPECT_EQ(hy("100002", "hy_mm"), "new1");

    // The row is selected again after the save so that the dialog loads this member's stored data.
    select("100002");
    d->formActivate();
    EXPECT_EQ(d->hy_bh->text(), "8001");
    d->tbh->setText("9001");
    d->toldmm->setText("new1");
    d->tmm->setText("n'2");
    d->tmm1->setText("n'2");
    {
        ScriptedHooks hooks;
        hooks.expectMessage("换卡成功！", ui::Ok, true);
        d->btnSaveClick();
    }
    EXPECT_EQ(hy("100002", "hy_bh"), "9001");
    EXPECT_EQ(hy("100002", "hy_mm"), "n‘2");   // stored sanitised
    EXPECT_EQ(count("jxc_log"), 0);

    // The stored form is what the prompt compares with: typing n'2 matches.
    select("100002");
    auto* zz = ui::keptForm(F_Hygl_Zz);
    zz->formActivate();
    zz->tmm->setText("n'2");
    // Emptied first, so that the "1" below can only come from this prompt.
    editMode.clear();
    zz->btnSaveClick();
    EXPECT_EQ(editMode, "1");
}

TEST_F(HyCard, Password)
{
    auto* d = ui::keptForm(F_Hygl_Pwd);
    d->formActivate();
    EXPECT_EQ(d->hl_name->text(), "普通会员");
    d->hy_mm->setText("abc");
    d->hy_mm1->setText("abd");
    {
        ScriptedHooks hooks;
        hooks.expectMessage("两次密码输入不一致！", ui::Ok, true);
        d->btnSaveClick();
    }
    EXPECT_EQ(hy("100002", "hy_mm"), "old");

    // 200 characters in one box and a different 200 in the other: refused.
    d->hy_mm->setText(QString(200, 'a'));
    // The boxes cut these to sixteen 'a' and sixteen 'b', which still differ, so the comparison
    // refuses them.
    d->hy_mm1->setText(QString(200, 'b'));
    {
        ScriptedHooks hooks;
        hooks.expectMessage("两次密码输入不一致！", ui::Ok, true);
        d->btnSaveClick();
    }
    EXPECT_EQ(hy("100002", "hy_mm"), "old");

    // The same 200 both times: the boxes hold 16, so the column never holds more.
    d->hy_mm->setText(QString(200, 'a'));
    d->hy_mm1->setText(QString(200, 'a'));
    {
        ScriptedHooks hooks;
        hooks.expectMessage("密码修改成功", ui::Ok, true);
        d->btnSaveClick();
    }
    EXPECT_EQ(hy("100002", "hy_mm"), QString(16, 'a'));
}

} // namespace
