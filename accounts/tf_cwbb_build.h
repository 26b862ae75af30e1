#pragma once
#include "platform/db/database.h"

#include <QString>

namespace db { class DataSet; }

// The statements of the financial statements window, built into the operator's
// scratch rows of jxc_tempspxf (g_sn the row code, ts_note the caption, ts_zje the
// cumulative or closing amount, ts_dj the period's amount). Each build empties the
// operator's rows first and writes the new ones in one transaction; no other table
// is written.

namespace cwbb {

// 经营情况表: income, costs and profit over all dates (ts_zje) and in the period
// from..to (ts_dj), "yyyy-MM-dd" both, the end day included whole.
void buildBusinessStatement(const QString& from, const QString& to);
// 资产负债表 at the end of the day.
void buildBalanceSheet(const QString& day);
// The income (false) or expense (true) pie rows over all dates.
void buildPie(bool expense);
// Monthly sums from..to ("yyyy-MM") into ds with the columns js_rq and xslr: the sales
// profit per month (profit) or the expenses per month; monthlySql gives its statement.
QString monthlySql(bool profit, const QString& fromMonth, const QString& toMonth, db::Params& ps);
void openMonthly(db::DataSet& ds, bool profit, const QString& fromMonth, const QString& toMonth);

} // namespace cwbb
