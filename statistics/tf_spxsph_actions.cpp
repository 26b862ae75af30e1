// The sales ranking's queries, charts, goods picker, print and export.
#include "statistics/tf_spxsph.h"

#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/goods_picker.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using dmq::q;

// Turns the combo's state into the filter's warehouse code. Both no selection (index -1) and an
// entry whose code is "-1" give an empty string; other codes pass unchanged.
QString comboCode(const ui::ComboBoxSn* c)
{
    const QString sn = c->currentIndex() < 0 ? QString() : c->currentSn();
    return sn == QLatin1String("-1") ? QString() : sn;
}

// The value field a "显示内容" choice plots.
QString contentField(const QComboBox* c)
{
    // Compares the visible text, so the literals must equal those in contentCombo(). Sales amount
    // has no test of its own: it is the fallback, as is an empty combo.
    const QString t = c->currentText();
    return t == QStringLiteral("销售数量")   ? QStringLiteral("xssl")
           : t == QStringLiteral("销售利润") ? QStringLiteral("xslr")
                                             : QStringLiteral("xsje");
}

} // namespace

// Reads one page's own controls, whether or not that page is active. The warehouse is set for the
// three pages that have a combo. The class code is not set here; btnSearch2Click() adds it from
// the tree.
stats::XsphFilter TF_Spxsph::filter(Page p) const
{
    stats::XsphFilter f;
    f.begin = m_period[p]->beginText();
    f.end = m_period[p]->endText();
    f.text = m_goodsBox[p]->text();
    if (p == RankPage)
        f.warehouse = comboCode(comCk);
    else if (p == ClassPage)
        f.warehouse = comboCode(comCk2);
    else if (p == SlowPage)
        f.warehouse = comboCode(comCk5);
    return f;
}

// The common entry for the search buttons, the warehouse combos, F2 and page switches. A new Page
// value needs a case here, or its page would silently load nothing.
void TF_Spxsph::query(Page p)
{
    switch (p) {
    case RankPage: btnSearch1Click(); break;
    case ClassPage: btnSearch2Click(); break;
    case GoodsDetailPage: btnSearch3Click(); break;
    case CustomerPage: btnSearch4Click(); break;
    case SlowPage: btnSearch5Click(); break;
    }
}

void TF_Spxsph::searchPage() { BaseForm::run([this] { query(page()); }); }

void TF_Spxsph::btnSearch1Click()
{
    db::Params ps;
    openQuerySql(q("Q_Xsph1"), stats::spxsphSql(stats::XsphPage::Goods, filter(RankPage), ps), ps);
    cxGrid1->refresh();
    // The chart plots the rows of Q_Xsph1, so it is redrawn after the data set is reopened. With
    // the table showing, the redraw is skipped, as cxPage1Change() draws the chart when its tab is
    // opened.
    if (cxPage1->currentIndex() == 1)
        setTab1Chart();
}

void TF_Spxsph::btnSearch2Click()
{
    stats::XsphFilter f = filter(ClassPage);
    f.classCode = DBTreeView->currentCode();
    db::Params ps;
    openQuerySql(q("Q_Xsph2"), stats::spxsphSql(stats::XsphPage::Class, f, ps), ps);
    cxGrid2->refresh();
}

// Runs the query of the visible sub-tab only; the other two wait until cxPage3Change() selects
// them. A goods box that is empty or holds just spaces runs no query and clears the goods labels.
void TF_Spxsph::btnSearch3Click()
{
    if (m_goodsBox[GoodsDetailPage]->text().trimmed().isEmpty()) {
        for (QLabel* l : {g_sn, g_name, dw_name, gg_name})
            l->clear();
        return;
    }
    // The two arrays run in parallel in the order of Page3: tab 1, ByRegion, takes GoodsByRegion
    // and opens Q_Xsph4, the data set cxGrid32 was built on.
    static const stats::XsphPage kinds[] = {stats::XsphPage::GoodsByType, stats::XsphPage::GoodsByRegion,
                                            stats::XsphPage::GoodsByCustomer};
    static const char* const queries[] = {"Q_Xsph3", "Q_Xsph4", "Q_Xsph5"};
    const int sub = cxPage3->currentIndex();
    db::Params ps;
    openQuerySql(q(queries[sub]), stats::spxsphSql(kinds[sub], filter(GoodsDetailPage), ps), ps);
    for (ui::DataGrid* g : {cxGrid31, cxGrid32, cxGrid33})
        g->refresh();
}

void TF_Spxsph::btnSearch4Click()
{
    db::Params ps;
    openQuerySql(q("Q_Xsph6"), stats::spxsphSql(stats::XsphPage::GoodsCustomer, filter(CustomerPage), ps), ps);
    cxGrid4->refresh();
    // As on the first page, the pie is redrawn only when visible, and after its rows have been
    // loaded.
    if (cxPage4->currentIndex() == 1)
        setTab4Chart();
}

void TF_Spxsph::btnSearch5Click()
{
    db::Params ps;
    openQuerySql(q("Q_Xsph7"), stats::spxsphSql(stats::XsphPage::SlowSellers, filter(SlowPage), ps), ps);
    cxGrid5->refresh();
}

// Redraws from the rows already loaded, without a query. The chart is cleared before the
// visibility test, so choosing profit when xslr is hidden leaves an empty chart instead of the
// previous figures. Only the pie sets kind and marks; bars use the defaults of Series.
void TF_Spxsph::setTab1Chart()
{
    DBChart_Tjh->clear();
    DBChart_Tjh->setLeftAxisTitle(comNr->currentText());
    chart::Series s;
    if (rBzt->isChecked()) {
        DBChart_Tjh->setLegendVisible(true);
        s.kind = chart::Kind::Pie;
        s.marks = chart::Marks::Percent;
    } else {
        DBChart_Tjh->setLegendVisible(false);
    }
    // a figure the ranking hides from the operator is not drawn either
    if (!cxGrid1->isColumnVisible(contentField(comNr)))
        return;
    DBChart_Tjh->showSeries(s, q("Q_Xsph1"), QStringLiteral("g_name"), contentField(comNr));
}

// Works like setTab1Chart(), but this page has no choice of chart type, so the pie and its legend
// are fixed.
void TF_Spxsph::setTab4Chart()
{
    DBChart4->clear();
    DBChart4->setLegendVisible(true);
    DBChart4->setLeftAxisTitle(comNr4->currentText());
    if (!cxGrid4->isColumnVisible(contentField(comNr4)))
        return;
    DBChart4->showSeries({chart::Kind::Pie, chart::Marks::Percent}, q("Q_Xsph6"), QStringLiteral("gname"),
                         contentField(comNr4));
}

void TF_Spxsph::openGoodsPicker()
{
    // The point below the box's lower left corner is mapped to the form's coordinates because the
    // picker is the form's child. raise() lifts it over the tab pages, its siblings.
    QLineEdit* box = m_goodsBox[page()];
    ui::moveFloatingPanel(goodsPicker, box->mapTo(this, QPoint(0, box->height())));
    goodsPicker->raise();
    goodsPicker->show();
}

// Runs on each key released in a goods box: the picker opens below the box and is narrowed to the
// text typed so far.
void TF_Spxsph::goodsFilter()
{
    openGoodsPicker();
    goodsPicker->filter(m_goodsBox[page()]->text());
}

void TF_Spxsph::btnGoodsSeleClick() { openGoodsPicker(); }

void TF_Spxsph::btnExitClick() { goodsPicker->hide(); }

// Copies the picked name into the active page's goods box and queries that page. cxPageChange()
// also calls it on entering GoodsDetailPage, without the picker being opened, so it must work from
// the picker's current row alone.
void TF_Spxsph::btnOkClick()
{
    const GoodsPicker::Goods g = goodsPicker->pick();
    const Page p = page();
    m_goodsBox[p]->setText(g.name);
    // Only the detail page shows the goods' data. If the name is empty, the query below clears
    // these labels again. The specification label takes its text from the picker's author field.
    if (p == GoodsDetailPage) {
        g_sn->setText(g.sn);
        g_name->setText(g.name);
        dw_name->setText(g.unit);
        gg_name->setText(g.author);
    }
    query(p);
}

void TF_Spxsph::presetClick(lists::Preset preset) { m_period[page()]->applyPreset(preset); }

// Prints the rows already in the active page's data set; no query is run. The case for the page
// chooses title, columns and data set, while dates and warehouse come from the page's controls.
void TF_Spxsph::btn_PrinClick()
{
    const Page p = page();
    lists::ListPrint pr;
    pr.date1 = m_period[p]->beginText();
    pr.date2 = m_period[p]->endText();
    // For quantities and amounts, 14 wide unless told otherwise. The rates lrl and zzbl call
    // printNumber directly, without the final true.
    const auto sum = [&](const QString& caption, const char* field, double width = 14) {
        return lists::printNumber(caption, QLatin1String(field), width, true);
    };
    // The same three pages as in filter(). The others get a null combo and so no warehouse line.
    const ui::ComboBoxSn* combo = p == RankPage ? comCk : p == ClassPage ? comCk2 : p == SlowPage ? comCk5 : nullptr;
    if (combo) {
        pr.extraLine = QStringLiteral("统计仓库：[ckName]");
        pr.vars << qMakePair(QStringLiteral("ckName"), combo->currentText().trimmed());
    }
    // Every case has to set this, as it is dereferenced after the switch without a test.
    db::DataSet* rows = nullptr;
    switch (p) {
    case RankPage:
        pr.title = QStringLiteral("商品销售排行统计");
        pr.columns = {lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                      lists::printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 30),
                      sum(QStringLiteral("销售数量"), "xssl"),
                      sum(QStringLiteral("总销售金额"), "xsje"),
                      sum(QStringLiteral("利润"), "xslr"),
                      lists::printNumber(QStringLiteral("总利润率(%)"), QStringLiteral("lrl"), 12)};
        rows = &q("Q_Xsph1");
        break;
    case ClassPage:
        pr.title = QStringLiteral("商品销售统计排行");
        pr.columns = {lists::printLineNo(),
                      lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                      lists::printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 28),
                      lists::printText(QStringLiteral("商品分类"), QStringLiteral("gc_name"), 14),
                      sum(QStringLiteral("销售数量"), "xssl", 12),
                      sum(QStringLiteral("总销售金额"), "xsje", 12),
                      sum(QStringLiteral("利润"), "xslr", 12),
                      lists::printNumber(QStringLiteral("总利润率(%)"), QStringLiteral("lrl"), 11)};
        rows = &q("Q_Xsph2");
        break;
    case GoodsDetailPage: {
        pr.headLine = QStringLiteral("商品编号：[gSn]    商品名称：[gName]    单位：[dwName]    规格型号：[ggName]");
        pr.vars << qMakePair(QStringLiteral("gSn"), g_sn->text()) << qMakePair(QStringLiteral("gName"), g_name->text())
                << qMakePair(QStringLiteral("dwName"), dw_name->text()) << qMakePair(QStringLiteral("ggName"), gg_name->text());
        // The sub-tab decides the layout: only the customer list has profit and margin. Each name
        // in vars must match its bracketed placeholder, such as gSn for [gSn].
        const int sub = cxPage3->currentIndex();
        if (sub == ByCustomer) {
            pr.title = QStringLiteral("按客户名称统计");
            pr.columns = {lists::printText(QStringLiteral("客户名称"), QStringLiteral("khname"), 30),
                          sum(QStringLiteral("销售数量"), "xssl"),
                          sum(QStringLiteral("销售金额"), "xsje"),
                          sum(QStringLiteral("利润"), "xslr"),
                          lists::printNumber(QStringLiteral("毛利率(%)"), QStringLiteral("lrl"), 12)};
            rows = &q("Q_Xsph5");
        } else {
            // one layout for both, its heading and data set switched
            pr.title = QStringLiteral("[title]");
            pr.vars << qMakePair(QStringLiteral("title"),
                                 sub == ByType ? QStringLiteral("按客户类型统计") : QStringLiteral("按所属地区统计"));
            pr.columns = {lists::printText(sub == ByType ? QStringLiteral("客户类型") : QStringLiteral("所属地区"), QStringLiteral("kt_name"), 30),
                          sum(QStringLiteral("消费数量"), "xssl"),
                          sum(QStringLiteral("消费金额"), "xsje")};
            rows = &q(sub == ByType ? "Q_Xsph3" : "Q_Xsph4");
        }
        break;
    }
    case CustomerPage:
        pr.title = QStringLiteral("商品销售客户排行统计");
        pr.columns = {lists::printText(QStringLiteral("商品编号"), QStringLiteral("gsn"), 14),
                      lists::printText(QStringLiteral("商品名称"), QStringLiteral("gname"), 26),
                      lists::printText(QStringLiteral("客户名称"), QStringLiteral("khname"), 20),
                      sum(QStringLiteral("销售数量"), "xssl", 12),
                      sum(QStringLiteral("销售金额"), "xsje", 12),
                      sum(QStringLiteral("利润"), "xslr", 12),
                      lists::printNumber(QStringLiteral("总利润率(%)"), QStringLiteral("lrl"), 11)};
        rows = &q("Q_Xsph6");
        break;
    case SlowPage:
        pr.title = QStringLiteral("商品销售排行统计");
        pr.columns = {lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                      lists::printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 30),
                      sum(QStringLiteral("采购数量"), "cgsl", 12),
                      sum(QStringLiteral("销售数量"), "xssl", 12),
                      sum(QStringLiteral("当前库存"), "g_kc", 12),
                      lists::printNumber(QStringLiteral("周转比率(%)"), QStringLiteral("zzbl"), 12)};
        rows = &q("Q_Xsph7");
        break;
    }
    lists::printList(pr, *rows, this);
}

// Exports the grid of the active page, and on the detail page that of its visible sub-tab.
// RankPage and CustomerPage export their table even while the chart is showing.
void TF_Spxsph::btn_ExportClick()
{
    ui::DataGrid* grid = nullptr;
    switch (page()) {
    case RankPage: grid = cxGrid1; break;
    case ClassPage: grid = cxGrid2; break;
    case GoodsDetailPage: grid = cxPage3->currentIndex() == ByType ? cxGrid31 : cxPage3->currentIndex() == ByRegion ? cxGrid32 : cxGrid33; break;
    case CustomerPage: grid = cxGrid4; break;
    case SlowPage: grid = cxGrid5; break;
    }
    lists::exportGrid(*grid, false, this);
}
