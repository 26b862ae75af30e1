// Weak stand-ins for shared-services functions the books need (see books_pending.h).
// Remove this file once the shared-services code defines these names.
#include "foundation/books_pending.h"
#include "foundation/dcomm.h"

#include <QDate>

#define JXC_WEAK __attribute__((weak))

// The comparison is exact: "1" and "True" give true, and so does "false" in lower case; a null
// string counts as empty and gives false.
JXC_WEAK bool isParaTrue(const QString& s)
{
    return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("False"));
}

JXC_WEAK QString getNewDjh(const QString& table, const QString& column, const QString& prefix)
{
    const QString day = prefix + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
    const QString top = getSqlValue(QStringLiteral("select max(") + column + QStringLiteral(") from ") + table +
                                        QStringLiteral(" where ") + column + QStringLiteral(" like ?1"),
                                    {{QString(), day + QLatin1Char('%')}});
    // The serial starts at position 8, behind a two-character prefix and six date digits. With no
    // number stored for the day the text is empty, reads as 0 and is raised to 10000, so the first
    // serial is 10001; a highest serial of 10007 gives 10008.
    int serial = top.mid(8, 5).toInt();
    if (serial < 10000)
        serial = 10000;
    return day + QString::number(serial + 1);
}

JXC_WEAK QString getDefaultUserSn()
{
    QString sn = getSqlValue(QStringLiteral("select u_sn from jxc_user where u_name='' or u_name is null order by id limit 1"));
    if (sn.isEmpty())
        sn = getSqlValue(QStringLiteral("select u_sn from jxc_user order by id limit 1"));
    return sn;
}

JXC_WEAK QString getDefaultGhsSn()
{
    // Both steps leave out forbidden suppliers, so a default one that is forbidden gives way to
    // the lowest id still allowed.
    QString sn = getSqlValue(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_default<>0 and ghs_forbid=0 order by id limit 1"));
    if (sn.isEmpty())
        sn = getSqlValue(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_forbid=0 order by id limit 1"));
    return sn;
}
