#pragma once
#include <QString>
#include <QStringList>

// The cash and bank journal (jxc_xjyh) and its accounts (jxc_yhzh) as plain postings
// over the data file. Each runs in one transaction: all of it is written, or nothing.
// Texts typed by the operator arrive here already trimmed and sanitised as stored.

namespace cash {

// Kind texts of the rows this journal writes itself.
inline const QString kPayOut = QStringLiteral("现金银行付款");   // XC, money out
inline const QString kPayIn = QStringLiteral("现金银行收款");    // XJ, money in
inline const QString kTransfer = QStringLiteral("现金银行转账"); // XZ, two legs
inline const QString kOpening = QStringLiteral("期初金额");
inline const QString kCash = QStringLiteral("现金");              // the built-in account

// A pay-out ("XC") or pay-in ("XJ") as the dialog holds it. The amount is as typed:
// a pay-out stores it negated, a pay-in as it is.
struct Entry {
    QString prefix;
    QString date;      // "yyyy-MM-dd"
    QString account;
    QString staff;
    double amount = 0;
    QString note;
};

// Adds a pending entry under a new number of its date; returns the number.
QString addEntry(const Entry& e);
// Rewrites a pending entry (date, staff, amount, account, note); number, kind and
// operator stay. False when the row is no longer pending (audited meanwhile).
bool modifyEntry(qint64 id, const Entry& e);
// Adds a pending transfer: the from-leg (-amount, note sanitised) and the to-leg
// (+amount, note as typed) under one new "XZ" number; returns the number.
QString addTransfer(const QString& date, const QString& fromAccount, const QString& toAccount, const QString& staff,
                    double amount, const QString& sanitisedNote, const QString& typedNote);

// Audits every row of the number and re-threads each row's account from its date.
void checkDj(const QString& djh);
// Returns every row of the number to pending and re-threads their accounts.
void unCheckDj(const QString& djh);
// Deletes every row of the number (pending rows take no part in balances).
void deleteDj(const QString& djh);
// Re-threads the named accounts from the date.
void recompute(const QStringList& accounts, const QString& fromDate);
// Every account name by id.
QStringList accountNames();

// --- accounts ---

// The account has journal rows other than its opening row (pending ones included).
bool hasBusiness(const QString& account);
// Another account (id other than exceptId, 0 for none) has the name or the type.
bool nameOrTypeTaken(const QString& name, const QString& type, qint64 exceptId = 0);

struct Account {
    QString type;
    QString name;
    QString note;
    double amount = 0;
    QString date;      // opening date, "yyyy-MM-dd" (add only)
};
// Adds the account with the next code and its audited opening row; returns the code.
QString addAccount(const Account& a);
// Changes the account of that id: type, name and note, and the opening amount when
// setAmount; renames the account in every journal row, document and record that
// names it (masteruse::renameAccount) and re-threads it from its opening date.
void modifyAccount(qint64 id, const Account& a, bool setAmount);
// Sets the opening amount of the account and of its opening row, re-threading the
// account from the opening date.
void setOpeningAmount(qint64 id, double amount);
// Deletes the account and its opening row.
void deleteAccount(qint64 id);

} // namespace cash
