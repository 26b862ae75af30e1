#pragma once
// A small shop for tests that run every kind of document through the books: two
// warehouses, two suppliers, two customers, six goods, the three accounts of the
// prepared file, and builders that write each document as its window leaves it
// (pending header and lines) and audit or un-audit it through the program's own
// routines, answering every question with Yes.
#include "../support/program_folder.h"
#include "platform/db/database.h"
#include "platform/ui/hooks.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace books_test {

enum class Kind { Receipt, PurchaseReturn, Slip, CustomerReturn, Transfer, Loss, Overflow, StockTake, Collection, Payment };
inline constexpr int kKinds = 10;

struct Line {
    QString g;
    double sl = 0;
    double dj = 0;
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

    // Writes the pending document (its number is made from its kind, date and a
    // running serial when djh is empty). Returns the number.
    QString write(Doc& d);
    // Audits the pending document as its window's audit does; false when a gate or a
    // shortage question stopped it.
    bool audit(const Doc& d);
    // Un-audits the audited document as its query window does, gates included;
    // false when a gate refused.
    bool unAudit(const Doc& d);
    // Whether the document's header reads audited.
    static bool isAudited(const Doc& d);

    static QString val(const QString& sql, const db::Params& ps = {});
    static double num(const QString& sql, const db::Params& ps = {});

    std::unique_ptr<AnswerYes> answers;
    int serial = 0;
};

QString prefixOf(Kind k);

} // namespace books_test
