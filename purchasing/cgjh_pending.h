#pragma once
#include <QString>

// Writes on pending purchase receipts (jxc_jhd status 0 and their jxc_jhsp lines).
// Each runs in one transaction: all of it is written, or nothing.

// Deletes a pending receipt: header, the lines of every operator, and its contract.
void deletePendingCgjh(const QString& number);

// Deletes one line of a pending receipt and recomputes its amounts; the header goes
// with the last line. True when the receipt itself was removed.
bool deletePendingCgjhLine(qint64 lineId, const QString& number);

// Sets a pending receipt's payable amount from its lines (the discount goods left
// out) and, unless its rest goes to payables while the paid amount is kept apart
// (csCgje), its paid amount to the total of every line.
void updateCgjhShdjYfje(const QString& number);
