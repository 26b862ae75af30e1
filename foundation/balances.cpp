/*
 * Keeps the running balances that are stored in the rows of three ledger tables, and reads them
 * back. The reset functions rebuild one party's or account's balances from a date on through
 * rethread, which gets its SQL from a Thread constant; the get functions return the balance stored
 * in the last matching row. After a ledger row changes, the reset must run before a getter can
 * give the new balance. saveGhsQcyf is separate: it writes a supplier's opening payable to
 * jxc_ghsfk and rebuilds no balance.
 */
#include "foundation/balances.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/books_stmt.h"
#include "foundation/dcomm.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDate>
#include <QLocale>
#include <vector>

using books::Stmt;

namespace {

QString orZero(const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v; }

// Blank and "0" both mean that there is no row to stop before.
bool hasBeforeId(const QString& beforeId)
{
    const QString t = beforeId.trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

// The SQL of one running-balance table: where its rows of one party (or account)
// are, how a row moves the balance, and where the balance goes.
struct Thread {
    // The three statements of a Thread must use the same filter and the same date-then-id order,
    // or the walk would continue from a balance of another series.
    const char* startSql;   // ?1.. key binds, then the date: last balance before the date
    const char* walkSql;    // id, movement, stored balance of the rows from the date on
    const char* updateSql;  // ?1 balance, ?2 id
};

// Walks the rows from the date on, writing each balance; returns the last one.
double rethread(db::Database& conn, const Thread& t, const QStringList& keys, const QString& fromDate)
{
    // Stays 0 when nothing precedes the date, so the series then starts from zero. An earlier
    // balance is taken as stored, not recomputed: the date passed in must be no later than the
    // earliest row that changed.
    double b = 0;
    {
        Stmt q(conn, t.startSql);
        int i = 1;
        for (const QString& k : keys)
            q.text(i++, k);
        // The date takes the number after the last key: ?3 with two keys, ?2 with one.
        q.text(i, fromDate);
        if (q.row())
            b = q.d(0);
    }
    struct Row {
        qint64 id;
        double move;
        // True when the row has a stored balance at all. A null one must be written even if the
        // new balance is 0.
        bool same;
        double stored;
    };
    // The rows are collected first, so that the updates do not change the table while the query is
    // still stepping through it.
    std::vector<Row> rows;
    {
        Stmt q(conn, t.walkSql);
        int i = 1;
        for (const QString& k : keys)
            q.text(i++, k);
        q.text(i, fromDate);
        while (q.row())
            rows.push_back({q.i64(0), q.d(1), !q.isNull(2), q.d(2)});
    }
    Stmt upd(conn, t.updateSql);
    for (const Row& r : rows) {
        // Starting from 100, movements of 50 and -30 store 150 and 120. Rounding at each step
        // keeps floating-point residue from building up and lets the comparison below find
        // unchanged balances.
        b = books::round6(b + r.move);
        // Skips just the write; later rows still have to be walked, as their own balances may
        // differ.
        if (r.same && r.stored == b)
            continue;
        upd.num(1, b).integer(2, r.id);
        upd.run();
    }
    // With no rows from the date on, this is the earlier balance, so callers still get the current
    // one.
    return b;
}

// The split at < and >= puts a dated row on exactly one side. Rows of the same day follow their
// id, and null amounts count as 0.
const Thread ysyf = {
    "select k_ljje from jxc_ysyfk where k_type=?1 and k_ghskh=?2 and k_rq<?3 order by k_rq desc,id desc limit 1",
    "select id,coalesce(k_qcje,0)+coalesce(k_yfje,0)-coalesce(k_sfje,0),k_ljje from jxc_ysyfk "
    "where k_type=?1 and k_ghskh=?2 and k_rq>=?3 order by k_rq,id",
    "update jxc_ysyfk set k_ljje=?1 where id=?2"};

// Rows with fp_check 0 or null are left out of both queries: they add nothing and their stored
// balance is not touched.
const Thread fp = {
    "select fp_ljje from jxc_fpdjb where fp_check<>0 and fp_type=?1 and fp_ghskh=?2 and fp_rq<?3 "
    "order by fp_rq desc,id desc limit 1",
    "select id,coalesce(fp_qcje,0)+coalesce(fp_yfje,0)-coalesce(fp_kpje,0),fp_ljje from jxc_fpdjb "
    "where fp_check<>0 and fp_type=?1 and fp_ghskh=?2 and fp_rq>=?3 order by fp_rq,id",
    "update jxc_fpdjb set fp_ljje=?1 where id=?2"};

// Has a single key, the account, and takes only rows with xj_chk '1'. The movement is one signed
// amount.
const Thread xjyh = {
    "select xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc=?1 and xj_rq<?2 order by xj_rq desc,id desc limit 1",
    "select id,coalesce(xj_je,0),xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc=?1 and xj_rq>=?2 order by xj_rq,id",
    "update jxc_xjyh set xj_ljje=?1 where id=?2"};

} // namespace

// Balance at the end of the given day, or before one row if beforeId is set: with rows 5 and 8 on
// that day, beforeId 8 gives the balance of row 5. The result is "0" when no row matches.
QString getYsyfLjjeAt(const QString& partnerSn, const QString& kType, const QString& beforeId, const QString& dateText)
{
    Params p = {{QString(), kType}, {QString(), partnerSn}, {QString(), dateText}};
    QString sql = QStringLiteral("select k_ljje from jxc_ysyfk where k_type=?1 and k_ghskh=?2 and k_rq<=?3 ");
    if (hasBeforeId(beforeId)) {
        sql += QStringLiteral("and id<?4 ");
        p.append({QString(), beforeId.trimmed().toLongLong()});
    }
    return orZero(getSqlValue(sql + QStringLiteral("order by k_rq desc,id desc limit 1"), p));
}

QString getYsyfYe(const QString& partnerSn, const QString& kType)
{
    // Has no date limit, so rows dated in the future count too. The type is bound first, although
    // it is the second argument.
    return orZero(getSqlValue(QStringLiteral("select round3(k_ljje+0.000,2) from jxc_ysyfk where k_type=?1 and "
                                             "k_ghskh=?2 order by k_rq desc,id desc limit 1"),
                              {{QString(), kType}, {QString(), partnerSn}}));
}

void resetYsyfLjje(const QString& partnerSn, const QString& kType, const QString& fromDate)
{
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    const double b = rethread(conn, ysyf, {kType, partnerSn}, fromDate);
    // Copies the final balance to the party's own record, in the same transaction so that the two
    // cannot part. Types other than these two update the ledger alone. A party with no rows left
    // gets 0.
    if (kType == QLatin1String("kh"))
        execSql(QStringLiteral("update jxc_khxx set kh_lwje=?1 where kh_sn=?2"), {{QString(), b}, {QString(), partnerSn}});
    else if (kType == QLatin1String("ghs"))
        execSql(QStringLiteral("update jxc_ghsxx set ghs_lwje=?1 where ghs_sn=?2"), {{QString(), b}, {QString(), partnerSn}});
    tr.commit();
}

QString getFpLjjeAt(const QString& partnerSn, const QString& fpType, const QString& beforeId, const QString& dateText)
{
    Params p = {{QString(), fpType}, {QString(), partnerSn}, {QString(), dateText}};
    // Uses the fp_check filter of the fp thread, since rows outside it do not carry a maintained
    // balance.
    QString sql = QStringLiteral("select fp_ljje from jxc_fpdjb where fp_check<>0 and fp_type=?1 and fp_ghskh=?2 and fp_rq<=?3 ");
    if (hasBeforeId(beforeId)) {
        sql += QStringLiteral("and id<?4 ");
        p.append({QString(), beforeId.trimmed().toLongLong()});
    }
    return orZero(getSqlValue(sql + QStringLiteral("order by fp_rq desc,id desc limit 1"), p));
}

void resetFpLjje(const QString& partnerSn, const QString& fpType, const QString& fromDate)
{
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    // The returned balance is dropped here: no party record holds a copy of it.
    rethread(conn, fp, {fpType, partnerSn}, fromDate);
    tr.commit();
}

QString getXjyhYe(const QString& account)
{
    // The xj_chk filter must match the one in the xjyh thread, or a row that the walk never
    // updates could be picked as the last.
    return orZero(getSqlValue(QStringLiteral("select xj_ljje from jxc_xjyh where xj_chk='1' and xj_kmmc=?1 "
                                             "order by xj_rq desc,id desc limit 1"),
                              {{QString(), account}}));
}

void resetXjyhLjje(const QString& account, const QString& fromDate)
{
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    rethread(conn, xjyh, {account}, fromDate);
    tr.commit();
}

void saveGhsQcyf(const QString& ghsSn, const QString& amountText, const QString& note)
{
    bool ok = false;
    // The C locale expects a dot as decimal point whatever the system's settings. Empty text fails
    // to parse too, and the throw comes before the transaction, so nothing has been written.
    const double amount = QLocale::c().toDouble(amountText.trimmed(), &ok);
    if (!ok)
        throw db::DbError(QStringLiteral("期初应付金额不是数字：") + amountText);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    db::Database& conn = ADOConn();
    db::Transaction tr(conn);
    if (!getSqlValue(QStringLiteral("select ghs_sn from jxc_ghsfk where ghs_sn=?1"), {{QString(), ghsSn}}).isEmpty()) {
        execSql(QStringLiteral("update jxc_ghsfk set gf_fkrq=:fkrq,gf_fkje=:fkje, gf_note=:note,a_name=:aname where ghs_sn=:ghssn"),
                {{QStringLiteral(":fkrq"), today},
                 {QStringLiteral(":fkje"), books::round6(amount)},
                 {QStringLiteral(":note"), note},
                 {QStringLiteral(":aname"), loginAName},
                 {QStringLiteral(":ghssn"), ghsSn}});
    } else {
        // The first save for a supplier creates the row. Its number is drawn inside the
        // transaction, next to the insert that uses it.
        execSql(QStringLiteral("insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,gf_note,u_sn,a_name,ghs_sn) "
                               "values (:sn,:fkrq,:fkfs,:fkje,:je,:note,:usn,:aname,:ghssn)"),
                {{QStringLiteral(":sn"), getNewDjh(QStringLiteral("jxc_ghsfk"), QStringLiteral("gf_sn"), QStringLiteral("GF"))},
                 {QStringLiteral(":fkrq"), today},
                 {QStringLiteral(":fkfs"), QStringLiteral("期初应付")},
                 {QStringLiteral(":fkje"), books::round6(amount)},
                 {QStringLiteral(":je"), 0.0},
                 {QStringLiteral(":note"), note},
                 {QStringLiteral(":usn"), getDefaultUserSn()},
                 {QStringLiteral(":aname"), loginAName},
                 {QStringLiteral(":ghssn"), ghsSn}});
    }
    tr.commit();
}
