#pragma once
// Till cash in and out: one row of jxc_crk per entry. An entry is final when it is
// written: no audit, no change, no cash-journal row and no log line.
#include "platform/db/database.h"

#include <QString>

struct CrkEntry {
    QString flag;      // "r" cash in, "c" cash out
    QString number;    // the number the dialog showed
    double amount = 0; // as entered (a negative amount is a correction and is kept)
    QString cashier;   // whose till
};

// "RK" for cash in, "CK" for cash out.
QString crkPrefix(const QString& flag);
// The next number of the prefix for today, counted within jxc_crk only (goods receipts
// and issues use the same prefixes in their own tables).
QString newCrkNumber(const QString& flag);
bool crkNumberUsed(const QString& number);

// Writes the entry dated today, made by loginAName, in one transaction. When its number
// was taken meanwhile (another operator, or the till writing its own entries), the
// entry takes the next free number instead. Returns the number written.
QString postCrkEntry(const CrkEntry& e);

// The largest amount the dialog takes.
inline constexpr double kMaxCrkAmount = 999999999.99;

enum class CrkAmountCheck { Ok, NotANumber, Zero, TooLarge };
// A typed amount: a decimal number with an optional sign, currency sign and thousands
// separators, rounded to the fen. Letters, "nan" and "inf" are no numbers.
CrkAmountCheck readCrkAmount(const QString& text, double& out);
// The message of a failed check ("金额不能为0，请重新输入！" ...).
QString crkAmountMessage(CrkAmountCheck check);

// The list of entries between the begin date and the end text (the end date with its
// time), of the cashier ("" every cashier), newest first: id, gl_djh, crk_rq, rkje,
// ckje, dnote ("POS 入款" / "POS 出款"), a_name, a_name2.
QString crkListSql(const QString& begin, const QString& end, const QString& cashier, db::Params& params);
