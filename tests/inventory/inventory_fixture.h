#pragma once
// A fresh data file with two warehouses, a handler and goods, and builders for the
// inventory documents; checks that read the books back.
#include "../support/program_folder.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"

#include <QDate>
#include <gtest/gtest.h>

namespace inventory_test {

inline db::Param p(const QVariant& v) { return {QString(), v}; }

class InventoryTest : public testing_support::DbTest {
protected:
    // The prepared file's main warehouse 100001 and handler 100001, plus:
    static constexpr const char* kOut = "100001";
    static constexpr const char* kIn = "100002";

    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        csKc = QStringLiteral("0");
        csDbdj = QStringLiteral("0");
        execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values ('100002','分仓库')"));
    }

    // The administrator at warehouse 100001, not bound to warehouses, purchases and sales
    // moving stock at their audit (no separate stock-in or stock-out documents), seeing
    // costs and prices.
    static void asAdminSeeingCosts()
    {
        loginRSn = adminRoleSn();
        loginASn = QStringLiteral("100001");
        csCgyh = QStringLiteral("0");
        csSprk = csSpck = QStringLiteral("0");
        qxShowCbj = true;
        qxShowSj = true;
    }

    static QString val(const QString& sql, const db::Params& ps = {}) { return getSqlValue(sql, ps); }
    static double num(const QString& sql, const db::Params& ps = {}) { return getSqlValue(sql, ps).toDouble(); }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    static void goods(const char* g, double pjjj = 2, double sj = 5)
    {
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_pjjj,g_sj,g_kc) values (?1,?2,'JM','本',?3,?4,0)"),
                {p(g), p(QStringLiteral("书") + g), p(pjjj), p(sj)});
    }
    // Opening stock as the opening-stock window books it: a "qc" ledger row, the
    // stock row and the goods total, so stock and ledger agree from the start.
    static void opening(const char* g, const char* ck, double sl, double cost, const char* date = "2016-03-01")
    {
        execSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_zsl,kc_cbj,kc_xssl) values (?1,?2,?3,?3,?4,0)"),
                {p(g), p(ck), p(sl), p(cost)});
        execSql(QStringLiteral("update jxc_goods set g_kc=g_kc+?1,g_pjjj=?2 where g_sn=?3"), {p(sl), p(cost), p(g)});
        execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,ck_sn,gl_sl,gl_je,gl_zje,gl_dj,"
                               "ghs_name) values ('qc','',?1,?2,?3,?4,?5,?5,?6,'期初建账')"),
                {p(date), p(g), p(ck), p(sl), p(sl * cost), p(cost)});
        resetGoodsListCost(QString::number(ADOConn().lastInsertId()), QStringLiteral("0"));
    }

    static double stock(const char* g, const char* ck, const char* col = "kc_sl")
    {
        return num(QStringLiteral("select %1 from jxc_kcsp where g_sn=?1 and ck_sn=?2").arg(QLatin1String(col)),
                   {p(g), p(ck)});
    }
    static double month(const char* ck, const char* col = "js_sl", const char* m = "2016-03")
    {
        return num(QStringLiteral("select %1 from jxc_kcjs where js_rq=?1 and ck_sn=?2").arg(QLatin1String(col)),
                   {p(m), p(ck)});
    }
    static QString lastLog() { return val(QStringLiteral("select log_note from jxc_log order by id desc limit 1")); }

    // The books a posting touches, as text, to compare before and after.
    static QString books()
    {
        QString out;
        for (const char* sql :
             {"select g_sn||'/'||ck_sn||'/'||kc_sl||'/'||kc_zsl||'/'||kc_cbj from jxc_kcsp order by id",
              "select g_sn||'/'||g_kc from jxc_goods order by id",
              "select js_rq||'/'||ck_sn||'/'||js_sl||'/'||js_zje from jxc_kcjs order by id",
              "select id||'/'||gl_flag||'/'||gl_sl||'/'||gl_kc||'/'||gl_pjjj||'/'||gl_kczje from jxc_goodslist order by id",
              "select id||'/'||fy_je||'/'||fy_note from jxc_yyfy order by id"}) {
            db::DataSet q(&ADOConn());
            q.setSql(QString::fromUtf8(sql));
            q.open();
            for (q.first(); !q.eof(); q.next())
                out += q.fields(0).asString() + QLatin1Char('\n');
            out += QStringLiteral("--\n");
        }
        return out;
    }

    // Every stock row equals the sum of its ledger movements, and the ledger's last
    // running quantity says the same.
    static void expectStockMatchesLedger()
    {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral(
            "select k.g_sn,k.ck_sn,k.kc_sl,"
            "(select coalesce(sum(gl_sl),0) from jxc_goodslist l where l.g_sn=k.g_sn and l.ck_sn=k.ck_sn),"
            "coalesce((select gl_kc from jxc_goodslist l where l.g_sn=k.g_sn and l.ck_sn=k.ck_sn "
            "order by gl_kdrq desc,id desc limit 1),0) from jxc_kcsp k where k.g_sn<>'00000000'"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            SCOPED_TRACE((q.fields(0).asString() + QLatin1Char('@') + q.fields(1).asString()).toStdString());
            EXPECT_NEAR(q.fields(2).asFloat(), q.fields(3).asFloat(), 1e-9);
            EXPECT_NEAR(q.fields(2).asFloat(), q.fields(4).asFloat(), 1e-9);
        }
    }

    // Makes the next statement that writes a log line fail, as a full disk would.
    static void failOnLog()
    {
        execSql(QStringLiteral("create trigger fail_log before insert on jxc_log begin select raise(abort,'disk full'); end"));
    }
};

// Codes of the rows a grid shows, in view order.
inline QStringList shownCodes(ui::DataGrid* grid, const char* field = "g_sn")
{
    QStringList out;
    db::DataSet* q = grid->dataSet();
    const int c = q->fieldIndex(QString::fromLatin1(field));
    for (int v = 0; v < grid->visibleRowCount(); ++v)
        out << q->cellText(grid->sourceRow(v), c);
    return out;
}

// Makes the row the grid shows with `text` in `field` its current row, as a click on it
// does; false when the grid shows none.
inline bool pickShownRow(ui::DataGrid* grid, const char* field, const QString& text)
{
    const int v = int(shownCodes(grid, field).indexOf(text));
    if (v < 0)
        return false;
    grid->setCurrentViewRow(v);
    return true;
}

} // namespace inventory_test
