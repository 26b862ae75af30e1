// The point-of-sale ranking window: its three pages, activation, page switches and rights.
// Searches, charts, the class panel, print and export are in tf_posxs_ph_actions.cpp.
#include "retail/tf_posxs_ph.h"

#include "foundation/lists/listmech.h"
#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Posxs_Ph* F_Posxs_Ph = nullptr;

namespace {

using posxsph::rankQuery;

// A number as stored, summed in the footer (the cashier page shows plain numbers).
ui::ColumnSpec plainCol(const QString& field, const QString& caption, bool summed)
{
    // Starts from the shared number column and overrides its footer, so a caller chooses between a
    // sum and no summary at all.
    ui::ColumnSpec c = lists::numberCol(field, caption);
    c.numeric = true;
    c.summary = summed ? ui::Summary::Sum : ui::Summary::None;
    return c;
}

// The three pages differ in their code and name fields, while sl, zje, lr and lrl are the same for
// all of them. applyRights counts on that when it hides columns by name on every grid.
QList<ui::ColumnSpec> rankColumns(const QString& snField, const QString& snCaption, const QString& nameField,
                                  const QString& nameCaption, bool formatted)
{
    using namespace lists;
    QList<ui::ColumnSpec> cols{countCol(snField, snCaption, QStringLiteral("记录数："), 110),
                               textCol(nameField, nameCaption, 200)};
    if (formatted) {
        ui::ColumnSpec rate = qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false);
        cols << qtyCol(QStringLiteral("sl"), QStringLiteral("销售数量")) << moneyCol(QStringLiteral("zje"), QStringLiteral("总销售额"))
             << moneyCol(QStringLiteral("lr"), QStringLiteral("利润")) << rate;
    } else {
        // The margin is the one figure left without a total here: rows of 20% and 30% would add up
        // to 50, which is the margin of nothing.
        cols << plainCol(QStringLiteral("sl"), QStringLiteral("销售数量"), true)
             << plainCol(QStringLiteral("zje"), QStringLiteral("总销售额"), true)
             << plainCol(QStringLiteral("lr"), QStringLiteral("利润"), true)
             << plainCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false);
    }
    return cols;
}

} // namespace

// Builds one ranking page and stores its widgets in the member arrays at index p. The caller
// supplies only the condition box that differs from page to page. The constructor calls it once
// for each Page value, and the rest of the class then reaches the widgets through those arrays.
QWidget* TF_Posxs_Ph::makePage(Page p, QWidget* condition)
{
    using namespace lists;
    // Object names count from 1 while pages count from 0, so page 0 gets cxPage1 and comXsnr1.
    const QString n = QString::number(p + 1);
    auto* page = new QWidget(this);
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    m_period[p] = new PeriodBar(QStringLiteral("tdate%11").arg(n), QStringLiteral("tdate%12").arg(n),
                                QStringLiteral("btnMenu") + n, page);
    m_period[p]->setCaption(QStringLiteral("查询日期："));
    m_period[p]->setLastMonthEndsYesterday(true);
    bar->addWidget(m_period[p]);
    // The caller created this box under the window. Once the bar joins the page's layout, Qt makes
    // the box a child of the page, which then owns it.
    bar->addWidget(condition);
    auto* search = addButton(page, bar, QStringLiteral("btnSearch") + n, QStringLiteral("查询(F2)"));
    // The goods page's print, export and exit buttons carry no number, while the other pages
    // append theirs: btn_Prin, btn_Prin2, btn_Prin3.
    const QString suffix = p == GoodsPage ? QString() : n;
    m_print[p] = addButton(page, bar, QStringLiteral("btn_Prin") + suffix, QStringLiteral("打印"));
    auto* exp = addButton(page, bar, QStringLiteral("btn_Export") + suffix, QStringLiteral("导出"));
    auto* exit = addButton(page, bar, QStringLiteral("btn_Exit") + suffix, QStringLiteral("退出"));
    bar->addStretch();
    lay->addLayout(bar);

    m_inner[p] = new QTabWidget(page);
    m_inner[p]->setObjectName(QStringLiteral("cxPage") + n);
    // Indexed by p, like the chart names and titles further down, so the entries must stay in the
    // order of the Page values.
    static const char* const grids[] = {"cxGrid1", "cxGrid2", "cxGrid3"};
    m_grid[p] = new ui::DataGrid(m_inner[p]);
    m_grid[p]->setObjectName(QLatin1String(grids[p]));
    switch (p) {
    case GoodsPage:
        m_grid[p]->setColumns(rankColumns(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("gname"),
                                          QStringLiteral("商品名称"), true));
        break;
    case CashierPage:
        m_grid[p]->setColumns(rankColumns(QStringLiteral("a_sn"), QStringLiteral("操作员编号"), QStringLiteral("a_name"),
                                          QStringLiteral("操作员姓名"), false));
        break;
    case ClassPage:
        m_grid[p]->setColumns(rankColumns(QStringLiteral("gc_sn"), QStringLiteral("类别编号"), QStringLiteral("gcname"),
                                          QStringLiteral("类别名称"), true));
        break;
    }
    // The grid stays bound to this page's query for the life of the window. formCloseQuery closes
    // the same query, so it must be reached through rankQuery there as well.
    m_grid[p]->setDataSet(&rankQuery(p));
    // The table has to be added before the chart: the cxPage1Change family takes index 1 to be the
    // chart, and the resets go back to index 0 for the table.
    m_inner[p]->addTab(m_grid[p], QStringLiteral("表格显示"));

    auto* chartPage = new QWidget(m_inner[p]);
    auto* chartLay = new QVBoxLayout(chartPage);
    auto* chartBar = new QHBoxLayout;
    chartBar->addWidget(new QLabel(QStringLiteral("显示内容："), chartPage));
    m_content[p] = new QComboBox(chartPage);
    m_content[p]->setObjectName(QStringLiteral("comXsnr") + n);
    // The first entry, total sales, is the default, since formActivate and startPage both return
    // the box to index 0.
    m_content[p]->addItems({QStringLiteral("总销售额"), QStringLiteral("销售数量"), QStringLiteral("销售利润"),
                            QStringLiteral("销售利润率")});
    chartBar->addWidget(m_content[p]);
    m_bar[p] = new QRadioButton(QStringLiteral("柱状显示"), chartPage);
    m_bar[p]->setObjectName(QStringLiteral("rZzt") + n);
    m_pie[p] = new QRadioButton(QStringLiteral("饼状显示"), chartPage);
    m_pie[p]->setObjectName(QStringLiteral("rBzt") + n);
    auto* kinds = new QButtonGroup(chartPage);
    kinds->addButton(m_bar[p]);
    kinds->addButton(m_pie[p]);
    m_bar[p]->setChecked(true);
    chartBar->addWidget(m_bar[p]);
    chartBar->addWidget(m_pie[p]);
    chartBar->addStretch();
    chartLay->addLayout(chartBar);
    static const char* const charts[] = {"DBChart_Spxs", "DBChart_Syy", "DBChart_Lb"};
    static const char* const titles[] = {"商品销售排行", "收银员销售排行", "商品类别销售排行"};
    m_chart[p] = new chart::ChartView(chartPage);
    m_chart[p]->setObjectName(QLatin1String(charts[p]));
    // The titles are Chinese text in narrow strings and need decoding as UTF-8. The object names
    // are plain ASCII, so Latin-1 is enough for them.
    m_chart[p]->setTitle(QString::fromUtf8(titles[p]));
    chartLay->addWidget(m_chart[p], 1);
    m_inner[p]->addTab(chartPage, QStringLiteral("图形显示"));
    lay->addWidget(m_inner[p], 1);

    // The handlers capture p by value because they run long after makePage has returned.
    m_period[p]->setSearch([this, p] { run([this, p] { query(p); }); });
    connect(search, &QPushButton::clicked, this, [this, p] { run([this, p] { query(p); }); });
    connect(m_print[p], &QPushButton::clicked, this, [this, p] { run([this, p] { print(p); }); });
    connect(exp, &QPushButton::clicked, this, [this, p] {
        run([this, p] { lists::exportGrid(*m_grid[p], true, this); });
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    // Connected only after both inner tabs exist, because adding the first tab to an empty
    // QTabWidget already emits currentChanged.
    connect(m_inner[p], &QTabWidget::currentChanged, this, [this, p] {
        run([this, p] {
            if (p == GoodsPage)
                cxPage1Change();
            else if (p == CashierPage)
                cxPage2Change();
            else
                cxPage3Change();
        });
    });
    // This signal also fires when code changes the index, so m_init has to hold back the redraw
    // while a page is being reset.
    connect(m_content[p], &QComboBox::currentIndexChanged, this, [this, p] {
        if (!m_init)
            run([this, p] { setChartValue(p); });
    });
    // clicked comes from the user alone; setChecked does not emit it. The resets can therefore
    // select the bar style without a redraw, and no m_init test is needed.
    for (QRadioButton* r : {m_bar[p], m_pie[p]})
        connect(r, &QRadioButton::clicked, this, [this, p] { run([this, p] { setChartValue(p); }); });
    return page;
}

TF_Posxs_Ph::TF_Posxs_Ph(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Posxs_Ph"));
    setWindowTitle(QStringLiteral("POS 销售排行"));
    resize(1100, 660);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));

    auto* goodsCond = new QWidget(this);
    auto* goodsLay = new QHBoxLayout(goodsCond);
    goodsLay->setContentsMargins(0, 0, 0, 0);
    goodsLay->addWidget(new QLabel(QStringLiteral("商品名称："), goodsCond));
    tKey = new QLineEdit(goodsCond);
    tKey->setObjectName(QStringLiteral("tKey"));
    tKey->setMaxLength(32);
    tKey->setPlaceholderText(QStringLiteral("回车键开始查询"));
    tKey->setToolTip(QStringLiteral("回车键开始查询"));
    ui::installCharFilter(tKey);
    goodsLay->addWidget(tKey);
    cxPage->addTab(makePage(GoodsPage, goodsCond), QStringLiteral("商品销售排行"));

    auto* cashierCond = new QWidget(this);
    auto* cashierLay = new QHBoxLayout(cashierCond);
    cashierLay->setContentsMargins(0, 0, 0, 0);
    cashierLay->addWidget(new QLabel(QStringLiteral("收银员名称："), cashierCond));
    comAdmin = new ui::ComboBoxSn(cashierCond);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    comAdmin->setMinimumWidth(120);
    cashierLay->addWidget(comAdmin);
    cxPage->addTab(makePage(CashierPage, cashierCond), QStringLiteral("收银员销售排行"));

    auto* classCond = new QWidget(this);
    auto* classLay = new QHBoxLayout(classCond);
    classLay->setContentsMargins(0, 0, 0, 0);
    classLay->addWidget(new QLabel(QStringLiteral("类别名称："), classCond));
    // Read-only, because the text is just a label for the choice; the class code itself is kept in
    // m_classCode.
    tsplb = new QLineEdit(allClassesText(), classCond);
    tsplb->setObjectName(QStringLiteral("tsplb"));
    tsplb->setReadOnly(true);
    tsplb->setMaximumWidth(160);
    classLay->addWidget(tsplb);
    cxPage->addTab(makePage(ClassPage, classCond), QStringLiteral("商品类别销售排行"));
    root->addWidget(cxPage, 1);
    root->addWidget(new QLabel(QStringLiteral("说明：查询显示的总金额不包括优惠金额"), this));

    // These names point to the same widgets as the array entries and own nothing themselves. They
    // can be set only after all three makePage calls.
    cxGrid1 = m_grid[GoodsPage];
    cxGrid2 = m_grid[CashierPage];
    cxGrid3 = m_grid[ClassPage];
    DBChart_Spxs = m_chart[GoodsPage];
    DBChart_Syy = m_chart[CashierPage];
    DBChart_Lb = m_chart[ClassPage];

    RzPanel_GClass = new ClassPicker(QStringLiteral("Q_GClass5"), this);
    RzPanel_GClass->setObjectName(QStringLiteral("RzPanel_GClass"));
    RzPanel_GClass->resize(280, 320);
    ui::setFloatingPanel(RzPanel_GClass);

    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    ui::setSearchBox(tKey, [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(tKey, {m_grid[0], m_grid[1], m_grid[2]});
    lists::onClick(tsplb, [this] { tsplbClick(); });
    connect(RzPanel_GClass, &ClassPicker::chosen, this, [this] { run([this] { btnOk2Click(); }); });
    connect(RzPanel_GClass->exitButton(), &QPushButton::clicked, this, [this] { btnExit2Click(); });
    bindKey(Qt::Key_F2, [this] { searchPage(); });
    // Escape works in two steps: while the class panel is open it closes the panel, and only the
    // next press closes the window.
    bindKey(Qt::Key_Escape, [this] {
        if (!RzPanel_GClass->isHidden())
            btnExit2Click();
        else
            close();
    });
}

// Valid because the constructor adds the tabs in the order of the Page values. A tab inserted or
// moved there would make this return the wrong page.
TF_Posxs_Ph::Page TF_Posxs_Ph::page() const { return Page(cxPage->currentIndex()); }

void TF_Posxs_Ph::showPage(Page p) { cxPage->setCurrentIndex(p); }

// Resets the shared conditions and the goods page, then searches that page once. The cashier and
// class pages get their dates and chart settings from startPage when the user opens them.
void TF_Posxs_Ph::formActivate()
{
    // Held through the whole reset. Otherwise moving the content box back to its first entry would
    // redraw the chart before the new search has run.
    m_init = true;
    RzPanel_GClass->hide();
    const QDate today = QDate::currentDate();
    m_period[GoodsPage]->setPeriod(QDate(today.year(), today.month(), 1), today);
    pos::fillCashiers(*comAdmin, true);
    cxPage->setCurrentIndex(GoodsPage);
    m_inner[GoodsPage]->setCurrentIndex(0);
    m_content[GoodsPage]->setCurrentIndex(0);
    m_bar[GoodsPage]->setChecked(true);
    tKey->clear();
    RzPanel_GClass->openClasses();
    // The code and the label describe the same choice and are reset together; changing one alone
    // would show a class other than the one stored.
    m_classCode.clear();
    tsplb->setText(allClassesText());
    run([this] { btnSearch1Click(); });
    m_init = false;
    applyRights();
}

// Closes each page's query and refreshes its grid afterwards, so the grid does not go on showing
// rows its query no longer holds. It returns true on every path and so does not keep the window
// open.
bool TF_Posxs_Ph::formCloseQuery()
{
    RzPanel_GClass->hide();
    for (int p = GoodsPage; p <= ClassPage; ++p) {
        rankQuery(p).close();
        m_grid[p]->refresh();
    }
    return true;
}

// Runs at each switch to the cashier or class page. Dates typed there earlier are replaced by the
// first of this month up to today, while the chosen cashier and class are left alone.
void TF_Posxs_Ph::startPage(Page p)
{
    m_init = true;
    const QDate today = QDate::currentDate();
    m_period[p]->setPeriod(QDate(today.year(), today.month(), 1), today);
    m_content[p]->setCurrentIndex(0);
    m_bar[p]->setChecked(true);
    m_inner[p]->setCurrentIndex(0);
    // Cleared before the query, so that only the control changes above are muted and not what
    // follows the search.
    m_init = false;
    query(p);
}

void TF_Posxs_Ph::cxPageChange()
{
    if (m_init)
        return;
    // The goods page is left out on purpose of this reset: returning to it shows the rows and
    // period it had before.
    if (page() != GoodsPage)
        startPage(page());
}

void TF_Posxs_Ph::cxPage1Change()
{
    // The chart is drawn when its tab comes to the front; going back to the table needs no work.
    // The cashier and class pages follow the same rule with their own inner tabs.
    if (!m_init && m_inner[GoodsPage]->currentIndex() == 1)
        setChartValue1();
}

void TF_Posxs_Ph::cxPage2Change()
{
    if (!m_init && m_inner[CashierPage]->currentIndex() == 1)
        setChartValue2();
}

void TF_Posxs_Ph::cxPage3Change()
{
    if (!m_init && m_inner[ClassPage]->currentIndex() == 1)
        setChartValue3();
}

// Hides sales amount, profit and margin on all three pages, leaving code, name and quantity.
// Passing the flag itself means a later activation can show the columns again.
void TF_Posxs_Ph::applyRights()
{
    for (ui::DataGrid* g : m_grid)
        for (const char* f : {"zje", "lr", "lrl"})
            g->setColumnVisible(QLatin1String(f), qxShowSj);
    // Printing is switched off on every page along with the amounts.
    for (QPushButton* b : m_print)
        b->setEnabled(qxShowSj);
}
