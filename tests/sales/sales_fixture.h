#pragma once
// Books of a small shop for the sales posting tests: one warehouse (100001), the
// default customer (100001) and salesperson (100001), two goods with stock, and
// builders for audited slips and returns written as the sales windows leave them.
#include "../support/program_folder.h"
#include "foundation/dcomm.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Readable failures: texts print as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace sales_test {

// The numbers of the first sale and the first sales return the tests post.
inline const QString kFirstSale = QStringLiteral("XS16010510001");
inline const QString kFirstReturn = QStringLiteral("XT16010610001");

struct Line {
    const char* g;
    double sl;
    double dj;
    double cbj;
    const char* zp = "";     // "(赠品)" for a gift line
    double cksl = -1;         // issued quantity; -1 means the whole line
};

struct Slip {
    QString djh = QStringLiteral("XS16010510001");
    QString rq = QStringLiteral("2016-01-05");
    double yfje = 0, sfje = 0, fpje = 0, yf = 0, bzf = 0;   // yfje 0: the sum of the lines, as a window saves it
    int jsfs = 1;
    QString yffs;
    QString kmmc = QStringLiteral("现金");
    QString note = QStringLiteral("备注");
    QString checker = QStringLiteral("admin");
    std::vector<Line> lines;
};

class SalesTest : public testing_support::DbTest {
protected:
    void SetUp() override;

    // Header with status 1 (as the audits mark it before posting) and its lines.
    static void writeSlip(const Slip& s);
    static void writeReturn(const Slip& s);   // amounts of s given positive; stored as a return stores them
    // A stock-taking receipt of the goods into the warehouse, through the ledger.
    static void receive(const char* g, const char* date, double sl, double je);

    static QString val(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p); }
    static double num(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p).toDouble(); }
    static QString row(const QString& sql, const Params& p = {});          // first row, fields joined by "|"
    static QStringList rows(const QString& sql, const Params& p = {});     // every row so
    // Everything the postings write into the books, for before/after comparisons.
    static QString books();
};

} // namespace sales_test
