#pragma once
#include <QString>

// Writes on pending sales slips (jxc_lsxsd status 0 and their jxc_lsxssp lines).
// Each runs in one transaction: all of it is written, or nothing.

// Deletes a pending slip: header, the lines of every operator, and its contract.
void deletePendingSpxs(const QString& number);

// Deletes one line of a pending slip and recomputes its amounts; the header goes
// with the last line. True when the slip itself was removed.
bool deletePendingSpxsLine(qint64 lineId, const QString& number);

// Sets a pending slip's receivable from its goods lines (the discount goods left
// out) and its received amount from every line, unless the rest stays on the
// customer's balance while the received amount is kept apart (csXsje).
void updateSpxsShdjYfje(const QString& number);
