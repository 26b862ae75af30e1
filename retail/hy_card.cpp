/*
 * Moves stored value between two member cards and rewrites a card's number and password in
 * jxc_hyxx. A transfer adds a pair of opposite rows to jxc_hyxf and shifts both balances inside
 * one transaction, so journal and cards change together. hyStoredText gives the form in which
 * passwords are compared; the two functions that write a password store it as passed and check
 * only its length, so their callers convert it first.
 */
#include "retail/hy_card.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDate>

namespace {
const QString kTransfer = QStringLiteral("会员转帐");

void insertTransferRow(const QString& hySn, const QString& rq, double je, const QString& note)
{
    insertRow("jxc_hyxf", {{"hy_sn", hySn},
                           {"xf_rq", rq},
                           {"xf_je", je},
                           {"xf_yhje", 0.0},
                           {"xf_xj", je},
                           {"xf_czk", 0.0},
                           {"xf_xyk", 0.0},
                           {"xf_djq", 0.0},
                           {"a_name", loginAName},
                           {"xf_note", note},
                           {"xf_zt", kTransfer}});
}

void addBalance(const QString& hySn, double delta)
{
    // A balance that is still null counts as 0, and rounding to 6 decimals keeps binary fractions
    // from piling up over many transfers.
    execSql(QStringLiteral("update jxc_hyxx set hy_zhje=round(coalesce(hy_zhje,0)+?1,6) where hy_sn=?2"),
            {{QString(), delta}, {QString(), hySn}});
}

// The stored password never outgrows its column, whatever reaches the posting.
void checkPasswordLength(const QString& mm)
{
    if (mm.size() > kHyPasswordMax)
        throw db::DbError(QStringLiteral("会员密码不能超过16个字符！"));
}
} // namespace

QString hyStoredText(const QString& typed) { return replaceSqlChars2(typed.trimmed()); }

bool hyPasswordMatches(const QString& hySn, const QString& typed)
{
    const QString stored =
        getSqlValue(QStringLiteral("select hy_mm from jxc_hyxx where hy_sn=?1"), {{QString(), hySn}}).trimmed();
    // The comparison is exact, so upper and lower case differ.
    return stored == hyStoredText(typed);
}

QString hyAmountText(double amount) { return db::numberToText(db::roundHalfAway(amount, 6)); }

void hyTransfer(const QString& fromSn, const QString& fromBh, const QString& toSn, const QString& toBh, double amount)
{
    // Rounded once, before the sign is turned: 10.1234567 becomes 10.123457 in both rows, both
    // balances and both notes, so the two sides cancel out.
    const double je = db::roundHalfAway(amount, 6);
    const QString rq = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString text = hyAmountText(je);
    db::Transaction tr(ADOConn());
    insertTransferRow(fromSn, rq, -je, rq + QStringLiteral(":向会员") + toBh + QStringLiteral("转出") + text + QStringLiteral("元"));
    insertTransferRow(toSn, rq, je, rq + QStringLiteral(":由会员") + fromBh + QStringLiteral("转入") + text + QStringLiteral("元"));
    addBalance(fromSn, -je);
    addBalance(toSn, je);
    tr.commit();
}

void hyChangeCard(const QString& hySn, const QString& bh, const QString& mm)
{
    // Checked before the transaction opens: 16 characters pass, 17 throw with nothing written.
    checkPasswordLength(mm);
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update jxc_hyxx set hy_bh=?1,hy_mm=?2 where hy_sn=?3"),
            {{QString(), bh}, {QString(), mm}, {QString(), hySn}});
    tr.commit();
}

void hySetPassword(const QString& hySn, const QString& mm)
{
    checkPasswordLength(mm);
    execSql(QStringLiteral("update jxc_hyxx set hy_mm=?1 where hy_sn=?2"), {{QString(), mm}, {QString(), hySn}});
}
