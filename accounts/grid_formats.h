#pragma once
#include <QString>

// Number formats the accounts windows' grids share.
namespace acctfmt {
// The grid's own money format stands in for "￥,0.00;-￥,0.00".
inline const QString kMoney = QStringLiteral("#,##0.00");
// The statement windows' analysis tabs show plain amounts and quantities.
inline constexpr const char* kPlainMoney = "0.00";
inline constexpr const char* kQty = "0.##";
} // namespace acctfmt
