// The business analysis on the small shop, with a transfer, a loss and an overflow report,
// a payment and a collection posted through their audits besides.
#include "../support/pdf_text.h"
#include "../support/shorthands.h"
#include "accounts/skfk_post.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_post.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "foundation/excel_install.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shell/allwindows.h"
#include "shop_fixture.h"
#include "statistics/tf_yyfx.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <cmath>

using namespace stats_test;

namespace {

using testing_support::sql;

// Fixture that posts the whole scenario through the real audits before each test, so the tests
// compare the window's figures with sums over posted plus the few documents added here. Those
// extra documents are not in posted, which is why tests add their amounts by hand (50 collected,
// one book lost).
class YyfxTest : public ShopTest {
protected:
    void SetUp() override
    {
        // The base fixture must be up and the shop built before the loop below, which reads posted
        // to work out the expected stock.
        ShopTest::SetUp();
        buildShop();
        // stock after the shop's documents, before the ones below move it again
        for (const Posted& p : posted) {
            // Returns carry a negative sl. Purchases and their returns are added as they stand,
            // sales and theirs with the sign turned, so a purchase return of -2 lowers the stock
            // by 2 and a sales return of -2 raises it by 2.
            const double moved = p.flag == QLatin1String("cj") || p.flag == QLatin1String("ct") ? p.sl : -p.sl;
            stockAfterShop += moved;
            // the old dictionary is disabled: the stock figure leaves it out
            if (p.g != QLatin1String("10020002"))
                activeStock += moved;
        }
        // two of the red books from the main warehouse to the branch
        sql("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,u_sn,a_name) values "
             "('DB16031010001','100001','100002','2016-03-10',0,'100001','admin')");
        // A transfer leaves the shop's total stock as it was, so neither stock counter is touched;
        // the overview should show 2 out of the main warehouse and 2 into the branch.
        sql("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values ('DB16031010001','10010001',2,20,40,'admin')");
        kcdb::checkDj(QStringLiteral("DB16031010001"));
        // one exercise book lost in the main warehouse, two dictionaries found in the branch
        sql("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,bs_status,a_name) values "
             "('BS16031110001','100001','2016-03-11','100001','',0,'admin')");
        // The loss is worth 1 x 8 = 8, the amount expected under bsje, and takes one piece off the
        // active stock.
        sql("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values ('BS16031110001','10020001',1,8,8,'admin')");
        bsby::checkDJ(QStringLiteral("BS16031110001"));
        sql("insert into jxc_byd (gl_djh,ck_sn,by_byrq,u_sn,by_note,by_status,a_name) values "
             "('BY16031210001','100002','2016-03-12','100001','',0,'admin')");
        // The goods found is the disabled dictionary: its 2 pieces count among the overflow
        // figures but must not raise the stock figure.
        sql("insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje,a_name) values ('BY16031210001','10020002',2,10,20,'admin')");
        bsby::checkDJBy(QStringLiteral("BY16031210001"));
        // 100 paid to the first supplier, 30 to the third which is disabled afterwards, 50 collected
        registration("FK16031510001", "FK", "ghs", "100002", 100);
        registration("FK16031510002", "FK", "ghs", "100004", 30);
        registration("SK16031510001", "SK", "kh", "100002", 50);
        // A failed audit ends SetUp here with w still null; gtest then skips the test body, so no
        // test runs on a null window.
        ASSERT_TRUE(checkFkd(QStringLiteral("FK16031510001")));
        ASSERT_TRUE(checkFkd(QStringLiteral("FK16031510002")));
        ASSERT_TRUE(checkSkd(QStringLiteral("SK16031510001")));
        // Disabling comes after the payment's audit, so the 30 is a posted payment of a supplier
        // who is now disabled. The overview must then show 100 paid, not 130.
        sql("update jxc_ghsxx set ghs_forbid=1 where ghs_sn='100004'");

        // The window is activated last, once the data stands, because its first showing already
        // computes figures.
        w = ui::keptForm(F_Yyfx);
        w->formActivate();
    }
    // Writes an unaudited money registration dated 2016-03-15, with k_check 0 and both balances 0;
    // the caller must pass its number to checkFkd or checkSkd to post it. The values are bound in
    // the order of the question marks: number, amount, side, kind, party.
    static void registration(const char* djh, const char* kind, const char* side, const char* party, double amount)
    {
        execSql(QStringLiteral("insert into jxc_ysyfk_dj (gl_djh,k_rq,k_fkfs,k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_type,"
                               "k_djlx,k_djtxt,k_note,k_check,k_checker,k_chkrq,u_sn,a_name,k_ghskh) values "
                               "(?,'2016-03-15','现金',0,?,0,0,0,-1,?,?,'','',0,'','','100001','admin',?)"),
                {{QString(), QString::fromLatin1(djh)},
                 {QString(), amount},
                 {QString(), QString::fromLatin1(side)},
                 {QString(), QString::fromLatin1(kind)},
                 {QString(), QString::fromLatin1(party)}});
    }
    // Sets the overview's period without searching; a test has to start the search or activate the
    // form afterwards to get March's figures.
    void march() { w->periodBar(TF_Yyfx::OverviewPage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31)); }
    // Distinct documents among the picked lines.
    int documents(const Pick& pick) const
    {
        // A document with several lines has several entries in posted under one number, so the set
        // counts it once.
        QSet<QString> s;
        for (const Posted& p : posted)
            if (pick(p))
                s.insert(p.djh);
        return int(s.size());
    }
    // Up to 15 significant digits without trailing zeros: 8 gives "8" and 0.1 + 0.2 gives "0.3",
    // so the noise of summing doubles does not reach the comparison.
    static QString num(double v) { return QString::number(v, 'g', 15); }
    // Two fixed decimals, for the figures that keep their zeros: 100 gives "100.00".
    static QString two(double v) { return QString::number(v, 'f', 2); }

    double stockAfterShop = 0;
    double activeStock = 0;
    TF_Yyfx* w = nullptr;
};

} // namespace

// Each figure against the documents posted; a warehouse narrows the documents and the
// ledger but not the money; the first showing and 今日统计 cover today only.
TEST_F(YyfxTest, OverviewAddsUpTheDocuments)
{
    // The shop's documents are dated 2016, so a period of today alone finds none of them and the
    // figures below are zero. The texts also fix the format of an empty figure, which differs
    // between "0", "0元", "0.00" and "0.00元".
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(w->date1->text(), today);
    EXPECT_EQ(w->comCk->currentText(), QStringLiteral("所有仓库"));
    for (const auto& [name, text] : {std::pair{"cgds", "0"}, {"cgsl", "0"}, {"cgje", "0元"}, {"cgzje", "0.00"},
                                     {"xszje", "0.00"}, {"yfghs", "0.00元"}, {"sskh", "0.00元"}, {"xsmll", "0%"}, {"djzs", "0"}})
        EXPECT_EQ(w->figure(QLatin1String(name)), QString::fromUtf8(text)) << name;

    march();
    w->btnSearch1Click();
    // Picks by document kind: cj purchases, ct their returns, xs sales, xt their returns.
    // Quantities and amounts of returns are negative, so adding both kinds gives the net, and a
    // return shown by itself needs the minus sign.
    const Pick cj = kinds({QStringLiteral("cj")}), ct = kinds({QStringLiteral("ct")}), xs = kinds({QStringLiteral("xs")}),
               xt = kinds({QStringLiteral("xt")}), sales = kinds({QStringLiteral("xs"), QStringLiteral("xt")});
    EXPECT_EQ(w->figure(QStringLiteral("cgds")), QString::number(documents(cj)));
    EXPECT_EQ(w->figure(QStringLiteral("cgsl")), num(sum(cj, &Posted::sl)));
    EXPECT_EQ(w->figure(QStringLiteral("cgje")), num(sum(cj, &Posted::zje)) + QStringLiteral("元"));
    EXPECT_EQ(w->figure(QStringLiteral("cgthds")), QString::number(documents(ct)));
    EXPECT_EQ(w->figure(QStringLiteral("cgthsl")), num(-sum(ct, &Posted::sl)));
    EXPECT_EQ(w->figure(QStringLiteral("cgzsl")), num(sum(cj, &Posted::sl) + sum(ct, &Posted::sl)));
    EXPECT_EQ(w->figure(QStringLiteral("cgzje")), two(sum(cj, &Posted::zje) + sum(ct, &Posted::zje)));
    EXPECT_EQ(w->figure(QStringLiteral("xsds")), QString::number(documents(xs)));
    EXPECT_EQ(w->figure(QStringLiteral("xsthsl")), num(-sum(xt, &Posted::sl)));
    EXPECT_EQ(w->figure(QStringLiteral("xszje")), two(sum(sales, &Posted::zje)));
    EXPECT_EQ(w->figure(QStringLiteral("djzs")), QStringLiteral("1"));
    EXPECT_EQ(w->figure(QStringLiteral("dczl")), QStringLiteral("2"));
    EXPECT_EQ(w->figure(QStringLiteral("bsje")), QStringLiteral("8元"));
    EXPECT_EQ(w->figure(QStringLiteral("bysl")), QStringLiteral("2"));
    // From the active stock one exercise book was lost; the transfer cancels out, and the two
    // dictionaries found are disabled goods. That leaves activeStock - 1.
    EXPECT_EQ(w->figure(QStringLiteral("kczl")), num(activeStock - 1));
    // the money ledger: dues from the documents, the disabled supplier's payment left out
    EXPECT_EQ(w->figure(QStringLiteral("ghsds")), QStringLiteral("1"));
    EXPECT_EQ(w->figure(QStringLiteral("yfghs")), two(sum(kinds({QStringLiteral("cj"), QStringLiteral("ct")}), &Posted::zje)) + QStringLiteral("元"));
    EXPECT_EQ(w->figure(QStringLiteral("sfghs")), QStringLiteral("100.00元"));
    EXPECT_EQ(w->figure(QStringLiteral("khds")), QStringLiteral("1"));
    // The net sales amount counts as received, and the 50 registered by hand comes on top of it.
    EXPECT_EQ(w->figure(QStringLiteral("sskh")), two(sum(sales, &Posted::zje) + 50) + QStringLiteral("元"));
    EXPECT_EQ(w->figure(QStringLiteral("xslr")), num(sum(sales, &Posted::lr)) + QStringLiteral("元"));
    // the margin over the amounts with tax
    const double margin = std::round(sum(sales, &Posted::lr) * 100 / sum(sales, &Posted::zje) * 100) / 100;
    // Rounding the percentage times 100 and dividing again keeps two decimals: a profit of 1 on
    // sales of 3 gives 33.33. num then drops trailing zeros, so a margin of 25 reads "25%".
    EXPECT_EQ(w->figure(QStringLiteral("xsmll")), num(margin) + QStringLiteral("%"));

    // the branch: its own documents; transfers in counted as such
    ASSERT_TRUE(w->comCk->selectSn(QStringLiteral("100002")));
    const auto branch = [](const Pick& p) { return [p](const Posted& x) { return p(x) && x.ck == QLatin1String("100002"); }; };
    // No search is started after the warehouse is picked: the selection itself has to refresh the
    // figures, still for March.
    EXPECT_EQ(w->figure(QStringLiteral("cgds")), QString::number(documents(branch(cj))));
    EXPECT_EQ(w->figure(QStringLiteral("xssl")), num(sum(branch(xs), &Posted::sl)));
    // The transfer belongs to the warehouse that sent it. For the branch it is no document and no
    // quantity out, but 2 pieces in; the loss was in the main warehouse and drops out too.
    EXPECT_EQ(w->figure(QStringLiteral("djzs")), QStringLiteral("0"));
    EXPECT_EQ(w->figure(QStringLiteral("dczl")), QStringLiteral("0"));
    EXPECT_EQ(w->figure(QStringLiteral("drzl")), QStringLiteral("2"));
    EXPECT_EQ(w->figure(QStringLiteral("bsds")), QStringLiteral("0"));
    // Payments are not tied to a warehouse, so the amount stays the same as for all warehouses.
    EXPECT_EQ(w->figure(QStringLiteral("sfghs")), QStringLiteral("100.00元"));

    // F3 moves the period back to today and refreshes at once, so the March count gives way to 0.
    w->pressKey(Qt::Key_F3);
    EXPECT_EQ(w->date1->text(), today);
    EXPECT_EQ(w->figure(QStringLiteral("cgds")), QStringLiteral("0"));
}

// Money is shown to the cent and adds up on the page: three slips of one line of 60.085
// (as an older file or the till may hold a line) each total 60.09, a goods bought at
// 17.111 leaves at that cost, booked to the cent on the slips and on a loss report of
// three, whose expense is booked to the cent too.
TEST_F(YyfxTest, MoneyFiguresAreToTheCentAndAddUp)
{
    // The goods starts with no stock and a list cost of 17. The purchase that follows brings the
    // 17.111 at which it must leave, so it has to be posted before the sales and the loss.
    sql("insert into jxc_goods (g_sn,g_name,g_jm,gc_sn,gc_cid,dw_name,gg_name,color_name,g_jj,g_sj,g_kc,g_pjjj,g_jy,"
        "g_cgpl,g_xspl,g_scjj,ghs_sn) values ('10030001','字帖','ZT','1002',5,'本','','',17,60,0,0,0,0,0,0,'')");
    // 6 x 17.111 = 102.666, which the overview must show as 102.67.
    purchase({QStringLiteral("CJ16050110001"), QStringLiteral("2016-05-01"), QStringLiteral("100002"),
              QStringLiteral("100001"), QStringLiteral("100001"), {{"10030001", 6, 17.111}}});
    // Three separate slips matter here: rounded one by one they make 3 x 60.09 = 180.27, while
    // rounding the raw sum of 180.255 could not give that.
    for (const char* day : {"02", "03", "04"})
        sale({QStringLiteral("XS1605%110001").arg(QLatin1String(day)), QStringLiteral("2016-05-") + QLatin1String(day),
              QStringLiteral("100002"), QStringLiteral("100001"), QStringLiteral("100001"), {{"10030001", 1, 60.085, 17.111}}});
    sql("insert into jxc_bsd (gl_djh,ck_sn,bs_bsrq,u_sn,bs_note,bs_status,a_name) values "
        "('BS16050510001','100001','2016-05-05','100001','',0,'admin')");
    // The report is entered at 17 and 51 on purpose. The audit has to replace both with the
    // running cost: 17.111 a piece and 3 x 17.111 = 51.333, booked as 51.33.
    sql("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values ('BS16050510001','10030001',3,17,51,'admin')");
    bsby::checkDJ(QStringLiteral("BS16050510001"));
    EXPECT_EQ(val(QStringLiteral("select printf('%g/%g',bs_dj,bs_zje) from jxc_bssp where gl_djh='BS16050510001'")),
              QStringLiteral("17.111/51.33"));
    EXPECT_EQ(val(QStringLiteral("select fy_je from jxc_yyfy where gl_djh='BS16050510001'")), QStringLiteral("-51.33"));
    // Cost 17.11 and profit 60.09 - 17.11 = 42.98 on each slip. Every slip has one line, so the
    // join yields one row apiece, and as the three are alike the order of group_concat does not
    // matter.
    EXPECT_EQ(val(QStringLiteral("select group_concat(printf('%g/%g',ls_zcb,l.gl_lr),' ') from jxc_lsxssp s "
                                 "join jxc_goodslist l on l.gl_djh=s.gl_djh where s.gl_djh like 'XS1605%'")),
              QStringLiteral("17.11/42.98 17.11/42.98 17.11/42.98"));

    w->periodBar(TF_Yyfx::OverviewPage)->setPeriod(QDate(2016, 5, 1), QDate(2016, 5, 31));
    w->pressKey(Qt::Key_F2);
    // The page has to agree with itself: cost 51.33 plus profit 128.94 makes the sales of 180.27.
    // The loss comes to 51.33 as well, since three pieces were lost and three sold.
    const std::pair<const char*, const char*> shown[] = {
        {"cgje", "102.67元"}, {"cgzje", "102.67"}, {"xsds", "3"}, {"xsje", "180.27元"}, {"xszje", "180.27"},
        {"bsje", "51.33元"},  {"xscb", "51.33元"},  {"xslr", "128.94元"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(w->figure(QLatin1String(name)), QString::fromUtf8(text)) << name;
}

// Every ledger date text is a row of its own; the chart plots what the table shows.
TEST_F(YyfxTest, DayListAndChart)
{
    w->showPage(TF_Yyfx::DayPage);
    EXPECT_EQ(w->periodBar(TF_Yyfx::DayPage)->beginText(),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-01")));
    w->periodBar(TF_Yyfx::DayPage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    w->pressKey(Qt::Key_F2);
    // A reference to the view's own data set, so later searches show through rows without fetching
    // it again.
    db::DataSet& rows = *w->cxGrid21View->dataSet();
    const Pick buys = kinds({QStringLiteral("cj"), QStringLiteral("ct")});
    const Pick sells = kinds({QStringLiteral("xs"), QStringLiteral("xt")});
    const auto byDate = [](const Posted& p) { return p.date; };
    // A day with purchases but no sales still has a row, with 0 in its sales columns, and the
    // other way round. Adding 0 creates the missing dates in the expected totals without changing
    // the others.
    const auto withZeros = [&](Totals t) {
        for (const Posted& p : posted)
            if (buys(p) || sells(p))
                t[p.date] += 0;
        return t;
    };
    expectTotals(actual(rows, QStringLiteral("gl_kdrq"), QStringLiteral("cgsl")), withZeros(expected(buys, byDate, &Posted::sl)), "cgsl");
    expectTotals(actual(rows, QStringLiteral("gl_kdrq"), QStringLiteral("cgzje")), withZeros(expected(buys, byDate, &Posted::zje)), "cgzje");
    expectTotals(actual(rows, QStringLiteral("gl_kdrq"), QStringLiteral("xszje")), withZeros(expected(sells, byDate, &Posted::zje)), "xszje");
    expectTotals(actual(rows, QStringLiteral("gl_kdrq"), QStringLiteral("xslr")), withZeros(expected(sells, byDate, &Posted::lr)), "xslr");
    // Cost is the amount before tax less the profit: 100 with a profit of 30 leaves 70.
    Totals cost = withZeros(expected(sells, byDate, &Posted::je));
    for (const Posted& p : posted)
        if (sells(p))
            cost[p.date] -= p.lr;
    expectTotals(actual(rows, QStringLiteral("gl_kdrq"), QStringLiteral("xscb")), cost, "xscb");
    // This ledger date carries a time of day on the period's last date; the search must not cut it
    // off at midnight, nor merge it with the plain date.
    EXPECT_TRUE(actual(rows, QStringLiteral("gl_kdrq"), QStringLiteral("xssl")).contains(QStringLiteral("2016-03-31 18:30:00")));
    EXPECT_EQ(w->cxGrid21View->footerText(QStringLiteral("gl_kdrq")), QStringLiteral("记录数：") + QString::number(rows.rowCount()));
    EXPECT_NEAR(w->cxGrid21View->sum(QStringLiteral("xszje")), sum(sells, &Posted::zje), 1e-6);

    w->rTb2->click();
    // isHidden is asked rather than isVisible, because the form itself need not be on screen, and
    // a child of an unshown window is never visible.
    EXPECT_FALSE(w->RzPanel_RTb->isHidden());
    EXPECT_TRUE(w->RzPanel_RBg->isHidden());
    EXPECT_EQ(w->DBChart_Tjh->points(), chart::pointsOf(rows, QStringLiteral("gl_kdrq"), QStringLiteral("xszje")));
    EXPECT_EQ(w->DBChart_Tjh->leftAxisTitle(), QStringLiteral("销售金额"));
    EXPECT_FALSE(w->DBChart_Tjh->legendVisible());
    // Choosing another content redraws the chart by itself, with the axis title following the
    // choice.
    w->comNr->setCurrentText(QStringLiteral("销售利润"));
    EXPECT_EQ(w->DBChart_Tjh->points(), chart::pointsOf(rows, QStringLiteral("gl_kdrq"), QStringLiteral("xslr")));
    EXPECT_EQ(w->DBChart_Tjh->leftAxisTitle(), QStringLiteral("销售利润"));
    // another period redraws the chart shown
    w->periodBar(TF_Yyfx::DayPage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 5));
    w->btnSearch2Click();
    // One point per row: the chart has to follow the shorter list while it is the panel on
    // display.
    EXPECT_EQ(w->DBChart_Tjh->points().size(), rows.rowCount());
}

// Months with a month-stock row, newest first, with their purchases and sales; the margin
// over the amounts without tax.
TEST_F(YyfxTest, MonthListAndChart)
{
    w->showPage(TF_Yyfx::MonthPage);
    EXPECT_EQ(w->yue1->value(), 1);
    EXPECT_EQ(w->yue2->value(), 12);
    // Only the years are set; the months keep their defaults of 1 and 12, so the whole of 2016 is
    // listed.
    w->nian1->setValue(2016);
    w->nian2->setValue(2016);
    w->btnSearch3Click();
    db::DataSet& rows = *w->cxGrid2View->dataSet();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.cellText(0, rows.fieldIndex(QStringLiteral("js_rq"))), QStringLiteral("2016-04"));
    // The first seven characters cut a date, with or without a time, to its month: "2016-03-31
    // 18:30:00" becomes "2016-03".
    const auto byMonth = [](const Posted& p) { return p.date.left(7); };
    const Pick sells = kinds({QStringLiteral("xs"), QStringLiteral("xt")}, QStringLiteral("2016-01-01"), QStringLiteral("2016-12-31"));
    const Pick buys = kinds({QStringLiteral("cj"), QStringLiteral("ct")}, QStringLiteral("2016-01-01"), QStringLiteral("2016-12-31"));
    expectTotals(actual(rows, QStringLiteral("js_rq"), QStringLiteral("xsje")), expected(sells, byMonth, &Posted::zje), "xsje");
    expectTotals(actual(rows, QStringLiteral("js_rq"), QStringLiteral("xsje3")), expected(sells, byMonth, &Posted::je), "xsje3");
    Totals cg = expected(buys, byMonth, &Posted::zje);
    cg[QStringLiteral("2016-04")];   // April has no purchases: an empty figure
    expectTotals(actual(rows, QStringLiteral("js_rq"), QStringLiteral("cgje")), cg, "cgje");
    // The totals treat an empty cell as 0, so the text is checked separately to tell the two
    // apart.
    EXPECT_EQ(rows.cellText(0, rows.fieldIndex(QStringLiteral("cgje"))), QString());
    // April's stock row was written by its one sale, after every document of the shop
    EXPECT_NEAR(rows.cell(0, rows.fieldIndex(QStringLiteral("sl"))).toDouble(), stockAfterShop, 1e-6);
    // Row 1 is March. Its amounts are the year's sums less April's, and its margin is taken over
    // je, the amount without tax, unlike the overview's.
    const double je = sum(sells, &Posted::je) - expected(sells, byMonth, &Posted::je).value(QStringLiteral("2016-04"));
    const double lr = sum(sells, &Posted::lr) - expected(sells, byMonth, &Posted::lr).value(QStringLiteral("2016-04"));
    EXPECT_NEAR(rows.cell(1, rows.fieldIndex(QStringLiteral("lrl"))).toDouble(), std::round(lr * 100 / je * 100) / 100, 1e-9);
    // The footer is spread over two columns: the label stands under the month and the count of 2
    // under the quantity.
    EXPECT_EQ(w->cxGrid2View->footerText(QStringLiteral("js_rq")), QStringLiteral("记录数："));
    EXPECT_EQ(w->cxGrid2View->footerText(QStringLiteral("sl")), QStringLiteral("2"));

    w->rTb3->click();
    EXPECT_EQ(w->DBChart3->points(), chart::pointsOf(rows, QStringLiteral("js_rq"), QStringLiteral("xsje")));
    w->comNr3->setCurrentText(QStringLiteral("销售数量"));
    // Newest first, like the rows: April's single piece, then all the other pieces sold, net of
    // returns, in March.
    EXPECT_EQ(w->DBChart3->values(), (QList<double>{1, sum(sells, &Posted::sl) - 1}));

    // a month without its month-stock rows is not listed, sales or not
    sql("delete from jxc_kcjs where js_rq='2016-04'");
    w->btnSearch3Click();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.cellText(0, rows.fieldIndex(QStringLiteral("js_rq"))), QStringLiteral("2016-03"));
}

// A bound operator: only the own warehouses offered, the overview of the first; the money
// and the day list cover the whole shop, the month list the own warehouses.
TEST_F(YyfxTest, WarehouseBinding)
{
    // The binding and the login's warehouses are set before the form is activated again, since
    // that is when the warehouse list is filled anew.
    csCgyh = QStringLiteral("1");
    loginRSn = loginASn = QStringLiteral("100002");
    w->formActivate();
    ASSERT_EQ(w->comCk->count(), 1);
    EXPECT_EQ(w->comCk->currentText(), QStringLiteral("分仓库"));
    march();
    w->btnSearch1Click();
    const Pick branchSales = [](const Posted& p) { return kinds({QStringLiteral("xs"), QStringLiteral("xt")})(p) && p.ck == QLatin1String("100002"); };
    EXPECT_EQ(w->figure(QStringLiteral("xslr")), num(sum(branchSales, &Posted::lr)) + QStringLiteral("元"));
    EXPECT_EQ(w->figure(QStringLiteral("sfghs")), QStringLiteral("100.00元"));

    w->showPage(TF_Yyfx::DayPage);
    w->periodBar(TF_Yyfx::DayPage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    w->btnSearch2Click();
    EXPECT_NEAR(w->cxGrid21View->sum(QStringLiteral("xszje")), sum(kinds({QStringLiteral("xs"), QStringLiteral("xt")}), &Posted::zje), 1e-6);

    w->showPage(TF_Yyfx::MonthPage);
    w->nian1->setValue(2016);
    w->nian2->setValue(2016);
    w->btnSearch3Click();
    EXPECT_NEAR(w->cxGrid2View->sum(QStringLiteral("xsje")), sum(branchSales, &Posted::zje), 1e-6);
}

// Each print is caught in the preview and written to a PDF whose text is then searched; the export
// is checked by the file it leaves.
TEST_F(YyfxTest, PrintsAndExport)
{
    march();
    w->btnSearch1Click();
    const QString pdf = folder->path() + QStringLiteral("yyfx.pdf");
    // Stands in for the operator at the preview. The cast relies on the hook being registered
    // under the name TF_Preview, and the hook must be set before the button is clicked.
    const auto toPdf = [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    };
    hooks->expectDialog(QStringLiteral("TF_Preview"), toPdf);
    w->btn_PrinClick();
    QString text = testing_support::pdfText(pdf);
    // The wanted texts take their amounts from the window, so the print has to agree with the
    // screen.
    for (const QString& want : {QStringLiteral("营业(综合)分析"), QStringLiteral("2016-03-31"), QStringLiteral("操作员：admin"),
                                QStringLiteral("调拨单数：1"), QStringLiteral("总金额：") + w->figure(QStringLiteral("cgzje")),
                                QStringLiteral("销售毛利率：") + w->figure(QStringLiteral("xsmll"))})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    if (!qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
        QFile::copy(testing_support::pdfFirstPagePng(pdf), qEnvironmentVariable("JXC_SCREENSHOT_DIR") + QStringLiteral("/yyfx_print.png"));

    w->showPage(TF_Yyfx::MonthPage);
    w->nian1->setValue(2016);
    w->nian2->setValue(2016);
    w->btnSearch3Click();
    hooks->expectDialog(QStringLiteral("TF_Preview"), toPdf);
    w->btn_Prin3Click();
    text = testing_support::pdfText(pdf);
    for (const QString& want : {QStringLiteral("营业(每月)分析"), QStringLiteral("2016年 01月"), QStringLiteral("2016年 12月"),
                                QStringLiteral("2016-04")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();

    excel::install();
    w->showPage(TF_Yyfx::DayPage);
    const QString file = folder->path() + QStringLiteral("days");
    // The file name is answered with .txt, yet the export must write an .xlsx workbook.
    hooks->expectFile(file + QStringLiteral(".txt"));
    w->btn_Export2Click();
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".xlsx")));
    EXPECT_TRUE(hooks->allDone());

    // without tax the amounts before tax and the tax stay hidden
    csHs = QStringLiteral("0");
    w->formActivate();
    // The amounts before tax are hidden while cgje, the total with tax, has to stay.
    EXPECT_FALSE(w->cxGrid21View->isColumnVisible(QStringLiteral("xstaxje")));
    EXPECT_FALSE(w->cxGrid2View->isColumnVisible(QStringLiteral("cgje3")));
    EXPECT_TRUE(w->cxGrid2View->isColumnVisible(QStringLiteral("cgje")));
}

// The links open the windows behind the blocks.
TEST_F(YyfxTest, LinksOpenTheirWindows)
{
    // Registration comes before the renewed activation, after which every link is expected to be
    // enabled.
    registerAllWindows();
    w->formActivate();
    const std::pair<TF_Yyfx::Link, const char*> links[] = {
        {TF_Yyfx::LinkCg, "TF_Spcgtj"}, {TF_Yyfx::LinkXs, "TF_Spxstj"}, {TF_Yyfx::LinkDb, "TF_Kcdb"},
        {TF_Yyfx::LinkBsby, "TF_Bsby"}, {TF_Yyfx::LinkKc, "TF_Kccx"},   {TF_Yyfx::LinkFk, "TF_Cwbb"},
        {TF_Yyfx::LinkCw, "TF_Spxsph"}};
    for (const auto& [link, name] : links) {
        EXPECT_TRUE(w->link(link)->isEnabled()) << name;
        QString caption;
        // Rejected closes the window at once. The caption is captured by reference, so the dialog
        // has to come up within linkClick, which allDone confirms.
        hooks->expectDialog(QLatin1String(name), [&](QDialog* d) {
            caption = d->windowTitle();
            return int(QDialog::Rejected);
        });
        w->linkClick(link);
        EXPECT_TRUE(hooks->allDone()) << name;
        if (link == TF_Yyfx::LinkKc) {
            EXPECT_EQ(caption, QStringLiteral("库存商品变动查询"));
        }
    }
}

namespace {

// An operator who may not see costs sees none here either: not the purchase amounts, the
// stock's value, the losses, the sales cost, profit and margin on the overview, not their
// columns in the day and month lists, no profit chart, and the prints are off for him.
TEST_F(YyfxTest, AnOperatorWithoutTheCostRightSeesNoCost)
{
    // The right is withdrawn before the activation, which applies it to labels, columns and
    // buttons.
    qxShowCbj = false;
    march();
    w->formActivate();
    // The window must really be shown, as isVisible is false for children of a hidden one and the
    // checks for hidden costs would pass for nothing.
    w->show();
    for (const char* f : {"cgje", "cgthje", "cgzje", "bsje", "byje", "kczj", "xscb", "xslr", "xsmll"})
        EXPECT_FALSE(w->findChild<QLabel*>(QLatin1String(f))->isVisible()) << f;
    for (const char* f : {"xsje", "xssl", "kczl", "yfghs"})
        EXPECT_TRUE(w->findChild<QLabel*>(QLatin1String(f))->isVisible()) << f;
    for (const char* f : {"cgje", "cgtaxje", "cgzje", "xscb", "xslr", "lrl"})
        EXPECT_FALSE(w->cxGrid21View->isColumnVisible(QLatin1String(f))) << f;
    for (const char* f : {"zje", "cgje3", "cgtaxje3", "cgje", "xscb", "xslr", "lrl"})
        EXPECT_FALSE(w->cxGrid2View->isColumnVisible(QLatin1String(f))) << f;
    EXPECT_TRUE(w->cxGrid21View->isColumnVisible(QStringLiteral("xszje")));
    for (QPushButton* b : {w->btn_Prin, w->btn_Prin2, w->btn_Prin3})
        EXPECT_FALSE(b->isEnabled());

    w->showPage(TF_Yyfx::DayPage);
    w->periodBar(TF_Yyfx::DayPage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    w->btnSearch2Click();
    w->rTb2->click();
    // The sales chart has points first, which proves that the empty profit chart below comes from
    // the missing right and not from an empty list.
    EXPECT_FALSE(w->DBChart_Tjh->points().isEmpty());
    w->comNr->setCurrentText(QStringLiteral("销售利润"));
    EXPECT_TRUE(w->DBChart_Tjh->points().isEmpty());
    EXPECT_EQ(w->DBChart_Tjh->leftAxisTitle(), QStringLiteral("销售利润"));
    // Going back to an allowed content must bring the points back.
    w->comNr->setCurrentText(QStringLiteral("销售数量"));
    EXPECT_FALSE(w->DBChart_Tjh->points().isEmpty());
    w->hide();
    // The right is a global, so it is put back for the tests that follow. The checks above are
    // EXPECTs, which go on after a failure; an ASSERT would skip this line.
    qxShowCbj = true;
}

} // namespace
