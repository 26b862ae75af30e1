/*
 * Drives the member window as a user would and checks three results: the rows left in the shared
 * query Q_Hyxx, the values written to the database, and the messages raised. Handlers are mostly
 * called directly, so a test needs no visible window except where real key presses matter. The
 * commands act on the query's current row, so a test locates its member before calling them.
 * Answers to dialogs and messages are queued in ScriptedHooks before the call that raises them.
 * The globals editMode and openFrom carry values between windows, and several tests check that
 * they are empty again afterwards.
 */
#include "retail_fixture.h"
#include "../support/key_entry.h"
#include "../support/window_look.h"
#include "foundation/datamodule.h"
#include "platform/ui/datagrid.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_add.h"
#include "retail/tf_hygl_gjcx.h"
#include "retail/tf_hygl_sf.h"
#include "retail/tf_hyxf.h"
#include "retail/tf_hyxf_pl.h"
#include "retail/windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

// Three members with deliberate differences: 8001 has money and points, 8002 has points but no
// money and was introduced by 8001, and 8003 names a scheme that does not exist. Changing their
// figures changes the expected results of several tests at once.
class Hygl : public RetailTest {
protected:
    void SetUp() override
    {
        RetailTest::SetUp();
        addMember({"100002", "8001", "李四", "100001", "100001", 10, 40});
        // The last value is the introducer, member 100002, who pays back the reward in the delete
        // test. The zero balance is what makes the card transfer refuse.
        addMember({"100003", "8002", "王五", "100002", "100001", 0, 200, "13911112222", "100002"});
        addMember({"100004", "8003", "赵六", "100001", "100009"});   // scheme row missing
        registerRetailWindows();
        // The members are added before the window is activated, because the tests read the list
        // straight away without searching first.
        w = ui::keptForm(F_Hygl);
        w->formActivate();
    }
    // Reads the card numbers in list order from the query the window itself uses. The walk moves
    // that query's cursor to the end, so a test that acts on one member must locate it afterwards.
    QStringList listed()
    {
        QStringList out;
        db::DataSet& q = DM().Q("Q_Hyxx");
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName("hy_bh").asString();
        return out;
    }
    TF_Hygl* w = nullptr;
};

TEST_F(Hygl, SearchByKeyGradeAndStatus)
{
    // Newest first; the walk-in member and the member without a scheme row are left out.
    EXPECT_EQ(listed(), QStringList({"8002", "8001"}));
    EXPECT_EQ(w->cxGrid1->footerText("hy_bh"), "记录数：2");
    EXPECT_EQ(DM().Q("Q_Hyxx").fieldByName("status").asString(), "可用");

    // The blanks around the key are dropped and the rest may match part of a phone number: 1391111
    // finds 13911112222.
    w->tKey->setText(" 1391111 ");
    w->btnSearch2Click();
    EXPECT_EQ(listed(), QStringList({"8002"}));

    w->tKey->setText("'");   // a quote is just text
    w->btnSearch2Click();
    EXPECT_TRUE(listed().isEmpty());

    // The key has to go before the grade is tried, since the quote would still match nobody.
    w->tKey->clear();
    w->comHyfl->selectSn("100001");
    w->btnSearch2Click();
    EXPECT_EQ(listed(), QStringList({"8001"}));

    // Index 0 lifts the grade filter; otherwise 8002, which has grade 100002, could not appear
    // below.
    w->comHyfl->setCurrentIndex(0);
    execSql("update jxc_hyxx set hy_status=0 where hy_sn='100003'");
    // Index 2 lists members whose hy_status is 0 and index 1 those still usable, so the two
    // searches split the same two members between them.
    w->comStatus->setCurrentIndex(2);
    w->btnSearch2Click();
    EXPECT_EQ(listed(), QStringList({"8002"}));
    w->comStatus->setCurrentIndex(1);
    w->btnSearch2Click();
    EXPECT_EQ(listed(), QStringList({"8001"}));
}

// The member search box: a card scanned into it lists that member alone and makes it
// the current row; the next card scanned replaces the first (never appended to it),
// and a person's Return searches as well; the cursor stays in the box throughout.
TEST_F(Hygl, ACardScannedIntoTheSearchBoxFindsThatMember)
{
    // Key presses reach the box only when its window is active and the box has the focus, so this
    // test shows the window.
    testing_support::showActive(w);
    w->tKey->setFocus();
    const auto current = [] { return DM().Q("Q_Hyxx").fieldByName("hy_bh").asString(); };
    ASSERT_TRUE(testing_support::scanKeys("8002", 8));
    EXPECT_EQ(listed(), QStringList({"8002"}));
    EXPECT_EQ(current(), "8002");
    ASSERT_TRUE(testing_support::scanKeys("8001", 8));
    EXPECT_EQ(w->tKey->text(), "8001");
    EXPECT_EQ(listed(), QStringList({"8001"}));
    EXPECT_EQ(current(), "8001") << "the row acted on is the member scanned";
    EXPECT_EQ(QApplication::focusWidget(), w->tKey);
    // An unknown number must empty the list; if the earlier member stayed, the next command would
    // act on the wrong person.
    ASSERT_TRUE(testing_support::scanKeys("9999999988000001", 8));
    EXPECT_TRUE(listed().isEmpty());
    // Typed characters go in at the cursor, so the old number is selected first and the typing
    // replaces it.
    w->tKey->selectAll();
    testing_support::typeAsPerson("8002\r", 60);
    EXPECT_EQ(listed(), QStringList({"8002"}));
    EXPECT_EQ(QApplication::focusWidget(), w->tKey);
    w->hide();
}

TEST_F(Hygl, ClearingListedPointsTouchesOnlyTheListedMembers)
{
    ScriptedHooks hooks;
    // The 1 in the question is the number of members listed: the phone number searched for belongs
    // to 8002 alone.
    hooks.answerYes("您确定要清除当前1会员的积分吗？");
    w->tKey->setText("13911112222");
    w->btnSearch2Click();
    w->btnRAlljfClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(hy("100003", "hy_jf"), "0");
    // Member 100002 is not in the list at that moment and keeps the 40 points from SetUp.
    EXPECT_EQ(hy("100002", "hy_jf"), "40");
}

TEST_F(Hygl, AdvancedConditionsLastUntilTheNextPlainSearch)
{
    // Makes 8002 the one member who meets all three conditions set below: 200 points is above 50,
    // a balance of 5 is below 10, and the address contains the text. 8001 fails with 40 points and
    // a balance of exactly 10.
    execSql("update jxc_hyxx set hy_zhje=5,hy_address='北京市海淀区' where hy_sn='100003'");
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Gjcx", [](QDialog* d) {
        auto* g = static_cast<TF_Hygl_Gjcx*>(d);
        // A value box opens only once its condition is ticked.
        EXPECT_FALSE(g->tjf->isEnabled());
        g->chkJf->setChecked(true);
        EXPECT_TRUE(g->tjf->isEnabled());
        g->comJf->setCurrentText(">");
        g->tjf->setValue(50);
        g->chkJe->setChecked(true);
        g->comJe->setCurrentText("<");
        g->tje->setValue(10);
        g->chkAddress->setChecked(true);
        g->tAddress->setText(" 海淀 ");
        g->btnOkClick();
        return g->result();
    });
    // The second opening is left untouched and returns the dialog's own result, which stands for a
    // cancel.
    hooks.expectDialog("F_Hygl_Gjcx", [](QDialog* d) { return int(static_cast<TF_Hygl_Gjcx*>(d)->result()); });
    w->btn_GjcxClick();
    EXPECT_EQ(editMode, "");
    EXPECT_EQ(listed(), QStringList({"8002"}));
    w->refreshList();   // a dialog closing refreshes with the same conditions
    EXPECT_EQ(listed(), QStringList({"8002"}));
    w->btnSearch2Click();
    EXPECT_EQ(listed(), QStringList({"8002", "8001"}));

    // Activation clears the ticks; cancelling changes nothing.
    w->btn_GjcxClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_FALSE(F_Hygl_Gjcx->chkJf->isChecked());
    EXPECT_EQ(listed(), QStringList({"8002", "8001"}));
}

TEST_F(Hygl, ButtonsFollowTheRegisteredWindows)
{
    // The SMS window belongs to the messaging windows, which this test program does
    // not register: its button is disabled rather than doing nothing.
    EXPECT_FALSE(ui::isWindowRegistered("TF_Sms"));
    EXPECT_FALSE(w->btnSms->isEnabled());
    for (QPushButton* b : {w->btn_Gjcx, w->btn_In, w->btn_Hysz, w->btnDhzp})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    for (QAction* a : {w->btnRHyhk, w->btnRHyzz, w->btnRPwd, w->btnRMobile})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(Hygl, DeleteRefusalsQuestionAndIntroducerReward)
{
    // The reward is 5 and the introducer is set to 3 points, so deleting the introduced member
    // must leave 3 - 5 = -2.
    jfJsrjl = "5";
    insertRow("jxc_lsxsd", {{"gl_djh", "XS16010510001"}, {"hy_sn", "100002"}});
    // A card journal row alone does not block the deletion; the sales slip of 100002 does.
    insertRow("jxc_hyxf", {{"hy_sn", "100003"}, {"xf_je", 1.0}});
    execSql("update jxc_hyxx set hy_jf=3 where hy_sn='100002'");
    ScriptedHooks hooks;
    hooks.expectMessage("该会员已发生过业务，不能删除！", ui::Ok, true);
    hooks.answerNo("您确定要删除该会员信息吗！");
    hooks.answerYes("您确定要删除该会员信息吗！");

    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    w->btn_DeleClick();   // has a sales slip
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100003"));
    w->btn_DeleClick();   // answered No
    EXPECT_EQ(hy("100003", "hy_name"), "王五");
    // No second locate is needed: answering No leaves the same member current.
    w->btn_DeleClick();
    EXPECT_TRUE(hooks.allDone());

    // The helper gives empty text when the member's row is gone.
    EXPECT_EQ(hy("100003", "hy_name"), "");
    EXPECT_EQ(hy("100002", "hy_jf"), "-2");   // the introducer loses the reward, below zero too
    EXPECT_EQ(count("jxc_hyxf"), 1);         // the card journal stays
    EXPECT_EQ(count("jxc_log"), 0);
    EXPECT_EQ(listed(), QStringList({"8001"}));
}

TEST_F(Hygl, EmptyListCommandsDoNothing)
{
    w->tKey->setText("nobody");
    w->btnSearch2Click();
    ScriptedHooks hooks;   // any message or dialog would fail the test
    // These handlers share one signature, so they can run from a list of member pointers; a new
    // command that needs a current member can be added here.
    for (auto f : {&TF_Hygl::btn_DeleClick, &TF_Hygl::btn_ModiClick, &TF_Hygl::btn_CzClick, &TF_Hygl::btnRPlClick,
                   &TF_Hygl::btnRHyzzClick, &TF_Hygl::btnRZtClick, &TF_Hygl::btnRCurrJfClick,
                   &TF_Hygl::btnRAlljfClick, &TF_Hygl::btnDhzpClick, &TF_Hygl::btn_PrinClick})
        (w->*f)();
    // Three members from SetUp and the walk-in member.
    EXPECT_EQ(count("jxc_hyxx"), 4);
}

// Sending an SMS with no member in the list says why nothing opens.
TEST_F(Hygl, SmsWithoutAMemberSaysWhy)
{
    // The SMS button is disabled in this program, so the handler is called directly; the refusal
    // has to come from the handler itself.
    w->tKey->setText("nobody");
    w->btnSearch2Click();
    ScriptedHooks hooks;
    hooks.expectMessage("请先选择会员！", ui::Ok, true);
    w->btnSmsClick();
}

TEST_F(Hygl, StatusToggleTopUpHandOverAndEmptyCardTransfer)
{
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100003"));
    w->btnRZtClick();
    EXPECT_EQ(val("select hy_status from jxc_hyxx where hy_sn='100003'"), "False");

    ScriptedHooks hooks;
    // The transfer is refused before any window opens, so the only dialog expected is the top-up.
    hooks.expectMessage("卡内金额为0不能转账！", ui::Ok, true);
    hooks.expectDialog("F_Hyxf", [](QDialog* d) {
        // The top-up window learns who opened it from openFrom, which must be set while it is open
        // and cleared once it closes.
        EXPECT_EQ(openFrom, "hygl");
        EXPECT_EQ(static_cast<TF_Hyxf*>(d)->hy_bh->text(), "8002");
        return int(QDialog::Rejected);
    });
    // Located again, so the next two commands do not depend on where the status change left the
    // cursor. The member is now stopped, yet the top-up window still opens.
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100003"));
    w->btnRHyzzClick();
    w->btn_CzClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(openFrom, "");
    EXPECT_EQ(editMode, "");
}

TEST_F(Hygl, RegisteredUnderTheNavigationNameAndRendered)
{
    // SetUp has registered the windows already, so this also shows that registering twice does no
    // harm.
    registerRetailWindows();
    EXPECT_TRUE(ui::isWindowRegistered("TF_Hygl"));
    w->resize(1100, 600);
    EXPECT_LOOK(w, "hygl",
        {"会员管理", "会员卡号或姓名或电话：", "会员编号", "会员姓名", "卡内金额", "增加会员", "储值续费", "兑换赠品", "会员基本信息", "会员消费情况", "会员续费情况",
         "会员生日提醒"}, {w->cxGrid1});
    // The dialogs, as they open.
    auto* add = ui::keptForm(F_Hygl_Add);
    add->formActivate();
    EXPECT_LOOK(add, "hygl_add", {"增加会员信息", "会员卡号：", "会员姓名：", "会员密码：", "储值金额：", "会员附加信息(可选)", "保存(F5)"});
    // The payment window takes the amount due from editMode when it is activated, so the value
    // must be set first.
    editMode = "100.00";
    auto* sf = ui::keptForm(F_Hygl_Sf);
    sf->formActivate();
    EXPECT_LOOK(sf, "hygl_sf", {"收费窗口", "现金(F6)", "储值卡(F7)", "应收金额：", "付款金额：", "找零金额：", "确定(F5)"});
    // The same global now carries a member number for the top-up window. It is cleared right after
    // activation so that the next window does not read it.
    editMode = "100002";
    auto* xf = ui::keptForm(F_Hyxf);
    xf->formActivate();
    editMode.clear();
    EXPECT_LOOK(xf, "hyxf", {"储值续费", "会员卡号：", "8001", "卡内余额：", "续费金额：", "实际续费：", "保存(F5)"});
    auto* pl = ui::keptForm(F_Hyxf_pl);
    pl->formActivate();
    EXPECT_LOOK(pl, "hyxf_pl", {"批量续费", "会员卡号", "卡内余额", "全选", "续费金额：", "确定"});
}

} // namespace
