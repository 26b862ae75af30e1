#pragma once
#include <QList>
#include <QMap>
#include <QString>

// Postings of the price and discount dialogs: one goods item's adjustment with its
// log row, single-item discounts per customer category, the sale discount of chosen
// goods or of a class, and a price level computed from another price.

// The values of one goods item that the price adjustment dialog edits.
struct PriceValues {
    double jj = 0, sj = 0, dzll = 1;
    bool jy = false;
    bool tjsp = false;
    double tj = 0, hyj = 0;
    bool tjqx = false;
    QString ks, js;   // period start and end, "yyyy-MM-dd HH:mm:ss"; empty without a period
};

// Reads the goods item; false when there is none with that code.
bool loadPriceValues(const QString& gSn, PriceValues& out);

// A number as the change log writes it: plain decimal text ("12.5", "20").
QString plainNumber(double v);

// The log text of an adjustment: one part per difference, in the dialog's order.
QString priceChangeText(const PriceValues& old, const PriceValues& now);

// Writes the adjustment into the goods row (the purchase price also as last and
// average purchase price; special prices 0 and no period unless set) and adds its
// log row with today's date, also when nothing changed. One transaction.
void postPriceAdjustment(const QString& gSn, const PriceValues& old, const PriceValues& now);

// The operator's rows of jxc_sptjtmp for the goods item: ordinary customers first,
// then each member grade. Without goods rules (the single-item discount dialog) the
// final discount is the single-item discount, else the category's discount; `pending`
// holds discounts chosen but not saved yet (grade code -> discount). With goods rules
// (the price adjustment window) a final discount of exactly 1 gives way to the goods'
// own sale discount, and a special goods item's non-zero special price replaces the
// discount altogether.
void fillCategoryPrices(const QString& gSn, bool goodsRules, const QMap<QString, double>& pending = {});

// Saves single-item discounts (grade code -> discount; "" for ordinary customers)
// and marks the goods item as having them. One transaction; nothing when empty.
void postSingleDiscounts(const QString& gSn, const QMap<QString, double>& discounts);

// The sale discount of the goods rows with these ids. One transaction.
void postGoodsDiscount(const QList<qint64>& goodsIds, double dzll);
// The sale discount of every goods item of the class and its sub-classes (code
// prefix; the root's empty code reaches every goods item).
void postClassDiscount(const QString& gcSn, double dzll);

// Price level `target` (0..4: g_sj1..g_sj5, 5: g_lsj) := price `base` (0: g_sj,
// 1..5: g_sj1..g_sj5, 6: g_lsj) x factor, kept to six decimals like every stored
// amount. Over every goods item (disabled ones too), or over the goods of exactly
// the class `gcSn` (not its sub-classes).
void postPriceLevel(int target, int base, double factor, bool allGoods, const QString& gcSn);
