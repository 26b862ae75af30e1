#pragma once
// The salesman sales statistics: the audited sales slips and customer returns of a period
// with their lines, the goods sold, and per salesperson the sales, collections and the
// commission earned.
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

struct YwyxsFilter {
    QString begin;          // "yyyy-MM-dd"
    QString end;            // "yyyy-MM-dd"; the whole end day is searched
    QString salesperson;    // salesperson's name; "" for all
    // The query dialog's choices (the documents and goods lines only):
    QString customer;       // customer code; "" for all
    QString warehouse;      // warehouse name; "" for all
    QString kind;           // "销售单", "退货单", "付款单"; "" for all
    QString key;            // goods code, short code or name (the goods lines only)
};

// The documents, one row per number: djh, rq, uname, ckname, fktype, yfje, sfje, lr, lrl,
// aname, khsn, khname, dnote; newest first (by salesperson first when asked).
QString ywyxsDocsSql(const YwyxsFilter& f, db::Params& params, bool bySalesperson = false);
// The lines of a sales slip ("XS") or customer return ("XT"); "" for any other number.
QString ywyxsDocLinesSql(const QString& djh, db::Params& params);
// Net sales per goods with the goods' current stock.
QString ywyxsGoodsSql(const YwyxsFilter& f, db::Params& params);
// The sales and return rows of one goods in the period.
QString ywyxsGoodsRowsSql(const QString& gSn, const YwyxsFilter& f, db::Params& params);
// The sales and return rows, newest first, with the dialog's choices and the search key.
QString ywyxsLinesSql(const YwyxsFilter& f, db::Params& params);

// One row per salesperson with a name (only uSn when given), by code: yfje, thje, hjje,
// sfje (collected), wfje (outstanding), u_tc and the commission tcje.
QString ywyxsPerformanceSql(const QString& begin, const QString& end, const QString& uSn, db::Params& params);
// Every customer with the salesperson's business in the period: hjje, sfje, wfje (and yfje, thje).
QString ywyxsCustomersSql(const QString& uSn, const QString& begin, const QString& end, db::Params& params);

} // namespace stats
