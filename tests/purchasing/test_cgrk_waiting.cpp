// The goods receipt window's list of purchase receipts waiting for goods reads the period
// by the receipts' date index and each receipt's lines by its number; its rows are those
// of the shape it replaced (a joined set of every open line's receipt, ordered by the
// plain id).
#include "../support/program_folder.h"
#include "../support/query_rows.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "purchasing/tf_cgrk.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using testing_support::queryRows;

namespace {

using dmq::p;

class CgrkWaiting : public testing_support::DbTest {};

} // namespace

TEST_F(CgrkWaiting, ListsWhatTheOldShapeLists)
{
    execSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_asn) values ('100002','分仓库','100002,')"));
    // receipts out of date order on the edges of March: number, date, status, warehouse,
    // and per line ordered / received / cancelled
    struct Receipt {
        const char* djh;
        const char* rq;
        int status;
        const char* ck;
        std::vector<std::array<double, 3>> lines;
    };
    const Receipt receipts[] = {
        {"CJ16033110001", "2016-03-31 18:00:00", 1, "100001", {{5, 2, 0}, {3, 3, 0}}},
        {"CJ16030110001", "2016-03-01", 1, "100002", {{4, 1, 1}}},
        {"CJ16022910001", "2016-02-29 23:00:00", 1, "100001", {{1, 0, 0}}},
        {"CJ16031510001", "2016-03-15", 1, "100001", {{2, 2, 0}}},          // received whole
        {"CJ16031610001", "2016-03-16", 1, "100001", {{2, 1, 1}, {1, 0, 0}}},
        {"CJ16031710001", "2016-03-17", 0, "100001", {{2, 0, 0}}},          // pending
        {"CJ16031810001", "2016-03-18", 1, "100002", {}},                   // no lines
        {"CJ16040110001", "2016-04-01", 1, "100001", {{1, 0, 0}}}};
    for (const Receipt& r : receipts) {
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_status,u_sn,a_name,j_note) "
                               "values (?1,'100001',?2,?3,?4,'100001','admin','备注')"),
                {p(QLatin1String(r.djh)), p(QLatin1String(r.ck)), p(QLatin1String(r.rq)), p(r.status)});
        for (const auto& l : r.lines)
            execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_rksl,jh_qxsl,a_name) "
                                   "values (?1,'10010001',?2,?3,?4,'admin')"),
                    {p(QLatin1String(r.djh)), p(l[0]), p(l[1]), p(l[2])});
    }
    const char* periods[][2] = {{"2016-03-01", "2016-03-31 23:59:59"},
                                {"2016-03-31", "2016-03-31 23:59:59"},
                                {"2016-01-01", "2016-12-31 23:59:59"},
                                {"2016-03-19", "2016-03-30 23:59:59"}};
    int listed = 0;
    for (bool bound : {false, true})
        for (const char* key : {"", "CJ1603", "备"})
            for (const auto& period : periods) {
                csCgyh = bound ? QStringLiteral("1") : QStringLiteral("0");
                loginRSn = bound ? QStringLiteral("100002") : adminRoleSn();
                loginASn = QStringLiteral("100002");
                db::Params ps;
                const QString sql = TF_Cgrk::waitingSql(QLatin1String(period[0]), QLatin1String(period[1]), QLatin1String(key), ps);
                // the shape before
                QString old = sql;
                old.replace(QStringLiteral("jxc_user d where "),
                            QStringLiteral("jxc_user d,(select distinct j_sn from jxc_jhsp where jh_sl>jh_rksl+jh_qxsl) e where "))
                    .replace(QStringLiteral("exists (select 1 from jxc_jhsp e where e.j_sn=a.j_sn and e.jh_sl>e.jh_rksl+e.jh_qxsl)"),
                             QStringLiteral("a.j_sn=e.j_sn"))
                    .replace(QStringLiteral("order by +a.id desc"), QStringLiteral("order by a.id desc"));
                ASSERT_FALSE(old.contains(QLatin1String("exists")) || old.contains(QLatin1String("+a.id")));
                const QStringList rows = queryRows(sql, ps);
                EXPECT_EQ(rows, queryRows(old, ps)) << bound << key << period[0];
                listed += int(rows.size());
            }
    EXPECT_GT(listed, 15);
}
