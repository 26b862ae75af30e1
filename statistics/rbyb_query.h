#pragma once
// The inbound and outbound daily and monthly reports: goods-ledger rows of purchases
// (cj, ct) or of sales (xs, xt) summed per party, goods and day or month, and the rows
// behind one sum.
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

struct RbybFilter {
    bool outbound = false;  // sales and customer returns; else purchases and purchase returns
    bool monthly = false;
    QString begin;          // daily: "yyyy-MM-dd", the whole end day counts; monthly: "yyyy-MM"
    QString end;
    QString goodsKey;       // typed goods text ("" for all): code, short code or name containing it
    bool partyFiltered = false;   // the party box holds text: only the picked party's rows
    QString party;                // the picked party's code
};

// The sums; sl, je, taxje, zje (outbound also zcb, lr) per party name, goods, date text
// (daily, as gl_kdrq) or month (monthly, as tjrq) and party code.
QString rbybSql(const RbybFilter& f, db::Params& params);

// The ledger rows behind one sum: its date text (daily) or month, party and goods.
QString rbybDetailSql(bool outbound, bool monthly, const QString& dateOrMonth, const QString& party, const QString& goods,
                      db::Params& params);

} // namespace stats
