#pragma once
// The salesman purchase statistics: the audited purchase receipts and returns of a period
// with their lines, the purchase rows of the goods ledger and a summary per goods.
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

struct YwycgFilter {
    QString begin;          // "yyyy-MM-dd"
    QString end;            // "yyyy-MM-dd", compared as it is (purchase dates carry no time)
    QString user;           // the window's salesperson name; "" for all
    QString supplier;       // supplier code; "" for all
    // The query dialog's choices, kept until it is confirmed again:
    QString dialogUser;     // salesperson name; "" for all
    QString kind;           // "进货单", "退货单", "付款单"; "" for all
    QString warehouse;      // warehouse code; "" for all
};

// The documents: djh, rq, u_name, zflx, yfje, sfje, ck_name, ghs_name, a_name, dnote
// (ghs_sn, ck_sn, u_sn), newest first.
QString ywycgDocsSql(const YwycgFilter& f, db::Params& params);
// The lines of a purchase receipt ("CJ") or return ("CT"); "" for any other number.
QString ywycgDocLinesSql(const QString& djh, db::Params& params);
// The purchase and return rows of the ledger, by date.
QString ywycgLinesSql(const YwycgFilter& f, db::Params& params);
// The same rows summed per goods.
QString ywycgGoodsSql(const YwycgFilter& f, db::Params& params);

} // namespace stats
