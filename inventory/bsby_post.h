#pragma once
#include <QString>

// Audit and un-audit of loss reports (jxc_bsd / jxc_bssp, kind "BS") and overflow
// reports (jxc_byd / jxc_bysp, kind "BY"). The kind of a number is its prefix.
namespace bsby {

// Audits the pending loss report: one "bs" ledger row per line (of every operator),
// stock, goods totals and month totals lowered, and the report's value booked as an
// audited expense. No shortage check: stock may turn negative. Costs stay as they
// are. Does nothing for an audited or unknown number. All or nothing.
void checkDJ(const QString& djh);
// The same for an overflow report: "by" rows, stock raised, the value an income.
void checkDJBy(const QString& djh);

// The query tab's un-audit of the selected report: the stock-take gate, a pending
// twin of the number (then only the list is reloaded: false), the confirmation,
// then unCheck. True when the report was reversed.
bool unAudit(const QString& djh);

// Reverses an audited report of either kind: stock, goods and month totals, the
// ledger rows, the expense or income row and the audit marks. Asks nothing.
void unCheck(const QString& djh);

} // namespace bsby
