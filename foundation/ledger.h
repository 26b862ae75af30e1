#pragma once
#include <QString>

// The goods ledger and stock primitives every goods posting calls. Each routine
// runs inside the caller's transaction (it opens its own guard, a savepoint when
// nested), so a posting writes all of its rows or none.

// Re-threads the running columns (gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj) of the
// (goods, warehouse) ledger of the given row from that row's date on. Mode "0"
// includes the row (after a posting inserted it); mode "1" leaves it out (before an
// un-audit deletes it). The rule is books::rethread's.
void resetGoodsListCost(const QString& ledgerId, const QString& mode);

// Takes an un-audited document's ledger row out: deletes it, then re-threads its goods
// and warehouse from its date. Deleted first, so no re-thread meanwhile counts it: not
// the document's next row of the same goods and warehouse (a second line of the goods),
// nor one a transfer's receiving side sets off back into this warehouse.
void takeOutLedgerRow(qint64 ledgerId);

// Rounds figures of the ledger rows the statement just run inserted (its changes and
// last row id; nothing when it inserted none), by one update over their ids, e.g.
// "gl_lr=round3(gl_lr,2)". A posting inserts its rows from the lines as they are and
// rounds them after: a function called in an insert's select makes SQLite keep a
// statement journal of every page the insert changes, for a big document thousands of
// pages of the goods index held in memory, where the update changes only the new rows'.
void roundNewLedgerRows(const QString& assignments);

// The cost at which goods leave a warehouse on a day, as an SQL expression over the
// given goods, warehouse and date expressions of the statement using it: the average
// of the last ledger row of that goods and warehouse up to the day (a leaving row
// keeps it, so a row posted there leaves at it); before any row, the last cost set
// there by hand up to the day, else the goods' own average. An outgoing document takes it for its lines at audit, whatever they were
// priced at when entered (another warehouse or day, stock bought since).
QString leavingCostSql(const QString& goods, const QString& warehouse, const QString& date);

// Every warehouse gets its discount-goods stock row and its row of the month
// ("yyyy-MM"); when a month row had to be made, every warehouse's row of that
// month is filled with its current stock.
void updateKcjs(const QString& month);
// Stores one warehouse's current stock quantity and value in its row of the month.
// After another program (the till) wrote to the file, the row is first written from
// the connection's kept total moved by the posting's own rows and noted as due in the
// file, in the caller's transaction; the other program's moves before the posting
// follow at the idle moments (refreshStockTotals, which sums the warehouse a slice at a
// time); a posting never takes that sum itself.
void updateCkKcjs(const QString& ckSn, const QString& month);
// Moves a warehouse's row of the month straight by a document's own goods (opening
// stock, a new title's opening stock, loss/overflow, transfer, stock-take): the row keeps
// it whatever settles the row later, and the session's notes of rows still due move with it.
void addToMonthRow(const QString& month, const QString& ckSn, double sl, double zje);
// Adds to the month rows left due by updateCkKcjs the other program's moves made before
// each row's own posting, so each holds the stock right after that posting and keeps
// what went into it straight since. Runs by itself when the program is idle, a slice of
// the warehouse's stock rows a step, never waiting for a busy file (it tries again a
// little later); the program also calls it before closing, when it takes what is left at
// once and may wait the busy timeout.
enum class StockRefresh { WhenIdle, BeforeClosing };
void refreshStockTotals(StockRefresh how = StockRefresh::WhenIdle);
// Month rows a session left due when it ended without settling them (killed, power
// lost) take what their warehouse's sum, as the file is opened, shows beyond the kept
// total noted; a busy file puts that off to the first idle moment it is free. Runs
// when the data file is opened.
void settleMonthRowsLeftDue();
// At the first idle moments after the data file is opened, the month rows' temp schema
// and each warehouse's kept total are made, one warehouse a step, so a session's first
// posting of a warehouse does not sum its stock rows itself; then the statements the
// last session kept (its statement book) are prepared again, 1 ms a step, so its first
// postings compile none of them (after the temp schema, whose triggers on the stock rows
// change what those statements compile to). Runs when the file is opened.
void prepareMonthRows();

// Current stock kc_sl of the goods in the warehouse, "0" when there is no row.
QString getKcsl(const QString& ckSn, const QString& gSn);
// Cost price in the warehouse, else the goods' purchase price, else 0.
double getCbj(const QString& gSn, const QString& ckSn);

// "" or the shortage text for the first goods (by code) of the document whose
// quantity the warehouse's book stock cannot cover. Kinds CJ, CT, XS, XT, DB, JH.
QString checkFkc(const QString& djh, const QString& ckSn, const QString& kind);
// Shows a shortage text the way every document does: a question when negative
// stock is allowed (true for Yes), otherwise a refusal (false). True when empty.
bool confirmFkc(const QString& shortage);
// "ok" or the refusal text while a stock-take is dated after today.
QString checkPdBeforeAudit(const QString& djh);
// "ok" or the refusal text naming the stock-take posted after the document.
QString checkPdBeforeUnAudit(const QString& djh);

// Shows a stock-take gate's refusal; true when the gate said "ok".
bool passPdGate(const QString& gate);

// One more purchase or sales document for the salesperson.
void addUserCgpl(const QString& uSn);
void addUserXspl(const QString& uSn);

// Empties the current operator's picking basket.
void clearTempSpxf();

// Kinds of ledger rows: how they move the running quantity and the average.
namespace books {
enum class Move { Add, Subtract, None };
Move kindMove(const QString& flag);
// Whether a row of this kind and quantity takes part in the moving average; an
// opening row (期初建账) does, at its own price.
bool movesAverage(const QString& flag, double sl, bool opening);
// The supplier name of the opening rows (期初建账).
QString openingRowName();

// Re-threads the running columns of the goods' ledger in the warehouse from the date
// on (leaving out the row `leaveOut`, about to be deleted), inside the caller's
// transaction. The walk starts from that warehouse's own last row before the date
// (none: nothing; a first row that takes goods out leaves at the goods' average of its
// place, from the other warehouses' last rows before it; where none has a row before it,
// at the cost it left at when first walked, or, not walked yet, at the goods' average of
// now). Receipts, incoming transfers and opening rows
// of pieces coming in average: their amount (an opening's quantity × its price) joins
// the value before them, and the average becomes the value over the quantity (goods at
// no cost into an empty warehouse stand at 0); into a warehouse short of pieces (its
// quantity below 0) they start the average again at their own price, the pieces short
// valued at it. Every other row, a purchase return too, leaves or comes back at the
// average before it and is valued at it, so no warehouse with pieces on hand holds a
// value below 0. Where a cost was set by hand (recordHandCost) the average starts again
// at it and the pieces then on hand are valued at it. The stock row then follows the
// last row (followLastRow).
void rethread(const QString& gSn, const QString& ckSn, const QString& fromDate, qint64 leaveOut = -1);
// The stock row of the goods in the warehouse takes its cost from the warehouse's last
// ledger row (leaving out `leaveOut`, and the till's rows not threaded yet, which hold
// no figures): its value over its quantity, or its average with
// nothing on hand, so the stock query and the ledger show one value and the till sells
// at the average by date; the quantity stays as posted. The goods' average follows from
// its stock rows. No ledger row: the stock row keeps its cost. Every re-thread ends
// with it; inside the caller's transaction.
void followLastRow(const QString& gSn, const QString& ckSn, qint64 leaveOut = -1);

// The goods' average g_pjjj from its stock rows: the warehouses holding pieces,
// weighted by their book stock, never below 0; with none holding any, the ones short
// of pieces by what they are short, else the rows' costs alike.
void followGoodsAverage(const QString& gSn);
// Notes a cost set by hand (当前库存查询 → 修改均价) for the goods in the warehouse
// after the warehouse's last ledger row (and after the costs set before): from there
// the average is the cost and the pieces then on hand are valued at it, whatever is
// later posted, taken back or dated back before it; every posting after it moves the
// value by its own amount. The till's moves not threaded yet (its "99" rows, figures
// all 0) are threaded first, so the pieces on hand are the threaded ones. Writes the
// last row's figures and the stock row. Inside the caller's transaction.
void recordHandCost(const QString& gSn, const QString& ckSn, double cost);
// Forgets the costs set by hand of the goods in the warehouse (its opening is restated)
// or of every goods (the ledger is cleared).
void forgetHandCosts(const QString& gSn, const QString& ckSn);
void forgetAllHandCosts();
// A document taken back and audited again takes its old place in its day. The un-audit
// notes where the document's ledger rows stood before they go (rememberPlaces, inside
// its transaction); its next audit, right after writing its rows and before any walk,
// gives each row that comes back on the same date (same kind, goods and warehouse, in
// line order) its old id, so it sorts among its day's rows as before and every cost
// set by hand around it keeps its place (returnToPlaces). Rows the document did not
// bring back, or brought on another date, stand after their day's rows as new ones;
// what the audit did not take is forgotten.
void rememberPlaces(const QString& djh);
void returnToPlaces(const QString& djh);

// An SQL condition, " or exists (...)", true when a cost set by hand stands after the
// ledger row `alias` (on it or later in its warehouse's order): the pieces it values
// are those on hand there, so a row taken out from under it must be re-threaded even
// when no other row follows it. Empty while no cost was ever set.
QString handCostFollowsSql(const QString& alias);

// While one lives, every walk hands each outgoing row it walks to followLeavingCosts,
// not only those whose average moved: 重新计算 puts right the documents an earlier
// version left at another cost than their rows (a slip's line, a customer return made
// against it, a transfer whose two sides moved different values). The follow-ups write
// only figures that differ, so a slip's row or a transfer's leaving row dated from
// `from` on is passed by where nothing would be written: it keeps the cost it leaves at
// (and a slip's row its total cost), and its document stood at that cost when the
// recompute began (one read of the documents at the start, not statements per row).
class FollowEveryLeavingRow {
public:
    explicit FollowEveryLeavingRow(const QString& from);
    ~FollowEveryLeavingRow();
    FollowEveryLeavingRow(const FollowEveryLeavingRow&) = delete;
    FollowEveryLeavingRow& operator=(const FollowEveryLeavingRow&) = delete;
};
bool followingEveryRow();
} // namespace books
