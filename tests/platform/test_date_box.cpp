// The program's date and time boxes typed by hand: a click into a section and a person's
// digits, and a whole date typed over a selection. The box never takes or shows a date
// that was not typed.
#include "../support/key_entry.h"
#include "../support/scripted_hooks.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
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
