// The goods page of the goods sales statistics, on the small shop: its lists against the
// documents posted, its conditions, the class chart, the filter dialog, rights, the
// document preview, the single-goods analysis launch, print and export.
#include "../support/pdf_text.h"
#include "../support/key_entry.h"
#include "foundation/class_picker.h"
#include "foundation/dcomm.h"
#include "foundation/excel_install.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/report/preview.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "shop_fixture.h"
#include "statistics/tf_spxstj.h"
#include "statistics/tf_spxstj_cx.h"
#include "statistics/tf_spxstj_fx.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace stats_test;

namespace {

class SpxstjTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        buildShop();
        w = ui::keptForm(F_Spxstj);
        w->formActivate();
        toMarch(TF_Spxstj::GoodsPage);
    }
    void toMarch(TF_Spxstj::Page page)
    {
        w->periodBar(page)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 31));
    }
    db::DataSet& rows(ui::DataGrid* g) { return *g->dataSet(); }
    static QString key(const Posted& p) { return p.g; }
    TF_Spxstj* w = nullptr;
};

} // namespace

// The fixture's own promise: the ledger holds each posted line as it expects them.
TEST_F(SpxstjTest, TheShopsLedgerHoldsThePostedLines)
{
    for (const char* f : {"gl_sl", "gl_je", "gl_zje", "gl_taxje", "gl_zcb", "gl_lr"}) {
        db::DataSet q(&ADOConn());
        openQuerySql(q, QStringLiteral("select gl_djh,sum(%1) as v from jxc_goodslist group by gl_djh").arg(QLatin1String(f)));
        double Posted::*field = QLatin1String(f) == QLatin1String("gl_sl")    ? &Posted::sl
                                : QLatin1String(f) == QLatin1String("gl_je")  ? &Posted::je
                                : QLatin1String(f) == QLatin1String("gl_zje") ? &Posted::zje
                                : QLatin1String(f) == QLatin1String("gl_taxje") ? &Posted::taxje
                                : QLatin1String(f) == QLatin1String("gl_zcb") ? &Posted::zcb
                                                                              : &Posted::lr;
        expectTotals(actual(q, QStringLiteral("gl_djh"), QStringLiteral("v")),
                     expected([](const Posted&) { return true; }, [](const Posted& p) { return p.djh; }, field), f);
    }
    EXPECT_EQ(goodsSupplier(QStringLiteral("10020001")), QStringLiteral("100003"));
}

TEST_F(SpxstjTest, DetailGoodsAndClassListsAddUpToTheDocuments)
{
    const Pick march = kinds(kSaleFlags);
    // detail: every sales and return line of the month, the timed sale on the last day too
    w->btnSearch1Click();
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(march));
    EXPECT_EQ(w->cxGrid1->footerText(QStringLiteral("gl_djh")), QStringLiteral("合计：") + QString::number(count(march)));
    const QPair<const char*, double Posted::*> sums[] = {{"gl_sl", &Posted::sl},   {"gl_zje", &Posted::zje},
                                                         {"gl_lr", &Posted::lr},   {"gl_je", &Posted::je},
                                                         {"gl_taxje", &Posted::taxje}, {"gl_zcb", &Posted::zcb}};
    for (const auto& s : sums)
        EXPECT_NEAR(w->cxGrid1->sum(QLatin1String(s.first)), sum(march, s.second), 1e-6) << s.first;
    // newest first
    EXPECT_EQ(rows(w->cxGrid1).cellText(0, rows(w->cxGrid1).fieldIndex(QStringLiteral("gl_djh"))),
              QStringLiteral("XS16033110001"));

    // one line per goods, net of returns; the gift line counts with its goods
    w->showSubPage(TF_Spxstj::GoodsTab);
    expectTotals(actual(rows(w->cxGrid2), QStringLiteral("g_sn"), QStringLiteral("sl")), expected(march, key, &Posted::sl), "sl");
    expectTotals(actual(rows(w->cxGrid2), QStringLiteral("g_sn"), QStringLiteral("zje")), expected(march, key, &Posted::zje), "zje");
    expectTotals(actual(rows(w->cxGrid2), QStringLiteral("g_sn"), QStringLiteral("lr")), expected(march, key, &Posted::lr), "lr");
    const Totals lr = expected(march, key, &Posted::lr), je = expected(march, key, &Posted::je);
    Totals margin;
    for (auto it = je.begin(); it != je.end(); ++it)
        margin[it.key()] = it.value() == 0 ? 0 : std::round(lr[it.key()] * 10000 / it.value()) / 100;
    expectTotals(actual(rows(w->cxGrid2), QStringLiteral("g_sn"), QStringLiteral("lrl")), margin, "lrl");
    EXPECT_EQ(w->cxGrid2->footerText(QStringLiteral("g_sn")), QStringLiteral("品种合计：4"));

    // one line per goods class, by the goods' own class
    w->showSubPage(TF_Spxstj::ClassTab);
    const auto byClass = [](const Posted& p) { return goodsClass(p.g); };
    expectTotals(actual(rows(w->cxGrid3), QStringLiteral("gc_sn"), QStringLiteral("zje")), expected(march, byClass, &Posted::zje),
                 "class zje");

    // the chart shows the class table, bar by bar
    w->showSubPage(TF_Spxstj::ChartTab);
    db::DataSet& cls = rows(w->cxGrid3);
    QList<chart::Point> table;
    for (int r = 0; r < cls.rowCount(); ++r)
        table.append({cls.cellText(r, cls.fieldIndex(QStringLiteral("gcname"))),
                      cls.cellText(r, cls.fieldIndex(QStringLiteral("zje"))).toDouble()});
    EXPECT_EQ(w->DBChart_Tjh->points(), table);
    EXPECT_EQ(w->DBChart_Tjh->kind(), chart::Kind::Bar);
    EXPECT_EQ(w->DBChart_Tjh->title(), QStringLiteral("分类销售额(2016-03-01至2016-03-31) 统计仓库：所有仓库"));
    EXPECT_EQ(w->DBChart_Tjh->leftAxisTitle(), QStringLiteral("销售额(元)"));
    w->rBzt->click();
    EXPECT_EQ(w->DBChart_Tjh->kind(), chart::Kind::Pie);
    EXPECT_EQ(w->DBChart_Tjh->points(), table);
    EXPECT_TRUE(w->DBChart_Tjh->marks().first().startsWith(table.first().label + QLatin1Char(' ')));
}

TEST_F(SpxstjTest, ConditionsOfTheGoodsPage)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        Pick pick;
    };
    const Pick march = kinds(kSaleFlags);
    const Case cases[] = {
        {"warehouse by its name",
         [&] { w->comCk->selectText(QStringLiteral("分仓库")); },
         [&](const Posted& p) { return march(p) && p.ck == QLatin1String("100002"); }},
        {"search text: short code in any case",
         [&] { w->tName->setText(QStringLiteral("hlm")); },
         [&](const Posted& p) { return march(p) && p.g == QLatin1String("10010001"); }},
        {"class and its sub-class",
         [&] {
             w->tsplbClick();
             ASSERT_TRUE(w->classPicker->tree()->selectCode(QStringLiteral("1001")));
             w->btnOk2Click();
             EXPECT_EQ(w->tsplb1->text(), QStringLiteral("文学"));
         },
         [&](const Posted& p) { return march(p) && goodsClass(p.g).startsWith(QLatin1String("1001")); }},
        {"the root class is every class",
         [&] {
             w->classPicker->tree()->selectRoot();
             w->btnOk2Click();
         },
         march},
    };
    for (const Case& c : cases) {
        c.set();
        w->btnSearch1Click();
        EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(c.pick)) << c.what;
        EXPECT_NEAR(w->cxGrid1->sum(QStringLiteral("gl_zje")), sum(c.pick, &Posted::zje), 1e-6) << c.what;
        w->formActivate();
        toMarch(TF_Spxstj::GoodsPage);
    }
}

// The filter dialog: a customer, a salesperson and a kind; the conditions hold until the
// dialog is confirmed again, the customer only until it is opened again.
TEST_F(SpxstjTest, FilterDialog)
{
    hooks->expectDialog(QStringLiteral("TF_Spxstj_Cx"), [](QDialog* d) {
        auto* cx = static_cast<TF_Spxstj_Cx*>(d);
        cx->tKh->setText(QStringLiteral("yczx"));
        cx->tKhKeyUp();
        cx->btnKhOkClick();
        EXPECT_EQ(cx->tKh->text(), QStringLiteral("育才中学"));
        cx->comUser->selectText(QStringLiteral("默认员工"));
        cx->comDj->setCurrentText(QStringLiteral("销售单"));
        cx->btnOkClick();
        return int(QDialog::Accepted);
    });
    w->btn_Search1Click();
    const Pick march = kinds({QStringLiteral("xs")});
    const Pick picked = [&](const Posted& p) {
        return march(p) && p.party == QLatin1String("100002") && p.user == QLatin1String("100001");
    };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(picked));
    EXPECT_NEAR(w->cxGrid1->sum(QStringLiteral("gl_zje")), sum(picked, &Posted::zje), 1e-6);

    // left with 退出: the customer is gone, salesperson and kind stay
    hooks->expectDialog(QStringLiteral("TF_Spxstj_Cx"), [](QDialog*) { return int(QDialog::Rejected); });
    w->btn_Search1Click();
    w->btnSearch1Click();
    const Pick kept = [&](const Posted& p) { return march(p) && p.user == QLatin1String("100001"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(kept));
}

// The filter dialog from the keyboard: F5 in the open customer picker takes the customer
// and leaves the dialog open, Esc there only hides the picker, the next F5 confirms.
// F2 on the window runs the shown page's query, as its buttons say.
TEST_F(SpxstjTest, FilterDialogAndQueryByTheirKeys)
{
    hooks->expectDialog(QStringLiteral("TF_Spxstj_Cx"), [](QDialog* d) {
        auto* cx = static_cast<TF_Spxstj_Cx*>(d);
        const auto press = [cx](Qt::Key k) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at && cx->isAncestorOf(at) ? at : static_cast<QWidget*>(cx), k);
        };
        testing_support::showActive(cx);
        cx->tKh->setFocus();
        testing_support::typeAsPerson(QStringLiteral("yczx"));
        cx->khPicker->showPanel();
        cx->khPicker->filter(cx->tKh->text());
        EXPECT_TRUE(cx->khPicker->isVisible());
        press(Qt::Key_Escape);
        EXPECT_FALSE(cx->khPicker->isVisible());
        EXPECT_TRUE(cx->isVisible()) << "Esc hid only the picker";
        cx->khPicker->showPanel();
        cx->khPicker->filter(cx->tKh->text());
        press(Qt::Key_F5);
        EXPECT_TRUE(cx->isVisible()) << "F5 in the picker takes the customer, the dialog stays";
        EXPECT_FALSE(cx->khPicker->isVisible());
        EXPECT_EQ(cx->tKh->text(), QStringLiteral("育才中学"));
        EXPECT_EQ(selKhSn, QStringLiteral("100002"));
        press(Qt::Key_F5);
        EXPECT_EQ(dlgResult, QStringLiteral("1"));
        return int(QDialog::Accepted);
    });
    w->btn_Search1Click();
    const Pick picked = [&](const Posted& p) { return kinds(kSaleFlags)(p) && p.party == QLatin1String("100002"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(picked));

    // F2: the period changed without a search, then the key runs it
    testing_support::showActive(w);
    w->periodBar(TF_Spxstj::GoodsPage)->setPeriod(QDate(2016, 3, 1), QDate(2016, 3, 1));
    QTest::keyClick(w, Qt::Key_F2);
    const QString day = QStringLiteral("2016-03-01");
    EXPECT_EQ(w->cxGrid1->visibleRowCount(),
              count([&](const Posted& p) { return kinds(kSaleFlags, day, day)(p) && p.party == QLatin1String("100002"); }));
    w->hide();
}

// The supplier page's picker: F5, which its 确定(F5) names, takes the supplier on its
// current row, as the button does.
TEST_F(SpxstjTest, F5TakesTheSupplierPickersRow)
{
    w->cxPage->setCurrentIndex(TF_Spxstj::SupplierPage);
    testing_support::showActive(w);
    w->tghs->setFocus();
    PartyPicker* picker = w->ghsPicker;
    picker->showPanel();
    ASSERT_TRUE(picker->isVisible());
    ASSERT_GT(picker->grid()->visibleRowCount(), 0);
    picker->grid()->setCurrentViewRow(0);
    picker->grid()->toCurrentRow();
    const QString name = picker->parties().fieldByName(QStringLiteral("ghs_name")).asString();
    ASSERT_FALSE(name.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(w->tghs->text(), name);
    w->hide();
}

TEST_F(SpxstjTest, RightsOnColumnsAndButtons)
{
    qxShowCbj = false;
    csHs = QStringLiteral("0");
    w->formActivate();
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_cbj")));
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_lr")));
    EXPECT_FALSE(w->cxGrid2->isColumnVisible(QStringLiteral("lrl")));
    EXPECT_FALSE(w->cxGrid21->isColumnVisible(QStringLiteral("jhje")));
    EXPECT_TRUE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_zje")));
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_taxje")));
    EXPECT_FALSE(w->cxGrid33->isColumnVisible(QStringLiteral("je")));
    EXPECT_FALSE(w->btn_Prin->isEnabled());
    qxShowCbj = true;
    qxShowSj = false;
    csHs = QStringLiteral("1");
    w->formActivate();
    EXPECT_TRUE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_cbj")));
    EXPECT_FALSE(w->cxGrid1->isColumnVisible(QStringLiteral("gl_dj")));
    EXPECT_FALSE(w->cxGrid31->isColumnVisible(QStringLiteral("xsje")));
    EXPECT_TRUE(w->cxGrid31->isColumnVisible(QStringLiteral("taxje")));
    EXPECT_FALSE(w->btn_Prin3->isEnabled());
}

// The document of the focused row previews with its own template; the analysis opens
// for ordinary goods only.
TEST_F(SpxstjTest, DocumentPreviewAndSingleGoodsAnalysis)
{
    folder->copyFromProgram(QStringLiteral("report"));
    fr3Spxs = QStringLiteral("spxs.fr3");
    w->btnSearch1Click();
    ASSERT_GT(w->cxGrid1->visibleRowCount(), 0);
    hooks->expectDialog(QStringLiteral("TF_Preview"), [](QDialog*) { return int(QDialog::Accepted); });
    w->btn_ChaKanClick();   // the newest row, a sales slip
    EXPECT_TRUE(hooks->allDone());
    w->prinDj(QStringLiteral("CJ16030110001"));   // not a sales document: nothing

    hooks->expectDialog(QStringLiteral("TF_Spxstj_Fx"), [](QDialog* d) {
        EXPECT_EQ(static_cast<TF_Spxstj_Fx*>(d)->spmc->text(), QStringLiteral("三国演义"));
        return int(QDialog::Accepted);
    });
    w->btn_FxClick();
    EXPECT_EQ(selGSn, QStringLiteral("10010002"));

    // the class list offers no analysis
    w->showSubPage(TF_Spxstj::ClassTab);
    w->btn_FxClick();
}

// Printed: the detail with the period, the warehouse and the totals; exported: the list shown.
TEST_F(SpxstjTest, PrintAndExport)
{
    w->btnSearch1Click();
    const QString pdf = folder->path() + QStringLiteral("spxstj.pdf");
    hooks->expectDialog(QStringLiteral("TF_Preview"), [&](QDialog* d) {
        EXPECT_TRUE(static_cast<report::TF_Preview*>(d)->exportTo(pdf));
        return int(QDialog::Accepted);
    });
    w->btn_PrinClick();
    const QString text = testing_support::pdfText(pdf);
    const Pick march = kinds(kSaleFlags);
    for (const QString& want : {QStringLiteral("销售统计报表"), QStringLiteral("2016-03-01"), QStringLiteral("所有仓库"),
                                QStringLiteral("共") + QString::number(count(march)) + QStringLiteral("条记录"),
                                QStringLiteral("总销售额：") + QString::number(sum(march, &Posted::zje), 'f', 2),
                                QStringLiteral("XS16030610001")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    const QString png = testing_support::pdfFirstPagePng(pdf);
    if (!qEnvironmentVariableIsEmpty("JXC_SCREENSHOT_DIR"))
        QFile::copy(png, qEnvironmentVariable("JXC_SCREENSHOT_DIR") + QStringLiteral("/spxstj_print.png"));

    excel::install();
    const QString file = folder->path() + QStringLiteral("goods");
    w->showSubPage(TF_Spxstj::GoodsTab);
    hooks->expectFile(file);
    w->btn_ExportClick();
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".xlsx")));
    // the chart exports nothing and prints nothing
    w->showSubPage(TF_Spxstj::ChartTab);
    w->btn_ExportClick();
    w->btn_PrinClick();
}

// A preset sets the active page's dates and runs that page's search.
TEST_F(SpxstjTest, PresetsRunTheActivePagesSearch)
{
    w->presetClick(lists::Preset::AllTime);
    EXPECT_EQ(w->periodBar(TF_Spxstj::GoodsPage)->beginText(), QStringLiteral("2010-01-01"));
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(kinds(kSaleFlags, QStringLiteral("2010-01-01"), ui::todayText())));
    w->showPage(TF_Spxstj::CustomerPage);
    w->presetClick(lists::Preset::PreviousMonth);
    EXPECT_EQ(w->periodBar(TF_Spxstj::GoodsPage)->beginText(), QStringLiteral("2010-01-01"));
    const auto p = lists::presetPeriod(lists::Preset::PreviousMonth, QDate::currentDate());
    EXPECT_EQ(w->periodBar(TF_Spxstj::CustomerPage)->beginText(), p.begin.toString(QStringLiteral("yyyy-MM-dd")));
}

// Bound to the branch warehouse, a clerk's combo offers only it, with no "所有仓库":
// it is the condition, and the chart's title names it.
TEST_F(SpxstjTest, WarehouseBindingOnTheGoodsPage)
{
    csCgyh = QStringLiteral("1");
    loginRSn = QStringLiteral("100002");
    loginASn = QStringLiteral("100002");
    w->formActivate();
    toMarch(TF_Spxstj::GoodsPage);
    ASSERT_EQ(w->comCk->count(), 1);
    EXPECT_EQ(w->comCk->currentText(), QStringLiteral("分仓库"));
    w->btnSearch1Click();
    const Pick branch = [](const Posted& p) { return kinds(kSaleFlags)(p) && p.ck == QLatin1String("100002"); };
    EXPECT_EQ(w->cxGrid1->visibleRowCount(), count(branch));
    w->showSubPage(TF_Spxstj::ChartTab);
    EXPECT_TRUE(w->DBChart_Tjh->title().endsWith(QStringLiteral("统计仓库：分仓库")));
}
