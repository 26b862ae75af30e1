/*
 * Adds, edits, deletes, confirms and sends back rows of jxc_fpdjb, and reads party balances from
 * it. Each writer opens a transaction, tests the row's state inside it, writes, and commits last.
 * Where the set of counted rows may have changed, resetFpLjje runs between the write and the
 * commit, so the row and the balances threaded through it land together. The state test is one SQL
 * condition shared by the functions that take an id.
 */
#include "foundation/invoice_register.h"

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
// The rows a posting works on, with ?1 the row's id, ?2 the side's type and ?3 its
// invoice prefix.
enum class RowState { Pending, Confirmed, PendingInvoice };
// The placeholders are numbered, so a statement can put its own values from ?4 on, as
// modiFpInvoice does. ?3 occurs only for PendingInvoice, and rowParams must bind to match.
QString rowCond(RowState state)
{
    QString cond = QStringLiteral("id=?1 and fp_type=?2 and ");
    switch (state) {
    case RowState::Pending:
        // A null fp_check counts as unconfirmed; a bare fp_check=0 would miss such rows.
        return cond + QStringLiteral("coalesce(fp_check,0)=0");
    case RowState::Confirmed:
        return cond + QStringLiteral("coalesce(fp_check,0)<>0");
    case RowState::PendingInvoice:
        break;
    }
    // For suppliers this matches numbers like 'CP%', which keeps rows numbered under another
    // prefix out of editing and deleting.
    return cond + QStringLiteral("coalesce(fp_check,0)=0 and gl_djh like ?3||'%'");
}
Params rowParams(const FpSide& side, qint64 id, RowState state)
{
    Params p{{QString(), id}, {QString(), side.type}};
    if (state == RowState::PendingInvoice)
        p.append(db::Param{QString(), side.prefix});
    return p;
}

// Party and date of a row of the side in the wanted state; false when there is none.
bool readRow(const FpSide& side, qint64 id, RowState state, QString& partySn, QString& date)
{
    // The query object is shared, so both values are copied out and it is closed before the caller
    // goes on. When no row matches, partySn and date stay untouched.
    db::DataSet& q = DM().QueryTmp;
    openQuerySql(q, QStringLiteral("select fp_ghskh,fp_rq from jxc_fpdjb where ") + rowCond(state),
                 rowParams(side, id, state));
    const bool found = !q.isEmpty();
    if (found) {
        partySn = q.fields(0).asString();
        date = q.fields(1).asString();
    }
    q.close();
    return found;
}

QString logLine(const QString& verb, const FpSide& side, const FpInvoice& inv, double amount)
{
    return verb + side.partyWord + QStringLiteral("：") + inv.partyName + QStringLiteral("，金额：") +
           db::numberToText(amount);
}
} // namespace

QString addFpInvoice(const FpSide& side, const FpInvoice& inv, bool confirmed)
{
    // Rounding comes before the zero test, so 0.0000004 is refused like 0. A negative amount
    // passes.
    const double amount = books::round6(inv.amount);
    if (inv.partySn.isEmpty() || inv.uSn.isEmpty() || amount == 0)
        return {};
    db::Transaction tr(ADOConn());
    // Read before the insert, so the new row's own amount is not in it. With "500" here and an
    // invoice of 120, the row is stored with fp_ljje 380; an empty text would count as 0.
    const QString b = getFpLjjeAt(inv.partySn, side.type, QStringLiteral("0"), inv.date);
    const QString djh = getNewDjhByDate(QStringLiteral("jxc_fpdjb"), QStringLiteral("gl_djh"), side.prefix, inv.date);
    // Values bind by placeholder number, not by column order: side type and prefix are ?13 and ?14
    // and so stand last in the list, though their columns come mid-row.
    execSql(QStringLiteral("insert into jxc_fpdjb (fp_ghskh,a_name,u_sn,fp_sfje,fp_qcje,fp_ljje,fp_yfje,fp_kpje,fp_no,"
                           "fp_type,fp_djlx,fp_djtxt,fp_note,fp_flag,fp_rq,gl_djh,fp_check,fp_checker,fp_chkrq) "
                           "values (?1,?2,?3,0,0,?4,0,?5,?6,?13,?14,'增加发票',?7,1,?8,?9,?10,?11,?12)"),
            {{QString(), inv.partySn},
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
             {QString(), confirmed ? inv.date : QString()},
             {QString(), side.type},
             {QString(), side.prefix}});
    writeLog(logLine(QStringLiteral("增加开票，"), side, inv, amount));
    // An unconfirmed row does not count yet, so other balances stay as they are; checkFpdj does
    // this step when the row is confirmed.
    if (confirmed)
        resetFpLjje(inv.partySn, side.type, inv.date);
    tr.commit();
    return djh;
}

bool modiFpInvoice(const FpSide& side, qint64 id, const FpInvoice& inv)
{
    const double amount = books::round6(inv.amount);
    if (inv.uSn.isEmpty() || amount == 0)
        return false;
    db::Transaction tr(ADOConn());
    // An invoice confirmed meanwhile keeps what its balance was made from.
    execSql(QStringLiteral("update jxc_fpdjb set a_name=?4,u_sn=?5,fp_kpje=?6,fp_no=?7,fp_note=?8,fp_rq=?9 where ") +
                rowCond(RowState::PendingInvoice),
            {{QString(), id},
             {QString(), side.type},
             {QString(), side.prefix},
             {QString(), loginAName},
             {QString(), inv.uSn},
             {QString(), amount},
             {QString(), inv.fpNo.trimmed()},
             {QString(), inv.note.trimmed()},
             {QString(), inv.date}});
    // Must be read right after the update, before the log is written. It counts matched rows, so
    // saving an invoice with nothing altered still succeeds.
    if (ADOConn().changes() == 0) {
        tr.rollback();
        return false;
    }
    writeLog(logLine(QStringLiteral("修改开票，"), side, inv, amount));
    tr.commit();
    return true;
}

bool deleteFpInvoice(const FpSide& side, qint64 id)
{
    db::Transaction tr(ADOConn());
    QString party, date;
    // Party and date are fetched first because they are gone once the row is deleted, and the
    // recompute needs them.
    if (!readRow(side, id, RowState::PendingInvoice, party, date))
        return false;
    execSql(QStringLiteral("delete from jxc_fpdjb where id=?1"), {{QString(), id}});
    resetFpLjje(party, side.type, date);
    tr.commit();
    return true;
}

bool checkFpdj(const FpSide& side, qint64 id)
{
    db::Transaction tr(ADOConn());
    QString party, date;
    // Pending rather than PendingInvoice: rows of the side under any number prefix can be
    // confirmed.
    if (!readRow(side, id, RowState::Pending, party, date))
        return false;
    execSql(QStringLiteral("update jxc_fpdjb set fp_check=1,fp_checker=?1,fp_chkrq=?2 where id=?3"),
            {{QString(), loginAName},
             {QString(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
             {QString(), id}});
    // Runs after the update, so that the row already counts as confirmed. It starts from the row's
    // own date, not from today's confirmation date.
    resetFpLjje(party, side.type, date);
    tr.commit();
    return true;
}

bool excludeFpdj(const FpSide& side, qint64 id)
{
    db::Transaction tr(ADOConn());
    QString party, date;
    // A row already sent back no longer matches, so a repeated call returns false before any
    // write.
    if (!readRow(side, id, RowState::Confirmed, party, date))
        return false;
    execSql(QStringLiteral("update jxc_fpdjb set fp_check=0,fp_checker='',fp_chkrq='' where id=?1"), {{QString(), id}});
    // From the row's own date: for an opening line that is earlier than the date listed,
    // and the rows after it come out the same.
    resetFpLjje(party, side.type, date);
    tr.commit();
    return true;
}

void recomputeFpLjje(const FpSide& side, const QStringList& partySns, const QString& fromDate)
{
    // All parties or none: a recompute stopped halfway would leave balances of two ages.
    db::Transaction tr(ADOConn());
    // One start date serves all the parties; an empty list commits without recomputing anything.
    for (const QString& sn : partySns)
        resetFpLjje(sn, side.type, fromDate);
    tr.commit();
}

QStringList allFpParties(const FpSide& side)
{
    QStringList parties;
    // Not the query object readRow uses, so neither closes the other's rows.
    db::DataSet& q = DM().QueryTmp2;
    // Table and column names cannot be bound as parameters, so they are put into the text: for
    // customers it reads kh_sn from jxc_khxx.
    openQuerySql(q, QStringLiteral("select %1 from %2 order by id").arg(side.partyColumn("sn"), side.partyTable()));
    for (q.first(); !q.eof(); q.next())
        parties << q.fields(0).asString();
    q.close();
    return parties;
}

QString fpOpenAmount(const FpSide& side, const QString& partySn)
{
    // Dates are "yyyy-MM-dd" text, which sorts in time order, and id settles a tie: of two
    // confirmed rows on one day with ids 7 and 9, row 9 gives the amount. A newer unconfirmed row
    // is passed over.
    return getSqlValue(QStringLiteral("select fp_ljje from jxc_fpdjb where coalesce(fp_check,0)<>0 and fp_type=?1 and "
                                      "fp_ghskh=?2 order by fp_rq desc,id desc limit 1"),
                       {{QString(), side.type}, {QString(), partySn}});
}
