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

bool scanKeys(const QString& code, int gapMs)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return false;
    if (gapMs <= 0) {
        QTest::keyClicks(target, code);
    } else {
        for (QChar c : code) {
            QTest::qWait(gapMs);
            if (QWidget* now = QApplication::focusWidget())
                QTest::keyClick(now, c.toLatin1());
        }
    }
    // The code may have been refused (and the focus moved) before Return.
    target = QApplication::focusWidget();
    if (!target)
        return false;
    QTest::keyClick(target, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

void typeAsPerson(const QString& text, int gapMs)
{
    for (QChar c : text) {
        QTest::qWait(gapMs);
        QWidget* now = QApplication::focusWidget();
        if (!now)
            return;
        if (c == QLatin1Char('\r'))
            QTest::keyClick(now, Qt::Key_Return);
        else
            QTest::keyClick(now, c.toLatin1());
    }
}

void typeText(QWidget* target, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

} // namespace testing_support
