/*
 * Appends the period controls to the caller's row and hands the new date edits back by reference;
 * a menu choice only calls chosen, so setting the dates is left to the caller.
 */
#include "accounts/period_row.h"
#include "foundation/period_menu.h"

#include "platform/ui/widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

void addPeriodRow(QWidget* parent, QBoxLayout* row, const QString& caption, const QString& n, ui::DateEdit*& from,
                  ui::DateEdit*& to, std::function<void(int)> chosen)
{
    row->addWidget(new QLabel(caption, parent));
    from = new ui::DateEdit(parent);
    from->setObjectName(QStringLiteral("tdate") + n + QStringLiteral("1"));
    to = new ui::DateEdit(parent);
    to->setObjectName(QStringLiteral("tdate") + n + QStringLiteral("2"));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("至"), parent));
    row->addWidget(to);
    auto* menu = makePeriodButton(parent, std::move(chosen));
    // Replaces the fixed name from makePeriodButton, so several rows in one window stay distinct:
    // n "2" gives btnMenu2.
    menu->setObjectName(QStringLiteral("btnMenu") + n);
    row->addWidget(menu);
}
