/*
 * Covers the start of the program: the splash steps, the rule of one instance per session, and a
 * start with a data file that is missing or unreadable. The splash test calls the timer handler
 * itself instead of waiting for ticks. The single instance test runs the real executable twice in
 * a private runtime directory, while the data file test calls startDataModule in this process.
 */
#include "../support/program_folder.h"
#include "shell/tf_loading.h"

#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Splash, StepsOncePerTickAndClosesOnTheThird)
{
    TF_Loading s;
    s.formActivate();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("衡舟雁栖账簿通管理系统"));
    EXPECT_EQ(s.lMsg->text(), QStringLiteral("正在装载系统......"));
    EXPECT_EQ(s.Timer1->interval(), 1000);
    s.Timer1Timer();
    EXPECT_EQ(s.lMsg->text(), QStringLiteral("正在设置环境参数......"));
    testing_support::saveScreenshot(&s, QStringLiteral("splash"));
    s.Timer1Timer();
    EXPECT_EQ(s.lMsg->text(), QStringLiteral("系统即将启动......"));
    // Two ticks only change the text; the result stays 0 until the third accepts the dialog and
    // stops the timer.
    EXPECT_EQ(s.result(), 0);
    s.Timer1Timer();
    EXPECT_EQ(s.result(), int(QDialog::Accepted));
    EXPECT_FALSE(s.Timer1->isActive());
}

// The real program: a second start in the same session ends at once, silently.
TEST(Program, SecondStartEndsAtOnce)
{
    const QString exe = testing_support::programDir() + QStringLiteral("jxc");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QTemporaryDir runtime; // a session of its own, so parallel runs never meet
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Access for the owner alone, as is the convention for a runtime directory.
    QFile::setPermissions(env.value(QStringLiteral("XDG_RUNTIME_DIR")), QFileDevice::ReadOwner |
                              QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    // wait until the first instance holds the lock (a loaded machine may take a while)
    const QString lockFile = env.value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/clkupra.lock");
    // Polls for up to 300 times 100 ms, about 30 seconds. Starting the second process before the
    // lock exists could make it the first instance.
    for (int i = 0; i < 300 && !QFileInfo::exists(lockFile); ++i)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(lockFile));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    ASSERT_TRUE(second.waitForStarted());
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    // The second start must leave the running instance undisturbed.
    EXPECT_EQ(first.state(), QProcess::Running);
    // Nothing else ends the first instance; waiting for it lets it be gone before its runtime
    // directory is removed.
    first.kill();
    first.waitForFinished();
}

} // namespace

#include "../support/scripted_hooks.h"
#include "foundation/datamodule.h"
#include "foundation/para.h"
#include "shell/startup.h"

namespace {

TEST(Program, MissingOrUnreadableDataFileShowsErrorAndGoesOn)
{
    // The first pass has no data file, the second one holding 8192 equal bytes, which is no
    // database.
    for (bool garbage : {false, true}) {
        QTemporaryDir dir;
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        if (garbage) {
            // Lives in this block only, so it is closed and its bytes are written before
            // startDataModule looks at the file.
            QFile f(dir.path() + QStringLiteral("/data/jxc.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, '\x7f'));
        }
        setAppDir(dir.path());
        testing_support::ScriptedHooks script;
        script.expectMessage(QStringLiteral("jxc.mdb"));
        EXPECT_FALSE(startDataModule());
        // value(0) gives a default entry when no message came, so the check fails instead of
        // reading past the list.
        EXPECT_EQ(script.messages().value(0).icon, ui::Icon::Error);
        EXPECT_FALSE(DM().ADOConn.isOpen());
        // Expects the file to exist exactly when the test wrote it: not created in the first pass,
        // not removed in the second.
        EXPECT_EQ(QFileInfo::exists(dir.path() + QStringLiteral("/data/jxc.mdb")), garbage)
            << "a missing data file must not be created";
        // The module exists even after a failed start, so it is deleted before the next pass
        // begins.
        delete F_DataModule;
    }
}

} // namespace
