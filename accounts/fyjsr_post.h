#pragma once
#include <QString>

// The expense and income register (jxc_yyfy) as plain postings over the data file:
// entering, changing, auditing, un-auditing and deleting the rows the operators
// enter ("FY" expenses, "SR" income). Each runs in one transaction.

namespace fyjsr {

// The account choice that books an entry to no cash or bank account.
inline const QString kNoAccount = QStringLiteral("不记入账户");
inline const QString kExpenseKind = QStringLiteral("费用付款");
inline const QString kIncomeKind = QStringLiteral("收入收款");

// One entry as the dialog holds it; the amount is as typed (an expense is stored
// negated) and the note arrives sanitised.
struct Entry {
    bool income = false;
    QString date;      // "yyyy-MM-dd"
    QString type;      // the type's name
    QString uSn;       // handler
    QString deSn;      // department
    QString account;   // an account name or kNoAccount
    double amount = 0;
    QString note;
};

// Appends a pending entry under the next number of its prefix and date; returns it.
QString addEntry(const Entry& e);
// Rewrites the pending row of that id (date, type, handler, department, account,
// amount, note); its number, operator, kind and audit flag stay. False when the row
// is no longer pending.
bool modifyEntry(qint64 id, const Entry& e);

// Audits the pending rows of the number: each row booked to an account gets its
// "费用付款" or "收入收款" cash-journal row and the account is re-threaded from the
// row's date. False when no row of the number was pending.
bool checkFy(const QString& djh);
// Returns the audited rows of the number to pending, removes their cash-journal rows
// and re-threads those accounts. False when no row of the number was audited.
bool unCheckFy(const QString& djh);
// Deletes the pending rows of the number.
void deleteFy(const QString& djh);

// A number the entry dialogs hand out ("FY" or "SR"), as against the number of a
// document whose posting wrote the row (its cash-journal rows are that document's).
bool isEnteredNumber(const QString& djh);

} // namespace fyjsr
