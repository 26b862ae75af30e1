/*
 * Puts the login name and two settings at known values before each test, then gives tests short
 * ways to write a goods ledger row and read it back. A row goes in through insert with zero
 * running columns, post has resetGoodsListCost fill them, and running fetches the result. The
 * helpers are static and work through the shared connection and the shared queries of DM().
 */
#pragma once
// Shared fixture of the books tests: a fresh data file, and small builders that
// write rows the way the postings do.
#include "../support/program_folder.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

namespace books_test {

class BooksTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        csKc = QStringLiteral("0");
        csXsjgts = QStringLiteral("0");
    }

    static QString val(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p); }
    static double num(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p).toDouble(); }

    // Inserts a ledger row as a posting does (running columns 0, average the goods')
    // and re-threads from it; returns its id.
    static qint64 post(const char* flag, const char* date, double sl, double je, const char* g = "10010001",
                       const char* ck = "100001")
    {
        const qint64 id = insert(flag, date, sl, je, g, ck);
        resetGoodsListCost(QString::number(id), QStringLiteral("0"));
        return id;
    }
    // Leaves the row unthreaded, so a test can insert several and reset once. The amount ?6 is
    // bound once but fills both gl_je and gl_zje; goods that are missing or have no average get 0.
    static qint64 insert(const char* flag, const char* date, double sl, double je, const char* g = "10010001",
                         const char* ck = "100001")
    {
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,"
                               "gl_sqsl,gl_sqje,gl_kc,gl_kczje,gl_pjjj) values (?1,'T',?2,?3,?4,?5,?6,?6,0,0,0,0,"
                               "coalesce((select g_pjjj from jxc_goods where g_sn=?3),0))"),
                {{QString(), flag}, {QString(), date}, {QString(), g}, {QString(), ck}, {QString(), sl}, {QString(), je}});
        return ADOConn().lastInsertId();
    }

public:
    struct Running {
        double sqsl, sqje, kc, pjjj, kczje;
    };
    static Running running(qint64 id)
    {
        db::DataSet& q = DM().QueryTmp2;
        setSql(q, QStringLiteral("select gl_sqsl,gl_sqje,gl_kc,gl_pjjj,gl_kczje from jxc_goodslist where id=?1"));
        q.addParam(id);
        q.open();
        // Values are taken by position, so the select list, the field numbers and the members of
        // Running must keep one order, with gl_pjjj before gl_kczje.
        Running r{q.fields(0).asFloat(), q.fields(1).asFloat(), q.fields(2).asFloat(), q.fields(3).asFloat(),
                  q.fields(4).asFloat()};
        q.close();
        return r;
    }
};

} // namespace books_test
