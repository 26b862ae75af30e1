/*
 * Decides whether an operator holds a right by fetching one column of jxc_role as text and testing
 * a single character of it. checkQx finds the role through the login globals, checkAdminQx through
 * an operator name, and checkParaQx puts a flag in front of checkQx.
 */
#include "foundation/rights.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"

namespace {

// A position outside the string is refused, so an empty or short column grants nothing: with
// "101", position 3 reads index 2 and is granted, position 4 is not.
bool granted(const QString& rights, int position)
{
    return position >= 1 && position <= rights.size() && rights[position - 1] == QLatin1Char('1');
}

} // namespace

bool checkQx(const QString& rightColumn, int position)
{
    if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
        // ck_asn lists operator codes each followed by ",": a substring test.
        const QString ck = getSqlValue(QStringLiteral("select ck_sn from jxc_ckxx where ck_asn like '%' || ? || '%'"),
                                       {{QString(), loginASn}});
        if (ck.isEmpty())
            return false;
    }
    // A column name cannot be a bound parameter, so rightColumn is spliced into the text and must
    // name a column of jxc_role.
    const QString rights = getSqlValue(QStringLiteral("select ") + rightColumn + QStringLiteral(" from jxc_role where r_sn=?"),
                                       {{QString(), loginRSn}});
    return granted(rights, position);
}

bool checkAdminQx(const QString& rightColumn, int position, const QString& operatorName)
{
    const QString rights = getSqlValue(QStringLiteral("select a.") + rightColumn +
                                           QStringLiteral(" from jxc_role a,jxc_admin b where a.r_sn=b.r_sn and b.a_name=?"),
                                       {{QString(), operatorName}});
    return granted(rights, position);
}

bool checkParaQx(const QString& flag, const QString& kind)
{
    if (flag == QLatin1String("0") || flag == QLatin1String("False"))
        return false;
    if (kind == QLatin1String("all"))
        return checkQx(qx::qtcz, qx::qtczShowCbj) && checkQx(qx::qtcz, qx::qtczShowSj);
    if (kind == QLatin1String("cj"))
        return checkQx(qx::qtcz, qx::qtczShowCbj);
    if (kind == QLatin1String("xs"))
        return checkQx(qx::qtcz, qx::qtczShowSj);
    // Any other kind has no price right tied to it, so the flag alone decides.
    return true;
}
