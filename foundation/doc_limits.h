#pragma once
// The bounds every goods document keeps before it is saved or posted: each figure of a
// line its posting reads (quantities, prices, amounts, costs) is a number as stored, not
// a text, nothing or infinity; the line's quantity, prices, amounts and costs lie within
// ±999,999,999.99 (the amount boxes' and printed figures' limit, ui::kMaxAmount), so
// does the amount a quantity comes to at its prices, and the header's total is the sum
// of its lines. A line dialog refuses such values as they are typed; these checks stop
// whatever reached the lines another way (a scan landing in a quantity box, an older
// file, another program) before anything is written.
#include <QString>
#include <QStringList>
#include <QList>
#include <optional>

namespace doclimits {

// The goods documents and their line tables.
enum class Doc {
    Cgjh,   // purchase receipt, jxc_jhsp by j_sn
    Cgth,   // purchase return, jxc_thsp
    Spxs,   // sales slip, jxc_lsxssp
    Xsth,   // customer return, jxc_xsthsp
    Cgrk,   // goods receipt, jxc_rksp
    Spck,   // goods issue, jxc_cksp
    Bs,     // loss report, jxc_bssp
    By,     // overflow report, jxc_bysp
    Kcdb,   // transfer, jxc_dbsp
    Kcpd,   // stock-take, jxc_kcpdsp
    Khjh,   // loan to a customer, jxc_khjhsp
    Dhzp,   // gift exchange, jxc_dhzp (posted as it is saved)
};

// What the refusal says the document cannot do.
enum class Step { Save, Audit };

// A figure of a line with the word a refusal names it by.
struct NamedColumn {
    QString column, word;
};

// The line table of a document kind: its number column, and the columns of each line
// that hold a quantity, a price, an amount, a unit cost and a total cost. Each is named
// in a refusal by its kind ("数量", "单价", "金额", "成本价", "成本金额").
struct LineTable {
    QString table, number;
    QStringList quantities, prices, amounts;
    QString total;   // the amount column the header's total sums ("" none)
    QStringList costPrices, costAmounts;
    // Figures the posting reads that keep no bound but must be finite numbers: a
    // stock-take line's recorded stock ("库存数量": what the books said, however wrong),
    // a gift exchange line's points ("兑换积分", "总积分": no money).
    QList<NamedColumn> unbounded;
    // Prices and amounts a line may leave empty: the audit fills them before it posts
    // (a transfer line imported from a workbook). A text is still no number.
    QStringList emptyUntilAudit;
};
const LineTable& lineTable(Doc doc);

// The header's total as stored or shown, and the header's other money amounts.
struct Header {
    std::optional<double> total;      // the sum of the lines' totals (a return's positive)
    QList<double> amounts;          // paid, invoiced ... (either sign)
};

// "" when every line of the number (of every operator) and the header keep the bounds,
// else the refusal naming the first goods that does not.
QString refusal(Doc doc, const QString& number, Step step, const Header& header = {});

// The same, thrown as a db::Refusal (the windows show it as a notice, and the
// transaction around it writes nothing).
void check(Doc doc, const QString& number, Step step, const Header& header = {});

// The largest quantity, price or amount a document line may hold, either sign.
double maxValue();

} // namespace doclimits
