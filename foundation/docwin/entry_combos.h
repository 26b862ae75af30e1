#pragma once
// The header boxes an entry tab fills alike as it starts a document.
#include <QString>

namespace ui { class ComboBoxSn; }

namespace docwin {

// The warehouses the operator may enter documents for: every one, or only those bound
// to the operator when the setting binds operators to warehouses (the administrators
// see all). The default warehouse is chosen, else the first.
void fillEntryWarehouses(ui::ComboBoxSn& box);

// The payment accounts, the first chosen.
void fillAccounts(ui::ComboBoxSn& box);

// Opens a picker window that writes back into the window named by `from` ("jh", "xs").
void openPickerFrom(const QString& from, const QString& window);

} // namespace docwin
