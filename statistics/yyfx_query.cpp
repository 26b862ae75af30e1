/*
 * Computes the business overview of a period and builds the statements of its daily and monthly
 * tables. yyfxOverviewStatements returns a fixed sequence of one-row totals, and yyfxOverview runs
 * them in turn and picks the figures by statement and column index, so the two must change
 * together. The daily and monthly builders only return SQL, in which one pass over the goods
 * ledger is split into purchase and sales columns by the row's flag.
 */
#include "statistics/yyfx_query.h"

#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace stats {
using namespace lists;

namespace {

// Audited documents of a kind in the period: their count and the sums of two line columns.
// The lines are reached per document by its number, the documents by their date.
struct DocKind {
    // The document table; key, date and status are columns of it. All these names are written into
    // the SQL text, so they must be constants of the code.
    const char* head;
    const char* key;
    const char* date;
    const char* status;
    // The line table: lineKey is the column that holds the document's key, while sl and je are the
    // columns summed.
    const char* lines;
    const char* lineKey;
    const char* sl;
    const char* je;   // nullptr: no amount
};

// ckColumn is a parameter because a transfer has two warehouse columns, ck_out and ck_in, and is
// counted once by each.
YyfxStatement docStatement(const DocKind& k, const QString& begin, const QString& end, const QString& ckColumn,
                       const QString& warehouse)
{
    const QString head = QLatin1String(k.head), key = QLatin1String(k.key), lines = QLatin1String(k.lines),
                  lineKey = QLatin1String(k.lineKey);
    // A subquery per document instead of a join keeps one row per document, so count(*) counts
    // documents and not lines. total gives 0 for a document without lines, where sum would give
    // null.
    const auto lineSum = [&](const char* col) {
        return QStringLiteral("(select total(s.%1) from %2 s where s.%3=d.%4)")
            .arg(QLatin1String(col), lines, lineKey, key);
    };
    Where w;
    w.add(QStringLiteral("d.%1=1").arg(QLatin1String(k.status)));
    w.period(QStringLiteral("d.") + QLatin1String(k.date), begin, endOfDay(end));
    if (!warehouse.isEmpty())
        w.add(QStringLiteral("d.") + ckColumn + QStringLiteral("=?"), {warehouse});
    // Each document's amount is its lines' sum to the cent, as its header shows it, so
    // the figure is what the documents listed add up to.
    YyfxStatement st;
    // Rounding before adding matters: two documents of 10.004 each give 10.00 + 10.00 = 20.00,
    // while rounding their sum would give 20.01. A kind without an amount selects a literal 0, so
    // the statement has three columns in any case and the indexes in yyfxOverview hold.
    st.sql = QStringLiteral("select count(*) as ds,total(x.sl) as sl,total(x.je) as je from (select ") +
             lineSum(k.sl) + QStringLiteral(" as sl,") +
             (k.je ? QStringLiteral("round(") + lineSum(k.je) + QStringLiteral(",2)") : QStringLiteral("0")) +
             QStringLiteral(" as je from ") + head + QStringLiteral(" d ") + w.text() + QStringLiteral(") x");
    st.params = w.params;
    return st;
}

const DocKind kPurchases{"jxc_jhd", "j_sn", "j_jhrq", "j_status", "jxc_jhsp", "j_sn", "jh_sl", "jh_zje"};
const DocKind kPurchaseReturns{"jxc_thd", "gl_djh", "th_thrq", "th_status", "jxc_thsp", "gl_djh", "th_sl", "th_zje"};
const DocKind kSales{"jxc_lsxsd", "gl_djh", "ls_xsrq", "ls_status", "jxc_lsxssp", "gl_djh", "ls_sl", "ls_zje"};
const DocKind kCustomerReturns{"jxc_xsthd", "gl_djh", "th_xsrq", "th_status", "jxc_xsthsp", "gl_djh", "th_sl", "th_zje"};
const DocKind kTransfers{"jxc_kcdbd", "gl_djh", "db_dbrq", "db_status", "jxc_dbsp", "gl_djh", "db_sl", nullptr};
const DocKind kLosses{"jxc_bsd", "gl_djh", "bs_bsrq", "bs_status", "jxc_bssp", "gl_djh", "bs_sl", "bs_zje"};
const DocKind kOverflows{"jxc_byd", "gl_djh", "by_byrq", "by_status", "jxc_bysp", "gl_djh", "by_sl", "by_zje"};

// Money-ledger rows of one side in the period, of parties not disabled: the count of the
// side's settlements and the sums due and paid.
YyfxStatement moneyStatement(bool customers, const QString& begin, const QString& end)
{
    // side serves both as the k_type value and as the column prefix: "kh" leads to p.kh_sn and
    // p.kh_forbid in jxc_khxx.
    const QString side = customers ? QStringLiteral("kh") : QStringLiteral("ghs");
    const QString table = customers ? QStringLiteral("jxc_khxx") : QStringLiteral("jxc_ghsxx");
    Where w;
    w.add(QStringLiteral("y.k_type=?"), {side});
    w.period(QStringLiteral("y.k_rq"), begin, endOfDay(end));
    // exists only tests the party and cannot multiply ledger rows, so the sums stay right.
    w.add(QStringLiteral("exists (select 1 from %1 p where p.%2_sn=y.k_ghskh and p.%2_forbid=0)").arg(table, side));
    YyfxStatement st;
    st.sql = QStringLiteral("select total(case when y.k_djlx=? then 1 else 0 end) as ds,total(y.k_yfje) as yf,"
                            "total(y.k_sfje) as sf from jxc_ysyfk y ") +
             w.text();
    // The mark for the settlement type stands in the select list, ahead of the where clause, so
    // its value must come first. It limits only the count; the two sums take every row that passes
    // the conditions.
    st.params = {{QString(), customers ? QStringLiteral("SK") : QStringLiteral("FK")}};
    st.params += w.params;
    return st;
}

} // namespace

QList<YyfxStatement> yyfxOverviewStatements(const QString& begin, const QString& end, const QString& warehouse)
{
    const QString ck = QStringLiteral("ck_sn");
    QList<YyfxStatement> out;
    // yyfxOverview relies on these positions: 0 purchases, 1 purchase returns, 2 sales, 3 customer
    // returns, 4 transfers out, 5 transfers in, 6 losses, 7 overflows. Stock follows as 8,
    // supplier money as 9, customer money as 10 and the ledger's cost and profit as 11.
    out << docStatement(kPurchases, begin, end, ck, warehouse) << docStatement(kPurchaseReturns, begin, end, ck, warehouse)
        << docStatement(kSales, begin, end, ck, warehouse) << docStatement(kCustomerReturns, begin, end, ck, warehouse)
        << docStatement(kTransfers, begin, end, QStringLiteral("ck_out"), warehouse)
        // What came into the chosen warehouse; over every warehouse the same as what went out.
        << docStatement(kTransfers, begin, end, QStringLiteral("ck_in"), warehouse)
        << docStatement(kLosses, begin, end, ck, warehouse) << docStatement(kOverflows, begin, end, ck, warehouse);

    // No period is applied: stock is what the table holds when the statement runs, whatever begin
    // and end say.
    Where stock;
    stock.add(QStringLiteral("sp.g_sn<>'00000000'"));
    stock.add(QStringLiteral("g.g_jy=0"));
    if (!warehouse.isEmpty())
        stock.add(QStringLiteral("sp.ck_sn=?"), {warehouse});
    out << YyfxStatement{QStringLiteral("select total(sp.kc_sl) as sl,round(total(sp.kc_sl*sp.kc_cbj),2) as zj from jxc_kcsp sp "
                                    "inner join jxc_goods g on g.g_sn=sp.g_sn ") +
                         stock.text(),
                     stock.params};

    // Suppliers first, then customers. The chosen warehouse is not passed on, so these sums cover
    // all warehouses.
    out << moneyStatement(false, begin, end) << moneyStatement(true, begin, end);

    Where sales;
    sales.add(QStringLiteral("l.gl_flag in ('xs','xt')"));
    sales.period(QStringLiteral("l.gl_kdrq"), begin, endOfDay(end));
    if (!warehouse.isEmpty())
        sales.add(QStringLiteral("l.ck_sn=?"), {warehouse});
    // Each row's cost and profit to the cent, as its document's lines show them.
    out << YyfxStatement{QStringLiteral("select total(round(l.gl_zcb,2)) as cb,total(round(l.gl_lr,2)) as lr,"
                                        "total(round(l.gl_zje,2)) as zje "
                                    "from jxc_goodslist l ") +
                         sales.text(),
                     sales.params};
    return out;
}

YyfxFigures yyfxOverview(const QString& begin, const QString& end, const QString& warehouse)
{
    const QList<YyfxStatement> sts = yyfxOverviewStatements(begin, end, warehouse);
    QList<QList<double>> v;
    // Each statement is an aggregate without grouping and so returns exactly one row, even for an
    // empty period; that is why row 0 can be read without a test.
    for (const YyfxStatement& st : sts) {
        db::DataSet q(&ADOConn());
        openQuerySql(q, st.sql, st.params);
        QList<double> row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << db::valueToDouble(q.cell(0, c));
        v << row;
    }
    // The sums of cents, without the binary residue of adding them.
    const auto cents = [](double v) { return db::roundHalfAway(v, 2) + 0.0; };
    // These are the document kinds with an amount, held in column 2; the transfers at 4 and 5 have
    // none. Stock keeps its value in column 1, and all columns of statement 11 are amounts.
    for (int i : {0, 1, 2, 3, 6, 7})
        v[i][2] = cents(v[i][2]);
    v[8][1] = cents(v[8][1]);
    for (double& x : v[11])
        x = cents(x);
    YyfxFigures f;
    f.cgds = qint64(v[0][0]), f.cgsl = v[0][1], f.cgje = v[0][2];
    f.cgthds = qint64(v[1][0]), f.cgthsl = v[1][1], f.cgthje = v[1][2];
    f.xsds = qint64(v[2][0]), f.xssl = v[2][1], f.xsje = v[2][2];
    f.xsthds = qint64(v[3][0]), f.xsthsl = v[3][1], f.xsthje = v[3][2];
    // The number of transfers comes from the outgoing statement; from the incoming one only the
    // quantity is used.
    f.djzs = qint64(v[4][0]), f.dczl = v[4][1];
    f.drzl = v[5][1];
    f.bsds = qint64(v[6][0]), f.bssl = v[6][1], f.bsje = v[6][2];
    f.byds = qint64(v[7][0]), f.bysl = v[7][1], f.byje = v[7][2];
    f.kczl = v[8][0], f.kczj = v[8][1];
    f.ghsds = qint64(v[9][0]), f.yfghs = v[9][1], f.sfghs = v[9][2];
    f.khds = qint64(v[10][0]), f.yskh = v[10][1], f.sskh = v[10][2];
    f.xscb = v[11][0], f.xslr = v[11][1], f.xszjeLedger = v[11][2];
    // The margin is taken on the ledger's amount, which covers sales and returns like the profit
    // does, and not on xsje, which covers sales slips only. A profit of 30 on 120 gives 25; an
    // amount of 0 gives 0 instead of a division by zero.
    f.xsmll = f.xszjeLedger != 0 ? db::roundHalfAway(f.xslr * 100 / f.xszjeLedger, 2) : 0;
    return f;
}

QString yyfxDaySql(const QString& begin, const QString& end, db::Params& params)
{
    // The figures are summed in an inner select so that the outer one can use their names: xsje
    // 200 and xslr 50 give a cost of 150 and a margin of 25. total always returns a floating-point
    // value, so xslr/xsje does not lose its fraction.
    Where w;
    w.add(QStringLiteral("l.gl_flag in ('cj','ct','xs','xt')"));
    w.period(QStringLiteral("l.gl_kdrq"), begin, endOfDay(end));
    params = w.params;
    // Rows of the other side add 0, so a date with only sales shows zero purchases and not empty
    // ones.
    const auto cg = [](const char* col) {
        return QStringLiteral("total(case when l.gl_flag in ('cj','ct') then l.%1 else 0 end)").arg(QLatin1String(col));
    };
    const auto xs = [](const char* col) {
        return QStringLiteral("total(case when l.gl_flag in ('xs','xt') then l.%1 else 0 end)").arg(QLatin1String(col));
    };
    // Every date text is its own row: a date stamped with a time of day stands apart.
    return QStringLiteral("select t.*,t.xsje-t.xslr as xscb,"
                          "case when t.xsje<>0 then round(t.xslr/t.xsje*100,2) else 0 end as lrl from ("
                          "select l.gl_kdrq,") +
           cg("gl_sl") + QStringLiteral(" as cgsl,") + cg("gl_je") + QStringLiteral(" as cgje,") + cg("gl_taxje") +
           QStringLiteral(" as cgtaxje,") + cg("gl_zje") + QStringLiteral(" as cgzje,") + xs("gl_sl") +
           QStringLiteral(" as xssl,") + xs("gl_je") + QStringLiteral(" as xsje,") + xs("gl_taxje") +
           QStringLiteral(" as xstaxje,") + xs("gl_zje") + QStringLiteral(" as xszje,") + xs("gl_lr") +
           QStringLiteral(" as xslr from jxc_goodslist l ") + w.text() +
           QStringLiteral(" group by l.gl_kdrq) t order by t.gl_kdrq");
}

QString yyfxMonthSql(const QString& fromMonth, const QString& toMonth, db::Params& params)
{
    Where stock;
    stock.period(QStringLiteral("k.js_rq"), fromMonth, toMonth);
    Where ledger;
    ledger.add(QStringLiteral("l.gl_flag in ('cj','ct','xs','xt')"));
    // Dates are compared as text with a month. A longer text sorts after its own beginning, so
    // every day of fromMonth passes the lower bound; the upper bound is excluded.
    ledger.add(QStringLiteral("l.gl_kdrq>=? and l.gl_kdrq<?"), {fromMonth, keyRangeEnd(toMonth)});
    addBindingByCode(stock, QStringLiteral("k.ck_sn"));
    addBindingByCode(ledger, QStringLiteral("l.ck_sn"));
    // The stock subquery stands before the ledger subquery in the text, so its values go first.
    params = stock.params;
    params += ledger.params;
    // Months without ledger rows keep empty purchase and sales figures.
    const auto cg = [](const char* col) {
        // Without an else, rows of the other side give null, which sum skips; a month that has
        // only sales therefore also keeps empty purchase figures, unlike the zeros of yyfxDaySql.
        return QStringLiteral("sum(case when l.gl_flag in ('cj','ct') then l.%1 end)").arg(QLatin1String(col));
    };
    // Takes a whole expression rather than a column name, because the cost is computed per row as
    // l.gl_je-l.gl_lr.
    const auto xs = [](const QString& expr) {
        return QStringLiteral("sum(case when l.gl_flag in ('xs','xt') then %1 end)").arg(expr);
    };
    // jxc_kcjs decides which months appear: one with ledger rows but no stock row is not listed.
    // The first seven characters of the ledger date form the month that is matched with js_rq.
    // When sales are empty, the test xsje3>0 is not true, so the margin is 0 while the other
    // figures stay empty.
    return QStringLiteral("select j.js_rq,j.sl,j.zje,g.cgsl,g.cgje3,g.cgtaxje3,g.cgje,g.xssl,g.xsje3,g.xstaxje3,g.xsje,"
                          "g.xscb,g.xslr,case when g.xsje3>0 then round(g.xslr*100/g.xsje3,2) else 0 end as lrl from "
                          "(select k.js_rq,sum(k.js_sl) as sl,round(sum(k.js_zje),2) as zje from jxc_kcjs k ") +
           stock.text() +
           QStringLiteral(" group by k.js_rq) j left join (select substr(l.gl_kdrq,1,7) as ym,") + cg("gl_sl") +
           QStringLiteral(" as cgsl,") + cg("gl_je") + QStringLiteral(" as cgje3,") + cg("gl_taxje") +
           QStringLiteral(" as cgtaxje3,") + cg("gl_zje") + QStringLiteral(" as cgje,") +
           xs(QStringLiteral("l.gl_sl")) + QStringLiteral(" as xssl,") + xs(QStringLiteral("l.gl_je")) +
           QStringLiteral(" as xsje3,") + xs(QStringLiteral("l.gl_taxje")) + QStringLiteral(" as xstaxje3,") +
           xs(QStringLiteral("l.gl_zje")) + QStringLiteral(" as xsje,") + xs(QStringLiteral("l.gl_je-l.gl_lr")) +
           QStringLiteral(" as xscb,") + xs(QStringLiteral("l.gl_lr")) + QStringLiteral(" as xslr from jxc_goodslist l ") +
           ledger.text() + QStringLiteral(" group by ym) g on g.ym=j.js_rq order by j.js_rq desc");
}

} // namespace stats
