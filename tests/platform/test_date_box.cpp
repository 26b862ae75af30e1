// The program's date and time boxes typed by hand: a click into a section and a person's
// digits, and a whole date typed over a selection. The box never takes or shows a date
// that was not typed.
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Typed {
    const char* format;   // the box's display format
    const char* before;   // its value before, as shown
    int clickAt;          // the character clicked, -1: ctrl+a instead
    const char* keys;     // typed as a person, 60 ms a key
    const char* after;    // its value after, as shown ("" : as before)
};

const Typed kTyped[] = {
    // a click into the day, at its start, its middle and its end, then its two digits
    {"yyyy-MM-dd", "2026-12-14", 8, "13", "2026-12-13"},
    {"yyyy-MM-dd", "2026-12-14", 9, "13", "2026-12-13"},
    {"yyyy-MM-dd", "2026-12-14", 10, "05", "2026-12-05"},
    // the month: a digit no other can follow is the whole month
    {"yyyy-MM-dd", "2026-12-14", 6, "03", "2026-03-14"},
    {"yyyy-MM-dd", "2026-12-14", 5, "3", "2026-03-14"},
    // the year, then on into the month and the day
    {"yyyy-MM-dd", "2026-12-14", 2, "2025", "2025-12-14"},
    {"yyyy-MM-dd", "2026-12-14", 0, "20250708", "2025-07-08"},
    // a whole date over the selection, with and without separators
    {"yyyy-MM-dd", "2027-01-05", -1, "20261210", "2026-12-10"},
    {"yyyy-MM-dd", "2027-01-05", -1, "2026-12-10", "2026-12-10"},
    {"yyyy-MM-dd", "2027-01-05", -1, "2026-1-9\r", "2026-01-09"},
    // no such date, or a date not typed whole: the box keeps what it had
    {"yyyy-MM-dd", "2027-01-05", -1, "20260230", ""},
    {"yyyy-MM-dd", "2027-01-05", -1, "202612\r", ""},
    {"yyyy-MM-dd", "2026-01-31", 5, "02\r", ""},
    // times: the hour, the minutes, a whole time
    {"HH:mm:ss", "00:00:00", 0, "13", "13:00:00"},
    {"HH:mm:ss", "00:00:00", 1, "9", "09:00:00"},
    {"HH:mm:ss", "08:00:00", 4, "45", "08:45:00"},
    {"HH:mm:ss", "00:00:00", -1, "235959", "23:59:59"},
    {"HH:mm", "12:00", 3, "30", "12:30"},
    {"HH:mm:ss", "00:00:00", -1, "2460", ""},
};

TEST(DateBox, TakesAClickedSectionAndAWholeDateTypedByAPerson)
{
    testing_support::ScriptedHooks hooks;
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* date = new ui::DateEdit(&w);
    auto* time = new ui::TimeEdit(&w);
    auto* next = new QLineEdit(&w);
    lay->addWidget(date);
    lay->addWidget(time);
    lay->addWidget(next);
    w.resize(320, 120);
    testing_support::showActive(&w);

    for (const Typed& c : kTyped) {
        const QString format = QString::fromLatin1(c.format);
        QDateTimeEdit* box = format.startsWith(QLatin1Char('y')) ? static_cast<QDateTimeEdit*>(date) : time;
        SCOPED_TRACE(QStringLiteral("%1 %2 at %3: \"%4\"")
                         .arg(format, QLatin1String(c.before))
                         .arg(c.clickAt)
                         .arg(QString::fromLatin1(c.keys).replace(QLatin1Char('\r'), QLatin1String("⏎")))
                         .toStdString());
        box->setDisplayFormat(format);
        box->setDateTime(QDateTime(box == date ? QDate::fromString(QLatin1String(c.before), format) : QDate(2000, 1, 1),
                                   box == date ? QTime(0, 0) : QTime::fromString(QLatin1String(c.before), format)));
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_EQ(edit->text(), QLatin1String(c.before));
        next->setFocus();
        QApplication::processEvents();
        QStringList taken;
        const auto watch = QObject::connect(box, &QDateTimeEdit::dateTimeChanged, box, [&](const QDateTime& v) {
            taken << v.toString(format);
        });
        if (c.clickAt >= 0) {
            testing_support::clickAtCharacter(box, c.clickAt);
        } else {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        }
        ASSERT_TRUE(box->hasFocus());
        testing_support::typeAsPerson(QString::fromLatin1(c.keys), 60);
        next->setFocus();   // the cursor leaves the box
        QApplication::processEvents();
        QObject::disconnect(watch);
        const QString after = *c.after ? QLatin1String(c.after) : QLatin1String(c.before);
        EXPECT_EQ(box->dateTime().toString(format).toStdString(), after.toStdString());
        EXPECT_EQ(edit->text().toStdString(), after.toStdString());
        // on the way, each section it took is the one typed or the one it had
        const QRegularExpression sep(QStringLiteral("\\D"));
        const QStringList was = QString::fromLatin1(c.before).split(sep), typed = after.split(sep);
        for (const QString& t : taken) {
            const QStringList parts = t.split(sep);
            for (int i = 0; i < parts.size(); ++i)
                EXPECT_TRUE(parts[i] == was.value(i) || parts[i] == typed.value(i))
                    << "the box took " << t.toStdString() << ", which was not typed";
        }
    }
}

} // namespace

namespace {

// The options a box draws itself with (Qt keeps the call protected).
struct BoxLook : QDateTimeEdit {
    static constexpr auto init = &BoxLook::initStyleOption;
};

// The part of the box a press at `at` is on, by the style's own hit test: a date box with
// a calendar is drawn as an editable drop-down, a time box as a spin box.
QStyle::SubControl partAt(QDateTimeEdit* box, const QPoint& at)
{
    if (box->calendarPopup()) {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        return box->style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, at, box);
    }
    QStyleOptionSpinBox opt;
    (box->*BoxLook::init)(&opt);
    return box->style()->hitTestComplexControl(QStyle::CC_SpinBox, &opt, at, box);
}

// The buttons of the box: the calendar's arrow, a time box's up and down.
bool onButtons(QDateTimeEdit* box, const QPoint& at)
{
    const QStyle::SubControl part = partAt(box, at);
    return box->calendarPopup() ? part == QStyle::SC_ComboBoxArrow
                                : (part == QStyle::SC_SpinBoxUp || part == QStyle::SC_SpinBoxDown);
}

// A press and release of the left button at `at` of the box, on whatever is there.
void clickOnBox(QDateTimeEdit* box, const QPoint& at)
{
    QWidget* under = box->childAt(at);
    QWidget* target = under ? under : box;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(box, at));
}

} // namespace

// A press anywhere on a date or time box left of its buttons (its text, the frame between
// text and buttons, its top and bottom edges) only puts the cursor there: the value
// stays, at several widths, whichever section was clicked last. After a click right of
// the digits the digits typed are the last section (the day, the seconds).
TEST(DateBox, AClickNeverStepsTheDateAndAClickRightOfItsDigitsTypesTheLastSection)
{
    testing_support::ScriptedHooks hooks;
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* date = new ui::DateEdit(&w);
    auto* time = new ui::TimeEdit(&w);
    auto* other = new QLineEdit(&w);
    lay->addWidget(date, 0, Qt::AlignLeft);
    lay->addWidget(time, 0, Qt::AlignLeft);
    lay->addWidget(other);
    w.resize(420, 160);
    testing_support::showActive(&w);
    const QDateTime was(QDate(2026, 12, 14), QTime(18, 30, 0));

    for (QDateTimeEdit* box : {static_cast<QDateTimeEdit*>(date), static_cast<QDateTimeEdit*>(time)}) {
        const bool isDate = box == date;
        SCOPED_TRACE(isDate ? "the date box" : "the time box");
        auto* edit = box->findChild<QLineEdit*>();
        const auto shown = [box] { return box->dateTime().toString(box->displayFormat()).toStdString(); };
        const std::string before = was.toString(box->displayFormat()).toStdString();
        for (const int width : {box->minimumSizeHint().width(), 140, 220, 400}) {
            box->setFixedWidth(std::max(width, box->minimumWidth()));
            QApplication::processEvents();
            SCOPED_TRACE("width " + std::to_string(box->width()));
            for (const int lastClicked : {0, 9}) {   // the first section, the last
                box->setDateTime(was);
                testing_support::clickAtCharacter(box, std::min<int>(lastClicked, int(edit->text().size()) - 1));
                QTest::mouseClick(other, Qt::LeftButton);
                int pressed = 0;
                for (int y = 0; y < box->height(); ++y) {
                    for (int x = 0; x < box->width(); ++x) {
                        const QPoint at(x, y);
                        if (onButtons(box, at))
                            continue;   // the arrow drops the calendar down; a time box's buttons step it
                        clickOnBox(box, at);
                        ++pressed;
                        if (shown() != before) {
                            ADD_FAILURE() << "a press at " << x << "," << y << " made " << shown();
                            box->setDateTime(was);
                        }
                    }
                }
                EXPECT_GT(pressed, box->width() * box->height() / 2);
            }
            // a click on the top edge over the text, or in the text box, just right of
            // the digits; then two digits
            for (const bool onTheFrame : {true, false}) {
                SCOPED_TRACE(onTheFrame ? "the frame right of the digits" : "the text box right of the digits");
                box->setDateTime(was);
                testing_support::clickAtCharacter(box, 0);
                QTest::mouseClick(other, Qt::LeftButton);
                const int textEnd = edit->mapTo(box, QPoint(edit->contentsRect().left() + edit->textMargins().left() + 2 +
                                                                edit->fontMetrics().horizontalAdvance(edit->text()),
                                                            0))
                                        .x();
                const QPoint at(textEnd + 4, onTheFrame ? 0 : box->height() / 2);
                if (onButtons(box, at) || (!onTheFrame && at.x() >= edit->geometry().right()))
                    continue;   // the digits fill the box
                ASSERT_EQ(box->childAt(at) == nullptr, onTheFrame);
                clickOnBox(box, at);
                ASSERT_TRUE(box->hasFocus());
                EXPECT_EQ(shown(), before);
                testing_support::typeAsPerson(QStringLiteral("05"), 60);
                QTest::mouseClick(other, Qt::LeftButton);
                EXPECT_EQ(shown(), isDate ? "2026-12-05" : "18:30:05");
            }
        }
    }
}

namespace {

// The wheel rolled once (a notch up) over the box's text, as the window system sends it.
void rollWheelOver(QDateTimeEdit* box)
{
    auto* edit = box->findChild<QLineEdit*>();
    const QPoint at = edit->rect().center();
    QWheelEvent e(at, edit->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(edit, &e);
}

} // namespace

// The arrow keys and the wheel step the section the cursor is in, after a click or
// after typing; the wheel rolled over a box the cursor is not in changes nothing.
TEST(DateBox, ArrowsAndTheWheelStepOnlyTheSectionTheCursorIsIn)
{
    testing_support::ScriptedHooks hooks;
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* date = new ui::DateEdit(&w);
    auto* other = new QLineEdit(&w);
    lay->addWidget(date);
    lay->addWidget(other);
    w.resize(320, 120);
    testing_support::showActive(&w);
    const QDate day(2026, 11, 14);

    struct Case {
        const char* what;
        int clickAt;        // character clicked first, -1: ctrl+a
        const char* keys;   // typed as a person then
        bool wheel;         // the step: the wheel, else Up
        const char* after;
    } cases[] = {
        {"a click into the day, Up", 9, "", false, "2026-11-15"},
        {"a click into the month, the wheel", 6, "", true, "2026-12-14"},
        {"the day typed, Up", 9, "05", false, "2026-11-06"},
        {"a whole date typed, Up", -1, "20261210", false, "2026-12-11"},
        {"a whole date typed, the wheel", -1, "20261210", true, "2026-12-11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        date->setDate(day);
        // the year was the section last stepped or clicked
        testing_support::clickAtCharacter(date, 1);
        QTest::keyClick(date, Qt::Key_Up);
        QTest::keyClick(date, Qt::Key_Down);
        ASSERT_EQ(date->date(), day);
        QTest::mouseClick(other, Qt::LeftButton);
        if (c.clickAt >= 0) {
            testing_support::clickAtCharacter(date, c.clickAt);
        } else {
            date->setFocus();
            QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        }
        testing_support::typeAsPerson(QLatin1String(c.keys), 60);
        if (c.wheel)
            rollWheelOver(date);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(date->text().toStdString(), c.after);
    }

    // rolled over the box while the cursor is in another
    date->setDate(day);
    QTest::mouseClick(other, Qt::LeftButton);
    rollWheelOver(date);
    EXPECT_EQ(date->date(), day);
    EXPECT_TRUE(other->hasFocus());
}

// The calendar's arrow is right of the digits too: after a click on it, the digits a
// person types go into the day, whether typed at the calendar it dropped down (which
// alone read them as a year after a pause: "05" made 2005-12-14) or after Escape closed
// it. The cursor was in the year before.
TEST(DateBox, DigitsTypedAfterAClickOnTheArrowGoIntoTheDay)
{
    testing_support::ScriptedHooks hooks;
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* other = new QLineEdit(&w);
    auto* date = new ui::DateEdit(&w);
    lay->addWidget(other);
    lay->addWidget(date, 0, Qt::AlignLeft);
    lay->addStretch();
    date->setFixedWidth(160);
    w.resize(420, 320);
    testing_support::showActive(&w);
    QPoint arrow;
    for (int x = date->width() - 1; x >= 0 && arrow.isNull(); --x)
        if (onButtons(date, QPoint(x, date->height() / 2)))
            arrow = QPoint(x - 2, date->height() / 2);
    ASSERT_FALSE(arrow.isNull());

    for (const bool escapeFirst : {false, true}) {
        SCOPED_TRACE(escapeFirst ? "typed after Escape closed the calendar" : "typed at the calendar");
        date->setDate(QDate(2026, 12, 14));
        testing_support::clickAtCharacter(date, 1);
        QTest::mouseClick(other, Qt::LeftButton);
        clickOnBox(date, arrow);
        QWidget* calendar = QApplication::activePopupWidget();
        ASSERT_TRUE(calendar);
        if (escapeFirst) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_FALSE(QApplication::activePopupWidget());
            QTest::qWait(50);
            testing_support::showActive(&w);   // as the window system hands the window back
        }
        testing_support::typeAsPerson(QStringLiteral("05"), 100);
        QTest::qWait(1700);   // longer than the calendar waits before it takes what it was typed
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_TRUE(date->hasFocus());
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(date->date().toString(Qt::ISODate).toStdString(), "2026-12-05");
        if (QWidget* up = QApplication::activePopupWidget())
            up->hide();
    }
}
