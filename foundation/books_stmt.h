#pragma once
// Small helpers over cached prepared statements for the ledger walks: the hot
// paths bind and step statements directly instead of building SQL text per row.
#include "platform/db/database.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace books {

// A cached statement, reset on construction and again when the walk is done so it
// holds no read lock between calls.
class Stmt {
public:
    Stmt(db::Database& conn, const char* sql) : m_conn(conn), m_st(conn.prepareCached(QString::fromLatin1(sql))) {}
    // A text made once (QStringLiteral), for a long statement run at every walk.
    Stmt(db::Database& conn, const QString& sql) : m_conn(conn), m_st(conn.prepareCached(sql)) {}
    ~Stmt() { sqlite3_reset(m_st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& text(int i, const QString& s)
    {
        const QByteArray b = s.toUtf8();
        m_conn.check(sqlite3_bind_text(m_st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Stmt& num(int i, double v)
    {
        m_conn.check(sqlite3_bind_double(m_st, i, db::notANumberRefused(v)));
        return *this;
    }
    Stmt& integer(int i, qint64 v)
    {
        m_conn.check(sqlite3_bind_int64(m_st, i, v));
        return *this;
    }
    // True while a row is there.
    bool row()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        m_conn.check(rc);
        return false;
    }
    // Runs a statement that returns no rows and makes it ready for the next binding.
    void run()
    {
        while (row()) {
        }
        sqlite3_reset(m_st);
    }
    bool isNull(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }
    // How SQLite holds the column's value (SQLITE_INTEGER ...), asked before the value
    // is read as another type, which may convert it.
    int type(int c) const { return sqlite3_column_type(m_st, c); }
    double d(int c) const { return sqlite3_column_double(m_st, c); }
    qint64 i64(int c) const { return sqlite3_column_int64(m_st, c); }
    QString s(int c) const
    {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, c));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_st, c)) : QString();
    }
    // The same for a text that recurs row after row (a date, a kind): a copy of the string
    // made when it was last read, so a walk's rows take no allocation each for it.
    QString recurring(int c) const;

private:
    db::Database& m_conn;
    sqlite3_stmt* m_st;
};

// A customer return's ledger row of pieces coming back, made for a slip (the slip names
// the return: 整单退货), as an SQL condition on the ledger table or alias t. A return
// that cancels a slip's rest (linked by id2) and the till's returns are not made so.
#define JXC_RETURN_OF_SLIP(t)                                                                                         \
    "(" #t ".gl_flag='xt' and " #t ".gl_sl<0 and coalesce(" #t ".id2,0)=0 and coalesce(" #t ".gl_fdmc,'')<>'99' and "  \
    "exists (select 1 from jxc_lsxsd s where s.ls_fdmc=" #t ".gl_djh))"
// Whether the slip's row of the goods stands before the row t in the ledger's order.
#define JXC_SLIP_ROW_BEFORE(t)                                                                                        \
    "exists (select 1 from jxc_lsxsd s join jxc_goodslist f on f.gl_djh=s.gl_djh and f.gl_flag='xs' and "            \
    "+f.g_sn=" #t ".g_sn where s.ls_fdmc=" #t ".gl_djh and (f.gl_kdrq<" #t ".gl_kdrq or (f.gl_kdrq=" #t ".gl_kdrq "   \
    "and f.id<" #t ".id)))"
// Such a row standing after its slip's row: its pieces come back at the cost they left at
// on the slip (the row keeps it, gl_cbj) and follow it.
#define JXC_RETURN_AGAINST_SLIP(t) "(" JXC_RETURN_OF_SLIP(t) " and " JXC_SLIP_ROW_BEFORE(t) ")"
// Where the row stands to its slip, as a value: 1 after it (against the slip, above), 2
// before it (dated before the slip, the slip posted again after it on their day, or
// taken back): the slip's cost would take in the return's own pieces and each would
// follow the other, so its pieces come back at the average, as a return without a slip,
// and its line and row take that cost; 0 for any other row. (A case, not an and: in a
// result column SQLite evaluated both sides of an and, its subquery for every row.)
#define JXC_RETURN_PLACE(t)                                                                                           \
    "case when " JXC_RETURN_OF_SLIP(t) " then case when " JXC_SLIP_ROW_BEFORE(t) " then 1 else 2 end else 0 end"

// Amounts are stored with six decimals, rounded half away from zero.
double round6(double v);
// The books' three-decimal rounding, halves away from zero.
double round3(double v);

} // namespace books
