#pragma once
// The sales ranking: goods ranked by what they sold over a period, overall, within a
// class, by customer for one goods, by goods and customer, and the slow sellers.
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

enum class XsphPage {
    Goods,          // page 1: per goods, largest seller first
    Class,          // page 2: per goods of a class
    GoodsByType,    // page 3: one goods per customer type
    GoodsByRegion,  // page 3: one goods per customer region (named kt_name)
    GoodsByCustomer,// page 3: one goods per customer name
    GoodsCustomer,  // page 4: per goods and customer
    SlowSellers,    // page 5: by the turnover of sales against purchases and stock, slowest first
};

struct XsphFilter {
    QString begin;
    QString end;            // the whole end day counts
    QString text;           // the goods box, trimmed and sanitised here
    QString warehouse;      // warehouse code, "" for all (pages 1, 2 and 5)
    QString classCode;      // page 2: classes whose code begins with it ("" all)
};

QString spxsphSql(XsphPage page, const XsphFilter& f, db::Params& params);

} // namespace stats
