#pragma once
#include <QString>

// Goods receipts (jxc_rkd / jxc_rksp, numbers "RK"): the goods that physically arrive
// against the lines of audited purchase receipts when purchasing has the goods-in
// step (csSprk). A receipt line points at its purchase line through id2 (the
// purchase line's id). Every write here runs in one transaction, all or nothing;
// none of them shows anything: refusals come back as text for the window to show.

// --- drafts and lines -------------------------------------------------------------

// The number the operator may write lines under: the given one, or a fresh number of
// the date when another operator already holds lines under it.
QString ownCgrkNumber(const QString& number, const QString& date);

// Moves the operator's drafts from one number to another.
void moveCgrkDrafts(const QString& from, const QString& to);

// Appends one receipt line for a purchase line (id and number of that purchase line).
void insertCgrkLine(const QString& number, const QString& gSn, double sl, const QString& jSn, qint64 purchaseLineId);

// Moves the operator's picking basket onto the receipt's lines and empties it.
void moveBasketToCgrk(const QString& number);

// Appends one line per outstanding goods line of the purchase receipt jSn, with the
// quantity still to receive. With replaceDrafts the lines already under the number
// go first (the whole receipt of the outstanding list).
void takeWholeCgjh(const QString& number, const QString& jSn, bool replaceDrafts);

// --- pending receipts -------------------------------------------------------------

struct CgrkHeader {
    QString number;
    QString date;      // yyyy-MM-dd
    QString ckSn;
    QString ghsSn;
    QString uSn;
    QString note;
};

// Writes the pending header of the lines under the number, its total the quantity of
// every operator's goods lines under it. With audit it is audited at once (see
// checkCgrkDj; a refusal leaves it pending and comes back); otherwise the log gets
// the line of a pending receipt of logLines goods.
QString saveCgrk(const CgrkHeader& h, bool audit, int logLines);

// Sets a pending receipt's total quantity from its lines.
void recountCgrk(const QString& number);

// Deletes a pending receipt with the lines of every operator under its number.
void deletePendingCgrk(const QString& number);

// Deletes one line of a pending receipt and recounts it; the receipt goes with its
// last line. True when the receipt itself was removed.
bool deletePendingCgrkLine(qint64 lineId, const QString& number);

// --- audit and un-audit -----------------------------------------------------------

// The refusal when some purchase line would receive more than was purchased, less
// what was received and cancelled already; "" when the receipt may be audited.
QString cgrkOverReceipt(const QString& number);

// Audits a receipt: raises the current stock of its warehouse, the goods totals and
// the received quantity of each purchase line by the line's quantity. Writes no
// ledger row, book stock, cost or money. A receipt found audited already only loses
// the pending copies of its number. Returns the refusal of cgrkOverReceipt (nothing
// written), else "".
QString checkCgrkDj(const QString& number);

// Takes an audited receipt back to pending: stock, goods totals and received
// quantities fall again. The caller has run the refusals and the stock-take gate.
void unCheckCgrk(const QString& number);

// The un-audit refusal when a cancellation's return shares a purchase line with the
// receipt; "" when there is none.
QString cgrkCancelledRefusal(const QString& number);

// --- the rest of a purchase receipt ------------------------------------------------

// Cancels what has not arrived of the purchase receipt jSn: the rest of each
// outstanding line is booked as cancelled, and an audited purchase return of those
// quantities (dated today) is written and posted, so that the book stock, the
// payables and the invoice register fall by it. Returns the return's number, "" when
// nothing was outstanding (nothing written).
QString cancelCgjhRest(const QString& jSn);
