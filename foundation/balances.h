#pragma once
#include <QString>

// Running balances of the money ledger (jxc_ysyfk), the invoice register
// (jxc_fpdjb, confirmed rows only) and the cash journal (jxc_xjyh, audited rows
// only). Rows of one party or account are ordered by date, then id. The resets run
// inside the caller's transaction (their own guard nests as a savepoint).

// k_ljje of the party's latest row dated on or before the date ("0" when none);
// a beforeId other than "0" (or empty) counts only rows with a smaller id.
QString getYsyfLjjeAt(const QString& partnerSn, const QString& kType, const QString& beforeId, const QString& dateText);
// The party's current balance rounded to two decimals, "0" when none.
QString getYsyfYe(const QString& partnerSn, const QString& kType);
// Re-threads the party's ledger from the date on and copies the last balance to the
// customer (kh_lwje) or supplier (ghs_lwje) row.
void resetYsyfLjje(const QString& partnerSn, const QString& kType, const QString& fromDate);

QString getFpLjjeAt(const QString& partnerSn, const QString& fpType, const QString& beforeId, const QString& dateText);
void resetFpLjje(const QString& partnerSn, const QString& fpType, const QString& fromDate);

// The account's current balance over audited rows, "0" when none.
QString getXjyhYe(const QString& account);
void resetXjyhLjje(const QString& account, const QString& fromDate);

// Enters or changes a supplier's opening payable (one jxc_ghsfk row per supplier).
void saveGhsQcyf(const QString& ghsSn, const QString& amountText, const QString& note);
