/*
 * Maintains the suppliers' rows of the invoice register jxc_fpdjb: adding, changing, deleting,
 * confirming and taking a confirmation back. An fp_check of 0 or null means pending. Changing and
 * deleting accept only pending rows numbered CP, whereas confirming and its reversal accept any
 * supplier row in the right state. Where balances have to be refreshed, resetFpLjje runs for the
 * supplier from the invoice's date, inside the same transaction.
 */
#include "purchasing/fpcg_post.h"

#include "foundation/balances.h"
#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDate>

namespace {
const QString kGhs = QStringLiteral("ghs");

// Supplier and date of a row of the register in the wanted state; false when there
// is none.
bool readRow(qint64 id, const QString& stateCond, QString& ghsSn, QString& date)
{
    db::DataSet& q = DM().QueryTmp;
    openQuerySql(q, QStringLiteral("select fp_ghskh,fp_rq from jxc_fpdjb where id=?1 and fp_type='ghs' and ") + stateCond,
                 {{QString(), id}});
    const bool found = !q.isEmpty();
    if (found) {
        ghsSn = q.fields(0).asString();
        date = q.fields(1).asString();
    }
    // QueryTmp is a shared dataset, so it is closed before the caller goes on.
    q.close();
    return found;
}

// The CP prefix keeps out rows that other documents post to the register, such as those of
// purchase returns (CT).
const QString kPendingInvoice = QStringLiteral("coalesce(fp_check,0)=0 and gl_djh like 'CP%'");
} // namespace

QString addFpcg(const FpcgInvoice& inv, bool confirmed)
{
    // Rounded before the zero test, so an amount that rounds to nothing is refused as well.
    const double amount = books::round6(inv.amount);
    if (inv.ghsSn.isEmpty() || inv.uSn.isEmpty() || amount == 0)
        return {};
    db::Transaction tr(ADOConn());
    // The balance is read before the insert: 1000 outstanding and an invoice of 300 store 700.
    const QString b = getFpLjjeAt(inv.ghsSn, kGhs, QStringLiteral("0"), inv.date);
    const QString djh = getNewDjhByDate(QStringLiteral("jxc_fpdjb"), QStringLiteral("gl_djh"), QStringLiteral("CP"), inv.date);
    execSql(QStringLiteral("insert into jxc_fpdjb (fp_ghskh,a_name,u_sn,fp_sfje,fp_qcje,fp_ljje,fp_yfje,fp_kpje,fp_no,"
                           "fp_type,fp_djlx,fp_djtxt,fp_note,fp_flag,fp_rq,gl_djh,fp_check,fp_checker,fp_chkrq) "
                           "values (?1,?2,?3,0,0,?4,0,?5,?6,'ghs','CP','增加发票',?7,1,?8,?9,?10,?11,?12)"),
            {{QString(), inv.ghsSn},
             {QString(), loginAName},
             {QString(), inv.uSn},
             {QString(), books::round6(b.toDouble() - amount)},
             {QString(), amount},
             {QString(), inv.fpNo.trimmed()},
             {QString(), inv.note.trimmed()},
             {QString(), inv.date},
             {QString(), djh},
             {QString(), confirmed ? 1 : 0},
             {QString(), confirmed ? loginAName : QString()},
             {QString(), confirmed ? inv.date : QString()}});
    writeLog(QStringLiteral("增加开票，供货商：") + inv.ghsName + QStringLiteral("，金额：") + db::numberToText(amount));
    // A pending invoice leaves the other balances alone; they are recomputed when checkFpdj
    // confirms it.
    if (confirmed)
        resetFpLjje(inv.ghsSn, kGhs, inv.date);
    tr.commit();
    return djh;
}

bool modiFpcg(qint64 id, const FpcgInvoice& inv)
{
    const double amount = books::round6(inv.amount);
    if (inv.uSn.isEmpty() || amount == 0)
        return false;
    db::Transaction tr(ADOConn());
    // An invoice confirmed meanwhile keeps what its balance was made from.
    execSql(QStringLiteral("update jxc_fpdjb set a_name=?1,u_sn=?2,fp_kpje=?3,fp_no=?4,fp_note=?5,fp_rq=?6 "
                           "where id=?7 and fp_type='ghs' and ") + kPendingInvoice,
            {{QString(), loginAName},
             {QString(), inv.uSn},
             {QString(), amount},
             {QString(), inv.fpNo.trimmed()},
             {QString(), inv.note.trimmed()},
             {QString(), inv.date},
             {QString(), id}});
    // Must directly follow the update, because the log's own write would replace the count. Zero
    // means the row is gone, confirmed or not a CP invoice, and then nothing is logged.
    if (ADOConn().changes() == 0) {
        tr.rollback();
        return false;
    }
    writeLog(QStringLiteral("修改开票，供货商：") + inv.ghsName + QStringLiteral("，金额：") + db::numberToText(amount));
    tr.commit();
    return true;
}

bool deleteFpcg(qint64 id)
{
    db::Transaction tr(ADOConn());
    QString ghs, date;
    // Supplier and date are read first, since the recompute needs them after the row is deleted.
    if (!readRow(id, kPendingInvoice, ghs, date))
        return false;
    execSql(QStringLiteral("delete from jxc_fpdjb where id=?1"), {{QString(), id}});
    resetFpLjje(ghs, kGhs, date);
    tr.commit();
    return true;
}

bool checkFpdj(qint64 id)
{
    db::Transaction tr(ADOConn());
    QString ghs, date;
    if (!readRow(id, QStringLiteral("coalesce(fp_check,0)=0"), ghs, date))
        return false;
    execSql(QStringLiteral("update jxc_fpdjb set fp_check=1,fp_checker=?1,fp_chkrq=?2 where id=?3"),
            {{QString(), loginAName},
             {QString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
             {QString(), id}});
    // Starts at the invoice's date, not at today's confirmation date, because the balances run by
    // fp_rq.
    resetFpLjje(ghs, kGhs, date);
    tr.commit();
    return true;
}

bool excludeFpdj(qint64 id)
{
    db::Transaction tr(ADOConn());
    QString ghs, date;
    // Only a confirmed row qualifies, so a second call returns false and changes nothing.
    if (!readRow(id, QStringLiteral("coalesce(fp_check,0)<>0"), ghs, date))
        return false;
    execSql(QStringLiteral("update jxc_fpdjb set fp_check=0,fp_checker='',fp_chkrq='' where id=?1"), {{QString(), id}});
    resetFpLjje(ghs, kGhs, date);
    tr.commit();
    return true;
}

void recomputeFpcg(const QStringList& ghsSns, const QString& fromDate)
{
    // All suppliers or none: a recompute stopped halfway would leave balances of two ages.
    db::Transaction tr(ADOConn());
    for (const QString& sn : ghsSns)
        resetFpLjje(sn, kGhs, fromDate);
    tr.commit();
}
