/*
 * Keeps the fixed-asset total and its movement list in agreement. addMovement adds a signed amount
 * to the running total, while setOpening overwrites both totals and is possible only until the
 * first increase or decrease, which hasMovements detects.
 */
#include "accounts/gdzc_post.h"

#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/transaction.h"

#include <QDate>

namespace gdzc {
namespace {
using dmq::p;
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
} // namespace

qint64 addMovement(bool decrease, double amount, const QString& sanitisedNote, const QString& handler)
{
    const double v = books::round6(amount);
    db::Transaction tr(ADOConn());
    // A decrease of 500 is stored as -500, and the same signed value is added to the total below,
    // so rows and total move together.
    execSql(QStringLiteral("insert into jxc_zcmx (zc_rq,zc_je,zc_lx,zc_note,u_name) values (?1,?2,?3,?4,?5)"),
            {p(today()), p(decrease ? -v : v), p(decrease ? kDecrease : kIncrease), p(sanitisedNote), p(handler)});
    const qint64 id = ADOConn().lastInsertId();
    execSql(QStringLiteral("update jxc_gdzc set zc_ljje=round(coalesce(zc_ljje,0)+?1,6)"), {p(decrease ? -v : v)});
    tr.commit();
    return id;
}

bool hasMovements()
{
    // A row with no kind counts as a movement too, since coalesce turns null into '', which
    // differs from the opening kind.
    return !getSqlValue(QStringLiteral("select id from jxc_zcmx where coalesce(zc_lx,'')<>?1 limit 1"), {p(kOpening)}).isEmpty();
}

bool setOpening(double amount)
{
    const double v = books::round6(amount);
    db::Transaction tr(ADOConn());
    if (hasMovements())
        return false;
    // The total is replaced, not added to: an opening of 1000 followed by one of 1200 leaves both
    // totals at 1200.
    execSql(QStringLiteral("update jxc_gdzc set zc_qcje=?1,zc_ljje=?1"), {p(v)});
    execSql(QStringLiteral("insert into jxc_zcmx (zc_rq,zc_je,zc_lx) values (?1,?2,?3)"), {p(today()), p(v), p(kOpening)});
    tr.commit();
    return true;
}

} // namespace gdzc
