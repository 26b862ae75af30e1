/*
 * Builds the SQL text of two reports over jxc_posxsd and fills the caller's parameter list to
 * match; running the query is left to the caller. The placeholders are positional, so values must
 * be listed in the order of the question marks.
 */
#include "retail/possytj_query.h"

namespace pos {

QString cashierTotalsSql(const QString& begin, const QString& end, const QString& cashier, db::Params& params)
{
    params = {{QString(), begin}, {QString(), end}};
    QString where = QStringLiteral(" where pos_xsrq>=? and pos_xsrq<=?");
    if (!cashier.isEmpty()) {
        where += QStringLiteral(" and a_name=?");
        // Comes last because its placeholder closes the where text.
        params.append({QString(), cashier});
    }
    // Operator rows are joined by name once each: two rows of one name would
    // otherwise count every receipt twice.
    return QStringLiteral("select t.a_name,a.sn,t.yfje,t.sfje from (select a_name,round(sum(pos_yfje),6) as yfje,"
                          "round(sum(pos_sfje),6) as sfje from jxc_posxsd") +
           where +
           QStringLiteral(" group by a_name) t inner join (select a_name,max(a_sn) as sn from jxc_admin group by a_name) a "
                          "on t.a_name=a.a_name order by t.a_name");
}

QString cashierReceiptsSql(const QString& begin, const QString& end, const QString& cashier, db::Params& params)
{
    // Unlike in the totals, an empty cashier is compared as it stands and does not mean everyone.
    params = {{QString(), begin}, {QString(), end}, {QString(), cashier}};
    return QStringLiteral("select * from jxc_posxsd where pos_xsrq>=? and pos_xsrq<=? and a_name=? "
                          "order by pos_xsrq desc,id desc");
}

} // namespace pos
