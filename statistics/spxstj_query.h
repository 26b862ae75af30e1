#pragma once
// The goods page of the goods sales statistics: sales and customer-return rows of the
// goods ledger over a period, as detail, per goods or per goods class.
#include "statistics/listmech.h"

namespace stats {

enum class SptjPage { Detail, Goods, Class };

struct SptjFilter {
    QString begin;          // "yyyy-MM-dd"
    QString end;            // "yyyy-MM-dd"; the whole end day counts
    QString classCode;      // "" for all classes; else contained anywhere in the goods' class code
    QString text;           // typed search text, trimmed and sanitised here
    QString warehouse;      // warehouse name; "" for all
    QString customer;       // customer code; "" for all
    QString salesperson;    // salesperson name; "" for all
    QString kind;           // "xs", "xt" or "" for both
};

// The statement of a page, its values bound in order.
QString spxstjSql(SptjPage page, const SptjFilter& f, db::Params& params);

} // namespace stats
