// The bounds a goods document's lines and header keep before a save or an audit.
#include "books_fixture.h"

#include "foundation/doc_limits.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <limits>

using doclimits::Doc;
using doclimits::Step;

namespace {

class DocLimits : public books_test::BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        execSql(QStringLiteral("insert into jxc_goods (g_sn,g_name) values ('10010001','书甲'),('10010002','')"));
    }

    // One line of the kind under the number: every quantity `sl`, every price and unit
    // cost `dj`, every amount and total cost `je`, through the kind's own columns (a
    // figure without a bound, a recorded stock or points, holds 0).
    static void addLine(Doc doc, const QString& number, const char* g, double sl, double dj, double je)
    {
        const doclimits::LineTable& t = doclimits::lineTable(doc);
        QStringList cols{t.number, QStringLiteral("g_sn")};
        Params ps{{QString(), number}, {QString(), QString::fromLatin1(g)}};
        auto add = [&](const QStringList& group, double v) {
            for (const QString& c : group) {
                cols << c;
                ps << db::Param{QString(), v};
            }
        };
        add(t.quantities, sl);
        add(t.prices, dj);
        add(t.amounts, je);
        add(t.costPrices, dj);
        add(t.costAmounts, je);
        for (const doclimits::NamedColumn& c : t.unbounded)
            add({c.column}, 0);
        QStringList marks;
        for (int i = 1; i <= cols.size(); ++i)
            marks << QStringLiteral("?%1").arg(i);
        execSql(QStringLiteral("insert into %1 (%2) values (%3)").arg(t.table, cols.join(','), marks.join(',')), ps);
    }
};

constexpr Doc kAll[] = {Doc::Cgjh, Doc::Cgth, Doc::Spxs, Doc::Xsth, Doc::Cgrk, Doc::Spck,
                        Doc::Bs,   Doc::By,   Doc::Kcdb, Doc::Kcpd, Doc::Khjh, Doc::Dhzp};

// Every kind reads its own line table: a sound line passes, an absurd quantity (a
// barcode read into the quantity box), a quantity that comes to more than the limit
// at its price, an amount beyond it or no number at all is refused naming the goods.
TEST_F(DocLimits, EveryKindRefusesLinesBeyondTheBoundsNamingTheGoods)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double sl, dj, je;
        const char* what;   // "" passes
    } cases[] = {{2, 5, 10, ""},
                 {-999999999.99, 0, 0, ""},
                 {9787500000028.0, 1, 9787500000028.0, "数量"},
                 {-1e10, 0, 0, "数量"},
                 {100000000, 50, 999999999, "金额"},
                 {1, 1, 1e12, "金额"},
                 {1, 1, inf, "金额"},
                 {1, 1e10, 1, "单价"}};
    for (Doc doc : kAll) {
        const doclimits::LineTable& t = doclimits::lineTable(doc);
        int n = 0;
        for (const Case& c : cases) {
            const QString what = QString::fromUtf8(c.what);
            // Kinds without prices or amounts cannot hold those faults.
            if ((what == "单价" && t.prices.isEmpty()) ||
                (what == "金额" && t.amounts.isEmpty() && (t.prices.isEmpty() || c.je != 999999999)))
                continue;
            const QString number = QStringLiteral("T%1").arg(++n);
            addLine(doc, number, "10010002", 1, 1, 1);   // a sound line first
            addLine(doc, number, "10010001", c.sl, c.dj, c.je);
            const QString expected =
                what.isEmpty() ? QString() : QStringLiteral("商品“书甲”的%1超过999,999,999.99，单据不能审核！").arg(what);
            EXPECT_EQ(doclimits::refusal(doc, number, Step::Audit), expected) << t.table.toStdString() << " " << c.sl;
        }
    }
    // A goods without a name is named by its code; a save says so.
    addLine(Doc::Xsth, "T99", "10010002", 1e13, 1, 1);
    EXPECT_EQ(doclimits::refusal(Doc::Xsth, "T99", Step::Save), "商品“10010002”的数量超过999,999,999.99，单据不能保存！");
    try {
        doclimits::check(Doc::Xsth, "T99", Step::Audit);
        ADD_FAILURE() << "not refused";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), "商品“10010002”的数量超过999,999,999.99，单据不能审核！");
    }
}

// NaN is no number. Written through the data layer it is refused with nothing of the
// statement or its transaction kept (SQLite would store NULL, which reads as 0); a line
// that holds no quantity all the same (an older file, another program) is refused by
// every kind at save and audit, and so is a header amount that is NaN.
TEST_F(DocLimits, NaNIsNoNumberAnywhere)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (Doc doc : kAll) {
        const doclimits::LineTable& t = doclimits::lineTable(doc);
        SCOPED_TRACE(t.table.toStdString());
        const QString count = QStringLiteral("select count(*) from %1").arg(t.table);
        const QString before = getSqlValue(count);
        {
            db::Transaction tr(ADOConn());
            addLine(doc, "N1", "10010002", 1, 1, 1);
            EXPECT_THROW(addLine(doc, "N1", "10010001", nan, 1, 1), db::Refusal);
        }
        EXPECT_EQ(getSqlValue(count), before);
        if (!t.prices.isEmpty()) {
            EXPECT_THROW(addLine(doc, "N1", "10010001", 1, nan, 1), db::Refusal);
        }
        if (!t.amounts.isEmpty()) {
            EXPECT_THROW(addLine(doc, "N1", "10010001", 1, 1, nan), db::Refusal);
        }
        EXPECT_EQ(getSqlValue(count), before);

        addLine(doc, "N2", "10010002", 1, 1, 1);
        addLine(doc, "N2", "10010001", 1, 1, 1);
        execSql(QStringLiteral("update %1 set %2=null where g_sn='10010001'").arg(t.table, t.quantities.first()));
        EXPECT_EQ(doclimits::refusal(doc, "N2", Step::Save), "商品“书甲”的数量不是数字，单据不能保存！");
        EXPECT_EQ(doclimits::refusal(doc, "N2", Step::Audit), "商品“书甲”的数量不是数字，单据不能审核！");
    }
    EXPECT_EQ(doclimits::refusal(Doc::Xsth, "N2", Step::Audit, {nan, {}}), "商品“书甲”的数量不是数字，单据不能审核！");
    execSql(QStringLiteral("delete from jxc_xsthsp where gl_djh='N2' and g_sn='10010001'"));
    EXPECT_EQ(doclimits::refusal(Doc::Xsth, "N2", Step::Save, {1, {nan}}), "单据金额不是数字，单据不能保存！");
    EXPECT_EQ(doclimits::refusal(Doc::Xsth, "N2", Step::Save, {nan, {}}), "单据金额不是数字，单据不能保存！");
}

// A figure is a number as SQLite stores it. The line tables' figure columns store a
// text that reads as a number as that number, so it passes; a text that stays a text
// is refused, and so is even "12.5" where an older file declared the column as text
// (compared in SQL it sorts above every number). A recorded stock keeps no bound but is
// a finite number.
TEST_F(DocLimits, AFigureIsANumberAsStored)
{
    struct Case {
        const char* stored;
        const char* type;      // what SQLite keeps
        const char* refusal;   // "" passes
    } cases[] = {{"12.5", "real", ""},
                 {" 7 ", "real", ""},
                 {"abc", "text", "商品“书甲”的数量不是数字，单据不能审核！"},
                 {"12,5", "text", "商品“书甲”的数量不是数字，单据不能审核！"},
                 {"", "text", "商品“书甲”的数量不是数字，单据不能审核！"}};
    int n = 0;
    for (const Case& c : cases) {
        const QString number = QStringLiteral("S%1").arg(++n);
        addLine(Doc::Bs, number, "10010001", 1, 1, 1);
        execSql(QStringLiteral("update jxc_bssp set bs_sl=?1 where gl_djh=?2"),
                {{QString(), QString::fromUtf8(c.stored)}, {QString(), number}});
        EXPECT_EQ(getSqlValue(QStringLiteral("select typeof(bs_sl) from jxc_bssp where gl_djh=?1"), {{QString(), number}}),
                  c.type);
        EXPECT_EQ(doclimits::refusal(Doc::Bs, number, Step::Audit).toStdString(), c.refusal) << c.stored;
    }

    addLine(Doc::Kcpd, "P1", "10010001", 1, 1, 1);
    execSql(QStringLiteral("update jxc_kcpdsp set kc_sl=9e999 where gl_djh='P1'"));
    EXPECT_EQ(doclimits::refusal(Doc::Kcpd, "P1", Step::Save).toStdString(), "商品“书甲”的库存数量不是数字，单据不能保存！");
    execSql(QStringLiteral("update jxc_kcpdsp set kc_sl=1e15 where gl_djh='P1'"));
    EXPECT_EQ(doclimits::refusal(Doc::Kcpd, "P1", Step::Save).toStdString(), "") << "what the books said, however wrong";

    execSql(QStringLiteral("drop table jxc_bssp"));
    execSql(QStringLiteral("create table jxc_bssp (id integer primary key autoincrement,gl_djh varchar (16),"
                           "g_sn varchar (32),bs_sl varchar (20),bs_dj real,bs_zje real,bs_note text,a_name text)"));
    addLine(Doc::Bs, "S9", "10010001", 1, 1, 1);
    execSql(QStringLiteral("update jxc_bssp set bs_sl='12.5'"));
    EXPECT_EQ(doclimits::refusal(Doc::Bs, "S9", Step::Audit).toStdString(), "商品“书甲”的数量不是数字，单据不能审核！");
}

// The header's total is the sum of its lines to the cent, with or without the
// discount goods' line (the payable box leaves it out, the books count it once the
// difference is booked there); its money amounts keep the limit too.
TEST_F(DocLimits, HeaderTotalIsTheSumOfTheLines)
{
    addLine(Doc::Xsth, "XT1", "10010001", 2, 30, 60);
    addLine(Doc::Xsth, "XT1", "10010002", 1, 0.333333, 0.333333);
    addLine(Doc::Xsth, "XT1", "00000000", 0, 0, -5);
    const QString mismatch = "单据的合计金额与商品明细金额之和不符，单据不能保存！";
    struct Case {
        double total;
        QList<double> amounts;
        QString refusal;
    } cases[] = {{60.33, {}, ""},
                 {55.33, {}, ""},
                 {55.333333, {60.33, 0}, ""},
                 {60.34, {}, mismatch},
                 {60.32, {}, mismatch},
                 {57.83, {}, mismatch},
                 {-60.33, {}, mismatch},
                 {0, {}, mismatch},
                 {60.33, {1e12}, "单据金额超过999,999,999.99，单据不能保存！"},
                 {1e12, {}, "单据金额超过999,999,999.99，单据不能保存！"}};
    for (const Case& c : cases)
        EXPECT_EQ(doclimits::refusal(Doc::Xsth, "XT1", Step::Save, {c.total, c.amounts}), c.refusal) << c.total;
    // No total given: only the lines count.
    EXPECT_EQ(doclimits::refusal(Doc::Xsth, "XT1", Step::Save), "");
}

} // namespace
