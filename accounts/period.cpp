/*
 * Turns a numbered period choice into two dates and builds the menu button that offers the
 * choices. An entry's place in the menu list is the number passed to chosen, and it has to agree
 * with the cases of periodPresetDates, so entries and cases must be reordered together.
 */
#include "accounts/period.h"

#include <QMenu>
#include <QToolButton>

void periodPresetDates(int preset, QDate& from, QDate& to)
{
    const QDate t = QDate::currentDate();
    const QDate monthStart(t.year(), t.month(), 1);
    const QDate prevStart = monthStart.addMonths(-1);
    // Preset 0 and unknown numbers keep today for both ends; cases that set only from leave to at
    // today.
    from = to = t;
    switch (preset) {
    case 1: from = to = t.addDays(-1); break;
    case 2: from = to = t.addDays(-2); break;
    case 3: from = t.addDays(-7); break;
    case 4: from = prevStart; break;
    case 5: from = monthStart; break;
    // On 15 March 2024 this gives 1 February to 29 February, the day before 1 March, whatever the
    // month's length.
    case 6: from = prevStart; to = monthStart.addDays(-1); break;
    case 7: from = QDate(2010, 1, 1); break;
    default: break;
    }
}

QToolButton* makePeriodButton(QWidget* parent, std::function<void(int)> chosen)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btnMenu1"));
    button->setText(QStringLiteral("▼"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("PopupMenu_Date"));
    const QStringList items = {QStringLiteral("今天(&T)"), QStringLiteral("昨天(&U)"), QStringLiteral("前天(&V)"),
                               QStringLiteral("最近七天(&W)"), QStringLiteral("最近一月(&X)"), QStringLiteral("本月(&Y)"),
                               QStringLiteral("上月(&Z)"), QStringLiteral("所有时间(&A)")};
    for (int i = 0; i < items.size(); ++i) {
        // The separators split the entries into 0 to 2, 3 to 4 and 5 to 7 without shifting i.
        if (i == 3 || i == 5)
            menu->addSeparator();
        menu->addAction(items[i], button, [chosen, i] { chosen(i); });
    }
    button->setMenu(menu);
    return button;
}
