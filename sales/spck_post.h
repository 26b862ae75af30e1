#pragma once
#include <QString>

// Goods issues (jxc_ckd / jxc_cksp, numbers "CK"): the goods that leave the warehouse
// against the lines of audited sales slips when sales has the goods-out step (csSpck).
// An issue line points at its slip line through id2 (the slip line's id). Every write
// here runs in one transaction, all or nothing; none of them shows anything: refusals
// come back as text for the window to show.

// --- drafts and lines -------------------------------------------------------------

// The number the operator may write lines under: the given one, or a fresh number of
// the date when another operator already holds lines under it.
QString ownSpckNumber(const QString& number, const QString& date);

// Moves the operator's drafts from one number to another.
void moveSpckDrafts(const QString& from, const QString& to);

// Appends one issue line for a slip line (the slip's number and the line's id).
void insertSpckLine(const QString& number, const QString& gSn, double sl, const QString& slipDjh, qint64 slipLineId);

// Moves the operator's picking basket onto the issue's lines and empties it.
void moveBasketToSpck(const QString& number);

// The first goods (by code) whose outstanding quantity on the slip, summed over its
// open lines, is more than the current stock of the warehouse; "" when all can go.
QString wholeSlipShortage(const QString& slipDjh, const QString& ckSn);

// Appends one line per open goods line of the slip, with its outstanding quantity.
// With replaceDrafts the operator's lines already under the number go first.
void takeWholeSlip(const QString& number, const QString& slipDjh, bool replaceDrafts);

// --- pending issues ---------------------------------------------------------------

struct SpckHeader {
    QString number;
    QString date;   // yyyy-MM-dd
    QString ckSn;
    QString khSn;
    QString uSn;
    QString note;
};

// Writes the pending header of the operator's lines under the number. When the number
// is held already (another operator's lines, or a saved issue), the operator's lines
// move to a fresh number of the date first, so that two issues never share one.
// Its total is the quantity of its goods lines. Without audit the log gets the line of
// a pending issue of logLines goods. Returns the number the issue was saved under.
QString saveSpck(const SpckHeader& h, int logLines, bool audit);

// Sets a pending issue's total quantity from its lines.
void recountSpck(const QString& number);

// Deletes a pending issue with the lines of every operator under its number.
void deletePendingSpck(const QString& number);

// Deletes one line of a pending issue and recounts it; the issue goes with its last
// line. True when the issue itself was removed.
bool deletePendingSpckLine(qint64 lineId, const QString& number);

// --- audit and un-audit -----------------------------------------------------------

// The refusal when some slip line would issue more than was sold, less what was
// issued and cancelled already; "" when the issue may be audited.
QString spckOverIssue(const QString& number);

// Audits an issue: lowers the current stock of its warehouse and the goods totals and
// raises the issued quantity of each slip line by the line's quantity. Writes no
// ledger row, book stock or money: the slip's audit booked the sale. An issue found
// audited already only loses the pending copies of its number. Returns the refusal of
// spckOverIssue (nothing written), else "".
QString checkSpckDj(const QString& number);

// Takes an audited issue back to pending: stock, goods totals and issued quantities
// rise again. The caller has run the refusals and the stock-take gate.
void unCheckSpck(const QString& number);

// The un-audit refusal when a cancellation's customer return shares a slip line with
// the issue; "" when there is none.
QString spckCancelledRefusal(const QString& number);

// --- the rest of a sales slip -----------------------------------------------------

// Cancels what has not been issued of the audited slip: the rest of each open line is
// booked as cancelled, and an audited customer return of those quantities (dated
// today) is written and posted, so that the book stock, the receivable and the
// invoice register fall back by it. Lines cancelled before are not returned again.
// Returns the return's number, "" when nothing was open (nothing written).
QString cancelSlipRest(const QString& slipDjh);
