// Loss and overflow reports, transfers and stock-takes holding a line beyond the
// amount limit (a barcode read into a quantity box, an older file) are not posted.
#include "inventory_fixture.h"

#include "inventory/bsby_post.h"
#include "inventory/kcdb_post.h"
#include "inventory/kcpd_post.h"
#include "platform/db/dberror.h"

#include <functional>
#include <limits>

using namespace inventory_test;

namespace {

class StockDocBounds : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        goods("10010001");
        opening("10010001", kOut, 59, 2);
    }
};

TEST_F(StockDocBounds, AuditsRefuseALineBeyondTheBoundsAndLeaveTheBooks)
{
    const double scanned = 9787500000028.0;
    struct Kind {
        const char* name;
        const char* header;   // the pending header
        const char* line;     // its line: quantity ?1, price 2
        std::function<void()> audit;
        const char* statusSql;
        const char* what = "数量";
    } kinds[] = {
        {"loss", "insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,bs_status,u_sn,a_name) values ('BS1','100001','2016-03-05',0,'100001','admin')",
         "insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values ('BS1','10010001',?1,2,2*?1,'admin')",
         [] { bsby::checkDJ("BS1"); }, "select bs_status from jxc_bsd"},
        {"overflow", "insert into jxc_byd (gl_djh,ck_sn,by_byrq,by_status,u_sn,a_name) values ('BY1','100001','2016-03-05',0,'100001','admin')",
         "insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje,a_name) values ('BY1','10010001',?1,2,2*?1,'admin')",
         [] { bsby::checkDJBy("BY1"); }, "select by_status from jxc_byd"},
        {"transfer", "insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) values ('DB1','100001','100002','2016-03-05',0,'100001','admin')",
         "insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values ('DB1','10010001',?1,2,2*?1,'admin')",
         [] { kcdb::checkDj("DB1"); }, "select db_status from jxc_kcdbd"},
        {"stock-take", "insert into jxc_kcpd (gl_djh,pd_rq,pd_status,ck_sn,u_sn,a_name) values ('PD1','2016-03-05',0,'100001','100001','admin')",
         "insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,pd_dj,pd_zje,kc_sl,kc_zsl,a_name) values ('PD1','10010001',?1,2,2*(?1-59),59,59,'admin')",
         [] { kcpd::checkDj("PD1"); }, "select pd_status from jxc_kcpd"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const QString before = books();
        execSql(QString::fromUtf8(k.header));
        // a barcode for a quantity, then no quantity at all (what a NaN became in an
        // older file: the stock-take set the stock to nothing with it)
        for (const QVariant& sl : {QVariant(scanned), QVariant()}) {
            execSql(QString::fromUtf8(k.line), {p(sl)});
            try {
                k.audit();
                ADD_FAILURE() << "posted";
            } catch (const db::Refusal& e) {
                EXPECT_EQ(e.message(), sl.isNull() ? QStringLiteral("商品“书10010001”的数量不是数字，单据不能审核！")
                                                   : QStringLiteral("商品“书10010001”的%1超过999,999,999.99，单据不能审核！")
                                                         .arg(QString::fromUtf8(k.what)));
            }
            EXPECT_EQ(val(QString::fromUtf8(k.statusSql)), "0");
            EXPECT_EQ(books(), before);
            EXPECT_DOUBLE_EQ(stock("10010001", kOut), 59);
            if (!sl.isNull())
                execSql(QStringLiteral("delete from %1").arg(QString::fromUtf8(k.line).section(' ', 2, 2)));
        }
        // a NaN reaching the line is not written at all
        const QString lines = QString::fromUtf8(k.line).section(' ', 2, 2);
        const QString count = val(QStringLiteral("select count(*) from %1").arg(lines));
        EXPECT_THROW(execSql(QString::fromUtf8(k.line), {p(std::numeric_limits<double>::quiet_NaN())}), db::Refusal);
        EXPECT_EQ(val(QStringLiteral("select count(*) from %1").arg(lines)), count);
        execSql(QStringLiteral("delete from %1").arg(lines));
    }
    // A quantity within the bound at a price that takes it past the limit.
    execSql("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values ('BS1','10010001',600000000,2,1000,'admin')");
    try {
        bsby::checkDJ("BS1");
        ADD_FAILURE() << "posted";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), "商品“书10010001”的金额超过999,999,999.99，单据不能审核！");
    }
    // Sound again, it posts.
    execSql("update jxc_bssp set bs_sl=1,bs_zje=2");
    bsby::checkDJ("BS1");
    EXPECT_EQ(stock("10010001", kOut), 58);
}

} // namespace
