#pragma once
// Opening stock: the stock row, the goods totals, the month totals and the opening
// row of the goods ledger ("qc", no number, supplier "期初建账") of a goods in a
// warehouse. Each action writes all of its rows or none.
#include "inventory/stockwin_common.h"

#include <QString>

namespace qcjz {

// The goods had business in the warehouse: a ledger row of it there with a number.
bool hadBusiness(const QString& gSn, const QString& ckSn);

// Opens the goods in the warehouse with q pieces at the cost c: stock row, goods
// totals and prices, month totals and the opening ledger row. False (nothing
// written) when the goods already has a stock row there.
bool addOpening(const QString& gSn, const QString& ckSn, const QString& ckName, double q, double c);

// Changes the opening of a goods without business in the warehouse to q pieces at
// the cost c. False (nothing written) when it had business or has no stock row.
bool modifyOpening(const QString& gSn, const QString& ckSn, double q, double c);

// Removes the goods' stock row and opening ledger row from the warehouse and takes
// its stock out of the goods and month totals; logs the deletion.
void deleteOpening(const QString& gSn, const QString& ckSn, const QString& gName);

// Opens every goods (of the class, or all when classCode is null) that has no stock
// row in the warehouse with q pieces at its preset purchase price. The number opened.
int batchOpening(const QString& ckSn, const QString& ckName, double q, const QString& classCode, bool allGoods,
                 const stockwin::ProgressFn& progress = {});

} // namespace qcjz
