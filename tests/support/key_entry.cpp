/*
 * Feeds key and mouse events to widgets so that tests drive a window through its own event
 * handling. The keyboard helpers other than typeText send to whatever has the focus, so a window
 * is first made active with showActive. A scan is sent at once with made-up time stamps, while
 * typed text takes real time between its keys; the mouse helpers work out a point from the
 * widget's geometry.
 */
#include "key_entry.h"
#include "platform/ui/scan_route.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QtTest/qtestspontaneevent.h>
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
    QApplication::processEvents();
}

namespace {

// The scanner's own clock: its keys carry the times a window system stamps on them, so
// the program reads their real spacing however busy the machine running the tests is.
ulong g_deviceClock = 0;

// The focus is looked up for the press and again for the release, since a press may move it; the
// release then goes to the new widget, and nothing is sent once no widget has the focus.
void stampedKey(Qt::Key key, const QString& text, ulong stamp)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWidget* to = QApplication::focusWidget();
        if (!to)
            return;
        QKeyEvent e(type, key, Qt::NoModifier, text);
        e.setTimestamp(stamp);
        // Marked as coming from the window system, which a handler can ask through spontaneous().
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(to, &e);
    }
}

} // namespace

bool scanKeys(const QString& code, int gapMs)
{
    if (!QApplication::focusWidget())
        return false;
    // A scanner's keys come in one burst, `gapMs` apart by their stamps, as a window
    // system hands on keys queued while the program was busy.
    g_deviceClock = std::max<ulong>(g_deviceClock + 10000, ulong(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff));
    for (QChar c : code) {
        // With a gap of 5, the code "AB" is stamped 5 and 10 past the start and Return 15; a gap
        // of 0 or less gives all keys one stamp.
        g_deviceClock += ulong(std::max(gapMs, 0));
        const QChar upper = c.toUpper();
        // Qt's letter keys have the codes of the capitals, so "a" goes as Qt::Key_A while its text
        // stays "a".
        stampedKey(Qt::Key(upper.unicode()), QString(c), g_deviceClock);
    }
    // The code may have been refused (and the focus moved) before Return.
    if (!QApplication::focusWidget())
        return false;
    g_deviceClock += ulong(std::max(gapMs, 0));
    stampedKey(Qt::Key_Return, QStringLiteral("\r"), g_deviceClock);
    QApplication::processEvents();
    return true;
}

void typeAsPerson(const QString& text, int gapMs)
{
    for (QChar c : text) {
        QTest::qWait(gapMs);
        // Asked after the wait, during which events run and the focus may move.
        QWidget* now = QApplication::focusWidget();
        if (!now)
            return;
        if (c == QLatin1Char('\r'))
            QTest::keyClick(now, Qt::Key_Return);
        else
            QTest::keyClick(now, c.toLatin1());
    }
    // A key at a figure box or a button reaches it once the route knows a person typed.
    QTest::qWait(ui::kScanKeyGapMs + 20);
    (void)QTest::qWaitFor([] { return ui::heldKeys() == 0; }, 2000);
}

void typeText(QWidget* target, const QString& text)
{
    // A character outside ASCII goes as Key_unknown and is carried by its text alone.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, c.unicode() < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

std::function<int(QDialog*)> lineByKeys(std::function<void()> keys)
{
    return [keys](QDialog* d) {
        // Taken before the dialog is shown, which changes the active window.
        QWidget* under = QApplication::activeWindow();
        showActive(d);
        if (keys)
            keys();
        if (QWidget* f = QApplication::focusWidget())
            QTest::keyClick(f, Qt::Key_F5);
        EXPECT_FALSE(d->isVisible()) << "F5 confirms the line";
        if (under)
            showActive(under);
        return d->result();
    };
}

void clickAtCharacter(QWidget* box, int index)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit)
        edit = box->findChild<QLineEdit*>();
    ASSERT_TRUE(edit) << "no text in " << box->metaObject()->className();
    const QRect r = edit->contentsRect().marginsRemoved(edit->textMargins());
    // Measured from the start of the text, so it holds while the box is not scrolled: at index 2
    // with digits 7 wide, the text before takes 14.
    const int x = r.left() + 2 + edit->fontMetrics().horizontalAdvance(edit->text().left(index));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x + 2, r.center().y()));
}

void doubleClickRow(QTableView* view, int row)
{
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        // On a release the button is named as the cause but no longer among those held.
        QMouseEvent e(t, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    }
}

QWidget* lastInputBox(QWidget* window)
{
    QWidget* last = nullptr;
    // The focus chain is a ring, so coming back to the window ends the walk.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        QWidget* box = w;
        // The inner editor of a spin or choice box counts as the whole box.
        if (QWidget* p = w->parentWidget(); p && (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)))
            box = p;
        const bool input = qobject_cast<QLineEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box) ||
                           qobject_cast<QComboBox*>(box);
        if (input && window->isAncestorOf(box) && box->isVisible() && box->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            last = box;
    }
    return last;
}

} // namespace testing_support
