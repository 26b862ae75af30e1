#pragma once
#include <QString>

// Goods lines of a purchase receipt (jxc_jhsp) and the picking basket
// (jxc_tempspxf) as the receipt window and its dialogs write them.

// One line as typed: price without tax and discount, quantity, discount factor
// (1 none), tax rate in percent, tax-inclusive price and the line total.
struct JhLine {
    double dj = 0;
    double sl = 0;
    double dzl = 1;
    double tax = 0;
    double taxdj = 0;
    double zje = 0;

    // A line whose amounts all follow from price, quantity, discount and tax.
    static JhLine of(double dj, double sl, double dzl = 1, double tax = 0);
    // The net amount (tax excluded) and the tax, to the cent, adding up to the total.
    double je() const;
    double taxje() const;
};

// The price a new purchase line starts from: the goods' average purchase price,
// its last purchase price with csCgdj "1", its preset price with "2".
double defaultPurchasePrice(const QString& gSn);

// Received quantity of a new line: all of it, or none while goods come in through
// goods receipts (csSprk on).
double receivedQty(double sl);

// Writes a draft line of the current operator under the number.
void insertJhspLine(const QString& jSn, const QString& gSn, const JhLine& l);
// Rewrites the amounts of a line (draft or pending) by id.
void updateJhspLine(qint64 id, const JhLine& l);
// The same for the current operator's basket.
void insertBasketRow(const QString& gSn, const JhLine& l);
void updateBasketRow(qint64 id, const JhLine& l);

// Moves the current operator's basket into the document's lines (in basket order)
// and empties the basket, in one transaction.
void moveBasketToJhsp(const QString& jSn);

