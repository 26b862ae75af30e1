#pragma once
#include "foundation/docwin/return_entry.h"
#include "foundation/return_rest.h"

#include <QString>

// Writes of the purchase return window (jxc_thd / jxc_thsp). Each runs in one
// transaction: all of it is written, or nothing.

using CgthHeader = docwin::ReturnEntry;

// Appends the pending header; with wholeFrom (a purchase receipt returned in full)
// marks that receipt as returned by this return. With logLines >= 0 the log gets
// the line of a pending return of that many goods.
void saveCgthHeader(const CgthHeader& h, const QString& wholeFrom, int logLines);

// Copies the given lines of a purchase receipt (returnableLines: what is left to give
// back, its discount line too) onto a return as the operator's drafts: the purchased
// prices, the quantity left and its share of the amounts, no discount rate.
void copyReceiptToCgth(const QString& receipt, const QString& number, const ReturnRest& rest);

// Moves the operator's drafts from one number to another.
void moveCgthDrafts(const QString& from, const QString& to);

// Deletes a pending return: header, the lines of every operator, and the mark of a
// purchase receipt it returned in full.
void deletePendingCgth(const QString& number);

// Deletes one line of a pending return; the return goes with its last line.
// True when the return itself was removed.
bool deletePendingCgthLine(qint64 lineId, const QString& number);

// Renames a pending return (header and lines) and sets its date.
void renameCgth(const QString& from, const QString& to, const QString& date);

// Sets a pending return's payable amount (and its paid amount, unless the paid
// amount defaults to zero for its settlement mode) from the sum of its lines.
void updateCheckShdjYfje(const QString& number);

// Moves the operator's picking basket onto the return's lines and empties it.
void moveBasketToCgth(const QString& number);

// The basket row of a goods at the price the settings choose, quantity 1.
void addBasketGoods(const QString& gSn);

// Line arithmetic: price with tax, net amount, total, tax amount.
struct CgthLineValues {
    double dj = 0, sl = 0, tax = 0;
    double taxdj() const;
    double je() const;
    double zje() const;
    double taxje() const;
};
