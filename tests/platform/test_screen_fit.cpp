// Dialogs open with their frame, caption first, on the screen. Under X a dialog's first
// showing comes before the window manager has framed it: Qt centres it then, and the
// contents land where the frame's corner was meant to go, the title bar above them. The
// off-screen platform of the tests draws no frame, so every showing here is such a first.
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/screen_fit.h"
#include "../support/layout_check.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<QDialog> form(int height, QWidget* parent)
{
    auto f = std::make_unique<ui::BaseForm>(parent);
    f->setMinimumSize(900, height);
    f->resize(900, height);
    return f;
}

TEST(ScreenFit, EveryDialogOpensWithItsCaptionOnTheScreen)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(free.height(), 768) << "run on the smaller shop screen";
    // the main window as the program shows it, filling the screen
    QMainWindow main;
    main.showMaximized();
    QApplication::processEvents();

    struct Case {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Case cases[] = {
        {"a small window", [] { return form(300, nullptr); }},
        {"a window nearly as tall as the screen", [] { return form(680, nullptr); }},
        {"the tallest window that fits", [] { return form(720, nullptr); }},
        {"a tall window over the main window", [&] { return form(680, &main); }},
        {"a tall window asking for more than the screen", [] {
             auto f = form(400, nullptr);
             f->resize(900, 1000);   // its layout allows less
             return f;
         }},
        {"a message of many lines", [&] {
             QStringList lines;
             for (int i = 1; i <= 42; ++i)
                 lines << QStringLiteral("第%1行未导入：商品编号重复").arg(i);
             main.activateWindow();
             return std::unique_ptr<QDialog>(ui::newMessageBox({QStringLiteral("系统提示"), lines.join('\n')}));
         }},
        {"one of Qt's own dialogs", [] {
             auto d = std::make_unique<QDialog>();
             d->setMinimumSize(1000, 690);
             return d;
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> d = c.make();
        d->show();
        QApplication::processEvents();
        const QString off = testing_support::frameOffScreen(d.get());
        EXPECT_TRUE(off.isEmpty()) << c.what << ": " << off.toStdString();
        d->hide();
    }
}

} // namespace
