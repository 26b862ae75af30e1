// Test programs run with a QApplication on the off-screen platform, on the smaller of a
// shop's two screens (1366x768) unless the run names a screen of its own: windows open
// at their sizes there, as a clerk sees them. The screens draw no window frames, as X
// before the window manager has framed a window the first time it shows.
#include "platform/ui/qtchinese.h"
#include "platform/ui/scan_route.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" JXC_SOURCE_DIR "/tests/support/screen_1366x768.json");
    ui::Application app(argc, argv);
    // as the program's start-up does: Qt's own dialogs and their words in Chinese
    ui::useChineseForQt();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
