// Test programs run with a QApplication on the off-screen platform.
#include "platform/ui/qtchinese.h"
#include "platform/ui/scan_route.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    // as the program's start-up does: Qt's own dialogs and their words in Chinese
    ui::useChineseForQt();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
