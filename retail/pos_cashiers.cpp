/*
 * Fills a cashier box from the operators and reads the choice back as a name, with the code "-1"
 * of the all-cashiers item turned into an empty text.
 */
#include "retail/pos_cashiers.h"

#include "foundation/combos.h"
#include "platform/ui/widgets.h"

void fillCashierCombo(ui::ComboBoxSn& box, bool withAll)
{
    fillCxComboBoxSnWhere(box, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                          withAll ? QStringLiteral("所有收银员") : QString(),
                          QStringLiteral("where ifnull(r_sn,'')<>'' and ifnull(a_name,'')<>''"), QStringLiteral("id"),
                          QStringLiteral("a_name"));
    // The all-cashiers item comes last: after three operators it has index 3, count minus 1.
    box.setCurrentIndex(withAll ? box.count() - 1 : 0);
}

QString chosenCashier(const ui::ComboBoxSn& box)
{
    if (box.currentIndex() < 0)
        return QString();
    const QString sn = box.currentSn();
    return sn == QLatin1String("-1") ? QString() : sn;
}
