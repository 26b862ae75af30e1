#include "foundation/doc_limits.h"

#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/ui/widgets.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace doclimits {

namespace {

// A sum shown to the cent agrees with another: half a cent apart at most, and a
// little more for the binary residue of six-decimal figures.
constexpr double kCentSlack = 0.0051;

const QString kDiscountLineGoods = QStringLiteral("00000000");

bool withinLimit(double v) { return std::isfinite(v) && std::fabs(v) <= ui::kMaxAmount + 0.000001; }

QString limitText() { return QStringLiteral("999,999,999.99"); }

QString stepText(Step step) { return step == Step::Save ? QStringLiteral("保存") : QStringLiteral("审核"); }

QString lineRefusal(const QString& goods, const QString& what, Step step)
{
    return QStringLiteral("商品“%1”的%2超过%3，单据不能%4！").arg(goods, what, limitText(), stepText(step));
}

// NaN is no number: bound into SQL it becomes NULL, which reads as 0.
QString notANumberRefusal(const QString& goods, const QString& what, Step step)
{
    return QStringLiteral("商品“%1”的%2不是数字，单据不能%3！").arg(goods, what, stepText(step));
}

QString valueRefusal(double v, const QString& goods, const QString& what, Step step)
{
    if (std::isnan(v))
        return notANumberRefusal(goods, what, step);
    return withinLimit(v) ? QString() : lineRefusal(goods, what, step);
}

QString headerRefusal(double v, Step step)
{
    if (std::isnan(v))
        return QStringLiteral("单据金额不是数字，单据不能%1！").arg(stepText(step));
    return withinLimit(v) ? QString() : QStringLiteral("单据金额超过%1，单据不能%2！").arg(limitText(), stepText(step));
}

// Every figure column of the kind with the word a refusal names it by, in the order
// the lines are checked.
QList<NamedColumn> figures(const LineTable& t)
{
    QList<NamedColumn> out;
    const std::pair<const QStringList*, QString> groups[] = {
        {&t.quantities, QStringLiteral("数量")},   {&t.prices, QStringLiteral("单价")},
        {&t.amounts, QStringLiteral("金额")},      {&t.costPrices, QStringLiteral("成本价")},
        {&t.costAmounts, QStringLiteral("成本金额")}};
    for (const auto& [columns, word] : groups)
        for (const QString& c : *columns)
            out.append({c, word});
    out += t.unbounded;
    return out;
}

// An infinity in a bounded figure is refused as beyond the bound; one without a bound
// is no number.
bool unbounded(const LineTable& t, const QString& column)
{
    return std::any_of(t.unbounded.cbegin(), t.unbounded.cend(), [&](const NamedColumn& c) { return c.column == column; });
}

// Each figure of the line, in the order of figures().
QString columnList(const QList<NamedColumn>& figures)
{
    QStringList cols;
    for (const NamedColumn& f : figures)
        cols << QStringLiteral("l.") + f.column;
    return cols.join(QLatin1Char(','));
}

// The goods a refusal names: its name, else its code (a code held twice: its first row).
QString goodsName(const QString& gSn)
{
    books::Stmt q(ADOConn(), "select coalesce(nullif(g_name,''),g_sn) from jxc_goods where g_sn=?1 order by rowid limit 1");
    q.text(1, gSn);
    return q.row() ? q.s(0) : gSn;
}

} // namespace

double maxValue() { return ui::kMaxAmount; }

const LineTable& lineTable(Doc doc)
{
    static const auto table = [](QString t, QString number, QStringList q, QStringList p, QStringList a, QString total) {
        return LineTable{std::move(t), std::move(number), std::move(q), std::move(p), std::move(a), std::move(total), {}, {},
                         {}, {}};
    };
    // A sales line's unit and total cost.
    static const auto withCosts = [](LineTable t, QString cbj, QString zcb) {
        t.costPrices = {std::move(cbj)};
        t.costAmounts = {std::move(zcb)};
        return t;
    };
    static const QString djh = QStringLiteral("gl_djh");
    // What a receipt has received (jh_rksl) and a slip has issued (ls_cksl) is moved into
    // or out of the current stock at the audit: quantities too.
    static const LineTable cgjh = table(QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"),
                                        {QStringLiteral("jh_sl"), QStringLiteral("jh_rksl")},
                                        {QStringLiteral("jh_dj"), QStringLiteral("jh_taxdj")},
                                        {QStringLiteral("jh_je"), QStringLiteral("jh_taxje"), QStringLiteral("jh_zje")},
                                        QStringLiteral("jh_zje"));
    static const LineTable cgth = table(QStringLiteral("jxc_thsp"), djh, {QStringLiteral("th_sl")},
                                        {QStringLiteral("th_dj"), QStringLiteral("th_taxdj")},
                                        {QStringLiteral("th_je"), QStringLiteral("th_taxje"), QStringLiteral("th_zje")},
                                        QStringLiteral("th_zje"));
    static const LineTable spxs = withCosts(
        table(QStringLiteral("jxc_lsxssp"), djh, {QStringLiteral("ls_sl"), QStringLiteral("ls_cksl")},
              {QStringLiteral("ls_dj"), QStringLiteral("ls_taxdj"), QStringLiteral("ls_lsj")},
              {QStringLiteral("ls_je"), QStringLiteral("ls_taxje"), QStringLiteral("ls_zje")}, QStringLiteral("ls_zje")),
        QStringLiteral("ls_cbj"), QStringLiteral("ls_zcb"));
    static const LineTable xsth = withCosts(
        table(QStringLiteral("jxc_xsthsp"), djh, {QStringLiteral("th_sl")},
              {QStringLiteral("th_dj"), QStringLiteral("th_taxdj"), QStringLiteral("th_lsj")},
              {QStringLiteral("th_je"), QStringLiteral("th_taxje"), QStringLiteral("th_zje")}, QStringLiteral("th_zje")),
        QStringLiteral("th_cbj"), QStringLiteral("th_zcb"));
    static const LineTable cgrk = table(QStringLiteral("jxc_rksp"), djh, {QStringLiteral("rk_sl")}, {}, {}, {});
    static const LineTable spck = table(QStringLiteral("jxc_cksp"), djh, {QStringLiteral("ck_sl")}, {}, {}, {});
    static const LineTable bs = table(QStringLiteral("jxc_bssp"), djh, {QStringLiteral("bs_sl")}, {QStringLiteral("bs_dj")},
                                      {QStringLiteral("bs_zje")}, {});
    static const LineTable by = table(QStringLiteral("jxc_bysp"), djh, {QStringLiteral("by_sl")}, {QStringLiteral("by_dj")},
                                      {QStringLiteral("by_zje")}, {});
    // A transfer line imported from a workbook has no price until its audit prices it
    // at the goods' average.
    static const LineTable kcdb = [] {
        LineTable t = table(QStringLiteral("jxc_dbsp"), djh, {QStringLiteral("db_sl")},
                            {QStringLiteral("db_dj"), QStringLiteral("db_sj")}, {QStringLiteral("db_zje")}, {});
        t.emptyUntilAudit = t.prices + t.amounts;
        return t;
    }();
    // The recorded stock of a stock-take line is what the books said, however wrong:
    // only the counted quantity is the sheet's own. The posting moves the stock by
    // their difference, so both are numbers.
    static const LineTable kcpd = [] {
        LineTable t = table(QStringLiteral("jxc_kcpdsp"), djh, {QStringLiteral("pd_sl")}, {QStringLiteral("pd_dj")},
                            {QStringLiteral("pd_zje")}, {});
        t.unbounded = {{QStringLiteral("kc_sl"), QStringLiteral("库存数量")}};
        return t;
    }();
    static const LineTable khjh = table(QStringLiteral("jxc_khjhsp"), djh, {QStringLiteral("jh_sl")},
                                        {QStringLiteral("jh_dj")}, {}, {});
    // A gift exchange posts as it is saved: its quantities leave the stock and the
    // ledger, its points come off the member's, named as the exchange window shows them.
    static const LineTable dhzp = [] {
        LineTable t = table(QStringLiteral("jxc_dhzp"), djh, {QStringLiteral("dh_sl")}, {}, {}, {});
        t.unbounded = {{QStringLiteral("dh_zpjf"), QStringLiteral("兑换积分")}, {QStringLiteral("dh_jf"), QStringLiteral("总积分")}};
        return t;
    }();
    switch (doc) {
    case Doc::Cgjh: return cgjh;
    case Doc::Cgth: return cgth;
    case Doc::Spxs: return spxs;
    case Doc::Xsth: return xsth;
    case Doc::Cgrk: return cgrk;
    case Doc::Spck: return spck;
    case Doc::Bs: return bs;
    case Doc::By: return by;
    case Doc::Kcdb: return kcdb;
    case Doc::Kcpd: return kcpd;
    case Doc::Khjh: return khjh;
    case Doc::Dhzp: return dhzp;
    }
    return khjh;
}

QString refusal(Doc doc, const QString& number, Step step, const Header& header)
{
    const LineTable& t = lineTable(doc);
    const QList<NamedColumn> named = figures(t);
    // Each line once per goods row of its code, as a join with the goods lists it; the
    // figures are stepped straight from the statement, which says how SQLite holds each.
    const QByteArray sql = QStringLiteral("select l.g_sn,%1 from %2 l left join jxc_goods g on g.g_sn=l.g_sn "
                                          "where l.%3=?1 order by l.id")
                               .arg(columnList(named), t.table, t.number)
                               .toUtf8();
    books::Stmt q(ADOConn(), sql.constData());
    q.text(1, number);
    QHash<QString, int> at;   // column name -> its place among the figures
    for (int i = 0; i < named.size(); ++i)
        at.insert(named[i].column, i);
    struct Kind {
        bool unbounded, emptyUntilAudit;
    };
    std::vector<Kind> kinds;
    for (const NamedColumn& f : named)
        kinds.push_back({unbounded(t, f.column), t.emptyUntilAudit.contains(f.column)});
    std::vector<double> values(size_t(named.size()));
    const int totalAt = t.total.isEmpty() ? -1 : at.value(t.total, -1);
    // The totals: every line's, and the goods lines' without the discount goods (the
    // payable box of a window leaves that line out, the books count it once the
    // difference is booked on it).
    double all = 0, goods = 0;
    while (q.row()) {
        const QString gSn = q.s(0);
        // the goods' name is read only for a refusal
        auto name = [&] { return goodsName(gSn); };
        // A figure is a number only as SQLite stores one. Its numeric columns store a
        // text that reads as a number ("12.5") as that number, so a text found there is
        // one that does not ("abc", "12,5"); a column an older file declared as text keeps
        // even "12.5" as text, which comparisons in SQL would put above every number: it
        // is refused too, as is a blob. Nothing is no number either, unless the audit
        // fills the column. A text, nothing or infinity read as a figure would move stock
        // by nothing, set a counted stock to nothing or write the text into the books.
        for (size_t i = 0; i < values.size(); ++i) {
            const int type = q.type(int(i) + 1);   // before the value is read, which may convert it
            values[i] = q.d(int(i) + 1);
            const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
            const bool ok = number ? std::isfinite(values[i]) || !kinds[i].unbounded
                                   : type == SQLITE_NULL && kinds[i].emptyUntilAudit;
            if (!ok)
                return notANumberRefusal(name(), named[int(i)].word, step);
        }
        auto value = [&](const QString& col) { return values[size_t(at.value(col))]; };
        auto priced = [&](const QStringList& columns, const QString& word, const QString& productWord) {
            for (const QString& c : t.quantities) {
                const double sl = value(c);
                for (const QString& pc : columns) {
                    const double price = value(pc);
                    if (std::isnan(price) || !withinLimit(price))
                        return valueRefusal(price, name(), word, step);
                    if (std::isnan(sl * price) || !withinLimit(sl * price))
                        return valueRefusal(sl * price, name(), productWord, step);
                }
            }
            return QString();
        };
        auto bounded = [&](const QStringList& columns, const QString& word) {
            for (const QString& c : columns) {
                const double v = value(c);
                if (std::isnan(v) || !withinLimit(v))
                    return valueRefusal(v, name(), word, step);
            }
            return QString();
        };
        // What the quantity comes to at each of its prices must fit an amount too.
        QString r = bounded(t.quantities, QStringLiteral("数量"));
        if (r.isEmpty())
            r = priced(t.prices, QStringLiteral("单价"), QStringLiteral("金额"));
        if (r.isEmpty())
            r = bounded(t.amounts, QStringLiteral("金额"));
        if (r.isEmpty())
            r = priced(t.costPrices, QStringLiteral("成本价"), QStringLiteral("成本金额"));
        if (r.isEmpty())
            r = bounded(t.costAmounts, QStringLiteral("成本金额"));
        if (!r.isEmpty())
            return r;
        if (totalAt >= 0) {
            const double z = values[size_t(totalAt)];
            all += z;
            if (gSn != kDiscountLineGoods)
                goods += z;
            // The lines may each keep the bound and still sum past it: the goods that
            // takes the total over is named, with the bound.
            if (!withinLimit(all) || !withinLimit(goods))
                return QStringLiteral("加上商品“%1”，单据的合计金额超过%2，单据不能%3！").arg(name(), limitText(), stepText(step));
        }
    }
    for (double a : header.amounts) {
        const QString r = headerRefusal(a, step);
        if (!r.isEmpty())
            return r;
    }
    if (header.total && !t.total.isEmpty()) {
        const double h = *header.total;
        const QString r = headerRefusal(h, step);
        if (!r.isEmpty())
            return r;
        if (std::fabs(h - all) > kCentSlack && std::fabs(h - goods) > kCentSlack)
            return QStringLiteral("单据的合计金额与商品明细金额之和不符，单据不能%1！").arg(stepText(step));
    }
    return {};
}

void check(Doc doc, const QString& number, Step step, const Header& header)
{
    const QString r = refusal(doc, number, step, header);
    if (!r.isEmpty())
        throw db::Refusal(r);
}

} // namespace doclimits
