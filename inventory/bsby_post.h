#pragma once
#include <QString>

// Audit and un-audit of loss reports (jxc_bsd / jxc_bssp, kind "BS") and overflow
// reports (jxc_byd / jxc_bysp, kind "BY"). The kind of a number is its prefix.
namespace bsby {

// The two kinds differ only in their names and the sign of the movement.
struct Kind {
    QString k;          // "bs" / "by", the column prefix and the ledger kind
    QString prefix;     // "BS" / "BY", the number prefix
    QString header;     // jxc_bsd / jxc_byd
    QString lines;      // jxc_bssp / jxc_bysp
    QString dateCol;    // bs_bsrq / by_byrq
    QString sign;       // "-" for a loss
    QString kindText;   // 商品报损 / 商品报溢, also the ledger's party text
    QString title;      // 报损单 / 报溢单, for the register note
    QString logName;    // 商品报损单 / 商品报溢单
    bool isLoss() const { return k == QLatin1String("bs"); }
    QString col(const char* suffix) const { return k + QLatin1Char('_') + QLatin1String(suffix); }
    QString costNote(const QString& djh) const { return title + djh + QStringLiteral("成本差额"); }
};
const Kind& loss();
const Kind& overflow();
// By the number's prefix.
const Kind& kindOf(const QString& djh);

// Audits the pending loss report: one "bs" ledger row per line (of every operator),
// stock, goods totals and month totals lowered, and the report's value booked as an
// audited expense, whatever its sign. No shortage check: stock may turn negative. Costs stay as they
// are. Does nothing for an audited or unknown number. All or nothing.
void checkDJ(const QString& djh);
// The same for an overflow report: "by" rows, stock raised, the value an income
// (also when lines of negative quantity make it negative).
void checkDJBy(const QString& djh);

// The query tab's un-audit of the selected report: the stock-take gate, a pending
// twin of the number (then only the list is reloaded: false), the confirmation,
// then unCheck. True when the report was reversed.
bool unAudit(const QString& djh);

// Reverses an audited report of either kind: stock, goods and month totals, the
// ledger rows, the expense or income row and the audit marks. Asks nothing.
void unCheck(const QString& djh);

} // namespace bsby
