#pragma once
// The business analysis: the shop's key figures of a period, and purchases and sales
// per day and per month from the goods ledger.
#include "foundation/lists/listmech.h"

#include <QList>

namespace stats {
using namespace lists;

// One statement with its bound values.
struct YyfxStatement {
    QString sql;
    db::Params params;
};

// The figures of the overview, as numbers.
struct YyfxFigures {
    qint64 cgds = 0, cgthds = 0, xsds = 0, xsthds = 0, djzs = 0, bsds = 0, byds = 0, ghsds = 0, khds = 0;
    double cgsl = 0, cgje = 0, cgthsl = 0, cgthje = 0;
    double xssl = 0, xsje = 0, xsthsl = 0, xsthje = 0;
    double dczl = 0, drzl = 0;
    double bssl = 0, bsje = 0, bysl = 0, byje = 0;
    double kczl = 0, kczj = 0;
    double yfghs = 0, sfghs = 0, yskh = 0, sskh = 0;
    double xscb = 0, xslr = 0, xszjeLedger = 0;
    double xsmll = 0;   // percent, two decimals
};

// The statements the overview runs, in the order yyfxOverview reads them: purchases,
// purchase returns, sales, customer returns, transfers out, transfers in, loss reports,
// overflow reports, stock, suppliers' money, customers' money, sales cost and profit.
// begin/end "yyyy-MM-dd" (the whole end day counts); warehouse "" for every warehouse.
QList<YyfxStatement> yyfxOverviewStatements(const QString& begin, const QString& end, const QString& warehouse);
YyfxFigures yyfxOverview(const QString& begin, const QString& end, const QString& warehouse);

// Purchases and sales per ledger date text of the period, every warehouse.
QString yyfxDaySql(const QString& begin, const QString& end, db::Params& params);
// Months "yyyy-MM" from..to that have month stock rows, with the month's purchases and
// sales, newest first; warehouse binding applies to both.
QString yyfxMonthSql(const QString& fromMonth, const QString& toMonth, db::Params& params);

} // namespace stats
