#include "retail_fixture.h"
#include "retail/tf_hygl_add.h"
#include "retail/tf_hygl_modi.h"
#include "retail/tf_hygl_sf.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hyxf.h"
#include "../support/key_entry.h"
#include "foundation/balances.h"
#include "foundation/datamodule.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace retail_test;
using testing_support::ScriptedHooks;

namespace {

class HyEdit : public RetailTest {
protected:
    // The add dialog, activated, with a valid member typed in.
    TF_Hygl_Add* openAdd(const QString& bh = "8001", const QString& name = "李四")
    {
        auto* w = ui::keptForm(F_Hygl_Add);
        w->formActivate();
        w->hy_bh->setText(bh);
        w->hy_name->setText(name);
        w->hy_mobile->setText("13800000000");
        return w;
    }
    static std::function<int(QDialog*)> pay(std::function<void(TF_Hygl_Sf*)> f)
    {
        return [f](QDialog* d) {
            auto* sf = static_cast<TF_Hygl_Sf*>(d);
            f(sf);
            sf->btnSaveClick();
            return sf->result();
        };
    }
};

TEST_F(HyEdit, AddWithoutDepositWritesTheMemberAndTheLogLine)
{
    ScriptedHooks hooks;
    auto* w = openAdd(" HY.1 ", "王 小明");
    w->hy_mm->setText("pw");
    w->hy_mm1->setText("pw");
    w->hy_jf->setValue(350);   // auto-upgrade is ticked: the 101-500 band
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(w->result(), QDialog::Accepted);

    const QString sn = val("select hy_sn from jxc_hyxx where hy_name='王 小明'");
    EXPECT_EQ(sn, "100002");   // after the walk-in member
    EXPECT_EQ(row("select hy_bh,hl_sn,hh_sn,hy_jf,hy_zhje,hy_mm,hy_fsn,hy_mobile,hy_dqrq,hy_zje from jxc_hyxx "
                  "where hy_sn=:s", {{":s", sn}}),
              "HY．1|100002|100001|350|0|pw||13800000000||0");
    EXPECT_EQ(val("select hy_jm from jxc_hyxx where hy_sn=:s", {{":s", sn}}), "WXM");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "新添加会员：HY．1");
    EXPECT_EQ(count("jxc_hyxf"), 0);
    EXPECT_EQ(memberCash(), 0);
}

TEST_F(HyEdit, AddRefusalsLeaveEverythingUnwritten)
{
    addMember({"100002", "HY．1", "旧会员"});
    struct Case {
        const char* bh;
        const char* name;
        const char* mm1;
        double deposit;
        const char* msg;
    } cases[] = {
        {"  ", "李四", "", 0, "会员编号必须填写！"},
        {"8001", "李四", "x", 0, "两次密码输入不一致！"},
        {"8001", " ", "", 0, "会员名称必须填写！"},
        {"8001", "李四", "", -1, "储值金额不能为负数！"},
        {"HY．1", "李四", "", 0, "会员卡号不能重复！"},
        // typed differently, stored alike: still the same card
        {"HY.1", "李四", "", 0, "会员卡号不能重复！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        ScriptedHooks hooks;
        hooks.expectMessage(c.msg, ui::Ok, true);
        auto* w = openAdd(c.bh, c.name);
        w->hy_mm1->setText(c.mm1);
        w->hy_zhje->setValue(c.deposit);
        w->btnSaveClick();
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(count("jxc_hyxx"), 2);
        EXPECT_EQ(count("jxc_log"), 0);
    }
}

TEST_F(HyEdit, DepositPaidInCashIsJournaledAndPostedToTheCashAccount)
{
    // 50 in cash from long ago, carried through the account's later rows (its opening row)
    insertRow("jxc_xjyh", {{"xj_rq", "2000-01-01"}, {"xj_je", 50.0}, {"xj_kmmc", "现金"}, {"xj_chk", "1"},
                           {"xj_ljje", 50.0}});
    resetXjyhLjje("现金", "2000-01-01");
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Sf", pay([](TF_Hygl_Sf* sf) {
        EXPECT_EQ(editMode, "100.00");
        EXPECT_EQ(djKind, "100002");
        EXPECT_EQ(seleFlag, "李四");
        sf->tfkje->setText("120");
        sf->recompute();
        EXPECT_EQ(sf->tzlje->text(), "20.00");
    }));
    auto* w = openAdd();
    w->hy_zhje->setValue(100);
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(editMode, "");
    EXPECT_EQ(djKind, "");
    EXPECT_EQ(hy("100002", "hy_zhje"), "100");
    EXPECT_EQ(row("select hy_sn,xf_je,xf_yhje,xf_xj,xf_xyk,xf_djq,xf_czk,xf_note,xf_zt,a_name from jxc_hyxf"),
              "100002|100|0|120|||0|会员开户时充值|储值卡续费|张三");
    EXPECT_EQ(row("select xj_dlx,xj_je,ghs_name,ghs_sn,xj_kmmc,xj_chk,xj_ljje,a_name from jxc_xjyh order by id desc"),
              "会员开户时充值|100|李四|100002|现金|1|150|张三");
}

TEST_F(HyEdit, CombinedPaymentAndShortPayment)
{
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Sf", [](QDialog* d) {
        auto* sf = static_cast<TF_Hygl_Sf*>(d);
        sf->tfkje->setText("99.99");
        sf->recompute();
        sf->btnSaveClick();   // short by a cent: refused
        EXPECT_EQ(sf->result(), QDialog::Rejected);
        sf->chooseTender(HyTender::Combined);
        sf->tfkje2->setText("50");
        sf->tyhk->setText("30");
        sf->tdjq->setText("20");
        sf->recompute();
        EXPECT_EQ(sf->zlje->text(), "0.00");
        sf->btnSaveClick();
        return sf->result();
    });
    hooks.expectMessage("付款金额不足，不能保存！", ui::Ok, true);
    auto* w = openAdd();
    w->hy_zhje->setValue(100);
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(row("select xf_je,xf_xj,xf_xyk,xf_djq from jxc_hyxf"), "100|50|30|20");
    EXPECT_EQ(val("select xj_je from jxc_xjyh where ghs_sn<>''"), "100");
}

TEST_F(HyEdit, CancelledDepositPaymentWritesNothingAndKeepsTheInput)
{
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Sf", [](QDialog*) { return int(QDialog::Rejected); });
    auto* w = openAdd();
    w->hy_zhje->setValue(100);
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->hy_name->text(), "李四");
    EXPECT_EQ(count("jxc_hyxx"), 1);
    EXPECT_EQ(count("jxc_hyxf") + memberCash() + count("jxc_log"), 0);
}

// The deposit and the member are one booking: a member that cannot be written takes
// its deposit rows with it.
TEST_F(HyEdit, FailedMemberInsertRollsTheDepositBack)
{
    execSql("create trigger t_fail before insert on jxc_hyxx begin select raise(abort,'disk full'); end");
    HyRecord r;
    r.hySn = "100002";
    r.bh = "8001";
    r.name = "李四";
    r.zhje = 100;
    HyPayment p;
    p.fkje = 100;
    EXPECT_ANY_THROW(addHy(r, 100, p));
    EXPECT_EQ(count("jxc_hyxf") + memberCash() + count("jxc_log"), 0);
}

TEST_F(HyEdit, ModifyRewritesTheRecordButNotCardBalanceOrEmptyPassword)
{
    addMember({"100002", "8001", "李四", "100001", "100001", 30});
    addMember({"100003", "8002", "王五"});
    ScriptedHooks hooks;
    auto* hygl = ui::keptForm(F_Hygl);
    hygl->formActivate();
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    auto* w = ui::keptForm(F_Hygl_Modi);
    w->formActivate();
    EXPECT_EQ(w->hy_bh->text(), "8001");
    EXPECT_FALSE(w->hy_bh->isEnabled());
    w->hy_name->setText("李四四");
    w->hy_zhje->setValue(999);
    w->chkSj->setChecked(false);
    w->comHyyh->selectSn("100002");
    w->btnSaveClick();
    EXPECT_EQ(row("select hy_name,hh_sn,hy_zhje,hy_mm,hy_bh from jxc_hyxx where hy_sn='100002'"),
              "李四四|100002|30|old|8001");
    EXPECT_EQ(val("select log_note from jxc_log order by id desc limit 1"), "更新会员信息：8001");

    // A new password replaces the stored one; the card number may not be another member's.
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    w->formActivate();
    w->hy_mm->setText("a.b");
    w->hy_mm1->setText("a.b");
    w->btnSaveClick();
    EXPECT_EQ(hy("100002", "hy_mm"), "a．b");

    hooks.expectMessage("会员编号不能重复！", ui::Ok, true);
    ASSERT_TRUE(DM().Q("Q_Hyxx").locate("hy_sn", "100002"));
    w->formActivate();
    w->hy_bh->setText("8002");
    w->btnSaveClick();
    EXPECT_TRUE(hooks.allDone());
}

// With 按积分自动升级 ticked (as the dialog opens), the points typed key by key are
// checked against the grades when the clerk leaves the box or saves, never at a key:
// 150 moves the grade, 600 (in no band) is said once and the box keeps all it was
// given; typed and saved at once with F5, the save says it. Without auto-upgrade the
// grade box is left alone.
TEST_F(HyEdit, PointsAreCheckedAgainstTheGradesWhenTheBoxIsLeftOrSaved)
{
    const QString noBand = "会员卡级别设置有误，会员卡升级没有成功！";
    auto* w = openAdd();
    testing_support::showActive(w);
    ASSERT_TRUE(w->chkSj->isChecked());
    const auto typePoints = [w](const QString& points) {
        w->hy_jf->setFocus();
        w->hy_jf->selectAll();
        testing_support::typeAsPerson(points, 60);
    };
    {
        ScriptedHooks hooks;
        typePoints("150");
        EXPECT_EQ(w->hy_jf->value(), 150);
        EXPECT_EQ(w->comHyfl->currentText(), "普通会员") << "no grade moved while typing";
        w->hy_mobile->setFocus();
        EXPECT_EQ(w->comHyfl->currentText(), "金卡会员");
        EXPECT_TRUE(hooks.allDone());
    }
    {
        ScriptedHooks hooks;
        typePoints("600");
        EXPECT_EQ(w->hy_jf->value(), 600) << "no message broke into the typing";
        hooks.expectMessage(noBand, ui::Ok, true);
        w->hy_mobile->setFocus();
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(w->hy_jf->value(), 600);
        EXPECT_EQ(w->comHyfl->currentText(), "金卡会员");
    }
    {
        ScriptedHooks hooks;
        w->chkSj->setChecked(false);   // without auto-upgrade the box is left alone
        typePoints("50");
        w->hy_mobile->setFocus();
        EXPECT_EQ(w->comHyfl->currentText(), "金卡会员");
        EXPECT_TRUE(hooks.allDone());
    }
    {
        ScriptedHooks hooks;
        w->chkSj->setChecked(true);
        typePoints("700");
        hooks.expectMessage(noBand, ui::Ok, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(row("select hy_jf from jxc_hyxx where hy_bh='8001'"), "700");
    }
}

TEST_F(HyEdit, GradeByPointsFallsBackToTheLowestBand)
{
    // 550 lies in no band: the grade with the lowest band is taken.
    EXPECT_EQ(hyflByPoints(350), "100002");
    EXPECT_EQ(hyflByPoints(550), "100001");
    execSql("delete from jxc_hyfl");
    EXPECT_EQ(hyflByPoints(5), "0");
}

} // namespace

// Each showing of a dialog starts in its first box, wherever the last showing left the
// cursor: a card scanned at once into 增加会员信息 is its 会员卡号, never an amount, and
// 储值续费 starts at 续费金额.
TEST_F(HyEdit, DialogsOpenAtTheirFirstBox)
{
    ScriptedHooks hooks;
    hooks.expectDialog("F_Hygl_Add", [](QDialog* d) {
        auto* a = static_cast<TF_Hygl_Add*>(d);
        testing_support::showActive(a);
        a->hy_zhje->setFocus();
        return int(QDialog::Rejected);
    });
    QString card;
    double deposit = -1;
    hooks.expectDialog("F_Hygl_Add", [&](QDialog* d) {
        auto* a = static_cast<TF_Hygl_Add*>(d);
        testing_support::showActive(a);
        EXPECT_TRUE(a->hy_bh->hasFocus());
        EXPECT_TRUE(testing_support::scanKeys("8800002", 8));
        QTest::qWait(100);
        card = a->hy_bh->text();
        deposit = a->hy_zhje->value();
        return int(QDialog::Rejected);
    });
    for (int i = 0; i < 2; ++i)
        ui::keptForm(F_Hygl_Add)->showModal();
    EXPECT_TRUE(hooks.allDone());
    EXPECT_EQ(card, "8800002");
    EXPECT_EQ(deposit, 0);

    bool startsAtAmount = false;
    hooks.expectDialog("F_Hyxf", [&](QDialog* d) {
        auto* x = static_cast<TF_Hyxf*>(d);
        testing_support::showActive(x);
        startsAtAmount = x->tje->hasFocus();
        return int(QDialog::Rejected);
    });
    editMode = val("select hy_sn from jxc_hyxx limit 1");
    ui::keptForm(F_Hyxf)->showModal();
    editMode.clear();
    EXPECT_TRUE(startsAtAmount);
}

namespace {

// A new file's card settings (one grade, its band 0 to 0) set no bands: neither a plain
// add nor points typed and left say the grades are set wrong, and the save takes that
// grade. Typed with the keyboard, as a clerk does.
TEST_F(HyEdit, DefaultGradesSayNothingOfTheirBands)
{
    execSql("delete from jxc_hyfl");
    insertRow("jxc_hyfl", {{"hl_sn", "100001"}, {"hl_name", "普通会员"}, {"hl_zk", 1.0}, {"hl_jfxx", 0.0}, {"hl_jfsx", 0.0}});
    const struct {
        const char* bh;
        const char* points;   // typed into 会员积分 and left; none for a plain add
    } cases[] = {{"8101", ""}, {"8102", "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bh);
        ScriptedHooks hooks;   // fails on any message
        auto* w = openAdd(QString::fromLatin1(c.bh));
        testing_support::showActive(w);
        if (*c.points) {
            w->hy_jf->setFocus();
            w->hy_jf->selectAll();
            testing_support::typeAsPerson(QString::fromLatin1(c.points), 60);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(hooks.messages().isEmpty());
        const QString where = QStringLiteral(" from jxc_hyxx where hy_bh='%1'").arg(QLatin1String(c.bh));
        EXPECT_EQ(row(QStringLiteral("select hl_sn") + where), QStringLiteral("100001"));
        EXPECT_EQ(row(QStringLiteral("select hy_jf") + where), *c.points ? QLatin1String(c.points) : QLatin1String("0"));
    }
}

// Ten digits typed into 会员积分 are refused as the tenth comes; that notice is the only one
// while it is up. The grades (bands set, the points in none) are told when the clerk then
// leaves the box.
TEST_F(HyEdit, TooManyPointsAreRefusedAloneAndTheGradeToldOnLeaving)
{
    auto* w = openAdd();
    testing_support::showActive(w);
    {
        ScriptedHooks hooks;
        hooks.expectMessage("会员积分不能大于").whileShown([] {});
        w->hy_jf->setFocus();
        w->hy_jf->selectAll();
        testing_support::typeAsPerson("1234567890", 60);
        EXPECT_TRUE(hooks.allDone());
        EXPECT_EQ(hooks.messages().size(), 1);
    }
    {
        ScriptedHooks hooks;
        hooks.expectMessage("会员卡级别设置有误，会员卡升级没有成功！", ui::Ok, true);
        w->hy_jf->setFocus();
        w->hy_mobile->setFocus();
        EXPECT_TRUE(hooks.allDone());
    }
}

} // namespace
