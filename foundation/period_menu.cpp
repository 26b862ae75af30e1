/*
 * Links menu positions to dates: the button hands the chosen position to its callback, and
 * periodPresetDates turns such a position into a range ending on or before the current day.
 */
#include "foundation/period_menu.h"
#include "foundation/period.h"

#include <QMenu>
#include <QToolButton>

void periodPresetDates(int preset, QDate& from, QDate& to)
{
    // Clamped before the cast, so -1 gives today and 9 all time.
    const Period p = presetPeriod(PeriodPreset(qBound(0, preset, 7)), QDate::currentDate());
    from = p.begin;
    to = p.end;
}

QToolButton* makePeriodButton(QWidget* parent, std::function<void(int)> chosen)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("btnMenu1"));
    button->setText(QStringLiteral("▼"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("PopupMenu_Date"));
    const QStringList items = periodMenuItems();
    for (int i = 0; i < items.size(); ++i) {
        // Separators do not count in i.
        if (i == 3 || i == 5)
            menu->addSeparator();
        menu->addAction(items[i], button, [chosen, i] { chosen(i); });
    }
    button->setMenu(menu);
    return button;
}
