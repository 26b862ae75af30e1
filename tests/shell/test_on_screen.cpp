// Every window opens on the shop's screen with its caption in reach: each registered
// window the first time its opener shows it, with its frame (title bar first) inside
// the screen. test_shell_screen runs it on 1600x1000 and test_shell_screen_1366 on
// 1366x768, on screens that draw no frame, as X at a window's first showing, and
// test_shell_x_* under X with a window manager, read once the window manager has framed
// and placed the window; pictured under JXC_SCREENSHOT_DIR as onscreen_<width>_<window>.
#include "admin_default_look.h"
#include "window_walk.h"
#include "../support/layout_check.h"
#include "../support/program_folder.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/screen_fit.h"
#include "shell/allwindows.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// Shows each modal window instead of running it and notes where its frame stands;
// questions get the answer that changes nothing, file and printer dialogs are cancelled.
class PlaceHooks : public shell_test::WalkingHooks {
public:
    QString opener;
    QStringList offScreen;
    int windows = 0;

    int execDialog(QDialog* d) override
    {
        d->show();
        testing_support::settle(d);
        ++windows;
        const QRect free = d->screen()->availableGeometry();
        if (const QString off = testing_support::frameOffScreen(d); !off.isEmpty())
            offScreen << QStringLiteral("%1 -> %2 \"%3\": %4").arg(opener, testing_support::widgetName(d), d->windowTitle(), off);
        QString key = opener + QStringLiteral("_") + d->windowTitle();
        key.replace(QRegularExpression(QStringLiteral("[^\\w\\x{4e00}-\\x{9fff}]+")), QStringLiteral("_"));
        testing_support::saveScreenshot(d, QStringLiteral("onscreen_%1_%2").arg(free.width()).arg(key));
        d->hide();
        return QDialog::Rejected;
    }
};

using OnScreen = shell_test::WindowWalkTest<PlaceHooks>;

TEST_F(OnScreen, EveryWindowOpensWithItsCaptionOnTheScreen)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    if (free.width() < 1280 || free.height() < 720)
        GTEST_SKIP() << "a screen of " << free.width() << "x" << free.height()
                     << " is smaller than a shop's; test_shell_screen and test_shell_screen_1366 run this";
    for (const QString& name : ui::registeredWindows()) {
        hooks.opener = name;
        ui::openWindow(name);
    }
    EXPECT_GT(hooks.windows, 100) << "the registered windows were opened";
    EXPECT_TRUE(hooks.offScreen.isEmpty()) << hooks.offScreen.join(QLatin1Char('\n')).toStdString();
}

} // namespace
