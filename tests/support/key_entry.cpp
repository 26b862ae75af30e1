#include "key_entry.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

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

std::function<int(QDialog*)> lineByKeys(std::function<void()> keys)
{
    return [keys](QDialog* d) {
        QWidget* under = QApplication::activeWindow();
        showActive(d);
        if (keys)
            keys();
        for (int i = 0; i < 10 && d->isVisible(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d->isVisible()) << "Return in the last box confirms the line";
        if (under)
            showActive(under);
        return d->result();
    };
}

} // namespace testing_support
