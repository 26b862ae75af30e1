#pragma once
// The cashier statistics: what each cashier took on the point-of-sale receipts between
// two points in time, and the receipts of one cashier.
#include "platform/db/database.h"

#include <QString>

namespace pos {

// Receipts (returns not included) whose sale time lies between the two texts
// ("yyyy-MM-dd hh:mm:ss"), of the cashier ("" every cashier), one line per cashier
// name with an operator row: a_name, sn (the largest operator code of that name),
// yfje and sfje.
QString cashierTotalsSql(const QString& begin, const QString& end, const QString& cashier, db::Params& params);
// The receipts of one cashier between the two texts, newest first.
QString cashierReceiptsSql(const QString& begin, const QString& end, const QString& cashier, db::Params& params);

} // namespace pos
