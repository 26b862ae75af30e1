#pragma once
#include "platform/db/value.h"

// The total in a document's header (what a receipt, slip or return asks) is the sum
// of its lines as stored, rounded once to the cent, half away from zero. Lines hold
// six decimals (5 x 18.667 = 93.335); a money box rounding the binary sum by its own
// rule made 273.335 into 273.33 while the lines, each to the cent, came to 273.34.
inline double headerTotal(double linesSum) { return db::roundHalfAway(linesSum, 2); }

// A goods line's money (its amount, its tax, its total, its total cost) is kept to the
// cent where the line is written, so the lines as a list shows them add up to the
// header's total (three lines of 27.345 shown as 27.35 under 82.04 did not). Unit
// prices and unit costs keep their decimals. Never a negative zero.
inline double lineMoney(double v) { return db::roundHalfAway(v, 2) + 0.0; }

// A line's amount before tax and its tax, to the cent, adding up to its total: the
// amount at its price (quantity x price x discount) and the tax the rest of the total;
// a line without tax is its total.
struct LineSplit {
    double je, taxje;
};
inline LineSplit splitLineTotal(double total, double net, double taxRate)
{
    const double zje = lineMoney(total);
    const double je = taxRate == 0 ? zje : lineMoney(net);
    return {je, lineMoney(zje - je)};
}
