// The goods issue window's list of slips waiting to be issued reads the period by the
// slips' date index and each slip's lines by its number; its rows are those of the shape
// it replaced (every open line's slip in a list, ordered by the plain id).
#include "../support/program_folder.h"
#include "../support/query_rows.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "sales/tf_spck.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using testing_support::queryRows;

namespace {

using dmq::p;

class SpckWaiting : public testing_support::DbTest {};

} // namespace

TEST_F(SpckWaiting, ListsWhatTheOldShapeLists)
{
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','分仓库','100002,')"));
    // slips out of date order on the edges of March: number, date, status, warehouse, and
    // per line ordered / issued / cancelled
    struct Slip {
        const char* djh;
        const char* rq;
        int status;
        const char* ck;
        std::vector<std::array<double, 3>> lines;
    };
    const Slip slips[] = {
        {"XS16033110001", "2016-03-31 18:00:00", 1, "100001", {{5, 2, 0}, {3, 3, 0}}},
        {"XS16030110001", "2016-03-01", 1, "100002", {{4, 1, 1}}},
        {"XS16022910001", "2016-02-29 23:00:00", 1, "100001", {{1, 0, 0}}},
        {"XS16031510001", "2016-03-15", 1, "100001", {{2, 2, 0}}},          // issued whole
        {"XS16031610001", "2016-03-16", 1, "100001", {{2, 1, 1}, {1, 0, 0}}},
        {"XS16031710001", "2016-03-17", 0, "100001", {{2, 0, 0}}},          // pending
        {"XS16031810001", "2016-03-18", 1, "100002", {}},                   // no lines
        {"XS16030210001", "2016-03-02", 1, "100001", {{1.0000001, 1, 0}}},  // open only unrounded
        {"XS16040110001", "2016-04-01", 1, "100001", {{1, 0, 0}}}};
    for (const Slip& s : slips) {
        execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_status,u_sn,a_name,ls_note) "
                               "values (?1,'100001',?2,?3,?4,'100001','admin','备注')"),
                {p(QLatin1String(s.djh)), p(QLatin1String(s.ck)), p(QLatin1String(s.rq)), p(s.status)});
        for (const auto& l : s.lines)
            execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_cksl,ls_qxsl,a_name) "
                                   "values (?1,'10010001',?2,?3,?4,'admin')"),
                    {p(QLatin1String(s.djh)), p(l[0]), p(l[1]), p(l[2])});
    }
    const char* periods[][2] = {{"2016-03-01", "2016-03-31 23:59:59"},
                                {"2016-03-31", "2016-03-31 23:59:59"},
                                {"2016-01-01", "2016-12-31 23:59:59"},
                                {"2016-03-19", "2016-03-30 23:59:59"}};
    int listed = 0;
    for (bool bound : {false, true})
        for (const char* key : {"", "XS1603", "备"})
            for (const auto& period : periods) {
                csCgyh = bound ? QStringLiteral("1") : QStringLiteral("0");
                loginRSn = bound ? QStringLiteral("100002") : adminRoleSn();
                loginASn = QStringLiteral("100002");
                db::Params ps;
                const QString sql = TF_Spck::waitingSql(QLatin1String(period[0]), QLatin1String(period[1]), QLatin1String(key), ps);
                // the shape before
                QString old = sql;
                old.replace(QStringLiteral("exists (select 1 from jxc_lsxssp s where s.gl_djh=a.gl_djh and "),
                            QStringLiteral("a.gl_djh in (select distinct gl_djh from jxc_lsxssp where "))
                    .replace(QStringLiteral("order by +a.id desc"), QStringLiteral("order by a.id desc"));
                ASSERT_FALSE(old.contains(QLatin1String("exists")) || old.contains(QLatin1String("+a.id")));
                const QStringList rows = queryRows(sql, ps);
                EXPECT_EQ(rows, queryRows(old, ps)) << bound << key << period[0];
                listed += int(rows.size());
            }
    EXPECT_GT(listed, 15);
}
