#pragma once
// The customers' invoice register on the books of the sales tests: customer 100001
// 普通客户 (short code PTKH) and staff member 100001 默认员工 exist; rows are written
// as the postings leave them.
#include "../support/fp_rows.h"
#include "sales_fixture.h"

#include "foundation/globals.h"
#include "foundation/settings.h"

namespace fpxs_test {

class FpxsTest : public sales_test::SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        csKp = QStringLiteral("1");
        csShdj = QStringLiteral("0");
        editMode.clear();
        selKhSn.clear();
    }

    static void customer(const QString& sn, const QString& name, const QString& jm, bool forbidden = false)
    {
        execSql(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_forbid) values (?1,?2,?3,?4)"),
                {{QString(), sn}, {QString(), name}, {QString(), jm}, {QString(), forbidden ? 1 : 0}});
    }

    // A register row of an audited slip or return (XS, XT) or an invoice (XP), its
    // balance threaded; returns its id.
    static qint64 fp(const QString& kh, const QString& date, const QString& djlx, double yf, double kp, bool confirmed,
                     const QString& uSn = QStringLiteral("100001"))
    {
        return fp_rows::insert(kFpCustomer, kh, date, djlx, yf, kp, confirmed, uSn,
                               djlx == QLatin1String("XT") ? QStringLiteral("顾客退货单") : QStringLiteral("商品销售单"));
    }
    static void expectBalancesContinuous() { fp_rows::expectBalancesContinuous(kFpCustomer); }
};

} // namespace fpxs_test
