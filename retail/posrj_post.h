#pragma once
#include <QString>

// The daily close of the till: every receipt and return not yet closed, summed per
// sale day and goods into one "RJ" document (jxc_rjd / jxc_rjsp), its number stamped
// in pos_rjid of those receipts and returns and of the sales slips and customer
// returns with the same numbers. One transaction: the stamps and the sums cover the
// same documents even while the till keeps writing.

// There is a receipt or return without a close.
bool hasOpenPosDocs();
// The condition on pos_rjid of a receipt or return without a close.
QString posOpenCondition();

// Closes under the number (a fresh one is taken when another close took it meanwhile)
// for the operator on the day ("yyyy-MM-dd"). Returns the number written, or "" when
// nothing was open, in which case nothing is written.
// Quantities and amounts are net: returns subtract both.
QString postPosDailyClose(const QString& djh, const QString& operatorName, const QString& day);
