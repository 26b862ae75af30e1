#pragma once
// Rows of the invoice register jxc_fpdjb of either side, written as the postings
// leave them, and what the invoice tests read back.
#include "foundation/balances.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/invoice_register.h"
#include "platform/db/dataset.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

namespace fp_rows {

inline QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
inline QString today() { return ymd(QDate::currentDate()); }
// The start of the lists' default period, and a day before it.
inline QString monthStart()
{
    const QDate t = QDate::currentDate();
    return ymd(QDate(t.year(), t.month(), 1));
}
inline QString beforeMonth() { return ymd(QDate::fromString(monthStart(), QStringLiteral("yyyy-MM-dd")).addDays(-5)); }

// A register row of the side: an invoice when djlx is the side's prefix, else a
// posting row with the kind text given; its party's balance threaded. Returns its id.
inline qint64 insert(const FpSide& side, const QString& party, const QString& date, const QString& djlx, double yf,
                     double kp, bool confirmed, const QString& uSn, const QString& postingText)
{
    static int serial = 0;
    const QString djh = djlx + QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyMMdd")) +
                        QString::number(20001 + serial++);
    execSql(QStringLiteral("insert into jxc_fpdjb (gl_djh,fp_rq,fp_no,fp_yfje,fp_sfje,fp_kpje,fp_qcje,fp_ljje,fp_flag,"
                           "fp_type,fp_djlx,fp_djtxt,fp_note,fp_ghskh,fp_check,fp_checker,fp_chkrq,u_sn,a_name) "
                           "values (?1,?2,'',?3,0,?4,0,0,1,?12,?5,?6,'',?7,?8,?9,?10,?11,'admin')"),
            {{QString(), djh},
             {QString(), date},
             {QString(), yf},
             {QString(), kp},
             {QString(), djlx},
             {QString(), djlx == side.prefix ? QStringLiteral("增加发票") : postingText},
             {QString(), party},
             {QString(), confirmed ? 1 : 0},
             {QString(), confirmed ? QStringLiteral("admin") : QString()},
             {QString(), confirmed ? date : QString()},
             {QString(), uSn},
             {QString(), side.type}});
    const qint64 id = getSqlValue(QStringLiteral("select max(id) from jxc_fpdjb")).toLongLong();
    resetFpLjje(party, side.type, QStringLiteral("2000-01-01"));
    return id;
}

inline QString ljje(qint64 id)
{
    return getSqlValue(QStringLiteral("select fp_ljje from jxc_fpdjb where id=?1"), {{QString(), id}});
}
// The row's columns joined by "|".
inline QString field(qint64 id, const QString& columns)
{
    db::DataSet& q = DM().QueryTmp2;
    openQuerySql(q, QStringLiteral("select %1 from jxc_fpdjb where id=?1").arg(columns), {{QString(), id}});
    QStringList cells;
    for (int i = 0; !q.isEmpty() && i < q.fieldCount(); ++i)
        cells << q.fields(i).asString();
    q.close();
    return cells.join(QLatin1Char('|'));
}
// A table's columns, row by row in id order.
inline QString snapshot(const QString& table, const QString& columns)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table + QStringLiteral(" order by id"));
    q.open();
    QString out;
    for (q.first(); !q.eof(); q.next()) {
        for (int c = 0; c < q.fieldCount(); ++c)
            out += q.fields(c).asString() + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    q.close();
    return out;
}
inline QString registerRows() { return snapshot(QStringLiteral("jxc_fpdjb"), QStringLiteral("*")); }
inline QString logText() { return snapshot(QStringLiteral("jxc_log"), QStringLiteral("log_note")); }

// Every party's confirmed rows of the side, by date then id, carry a balance without a gap.
inline void expectBalancesContinuous(const FpSide& side)
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select fp_ghskh,fp_qcje+fp_yfje-fp_kpje,fp_ljje,id from jxc_fpdjb where fp_type=?1 "
                            "and fp_check<>0 order by fp_ghskh,fp_rq,id"));
    q.addParam(side.type);
    q.open();
    QString party;
    double b = 0;
    for (q.first(); !q.eof(); q.next()) {
        if (q.fields(0).asString() != party) {
            party = q.fields(0).asString();
            b = 0;
        }
        b += q.fields(1).asFloat();
        EXPECT_NEAR(q.fields(2).asFloat(), b, 1e-9) << "row " << q.fields(3).asString().toStdString();
    }
    q.close();
}

} // namespace fp_rows
