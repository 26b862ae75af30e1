/*
 * Fills the operator's scratch rows with the figures of the statements and pies, and writes and
 * opens the monthly chart queries. The three build functions share one path: open a transaction,
 * clear the scratch rows, sum the registers through small query helpers, hand the results to
 * row(), commit. Totals are added up in memory from the same figures the detail rows show, so a
 * total and its parts come from one reading. The two monthly functions write nothing; they only
 * select into the caller's data set.
 */
#include "accounts/tf_cwbb_build.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace cwbb {
namespace {

using dmq::p;

// Sums of six-decimal amounts are kept to six decimals: 0.1+0.2-0.3 is nothing.
double r6(double v) { return db::roundHalfAway(v, 6); }

double number(const QString& sql, const Params& params = {})
{
    return getSqlValue(sql, params).toDouble();
}

// A null period stays null in ts_dj, which is how the balance sheet leaves that column empty; a
// given period is rounded, and 0.0 is stored as 0. Amounts are rounded only here, so the callers
// sum unrounded values and rounding errors do not add up.
void row(const QString& code, const QString& caption, double total, const QVariant& period)
{
    // The row carries loginAName as its owner, since other operators' rows live in the same table.
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_note,ts_zje,ts_dj,a_name) values (?1,?2,?3,?4,?5)"),
            {p(code), p(caption), p(r6(total)), p(period.isNull() ? period : QVariant(r6(period.toDouble()))), p(loginAName)});
}

// Money-ledger sum of k_yfje over the kinds, over all dates or within from..end.
double ledgerSum(const QStringList& kinds, const QString& from = QString(), const QString& end = QString())
{
    // The list has exactly three places: a shorter list binds empty texts for the rest, and a
    // fourth kind would be ignored.
    QString sql = QStringLiteral("select coalesce(sum(k_yfje),0) from jxc_ysyfk where k_djlx in (?1,?2,?3)");
    Params params{p(kinds.value(0)), p(kinds.value(1)), p(kinds.value(2))};
    // Only from decides whether dates apply. With from empty, end is ignored and the SQL has no ?4
    // and ?5, so those two values may be added only inside this branch.
    if (!from.isEmpty()) {
        sql += QStringLiteral(" and k_rq>=?4 and k_rq<=?5");
        params << p(from) << p(end);
    }
    return number(sql, params);
}

// Per type name, the register's sum of the kind ("收入" as stored, "费用" negated),
// over all dates or within from..end, in the grouped query's order.
QList<QPair<QString, double>> typeSums(bool expense, const QString& from = QString(), const QString& end = QString())
{
    // Expenses are stored as negative amounts, so a sum of -80 comes back as 80 and both kinds can
    // be shown and totalled as positive figures.
    db::DataSet q(&ADOConn());
    QString sql = QStringLiteral("select fy_lx,coalesce(sum(fy_je),0) from jxc_yyfy where fy_sc=?1");
    if (!from.isEmpty())
        sql += QStringLiteral(" and fy_rq>=?2 and fy_rq<=?3");
    q.setSql(sql + QStringLiteral(" group by fy_lx order by fy_lx"));
    q.addParam(expense ? QStringLiteral("费用") : QStringLiteral("收入"));
    // Repeats the test made for the SQL text: the number of bound values has to match the
    // placeholders, and their order is kind, from, end.
    if (!from.isEmpty()) {
        q.addParam(from);
        q.addParam(end);
    }
    q.open();
    QList<QPair<QString, double>> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.fields(0).asString(), expense ? -q.fields(1).asFloat() : q.fields(1).asFloat()});
    return out;
}

double sumOf(const QList<QPair<QString, double>>& rows)
{
    double s = 0;
    for (const auto& r : rows)
        s += r.second;
    return s;
}

// A type without entries in the period is missing from rows and gives 0. Grouping makes the names
// unique, so the first match is the only one.
double periodOf(const QList<QPair<QString, double>>& rows, const QString& type)
{
    for (const auto& r : rows)
        if (r.first == type)
            return r.second;
    return 0;
}

// One row per type under the parent code, codes counting up from parent + "101"
// (business statement) or parent + "1" (pies).
void typeRows(const QString& first, const QList<QPair<QString, double>>& all, const QList<QPair<QString, double>>* period,
              const QString& indent)
{
    // Codes are handled as numbers to count up: first "102101" gives 102101, 102102 and so on. The
    // loop runs over all, which has no date limit and therefore holds the types of the period too;
    // without period, ts_dj gets 0, not null.
    qint64 code = first.toLongLong();
    for (const auto& t : all)
        row(QString::number(code++), indent + t.first, t.second, period ? QVariant(periodOf(*period, t.first)) : QVariant(0.0));
}

// Balance of the party side at the end of the day: each party's latest ledger row.
double partySide(const QString& side, const QString& end)
{
    // Balances are running totals, so they are not summed over a party's rows; one row per party
    // counts. Where two rows share the same time, the higher id wins: id 5 with 100 and id 6 with
    // 80 give 80. Parties whose first row is later than end do not appear in g.
    return number(QStringLiteral("select coalesce(sum((select y.k_ljje from jxc_ysyfk y where y.k_type=?1 and "
                                 "y.k_ghskh=g.k_ghskh and y.k_rq<=?2 order by y.k_rq desc,y.id desc limit 1)),0) "
                                 "from (select distinct k_ghskh from jxc_ysyfk where k_type=?1 and k_rq<=?2) g"),
                  {p(side), p(end)});
}

// Takes the running balance of the account's latest row with xj_chk='1' up to end, the higher id
// deciding between equal times. An account with no such row counts as 0.
double accountBalance(const QString& account, const QString& end)
{
    return number(QStringLiteral("select xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc=?1 and xj_rq<=?2 "
                                 "order by xj_rq desc,id desc limit 1"),
                  {p(account), p(end)});
}

} // namespace

void buildBusinessStatement(const QString& from, const QString& to)
{
    // Dates are compared as texts, so the end gets the last second of its day: with to
    // "2024-03-31", a row of "2024-03-31 18:00:00" still counts, which the bare date would leave
    // out.
    const QString end = to + QStringLiteral(" 23:59:59");
    const QStringList sales{QStringLiteral("XS"), QStringLiteral("XT"), QStringLiteral("YS")};
    const QStringList purchases{QStringLiteral("CJ"), QStringLiteral("CT"), QStringLiteral("YF")};
    db::Transaction tr(ADOConn());
    // Clearing belongs inside the transaction, so the old rows go and the new ones arrive with the
    // same commit.
    clearTempSpxf();
    const double salesAll = ledgerSum(sales), salesPeriod = ledgerSum(sales, from, end);
    const auto incomeAll = typeSums(false), incomePeriod = typeSums(false, from, end);
    const auto expenseAll = typeSums(true), expensePeriod = typeSums(true, from, end);
    const double buyAll = ledgerSum(purchases), buyPeriod = ledgerSum(purchases, from, end);
    const double otherInAll = sumOf(incomeAll), otherInPeriod = sumOf(incomePeriod);
    const double otherOutAll = sumOf(expenseAll), otherOutPeriod = sumOf(expensePeriod);
    // Outgoings are positive here, so profit is a plain difference. Sales 1000 and other income 50
    // make 1050; purchases 600 and expenses stored as -80 make 680; the profit row gets 370.
    const double inAll = salesAll + otherInAll, inPeriod = salesPeriod + otherInPeriod;
    const double outAll = buyAll + otherOutAll, outPeriod = buyPeriod + otherOutPeriod;
    row(QStringLiteral("101"), QStringLiteral("  销售收入"), salesAll, salesPeriod);
    typeRows(QStringLiteral("102101"), incomeAll, &incomePeriod, QStringLiteral("    "));
    row(QStringLiteral("102"), QStringLiteral("  其他收入"), otherInAll, otherInPeriod);
    row(QStringLiteral("100"), QStringLiteral("[收入类]"), inAll, inPeriod);
    row(QStringLiteral("201"), QStringLiteral("  采购成本"), buyAll, buyPeriod);
    typeRows(QStringLiteral("202101"), expenseAll, &expensePeriod, QStringLiteral("    "));
    row(QStringLiteral("202"), QStringLiteral("  其他费用"), otherOutAll, otherOutPeriod);
    row(QStringLiteral("200"), QStringLiteral("[支出类]"), outAll, outPeriod);
    row(QStringLiteral("300"), QStringLiteral("[总利润]"), inAll - outAll, inPeriod - outPeriod);
    tr.commit();
}

void buildBalanceSheet(const QString& day)
{
    const QString end = day + QStringLiteral(" 23:59:59");
    db::Transaction tr(ADOConn());
    clearTempSpxf();
    // The stock value has no date condition: it is taken from jxc_kcsp as it stands now, whatever
    // day is asked for, while the other figures are limited by end.
    const double stock = number(QStringLiteral("select coalesce(sum(kc_sl*kc_cbj),0) from jxc_kcsp"));
    const double assets = number(QStringLiteral("select coalesce(sum(zc_je),0) from jxc_zcmx where zc_rq<=?1"), {p(end)});
    const QString cashName = QStringLiteral("现金");
    const double cash = accountBalance(cashName, end);
    row(QStringLiteral("101"), QStringLiteral("  库存商品总值"), stock, QVariant());
    row(QStringLiteral("102"), QStringLiteral("  固定资产总值"), assets, QVariant());
    row(QStringLiteral("103"), QStringLiteral("  现金"), cash, QVariant());
    db::DataSet q(&ADOConn());
    // 现金 is excluded because it has its own row 103; included here, it would enter the asset total
    // twice.
    q.setSql(QStringLiteral("select distinct xj_kmmc from jxc_xjyh where xj_chk='1' and xj_rq<=?1 and xj_kmmc<>?2 "
                            "order by xj_kmmc"));
    q.addParam(end);
    q.addParam(cashName);
    q.open();
    double banks = 0;
    // Accounts are numbered 1041, 1042 and so on below 104. The 104 row is written after the loop,
    // because banks is complete only then.
    int code = 1041;
    for (q.first(); !q.eof(); q.next()) {
        const QString account = q.fields(0).asString();
        const double b = accountBalance(account, end);
        banks += b;
        row(QString::number(code++), QStringLiteral("    ") + account, b, QVariant());
    }
    const double receivable = partySide(QStringLiteral("kh"), end);
    const double payable = partySide(QStringLiteral("ghs"), end);
    row(QStringLiteral("104"), QStringLiteral("  全部银行合计"), banks, QVariant());
    row(QStringLiteral("109"), QStringLiteral("  应收款合计"), receivable, QVariant());
    row(QStringLiteral("100"), QStringLiteral("[资产合计]"), stock + assets + cash + banks + receivable, QVariant());
    row(QStringLiteral("201"), QStringLiteral("  应付款合计"), payable, QVariant());
    row(QStringLiteral("200"), QStringLiteral("[负债合计]"), payable, QVariant());
    tr.commit();
}

void buildPie(bool expense)
{
    db::Transaction tr(ADOConn());
    clearTempSpxf();
    if (expense) {
        // The cost of a sale is its amount less its profit: gl_zje 100 with gl_lr 30 adds 70 to
        // the slice.
        row(QStringLiteral("201"), QStringLiteral("销售成本"),
            number(QStringLiteral("select coalesce(sum(gl_zje-gl_lr),0) from jxc_goodslist where gl_flag in ('xs','xt')")), 0.0);
        typeRows(QStringLiteral("2021"), typeSums(true), nullptr, QString());
    } else {
        // Both sums are added with the sign they are stored with; nothing is negated here, unlike
        // the expenses in typeSums().
        row(QStringLiteral("101"), QStringLiteral("销售收入"),
            number(QStringLiteral("select coalesce(sum(ls_yfje),0) from jxc_lsxsd")) +
                number(QStringLiteral("select coalesce(sum(th_yfje),0) from jxc_xsthd")),
            0.0);
        typeRows(QStringLiteral("1021"), typeSums(false), nullptr, QString());
    }
    tr.commit();
}

// Both statements return the same two columns, so one chart can show either. A month without
// matching rows gives no row at all, not a zero. ps is overwritten with the values that fit the
// returned text.
QString monthlySql(bool profit, const QString& fromMonth, const QString& toMonth, db::Params& ps)
{
    ps = {p(fromMonth), p(toMonth)};
    if (!profit)
        return QStringLiteral("select substr(fy_rq,1,7) as js_rq,round(sum(-fy_je),6) as xslr from jxc_yyfy "
                              "where fy_sc='费用' and substr(fy_rq,1,7)>=?1 and substr(fy_rq,1,7)<=?2 "
                              "group by substr(fy_rq,1,7) order by js_rq");
    // A sale of a warehouse that was deleted since no longer counts in the profit. The
    // months are a range on the bare date column, which the ledger's date index serves: for
    // texts (gl_kdrq is a varchar) substr(g.gl_kdrq,1,7)>=?1 is g.gl_kdrq>=?1, and
    // substr(g.gl_kdrq,1,7)<=?2 is g.gl_kdrq<prefixBound(?2). Months of another length keep
    // the substr form.
    QString period = QStringLiteral("substr(g.gl_kdrq,1,7)>=?1 and substr(g.gl_kdrq,1,7)<=?2");
    // Seven characters are the length substr() cuts, and only then do both forms agree. With
    // "2024" as the last month, "2024-05"<="2024" is false, while a prefix range would take in
    // May.
    if (fromMonth.size() == 7 && toMonth.size() == 7) {
        period = QStringLiteral("g.gl_kdrq>=?1 and g.gl_kdrq<?2");
        ps = {p(fromMonth), p(prefixBound(toMonth))};
    }
    return QStringLiteral("select substr(g.gl_kdrq,1,7) as js_rq,round(sum(g.gl_lr),6) as xslr from jxc_goodslist g "
                          "where g.gl_flag in ('xs','xt') and g.ck_sn in (select ck_sn from jxc_ckxx) and ") +
           period + QStringLiteral(" group by substr(g.gl_kdrq,1,7) order by js_rq");
}

void openMonthly(db::DataSet& ds, bool profit, const QString& fromMonth, const QString& toMonth)
{
    // Text and values must come from the same call, because ?2 is either the month itself or the
    // bound after it, depending on the form chosen.
    db::Params ps;
    const QString sql = monthlySql(profit, fromMonth, toMonth, ps);
    openQuerySql(ds, sql, ps);
}

} // namespace cwbb
