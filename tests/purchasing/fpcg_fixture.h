#pragma once
// The suppliers' invoice register on a fresh data file: supplier 100001 普通供货商
// and staff member 100001 默认员工 exist; rows are written as the postings leave them.
#include "purch_fixture.h"

#include "foundation/balances.h"
#include "foundation/datamodule.h"

#include <QDate>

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

    static QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
    static QString today() { return ymd(QDate::currentDate()); }
    // The start of the lists' default period, and a day before it.
    static QString monthStart()
    {
        const QDate t = QDate::currentDate();
        return ymd(QDate(t.year(), t.month(), 1));
    }
    static QString beforeMonth() { return ymd(QDate::fromString(monthStart(), QStringLiteral("yyyy-MM-dd")).addDays(-5)); }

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
        static int serial = 0;
        const QString djh = djlx + QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyMMdd")) +
                            QString::number(20001 + serial++);
        execSql(QStringLiteral("insert into jxc_fpdjb (gl_djh,fp_rq,fp_no,fp_yfje,fp_sfje,fp_kpje,fp_qcje,fp_ljje,fp_flag,"
                               "fp_type,fp_djlx,fp_djtxt,fp_note,fp_ghskh,fp_check,fp_checker,fp_chkrq,u_sn,a_name) "
                               "values (?1,?2,'',?3,0,?4,0,0,1,'ghs',?5,?6,'',?7,?8,?9,?10,?11,'admin')"),
                {{QString(), djh},
                 {QString(), date},
                 {QString(), yf},
                 {QString(), kp},
                 {QString(), djlx},
                 {QString(), djlx == QLatin1String("CP") ? QStringLiteral("增加发票") : QStringLiteral("采购进货单")},
                 {QString(), ghs},
                 {QString(), confirmed ? 1 : 0},
                 {QString(), confirmed ? QStringLiteral("admin") : QString()},
                 {QString(), confirmed ? date : QString()},
                 {QString(), uSn}});
        const qint64 id = val(QStringLiteral("select max(id) from jxc_fpdjb")).toLongLong();
        resetFpLjje(ghs, QStringLiteral("ghs"), QStringLiteral("2000-01-01"));
        return id;
    }

    static QString ljje(qint64 id) { return val(QStringLiteral("select fp_ljje from jxc_fpdjb where id=?1"), {{QString(), id}}); }
    static QString field(qint64 id, const QString& columns)
    {
        db::DataSet& q = DM().QueryTmp2;
        openQuerySql(q, QStringLiteral("select %1 from jxc_fpdjb where id=?1").arg(columns), {{QString(), id}});
        QStringList cells;
        for (int i = 0; !q.isEmpty() && i < q.fieldCount(); ++i)
            cells << q.fields(i).asString();
        q.close();
        return cells.join(QLatin1Char('|'));
    }
    static QString registerRows() { return snapshot(QStringLiteral("jxc_fpdjb"), QStringLiteral("*")); }
    static QString logText() { return snapshot(QStringLiteral("jxc_log"), QStringLiteral("log_note")); }

    // Every supplier's confirmed rows, by date then id, carry a balance without a gap.
    static void expectBalancesContinuous()
    {
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select fp_ghskh,fp_qcje+fp_yfje-fp_kpje,fp_ljje,id from jxc_fpdjb where fp_type='ghs' "
                                "and fp_check<>0 order by fp_ghskh,fp_rq,id"));
        q.open();
        QString ghs;
        double b = 0;
        for (q.first(); !q.eof(); q.next()) {
            if (q.fields(0).asString() != ghs) {
                ghs = q.fields(0).asString();
                b = 0;
            }
            b += q.fields(1).asFloat();
            EXPECT_NEAR(q.fields(2).asFloat(), b, 1e-9) << "row " << q.fields(3).asString().toStdString();
        }
        q.close();
    }
};

} // namespace fpcg_test
