/*
 * Writes the cash and bank journal and its accounts through SQL. Entries and transfers go in as
 * pending rows (xj_chk '0') with xj_ljje at 0; auditing or un-auditing a number flips the flag on
 * its rows and then calls resetXjyhLjje for their accounts. Journal rows point to an account by
 * its name text, not its id, so the account functions look up the stored name before they change
 * anything. Opening rows carry kOpening as their kind and an empty gl_djh, so a number passed to
 * checkDj, unCheckDj or deleteDj must not be empty.
 */
#include "accounts/cash_post.h"

#include "foundation/balances.h"
#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/master_use.h"
#include "foundation/numbering.h"
#include "platform/db/transaction.h"

#include <QPair>

namespace cash {
namespace {

// These two feed the numbering call; the SQL below spells out the table and column itself, so a
// rename has to be made in both places.
const QString kTable = QStringLiteral("jxc_xjyh");
const QString kNumber = QStringLiteral("gl_djh");

// Account and date of every row of a number, by id.
QList<QPair<QString, QString>> rowsOf(const QString& djh)
{
    // A transfer gives two pairs, a plain entry one, and an unknown number an empty list. The list
    // is complete before the caller goes on, so its later updates do not disturb an open query.
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select xj_kmmc,xj_rq from jxc_xjyh where gl_djh=?1 order by id"));
    q.addParam(djh);
    q.open();
    QList<QPair<QString, QString>> out;
    for (q.first(); !q.eof(); q.next())
        out.append({q.fieldByName(QStringLiteral("xj_kmmc")).asString(), q.fieldByName(QStringLiteral("xj_rq")).asString()});
    return out;
}

// The amount must arrive already signed. No transaction is opened here: the callers hold one
// around both the numbering and this insert.
void insertPending(const QString& djh, const QString& date, const QString& kind, const QString& staff, double amount,
                   const QString& account, const QString& note)
{
    execSql(QStringLiteral("insert into jxc_xjyh (gl_djh,xj_rq,xj_chk,xj_dlx,u_name,xj_je,xj_ljje,xj_kmmc,xj_note,a_name) "
                           "values (?1,?2,'0',?3,?4,?5,0,?6,?7,?8)"),
            {{QString(), djh},
             {QString(), date},
             {QString(), kind},
             {QString(), staff},
             {QString(), books::round6(amount)},
             {QString(), account},
             {QString(), note},
             {QString(), loginAName}});
}

// An amount of 100 becomes -100 under "XC" and stays 100 under another prefix.
double signedAmount(const Entry& e)
{
    return e.prefix == QLatin1String("XC") ? -e.amount : e.amount;
}

// Name and opening date of an account.
QString accountName(qint64 id)
{
    // The name comes back with its stored blanks, which the exact comparisons against xj_kmmc
    // need.
    return getSqlValue(QStringLiteral("select yh_name from jxc_yhzh where id=?1"), {{QString(), id}});
}

// The lowest id decides if several opening rows bear the name. Callers take an empty result as "no
// opening row" and then skip the journal part.
QString openingDate(const QString& account)
{
    return getSqlValue(QStringLiteral("select xj_rq from jxc_xjyh where xj_dlx=?1 and xj_kmmc=?2 order by id limit 1"),
                       {{QString(), kOpening}, {QString(), account}});
}

} // namespace

QString addEntry(const Entry& e)
{
    db::Transaction tr(ADOConn());
    const QString djh = getNewDjhByDate(kTable, kNumber, e.prefix, e.date);
    // The kind follows the same test as signedAmount, so text and sign agree: "XC" is a pay-out,
    // another prefix a pay-in.
    insertPending(djh, e.date, e.prefix == QLatin1String("XC") ? kPayOut : kPayIn, e.staff, signedAmount(e), e.account,
                  e.note);
    tr.commit();
    return djh;
}

// Here the prefix just sets the sign. Number and kind are not rewritten, so it must be the prefix
// the row was created with, or the sign would contradict the kind. No re-threading follows because
// a pending row is not in the balances.
bool modifyEntry(qint64 id, const Entry& e)
{
    db::Transaction tr(ADOConn());
    // An entry audited since the list was read keeps its place in the balances.
    execSql(QStringLiteral("update jxc_xjyh set xj_rq=?1,u_name=?2,xj_je=?3,xj_kmmc=?4,xj_note=?5 "
                           "where id=?6 and xj_chk='0'"),
            {{QString(), e.date},
             {QString(), e.staff},
             {QString(), books::round6(signedAmount(e))},
             {QString(), e.account},
             {QString(), e.note},
             {QString(), id}});
    // Read straight after the update, before another statement can replace the count. An id that
    // does not exist also gives false.
    const bool changed = ADOConn().changes() > 0;
    tr.commit();
    return changed;
}

// Moving 500 from A to B writes -500 on A and +500 on B, so the two legs cancel out. The amount is
// expected positive; a negative one would turn the direction round.
QString addTransfer(const QString& date, const QString& fromAccount, const QString& toAccount, const QString& staff,
                    double amount, const QString& sanitisedNote, const QString& typedNote)
{
    db::Transaction tr(ADOConn());
    const QString djh = getNewDjhByDate(kTable, kNumber, QStringLiteral("XZ"), date);
    insertPending(djh, date, kTransfer, staff, -amount, fromAccount, sanitisedNote);
    insertPending(djh, date, kTransfer, staff, amount, toAccount, typedNote);
    tr.commit();
    return djh;
}

void checkDj(const QString& djh)
{
    // Both legs of a transfer are audited together or not at all.
    db::Transaction tr(ADOConn());
    // These rows serve twice: for the account check before the update and for the re-threading
    // after it.
    const auto rows = rowsOf(djh);
    // A row on an account that no longer exists would stand where no list shows it.
    QList<masteruse::Named> accounts;
    for (const auto& r : rows)
        accounts.append({masteruse::Kind::Account, r.first});
    masteruse::requireExisting(QStringLiteral("现金银行单据"), djh, accounts);
    // The flag changes before the loop, so the accounts are re-threaded over the audited state.
    execSql(QStringLiteral("update jxc_xjyh set xj_chk='1' where gl_djh=?1"), {{QString(), djh}});
    for (const auto& r : rows)
        resetXjyhLjje(r.first, r.second);
    tr.commit();
}

void unCheckDj(const QString& djh)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update jxc_xjyh set xj_chk='0' where gl_djh=?1"), {{QString(), djh}});
    // Reading the rows after the update is fine, as it leaves account and date alone.
    for (const auto& r : rowsOf(djh))
        resetXjyhLjje(r.first, r.second);
    tr.commit();
}

// The flag is not tested and no account is re-threaded, so the number has to be pending. A single
// statement needs no transaction of its own.
void deleteDj(const QString& djh)
{
    execSql(QStringLiteral("delete from jxc_xjyh where gl_djh=?1"), {{QString(), djh}});
}

void recompute(const QStringList& accounts, const QString& fromDate)
{
    // One transaction spans all the names: a failure on the third account also undoes the first
    // two.
    db::Transaction tr(ADOConn());
    for (const QString& a : accounts)
        resetXjyhLjje(a, fromDate);
    tr.commit();
}

QStringList accountNames()
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select yh_name from jxc_yhzh order by id"));
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fields(0).asString();
    return out;
}

// A NULL kind would make the <> comparison NULL and hide the row; coalesce turns it into '' so
// that it counts as business. The query returns the account name itself, so for a non-empty name
// an empty result means no row.
bool hasBusiness(const QString& account)
{
    return !getSqlValue(QStringLiteral("select xj_kmmc from jxc_xjyh where xj_kmmc=?1 and coalesce(xj_dlx,'')<>?2 limit 1"),
                        {{QString(), account}, {QString(), kOpening}})
                .isEmpty();
}

// When an account is being changed, exceptId leaves out its own row, so keeping the old name or
// type is no clash.
bool nameOrTypeTaken(const QString& name, const QString& type, qint64 exceptId)
{
    // The built-in accounts are stored with a trailing blank ("工行合计 "): names and
    // types are compared without the blanks around them.
    return !getSqlValue(QStringLiteral("select yh_name from jxc_yhzh where (trim(yh_name)=trim(?1) or trim(yh_type)=trim(?2)) "
                                       "and id<>?3 limit 1"),
                        {{QString(), name}, {QString(), type}, {QString(), exceptId}})
                .isEmpty();
}

QString addAccount(const Account& a)
{
    db::Transaction tr(ADOConn());
    const QString sn = getNewSn(QStringLiteral("jxc_yhzh"), QStringLiteral("yh_sn"));
    // Rounded once, so yh_zje and the opening row's xj_je and xj_ljje start out equal.
    const double amount = books::round6(a.amount);
    execSql(QStringLiteral("insert into jxc_yhzh (yh_sn,yh_type,yh_name,yh_zje,yh_note) values (?1,?2,?3,?4,?5)"),
            {{QString(), sn}, {QString(), a.type}, {QString(), a.name}, {QString(), amount}, {QString(), a.note}});
    // ?3 is used twice: an opening amount of 1000 is both the row's amount and its xj_ljje. The
    // row is written as audited and so needs no checkDj.
    execSql(QStringLiteral("insert into jxc_xjyh (gl_djh,xj_rq,xj_chk,xj_dlx,u_name,ghs_sn,ghs_name,ck_name,xj_je,xj_ljje,"
                           "xj_kmmc,xj_note,a_name) values ('',?1,'1',?2,'','','','',?3,?3,?4,?5,?6)"),
            {{QString(), a.date},
             {QString(), kOpening},
             {QString(), amount},
             {QString(), a.name},
             {QString(), a.note},
             {QString(), loginAName}});
    tr.commit();
    return sn;
}

void modifyAccount(qint64 id, const Account& a, bool setAmount)
{
    db::Transaction tr(ADOConn());
    // Must be read before the update below overwrites it; the journal rows are still found under
    // this name.
    const QString oldName = accountName(id);
    const double amount = books::round6(a.amount);
    // ?5 exists only when setAmount adds its column, and the parameter list grows with it. The
    // amount stands last so that ?1 to ?4 keep their places in both forms.
    execSql(QStringLiteral("update jxc_yhzh set yh_type=?1,yh_name=?2,yh_note=?3") +
                (setAmount ? QStringLiteral(",yh_zje=?5") : QString()) + QStringLiteral(" where id=?4"),
            setAmount ? Params{{QString(), a.type}, {QString(), a.name}, {QString(), a.note}, {QString(), id}, {QString(), amount}}
                      : Params{{QString(), a.type}, {QString(), a.name}, {QString(), a.note}, {QString(), id}});
    const QString d = openingDate(oldName);
    if (!d.isEmpty()) {
        // Touches the single row openingDate found, still by the old name. Its date stays as it
        // is, so d remains valid for the re-threading and a.date is not used.
        execSql(QStringLiteral("update jxc_xjyh set xj_kmmc=?1,xj_note=?2,a_name=?3") +
                    (setAmount ? QStringLiteral(",xj_je=?6") : QString()) +
                    QStringLiteral(" where id=(select id from jxc_xjyh where xj_dlx=?4 and xj_kmmc=?5 order by id limit 1)"),
                setAmount ? Params{{QString(), a.name}, {QString(), a.note}, {QString(), loginAName}, {QString(), kOpening},
                                   {QString(), oldName}, {QString(), amount}}
                          : Params{{QString(), a.name}, {QString(), a.note}, {QString(), loginAName}, {QString(), kOpening},
                                   {QString(), oldName}});
    }
    // Comes before resetXjyhLjje, which is called with the new name and needs the journal rows to
    // bear it by then.
    masteruse::renameAccount(oldName, a.name);
    if (!d.isEmpty())
        resetXjyhLjje(a.name, d);
    tr.commit();
}

// Without an opening row just yh_zje changes.
void setOpeningAmount(qint64 id, double amount)
{
    db::Transaction tr(ADOConn());
    const QString name = accountName(id);
    const double v = books::round6(amount);
    execSql(QStringLiteral("update jxc_yhzh set yh_zje=?1 where id=?2"), {{QString(), v}, {QString(), id}});
    const QString d = openingDate(name);
    if (!d.isEmpty()) {
        // Sets xj_je alone; xj_ljje is left to the re-threading that follows.
        execSql(QStringLiteral("update jxc_xjyh set xj_je=?1 "
                               "where id=(select id from jxc_xjyh where xj_dlx=?2 and xj_kmmc=?3 order by id limit 1)"),
                {{QString(), v}, {QString(), kOpening}, {QString(), name}});
        resetXjyhLjje(name, d);
    }
    tr.commit();
}

void deleteAccount(qint64 id)
{
    db::Transaction tr(ADOConn());
    const QString name = accountName(id);
    // Removes all journal rows under the name, not just the opening row, so hasBusiness should
    // have returned false first. The name has to be read before the account row goes.
    execSql(QStringLiteral("delete from jxc_xjyh where xj_kmmc=?1"), {{QString(), name}});
    execSql(QStringLiteral("delete from jxc_yhzh where id=?1"), {{QString(), id}});
    tr.commit();
}

} // namespace cash
