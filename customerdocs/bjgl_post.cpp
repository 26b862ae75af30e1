/*
 * Turns the operator's basket into stored quotations and changes or deletes single quotations by
 * row id. The two add functions follow the same path: count the basket, copy it with one
 * insert-select, empty it, commit. Basket rows are picked by loginAName, so the login decides
 * whose basket is posted.
 */
#include "customerdocs/bjgl_post.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDate>

namespace bjgl {

namespace {

using dmq::p;
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

int basketCount()
{
    return getSqlValue(QStringLiteral("select count(*) from jxc_tempspxf where a_name=?1"), {p(loginAName)}).toInt();
}

} // namespace

int addCustomerQuotes(const QString& khSn, const QString& uSn, const QString& note)
{
    db::Transaction tr(ADOConn());
    // Counted before clearTempSpxf, since afterwards the basket has no rows left to count.
    const int n = basketCount();
    execSql(QStringLiteral("insert into jxc_khbj (g_sn,kb_bj,kb_bjrq,kb_note,kh_sn,a_name,u_sn) "
                           "select g_sn,ts_dj,?1,?2,?3,a_name,?4 from jxc_tempspxf where a_name=?5 order by id"),
            {p(today()), p(replaceSqlChars2(note.trimmed())), p(khSn), p(uSn), p(loginAName)});
    clearTempSpxf();
    tr.commit();
    return n;
}

int addSupplierQuotes(const QString& ghsSn, const QString& note)
{
    // Copy and clearing share one transaction, so a basket cannot end up posted yet still full,
    // which would let it be posted twice.
    db::Transaction tr(ADOConn());
    const int n = basketCount();
    execSql(QStringLiteral("insert into jxc_ghsbj (g_sn,gb_bj,gb_bjrq,gb_note,ghs_sn,a_name,u_sn) "
                           "select g_sn,ts_dj,?1,?2,?3,a_name,'100001' from jxc_tempspxf where a_name=?4 order by id"),
            {p(today()), p(replaceSqlChars2(note.trimmed())), p(ghsSn), p(loginAName)});
    clearTempSpxf();
    tr.commit();
    return n;
}

void setCustomerPrice(qint64 id, double price)
{
    // Six decimals are kept, so 1.23456789 is stored as 1.234568.
    execSql(QStringLiteral("update jxc_khbj set kb_bj=?1 where id=?2"), {p(db::roundHalfAway(price, 6)), p(id)});
}

void setSupplierPrice(qint64 id, double price)
{
    execSql(QStringLiteral("update jxc_ghsbj set gb_bj=?1 where id=?2"), {p(db::roundHalfAway(price, 6)), p(id)});
}

void deleteCustomerQuote(qint64 id) { execSql(QStringLiteral("delete from jxc_khbj where id=?1"), {p(id)}); }
void deleteSupplierQuote(qint64 id) { execSql(QStringLiteral("delete from jxc_ghsbj where id=?1"), {p(id)}); }

} // namespace bjgl
