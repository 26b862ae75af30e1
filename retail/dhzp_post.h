#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Gift exchanges (prefix DH): draft lines in jxc_dhzp kept per operator under the
// number shown, the posting of a saved exchange, and the reversal of one posted
// line by the gift manager. Each posting writes all of its rows or none.

// The next exchange number of today.
QString newDhNumber();

// Adds one unit of the gift to the operator's draft under `djh`: the line's
// quantity rises by one, or a line is made at the gift's points. When another
// operator holds drafts under `djh`, the lines go under a fresh number, which is
// returned (else `djh`).
QString addDhzpGift(const QString& djh, const QString& gSn);
// Sets a draft line's quantity (above 0) and its points.
void setDhzpQty(qint64 lineId, double qty);
void deleteDhzpLine(qint64 lineId);
// Drops the operator's draft lines under the number.
void deleteDhzpDraft(const QString& djh);

// Points and quantity of the operator's lines under the number.
struct DhTotals {
    double jf = 0;
    double sl = 0;
};
DhTotals dhTotals(const QString& djh);

// Posts the operator's lines under `djh` as one exchange by the member (the walk-in
// member "100001" when hySn is empty) from the warehouse: header, the member's
// points, the expense at average cost, goods-ledger rows of kind "dh", stock,
// the log line and the month's stock totals. A line whose quantity or points are no
// finite number is refused as a db::Refusal naming the goods, with nothing written.
void saveDhd(const QString& djh, const QString& hySn, const QString& ckSn);

// Takes one posted line out of its exchange: header totals, the member's points,
// stock, the line's ledger row and its share of the expense; the header and its
// expense go with the last line.
void deleteDhzpPosted(qint64 lineId);

// Goods offered as gifts for points (gift goods of the goods master data).
void offerGift(const QString& gSn, double points);
void setGiftPoints(const QString& gSn, double points);
void withdrawGift(const QString& gSn);

// The exchange lines of a period (dh_dhrq from `begin` to the end of `end`), with
// their member, gift and warehouse. A member text matches card number or name, a
// gift text code, name or short code; an empty text matches every line.
QString zpglSearchSql(const QString& begin, const QString& end, const QString& memberText, const QString& giftText,
                      QList<QPair<QString, QVariant>>& params);
