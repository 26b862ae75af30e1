#pragma once
// The purchase-sales-stock statistics: the goods ledger of a period as one line per row
// with its inbound or outbound side (detail), or per goods as opening balance, inbound,
// outbound and closing balance (summary, made through the operator's scratch rows).
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

struct JxcFilter {
    QString begin;          // "yyyy-MM-dd"
    QString end;            // "yyyy-MM-dd"; the whole end day counts
    QString text;           // typed goods text, trimmed and sanitised here
    QString warehouse;      // warehouse code; "" for all
    QString classCode;      // the goods' own class code; "" for all
    bool currentOnly = true;   // "统计本期": only goods that moved in the period
};

// The detail: every listed ledger row of the period with its caption dnote and its
// inbound (rkdj, rksl, rkje) or outbound (ckdj, cksl, ckje) figures, by warehouse name,
// goods code, date and id.
QString jxcmxSql(const JxcFilter& f, db::Params& params);

// The statements that rewrite the operator's scratch rows (jxc_jxchz, a_name = operator)
// for the summary, one row per goods code, in order: delete them, the discount goods'
// purchases and sales, and the other goods' opening balance, inbound and outbound totals
// and closing balance over the warehouses asked for.
struct Statement {
    QString sql;
    db::Params params;
};
QList<Statement> jxchzStatements(const JxcFilter& f, const QString& operatorName);
// Runs them in one transaction.
void fillJxchz(const JxcFilter& f, const QString& operatorName);

// The operator's scratch rows (one per goods code, as fillJxchz leaves them) with the
// goods' names: gl_kc, gl_kczje (opening), rksl, rkzje, cksl, ckzje, glkc, glkczje
// (closing); by goods code.
QString jxchzSql(const JxcFilter& f, const QString& operatorName, db::Params& params);

} // namespace stats
