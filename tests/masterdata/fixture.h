#pragma once
#include "../support/program_folder.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"

// Goods and classes written straight into the tables, as the goods dialogs would.
class MasterTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        csHcj.clear();
        csLsj.clear();
        qxShowCbj = true;
    }
    // New goods numbered by the program, each given a barcode made from its class id and
    // its code.
    static void numberGoodsAutomatically()
    {
        csSpbh.clear();
        csTmzdsc = QStringLiteral("1");
        csTmscff = QStringLiteral("1");
    }
    static void addClass(int cid, int pid, const QString& sn, const QString& name)
    {
        execSql(QStringLiteral("insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values (?,?,'',?,?)"),
                {{QString(), sn}, {QString(), name}, {QString(), pid}, {QString(), cid}});
    }
    static void addGoods(const QString& sn, const QString& name, const QString& gcSn, int gcCid, double kc = 0,
                         bool disabled = false, const QString& jm = {})
    {
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,g_kc,g_jy,g_tjsp,g_iszp,g_dzll) "
                               "values (?,?,?,?,?,?,?,0,0,1)"),
                {{QString(), sn}, {QString(), name}, {QString(), jm}, {QString(), gcSn}, {QString(), gcCid},
                 {QString(), kc}, {QString(), disabled ? 1 : 0}});
    }
    static QString value(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p); }
};
