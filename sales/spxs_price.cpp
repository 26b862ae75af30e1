#include "sales/spxs_price.h"

#include "foundation/dcomm.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"

double levelSalePrice(const QString& khSn, const QString& gSn)
{
    const QString type = getKhType(khSn);
    QString column = QStringLiteral("g_sj");
    // Only the five level columns exist; a type added later without one of them
    // sells at the preset price instead of naming a column that is not there.
    if (type != QLatin1String("1000") && type.size() >= 4 && type.at(3) >= QLatin1Char('1') &&
        type.at(3) <= QLatin1Char('5'))
        column += type.at(3);
    return getSqlValue(QStringLiteral("select %1 from jxc_goods where g_sn=?1").arg(column), {{QString(), gSn}})
        .toDouble();
}

double proposedSalePrice(const QString& khSn, const QString& gSn)
{
    if (csXsdj == QLatin1String("1"))
        return getKhPrice(khSn, gSn).toDouble();
    return levelSalePrice(khSn, gSn);
}
