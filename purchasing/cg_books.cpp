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

QString receiptGoodsRowsSql()
{
    // The ledger rows first, each line found by its link: led by the lines' number index
    // instead (what the planner takes once the ledger's document index also holds the
    // goods code), every line read all of the receipt's ledger rows, 25 million row
    // visits for a receipt of 5,000 lines.
    return QStringLiteral("select a.id,a.g_sn,a.gl_sl,a.gl_je,a.gl_dj,b.jh_rksl from jxc_goodslist a cross join "
                          "jxc_jhsp b where a.gl_djh=b.j_sn and a.id2=b.id2 and a.g_sn<>'00000000' and a.gl_djh=?1 "
                          "order by a.id");
}

void moveKcsp(const QString& ckSn, const QString& gSn, double dSl, double dZsl, double price, bool insertMissing)
{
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
    execSql(QStringLiteral("update jxc_kcsp set kc_sl=round3(coalesce(kc_sl,0)+?3,6),kc_zsl=round3(coalesce(kc_zsl,0)+?4,6) "
                           "where ck_sn=?1 and g_sn=?2"),
            {{QString(), ckSn}, {QString(), gSn}, {QString(), dSl}, {QString(), dZsl}});
}

void moveGoods(const QString& gSn, double dKc, int dCgpl)
{
    execSql(QStringLiteral("update jxc_goods set g_kc=round3(coalesce(g_kc,0)+?2,6),g_cgpl=coalesce(g_cgpl,0)+?3 "
                           "where g_sn=?1"),
            {{QString(), gSn}, {QString(), dKc}, {QString(), dCgpl}});
}

} // namespace purch
