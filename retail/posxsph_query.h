#pragma once
// The point-of-sale ranking: the "99" ledger rows the selling screen posts, summed by
// goods, by cashier and by goods class, returns reducing the totals.
#include "platform/db/database.h"

#include <QString>

namespace pos {

enum class RankBy { Goods, Cashier, Class };

struct RankFilter {
    QString begin;       // "yyyy-MM-dd"
    QString end;         // "yyyy-MM-dd"; the whole end day counts
    QString key;         // goods: code, name or short code containing it
    QString cashier;     // cashier: "" every cashier
    QString classCode;   // class: the class and its sub-classes ("" every class)
};

// Columns: goods g_sn, gname; cashier a_sn, a_name; class gc_sn, gcname; then sl, zje,
// lr and the margin lrl (lr × 100 / zje to two decimals, 0 without sales). Goods by
// code; cashiers and classes by margin, highest first.
QString posxsphSql(RankBy by, const RankFilter& f, db::Params& params);

} // namespace pos
