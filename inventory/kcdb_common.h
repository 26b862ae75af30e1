#pragma once
// Small pieces the transfer window and its dialogs share.
#include <QDate>
#include <QString>

namespace ui { class ComboBoxSn; class DataGrid; }

namespace kcdbui {

// Negative stock is refused outright ("0" or "False"; an empty flag allows it).
bool negativeStockRefused();
// Transfers are valued at the sale price.
bool valuedAtSalePrice();
// Operators are bound to warehouses and this one is no administrator.
bool boundToWarehouses();
// The SQL condition that keeps the warehouse column `ckColumn`'s rows the operator
// is bound to; binds the operator code as parameter ?n. "" when not bound.
QString bindingCondition(const QString& asnColumn, int n);

// Refills a warehouse box with all warehouses by id (only the bound ones when bound),
// with an "all" item first when given and not bound.
void fillWarehouses(ui::ComboBoxSn& box, const QString& allItem = QString());

// Price columns of a line grid: 单价/总金额 at cost only with the cost right, or 售价.
void setPriceColumns(ui::DataGrid& grid, const QString& djField, const QString& sjField, const QString& zjeField);

// Period presets of the query tab, in menu order (今天 ... 所有时间).
void periodPresetDates(int preset, QDate& from, QDate& to);

} // namespace kcdbui
