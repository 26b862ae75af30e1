/*
 * Works out the sales figures of one goods for a year, month and day and stores them in a work
 * table that the page reads back. Each figure starts from netSales, which runs the same summing
 * query over slips and over returns; shares, cost and profit are then derived in memory. Only the
 * finished items are written, under the operator's name, so fillSingleGoodsAnalysis must run
 * before the statement of singleGoodsAnalysisSql has current rows to show.
 */
#include "statistics/spxstj_fx_calc.h"

#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "foundation/lists/listmech.h"

namespace stats {
using namespace lists;

namespace {

// Sums of a document kind's lines joined with their headers; the header date as a range
// over texts that begin with the key, so that its index serves.
void addSums(NetSales& out, double sign, const QString& lines, const QString& head, const QString& date,
             const QString& sl, const QString& zje, FxScope scope, const QString& code, const QString& key)
{
    // Only table and column names are spliced in; values are bound. The ifnull turns the sum over
    // no lines into 0.
    QString sql = QStringLiteral("select ifnull(sum(s.%1),0),ifnull(sum(s.%2),0) from %3 s inner join %4 d on "
                                 "s.gl_djh=d.gl_djh")
                      .arg(sl, zje, lines, head);
    db::Params ps;
    // The upper bound is excluded. A header dated "2024-05-07 09:30" falls under the keys "2024",
    // "2024-05" and "2024-05-07" alike.
    QString where = QStringLiteral(" where d.%1>=? and d.%1<?").arg(date);
    // The two date values come first because their placeholders open the where text; the scope's
    // value, if there is one, is third.
    ps << qMakePair(QString(), QVariant(key)) << qMakePair(QString(), QVariant(keyRangeEnd(key)));
    if (scope == FxScope::Class) {
        // Only this scope needs the goods table, for the class code; lines whose goods code is
        // missing there are left out of class figures but not of the overall ones.
        sql += QStringLiteral(" inner join jxc_goods g on s.g_sn=g.g_sn");
        where += QStringLiteral(" and g.gc_sn like ? escape '\\'");
        ps << qMakePair(QString(), QVariant(startsPattern(code)));
    } else if (scope == FxScope::Goods) {
        where += QStringLiteral(" and s.g_sn=?");
        ps << qMakePair(QString(), QVariant(code));
    }
    db::DataSet q(&ADOConn());
    openQuerySql(q, sql + where, ps);
    // The result is added to what out already holds, so slips and returns can be netted by two
    // calls with opposite signs.
    out.sl += sign * q.fields(0).asFloat();
    out.je += sign * q.fields(1).asFloat();
    q.close();
}

// A zero base gives 0, so a period without sales shows no share: pct(25, 200) is 12.5, pct(5, 0)
// is 0.
double pct(double a, double b) { return b == 0 ? 0 : db::roundHalfAway(a * 100 / b, 2); }
// Six decimals remove the residue of binary fractions, so that 0.1 + 0.2 becomes 0.3.
double r6(double v) { return db::roundHalfAway(v, 6); }

} // namespace

NetSales netSales(FxScope scope, const QString& code, const QString& key)
{
    NetSales n;
    addSums(n, 1, QStringLiteral("jxc_lsxssp"), QStringLiteral("jxc_lsxsd"), QStringLiteral("ls_xsrq"),
            QStringLiteral("ls_sl"), QStringLiteral("ls_zje"), scope, code, key);
    addSums(n, -1, QStringLiteral("jxc_xsthsp"), QStringLiteral("jxc_xsthd"), QStringLiteral("th_xsrq"),
            QStringLiteral("th_sl"), QStringLiteral("th_zje"), scope, code, key);
    n.sl = r6(n.sl);
    n.je = r6(n.je);
    return n;
}

double analysisCostPrice(const QString& gSn)
{
    const QString stock = getSqlValue(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? order by id limit 1"),
                                      {{QString(), gSn}});
    if (!stock.isEmpty())
        return stock.toDouble();
    // When this finds nothing as well, the empty text converts to 0.
    return getSqlValue(QStringLiteral("select g_jj from jxc_goods where g_sn=?"), {{QString(), gSn}}).toDouble();
}

void fillSingleGoodsAnalysis(const QString& gSn, const QDate& today)
{
    const QString keys[3] = {today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("yyyy-MM")),
                             today.toString(QStringLiteral("yyyy-MM-dd"))};
    const QString gcSn = getSqlValue(QStringLiteral("select gc_sn from jxc_goods where g_sn=?"), {{QString(), gSn}});
    // item[code][period]: year, month, day
    double item[14][3] = {};
    // All reading is done before the transaction opens: three scopes for three periods, each with
    // a query for slips and one for returns.
    for (int p = 0; p < 3; ++p) {
        const NetSales all = netSales(FxScope::All, QString(), keys[p]);
        const NetSales cls = netSales(FxScope::Class, gcSn, keys[p]);
        const NetSales own = netSales(FxScope::Goods, gSn, keys[p]);
        item[1][p] = all.sl;
        item[2][p] = all.je;
        item[3][p] = cls.sl;
        item[4][p] = cls.je;
        item[5][p] = own.sl;
        item[6][p] = own.je;
    }
    // One cost price values all three periods, so the profit reflects that price and not the cost
    // at the time of each sale.
    const double cost = analysisCostPrice(gSn);
    for (int p = 0; p < 3; ++p) {
        item[7][p] = pct(item[5][p], item[1][p]);
        item[8][p] = pct(item[6][p], item[2][p]);
        item[9][p] = pct(item[5][p], item[3][p]);
        item[10][p] = pct(item[6][p], item[4][p]);
        // Item 13 must be set before 11, and 11 before 12, as each uses the one before. Ten sold
        // for 200 at a cost of 15 give a cost of 150, a profit of 50 and a margin of 25.
        item[13][p] = r6(item[5][p] * cost);
        item[11][p] = r6(item[6][p] - item[13][p]);
        item[12][p] = pct(item[11][p], item[6][p]);
    }
    // Indexed by item code, like item; slot 0 is unused, so the two arrays must be renumbered
    // together.
    static const char* const notes[14] = {nullptr,
                                          "全部数量",
                                          "全部金额",
                                          "本类数量",
                                          "本类金额",
                                          "销售数量",
                                          "销售金额(元)",
                                          "销售量占全部商品的百分比(%)",
                                          "销售额占全部商品的百分比(%)",
                                          "销售量占本类商品的百分比(%)",
                                          "销售额占本类商品的百分比(%)",
                                          "销售毛利(元)",
                                          "销售毛利率(%)",
                                          "销售成本(元)"};
    // Clearing and refilling belong to one transaction, so that a half-filled set is not
    // committed.
    db::Transaction tr(ADOConn());
    clearTempSpxf();
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12})
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_note,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
                               "values (?,?,?,?,?,?,?)"),
                {{QString(), gSn},
                 {QString(), QString::fromUtf8(notes[code])},
                 {QString(), item[code][0]},
                 {QString(), item[code][1]},
                 {QString(), item[code][2]},
                 {QString(), code},
                 {QString(), loginAName}});
    tr.commit();
}

QString singleGoodsAnalysisSql()
{
    // Codes 1 to 4 are the totals the shares are measured against; they are stored but not listed.
    // The caller must bind the operator's name to the one placeholder.
    return QStringLiteral("select ts_note,ts_dj,ts_sl,ts_zje,ts_dzl from jxc_tempspxf where a_name=? and ts_dzl>4 "
                          "order by ts_dzl");
}

} // namespace stats
