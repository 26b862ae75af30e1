#pragma once
#include <QString>

// Number formats the accounts windows' grids share.
namespace acctfmt {
// "￥,0.00;-￥,0.00": the grid writes the minus sign before the currency sign.
inline const QString kMoney = QStringLiteral("￥#,##0.00");
// The statement windows' analysis tabs show plain amounts and quantities.
inline constexpr const char* kPlainMoney = "0.00";
inline constexpr const char* kQty = "0.##";
} // namespace acctfmt
