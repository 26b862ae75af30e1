// The transfer and the loss and overflow windows' query tabs read their period by the
// documents' date index; their rows are those of the plain shapes they replaced.
#include "inventory_fixture.h"
#include "../support/query_rows.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_kccb.h"
#include "inventory/tf_kcdb.h"
#include "platform/ui/widgets.h"

#include <QComboBox>

using namespace inventory_test;
using testing_support::plainShape;
using testing_support::queryRows;

namespace {

// Fixture for comparing each window's current SQL with the plain shape of the same query: both
// must return the same rows from documents that seed() places on the edges of the periods asked
// for.
class QueryShapes : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        loginASn = QStringLiteral("100001");
        loginRSn = adminRoleSn();
        csCgyh = QStringLiteral("0");
        goods("10010001");
        goods("10010002");
    }
    // Documents entered out of date order, on the edges of March with and without a time,
    // one pending; two goods over their lines.
    static void seed(const QString& k, const QString& header, const QString& lines, const QString& cols,
                     const QString& values)
    {
        // Each entry is number suffix, date and status. Compared as text, "2016-03-31 20:30:00"
        // sorts after "2016-03-31", so document 05 drops out of March if the upper bound is a bare
        // "<= 2016-03-31". Document 02 carries a time on the last day before the month, and 04 is
        // the pending one with status 0.
        const char* docs[][3] = {{"01", "2016-03-31", "1"}, {"02", "2016-02-29 18:00:00", "1"},
                                 {"03", "2016-03-01", "1"}, {"04", "2016-03-15", "0"},
                                 {"05", "2016-03-31 20:30:00", "1"}, {"06", "2016-03-10", "1"},
                                 {"07", "2016-04-01", "1"}};
        for (const auto& d : docs) {
            // The number keeps one fixed date part whatever the document's date: "db" and "01"
            // give DB16030110001. Number order and date order therefore differ, and a query that
            // relies on one for the other is noticed.
            const QString djh = k.toUpper() + QStringLiteral("160301100") + QLatin1String(d[0]);
            // The caller's values text must use ?2 for the date and ?3 for the status, since ?1 is
            // taken by the document number.
            execSql(QStringLiteral("insert into %1 (gl_djh,%2,u_sn,a_name) values (?1,%3,'100001','admin')")
                        .arg(header, cols, values),
                    {p(djh), p(QLatin1String(d[1])), p(QLatin1String(d[2]))});
            // Document 03 gets a line for 10010001 alone and the other six get both goods,
            // 10010002 first, which makes 13 lines for 7 documents.
            for (const char* g : {"10010002", "10010001"})
                if (QLatin1String(d[0]) != QLatin1String("03") || QLatin1String(g) == QLatin1String("10010001"))
                    execSql(QStringLiteral("insert into %1 (gl_djh,g_sn,%2_sl,%2_dj,%2_zje,a_name) values (?1,?2,2,3,6,'admin')")
                                .arg(lines, k),
                            {p(djh), p(g)});
        }
    }
};

// The whole of March, its last day alone, the whole year, and 2016-03-02, a day without any
// document.
const char* kPeriods[][2] = {
    {"2016-03-01", "2016-03-31"}, {"2016-03-31", "2016-03-31"}, {"2016-01-01", "2016-12-31"}, {"2016-03-02", "2016-03-02"}};

} // namespace

// Views 0 to 2 come from querySql and view 3 is the lines of one goods, so four statements are
// compared for each of the four periods.
TEST_F(QueryShapes, TransfersListWhatThePlainShapesList)
{
    seed(QStringLiteral("db"), QStringLiteral("jxc_kcdbd"), QStringLiteral("jxc_dbsp"),
         QStringLiteral("db_dbrq,db_status,ck_out,ck_in"), QStringLiteral("?2,?3,'100001','100002'"));
    auto* f = ui::keptForm(F_Kcdb);
    int listed = 0;
    for (const auto& period : kPeriods) {
        f->date1()->setText(QLatin1String(period[0]));
        f->date2()->setText(QLatin1String(period[1]));
        for (int view = 0; view < 4; ++view) {
            db::Params ps;
            const QString sql = view < 3 ? f->querySql(view, ps) : f->goodsLinesSql(QStringLiteral("10010001"), ps);
            listed += testing_support::sameRowsAsPlainShape(sql, ps, ::testing::Message() << period[0] << " " << view);
        }
    }
    // Two empty results also count as equal, so the running total has to show that rows were
    // really compared.
    EXPECT_GT(listed, 30);
}

TEST_F(QueryShapes, LossAndOverflowReportsListWhatThePlainShapesList)
{
    // One pattern serves both document kinds: "bs" gives jxc_bsd, jxc_bssp and bs_bsrq, "by" gives
    // jxc_byd, jxc_bysp and by_byrq.
    for (const char* k : {"bs", "by"})
        seed(QLatin1String(k), QStringLiteral("jxc_%1d").arg(QLatin1String(k)), QStringLiteral("jxc_%1sp").arg(QLatin1String(k)),
             QStringLiteral("%1_%1rq,%1_status,ck_sn,%1_note").arg(QLatin1String(k)), QStringLiteral("?2,?3,'100001',''"));
    // a loss a stock-take booked, listed apart in the summary
    execSql(QStringLiteral("update jxc_bsd set bs_note='盘点库存报损' where gl_djh like '%06'"));
    auto* f = ui::keptForm(F_Bsby);
    int listed = 0;
    // Two types, two values of the third condition, four periods and four views make 64
    // comparisons. The conditions and dates are set on the form before the SQL is asked for,
    // because the form builds it from them.
    for (int type : {0, 1})
        for (const char* pd : {"0", "1"})
            for (const auto& period : kPeriods) {
                f->comType()->setCurrentIndex(type);
                f->setCxConditions(QString(), QString(), QLatin1String(pd));
                f->date1()->setText(QLatin1String(period[0]));
                f->date2()->setText(QLatin1String(period[1]));
                for (int view = 0; view < 4; ++view) {
                    db::Params ps;
                    const QString sql = view < 3 ? f->querySql(view, ps) : f->goodsLinesSql(QStringLiteral("10010001"), ps);
                    listed += testing_support::sameRowsAsPlainShape(sql, ps, ::testing::Message() << type << pd << period[0] << " " << view);
                }
            }
    EXPECT_GT(listed, 100);
}

// The stock cost statistics take a month's ledger rows by a range on the bare date column:
// the rows substr(gl_kdrq,1,7) took.
TEST_F(QueryShapes, StockCostMonthsTakeTheRowsOfTheMonthPrefix)
{
    testing_support::insertLedgerRowsAroundMarch();
    // One row per month and warehouse, ten in all, so that ranges with and without a warehouse
    // both find month rows next to the ledger rows.
    for (const char* month : {"2016-01", "2016-02", "2016-03", "2016-04", "2016-09"})
        for (const char* ck : {"100001", "100002"})
            execSql(QStringLiteral("insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje) values (?1,?2,1,2)"),
                    {p(QLatin1String(month)), p(QLatin1String(ck))});
    // The last pair starts with "2016-0", six characters instead of a whole month, which the date
    // range form does not cover.
    const char* ranges[][2] = {{"2016-03", "2016-03"}, {"2016-02", "2016-04"}, {"2016-01", "2016-02"}, {"2016-04", "2016-09"},
                               {"2016-0", "2016-03"}};
    for (const auto& r : ranges)
        for (const char* ck : {"", "100002"}) {
            db::Params ps;
            const QString sql = TF_Kccb::searchSql(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(ck), QStringLiteral("仓库"), ps);
            // the shape before
            QString old = sql;
            // The new form has an exclusive upper bound in m2x, the old one an inclusive month
            // prefix in m2. If the expected text is not in the statement, replace() leaves it
            // unchanged and the check below sees that.
            old.replace(QStringLiteral("x.gl_kdrq>=:m1 and x.gl_kdrq<:m2x"),
                        QStringLiteral("substr(x.gl_kdrq,1,7)>=:m1 and substr(x.gl_kdrq,1,7)<=:m2"));
            db::Params oldPs;
            // The old shape no longer names m2x, so that value is left out of its parameters and
            // the others stay in order.
            for (const auto& v : ps)
                if (v.first != QLatin1String("m2x"))
                    oldPs << v;
            // With a whole first month the replacement must have changed the text, otherwise the
            // statement would be compared with itself. With "2016-0" it must have found nothing to
            // replace.
            EXPECT_EQ(old == sql, QLatin1String(r[0]).size() != 7) << r[0];
            const QStringList rows = testing_support::queryRows(sql, ps);
            EXPECT_EQ(rows, testing_support::queryRows(old, oldPs)) << r[0] << " " << r[1] << " " << ck;
            EXPECT_FALSE(rows.isEmpty());
        }
}
