/*
 * Posts the expense and income register and keeps the cash journal in step with it. An entry
 * starts pending (fy_chk '0'); checkFy turns it to '1' and writes a journal row for it unless it
 * names no account, and unCheckFy undoes both. Changing and deleting touch pending rows only, so
 * an audited entry has to be returned to pending first. Audit and un-audit find their rows by
 * document number, while a change goes by row id. After journal rows are added or removed,
 * resetXjyhLjje runs for the affected account and date, inside the same transaction.
 */
#include "accounts/fyjsr_post.h"

#include "foundation/balances.h"
#include "foundation/books_stmt.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/master_use.h"
#include "foundation/numbering.h"
#include "platform/db/transaction.h"

#include <QList>
#include <QPair>
#include <QSet>

namespace fyjsr {
namespace {

using dmq::p;

// The sign carries the direction of the money: 120 typed as income is stored as 120, as an expense
// as -120. checkFy copies the stored figure into the journal without changing the sign again.
double storedAmount(const Entry& e) { return books::round6(e.income ? e.amount : -e.amount); }

// Account and date of each cash-journal row the register's audit wrote for the number.
QList<QPair<QString, QString>> journalRows(const QString& djh)
{
    // The kind filter keeps the result to the two kinds checkFy writes, so a journal row of
    // another kind under the same number is not picked up.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select xj_kmmc,xj_rq from jxc_xjyh where gl_djh=?1 and xj_dlx in (?2,?3) order by id"));
    q.addParam(djh);
    q.addParam(kExpenseKind);
    q.addParam(kIncomeKind);
    q.open();
    QList<QPair<QString, QString>> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.fields(0).asString(), q.fields(1).asString()});
    return out;
}

} // namespace

// Case does not matter, so "fy..." counts like "FY...". An empty or one-character number gives
// false.
bool isEnteredNumber(const QString& djh)
{
    const QString prefix = djh.left(2).toUpper();
    return prefix == QLatin1String("FY") || prefix == QLatin1String("SR");
}

QString addEntry(const Entry& e)
{
    // The number is drawn and the row inserted in one transaction, so a failed insert does not
    // leave a committed entry behind.
    db::Transaction tr(ADOConn());
    const QString djh = getNewDjhByDate(QStringLiteral("jxc_yyfy"), QStringLiteral("gl_djh"),
                                        e.income ? QStringLiteral("SR") : QStringLiteral("FY"), e.date);
    // fy_chk starts at '0', pending. fy_flag is '2' for income and '1' for an expense, and checkFy
    // later reads that flag, not the number's prefix, to choose the journal kind.
    execSql(QStringLiteral("insert into jxc_yyfy (gl_djh,fy_rq,fy_lx,u_sn,de_sn,fy_kmmc,fy_chk,fy_je,fy_note,a_name,"
                           "fy_sc,fy_flag) values (?1,?2,?3,?4,?5,?6,'0',?7,?8,?9,?10,?11)"),
            {p(djh), p(e.date), p(e.type), p(e.uSn), p(e.deSn), p(e.account), p(storedAmount(e)), p(e.note), p(loginAName),
             p(e.income ? QStringLiteral("收入") : QStringLiteral("费用")),
             p(e.income ? QStringLiteral("2") : QStringLiteral("1"))});
    tr.commit();
    return djh;
}

// e.income decides only the sign of the amount here, because fy_flag is not rewritten. The caller
// must pass the kind the row already has, or the sign and the flag would disagree.
bool modifyEntry(qint64 id, const Entry& e)
{
    // An entry audited since the list was read keeps its cash-journal row and figures.
    execSql(QStringLiteral("update jxc_yyfy set fy_rq=?1,fy_lx=?2,u_sn=?3,de_sn=?4,fy_kmmc=?5,fy_je=?6,fy_note=?7 "
                           "where id=?8 and fy_chk='0'"),
            {p(e.date), p(e.type), p(e.uSn), p(e.deSn), p(e.account), p(storedAmount(e)), p(e.note), p(id)});
    // Zero changed rows means the id is gone or no longer pending. The count belongs to the last
    // statement, so nothing may run between the update and this line.
    return ADOConn().changes() > 0;
}

bool checkFy(const QString& djh)
{
    db::Transaction tr(ADOConn());
    db::DataSet q(&ADOConn());
    // Left joins keep an entry whose handler or department has no match; an inner join would drop
    // it from the audit. The rows are selected before the flag is set, since the condition asks
    // for pending ones.
    q.setSql(QStringLiteral("select a.fy_rq,a.fy_flag,a.fy_je,a.fy_kmmc,a.fy_note,b.u_name,c.de_name from jxc_yyfy a "
                            "left join jxc_user b on a.u_sn=b.u_sn left join jxc_dept c on a.de_sn=c.de_sn "
                            "where a.gl_djh=?1 and a.fy_chk='0' order by a.id"));
    q.addParam(djh);
    q.open();
    if (q.isEmpty())
        return false;   // audited meanwhile: a second journal row would count the money twice
    // An account that no longer exists takes no money: the audit is refused before anything is written.
    for (q.first(); !q.eof(); q.next()) {
        const QString account = q.fieldByName(QStringLiteral("fy_kmmc")).asString();
        if (account != kNoAccount)
            masteruse::requireExisting(q.fieldByName(QStringLiteral("fy_flag")).asString() == QLatin1String("1")
                                           ? QStringLiteral("费用单")
                                           : QStringLiteral("收入单"),
                                       djh, {{masteruse::Kind::Account, account}});
    }
    // Every pending row of the number is flagged, including those booked to no account, which the
    // loop below passes over without a journal row.
    execSql(QStringLiteral("update jxc_yyfy set fy_chk='1' where gl_djh=?1 and fy_chk='0'"), {p(djh)});
    for (q.first(); !q.eof(); q.next()) {
        const QString account = q.fieldByName(QStringLiteral("fy_kmmc")).asString();
        if (account == kNoAccount)
            continue;
        const QString date = q.fieldByName(QStringLiteral("fy_rq")).asString();
        const bool expense = q.fieldByName(QStringLiteral("fy_flag")).asString() == QLatin1String("1");
        // xj_ljje goes in as 0 only as a placeholder; the reset after the insert works out the
        // running balance from this row's date.
        execSql(QStringLiteral("insert into jxc_xjyh (gl_djh,xj_rq,xj_chk,xj_dlx,u_name,xj_je,xj_ljje,xj_kmmc,ghs_name,"
                               "xj_note,a_name) values (?1,?2,'1',?3,?4,?5,0,?6,?7,?8,?9)"),
                {p(djh), p(date), p(expense ? kExpenseKind : kIncomeKind), p(q.fieldByName(QStringLiteral("u_name")).asString()),
                 p(books::round6(q.fieldByName(QStringLiteral("fy_je")).asFloat())), p(account),
                 p(q.fieldByName(QStringLiteral("de_name")).asString()), p(q.fieldByName(QStringLiteral("fy_note")).asString()),
                 p(loginAName)});
        resetXjyhLjje(account, date);
    }
    tr.commit();
    return true;
}

bool unCheckFy(const QString& djh)
{
    db::Transaction tr(ADOConn());
    // Leaves before anything is written when no row is audited, so the journal rows of the number
    // stay untouched.
    if (getSqlValue(QStringLiteral("select count(*) from jxc_yyfy where gl_djh=?1 and fy_chk='1'"), {p(djh)}) ==
        QLatin1String("0"))
        return false;
    execSql(QStringLiteral("update jxc_yyfy set fy_chk='0' where gl_djh=?1"), {p(djh)});
    // The journal rows are re-threaded on the account they stand on, which a renamed
    // account changed after the audit.
    const auto rows = journalRows(djh);
    // The accounts and dates were read just above because this delete removes the only place they
    // are taken from.
    execSql(QStringLiteral("delete from jxc_xjyh where gl_djh=?1 and xj_dlx in (?2,?3)"),
            {p(djh), p(kExpenseKind), p(kIncomeKind)});
    // Each account and date pair is re-threaded once. Two rows on one account and day give one
    // reset, while the same account on two days gives two.
    QSet<QString> done;
    for (const auto& r : rows)
        if (!done.contains(r.first + QLatin1Char('|') + r.second)) {
            done.insert(r.first + QLatin1Char('|') + r.second);
            resetXjyhLjje(r.first, r.second);
        }
    tr.commit();
    return true;
}

// Audited rows are left alone, because their journal rows would otherwise remain without an entry.
// Nothing tells the caller whether a row was removed.
void deleteFy(const QString& djh)
{
    execSql(QStringLiteral("delete from jxc_yyfy where gl_djh=?1 and fy_chk='0'"), {p(djh)});
}

} // namespace fyjsr
