#include "../support/program_folder.h"
#include "shell/tf_loading.h"

#include <QLabel>
#include <QProcess>
#include <QThread>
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
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath() + QStringLiteral("/jxc-test-runtime"));
    QDir().mkpath(env.value(QStringLiteral("XDG_RUNTIME_DIR")));
    QFile::setPermissions(env.value(QStringLiteral("XDG_RUNTIME_DIR")), QFileDevice::ReadOwner |
                              QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted());
    QThread::msleep(1500); // the splash is up; the lock is held

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(exe, {});
    ASSERT_TRUE(second.waitForStarted());
    EXPECT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

} // namespace
