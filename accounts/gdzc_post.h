#pragma once
#include <QString>

// Fixed assets as one money total: the single row of jxc_gdzc holds the opening
// value and the running total, jxc_zcmx one row per movement. Each posting writes
// its movement and the total in one transaction.

namespace gdzc {

inline const QString kIncrease = QStringLiteral("资产增加");
inline const QString kDecrease = QStringLiteral("资产减少");
inline const QString kOpening = QStringLiteral("期初资产");

// An increase (or, with decrease, a decrease) of the amount as typed, dated today;
// returns the movement's id.
qint64 addMovement(bool decrease, double amount, const QString& sanitisedNote, const QString& handler);
// The opening value: both totals become the amount and one more opening row is
// written, dated today. False, writing nothing, once an increase or decrease exists.
bool setOpening(double amount);
// An increase or decrease was entered: the opening value is closed.
bool hasMovements();

} // namespace gdzc
