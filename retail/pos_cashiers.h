#pragma once
// The cashier choice of the point-of-sale windows.
#include <QString>

namespace ui { class ComboBoxSn; }

// Operators with a role and a name (jxc_admin by id), each item's code being the name;
// with `withAll` the item "所有收银员" (code "-1") comes last and is selected,
// otherwise the first operator is.
void fillCashierCombo(ui::ComboBoxSn& box, bool withAll);
// The cashier chosen in the box: "" for "所有收银员" or no item.
QString chosenCashier(const ui::ComboBoxSn& box);
