#pragma once
#include "foundation/docwin/header_edit.h"

// The header of a pending sales slip (jxc_lsxsd) as its change-date dialog left it
// (partySn the customer).

// The first goods of the slip without a stock row in the warehouse; "" when none.
QString spxsGoodsMissingIn(const QString& number, const QString& ckSn);

// Rewrites the header, moves the lines of every operator to the new number and
// points the slip's contract at the new number and customer, all or nothing. The
// line amounts, prices, costs and the salesperson stay as they are.
void saveSpxsHeaderEdit(const docwin::HeaderEdit& e);
