/*
 * Turns a typed purchase line into the values stored in jxc_jhsp and in the basket jxc_tempspxf.
 * JhLine::of derives the taxed price and total, lineParams flattens the line into eight values,
 * and the insert and update functions append their own keys behind them. moveBasketToJhsp copies
 * the stored basket amounts in SQL without deriving them again. Placeholders bind by position, so
 * the order in lineParams and the column lists must change together.
 */
#include "purchasing/cgjh_lines.h"

#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace {
// Prices, quantities and rates are stored with the 6 decimals the books keep, the
// line's money to the cent.
QVariant amt(double v) { return db::roundHalfAway(v, 6); }

// Fills ?1 to ?8 in the order price, quantity, total, net, tax rate, taxed price, tax, discount;
// callers append from ?9 on.
Params lineParams(const JhLine& l)
{
    return {{QString(), amt(l.dj)},     {QString(), amt(l.sl)},      {QString(), lineMoney(l.zje)},
            {QString(), amt(l.je())},   {QString(), amt(l.tax)},     {QString(), amt(l.taxdj)},
            {QString(), amt(l.taxje())}, {QString(), amt(l.dzl)}};
}
} // namespace

JhLine JhLine::of(double dj, double sl, double dzl, double tax)
{
    JhLine l;
    l.dj = dj;
    l.sl = sl;
    l.dzl = dzl;
    l.tax = tax;
    // Price 10 at 13 percent gives 11.3; with quantity 3 and discount 0.9 the total is 11.3 * 0.9
    // * 3 = 30.51.
    l.taxdj = dj * (1 + tax / 100);
    l.zje = lineMoney(l.taxdj * dzl * sl);
    return l;
}

// Both parts are split from zje on demand, so a total changed after of() is followed.
double JhLine::je() const { return splitLineTotal(zje, dj * sl * dzl, tax).je; }
double JhLine::taxje() const { return splitLineTotal(zje, dj * sl * dzl, tax).taxje; }

double defaultPurchasePrice(const QString& gSn)
{
    // The column is spliced in because a placeholder cannot stand for a column name; it is one of
    // three fixed names.
    QString col = QStringLiteral("g_pjjj");
    if (csCgdj == QLatin1String("1"))
        col = QStringLiteral("g_scjj");
    else if (csCgdj == QLatin1String("2"))
        col = QStringLiteral("g_jj");
    return getSqlValue(QStringLiteral("select %1 from jxc_goods where g_sn=?1").arg(col), {{QString(), gSn}}).toDouble();
}

double receivedQty(double sl) { return isParaTrue(csSprk) ? 0 : sl; }

void insertJhspLine(const QString& jSn, const QString& gSn, const JhLine& l)
{
    Params p = lineParams(l);
    p += Params{{QString(), jSn}, {QString(), gSn}, {QString(), loginAName}, {QString(), amt(receivedQty(l.sl))}};
    execSql(QStringLiteral("insert into jxc_jhsp (jh_dj,jh_sl,jh_zje,jh_je,jh_tax,jh_taxdj,jh_taxje,jh_dzl,j_sn,g_sn,"
                           "a_name,jh_rksl) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)"),
            p);
}

void updateJhspLine(qint64 id, const JhLine& l)
{
    Params p = lineParams(l);
    p += Params{{QString(), amt(receivedQty(l.sl))}, {QString(), id}};
    execSql(QStringLiteral("update jxc_jhsp set jh_dj=?1,jh_sl=?2,jh_zje=?3,jh_je=?4,jh_tax=?5,jh_taxdj=?6,"
                           "jh_taxje=?7,jh_dzl=?8,jh_rksl=?9 where id=?10"),
            p);
}

void insertBasketRow(const QString& gSn, const JhLine& l)
{
    Params p = lineParams(l);
    p += Params{{QString(), gSn}, {QString(), loginAName}};
    execSql(QStringLiteral("insert into jxc_tempspxf (ts_dj,ts_sl,ts_zje,ts_je,ts_tax,ts_taxdj,ts_taxje,ts_dzl,g_sn,"
                           "a_name) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)"),
            p);
}

void updateBasketRow(qint64 id, const JhLine& l)
{
    Params p = lineParams(l);
    p += Params{{QString(), id}};
    execSql(QStringLiteral("update jxc_tempspxf set ts_dj=?1,ts_sl=?2,ts_zje=?3,ts_je=?4,ts_tax=?5,ts_taxdj=?6,"
                           "ts_taxje=?7,ts_dzl=?8 where id=?9"),
            p);
}

void moveBasketToJhsp(const QString& jSn)
{
    db::Transaction tr(ADOConn());
    // Same rule as receivedQty, as a column expression: 0 or the line's own quantity.
    const QString rksl = isParaTrue(csSprk) ? QStringLiteral("0") : QStringLiteral("ts_sl");
    execSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name,jh_je,jh_tax,jh_taxdj,jh_taxje,"
                           "jh_rksl,jh_dzl) select ?1,ts_dj,ts_sl,ts_zje,g_sn,a_name,ts_je,ts_tax,ts_taxdj,ts_taxje,") +
                rksl + QStringLiteral(",ts_dzl from jxc_tempspxf where a_name=?2 order by id"),
            {{QString(), jSn}, {QString(), loginAName}});
    // Emptied after the copy that reads it and before the commit, so both take effect together.
    clearTempSpxf();
    tr.commit();
}
