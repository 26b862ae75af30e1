#pragma once
// The lists the goods purchase statistics and the salesman purchase statistics both show:
// the purchase rows of the goods ledger and the purchase summary per goods, with what the
// operator's rights hide in them.
#include <QList>

namespace ui { class DataGrid; struct ColumnSpec; }

namespace stats {

// The purchase rows after the window's own leading columns (number, date, supplier,
// goods, warehouse): unit, price, quantity, amount, tax rate, price with tax, tax,
// total, author, publisher and clerk.
QList<ui::ColumnSpec> purchaseRowColumns(QList<ui::ColumnSpec> head);
// The purchase summary per goods (Q_GHZ).
QList<ui::ColumnSpec> purchaseGoodsColumns();

// Prices and totals are shown with the right to see cost prices, the tax columns when
// purchases carry tax.
void applyPurchaseRowRights(ui::DataGrid& grid, bool cost, bool tax);
void applyPurchaseGoodsRights(ui::DataGrid& grid, bool cost, bool tax);

} // namespace stats
