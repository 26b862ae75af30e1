#pragma once
// The figures of the single-goods analysis: how one goods sold this year, this month and
// today against all goods and its own class, from the sales slips and customer returns
// themselves (pending ones too), with its sales cost and gross profit.
#include <QDate>
#include <QString>

namespace stats {

// Net quantity and amount: the slips' lines less the returns' lines.
struct NetSales {
    double sl = 0;
    double je = 0;
};
// Scope of a figure: all goods, the goods of a class and its sub-classes, one goods.
enum class FxScope { All, Class, Goods };
// Lines whose header date begins with the key ("yyyy", "yyyy-MM" or "yyyy-MM-dd").
NetSales netSales(FxScope scope, const QString& code, const QString& key);

// The cost price the analysis values the sold quantity at: the goods' first stock row's
// cost; the goods' purchase price when it has no stock row; 0 when neither is there.
double analysisCostPrice(const QString& gSn);

// Refills the operator's rows of jxc_tempspxf with the thirteen items of the goods for
// the year, month and day of `today` (ts_dj, ts_sl, ts_zje; the item code in ts_dzl), in
// one transaction.
void fillSingleGoodsAnalysis(const QString& gSn, const QDate& today);

// The operator's items shown (codes above 4), by code: ts_note, ts_dj, ts_sl, ts_zje.
QString singleGoodsAnalysisSql();

} // namespace stats
