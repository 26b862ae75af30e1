/*
 * Presses the buttons of the TF_Xtwh form and checks which window is asked for, first as the
 * administrator and then as an operator whose qtcz rights are zeros. SetUp installs a watcher that
 * notes a requested window's name in openedWindows() and returns true, so the tests read names
 * instead of meeting real windows. The kHub table drives both tests by pairing a handler with its
 * window and its refusal text. The name list outlives a single test, so it has to be emptied
 * before a reading that should count from nothing.
 */
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "shell/allwindows.h"
#include "shell/shellwindows.h"
#include "shell/tf_xtwh.h"

#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedHooks;

// A function-local static, so the watcher, which captures nothing, and the test bodies reach the
// same list.
QStringList& openedWindows()
{
    static QStringList o;
    return o;
}

class Xtwh : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openedWindows().clear();
        // The windows the program has are watched instead of shown; the ones it lacks
        // stay unregistered, as in the program.
        registerAllWindows();
        ui::setWindowWatcher([](const QString& n) {
            static const QSet<QString> watched{"TF_Backup", "TF_Sjql", "TF_PwdModi", "TF_Bbsj",  "TF_ViewLog",
                                               "TF_Nzjs",   "TF_Qcjz", "TF_Tmdy",    "TF_Skin", "TF_Role",
                                               "TF_Ztgl",   "TF_Fdsz", "TF_FdExport"};
            if (!watched.contains(n))
                return false;
            openedWindows() << n;
            return true;
        });
        // The six other right columns are '1' and qtcz is 32 zeros, so a refusal in the second
        // test can't come from those columns.
        execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,wlzk,tjgl,rcgl,qtcz) "
                               "values ('200001','店员','1','1','1','1','1','1',?)"),
                {{QString(), QString(32, QLatin1Char('0'))}});
        csCgyh = QStringLiteral("0");
    }
    void TearDown() override
    {
        // The watcher is global to the ui layer and would go on noting windows for later tests.
        ui::setWindowWatcher({});
        DbTest::TearDown();
    }
};

// Each button: its handler, the window it opens and the refusal of an operator
// without the right (empty: no condition).
struct HubCase {
    void (TF_Xtwh::*click)();
    const char* window;
    const char* refusal;
};
const char* const kAdminOnly = "只有系统管理员才能使用此功能！";
// The order of the rows matters: the administrator test clicks down the table once and compares
// the opened names in that same order.
const HubCase kHub[] = {
    {&TF_Xtwh::btnBackupClick, "TF_Backup", "您没有权限进行备份/恢复数据库！"},
    {&TF_Xtwh::btnClearClick, "TF_Sjql", kAdminOnly},
    {&TF_Xtwh::btnModiClick, "TF_PwdModi", ""},
    {&TF_Xtwh::btnReportClick, "TF_Bbsj", "您没有权限进行报表设计！"},
    {&TF_Xtwh::btnLogClick, "TF_ViewLog", "您没有权限进行查看日志！"},
    {&TF_Xtwh::btnJsClick, "TF_Nzjs", kAdminOnly},
    {&TF_Xtwh::btnJzClick, "TF_Qcjz", "您没有权限进行期初建账！"},
    {&TF_Xtwh::btnTmClick, "TF_Tmdy", "您没有权限进行条码打印！"},
    {&TF_Xtwh::btnGhpfClick, "TF_Skin", ""},
    {&TF_Xtwh::btnRoleClick, "TF_Role", kAdminOnly},
    {&TF_Xtwh::btnZtClick, "TF_Ztgl", "您没有权限进行帐套管理！"},
    {&TF_Xtwh::btnFdszClick, "TF_Fdsz", kAdminOnly},
    {&TF_Xtwh::btnFdExportClick, "TF_FdExport", kAdminOnly},
};

TEST_F(Xtwh, ButtonsOpenTheirWindowsForTheAdministrator)
{
    loginRSn = QStringLiteral("100001");
    TF_Xtwh* f = ui::keptForm(F_Xtwh);
    ScriptedHooks script; // no refusal at all
    for (const HubCase& c : kHub)
        (f->*c.click)();
    QStringList all;
    // A window that is not registered is left out of the expectation, so its click must add no
    // name.
    for (const HubCase& c : kHub)
        if (ui::isWindowRegistered(QLatin1String(c.window)))
            all << QLatin1String(c.window);
    EXPECT_EQ(openedWindows(), all);
    // A button whose window the program lacks is disabled, never silent.
    f->formActivate();
    for (const char* b : {"btnJz", "btnTm", "btnBackup"}) {
        const QString window = b == QLatin1String("btnJz")   ? QStringLiteral("TF_Qcjz")
                               : b == QLatin1String("btnTm") ? QStringLiteral("TF_Tmdy")
                                                             : QStringLiteral("TF_Backup");
        EXPECT_EQ(f->button(QLatin1String(b))->isEnabled(), ui::isWindowRegistered(window)) << b;
    }
    testing_support::saveScreenshot(f, QStringLiteral("xtwh"));
}

TEST_F(Xtwh, AnOperatorWithoutRightsIsRefusedEachRightOrAdministratorOnly)
{
    loginRSn = QStringLiteral("200001");
    loginASn = QStringLiteral("200001");
    TF_Xtwh* f = ui::keptForm(F_Xtwh);
    for (const HubCase& c : kHub) {
        openedWindows().clear();
        ScriptedHooks script;
        // An empty refusal starts with the terminating zero, so this is false for TF_PwdModi and
        // TF_Skin.
        if (*c.refusal)
            script.expectMessage(QString::fromUtf8(c.refusal), ui::Ok, true);
        (f->*c.click)();
        if (*c.refusal) {
            EXPECT_TRUE(openedWindows().isEmpty()) << c.window;
            // value(0) gives a default message when none was shown, so a missing refusal fails
            // here without an out-of-range read.
            EXPECT_EQ(script.messages().value(0).caption, QStringLiteral("系统提示"));
        } else if (ui::isWindowRegistered(QLatin1String(c.window))) {
            EXPECT_EQ(openedWindows(), QStringList{QLatin1String(c.window)});
        }
    }
    // One right granted opens that window only: the rights are read per position.
    QString rights(32, QLatin1Char('0'));
    // The index counts from 0, so index 12 is the thirteenth position. The form and the login stay
    // as they were, so the click has to see the updated row.
    rights[12] = QLatin1Char('1'); // 13: the log
    execSql(QStringLiteral("update jxc_role set qtcz=? where r_sn='200001'"), {{QString(), rights}});
    openedWindows().clear();
    {
        ScriptedHooks script;
        f->btnLogClick();
        script.expectMessage(QStringLiteral("您没有权限进行备份/恢复数据库！"), ui::Ok, true);
        f->btnBackupClick();
    }
    EXPECT_EQ(openedWindows(), QStringList{QStringLiteral("TF_ViewLog")});
}

} // namespace
