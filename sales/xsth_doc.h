#pragma once
#include "foundation/docwin/return_entry.h"

#include <QString>

// Writes of the customer return window (jxc_xsthd / jxc_xsthsp, numbers "XT"). A
// return stores its header amounts negative and its line values positive. Each
// function that writes several rows runs in one transaction: all of it, or nothing.

using XsthHeader = docwin::ReturnEntry;

// Appends the pending header (status 0, rest on the customer's balance). With
// wholeFrom (a sales slip returned in full) marks that slip as returned by this
// return. With logLines >= 0 the log gets the line of a pending return of that many
// goods (a return audited on save gets the posting's line instead).
void saveXsthHeader(const XsthHeader& h, const QString& wholeFrom, int logLines);

// Moves the operator's drafts from one number to another.
void moveXsthDrafts(const QString& from, const QString& to);

// Deletes a pending return: header, the lines of every operator, and the mark of the
// sales slip it returned in full (that slip can be returned again).
void deletePendingXsth(const QString& number);

// Deletes one line of a pending return and recomputes its amounts; the return goes
// with its last line, as a deleted return does. True when the return was removed.
bool deletePendingXsthLine(qint64 lineId, const QString& number);

// Renames a pending return (header, lines, the mark of a slip returned in full) and
// sets its date.
void renameXsth(const QString& from, const QString& to, const QString& date);

// Sets a pending return's amount owed back from all its lines (the discount goods
// too) and its amount paid back likewise, unless the rest stays on the customer's
// balance while the paid amount starts at zero (csXsje).
void updateXsthShdjYfje(const QString& number);

// Moves the operator's picking basket onto the return's lines and empties it.
void moveBasketToXsth(const QString& number);

// One line's values as the line dialog takes them: price P, quantity Q, tax rate R
// (percent), tax-inclusive price T, retail price L and cost price C.
struct XsthLineValues {
    double dj = 0, sl = 0, tax = 0, taxdj = 0, lsj = 0, cbj = 0;
    // The money to the cent: the total T × Q, the amount P × Q (the total without tax),
    // the tax the rest of the total, the cost C × Q.
    double je() const;
    double zje() const;
    double taxje() const;
    double zcb() const;
};
// A new basket row of the goods (discount rate 1).
void addXsthBasketRow(const QString& gSn, const XsthLineValues& v);
void updateXsthBasketRow(qint64 id, const XsthLineValues& v);
// A draft line or a line of a pending return (its discount rate and total kept apart).
void updateXsthLine(qint64 id, const XsthLineValues& v);
// A basket row of the goods at quantity 1 and no tax, at the price the customer last
// paid for it (else the price of the customer's level), with the cost price in the
// warehouse.
void addXsthBasketGoods(const QString& gSn, const QString& khSn, const QString& ckSn);

namespace xsth {
// The audit of one pending return without a dialog: separates clashing numbers; a
// return found audited already only loses its pending copies (false); otherwise the
// mark, the removal of pending copies and the posting are written together (true).
bool checkDj(const QString& number);
} // namespace xsth

// The audit confirmed in the audit dialog: the paid-back amount as shown (positive),
// the note as typed and the account.
struct XsthCheck {
    double paid = 0;
    QString note;
    QString account;
};
bool saveXsthChecked(const QString& number, const XsthCheck& input);
