#pragma once
// A small shop for tests that run every kind of document through the books: two
// warehouses, two suppliers, two customers, six goods, the three accounts of the
// prepared file, the goods-in and goods-out steps on, and builders that write each
// document as its window, dialog or the till leaves it (pending header and lines;
// the till's slips audited) and audit or un-audit it through the program's own
// routines, answering every question with Yes. Numbers are taken as the windows take
// them, so that they never meet the numbers the program makes itself.
#include "../support/pos_rows.h"
#include "../support/program_folder.h"
#include "platform/db/database.h"
#include "platform/ui/hooks.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace books_test {

enum class Kind {
    Receipt,
    PurchaseReturn,
    Slip,
    CustomerReturn,
    Transfer,
    Loss,
    Overflow,
    StockTake,
    Collection,
    Payment,
    GoodsReceipt,    // against an audited purchase receipt's open lines
    GoodsIssue,      // against an audited slip's open lines
    Receivable,
    Payable,
    Expense,
    Income,
    TillSlip,        // a receipt of the till with its slip, or a return of the till, as the till writes them
    DocCollection,   // collected against an audited slip or customer return
    DocPayment,      // paid against an audited purchase receipt or return
};
inline constexpr int kKinds = 19;

struct Line {
    QString g;
    double sl = 0;
    double dj = 0;
    qint64 link = 0;   // goods receipts and issues: the purchase or slip line
};

// One document as written: what the builders need to write it again.
struct Doc {
    Kind kind;
    QString djh;
    QString date;
    QString ck;        // warehouse (the leaving one of a transfer)
    QString ckIn;      // entering warehouse of a transfer
    QString party;     // supplier or customer
    QString account;
    int jsfs = 1;      // settlement: 0 by the amount paid, 1 the rest on the balance
    double paid = 0;   // amount paid or received, as shown (positive)
    bool direct = true;   // receipts and slips: received or issued at once; the till's: a sale (false: a return)
    QString origin;       // the document a goods receipt or issue, a cancellation or money refers to
    QString note;
    std::vector<Line> lines;
};

// Answers every question Yes and every notice OK; counts the notices (refusals).
class AnswerYes : public ui::Hooks {
public:
    AnswerYes() { ui::setHooks(this); }
    ~AnswerYes() override { ui::setHooks(nullptr); }
    int message(const ui::MessageRequest& req) override;
    int execDialog(QDialog*) override { return 0; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    bool printerDialog(QWidget*, QPrinter*) override { return false; }
    QStringList notices;
    QStringList errors;
};

class BooksWorld : public testing_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QStringList& goods();
    static const QStringList& warehouses();
    static const QStringList& suppliers();
    static const QStringList& customers();
    static const QStringList& accounts();

    // Writes the pending document (the till's slip audited) under a new number of its
    // kind and date. Goods receipts and issues take their warehouse and party from
    // d.origin. Returns the number.
    QString write(Doc& d);
    // Whether the document writes goods-ledger rows, money-ledger rows and cash rows
    // when audited.
    static bool hasLedgerRows(const Doc& d);
    static bool hasMoneyRow(const Doc& d);
    static bool hasCashRow(const Doc& d);
    // Audits the pending document as its window's audit does; false when a gate or a
    // shortage question stopped it.
    bool audit(const Doc& d);
    // Un-audits the audited document as its query window does, gates included;
    // false when a gate refused.
    bool unAudit(const Doc& d);
    // Whether the document's header reads audited.
    static bool isAudited(const Doc& d);
    // A document of one line of goods g in warehouse ck (a transfer's into ckIn), with the
    // first supplier or customer and account, written and audited as its window does;
    // a failed audit is a test failure.
    Doc postLine(Kind kind, const QString& date, const QString& ck, const QString& ckIn, const QString& g, double sl,
                 double dj);
    // The audited slip returned whole (整单退货) on the date, as the sales query hands it
    // to the return window and the window saves it; audited when `audit`. The return's
    // djh is empty when nothing of the slip was left to give back.
    Doc returnWhole(const Doc& slip, const QString& date, bool audit = true);

    static QString val(const QString& sql, const db::Params& ps = {});
    static double num(const QString& sql, const db::Params& ps = {});

    std::unique_ptr<AnswerYes> answers;
};

QString prefixOf(Kind k);

// A row of the till the program has not threaded yet, as an SQL condition on the
// ledger row: the till leaves its running figures 0 (a threaded row that moved stock
// cannot read 0 both before and after).
QString tillUnthreadedSql();
// Such a row the program has not posted after in its goods and warehouse (no row of
// its own written there since), on the ledger row alias a: the rows after it still
// read as before the till wrote it.
QString tillPendingSql();

// What the cost checks looked at, so a run can tell that every kind was reached.
struct CostCounts {
    int rows = 0;        // ledger rows walked
    int unruled = 0;     // incoming rows from negative stock: only checked for no value below zero
    int handCosts = 0;   // costs set by hand walked
    int slipLines = 0, transferOutLines = 0, transferInLines = 0, lossLines = 0, stockTakeLines = 0;
    int returnLines = 0;   // returns against slips at their slip's cost
};

// Walks the ledger of each goods in every warehouse again from its own rows and the
// costs set by hand: incoming receipts, incoming transfers and openings add their
// amount and average, and so does a customer return made against a slip at the cost
// its goods left at on the slip (which it must keep, on its line and row); every other
// row leaves (or comes back) at the average of the row before it and moves the value by
// that average times its pieces (nothing on hand is worth nothing); a cost set by hand
// makes the average the cost and the value the cost
// times the pieces then on hand, at its place. Each row's figures must be the walk's,
// no row holds a value or average below zero while pieces are on hand, the stock row's
// cost and value are its last ledger row's, and each audited slip, transfer, loss and
// stock-take line left at the cost its ledger row left at (the line's total, the
// ledger row's cost and profit, the transfer's incoming row and the expense booked
// follow it).
void checkCosts(const QStringList& goods, const QStringList& warehouses, CostCounts& counts);

// The goods' average at the place of the ledger row, where a warehouse's first row that
// takes goods out leaves: from the other warehouses' last threaded rows before it, not of
// its own document (those holding pieces weighted by them, else those short of pieces,
// else their costs alike); nothing where no other warehouse has a row of the goods
// before it.
std::optional<double> goodsAverageBefore(qint64 ledgerRow);

// Every figure a posting may move: the running figures of every ledger row (the
// document's own by goods and warehouse, since an audit writes them anew), the stock
// rows, the goods, the lines' costs and the expenses booked.
using Figures = QMap<QString, std::vector<double>>;
Figures figures(const QString& djh);
// Adds a failure for each figure that differs.
void expectSameFigures(const Figures& before, const Figures& after);

// Every ledger row of the goods in the warehouse in its order, a line each: kind and
// quantity, the figures before it, then quantity, average and value after it.
QString ledgerThread(const QString& g, const QString& ck);

// The tests' till sale: 4 of the goods at 39.5 on 2016-01-11 (XS16011190001), not yet written.
pos_rows::Doc tillSaleOnTheEleventh(const QString& g);

} // namespace books_test
