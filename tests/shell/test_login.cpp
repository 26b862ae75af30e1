/*
 * Drives the login form against the test database and checks what a login leaves in the global
 * operator values, the log table and the form itself. Some tests call the form's handlers directly
 * through the fixture's login helper; the shift-change and start-up tests enter through the main
 * form, with a script answering the login dialog. Both routes share process-wide globals and the
 * termination flag, so the fixture resets state around every test. Operators must be inserted
 * before the form is activated, because activation is what offers them for choice.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "shell/appctl.h"
#include "shell/tf_login.h"
#include "shell/tf_mainform.h"
#include "shell/tf_skin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

class Login : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The flag and the globals below outlive a test, so a termination or operator left by an
        // earlier one would distort the checks here.
        resetApplicationTermination();
        loginAName.clear();
        editMode.clear();
    }
    void TearDown() override
    {
        // Tests that build the main form leave its deletion to this point; for the others the
        // pointer is null and the delete does nothing. Clearing it afterwards keeps the next test
        // from deleting it twice.
        delete F_MainForm;
        F_MainForm = nullptr;
        resetApplicationTermination();
        DbTest::TearDown();
    }
    // An operator whose password is stored as the operator dialogs store it.
    static void addOperator(const QString& name, const QString& sn, const QString& typedPassword)
    {
        // The password is trimmed and converted before it is bound, so the column holds the
        // converted form, not the text as typed. The role is fixed at 100001, which the login is
        // later expected to copy into loginRSn.
        execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,'100001',?,0)"),
                {{QString(), sn}, {QString(), name}, {QString(), replaceSqlChars2(typedPassword.trimmed())}});
    }
    static int logLines(const QString& who)
    {
        return getSqlValue(QStringLiteral("select count(*) from jxc_log where a_name=? and log_note='登录系统'"),
                           {{QString(), who}})
            .toInt();
    }
    // Shows the login, picks the operator and types the password, then confirms.
    static TF_Login* login(const QString& name, const QString& typed)
    {
        TF_Login* f = ui::keptForm(F_Login);
        // Activation comes before the choice: it leaves admin selected, so an operator picked
        // earlier would not be relied on.
        f->formActivate();
        f->comAdmin->setCurrentText(name);
        f->tpwd->setText(typed);
        f->btnOKClick();
        return f;
    }
};

TEST_F(Login, PasswordIsComparedInItsStoredForm)
{
    struct Case {
        const char* set;
        const char* typed;
        bool ok;
    } cases[] = {
        {"", "", true},                 // a new operator with no password
        {"secret", "  secret ", true},  // surrounding blanks are not part of it
        {"a.b,c'd", "a.b,c'd", true},   // characters the sanitiser converts
        {"secret", "Secret", false},
        {"", "x", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Operators pile up over the loop, so each case gets its own: the fourth is op4 with
        // number 200004. That is why a successful case can expect exactly one log line under its
        // name.
        const QString name = QStringLiteral("op%1").arg(++n);
        addOperator(name, QStringLiteral("20000%1").arg(n), QString::fromUtf8(c.set));
        // Taken anew in each case, since the earlier successful logins have already added lines.
        const int before = getSqlValue(QStringLiteral("select count(*) from jxc_log")).toInt();
        // A marker that no operator bears: success must replace it, and a refusal must leave it
        // standing.
        loginAName = QStringLiteral("nobody");
        ScriptedHooks script;
        if (!c.ok)
            script.expectMessage(QStringLiteral("用户密码不正确，请重新输入！"), ui::Ok, true);
        TF_Login* f = login(name, QString::fromUtf8(c.typed));
        if (c.ok) {
            EXPECT_EQ(loginAName, name);
            EXPECT_EQ(loginASn, QStringLiteral("20000%1").arg(n));
            EXPECT_EQ(loginRSn, QStringLiteral("100001"));
            EXPECT_EQ(logLines(name), 1);
            EXPECT_EQ(f->completionFlag(), QStringLiteral("1"));
            EXPECT_EQ(f->result(), int(QDialog::Accepted));
        } else {
            EXPECT_EQ(loginAName, QStringLiteral("nobody"));
            EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log")).toInt(), before)
                << "a wrong password writes nothing";
            // After a refusal the form is ready for another try, with the box emptied and the
            // button usable.
            EXPECT_TRUE(f->tpwd->text().isEmpty());
            EXPECT_TRUE(f->btnOK->isEnabled());
        }
        EXPECT_FALSE(applicationTerminated());
    }
}

TEST_F(Login, EmptyPasswordLabelFollowsTheChosenOperator)
{
    addOperator(QStringLiteral("clerk"), QStringLiteral("200001"), QStringLiteral("pw"));
    TF_Login* f = ui::keptForm(F_Login);
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("衡舟雁栖账簿通管理系统 ---- 操作员登录"));
    // The two entries are admin, already in the database, and the clerk added above.
    ASSERT_EQ(f->comAdmin->count(), 2);
    EXPECT_EQ(f->comAdmin->currentText(), QStringLiteral("admin"));
    EXPECT_EQ(f->lMsg->text(), QStringLiteral("初始密码为空"));
    f->comAdmin->setCurrentText(QStringLiteral("clerk"));
    EXPECT_TRUE(f->lMsg->text().isEmpty());
}

// Every login, a shift change to the same operator too, logs a line and runs the
// upgrade; a new operator's first login stores the default skin.
TEST_F(Login, EachLoginLogsRunsTheUpgradeAndSetsTheSkin)
{
    folder->copyFromProgram(QStringLiteral("skinfiles"));
    login(QStringLiteral("admin"), QString());
    const QString current = getSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs"));
    ASSERT_FALSE(current.isEmpty()) << "the upgrade records its latest step";
    // The file forgets its latest upgrade step; the shift-change login must run it again.
    const QString earlier =
        QDate::fromString(current, QStringLiteral("yyyy-MM-dd")).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // Moving the recorded date back one day makes the rerun visible: only an upgrade that runs
    // again can restore the value read before.
    execSql(QStringLiteral("update jxc_xtcs set cs_employdate=?"), {{QString(), earlier}});
    editMode = QStringLiteral("hb");
    login(QStringLiteral("admin"), QString());
    EXPECT_EQ(logLines(QStringLiteral("admin")), 2);
    EXPECT_EQ(getSqlValue(QStringLiteral("select cs_employdate from jxc_xtcs")), current);

    addOperator(QStringLiteral("新人"), QStringLiteral("200001"), QString());
    login(QStringLiteral("新人"), QString());
    EXPECT_EQ(getSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name='新人'")),
              QStringLiteral("iMaginary"));
    EXPECT_EQ(TF_Skin::currentSkin(), QStringLiteral("iMaginary"));
}

TEST_F(Login, ShiftChangeCancelKeepsTheOperatorAndTheCloseBoxEnds)
{
    addOperator(QStringLiteral("clerk"), QStringLiteral("200001"), QStringLiteral("pw"));
    login(QStringLiteral("admin"), QString());
    F_MainForm = new TF_MainForm();
    const int lines = getSqlValue(QStringLiteral("select count(*) from jxc_log")).toInt();
    {
        ScriptedHooks script;
        script.expectDialog(QStringLiteral("F_Login"), [](QDialog* d) {
            auto* f = static_cast<TF_Login*>(d);
            f->comAdmin->setCurrentText(QStringLiteral("clerk"));
            // The clerk is already picked when Escape arrives, so this shows that a choice alone
            // changes nothing until it is confirmed.
            f->pressKey(Qt::Key_Escape);
            return f->result();
        });
        F_MainForm->btn_HbglClick();
    }
    EXPECT_FALSE(applicationTerminated());
    EXPECT_EQ(loginAName, QStringLiteral("admin"));
    EXPECT_TRUE(editMode.isEmpty());
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log")).toInt(), lines);
    EXPECT_EQ(F_MainForm->RzStatusPane_Admin->text(), QStringLiteral("操作员：admin"));

    {
        ScriptedHooks script;
        script.expectDialog(QStringLiteral("F_Login"), [](QDialog* d) {
            // Rejecting the dialog directly bypasses the key handling used above, and here the
            // same shift change ends the program instead of returning to admin.
            d->reject(); // the close box
            return int(QDialog::Rejected);
        });
        F_MainForm->btn_HbglClick();
    }
    EXPECT_TRUE(applicationTerminated());
    EXPECT_EQ(loginAName, QStringLiteral("admin"));
}

TEST_F(Login, DismissedStartUpLoginEndsTheProgram)
{
    F_MainForm = new TF_MainForm();
    ScriptedHooks script;
    script.expectDialog(QStringLiteral("F_Login"), [](QDialog* d) {
        // Unlike the Escape during a shift change, cancelling here ends the program, as no
        // operator has logged in yet to return to.
        static_cast<TF_Login*>(d)->btnCancelClick();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(F_MainForm->startUp());
    EXPECT_TRUE(applicationTerminated());
    EXPECT_FALSE(F_MainForm->isVisible());
    EXPECT_EQ(getSqlValue(QStringLiteral("select count(*) from jxc_log")), QStringLiteral("0"));
}

} // namespace
