#pragma once
// Shared fixture of the books tests: a fresh data file, and small builders that
// write rows the way the postings do.
#include "../support/program_folder.h"
#include "foundation/books_pending.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/ledger.h"
#include "platform/db/value.h"

#include <gtest/gtest.h>

namespace books_test {

// The columns the books read and write, for a data file whose schema does not
// carry these tables yet; the prepared file's own tables take precedence.
inline void ensureTables()
{
    static const char* defs[] = {
        "jxc_goods (g_sn varchar(32), g_name varchar(64), g_jj REAL, g_pjjj REAL, g_kc REAL)",
        "jxc_ckxx (ck_sn varchar(8), ck_name varchar(64))",
        "jxc_kcsp (kc_sl REAL, kc_cbj REAL, kc_zsl REAL, kc_xssl REAL, g_sn varchar(32), ck_sn varchar(8))",
        "jxc_kcjs (js_rq varchar(16), js_sl REAL, js_zje REAL, js_xssl REAL, js_xsje REAL, js_cgsl REAL, js_cgje REAL, "
        "js_xslr REAL, js_xscb REAL, ck_sn varchar(8))",
        "jxc_goodslist (gl_flag varchar(8), gl_djh varchar(16), gl_kdrq varchar(32), g_sn varchar(32), gl_sl REAL, "
        "gl_je REAL, gl_zje REAL, gl_sqsl REAL, gl_sqje REAL, gl_pjjj REAL, gl_kc REAL, gl_kczje REAL, ck_sn varchar(8), id2 int)",
        "jxc_kcpd (gl_djh varchar(16), pd_rq varchar(32), pd_status int, ck_sn varchar(8))",
        "jxc_user (u_sn varchar(8), u_name varchar(32), u_cgpl int, u_xspl int)",
        "jxc_tempspxf (g_sn varchar(32), a_name varchar(32))",
        "jxc_jhd (j_sn varchar(16), j_yfje REAL, j_sfje REAL)",
        "jxc_jhsp (j_sn varchar(16), g_sn varchar(32), jh_dj REAL, jh_sl REAL, jh_zje REAL, jh_je REAL, jh_tax REAL, "
        "jh_taxdj REAL, jh_taxje REAL, jh_rksl REAL, jh_dzl REAL, a_name varchar(32))",
        "jxc_lsxsd (gl_djh varchar(16), ls_yfje REAL, ls_sfje REAL)",
        "jxc_lsxssp (gl_djh varchar(16), g_sn varchar(32), ls_dj REAL, ls_sl REAL, ls_zje REAL, ls_je REAL, ls_tax REAL, "
        "ls_taxdj REAL, ls_taxje REAL, ls_dzl REAL, ls_zhje REAL, t_zp varchar(16), ghs_sn varchar(8), ls_cksl REAL, "
        "ls_lsj REAL, ls_cbj REAL, ls_zcb REAL, a_name varchar(32))",
        "jxc_thsp (gl_djh varchar(16), g_sn varchar(32), th_sl REAL)",
        "jxc_xsthsp (gl_djh varchar(16), g_sn varchar(32), th_sl REAL)",
        "jxc_dbsp (gl_djh varchar(16), g_sn varchar(32), db_sl REAL)",
        "jxc_khjhsp (gl_djh varchar(16), g_sn varchar(32), jh_sl REAL)",
        "jxc_khxx (kh_sn varchar(8), kh_name varchar(128), kh_lwje REAL)",
        "jxc_ghsxx (ghs_sn varchar(8), ghs_name varchar(128), ghs_lwje REAL, ghs_default int, ghs_forbid int)",
        "jxc_ysyfk (gl_djh varchar(16), k_rq varchar(32), k_yfje REAL, k_sfje REAL, k_qcje REAL, k_ljje REAL, "
        "k_type varchar(4), k_djlx varchar(4), k_ghskh varchar(8))",
        "jxc_fpdjb (gl_djh varchar(16), fp_rq varchar(32), fp_yfje REAL, fp_kpje REAL, fp_qcje REAL, fp_ljje REAL, "
        "fp_type varchar(4), fp_ghskh varchar(8), fp_check int)",
        "jxc_xjyh (xj_rq varchar(32), gl_djh varchar(16), xj_je REAL, xj_ljje REAL, xj_chk varchar(1), xj_kmmc varchar(32))",
        "jxc_ghsfk (gf_sn varchar(16), gf_fkrq varchar(32), gf_fkfs varchar(32), gf_fkje REAL, gf_note varchar(200), "
        "gl_djh varchar(16), gf_je REAL, u_sn varchar(8), a_name varchar(32), ghs_sn varchar(8))",
    };
    for (const char* d : defs)
        execSql(QStringLiteral("create table if not exists ") + QString::fromUtf8(d).replace(
                    QStringLiteral(" ("), QStringLiteral(" (id integer primary key autoincrement, "), Qt::CaseSensitive));
}

class BooksTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ensureTables();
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
        Running r{q.fields(0).asFloat(), q.fields(1).asFloat(), q.fields(2).asFloat(), q.fields(3).asFloat(),
                  q.fields(4).asFloat()};
        q.close();
        return r;
    }
};

} // namespace books_test
