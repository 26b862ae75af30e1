#include "cg_books.h"

#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "platform/db/dataset.h"

#include <QDate>

namespace purch {

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QMap<QString, QString> readRow(const QString& sql, const QString& key)
{
    db::DataSet q(&ADOConn());
    q.setSql(sql);
    q.addParam(key);
    q.open();
    QMap<QString, QString> row;
    if (!q.eof())
        for (int c = 0; c < q.fieldCount(); ++c)
            row.insert(q.fieldNameAt(c), q.fields(c).asString());
    q.close();
    return row;
}

void moveKcsp(const QString& ckSn, const QString& gSn, double dSl, double dZsl, double dJe, double price,
              bool insertMissing)
{
    const Params where{{QString(), ckSn}, {QString(), gSn}};
    // A row whose book columns were never filled counts as zero stock, not as NULL
    // arithmetic that would wipe the row's figures.
    if (!isRecExists(QStringLiteral("jxc_kcsp"), QStringLiteral("g_sn"),
                     QStringLiteral("where ck_sn=%1 and g_sn=%2").arg(quotedStr(ckSn), quotedStr(gSn)))) {
        if (insertMissing)
            execSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn,kc_zsl) "
                                   "values (?1,?2,0,?3,?4,?5)"),
                    {{QString(), dSl}, {QString(), price}, {QString(), gSn}, {QString(), ckSn}, {QString(), dZsl}});
        return;
    }
    QString cost = getSqlValue(
        QStringLiteral("select iif(coalesce(kc_zsl,0)+?3>0,round((coalesce(kc_zsl,0)*coalesce(kc_cbj,0)+?4)/"
                       "(coalesce(kc_zsl,0)+?3),3),-1) from jxc_kcsp where ck_sn=?1 and g_sn=?2"),
        {{QString(), ckSn}, {QString(), gSn}, {QString(), dZsl}, {QString(), dJe}});
    if (cost.isEmpty())
        cost = QStringLiteral("0");
    const double c = cost == QLatin1String("-1") ? price : cost.toDouble();
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+?3,6),kc_zsl=round3(coalesce(kc_zsl,0)+?4,6),kc_cbj=?5 "
                           "where ck_sn=?1 and g_sn=?2"),
            {where[0], where[1], {QString(), dSl}, {QString(), dZsl}, {QString(), c}});
}

void moveGoods(const QString& gSn, double dKc, int dCgpl, double price)
{
    QString avg = getSqlValue(QStringLiteral("select iif(sum(kc_zsl)>0,round(sum(kc_cbj*kc_zsl)/sum(kc_zsl),3),-1) "
                                             "from jxc_kcsp where g_sn=?1"),
                              {{QString(), gSn}});
    if (avg.isEmpty())
        avg = QStringLiteral("0");
    const double a = avg == QLatin1String("-1") ? price : avg.toDouble();
    execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)+?2,6),g_cgpl=coalesce(g_cgpl,0)+?3,g_pjjj=?4 "
                           "where g_sn=?1"),
            {{QString(), gSn}, {QString(), dKc}, {QString(), dCgpl}, {QString(), a}});
}

} // namespace purch
