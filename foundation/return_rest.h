#pragma once
#include <QString>

#include <vector>

// What is left to give back of an audited purchase receipt or sales slip when it is
// returned whole.
//
// Return lines carry no link to the receipt or slip their goods came from (a return
// entered through the goods basket names only its supplier or customer), so what was
// already given back is counted per party and goods: every line of the party's saved
// returns, pending and audited. Against it stands what the party's audited documents
// brought in, less the rest that was cancelled (never received, so never returnable;
// its cancellation return is not counted a second time). The document's lines take
// what is left of their goods in line order, each at most its own quantity less its
// cancelled rest. This way the goods of a document can never be given back twice,
// whichever way the earlier return was entered.
enum class ReturnSide {
    Purchase,   // jxc_jhd / jxc_jhsp against jxc_thd / jxc_thsp, by supplier
    Sale,       // jxc_lsxsd / jxc_lsxssp against jxc_xsthd / jxc_xsthsp, by customer
};

struct ReturnableLine {
    qint64 id = 0;      // the document's line
    double qty = 0;     // to give back
    double bought = 0;  // the line's own quantity
    bool whole() const { return qty == bought; }
};

struct ReturnRest {
    std::vector<ReturnableLine> lines;
    bool partial = false;   // a line left out or given back in part
    bool empty() const { return lines.empty(); }
};

// The lines of `number` that still have goods to give back, in line order, with the
// discount line (goods "00000000", quantity 0) kept as long as any goods line is.
// Empty when nothing is left (or the document is not found).
ReturnRest returnableLines(ReturnSide side, const QString& number);

// What a whole return of `number` leaves out and why, for the operator, when `rest`
// (its returnableLines) is partial: per goods the quantity not given back, split into
// the rest cancelled on the document itself and what the party's audited returns and
// pending returns already give back of that goods. "" when nothing is left out.
QString returnLeftOutNote(ReturnSide side, const QString& number, const ReturnRest& rest);
