// A press on the frame of every date and time box of every window (the strip between
// its text and its arrow, its top and bottom edges) never changes its value, whichever
// section was clicked before; found by walking all windows and each page of their tabs.
#include "window_walk.h"
#include "../support/key_entry.h"
#include "platform/ui/baseform.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The options a box draws itself with (Qt keeps the call protected).
struct WalkedBoxLook : QDateTimeEdit {
    static constexpr auto init = &WalkedBoxLook::initStyleOption;
};

// The calendar's arrow of a date box, a time box's up and down buttons.
bool onBoxButtons(QDateTimeEdit* box, const QPoint& at)
{
    if (box->calendarPopup()) {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        return box->style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, at, box) == QStyle::SC_ComboBoxArrow;
    }
    QStyleOptionSpinBox opt;
    (box->*WalkedBoxLook::init)(&opt);
    const QStyle::SubControl part = box->style()->hitTestComplexControl(QStyle::CC_SpinBox, &opt, at, box);
    return part == QStyle::SC_SpinBoxUp || part == QStyle::SC_SpinBoxDown;
}

class FramePressWalk : public shell_test::VisitingHooks {
public:
    QSet<QString> windowsWithBoxes;
    int boxes = 0;

protected:
    void visit(QDialog* d) override
    {
        testing_support::showActive(d);
        QList<QTabWidget*> tabs = d->findChildren<QTabWidget*>();
        pressBoxesOf(d);
        for (QTabWidget* t : tabs) {
            for (int i = 0; i < t->count() && d->isVisible(); ++i) {
                if (!t->isTabEnabled(i) || !t->isVisible())
                    continue;
                t->setCurrentIndex(i);
                QApplication::processEvents();
                pressBoxesOf(d);
            }
        }
        d->hide();
    }

private:
    void pressBoxesOf(QDialog* d)
    {
        for (QDateTimeEdit* box : d->findChildren<QDateTimeEdit*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || !d->isVisible())
                continue;
            pressFrame(d, box);
        }
    }

    // The year (or hour) clicked, then every point of the frame pressed.
    void pressFrame(QDialog* d, QDateTimeEdit* box)
    {
        const QString where = QStringLiteral("%1 (%2 %3): %4").arg(opener, d->objectName(), d->windowTitle(), box->objectName());
        if (!seenBoxes.contains(box))
            ++boxes;
        seenBoxes.insert(box);
        windowsWithBoxes.insert(d->windowTitle());
        testing_support::clickAtCharacter(box, 1);
        const QDateTime was = box->dateTime();
        for (int y = 0; y < box->height() && d->isVisible(); ++y) {
            for (int x = 0; x < box->width(); ++x) {
                const QPoint at(x, y);
                if (box->childAt(at) || onBoxButtons(box, at))
                    continue;
                QTest::mouseClick(box, Qt::LeftButton, {}, at);
                if (box->dateTime() != was) {
                    faults << QStringLiteral("%1: a press at %2,%3 made %4")
                                  .arg(where)
                                  .arg(x)
                                  .arg(y)
                                  .arg(box->dateTime().toString(box->displayFormat()));
                    return;
                }
            }
        }
    }
    QSet<QDateTimeEdit*> seenBoxes;
};

using DateBoxWalk = shell_test::AdminWalkTest;

TEST_F(DateBoxWalk, APressOnTheFrameOfAnyDateBoxLeavesItsDate)
{
    FramePressWalk walk;
    shell_test::walkAllWindows(walk);
    EXPECT_GT(walk.boxes, 50) << "the walk reached the date boxes";
    for (const char* title : {"采购进货", "商品销售", "应收款登记", "费用及收入", "商品销售统计"})
        EXPECT_TRUE(walk.windowsWithBoxes.contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
