#pragma once
#include <QString>

// Audit and un-audit of stock transfers (jxc_kcdbd / jxc_dbsp, kind "DB").
namespace kcdb {

// Audits the pending transfer of the number: marks the newest header audited, posts
// every line into the goods ledger twice (entering ck_in, leaving ck_out), moves
// both warehouses' stock and month totals and re-prices the entering side. Asks
// or refuses on a stock shortage of the leaving warehouse; does nothing when the
// newest header is already audited. All or nothing.
void checkDj(const QString& djh);

// The query tab's un-audit of the selected transfer: the stock-take gate, a
// pending twin of the number (then only the list is reloaded: false), the
// confirmation, then unCheck. True when the transfer was reversed.
bool unAudit(const QString& djh);

// Reverses an audited transfer: stock, costs and month totals of both sides, the
// ledger rows and the audit marks. All or nothing; asks nothing.
void unCheck(const QString& djh);

} // namespace kcdb
