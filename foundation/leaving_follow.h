#pragma once
// What an audited document says its goods cost when they left a warehouse follows
// the ledger: when a re-thread moves the average an outgoing row carried (a receipt
// dated back before it, an un-audit, a recompute), the document's figures take the
// new cost in the same transaction.
#include <QString>
#include <optional>
#include <vector>

namespace books {

// A ledger row that moved goods at the average it carried, and that average.
struct LeftAt {
    qint64 row;
    double cost;
};

// Follows the ledger rows whose carried average a re-thread changed (a row with a cost
// set by hand right after it holds that cost, so it comes with every walk): for each
// kind that keeps a cost of its own, the rows' and the document's figures take the
// average the row carried as the cost at which its goods left:
//   sales slips (xs): the line's ls_cbj, ls_zcb and the row's gl_cbj, gl_zcb, gl_lr
//     (the profit moves by what the cost moved); a customer return made against the
//     slip (整单退货) takes the cost its goods left at on the slip's first row of them
//     (th_cbj, th_zcb; gl_cbj, gl_zcb, gl_lr), and its warehouse is re-threaded from its
//     row, which brings the pieces back at that cost;
//   transfers (db, the leaving row): the lines' price db_dj and amount db_zje (not
//     the amount of a shop that values transfers at the sale price), both sides'
//     rows; the receiving warehouse is re-threaded from its row, which now brings
//     in the new amount;
//   loss reports (bs) and stock-take differences (pd): the lines' price and amount,
//     the rows, and the expense (or income) booked for the document;
//   gift exchanges (dh): the rows and the expense booked for the gifts.
// Other kinds (and the discount goods) keep their figures. Amounts are written to
// the cent, unit costs as the ledger holds them. Inside the caller's transaction;
// called again while following (a transfer re-threads its receiving warehouse), it
// only queues the rows for the outermost call.
void followLeavingCosts(const std::vector<LeftAt>& rows);

// The price and amount a transfer's row takes (gl_dj, gl_taxdj; gl_zje, gl_je), for the
// walk to write with the row's running figures.
struct Priced {
    double dj, je;
};

// A ledger row whose amount another row's cost carries into its warehouse (a
// transfer's receiving row, a customer return against a slip), with the amount it now
// brings in, for the walk to take when it reaches the row; `refusal` says why the work
// is taken back if the row is walked again without end. A transfer's receiving row is
// not written yet: it takes `price` when the walk writes its figures (or at once, when
// the walk has passed it: writePrice).
struct Fed {
    qint64 row;
    QString ck, date;
    double je;
    QString refusal;
    std::optional<Priced> price;
};

// Writes a transfer's row's price and amount.
void writePrice(qint64 row, const Priced& p);

// Whether a walk follows a row of this kind at once, as it walks it: a transfer's
// leaving row and a slip's row carry their cost into other rows the walk reaches later.
bool followedInWalk(const QString& flag, double sl);

// A row as the walk holds it: what following a transfer's leaving row needs of it.
struct WalkedRow {
    QString flag, djh, g, ck, date;
    double sl;
};

// What following a row the walk passes gives back: the price and amount the row itself
// takes where they differ from its own (written with its figures), and the rows it
// carries into a warehouse whose amount moved.
struct Followed {
    std::optional<Priced> own;
    std::vector<Fed> fed;
};

// Follows such a row as followLeavingCosts does.
Followed followInWalk(const LeftAt& row, const WalkedRow& walked);

// The customer return made against the slip (整单退货), if any, takes the cost the slip's
// goods left at, its rows re-threaded from there: for a slip audited again, whose rows
// may come after the return's now, so that no walk passing them finds a cost moved.
// Inside the caller's transaction.
void followReturnOfSlip(const QString& djh);

// Whether a stock difference is booked as an expense or an income: by the sign of
// its value (a stock-take nets gains and losses), or by the kind of document.
enum class DifferenceKind { BySign, Expense, Income };

// Books the value s of a document's stock difference in the already-audited expense
// or income row (jxc_yyfy) the document keeps under its number and note, s as it is
// (a loss's expense is negative), to the cent: the row is written when missing,
// takes the new amount when it holds another, goes when s is 0, and stays untouched
// when it already holds s.
void bookStockDifference(const QString& djh, const QString& date, double s, const QString& uSn,
                         const QString& note, DifferenceKind kind);

} // namespace books
