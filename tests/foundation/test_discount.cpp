#include "books_fixture.h"
#include "foundation/discount.h"
#include "platform/db/dberror.h"

using books_test::BooksTest;

namespace {

class Discount : public BooksTest {
protected:
    // A purchase line: quantity, price before tax, discount rate, tax rate; the
    // amounts follow the window's formulas.
    static qint64 jhLine(double sl, double dj, double dzl = 1, double tax = 0, const char* g = "10010001")
    {
        const double taxdj = dj * (1 + tax / 100);
        execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_dzl,jh_tax,jh_taxdj,jh_zje,jh_je,jh_taxje,jh_rksl) "
                               "values ('CJ1',?1,?2,?3,?4,?5,?6,?7,?8,?9,0)"),
                {{QString(), g}, {QString(), sl}, {QString(), dj}, {QString(), dzl}, {QString(), tax}, {QString(), taxdj},
                 {QString(), taxdj * dzl * sl}, {QString(), dj * sl * dzl}, {QString(), (taxdj - dj) * sl * dzl}});
        return ADOConn().lastInsertId();
    }
    static qint64 lsLine(double sl, double dj, double dzl = 1, const char* gift = "")
    {
        execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_dzl,ls_tax,ls_taxdj,ls_zje,ls_je,ls_taxje,t_zp) "
                               "values ('XS1','10010001',?1,?2,?3,0,?2,?4,?4,0,?5)"),
                {{QString(), sl}, {QString(), dj}, {QString(), dzl}, {QString(), dj * sl * dzl}, {QString(), gift}});
        return ADOConn().lastInsertId();
    }
    static QString jh(qint64 id)
    {
        return val(QStringLiteral("select jh_zje||' '||jh_taxdj||' '||jh_dj||' '||jh_je||' '||jh_taxje from jxc_jhsp where id=?1"),
                   {{QString(), id}});
    }
    static QString ls(qint64 id)
    {
        return val(QStringLiteral("select ls_zje||' '||ls_taxdj||' '||ls_dj||' '||ls_je||' '||ls_taxje from jxc_lsxssp where id=?1"),
                   {{QString(), id}});
    }
    static QString jhHeader() { return val(QStringLiteral("select j_yfje||'/'||j_sfje from jxc_jhd where j_sn='CJ1'")); }
    static void header(double payable, double paid)
    {
        execSql(QStringLiteral("insert into jxc_jhd (j_sn,j_yfje,j_sfje) values ('CJ1',?1,?2)"),
                {{QString(), payable}, {QString(), paid}});
    }
    static double lineSum() { return num(QStringLiteral("select sum(jh_zje) from jxc_jhsp where j_sn='CJ1'")); }
};

TEST_F(Discount, SpreadEvenlyOverTwoLines)
{
    const qint64 a = jhLine(10, 6), b = jhLine(4, 10);
    header(100, 90);
    balanceJhYhje(QStringLiteral("CJ1"), 100, 90);
    EXPECT_EQ(jh(a), QStringLiteral("55.0 5.5 5.5 55.0 0.0"));
    EXPECT_EQ(jh(b), QStringLiteral("35.0 8.75 8.75 35.0 0.0"));
    EXPECT_EQ(jhHeader(), QStringLiteral("90.0/90.0"));
}

TEST_F(Discount, SpreadLeavesNothingOfTheDifferenceUnbooked)
{
    struct Case {
        std::vector<double> lines;   // quantity 1 at that price
        double payable, paid;
        std::vector<double> after;
    };
    const Case cases[] = {
        // the small line cannot give up its share: the larger one bears the whole 10
        {{97, 3}, 100, 90, {87, 3}},
        // 3.33 each, to the cent, and the cent left over goes to the largest line: the
        // lines as shown add up to what was paid
        {{50, 30, 20}, 100, 90, {46.66, 26.67, 16.67}},
        // paid more than asked: every line grows
        {{60, 40}, 100, 110, {65, 45}},
        // a small amount paid: no line can give up an equal share, so each gives up what
        // it can (the smaller lines all, the largest the rest) and the lines still come
        // to what was paid, rather than to a document no audit can post
        {{50, 30, 20}, 100, 10, {10, 0, 0}},
        {{50, 30, 20}, 100, 0, {0, 0, 0}},
        {{60, 40}, 100, 0, {0, 0}},
        // the smaller line still left alone where the others can bear the rest
        {{45, 45, 10}, 100, 25, {7.5, 7.5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        execSql(QStringLiteral("delete from jxc_jhsp"));
        execSql(QStringLiteral("delete from jxc_jhd"));
        std::vector<qint64> ids;
        for (double p : c.lines)
            ids.push_back(jhLine(1, p));
        header(c.payable, c.paid);
        balanceJhYhje(QStringLiteral("CJ1"), c.payable, c.paid);
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_DOUBLE_EQ(num(QStringLiteral("select jh_zje from jxc_jhsp where id=?1"), {{QString(), ids[i]}}), c.after[i]);
        EXPECT_NEAR(lineSum(), c.paid, 1e-9);
        EXPECT_EQ(jhHeader(), db::numberToText(c.paid) + QStringLiteral(".0/") + db::numberToText(c.paid) + QStringLiteral(".0"));
    }
}

TEST_F(Discount, SpreadRepricesThroughTheLinesDiscountRateAndTax)
{
    // 10 at 10.00 before tax, 13% tax, rate 0.8: total 90.4; 8 off
    const qint64 a = jhLine(10, 10, 0.8, 13);
    header(90.4, 82.4);
    balanceJhYhje(QStringLiteral("CJ1"), 90.4, 82.4);
    // tax price 82.4 / (0.8 x 10) = 10.3, price 10.3 / 1.13 = 9.115, net 9.115 x 10 x 0.8
    EXPECT_EQ(jh(a), QStringLiteral("82.4 10.3 9.115 72.92 9.48"));
}

// More than the lines hold (a negative amount paid, or only gifts to spread over) is
// refused with what is wrong, and nothing changes.
TEST_F(Discount, ADifferenceTheLinesCannotBearIsRefused)
{
    const qint64 a = jhLine(1, 60), b = jhLine(1, 40);
    header(100, -10);
    try {
        balanceJhYhje(QStringLiteral("CJ1"), 100, -10);
        ADD_FAILURE() << "no refusal";
    } catch (const db::Refusal& e) {
        EXPECT_EQ(e.message(), QStringLiteral("应付金额与实付金额之差110超过了商品明细的金额合计，不能分摊到商品中，请修改实付金额！"));
    }
    EXPECT_EQ(jh(a), QStringLiteral("60.0 60.0 60.0 60.0 0.0"));
    EXPECT_EQ(jh(b), QStringLiteral("40.0 40.0 40.0 40.0 0.0"));
    EXPECT_EQ(jhHeader(), QStringLiteral("100.0/-10.0"));

    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,ls_yfje,ls_sfje) values ('XS1',0,0)"));
    lsLine(2, 0, 1, "(赠品)");
    EXPECT_THROW(balanceXsYhje(QStringLiteral("XS1"), 5, 0), db::Refusal);
}

TEST_F(Discount, SalesSpreadSkipsGiftsAndKeepsTheTaxPriceBeforeTheRate)
{
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,ls_yfje,ls_sfje) values ('XS1',140,130)"));
    const qint64 a = lsLine(10, 10), gift = lsLine(2, 0, 1, "(赠品)"), b = lsLine(5, 10, 0.8);
    balanceXsYhje(QStringLiteral("XS1"), 140, 130);
    EXPECT_EQ(ls(a), QStringLiteral("95.0 9.5 9.5 95.0 0.0"));
    EXPECT_EQ(ls(gift), QStringLiteral("0.0 0.0 0.0 0.0 0.0"));
    EXPECT_EQ(ls(b), QStringLiteral("35.0 8.75 8.75 35.0 0.0"));
    EXPECT_EQ(val(QStringLiteral("select ls_yfje||'/'||ls_sfje from jxc_lsxsd")), QStringLiteral("130.0/130.0"));
}

TEST_F(Discount, DiscountLineIsWrittenOnceAndFollowsTheLastSave)
{
    csXsjgts = QStringLiteral("1");
    jhLine(10, 10);
    header(100, 90);
    balanceJhYhje(QStringLiteral("CJ1"), 100, 90);
    balanceJhYhje(QStringLiteral("CJ1"), 100, 95);
    EXPECT_EQ(val(QStringLiteral("select count(*)||' '||jh_zje||' '||jh_je||' '||jh_sl||' '||jh_dzl||' '||a_name "
                                 "from jxc_jhsp where g_sn='00000000'")),
              QStringLiteral("1 -5.0 -5.0 0.0 1.0 admin"));
    EXPECT_EQ(jhHeader(), QStringLiteral("100.0/90.0"));   // the header is the caller's

    // the discount line carries the default supplier: the disabled default is passed over
    execSql(QStringLiteral("update jxc_ghsxx set ghs_forbid=1 where ghs_sn='100001'"));
    execSql(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_default,ghs_forbid) values ('200001',0,0),('200002',1,0)"));
    lsLine(1, 50);
    balanceXsYhje(QStringLiteral("XS1"), 50, 45.5);
    EXPECT_EQ(val(QStringLiteral("select ls_zje||' '||ls_je||' '||ghs_sn||' '||t_zp||'.' from jxc_lsxssp where g_sn='00000000'")),
              QStringLiteral("-4.5 -4.5 200002 ."));
    balanceXsYhje(QStringLiteral("XS1"), 50, 48);
    EXPECT_EQ(val(QStringLiteral("select count(*)||' '||ls_zje||' '||ls_je from jxc_lsxssp where g_sn='00000000'")),
              QStringLiteral("1 -2.0 -2.0"));
}

TEST_F(Discount, OtherSettingsDoNothing)
{
    csXsjgts = QStringLiteral("2");
    const qint64 a = jhLine(10, 10);
    header(100, 90);
    balanceJhYhje(QStringLiteral("CJ1"), 100, 90);
    EXPECT_EQ(jh(a), QStringLiteral("100.0 10.0 10.0 100.0 0.0"));
    EXPECT_EQ(val(QStringLiteral("select count(*) from jxc_jhsp")), QStringLiteral("1"));
}

} // namespace
