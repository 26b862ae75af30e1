/*
 * Prepares the database rows and global settings a retail test starts from, and gives short ways
 * to read results back. A derived fixture calls SetUp first and adds its own rows, the test body
 * then drives windows, and the static helpers query the tables those windows wrote. Settings and
 * edit state live in globals shared by the whole process, so both SetUp and TearDown reset them.
 */
#pragma once
// A fresh data file with two member grades (普通会员 0-100, 金卡会员 101-500), two
// stored-value schemes (不优惠 factor 1, 充值优惠 factor 1.1), points off, and a
// builder for members written as the member dialogs leave them.
#include "../support/program_folder.h"
#include "../support/scripted_hooks.h"
#include "foundation/dbo/tabledef.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this overload through QString's own global namespace, so it must stay outside
// retail_test; failed comparisons then print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace retail_test {

// Tests fill this by position, so a field inserted in the middle silently shifts their values;
// append new ones with a default.
struct Member {
    const char* sn;
    const char* bh;
    const char* name;
    const char* hl = "100001";
    const char* hh = "100001";
    double zhje = 0;
    double jf = 0;
    const char* mobile = "";
    const char* fsn = "";
};

class RetailTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("张三");
        jfJfgz = QStringLiteral("1");
        jfMfje = QStringLiteral("0");
        jfJsrjl = QStringLiteral("0");
        for (QString* g : {&editMode, &djKind, &seleFlag, &openFrom})
            g->clear();
        // Existing grades go first because the codes below are fixed. The schemes are not cleared:
        // only 100002 is added, and a member's default 100001 relies on a row already there.
        execSql("delete from jxc_hyfl");
        insertRow("jxc_hyfl", {{"hl_sn", "100001"}, {"hl_name", "普通会员"}, {"hl_zk", 1.0}, {"hl_jfxx", 0.0},
                               {"hl_jfsx", 100.0}});
        insertRow("jxc_hyfl", {{"hl_sn", "100002"}, {"hl_name", "金卡会员"}, {"hl_zk", 0.9}, {"hl_jfxx", 101.0},
                               {"hl_jfsx", 500.0}});
        insertRow("jxc_hyyh", {{"hh_sn", "100002"}, {"hh_name", "充值优惠"}, {"hh_zl", 0}, {"hh_yh1", 1.1}});
    }
    void TearDown() override
    {
        // Kept windows outlive a test body, so they are destroyed before the globals and the base
        // fixture are torn down.
        ui::destroyAllForms();
        for (QString* g : {&jfJfgz, &jfMfje, &jfJsrjl, &editMode, &djKind, &seleFlag, &openFrom})
            g->clear();
        DbTest::TearDown();
    }

    static void addMember(const Member& m)
    {
        insertRow("jxc_hyxx", {{"hy_sn", m.sn}, {"hy_bh", m.bh}, {"hy_name", m.name}, {"hl_sn", m.hl},
                               {"hh_sn", m.hh}, {"hy_zhje", m.zhje}, {"hy_jf", m.jf}, {"hy_status", 1},
                               {"hy_sj", 0}, {"hy_qx", 0}, {"hy_mobile", m.mobile}, {"hy_fsn", m.fsn},
                               {"hy_chk", 0}, {"hy_mm", "old"}});
    }
    static QString val(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p); }
    static QString hy(const char* sn, const char* col)
    {
        // A column name cannot be bound as a parameter, so it is spliced in; the member code is
        // bound.
        return getSqlValue(QStringLiteral("select %1 from jxc_hyxx where hy_sn=:s").arg(QLatin1String(col)),
                           {{":s", QString::fromLatin1(sn)}});
    }
    // The first row of a query, fields joined by "|".
    static QString row(const QString& sql, const Params& p = {});
    static int count(const QString& table) { return val("select count(*) from " + table).toInt(); }
    // Cash-journal rows written for members (the data file starts with opening rows).
    static int memberCash() { return val("select count(*) from jxc_xjyh where ghs_sn<>''").toInt(); }
};

inline QString RetailTest::row(const QString& sql, const Params& p)
{
    db::DataSet q(&ADOConn());
    q.setSql(sql);
    for (const auto& [k, v] : p)
        q.setParam(k, v);
    q.open();
    QStringList out;
    // No row gives an empty string, as does a single empty field; stock of 8 and 8 gives "8|8".
    if (!q.eof())
        for (int i = 0; i < q.fieldCount(); ++i)
            out << q.fields(i).asString();
    return out.join('|');
}

} // namespace retail_test
