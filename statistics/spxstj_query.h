#pragma once
// The goods page of the goods sales statistics: sales and customer-return rows of the
// goods ledger over a period, as detail, per goods or per goods class.
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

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

// The supplier and customer pages: the period, the class, the criteria dialog's region
// and type and the chosen party; rows of warehouses the operator may not see are left
// out when warehouses are bound.
struct SptjPartyFilter {
    QString begin;
    QString end;            // the whole end day counts
    QString classCode;      // "" for all classes
    QString party;          // supplier or customer code; "" for all
    QString region;         // z_name; "" for all
    QString type;           // supplier type gt_name or customer type kt_name; "" for all
};

// Every supplier with what was bought from it (jhsl, jhje) and how the goods whose
// supplier it is sold (xssl, xsje, xslr), the sell-through xswcl and the margin lrl on
// the total; by supplier code.
QString sptjSupplierListSql(const SptjPartyFilter& f, db::Params& params);
// The purchase and sales rows of the goods whose supplier is ghsSn, newest first.
QString sptjSupplierRowsSql(const QString& ghsSn, const SptjPartyFilter& f, db::Params& params);
// One line per customer: xssl, xsje, xslr, je, taxje, lrl.
QString sptjCustomerListSql(const SptjPartyFilter& f, db::Params& params);
// A customer's sales and return rows, newest first.
QString sptjCustomerRowsSql(const QString& khSn, const SptjPartyFilter& f, db::Params& params);
// A customer's goods totals, by goods code.
QString sptjCustomerGoodsSql(const QString& khSn, const SptjPartyFilter& f, db::Params& params);

} // namespace stats
