// Statements over the money ledger that read a period by its date: their rows are those of
// the shapes they replaced.
#include "../support/program_folder.h"
#include "../support/query_rows.h"
#include "accounts/tf_cwbb.h"
#include "accounts/tf_cwbb_build.h"
#include "accounts/tf_wlzw.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"

#include <gtest/gtest.h>

using testing_support::queryRows;

namespace {

using dmq::p;

class LedgerShapes : public testing_support::DbTest {
protected:
    // A row per date text: the end's day bare, with a time, with any text after it, cut
    // short, the day after, empty and none; each party's balances a power of two, so
    // a sum tells exactly which rows it took.
    static void seed()
    {
        const char* dates[] = {"2016-03-31", "2016-03-31 23:59:59.999", "2016-03-31x", "2016-03-3", "2016-03-310",
                               "2016-04-01", "2016-03-30 12:00:00", "2016-03-29", "2016-03-2", "2016-03-2:", "", nullptr,
                               "2016-03-01", "2016-02-29 23:59:59"};
        int n = 0;
        for (const char* party : {"100001", "100002", "100003"})
            for (const char* kind : {"kh", "ghs"})
                for (const char* d : dates) {
                    if ((n * 7) % 3 == 0 || QLatin1String(party) == QLatin1String("100001"))
                        execSql(QStringLiteral("insert into jxc_ysyfk (gl_djh,k_rq,k_yfje,k_sfje,k_qcje,k_ljje,k_type,k_djlx,"
                                               "k_djtxt,k_ghskh,u_sn,a_name) values (?1,?2,?3,?4,0,?5,?6,?7,'',?8,'100001','admin')"),
                                {p(QStringLiteral("D%1").arg(n)), d ? p(QString::fromLatin1(d)) : p(QVariant()), p(n % 2 ? 0 : n),
                                 p(n % 2 ? n : 0), p(double(qint64(1) << (n % 50))), p(QLatin1String(kind)),
                                 p(QLatin1String(n % 3 == 0 ? (QLatin1String(kind) == QLatin1String("kh") ? "XS" : "CJ")
                                                            : (QLatin1String(kind) == QLatin1String("kh") ? "YS" : "YF"))),
                                 p(QLatin1String(party))});
                    ++n;
                }
    }
};

} // namespace

// "All parties" on the statement print: each party's latest row on or before the end's
// day, summed, as substr(k_rq,1,10)<=end took them.
TEST_F(LedgerShapes, StatementBalanceTakesTheRowsTheDayPrefixTook)
{
    seed();
    const QString old = QStringLiteral("select coalesce(round(sum(k_ljje),6),0) from (select k_ljje,row_number() over "
                                       "(partition by k_ghskh order by k_rq desc,id desc) as rn from jxc_ysyfk "
                                       "where k_type=?1 and substr(k_rq,1,10)<=?2) where rn=1");
    // a day ending in 9 (its bound ends in ':'), the days around the rows, a day before
    // every row, and a text of another length
    for (const char* end : {"2016-03-31", "2016-03-30", "2016-03-29", "2016-03-02", "2016-04-01", "2016-02-28", "2016-03-3",
                            "2016-03-2"})
        for (const char* kind : {"kh", "ghs"}) {
            const QString e = QLatin1String(end);
            const QString now = getSqlValue(WlzwForm::statementBalanceSql(e), {p(QLatin1String(kind)), p(WlzwForm::statementBalanceBound(e))});
            EXPECT_EQ(now, getSqlValue(old, {p(QLatin1String(kind)), p(e)})) << end << kind;
            EXPECT_EQ(WlzwForm::statementBalanceSql(e).contains(QLatin1String("substr")), e.size() != 10);
        }
    EXPECT_EQ(WlzwForm::statementBalanceBound(QStringLiteral("2016-03-29")), QStringLiteral("2016-03-2:"));
}

// The financial report's collection and payment rows of a period, newest first.
TEST_F(LedgerShapes, ReportLedgerRowsListWhatThePlainShapeLists)
{
    seed();
    const char* periods[][2] = {{"2016-03-01", "2016-03-31"}, {"2016-03-31", "2016-03-31 23:59:59"}, {"2016-01-01", "2016-12-31"}};
    int listed = 0;
    for (const char* kinds : {"'XS','XT','YS'", "'CJ','CT','YF'"})
        for (const auto& period : periods) {
            const db::Params ps{p(QLatin1String(period[0])), p(QLatin1String(period[1]))};
            const QString sql = TF_Cwbb::ledgerRowsSql(QLatin1String(kinds));
            listed += testing_support::sameRowsAsPlainShape(sql, ps, ::testing::Message() << kinds << period[0]);
        }
    EXPECT_GT(listed, 10);
}

// The financial report's monthly profit takes a month's ledger rows by a range on the bare
// date column: the rows substr(gl_kdrq,1,7) took.
TEST_F(LedgerShapes, MonthlyProfitTakesTheRowsOfTheMonthPrefix)
{
    testing_support::insertLedgerRowsAroundMarch();
    const QString old = QStringLiteral("select substr(g.gl_kdrq,1,7) as js_rq,round(sum(g.gl_lr),6) as xslr from jxc_goodslist g "
                                       "where g.gl_flag in ('xs','xt') and g.ck_sn in (select ck_sn from jxc_ckxx) "
                                       "and substr(g.gl_kdrq,1,7)>=?1 and substr(g.gl_kdrq,1,7)<=?2 "
                                       "group by substr(g.gl_kdrq,1,7) order by js_rq");
    const char* ranges[][2] = {{"2016-03", "2016-03"}, {"2016-02", "2016-04"}, {"2016-01", "2016-02"}, {"2016-04", "2016-09"},
                               {"2016-0", "2016-03"}};
    for (const auto& r : ranges) {
        db::Params ps;
        const QString sql = cwbb::monthlySql(true, QLatin1String(r[0]), QLatin1String(r[1]), ps);
        EXPECT_EQ(sql.contains(QLatin1String("substr(g.gl_kdrq,1,7)>=")), QLatin1String(r[0]).size() != 7);
        const QStringList rows = queryRows(sql, ps);
        EXPECT_EQ(rows, queryRows(old, {p(QLatin1String(r[0])), p(QLatin1String(r[1]))})) << r[0] << " " << r[1];
    }
}
