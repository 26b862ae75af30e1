/*
 * Builds and runs the SQL that deletes or re-totals a pending document, with table and field names
 * taken from PendingDocTables and values bound as parameters. Header statements get their
 * condition from headWhere, so they touch a header only while it is pending. Deleting a line ends
 * either in removing the header or in updatePendingAmounts.
 */
#include "foundation/docwin/pending_posts.h"
#include "foundation/doc_total.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/members.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace docwin {

namespace {
using dmq::p;
// " where <number>=?N" and what marks the header pending.
QString headWhere(const PendingDocTables& t, int arg)
{
    // With the field j_sn, the pending text " and ls_status=0" and arg 1 this gives " where
    // j_sn=?1 and ls_status=0". `arg` must be the place of the number in the statement's parameter
    // list.
    return QStringLiteral(" where ") + t.numberField + QStringLiteral("=?") + QString::number(arg) + t.headPending;
}
} // namespace

void deletePendingDoc(const PendingDocTables& t, const QString& number)
{
    db::Transaction tr(ADOConn());
    // The contract number stands in the header, so it is read before the header is deleted.
    const QString ht = getSqlValue(QStringLiteral("select ht_sn from ") + t.head + headWhere(t, 1), {p(number)});
    execSql(QStringLiteral("delete from ") + t.head + headWhere(t, 1), {p(number)});
    execSql(QStringLiteral("delete from ") + t.lines + QStringLiteral(" where ") + t.numberField + QStringLiteral("=?1"),
            {p(number)});
    if (!ht.isEmpty())
        deleteHt(ht);
    tr.commit();
}

bool deletePendingDocLine(const PendingDocTables& t, qint64 lineId, const QString& number)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("delete from ") + t.lines + QStringLiteral(" where id=?1"), {p(lineId)});
    // One remaining id is enough to know the document still has lines; an empty result means the
    // last one is gone.
    const bool last = getSqlValue(QStringLiteral("select id from ") + t.lines + QStringLiteral(" where ") + t.numberField +
                                      QStringLiteral("=?1 limit 1"),
                                  {p(number)})
                          .isEmpty();
    if (last)
        execSql(QStringLiteral("delete from ") + t.head + headWhere(t, 1), {p(number)});
    else
        updatePendingAmounts(t, number);
    tr.commit();
    return last;
}

void updatePendingAmounts(const PendingDocTables& t, const QString& number)
{
    db::Transaction tr(ADOConn());
    auto sumOf = [&](const QString& goodsOnly) {
        const QString v = getSqlValue(QStringLiteral("select sum(") + t.amountField + QStringLiteral(") from ") + t.lines +
                                          QStringLiteral(" where ") + goodsOnly + t.numberField + QStringLiteral("=?1"),
                                      {p(number)});
        // The sum over no rows is NULL and arrives as an empty string, which counts as 0.
        return headerTotal(v.isEmpty() ? 0 : v.toDouble());
    };
    // Lines of 100 and 50 and one of -10 under g_sn 00000000 sum to 150 for `goods` and 140 for
    // `all`, before headerTotal.
    const double goods = sumOf(QStringLiteral("g_sn<>'00000000' and "));
    const double all = sumOf(QString());
    const QString jsfs = getSqlValue(QStringLiteral("select ") + t.jsfsField + QStringLiteral(" from ") + t.head +
                                         headWhere(t, 1),
                                     {p(number)});
    const QString update = QStringLiteral("update ") + t.head + QStringLiteral(" set ") + t.payableField;
    // The number is the last parameter in both forms: ?2 when only the payable amount is set, ?3
    // when the paid amount is set too.
    if (jsfs == QLatin1String("1") && t.keepPaid && isParaTrue(*t.keepPaid))
        execSql(update + QStringLiteral("=?1") + headWhere(t, 2), {p(goods), p(number)});
    else
        execSql(update + QStringLiteral("=?1,") + t.paidField + QStringLiteral("=?2") + headWhere(t, 3),
                {p(goods), p(all), p(number)});
    tr.commit();
}

} // namespace docwin
