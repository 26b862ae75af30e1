#pragma once
#include <QString>

// Un-audit of an audited purchase receipt ("CJ...") or purchase return ("CT..."),
// as offered by the purchase and return query. Refusals come first, each with its
// message, then the confirmation; the reversal itself runs in one transaction:
// stock and goods totals are taken back row by row, every posted row of the
// document is deleted, the running balances are re-threaded and the header is
// pending again. True when the document was un-audited.
bool unAuditCgDj(const QString& djh);
