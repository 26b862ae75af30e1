#pragma once
#include "platform/db/value.h"

// The total in a document's header (what a receipt, slip or return asks) is the sum
// of its lines as stored, rounded once to the cent, half away from zero. Lines hold
// six decimals (5 x 18.667 = 93.335); a money box rounding the binary sum by its own
// rule made 273.335 into 273.33 while the lines, each to the cent, came to 273.34.
inline double headerTotal(double linesSum) { return db::roundHalfAway(linesSum, 2); }
