#pragma once
// A small book shop for the statistics tests: two warehouses, three suppliers and three
// customers with types and regions, two salespersons, goods in a class, its sub-class and
// another class, and purchase receipts, purchase returns, sales slips and customer returns
// posted through the program's own audits. Every posted line is kept here as the ledger
// should hold it (signs and profit worked out from the document, not read back), so a
// test sums what it expects without the statistics' SQL.
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace db { class DataSet; }

namespace stats_test {

using Totals = QMap<QString, double>;

struct Line {
    const char* g;
    double sl;
    double dj;
    double cbj = 0;       // sales lines: the cost price the slip carries
    double tax = 0;       // percent
    const char* zp = "";  // "(赠品)" on a gift line
};

struct Doc {
    QString djh;
    QString date;
    QString party;                              // supplier or customer code
    QString ck = QStringLiteral("100001");
    QString user = QStringLiteral("100001");    // salesperson code
    std::vector<Line> lines;
    double paid = -1;                           // sales slips: the amount received; -1 for all of it
};

// One posted line as the ledger holds it: returns carry negative figures.
struct Posted {
    QString flag;   // cj, ct, xs, xt
    QString djh, date, party, partyName, ck, ckName, user, userName, g, gName;
    double sl, je, zje, taxje, zcb, lr;
};

using Pick = std::function<bool(const Posted&)>;
// Lines of the kinds dated in the period (the whole end day).
Pick kinds(const QStringList& flags, const QString& from = QStringLiteral("2016-03-01"),
           const QString& to = QStringLiteral("2016-03-31"));
// The month's sales with their returns, and its purchases with their returns.
inline const QStringList kSaleFlags{QStringLiteral("xs"), QStringLiteral("xt")};
inline const Pick kSales = kinds(kSaleFlags);
inline const Pick kPurchases = kinds({QStringLiteral("cj"), QStringLiteral("ct")});

class ShopTest : public testing_support::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Post a document through its audit.
    void purchase(const Doc& d);         // purchase receipt "CJ"
    void purchaseReturn(const Doc& d);   // purchase return "CT"
    void sale(const Doc& d);             // sales slip "XS"
    void customerReturn(const Doc& d);   // customer return "XT"
    // The standard shop: March 2016 purchases, sales and returns, and a sale in April.
    void buildShop();

    // The posted lines that pass the test, summed by a field.
    double sum(const Pick& pick, double Posted::*field) const;
    int count(const Pick& pick) const;

    // Expected totals per key (goods, class, party ...) of the picked lines.
    Totals expected(const Pick& pick, const std::function<QString(const Posted&)>& key, double Posted::*field) const;
    // What a list shows: the value field per key field, over every row.
    static Totals actual(const db::DataSet& rows, const QString& keyField, const QString& valueField);
    static void expectTotals(const Totals& actual, const Totals& expected, const char* what);

    static QString val(const QString& sql, const QList<QVariant>& args = {});
    // Class code and name of a goods, for grouping by class.
    static QString goodsClass(const QString& g);
    static QString goodsSupplier(const QString& g);

    std::vector<Posted> posted;
    std::unique_ptr<testing_support::ScriptedHooks> hooks;

private:
    void record(const QString& flag, const Doc& d, const QString& partyName);
};

} // namespace stats_test
