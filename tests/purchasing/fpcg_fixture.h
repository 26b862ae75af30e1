#pragma once
// The suppliers' invoice register on a fresh data file: supplier 100001 普通供货商
// and staff member 100001 默认员工 exist; rows are written as the postings leave them.
#include "../support/fp_rows.h"
#include "purch_fixture.h"

namespace fpcg_test {

class FpcgTest : public purch_test::PurchTest {
protected:
    void SetUp() override
    {
        PurchTest::SetUp();
        csKp = QStringLiteral("1");
        csShdj = QStringLiteral("0");
        editMode.clear();
        selGhsSn.clear();
    }

    static QString ymd(const QDate& d) { return fp_rows::ymd(d); }
    static QString today() { return fp_rows::today(); }
    static QString monthStart() { return fp_rows::monthStart(); }
    static QString beforeMonth() { return fp_rows::beforeMonth(); }

    static void supplier(const QString& sn, const QString& name, bool forbidden = false)
    {
        execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values (?1,?2,'GHS',?3)"),
                {{QString(), sn}, {QString(), name}, {QString(), forbidden ? 1 : 0}});
    }

    // A register row of a posting (CJ, CT) or an invoice (CP), its balance threaded;
    // returns its id.
    static qint64 fp(const QString& ghs, const QString& date, const QString& djlx, double yf, double kp, bool confirmed,
                     const QString& uSn = QStringLiteral("100001"))
    {
        return fp_rows::insert(kFpSupplier, ghs, date, djlx, yf, kp, confirmed, uSn, QStringLiteral("采购进货单"));
    }

    static QString ljje(qint64 id) { return fp_rows::ljje(id); }
    static QString field(qint64 id, const QString& columns) { return fp_rows::field(id, columns); }
    static QString registerRows() { return fp_rows::registerRows(); }
    static QString logText() { return fp_rows::logText(); }
    static void expectBalancesContinuous() { fp_rows::expectBalancesContinuous(kFpSupplier); }
};

} // namespace fpcg_test
