#pragma once
#include <QString>

// Audit of purchase returns (jxc_thd / jxc_thsp, numbers "CT"). Money amounts of a
// return are stored negative in its header; the ledger rows carry negative
// quantities and amounts. Each audit marks the header and posts it in one
// transaction, all or nothing.

// What an audited return stands for. CancelledRest: the return written when the
// unreceived rest of a purchase receipt is cancelled. Those goods never entered the
// current stock, so only the book stock (with its cost) falls, and the return is no
// purchase of the salesperson's.
enum class ThdPosting { Ordinary, CancelledRest };

// Posts an audited return: the salesperson's counter, cash journal, payables,
// invoice register, goods ledger, warehouse stock and goods totals, the log and
// the month's stock rows. The header must be marked audited already; throws
// db::DbError when its supplier, warehouse or salesperson no longer exists.
// The ledger rows carry the lines' link (id2) to the purchase lines they cancel.
void checkThd(const QString& number, ThdPosting kind = ThdPosting::Ordinary);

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
