#include "key_entry.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing_support {

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
    QApplication::processEvents();
}

bool scanKeys(const QString& code)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return false;
    QTest::keyClicks(target, code);
    // The code may have been refused (and the focus moved) before Return.
    target = QApplication::focusWidget();
    if (!target)
        return false;
    QTest::keyClick(target, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

void typeText(QWidget* target, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

} // namespace testing_support
