#pragma once
#include <QString>

// Audit of purchase returns (jxc_thd / jxc_thsp, numbers "CT"). Money amounts of a
// return are stored negative in its header; the ledger rows carry negative
// quantities and amounts. Each audit marks the header and posts it in one
// transaction, all or nothing.

// Posts an audited return: the salesperson's counter, cash journal, payables,
// invoice register, goods ledger, warehouse stock and goods totals, the log and
// the month's stock rows. The header must be marked audited already; throws
// db::DbError when its supplier, warehouse or salesperson no longer exists.
void checkThd(const QString& number);

// Audits a pending return as it stands. False when it was found audited already
// (its pending copies are removed) or the stock shortage stopped it (a refusal, or
// No to the question when negative stock is allowed).
bool checkCgthDj(const QString& number);

// The audit confirmed in the audit dialog: the paid amount as shown (positive),
// the note as typed and the account.
struct CgthCheck {
    double paid = 0;
    QString note;
    QString account;
};
bool saveCgthChecked(const QString& number, const CgthCheck& input);
