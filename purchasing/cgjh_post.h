#pragma once
#include <QString>

// Audit of purchase receipts (jxc_jhd / jxc_jhsp, numbers "CJ"). Each audit marks
// the header and posts it in one transaction: a failure anywhere leaves the
// document pending and the books untouched. The stock-take gate
// (checkPdBeforeAudit) is the pending list's to consult; the audit on save skips it.

// Posts an audited receipt to the books: cash journal, payables, invoice register,
// freight and packing expenses, goods ledger, warehouse stock, goods totals, the
// log, the month's stock rows and the salesperson's counter. The header must be
// marked audited already; throws db::DbError when its supplier, warehouse or
// salesperson no longer exists.
void checkJhd(const QString& jSn);

// Audits a pending receipt as it stands. False when it was found audited already
// (its pending copies are then removed and nothing is posted).
bool checkCgjhDj(const QString& djh);

// The audit confirmed in the audit dialog: settlement index (0 "按实付款结算",
// 1 the rest to payables), the paid amount, the note as typed and the account.
struct CgjhCheck {
    int jsfs = 1;
    double paid = 0;
    QString note;
    QString account;
};
bool saveCgjhChecked(const QString& number, const CgjhCheck& input);
