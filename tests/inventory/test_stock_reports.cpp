/*
 * Drives two inventory forms against seeded tables: the list of goods whose stock is under their
 * lower limit, and the monthly stock cost table with its chart. Each fixture inserts its rows and
 * registers the windows in SetUp, then window() fetches the kept form and activates it. The tests
 * set the form's fields, call its click handlers directly and read the grids back in view order. A
 * dialog or message has to be scripted in ScriptedHooks before the click that opens it. Settings
 * such as qxShowCbj and csHs live outside the form and take effect when it is activated.
 */
#include "inventory_fixture.h"
#include "../support/pdf_text.h"
#include "../support/scripted_hooks.h"
#include "inventory/stocktools_windows.h"
#include "inventory/tf_kcbj.h"
#include "inventory/tf_kcbj_modi.h"
#include "inventory/tf_kccb.h"
#include "platform/chart/chart.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace inventory_test;
using testing_support::ScriptedHooks;

namespace {

// Texts of one column in the order the user sees: sourceRow() turns each view row into its data
// row, so sorting in the grid shows up in the result.
QStringList shown(ui::DataGrid* grid, const char* field)
{
    QStringList out;
    db::DataSet* q = grid->dataSet();
    // A missing or closed query gives the same empty list as a query without rows, so an isEmpty()
    // check can't tell the two apart.
    if (!q || !q->active())
        return out;
    for (int v = 0; v < grid->visibleRowCount(); ++v)
        out << q->cellText(grid->sourceRow(v), q->fieldIndex(QString::fromLatin1(field)));
    return out;
}

// Lower limits: A 10010001 3 with stock 3 (no alarm), B 10010002 3 with 2, C 10010003 5
// with 1 in the main warehouse and 10 in the branch, D 10010004 disabled, limit 5,
// stock 0, E 10010005 limit 0 with stock -1.
class StockAlarm : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        loginRSn = adminRoleSn();
        csCgyh = QStringLiteral("0");
        // Goods, limit, stock in kOut, stock in kIn. A negative last value means no opening in the
        // branch, while the -1 of 10010005 in the third place is a real quantity. Only 10010003
        // gets a branch row: 1 + 10 = 11 in total, above its limit of 5, though the 1 in the main
        // warehouse is below it.
        const std::tuple<const char*, int, double, double> rows[] = {
            {"10010001", 3, 3, -1}, {"10010002", 3, 2, -1}, {"10010003", 5, 1, 10}, {"10010004", 5, 0, -1}, {"10010005", 0, -1, -1}};
        for (auto [g, limit, main, branch] : rows) {
            goods(g, 2, 9);
            execSql(QStringLiteral("update jxc_goods set g_zdkc=?1 where g_sn=?2"), {p(limit), p(g)});
            opening(g, kOut, main, 2);
            if (branch >= 0)
                opening(g, kIn, branch, 2);
        }
        // Disabled only after its stock has been opened; the tests expect it in the list all the
        // same.
        execSql(QStringLiteral("update jxc_goods set g_jy=1 where g_sn='10010004'"));
        registerStockToolWindows();
    }
    // Needs the registration done at the end of SetUp. No search is clicked here: activating the
    // form is expected to fill the alarm list by itself.
    static TF_Kcbj* window()
    {
        TF_Kcbj* f = ui::keptForm(F_Kcbj);
        f->formActivate();
        return f;
    }
};

TEST_F(StockAlarm, ListsExactlyTheGoodsBelowTheirLimit)
{
    TF_Kcbj* f = window();
    EXPECT_EQ(f->comCk->itemText(0), QStringLiteral("所有仓库"));
    // The entry for all warehouses plus the two warehouses.
    EXPECT_EQ(f->comCk->count(), 3);
    EXPECT_EQ(f->date1->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    // total stock, lowest first; stock equal to the limit is no alarm; disabled goods count
    EXPECT_EQ(shown(f->alarmGrid, "g_sn"), (QStringList{"10010005", "10010004", "10010002"}));
    EXPECT_EQ(f->alarmGrid->footerText(QStringLiteral("g_sn")), QStringLiteral("商品合计：3"));
    // one warehouse: its own stock, even when the total is above the limit
    f->comCk->selectSn(QLatin1String(kOut));
    // 10010003 joins because its 1 here is under 5, although its total of 11 kept it out before.
    // 10010001 stays out with 3 against 3.
    EXPECT_EQ(shown(f->alarmGrid, "g_sn"), (QStringList{"10010005", "10010004", "10010003", "10010002"}));
    EXPECT_EQ(shown(f->alarmGrid, "kc"), (QStringList{"-1", "0", "1", "2"}));
    // a goods without a stock row in the branch is not listed for it
    f->comCk->selectSn(QLatin1String(kIn));
    // Only 10010003 has stock in the branch, and its 10 is over the limit of 5. With no alarm row
    // left, the movements and the goods label must be emptied too, not keep those of the goods
    // shown before.
    EXPECT_TRUE(shown(f->alarmGrid, "g_sn").isEmpty());
    EXPECT_TRUE(shown(f->moveGrid, "djh").isEmpty());
    EXPECT_TRUE(f->lGoods->text().isEmpty());
    // the key, with a quote that matches nothing
    f->comCk->setCurrentIndex(0);
    f->tKey->setText(QStringLiteral("10002"));
    f->btnCxClick();
    // The key matches inside the number, not just at its start: 10002 is the tail of 10010002.
    // Unlike the warehouse box, the key is applied by the search click.
    EXPECT_EQ(shown(f->alarmGrid, "g_sn"), QStringList{"10010002"});
    f->tKey->setText(QStringLiteral("书'"));
    f->btnCxClick();
    EXPECT_TRUE(shown(f->alarmGrid, "g_sn").isEmpty());
}

TEST_F(StockAlarm, MovementsAreTheAuditedPurchasesAndSalesOfThePeriod)
{
    const QString d = today();
    // CJ1 and CJ2 differ only in j_status and quantity, so a pending purchase that slipped in
    // would show as a second number and as 13 instead of 4 in the sum.
    execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,u_sn,a_name,j_status) values "
                           "('CJ1','100001','100001',?1,'100001','admin',1),('CJ2','100001','100001',?1,'100001','admin',0)"),
            {p(d)});
    execSql(QStringLiteral("insert into jxc_jhsp (j_sn,g_sn,jh_sl,jh_dj,jh_zje) values ('CJ1','10010002',4,2,8),('CJ2','10010002',9,2,18)"));
    // XS1 carries a time of day, so a period ending today must reach past midnight at its start.
    // XS0 lies in 2012 and can only appear once the period is opened to all time.
    execSql(QStringLiteral("insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,u_sn,a_name,ls_status) values "
                           "('XS1','100001','100001',?1,'100001','admin',1),('XS0','100001','100001','2012-01-01','100001','admin',1)"),
            {p(d + QStringLiteral(" 10:00:00"))});
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,g_sn,ls_sl,ls_dj,ls_zje) values ('XS1','10010002',6,9,54),('XS0','10010002',1,9,9)"));
    TF_Kcbj* f = window();
    // The documents are written straight into their tables and leave the stock at 2, so 10010002
    // is still the third row. value(2) gives an empty text for a shorter list, which makes this
    // fail cleanly before the row is selected.
    ASSERT_EQ(shown(f->alarmGrid, "g_sn").value(2), QStringLiteral("10010002"));
    // Selecting the row is all it takes to load the goods label and the movements; no search is
    // clicked.
    f->alarmGrid->setCurrentViewRow(2);
    EXPECT_EQ(f->lGoods->text(), QStringLiteral("书10010002"));
    // purchases first, then sales; pending documents and other periods left out
    EXPECT_EQ(shown(f->moveGrid, "djh"), (QStringList{"CJ1", "XS1"}));
    EXPECT_EQ(shown(f->moveGrid, "dnote"), (QStringList{"进货入库", "销售出库"}));
    // Incoming and outgoing quantities are separate columns: the purchase of 4 counts only in
    // rksl, the sale of 6 only in cksl.
    EXPECT_DOUBLE_EQ(f->moveGrid->sum(QStringLiteral("rksl")), 4);
    EXPECT_DOUBLE_EQ(f->moveGrid->sum(QStringLiteral("cksl")), 6);
    EXPECT_EQ(f->moveGrid->footerText(QStringLiteral("rq")), QStringLiteral("单据合计：2"));
    f->setPeriod(7);   // 所有时间
    EXPECT_EQ(shown(f->moveGrid, "djh"), (QStringList{"CJ1", "XS0", "XS1"}));
}

TEST_F(StockAlarm, TheLowerLimitChangesFromTheTotalViewOnly)
{
    ScriptedHooks hooks;
    TF_Kcbj* f = window();
    f->alarmGrid->setCurrentViewRow(2);   // B, limit 3, stock 2
    // Snapshot to compare after the four rejected inputs, so that a change anywhere in what
    // books() covers is noticed, not just one in the limit.
    const QString before = books();
    // bad input writes nothing
    for (auto [text, message] : {std::pair{"abc", "库存下限必须是数字，请重新输入！"}, std::pair{"-2", "库存下限不能为负数！"},
                                 std::pair{"1.5", "库存下限必须是整数，请重新输入！"}, std::pair{"1e12", "库存下限不能大于999999999！"}}) {
        // The callback runs while btnModiClick() has the dialog open. It types the text, presses
        // OK and hands back the dialog's own result, so the form reacts as it would to a user.
        hooks.expectDialog(QStringLiteral("TF_Kcbj_Modi"), [text](QDialog* d) {
            auto* m = static_cast<TF_Kcbj_Modi*>(d);
            m->eZdkc->setText(QString::fromLatin1(text));
            m->btnOkClick();
            return m->result();
        });
        // Each input fails a different check: abc is no number, -2 is negative, 1.5 is a number
        // but not whole, and 1e12 is read as a number and then exceeds 999999999.
        hooks.expectMessage(QString::fromUtf8(message), ui::Ok, true);
        f->btnModiClick();
        EXPECT_EQ(val(QStringLiteral("select g_zdkc from jxc_goods where g_sn='10010002'")), QStringLiteral("3")) << text;
    }
    EXPECT_EQ(books(), before);
    // the box starts at 1, whatever the limit; confirming sets it and the list is searched again
    f->alarmGrid->setCurrentViewRow(2);
    hooks.expectDialog(QStringLiteral("TF_Kcbj_Modi"), [](QDialog* d) {
        auto* m = static_cast<TF_Kcbj_Modi*>(d);
        EXPECT_EQ(m->lSn->text(), QStringLiteral("10010002"));
        EXPECT_EQ(m->lZdkc->text(), QStringLiteral("3"));
        EXPECT_EQ(m->eZdkc->text(), QStringLiteral("1"));
        // OK is pressed with the proposed 1 left as it is, so the limit goes from 3 to 1.
        m->btnOkClick();
        return m->result();
    });
    f->btnModiClick();
    EXPECT_EQ(val(QStringLiteral("select g_zdkc from jxc_goods where g_sn='10010002'")), QStringLiteral("1"));
    // With the limit at 1 a stock of 2 is no alarm any more, so 10010002 drops out without a
    // search click.
    EXPECT_EQ(shown(f->alarmGrid, "g_sn"), (QStringList{"10010005", "10010004"}));
    // in a single-warehouse view nothing opens
    f->comCk->selectSn(QLatin1String(kOut));
    // No dialog is scripted for this click, since the limit belongs to the goods as a whole and
    // not to one warehouse.
    f->btnModiClick();
}

TEST_F(StockAlarm, PrintAndScreenshot)
{
    TF_Kcbj* f = window();
    testing_support::saveScreenshot(f, QStringLiteral("kcbj"));
    ScriptedHooks hooks;
    // Appended without a separator, so path() has to end in one for the file to land inside the
    // folder.
    const QString pdf = folder->path() + QStringLiteral("kcbj.pdf");
    // Stands in for the user at the preview: the export happens while the dialog is open, and the
    // pdf is read only after btnPrintClick() has returned.
    hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    f->btnPrintClick();
    const QString text = testing_support::pdfText(pdf);
    for (const char* s : {"库存报警商品", "当前仓库：所有仓库", "书10010004", "书10010002"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    hooks.expectDialog(QStringLiteral("TF_Kcbj_Modi"), [](QDialog* d) {
        testing_support::saveScreenshot(d, QStringLiteral("kcbj_modi"));
        // Rejected, as the dialog is opened for its picture only and the limit is to stay.
        return int(QDialog::Rejected);
    });
    f->btnModiClick();
}

// Month rows of 2016-01 to 2016-03 in both warehouses and of a warehouse no longer there;
// purchases, a purchase return, sales and a customer return in January and February.
class StockCost : public InventoryTest {
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        loginRSn = adminRoleSn();
        csCgyh = QStringLiteral("0");
        csHs = QStringLiteral("0");
        qxShowCbj = true;
        // 20.004 has a fraction of a cent on purpose, to show the rounding. Warehouse 100009 has
        // the largest figures, so counting it by mistake would lift March from 19 to 119.
        execSql(QStringLiteral("insert into jxc_kcjs (js_rq,ck_sn,js_sl,js_zje) values "
                               "('2016-01','100001',10,20.004),('2016-01','100002',5,12.5),('2016-02','100001',8,16),"
                               "('2016-03','100001',12,30),('2016-03','100002',7,17.5),('2016-03','100009',100,1000)"));
        struct Row {
            const char *flag, *date, *ck;
            double sl, je, taxje, zje, lr, zcb;
        };
        // Returns (ct, xt) are stored with negative figures, so adding them to the purchases (cj)
        // and sales (xs) gives the net. The db row belongs to neither group. The rows of March,
        // April and 2015 must not surface: the first is in the lost warehouse, the others have no
        // month row.
        const Row rows[] = {
            {"cj", "2016-01-05", "100001", 10, 20, 3.4, 23.4, 0, 0},
            {"ct", "2016-01-20", "100001", -2, -4, -0.68, -4.68, 0, 0},
            {"xs", "2016-01-25 09:30:00", "100002", 3, 27, 0, 27, 19.5, 7.5},
            {"xt", "2016-01-26", "100002", -1, -9, 0, -9, -6.5, -2.5},
            {"xs", "2016-02-10", "100001", 2, 18, 0, 18, 14, 4},
            {"db", "2016-02-11", "100001", -3, -6, 0, -6, 0, 0},
            {"cj", "2016-03-02", "100009", 50, 100, 0, 100, 0, 0},
            {"cj", "2016-04-01", "100001", 5, 10, 0, 10, 0, 0},
            {"cj", "2015-06-01", "100001", 5, 10, 0, 10, 0, 0},
        };
        for (const Row& r : rows)
            execSql(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_kdrq,ck_sn,g_sn,gl_sl,gl_je,gl_taxje,gl_zje,gl_lr,gl_zcb) "
                                   "values (?1,?2,?3,'10010001',?4,?5,?6,?7,?8,?9)"),
                    {p(r.flag), p(r.date), p(r.ck), p(r.sl), p(r.je), p(r.taxje), p(r.zje), p(r.lr), p(r.zcb)});
        registerStockToolWindows();
    }
    // Sets both years, as the form opens on the current one and the seeded months are in 2016. The
    // search click is needed to apply them.
    static TF_Kccb* window(int year = 2016)
    {
        TF_Kccb* f = ui::keptForm(F_Kccb);
        f->formActivate();
        f->nian1->setValue(year);
        f->nian2->setValue(year);
        f->btnCxClick();
        return f;
    }
    // One result row as "field=value" texts.
    static QString row(ui::DataGrid* grid, int v, const QStringList& fields)
    {
        QStringList out;
        db::DataSet* q = grid->dataSet();
        for (const QString& f : fields)
            out << f + QLatin1Char('=') + q->cellText(grid->sourceRow(v), q->fieldIndex(f));
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(StockCost, MonthsWithTheirStockPurchasesAndSalesWorkedOutByHand)
{
    // Opened by hand instead of through window(), which would overwrite the default years checked
    // here.
    TF_Kccb* f = ui::keptForm(F_Kccb);
    f->formActivate();
    EXPECT_EQ(f->nian1->value(), QDate::currentDate().year());
    EXPECT_EQ(f->yue1->value(), 1);
    EXPECT_EQ(f->yue2->value(), 12);
    EXPECT_EQ(f->comCk->itemText(0), QStringLiteral("所有仓库"));
    f = window();
    const QStringList cols{"js_rq", "ckname", "sl", "zje", "cgsl", "cgje3", "cgtaxje3", "cgje", "xssl", "xsje3", "xsje", "xslr", "xscb"};
    // Stops the test on a wrong count, because the checks below read view rows 0 to 2.
    ASSERT_EQ(f->grid->visibleRowCount(), 3);
    // newest first; a month without movements has empty sums; the lost warehouse counts nowhere;
    // April has movements but no month row
    EXPECT_EQ(row(f->grid, 0, cols), QStringLiteral("js_rq=2016-03 ckname=所有仓库 sl=19 zje=47.5 cgsl= cgje3= cgtaxje3= cgje= "
                                                    "xssl= xsje3= xsje= xslr= xscb="));
    EXPECT_EQ(row(f->grid, 1, cols), QStringLiteral("js_rq=2016-02 ckname=所有仓库 sl=8 zje=16 cgsl= cgje3= cgtaxje3= cgje= "
                                                    "xssl=2 xsje3=18 xsje=18 xslr=14 xscb=4"));
    // January: 10 - 2 bought for 23.4 - 4.68; 3 - 1 sold for 27 - 9 with a profit of 19.5 - 6.5;
    // the month values 20.004 + 12.5 rounded to cents
    EXPECT_EQ(row(f->grid, 2, cols), QStringLiteral("js_rq=2016-01 ckname=所有仓库 sl=15 zje=32.5 cgsl=8 cgje3=16 cgtaxje3=2.72 "
                                                    "cgje=18.72 xssl=2 xsje3=18 xsje=18 xslr=13 xscb=5"));
    EXPECT_EQ(f->grid->footerText(QStringLiteral("js_rq")), QStringLiteral("记录数：3"));
    // February 2 + January 2; March has no sales and its empty cell adds nothing. The profit below
    // is 14 + 13 = 27.
    EXPECT_DOUBLE_EQ(f->grid->sum(QStringLiteral("xssl")), 4);
    EXPECT_DOUBLE_EQ(f->grid->sum(QStringLiteral("xslr")), 27);

    // one warehouse
    f->comCk->selectSn(QLatin1String(kOut));
    f->btnCxClick();
    ASSERT_EQ(f->grid->visibleRowCount(), 3);
    // January's sales and customer return were booked in 100002, so this warehouse keeps its
    // purchases but has empty sales. Its value of 20.004 is shown as 20.
    EXPECT_EQ(row(f->grid, 2, cols), QStringLiteral("js_rq=2016-01 ckname=主仓库 sl=10 zje=20 cgsl=8 cgje3=16 cgtaxje3=2.72 "
                                                    "cgje=18.72 xssl= xsje3= xsje= xslr= xscb="));
    // a month range: February alone; the first month after the last gives nothing
    f->yue1->setValue(2);
    f->yue2->setValue(2);
    f->btnCxClick();
    EXPECT_EQ(shown(f->grid, "js_rq"), QStringList{"2016-02"});
    f->yue1->setValue(3);
    f->btnCxClick();
    EXPECT_EQ(f->grid->visibleRowCount(), 0);
    // a year of movements without month rows is empty
    f = window(2015);
    EXPECT_EQ(f->grid->visibleRowCount(), 0);
}

TEST_F(StockCost, ColumnsFollowTheCostRightAndTaxInclusivePrices)
{
    // Both settings are changed before window(), because activating the form is what applies them
    // to the columns and the print button.
    qxShowCbj = false;
    csHs = QStringLiteral("1");
    TF_Kccb* f = window();
    for (const char* c : {"zje", "cgsl", "cgje", "xslr"})
        EXPECT_FALSE(f->grid->isColumnVisible(QLatin1String(c))) << c;
    for (const char* c : {"cgje3", "cgtaxje3", "xsje3", "xstaxje3", "sl", "xssl", "xsje"})
        EXPECT_TRUE(f->grid->isColumnVisible(QLatin1String(c))) << c;
    EXPECT_FALSE(f->btnPrint->isEnabled());
    // the chart tab plots the stock's cost alone: it draws nothing for him
    f->tabs->setCurrentIndex(1);
    EXPECT_TRUE(f->chartView->points().isEmpty());
    EXPECT_EQ(f->chartView->seriesCount(), 0);
    qxShowCbj = true;
    csHs = QStringLiteral("0");
    // The form is already open, so activating it again must both show and hide columns: cgje comes
    // back and cgje3 goes.
    f->formActivate();
    EXPECT_TRUE(f->btnPrint->isEnabled());
    EXPECT_TRUE(f->grid->isColumnVisible(QStringLiteral("cgje")));
    EXPECT_FALSE(f->grid->isColumnVisible(QStringLiteral("cgje3")));
}

TEST_F(StockCost, TheChartShowsTheStockValueAndThePrintTheTable)
{
    TF_Kccb* f = window();
    testing_support::saveScreenshot(f, QStringLiteral("kccb"));
    f->tabs->setCurrentIndex(1);
    chart::ChartView* chart = f->chartView;
    EXPECT_EQ(chart->title(), QStringLiteral("库存成本统计"));
    EXPECT_EQ(chart->leftAxisTitle(), QStringLiteral("所有仓库库存成本"));
    EXPECT_FALSE(chart->legendVisible());
    EXPECT_EQ(chart->kind(), chart::Kind::Bar);
    EXPECT_TRUE(chart->series().colourEach);
    // Same order as the table, newest month first. The values are the zje column, summed over both
    // warehouses.
    EXPECT_EQ(chart->labels(), QStringList({QStringLiteral("2016-03"), QStringLiteral("2016-02"), QStringLiteral("2016-01")}));
    EXPECT_EQ(chart->values(), (QList<double>{47.5, 16, 32.5}));
    EXPECT_EQ(chart->marks(), QStringList({QStringLiteral("47.5"), QStringLiteral("16"), QStringLiteral("32.5")}));
    testing_support::saveScreenshot(f, QStringLiteral("kccb_chart"));
    // searching again redraws one series, titled after the warehouse
    f->comCk->selectSn(QLatin1String(kOut));
    f->btnCxClick();
    // Two searches have run by now; a redraw that added to the chart without clearing it would
    // leave more than one series. The values are now those of 100001 alone, 30 instead of 47.5 for
    // March.
    EXPECT_EQ(chart->seriesCount(), 1);
    EXPECT_EQ(chart->leftAxisTitle(), f->comCk->currentText() + QStringLiteral("库存成本"));
    EXPECT_EQ(chart->values(), (QList<double>{30, 16, 20}));
    // months without a month row leave the chart empty
    f->nian1->setValue(2015);
    f->nian2->setValue(2015);
    f->btnCxClick();
    EXPECT_TRUE(chart->points().isEmpty());
    f->nian1->setValue(2016);
    f->nian2->setValue(2016);
    // The last search was for 2015 and found nothing. No search is clicked after the fields are
    // set back, yet the print must contain 32.50, January's total over both warehouses, so the
    // data has to be queried again by the time the report is built.
    f->comCk->setCurrentIndex(0);

    // Copied before the print click, so that the report files are in the test folder when the
    // preview is made.
    folder->copyFromProgram(QStringLiteral("report"));
    const QString pdf = folder->path() + QStringLiteral("kccb.pdf");
    ScriptedHooks hooks;
    hooks.expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    f->btnPrintClick();
    const QString text = testing_support::pdfText(pdf);
    // The print writes two decimals, 32.50, where the chart mark reads 32.5. The months 01 and 12
    // are the form's default range, which this test never changes.
    for (const char* s : {"库存成本统计", "2016年 01月", "2016年 12月", "2016-03", "18.72", "32.50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // The picture of the printed page is kept only when the variable names a directory.
    // QFile::copy does not overwrite, so a picture already there stays.
    if (const QString dir = qEnvironmentVariable("JXC_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(testing_support::pdfFirstPagePng(pdf), dir + QStringLiteral("/kccb_print.png"));
}

} // namespace
