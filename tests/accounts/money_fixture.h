#pragma once
// Fixture of the money postings: a fresh data file (default customer "100001"
// 普通客户, supplier "100001" 普通供货商, handler "100001" 默认员工, accounts 现金,
// 工行帐号, 建行帐号), and builders that write registrations as the entry dialogs do.
#include "../support/program_folder.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace money_test {

class MoneyTest : public testing_support::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loginAName = QStringLiteral("admin");
        csShdj = QStringLiteral("0");
        passValue2.clear();
    }

    static QString val(const QString& sql, const Params& p = {}) { return getSqlValue(sql, p); }

    // A pending registration of kind SK, FK, YS or YF for party "100001".
    static void registration(const QString& djh, const QString& kind, const QString& date, double amount,
                             const QString& account = QStringLiteral("现金"), const QString& aName = QStringLiteral("A"))
    {
        const bool customer = kind == QLatin1String("SK") || kind == QLatin1String("YS");
        const bool due = kind == QLatin1String("YS") || kind == QLatin1String("YF");
        execSql(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,"
                               "k_type,k_djlx,k_djtxt,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) "
                               "values (?1,?2,?3,?4,?5,0,0,0,?6,?7,?8,'txt','note '||?1,0,'','','100001',?9,'100001')"),
                {{QString(), djh},
                 {QString(), date},
                 {QString(), due ? (customer ? QStringLiteral("应收款") : QStringLiteral("应付款")) : account},
                 {QString(), due ? amount : 0.0},
                 {QString(), due ? 0.0 : amount},
                 {QString(), due ? 1 : -1},
                 {QString(), customer ? QStringLiteral("kh") : QStringLiteral("ghs")},
                 {QString(), kind},
                 {QString(), aName}});
    }

    // Every row of a table, one text per row, for before/after comparisons.
    static QStringList rows(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        db::DataSet& q = DM().QueryTmp2;
        openQuerySql(q, QStringLiteral("select * from %1 where %2 order by id").arg(table, where));
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.fields(i).asString();
            out << cells.join(QLatin1Char('|'));
        }
        q.close();
        return out;
    }

    // The books a posting may touch, apart from the log.
    static QStringList books()
    {
        return rows(QStringLiteral("jxc_ysyfk")) + rows(QStringLiteral("jxc_xjyh")) + rows(QStringLiteral("jxc_ysyfk_dj")) +
               QStringList{val(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn='100001'")),
                           val(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn='100001'"))};
    }

    static QStringList logLines()
    {
        QStringList out;
        db::DataSet& q = DM().QueryTmp2;
        openQuerySql(q, QStringLiteral("select log_note from jxc_log order by id"));
        for (q.first(); !q.eof(); q.next())
            out << q.fields(0).asString();
        q.close();
        return out;
    }

    // A trigger that makes every insert into (or update of) a table fail, to break a posting midway.
    static void breakTable(const QString& table, const QString& event = QStringLiteral("insert"))
    {
        execSql(QStringLiteral("create trigger fail_%1 before %2 on %1 begin select raise(abort,'disk full'); end")
                    .arg(table, event));
    }
};

// The cells of a select's first row joined by '|', "" without a row.
inline QString rec(const QString& sql, const Params& p = {})
{
    db::DataSet& q = DM().QueryTmp2;
    openQuerySql(q, sql, p);
    QStringList cells;
    for (int i = 0; !q.isEmpty() && i < q.fieldCount(); ++i)
        cells << q.fields(i).asString();
    q.close();
    return cells.join('|');
}

} // namespace money_test
