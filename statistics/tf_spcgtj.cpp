/*
 * Runs a purchase statistics form with four tabs: purchase rows, sums per goods, sums per class,
 * and a chart of the class sums. One search method serves them all: it joins the search bar with
 * any conditions left by the advanced dialog and opens only the dataset of the current tab.
 * Changing tabs therefore searches again, except during activation. The class table and the chart
 * read the same dataset. Printing, export and document preview also choose their source by the
 * current tab.
 */
#include "statistics/tf_spcgtj.h"

#include "foundation/lists/listmech.h"
#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/class_chart.h"
#include "foundation/lists/listparts.h"
#include "statistics/purchase_lists.h"
#include "statistics/tf_spcgtj_cx.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

TF_Spcgtj* F_Spcgtj = nullptr;

namespace {
using dmq::q;
} // namespace

// Builds the bars, the grids, the chart page and the class picker, and connects the signals after
// the widgets they use exist.
TF_Spcgtj::TF_Spcgtj(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace stats;
    setObjectName(QStringLiteral("TF_Spcgtj"));
    setWindowTitle(QStringLiteral("商品采购统计"));
    resize(1180, 680);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_period = addPeriodBar(this, bar, QStringLiteral("采购时间："));
    tsplb = addClassBox(this, bar, QStringLiteral("tsplb"));
    tName = addKeyBox(this, bar, QStringLiteral("商品名称或编号："), QStringLiteral("tName"));
    btnSearch1 = addButton(this, this, bar, QStringLiteral("btnSearch1"), QStringLiteral("统计(F2)"),
                           [this] { btnSearch1Click(); });
    ui::setSearchBox(tName, [this] { run([this] { btnSearch1Click(); }); });
    root->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_Search1 = addButton(this, this, tools, QStringLiteral("btn_Search1"), QStringLiteral("高级查找"),
                            [this] { btn_Search1Click(); });
    btn_ChaKan = addButton(this, this, tools, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"),
                           [this] { btn_ChaKanClick(); });
    // endToolRow yields the print button first and the export button second, the same order as the
    // two callbacks; swapping one without the other would cross the buttons.
    std::tie(btn_Prin, btn_Export) =
        endToolRow(this, this, tools, QString(), [this] { btn_PrinClick(); }, [this] { btn_ExportClick(); });
    root->addLayout(tools);

    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxGrid1 = makeGrid(cxPage, QStringLiteral("cxGrid1"), q("Q_GList10"),
                       purchaseRowColumns(
                           {labelCol(QStringLiteral("gl_djh"), QStringLiteral("单号"), QStringLiteral("合计数："), 120),
                            numberCol(QStringLiteral("gl_kdrq"), QStringLiteral("日期"), 90),
                            textCol(QStringLiteral("ghs_name"), QStringLiteral("供货商"), 130),
                            textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
                            textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                            textCol(QStringLiteral("ck_name"), QStringLiteral("仓库"), 80)}),
                       true);
    cxGrid2 = makeGrid(cxPage, QStringLiteral("cxGrid2"), q("Q_GHZ"), purchaseGoodsColumns(), true);
    // Q_GHZ2 feeds this grid and also the chart, so opening it once serves both tabs.
    cxGrid3 = makeGrid(cxPage, QStringLiteral("cxGrid3"), q("Q_GHZ2"),
                       {textCol(QStringLiteral("gcname"), QStringLiteral("类别名称"), 160),
                        qtyCol(QStringLiteral("sl"), QStringLiteral("采购数量"), false),
                        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("zje"), QStringLiteral("总采购额"))}, true);
    lists::searchLandsOnCode(tName, {cxGrid1, cxGrid2, cxGrid3});
    // The tab order must match the Page values, because page() casts the tab index to Page.
    cxPage->addTab(cxGrid1, QStringLiteral("商品采购明细表"));
    cxPage->addTab(cxGrid2, QStringLiteral("商品采购汇总表"));
    cxPage->addTab(cxGrid3, QStringLiteral("商品采购分类统计表"));
    // The callback draws from the rows already in Q_GHZ2 and runs no query.
    const ClassChartPage chartPage = makeClassChartPage(this, cxPage, [this] { setChartValue(); });
    rZxt = chartPage.rZxt;
    rBzt = chartPage.rBzt;
    DBChart_Tjh = chartPage.chart;
    cxPage->addTab(chartPage.page, QStringLiteral("商品采购额分类图表显示"));
    root->addWidget(cxPage, 1);

    // Works on Q_GClass5, the dataset that formCloseQuery closes by the same name.
    classPicker = new ClassPicker(QStringLiteral("Q_GClass5"), this);
    classPicker->resize(280, 320);
    ui::setFloatingPanel(classPicker);
    popupMenu = addExportMenu(this, {cxGrid1, cxGrid2, cxGrid3}, [this] { btn_ExportClick(); });

    m_period->setSearch([this] { run([this] { btnSearch1Click(); }); });
    onClick(tsplb, [this] { tsplbClick(); });
    connect(classPicker, &ClassPicker::chosen, this, [this] { run([this] { btnOk2Click(); }); });
    connect(classPicker->exitButton(), &QPushButton::clicked, this, [this] { btnExit2Click(); });
    // Connected after the tabs were added, because the first tab added to a QTabWidget already
    // signals a change, which would start a search from the constructor.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btn_ChaKanClick(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch1Click(); }); });
}

TF_Spcgtj::Page TF_Spcgtj::page() const { return Page(cxPage->currentIndex()); }

// Resets the inputs and loads the detail page. m_init stays up until the end, so the change of tab
// cannot start a second search beside the explicit one.
void TF_Spcgtj::formActivate()
{
    m_init = true;
    // Drops advanced conditions that no search has used yet, so the first query rests on the
    // search bar alone.
    m_filter = {};
    selGhsSn.clear();
    classPicker->hide();
    cxPage->setCurrentIndex(DetailPage);
    m_period->setThisMonth();
    tName->clear();
    tsplb->setText(allClassesText());
    // An empty code goes with the "all classes" text in the box. The two are separate values and
    // have to be changed together.
    m_classCode.clear();
    rZxt->setChecked(true);
    classPicker->openClasses();
    run([this] { btnSearch1Click(); });
    m_init = false;
    // Also sets whether zje is visible in cxGrid3, which setChartValue reads when it draws.
    applyRights();
}

bool TF_Spcgtj::formCloseQuery()
{
    classPicker->hide();
    q("Q_GClass5").close();
    lists::closeGrids({cxGrid1, cxGrid2, cxGrid3});
    return true;
}

// Opens the dataset of the current tab alone; the others keep their old rows until their tab is
// entered.
void TF_Spcgtj::btnSearch1Click()
{
    // Starts from the advanced conditions, then overwrites period, class and text from the search
    // bar. A supplier chosen in the dialog thus narrows the current query together with the class
    // in the box.
    stats::SpcgFilter f = m_filter;
    f.begin = m_period->beginText();
    f.end = m_period->endText();
    f.classCode = m_classCode;
    f.text = tName->text();
    db::Params ps;
    switch (page()) {
    case DetailPage:
        openQuerySql(q("Q_GList10"), stats::spcgtjSql(stats::SpcgPage::Detail, f, ps), ps);
        cxGrid1->refresh();
        break;
    case GoodsPage:
        openQuerySql(q("Q_GHZ"), stats::spcgtjSql(stats::SpcgPage::Goods, f, ps), ps);
        cxGrid2->refresh();
        break;
    // Both tabs need the class sums. The chart is drawn afterwards, as it reads the rows that were
    // just opened.
    case ClassPage:
    case ChartPage:
        openQuerySql(q("Q_GHZ2"), stats::spcgtjSql(stats::SpcgPage::Class, f, ps), ps);
        cxGrid3->refresh();
        if (page() == ChartPage)
            setChartValue();
        break;
    }
    // A confirmed filter serves the one query it asked for.
    m_filter = {};
}

// Draws the class sums with the period in the title. It passes on whether zje is visible in the
// class grid, so the chart can follow the same right as the table.
void TF_Spcgtj::setChartValue()
{
    stats::showClassChart(*DBChart_Tjh, q("Q_GHZ2"),
                          QStringLiteral("分类采购额(") + m_period->beginText() + QStringLiteral("至") +
                              m_period->endText() + QLatin1Char(')'),
                          QStringLiteral("采购额(元)"), rBzt->isChecked(),
                          cxGrid3->isColumnVisible(QStringLiteral("zje")));
}

void TF_Spcgtj::btn_ChaKanClick()
{
    // Only a row of the detail page carries a document number; the sums of the other tabs are not
    // tied to a single document.
    if (page() == DetailPage)
        lists::previewPurchaseDocument(lists::focusedText(*cxGrid1, QStringLiteral("gl_djh")), this);
}

void TF_Spcgtj::btn_ExportClick()
{
    // The chart page has no grid, which leaves the pointer null and makes the export do nothing.
    ui::DataGrid* grid = page() == DetailPage  ? cxGrid1
                         : page() == GoodsPage ? cxGrid2
                         : page() == ClassPage ? cxGrid3
                                               : nullptr;
    if (grid)
        lists::exportGrid(*grid, false, this);
}

// Picks title, columns, footer and dataset by tab. Each case that goes on to printList must set
// rows, because it is dereferenced there; the chart case returns before that.
void TF_Spcgtj::btn_PrinClick()
{
    lists::ListPrint p;
    p.date1 = m_period->beginText();
    p.date2 = m_period->endText();
    db::DataSet* rows = nullptr;
    switch (page()) {
    case DetailPage:
        p.title = QStringLiteral("商品采购统计");
        // This list has thirteen columns whose widths add up to 190, against 121 for the goods
        // list and 60 for the class list, and it is the only one set to landscape.
        p.landscape = true;
        p.dateCaption = QStringLiteral("采购日期：");
        p.columns = {lists::printText(QStringLiteral("单号"), QStringLiteral("gl_djh"), 22),
                     lists::printText(QStringLiteral("日期"), QStringLiteral("gl_kdrq"), 16),
                     lists::printText(QStringLiteral("供货商"), QStringLiteral("ghs_name"), 20),
                     lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     lists::printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 28),
                     lists::printText(QStringLiteral("仓库"), QStringLiteral("ck_name"), 12),
                     lists::printText(QStringLiteral("单位"), QStringLiteral("dw_name"), 7),
                     lists::printText(QStringLiteral("作者"), QStringLiteral("gg_name"), 14),
                     lists::printText(QStringLiteral("出版商"), QStringLiteral("color_name"), 16),
                     lists::printNumber(QStringLiteral("单价"), QStringLiteral("gl_dj"), 10),
                     lists::printNumber(QStringLiteral("数量"), QStringLiteral("gl_sl"), 9),
                     lists::printNumber(QStringLiteral("总金额"), QStringLiteral("gl_zje"), 12),
                     lists::printText(QStringLiteral("经办人"), QStringLiteral("u_name"), 10)};
        p.footer = QStringLiteral("记录数：[rows]    数量合计：") + lists::sumOf(QStringLiteral("gl_sl")) +
                   QStringLiteral("    金额合计：") + lists::sumOf(QStringLiteral("gl_zje"));
        rows = &q("Q_GList10");
        break;
    case GoodsPage:
        p.title = QStringLiteral("商品采购汇总表");
        // The field names belong to Q_GHZ and differ from those of the detail list: gname here,
        // g_name there. Columns cannot be copied between the cases unchanged.
        p.columns = {lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     lists::printText(QStringLiteral("商品名称"), QStringLiteral("gname"), 28),
                     lists::printNumber(QStringLiteral("数量"), QStringLiteral("sl"), 10),
                     lists::printNumber(QStringLiteral("总金额"), QStringLiteral("zje"), 12),
                     lists::printText(QStringLiteral("单位"), QStringLiteral("dwname"), 7),
                     lists::printText(QStringLiteral("作者"), QStringLiteral("ggname"), 14),
                     lists::printText(QStringLiteral("出版商"), QStringLiteral("colorname"), 16),
                     lists::printText(QStringLiteral("供货商"), QStringLiteral("ghsname"), 20)};
        p.footer = QStringLiteral("共[rows]条记录    总数量：") + lists::sumOf(QStringLiteral("sl")) +
                   QStringLiteral("    总金额：") + lists::sumOf(QStringLiteral("zje"));
        rows = &q("Q_GHZ");
        break;
    case ClassPage:
        p.title = QStringLiteral("商品采购分类汇总表");
        p.columns = {lists::printText(QStringLiteral("类别名称"), QStringLiteral("gcname"), 30),
                     lists::printNumber(QStringLiteral("采购数量"), QStringLiteral("sl"), 14),
                     lists::printNumber(QStringLiteral("总采购额"), QStringLiteral("zje"), 16)};
        p.footer = QStringLiteral("共[rows]条记录    总数量：") + lists::sumOf(QStringLiteral("sl")) +
                   QStringLiteral("    总金额：") + lists::sumOf(QStringLiteral("zje"));
        rows = &q("Q_GHZ2");
        break;
    case ChartPage:
        return;
    }
    lists::printList(p, *rows, this);
}

// Asks for advanced conditions and searches with them at once; the class and chart tabs do not
// offer this.
void TF_Spcgtj::btn_Search1Click()
{
    if (page() != DetailPage && page() != GoodsPage)
        return;
    // Cleared first, so that a "1" left by an earlier dialog is not taken for a confirmation of
    // this one.
    dlgResult.clear();
    TF_Spcgtj_Cx* d = ui::keptForm(F_Spcgtj_Cx);
    d->showModal();
    if (dlgResult != QLatin1String("1"))
        return;
    m_filter = {};
    // The supplier code comes through the shared selGhsSn, not from the dialog object; the typed
    // supplier text is passed along separately.
    m_filter.supplier = selGhsSn;
    m_filter.supplierText = replaceSqlChars(d->tGhs->text().trimmed());
    const QString user = d->comUser->currentText();
    // The "all" entries of the dialog become empty strings, so an empty field means no condition.
    // "所有业务员" gives an empty salesperson here.
    m_filter.salesperson = user == QStringLiteral("所有业务员") ? QString() : user;
    const QString kind = d->comDj->currentText();
    // "退货单" becomes "ct" and "进货单" becomes "cj"; any other entry leaves the kind empty, so a new
    // entry in the box needs its own case.
    m_filter.kind = kind == QStringLiteral("进货单")   ? QStringLiteral("cj")
                    : kind == QStringLiteral("退货单") ? QStringLiteral("ct")
                                                       : QString();
    const QString ck = d->comCk->currentSn();
    // The warehouse box marks its "no choice" entry with the code -1, which is turned into the
    // same empty value.
    m_filter.warehouse = ck == QLatin1String("-1") ? QString() : ck;
    // This call also clears m_filter, so a later F2 or a change of tab goes back to the search bar
    // alone.
    btnSearch1Click();
}

// Each change of tab queries again, since a search fills only the tab that was current at the
// time.
void TF_Spcgtj::cxPageChange()
{
    if (!m_init)
        btnSearch1Click();
}

// Moving to a different tab also runs its search through currentChanged; naming the current tab
// changes nothing.
void TF_Spcgtj::showPage(Page p) { cxPage->setCurrentIndex(p); }

void TF_Spcgtj::tsplbClick()
{
    // Opens the picker right under the class box, in the coordinates of the form that is its
    // parent.
    ui::moveFloatingPanel(classPicker, tsplb->mapTo(this, QPoint(0, tsplb->height())));
    classPicker->raise();
    classPicker->show();
}

// Takes over the chosen class. The name is only for display; the code kept in m_classCode is what
// the search uses, so it must be stored before the search starts.
void TF_Spcgtj::btnOk2Click()
{
    tsplb->setText(classPicker->tree()->currentName());
    m_classCode = classPicker->tree()->currentCode();
    classPicker->hide();
    btnSearch1Click();
}

void TF_Spcgtj::btnExit2Click() { classPicker->hide(); }

// Unlike a search condition tied to one tab, the period applies to all four, so no check of the
// page is needed.
void TF_Spcgtj::presetClick(lists::Preset preset) { m_period->applyPreset(preset); }

// Applies the cost right and the tax setting to the three grids; the chart takes its share from
// cxGrid3.
void TF_Spcgtj::applyRights()
{
    const bool cost = qxShowCbj;
    const bool tax = checkParaQx(csHs, QStringLiteral("cj"));
    stats::applyPurchaseRowRights(*cxGrid1, cost, tax);
    stats::applyPurchaseGoodsRights(*cxGrid2, cost, tax);
    // the class summary has the goods summary's money columns
    stats::applyPurchaseGoodsRights(*cxGrid3, cost, tax);
    // The printed columns are fixed lists with prices and totals, not cut down to what the grid
    // shows, so the button as a whole has to depend on the cost right.
    btn_Prin->setEnabled(cost);
}
