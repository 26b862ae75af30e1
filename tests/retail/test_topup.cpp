/*
 * Tests crediting money to member cards, one member at a time and in a batch, by driving the real
 * windows and then reading the database. A single top-up passes from the amount window through a
 * payment dialog, answered here by scripted hooks, to the card balance, the points, the
 * consumption journal and the cash journal. The batch window credits the ticked members in cash
 * without that dialog. Windows receive their input through globals such as editMode, and the
 * points rule is read from jfJfgz and jfMfje, so tests set these before the step that uses them.
 */
#include "retail_fixture.h"
#include "../support/key_entry.h"
#include "foundation/datamodule.h"
#include "retail/hy_post.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_sf.h"
#include "retail/tf_hyxf.h"
#include "retail/tf_hyxf_pl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

// Member 100002 starts with 5 on the card and 7 points under scheme 100002, which adds 10 to a
// top-up of 100. The balances expected in the tests build on these figures.
class TopUp : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        addMember({"100002", "8001", "李四", "100001", "100002", 5, 7});
    }
    // The window takes the member number from editMode when it is activated. The global is emptied
    // straight afterwards because saving uses it again, to pass the amount to the payment dialog.
    TF_Hyxf* openTopUp()
    {
        editMode = "100002";
        auto* w = ui::keptForm(F_Hyxf);
        w->formActivate();
        editMode.clear();
        return w;
    }
    // Answers the payment dialog by saving it with its preset tender. Returning the dialog's own
    // result means that a refused save is not reported as accepted.
    static std::function<int(QDialog*)> confirm()
    {
        return [](QDialog* d) {
            auto* sf = static_cast<TF_Hygl_Sf*>(d);
            sf->btnSaveClick();
            return sf->result();
        };
    }
};

TEST_F(TopUp, SchemeBonusPointsCardAndCashJournal)
{
    // Rule "0" with 10 gives one point for each 10 credited. The bonus counts too: 110 credited
    // adds 11 points to the 7 at the start, making 18.
    jfJfgz = "0";
    jfMfje = "10";
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Sf", [](QDialog* d) {
        // The dialog is asked for the 100 to be paid, not the 110 to be credited.
        EXPECT_EQ(editMode, "100.00");
        EXPECT_EQ(djKind, "");
        auto* sf = static_cast<TF_Hygl_Sf*>(d);
        sf->chooseTender(HyTender::CreditCard);
        sf->btnSaveClick();
        return sf->result();
    });
    auto* w = openTopUp();
    EXPECT_EQ(w->hh_name->text(), "充值优惠");
    w->tje->setValue(100);
    EXPECT_DOUBLE_EQ(w->tsjje->value(), 110);
    w->tnote->setText(" 年卡 ");
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(w->result(), QDialog::Accepted);

    EXPECT_EQ(row("select hy_zhje,hy_jf from jxc_hyxx where hy_sn='100002'"), "115|18");   // +110, +11 points
    // The 100 paid stands in the credit card column and the cash column stays empty; the bonus of
    // 10 is kept apart. The note has lost the blanks it was typed with.
    EXPECT_EQ(row("select hy_sn,xf_je,xf_yhje,xf_xj,xf_xyk,xf_djq,xf_czk,xf_note,xf_zt,a_name from jxc_hyxf"),
              "100002|100|10||100||0|年卡|储值卡续费|张三");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(val("select xf_rq from jxc_hyxf")).hasMatch());
    // The cash journal takes the 100 paid, without the bonus. The filter on ghs_sn passes over
    // rows that carry no member number.
    EXPECT_EQ(row("select xj_dlx,xj_je,ghs_name,ghs_sn,xj_kmmc,xj_chk,xj_ljje,xj_note,gl_djh from jxc_xjyh where ghs_sn<>''"),
              "储值卡续费|100|李四|100002|现金|1|100|年卡|");
    EXPECT_EQ(count("jxc_log"), 0);
}

TEST_F(TopUp, PointsRule)
{
    // Points are cut toward zero: 100 / 3 gives 33, and -55 / 10 gives -5 where rounding down
    // would give -6. A step of zero or less gives no points instead of a division, and rule "1"
    // gives none at all.
    struct Case {
        const char* rule;
        const char* per;
        double credited;
        double points;
    } cases[] = {
        {"0", "3", 100, 33}, {"0", "0", 100, 0}, {"0", "-5", 100, 0}, {"1", "10", 100, 0}, {"0", "10", -55, -5},
    };
    for (const auto& c : cases) {
        jfJfgz = c.rule;
        jfMfje = c.per;
        EXPECT_EQ(hyTopUpPoints(c.credited), c.points) << c.rule << " " << c.per << " " << c.credited;
    }
}

TEST_F(TopUp, ZeroIsRefusedAndACancelledPaymentWritesNothing)
{
    ScriptedHooks hooks;
    // Hooks are queued in the order they should occur. The zero amount is refused before any
    // payment is asked for, so the dialog belongs to the second save.
    hooks.expectMessage("储值金额不能为零！", ui::Ok, true);
    hooks.expectDialog("F_Hygl_Sf", [](QDialog*) { return int(QDialog::Rejected); });
    auto* w = openTopUp();
    w->btnSaveClick();
    w->tje->setValue(50);
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(count("jxc_hyxf") + memberCash(), 0);
    EXPECT_EQ(hy("100002", "hy_zhje"), "5");
}

// A negative top-up owes no change and takes the value off the card; an overwritten
// credited amount leaves the difference as the bonus.
TEST_F(TopUp, NegativeAndOverwrittenAmounts)
{
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Sf", confirm());
    auto* w = openTopUp();
    // Changing the amount recalculates the credited amount, so the overwrite has to come second.
    // The bonus is -4 - (-3) = -1, and the card goes from 5 to 1.
    w->tje->setValue(-3);
    w->tsjje->setValue(-4);
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(row("select xf_je,xf_yhje,xf_xj from jxc_hyxf"), "-3|-1|-3");
    EXPECT_EQ(val("select xj_je from jxc_xjyh where ghs_sn<>''"), "-3");
    EXPECT_EQ(hy("100002", "hy_zhje"), "1");
}

TEST_F(TopUp, AFailingStepTakesTheWholeTopUpBack)
{
    // In SQLite, raise(abort) undoes only the statement that failed. Journal rows written by other
    // steps of the top-up vanish only if hyTopUp rolls back the whole transaction, and the throw
    // shows that the caller hears of it.
    execSql("create trigger t_fail before update on jxc_hyxx begin select raise(abort,'locked'); end");
    HyPayment p;
    p.fkje = 100;
    EXPECT_ANY_THROW(hyTopUp("100002", 100, 110, p, ""));
    EXPECT_EQ(count("jxc_hyxf") + memberCash(), 0);
}

TEST_F(TopUp, BatchCreditsTheTickedMembersInCash)
{
    jfJfgz = "0";
    jfMfje = "10";
    addMember({"100003", "8002", "王五", "100001", "100001", 0, 0});
    addMember({"100004", "8003", "赵六"});
    execSql("update jxc_hyxx set hy_chk=1");   // ticks left by another session are cleared
    ScriptedHooks hooks;
    hooks.expectMessage("共有2个会员卡续费成功！", ui::Ok, true);
    auto* w = ui::keptForm(F_Hyxf_pl);
    w->formActivate();
    EXPECT_EQ(val("select count(*) from jxc_hyxx where hy_chk<>0"), "0");
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), 3);   // the walk-in member is not offered
    w->toggleTick(0);   // newest first: 100004
    w->toggleTick(2);   // 100002
    w->tje->setValue(20);
    // The batch applies no scheme: 20 stays 20, although 100002's scheme would add a bonus in the
    // single window. The 25 typed next makes a bonus of 5 for each ticked member.
    EXPECT_DOUBLE_EQ(w->tsjje->value(), 20);
    w->tsjje->setValue(25);
    w->tnote->setText("活动");
    w->btnOKClick();
    EXPECT_TRUE(hooks.allDone());

    // 5 + 25 = 30 on the card, and 25 credited gives 2 points on top of 7.
    EXPECT_EQ(row("select hy_zhje,hy_jf from jxc_hyxx where hy_sn='100002'"), "30|9");
    EXPECT_EQ(row("select hy_zhje,hy_jf from jxc_hyxx where hy_sn='100004'"), "25|2");
    EXPECT_EQ(hy("100003", "hy_zhje"), "0");
    EXPECT_EQ(row("select hy_sn,xf_je,xf_yhje,xf_xj,xf_xyk,xf_note from jxc_hyxf order by id"), "100004|20|5|20||活动");
    // Reading from the other end checks the second of the two rows, so members are credited in the
    // order listed.
    EXPECT_EQ(row("select hy_sn from jxc_hyxf order by id desc"), "100002");
    EXPECT_EQ(count("jxc_hyxf"), 2);
    EXPECT_EQ(row("select ghs_sn,xj_je,xj_ljje from jxc_xjyh where ghs_sn<>'' order by id"), "100004|20|20");
    // xj_ljje is a running total: 20 after the first member, 40 after the second.
    EXPECT_EQ(row("select ghs_sn,xj_je,xj_ljje from jxc_xjyh where ghs_sn<>'' order by id desc"), "100002|20|40");
}

// An amount typed key by key is taken whole, in the single and the batch top-up: the
// card rises by all of it.
TEST_F(TopUp, AnAmountTypedIsTakenWhole)
{
    jfJfgz = "0";
    jfMfje = "10";
    auto* w = openTopUp();
    // The keys go to the widget with the focus, so the window has to be shown and active before
    // anything is typed.
    testing_support::showActive(w);
    w->tje->setFocus();
    // Selecting the old text makes the first key replace it instead of adding to it.
    w->tje->selectAll();
    testing_support::typeAsPerson("1234567.89", 60);
    EXPECT_DOUBLE_EQ(w->tje->value(), 1234567.89);
    const double credited = w->tsjje->value();   // with the scheme's bonus
    EXPECT_GE(credited, 1234567.89);
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Sf", confirm());
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    // Hidden so that the batch window can take the focus for its own typing.
    w->hide();
    EXPECT_NEAR(hy("100002", "hy_zhje").toDouble(), 5 + credited, 0.001);

    auto* pl = ui::keptForm(F_Hyxf_pl);
    pl->formActivate();
    testing_support::showActive(pl);
    for (QDoubleSpinBox* box : {pl->tje, pl->tsjje}) {
        box->setFocus();
        box->selectAll();
        testing_support::typeAsPerson("1234567.89", 60);
        EXPECT_DOUBLE_EQ(box->value(), 1234567.89);
    }
    pl->hide();
}

// The tick column ticks at one click, as a check box does; Space ticks the current row;
// a click elsewhere on a row only selects it, a double click there still ticks it.
TEST_F(TopUp, BatchTicksAtOneClickOrSpace)
{
    addMember({"100003", "8002", "王五"});
    auto* w = ui::keptForm(F_Hyxf_pl);
    w->formActivate();
    testing_support::showActive(w);
    QTableView* v = w->cxGrid1->view();
    // visualRect answers in viewport coordinates, which is why the clicks are sent to the viewport
    // and not to the view.
    const auto cell = [v](int row, int col) { return v->visualRect(v->model()->index(row, col)).center(); };
    // Reads the ticks from the table, so a mark that is only drawn does not count. The inner
    // select sorts the numbers, and coalesce turns the null that group_concat gives for no rows
    // into an empty string.
    const auto ticked = [] {
        return val("select coalesce(group_concat(hy_sn),'') from (select hy_sn from jxc_hyxx where hy_chk<>0 order by hy_sn)");
    };
    ASSERT_EQ(w->cxGrid1->visibleRowCount(), 2);   // newest first: 100003, 100002

    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell(1, 0));
    EXPECT_EQ(ticked(), "100002");
    EXPECT_EQ(v->model()->index(1, 0).data().toString(), "√");
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell(1, 0));
    EXPECT_EQ(ticked(), "");

    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell(0, 2));
    EXPECT_EQ(ticked(), "") << "a click on the name only selects the row";
    ASSERT_EQ(QApplication::focusWidget(), v);
    QTest::keyClick(v, Qt::Key_Space);
    EXPECT_EQ(ticked(), "100003");
    // Sent to whichever widget has the focus, as a keyboard would do. Down moves from 100003 to
    // 100002, and the first tick must survive the move.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ticked(), "100002,100003");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ticked(), "100003");

    // a double click as the window system sends it: press, release, double click, release
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, cell(0, 2));
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, cell(0, 2));
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, cell(0, 2));
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, cell(0, 2));
    // 100003 was ticked before, so a single toggle leaves nothing. A double click that toggled
    // twice would leave it ticked.
    EXPECT_EQ(ticked(), "");
}

TEST_F(TopUp, BatchRefusalsAndNothingTicked)
{
    ScriptedHooks hooks;
    hooks.expectMessage("储值金额不能为负数！", ui::Ok, true);
    hooks.expectMessage("实际金额不能为负数！", ui::Ok, true);
    hooks.expectMessage("共有0个会员卡续费成功！", ui::Ok, true);
    auto* w = ui::keptForm(F_Hyxf_pl);
    w->formActivate();
    w->tje->setValue(-1);
    w->btnOKClick();
    // This also refills the credited amount, so the negative value for the second refusal is set
    // after it.
    w->tje->setValue(10);
    w->tsjje->setValue(-1);
    w->btnOKClick();
    w->tsjje->setValue(10);
    // With valid amounts and nothing ticked the batch still reports, with a count of 0, and writes
    // no row.
    w->btnOKClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(count("jxc_hyxf") + memberCash(), 0);
}

TEST_F(TopUp, SelectAllTicksEveryMember)
{
    auto* w = ui::keptForm(F_Hyxf_pl);
    w->formActivate();
    w->chkAll->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand.
    w->chkAllClick();
    EXPECT_EQ(val("select count(*) from jxc_hyxx where hy_chk=0"), "0");
    w->chkAll->setChecked(false);
    w->chkAllClick();
    EXPECT_EQ(val("select count(*) from jxc_hyxx where hy_chk<>0"), "0");
}

} // namespace
