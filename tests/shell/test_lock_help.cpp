/*
 * Tests the lock window, the help window and the about window against a scripted user and a
 * scripted shell opener. The fixture records every address handed to the opener, so links can be
 * checked without starting a browser. The lock tests add operators to the database, name the one
 * on duty through loginAName, and then type passwords into the window. The help test follows the
 * same window from a missing page to a present one and on to its links.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/textutil.h"
#include "platform/sys/shellopen.h"
#include "shell/shellwindows.h"
#include "shell/tf_about.h"
#include "shell/tf_rjbz.h"
#include "shell/tf_xtsd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <QPushButton>

namespace {

using testing_support::ScriptedHooks;

class LockHelp : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setProductInfo();
        registerShellWindows();
        // Returning true reports success to the caller, and the order of the entries in opened is
        // the order of the clicks.
        sys::setShellOpener([this](const QString& what) {
            opened << what;
            return true;
        });
    }
    void TearDown() override
    {
        // The installed opener captures this fixture, so it must be taken out before the fixture
        // is destroyed.
        sys::setShellOpener({});
        DbTest::TearDown();
    }
    // An operator whose password is stored as the operator dialogs store it.
    static void addOperator(const QString& name, const QString& sn, const QString& typedPassword)
    {
        // The password is trimmed and converted before it is bound, so "a.b" is stored as "a．b".
        // The lock window has to treat the typed text alike for the two to match.
        execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,'100001',?,0)"),
                {{QString(), sn}, {QString(), name}, {QString(), replaceSqlChars2(typedPassword.trimmed())}});
    }
    static void press(QWidget* w, int key)
    {
        // sendEvent delivers the key at once, so its effect can be checked on the line after the
        // call.
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }
    QStringList opened;
};

TEST_F(LockHelp, LockOpensOnlyForTheOperatorOnDutyPassword)
{
    struct Case {
        // Password given to the operator, text typed into the lock, and whether that must unlock
        // it.
        const char* set;
        const char* typed;
        bool ok;
    } cases[] = {
        {"", "", true},                 // no password: an empty field unlocks
        {"secret", "  secret ", true},  // surrounding blanks are not part of it
        {"a.b,c'd", "a.b,c'd", true},   // characters the sanitiser converts
        {"secret", "Secret", false},
        {"", " x", false},
        {"a.b", "a．b", true},          // the stored form itself, typed as such
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets an operator of its own, op1 with 200001 and so on, so activation must
        // pick up the new name and reset what the previous case left.
        loginAName = QStringLiteral("op%1").arg(++n);
        addOperator(loginAName, QStringLiteral("20000%1").arg(n), QString::fromUtf8(c.set));
        TF_Xtsd* f = ui::keptForm(F_Xtsd);
        f->formActivate();
        EXPECT_EQ(f->lAdmin->text(), loginAName);
        f->tpwd->setText(QString::fromUtf8(c.typed));
        // A fresh script for each case makes message 0 below belong to this case.
        ScriptedHooks script;
        if (!c.ok)
            script.expectMessage(QStringLiteral("用户密码错误，请重新输入！"), ui::Ok, true);
        f->btnOKClick();
        EXPECT_EQ(f->unlocked(), c.ok);
        // The window may close exactly when it has been unlocked.
        EXPECT_EQ(f->formCloseQuery(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(f->tpwd->text().isEmpty());
            EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("系统提示"));
        }
    }
}

// Opened by name as the main window's F2 does: Esc, F4 and closing leave it locked;
// after a shift change it asks for the new operator's password, not the old one's.
TEST_F(LockHelp, LockHoldsUntilTheCurrentOperatorUnlocks)
{
    addOperator(QStringLiteral("早班"), QStringLiteral("200001"), QStringLiteral("early"));
    addOperator(QStringLiteral("晚班"), QStringLiteral("200002"), QStringLiteral("late"));
    loginAName = QStringLiteral("晚班"); // on duty after the shift change
    ScriptedHooks script;
    // The callback runs in place of the dialog's own loop, inside openWindow, and its return value
    // serves as the dialog's result.
    script.expectDialog(QStringLiteral("F_Xtsd"), [](QDialog* d) {
        auto* f = static_cast<TF_Xtsd*>(d);
        // Starts from Rejected, so that the Accepted checked at the end can come only from
        // unlocking.
        d->setResult(QDialog::Rejected);
        EXPECT_EQ(f->lAdmin->text(), QStringLiteral("晚班"));
        EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(f->size(), QSize(504, 294));
        f->show();
        press(f, Qt::Key_Escape);
        press(f, Qt::Key_F4);
        // reject is virtual, so the call through QDialog still reaches an override in the window.
        static_cast<QDialog*>(f)->reject();
        EXPECT_FALSE(f->close());
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->unlocked());
        // The right password of the other operator, which must fail while 晚班 is on duty.
        f->tpwd->setText(QStringLiteral("early"));
        press(f, Qt::Key_F5);
        EXPECT_FALSE(f->unlocked());
        f->tpwd->setText(QStringLiteral("late"));
        press(f, Qt::Key_F5);
        EXPECT_TRUE(f->unlocked());
        EXPECT_FALSE(f->isVisible());
        return d->result();
    });
    // Queued before the window opens, because the attempt with "early" raises it while openWindow
    // is still running.
    script.expectMessage(QStringLiteral("用户密码错误，请重新输入！"), ui::Ok, true);
    EXPECT_TRUE(ui::openWindow(QStringLiteral("TF_Xtsd")));
    EXPECT_TRUE(script.allDone());
    EXPECT_EQ(F_Xtsd->result(), int(QDialog::Accepted));
    testing_support::saveScreenshot(F_Xtsd, QStringLiteral("xtsd"));
}

TEST_F(LockHelp, HelpShowsThePageBesideTheProgramAndTheWebAddress)
{
    TF_Rjbz* f = ui::keptForm(F_Rjbz);
    f->formActivate();
    // No page beside the program: an error page, not an empty pane.
    EXPECT_TRUE(f->Web1->toPlainText().contains(QStringLiteral("无法显示此页")));

    folder->copyFromProgram(QStringLiteral("readme.htm"));
    // The page is looked up again on each activation, so the file copied in just now replaces the
    // error page.
    f->formActivate();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("软件帮助"));
    EXPECT_EQ(f->cxPage->currentIndex(), 0);
    EXPECT_EQ(f->cxPage->tabText(0), QStringLiteral("在线帮助"));
    EXPECT_FALSE(f->cxPage->isTabVisible(1));
    EXPECT_TRUE(f->Web1->toPlainText().contains(QStringLiteral("F2")));
    for (QWidget* hidden : {static_cast<QWidget*>(f->btn_Help), static_cast<QWidget*>(f->btn_Guide),
                            static_cast<QWidget*>(f->btn_Feed)})
        EXPECT_TRUE(hidden->isHidden());

    f->btn_JszcClick();
    EXPECT_EQ(opened, QStringList{prodWeb});

    ScriptedHooks script;
    // The link in the about window goes through the same opener, so it becomes the second entry of
    // opened.
    script.expectDialog(QStringLiteral("F_About"), [this](QDialog* d) {
        auto* a = static_cast<TF_About*>(d);
        EXPECT_TRUE(a->homeUrl->text().contains(prodWeb));
        a->homeUrlClick();
        return int(QDialog::Rejected);
    });
    f->btn_AboutClick();
    // value(1) gives an empty string if the second entry is absent, which fails the check instead
    // of crashing the test.
    EXPECT_EQ(opened.value(1), prodWeb);

    f->resize(860, 600);
    testing_support::saveScreenshot(f, QStringLiteral("rjbz"));
    testing_support::saveScreenshot(F_About, QStringLiteral("about"));
}

} // namespace
