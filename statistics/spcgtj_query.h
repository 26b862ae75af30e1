#pragma once
// The goods purchase statistics: purchase-receipt and purchase-return rows of the goods
// ledger over a period, as detail, per goods or per goods class.
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

enum class SpcgPage { Detail, Goods, Class };

struct SpcgFilter {
    QString begin;          // "yyyy-MM-dd"
    QString end;            // "yyyy-MM-dd", compared as it is: rows of the end day stamped with a time stay out
    QString classCode;      // "" for all classes
    // The detail and the goods summary only:
    QString text;           // typed search text, trimmed and sanitised here
    QString supplier;       // picked supplier code; "" for none
    QString supplierText;   // typed supplier text, used when no supplier was picked
    QString salesperson;    // "" for all
    QString kind;           // "cj", "ct" or ""
    QString warehouse;      // warehouse code; "" for all
};

QString spcgtjSql(SpcgPage page, const SpcgFilter& f, db::Params& params);

} // namespace stats
