/*
 * Builds and runs the financial statements window: parties' balances with their ledger rows, a
 * business statement with the entries behind a chosen line, a balance sheet, and pie and monthly
 * charts. A query goes into a named data set of the data module, which is then attached to a grid
 * or chart and also feeds export and print. The business statement, the balance sheet and the pies
 * first have their builder fill a work table, which openScratch then reads for the logged-in
 * operator. The flag m_activating is raised while code itself changes tabs, rows or buttons, so
 * that the signal handlers do not start a second query. Closing detaches the grids, closes the
 * data sets and empties the work table.
 */
#include "accounts/tf_cwbb.h"
#include "accounts/dialog_buttons.h"
#include "accounts/grid_formats.h"
#include "accounts/period_row.h"
#include "accounts/tf_cwbb_build.h"

#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/period_menu.h"
#include "foundation/textutil.h"
#include "platform/chart/chart.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TF_Cwbb* F_Cwbb = nullptr;

namespace {
// The grid's money format stands in for "￥,0.00;-￥,0.00".
using acctfmt::kMoney;
// The name that ties a layout to its rows: preview passes it both to makeListLayout and to
// setDataSet, and the two must agree for the bands to find their data.
const QString kSet = QStringLiteral("frxDBDataset1");


// The parent owns the returned grid, so callers keep a plain pointer and never delete it.
ui::DataGrid* grid(QWidget* parent, const QString& name, const QList<ui::ColumnSpec>& cols)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns(cols);
    // Rows keep the order of the statement until the operator sorts by a heading.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return g;
}

// A closed data set counts as having no rows. The active test comes first, so isEmpty is asked
// only of an open one.
bool hasRows(db::DataSet& ds) { return ds.active() && !ds.isEmpty(); }

// Generates a list layout from the columns, adjusts its summary band, then binds variables and
// rows and shows it. Names in square brackets in the subtitle, such as [date1], take their values
// from vars under the same name. An empty totalLabel together with empty sumLabels drops the
// summary band altogether; sumLabels maps a field name to the words put before that field's sum.
void preview(QWidget* parent, db::DataSet& ds, const QString& title, const QList<report::ListColumn>& cols,
             const QString& subtitle, const QHash<QString, QString>& vars, const QString& totalLabel,
             const QHash<QString, QString>& sumLabels = {})
{
    report::Template t = report::makeListLayout(title, cols, kSet, false, subtitle);
    for (auto& page : t.pages) {
        for (auto& band : page.bands)
            if (band.type == report::Band::Summary)
                for (auto& o : band.objects) {
                    // Only an object whose whole text is the generated caption is renamed. Sum
                    // expressions are recognised further down by the quoted field name they
                    // contain, so k_yfje does not match a longer name that merely includes it.
                    if (o.text == QStringLiteral("合计"))
                        o.text = totalLabel;
                    // A total named in the footer: "应付合计：" before the sum of k_yfje.
                    for (auto it = sumLabels.begin(); it != sumLabels.end(); ++it)
                        if (o.text.contains(QStringLiteral("\"%1\"").arg(it.key())))
                            o.text = it.value() + o.text;
                }
        // A statement of captions and amounts has no totals row.
        if (totalLabel.isEmpty() && sumLabels.isEmpty())
            page.bands.erase(std::remove_if(page.bands.begin(), page.bands.end(),
                                            [](const report::Band& b) { return b.type == report::Band::Summary; }),
                             page.bands.end());
    }
    report::Report rep;
    rep.setTemplate(t);
    for (auto it = vars.begin(); it != vars.end(); ++it)
        rep.setVariable(it.key(), it.value());
    rep.setDataSet(kSet, &ds);
    rep.showPreview(parent);
}

// The position in this list is the chart number used throughout: 0 and 1 are the pies, 2 and 3 the
// monthly charts. The tree items are created in the same order and showChart and btnTjClick test
// these numbers, so reordering the list means changing them as well.
const QStringList kChartItems = {QStringLiteral("收入类饼图"), QStringLiteral("支出类饼图"), QStringLiteral("按月的利润图"),
                                 QStringLiteral("按月的费用图")};
} // namespace

// Widgets are created and filled first and the signals connected at the end. Adding the first tab,
// filling the filter box and checking a radio button all emit change signals, which would
// otherwise run queries during construction. No data is loaded here; formActivate does that.
TF_Cwbb::TF_Cwbb(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cwbb"));
    setWindowTitle(QStringLiteral("财务报表管理"));
    resize(1024, 680);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* bExport = addRowButton(this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    auto* bPrin = addRowButton(this, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    auto* bExit = addRowButton(this, tools, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    tools->addStretch();
    root->addLayout(tools);
    m_page = new QTabWidget(this);
    m_page->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(m_page, 1);

    // The two date editors are handed over by reference, so addPeriodRow sets the members
    // themselves. The preset callback carries only the preset's number; setPeriodPreset finds out
    // from the current tab which pair of dates to change.
    auto periodRow = [this](QWidget* tab, QBoxLayout* row, ui::DateEdit*& from, ui::DateEdit*& to, const QString& n) {
        addPeriodRow(tab, row, QStringLiteral("查询日期："), n, from, to,
                     [this](int i) { run([this, i] { setPeriodPreset(i); }); });
    };

    // 应收应付表.
    auto* tab1 = new QWidget(m_page);
    auto* l1 = new QVBoxLayout(tab1);
    auto* bar1 = new QHBoxLayout;
    bar1->addWidget(new QLabel(QStringLiteral("输入单位相关信息进行查找："), tab1));
    m_key = new QLineEdit(tab1);
    m_key->setObjectName(QStringLiteral("tKey"));
    ui::installCharFilter(m_key);
    bar1->addWidget(m_key, 1);
    auto* bSearch1 = addRowButton(tab1, bar1, QStringLiteral("btnSearch1"), QStringLiteral("查询"));
    bar1->addStretch();
    l1->addLayout(bar1);
    // Receivable and payable amounts have separate columns with separate sums, because one list
    // holds both customers and suppliers and a single total would mix the two directions.
    m_grid1 = grid(tab1, QStringLiteral("cxGrid1View"),
                   {{QStringLiteral("dw_name"), QStringLiteral("往来单位"), QString(), true, 260, ui::Summary::Count},
                    {QStringLiteral("dw_type"), QStringLiteral("单位类型"), QString(), true, 90},
                    {QStringLiteral("ysje"), QStringLiteral("我方应收金额"), kMoney, true, 130, ui::Summary::Sum, true},
                    {QStringLiteral("yfje"), QStringLiteral("我方应付金额"), kMoney, true, 130, ui::Summary::Sum, true}});
    l1->addWidget(m_grid1, 1);
    auto* bar2 = new QHBoxLayout;
    bar2->addWidget(new QLabel(QStringLiteral("应收应付明细："), tab1));
    m_dwName = new QLabel(tab1);
    m_dwName->setObjectName(QStringLiteral("lblDw"));
    m_dwName->setMinimumWidth(160);
    m_dwName->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    bar2->addWidget(m_dwName);
    periodRow(tab1, bar2, m_d11, m_d12, QStringLiteral("1"));
    bar2->addWidget(new QLabel(QStringLiteral("单据过滤："), tab1));
    m_filter = new QComboBox(tab1);
    m_filter->setObjectName(QStringLiteral("comDjgl"));
    // btnSearch2Click goes by the index, not the text: 0 adds no condition, 1 keeps rows with a
    // difference between due and paid, 2 keeps settled ones. A new entry belongs at the end, or
    // the tests there must follow.
    m_filter->addItems({QStringLiteral("所有单据"), QStringLiteral("仅欠款单据"), QStringLiteral("不欠款的单据")});
    bar2->addWidget(m_filter);
    auto* bSearch2 = addRowButton(tab1, bar2, QStringLiteral("btnSearch2"), QStringLiteral("查询"));
    auto* bPrinMx = addRowButton(tab1, bar2, QStringLiteral("btn_PrinMx"), QStringLiteral("打印明细"));
    bar2->addStretch();
    l1->addLayout(bar2);
    m_grid2 = grid(tab1, QStringLiteral("cxGrid2View"),
                   {{QStringLiteral("k_rq"), QStringLiteral("日期"), QString(), true, 90, ui::Summary::Count},
                    {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130},
                    {QStringLiteral("k_djtxt"), QStringLiteral("内容摘要"), QString(), true, 100},
                    {QStringLiteral("k_yfje"), QStringLiteral("应付金额"), kMoney, true, 110, ui::Summary::Sum, true},
                    {QStringLiteral("k_sfje"), QStringLiteral("实付金额"), kMoney, true, 110, ui::Summary::Sum, true},
                    {QStringLiteral("a_name"), QStringLiteral("操作员")},
                    {QStringLiteral("u_name"), QStringLiteral("经办人")},
                    {QStringLiteral("k_note"), QStringLiteral("备注"), QString(), true, 200}});
    l1->addWidget(m_grid2, 1);
    m_page->addTab(tab1, QStringLiteral("应收应付表"));

    // 经营情况表.
    auto* tab2 = new QWidget(m_page);
    auto* l2 = new QVBoxLayout(tab2);
    auto* bar3 = new QHBoxLayout;
    periodRow(tab2, bar3, m_d21, m_d22, QStringLiteral("2"));
    auto* bSearch3 = addRowButton(tab2, bar3, QStringLiteral("btnSearch3"), QStringLiteral("查询(F2)"));
    bar3->addStretch();
    l2->addLayout(bar3);
    m_grid3 = grid(tab2, QStringLiteral("cxGrid3View"),
                   {{QStringLiteral("ts_note"), QStringLiteral("科目名称"), QString(), true, 220},
                    {QStringLiteral("ts_dj"), QStringLiteral("发生金额"), kMoney, true, 140, ui::Summary::None, true},
                    {QStringLiteral("ts_zje"), QStringLiteral("累计金额"), kMoney, true, 140, ui::Summary::None, true}});
    l2->addWidget(m_grid3, 3);
    auto* detailTitle = new QLabel(QStringLiteral("经营情况明细表"), tab2);
    detailTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l2->addWidget(detailTitle);
    // The column names are the aliases rq, sm, je, djh, uname and note, which both detail queries
    // of businessRowClick produce. That lets one grid show ledger rows and income or expense
    // entries alike.
    m_grid4 = grid(tab2, QStringLiteral("cxGrid4View"),
                   {{QStringLiteral("rq"), QStringLiteral("日期"), QString(), true, 90, ui::Summary::Count},
                    {QStringLiteral("sm"), QStringLiteral("说明"), QString(), true, 120},
                    {QStringLiteral("je"), QStringLiteral("金额"), kMoney, true, 110, ui::Summary::Sum, true},
                    {QStringLiteral("djh"), QStringLiteral("单据号"), QString(), true, 130},
                    {QStringLiteral("uname"), QStringLiteral("经办人")},
                    {QStringLiteral("note"), QStringLiteral("备注"), QString(), true, 200}});
    l2->addWidget(m_grid4, 2);
    m_page->addTab(tab2, QStringLiteral("经营情况表"));

    // 资产负债表.
    auto* tab3 = new QWidget(m_page);
    auto* l3 = new QVBoxLayout(tab3);
    auto* bar4 = new QHBoxLayout;
    bar4->addWidget(new QLabel(QStringLiteral("资产负债日："), tab3));
    m_d31 = new ui::DateEdit(tab3);
    m_d31->setObjectName(QStringLiteral("tdate31"));
    bar4->addWidget(m_d31);
    m_dayLabel = new QLabel(tab3);
    m_dayLabel->setObjectName(QStringLiteral("lblDay"));
    bar4->addWidget(m_dayLabel);
    auto* bSearch4 = addRowButton(tab3, bar4, QStringLiteral("btnSearch4"), QStringLiteral("查询(F2)"));
    bar4->addStretch();
    l3->addLayout(bar4);
    m_grid5 = grid(tab3, QStringLiteral("cxGrid5View"),
                   {{QStringLiteral("ts_note"), QStringLiteral("科目名称"), QString(), true, 220},
                    {QStringLiteral("ts_zje"), QStringLiteral("期末金额"), kMoney, true, 160, ui::Summary::None, true}});
    l3->addWidget(m_grid5, 1);
    m_page->addTab(tab3, QStringLiteral("资产负债表"));

    // 财务图表.
    auto* tab4 = new QWidget(m_page);
    auto* l4 = new QHBoxLayout(tab4);
    m_tree = new QTreeWidget(tab4);
    m_tree->setObjectName(QStringLiteral("tvChart"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(150);
    for (const QString& s : kChartItems)
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{s}));
    l4->addWidget(m_tree);
    auto* right = new QVBoxLayout;
    // The pie and the month panel share the right-hand column, and one of them is shown at a time:
    // showChart brings up the pie, btnTjClick the panel.
    m_pieChart = new chart::ChartView(tab4);
    m_pieChart->setObjectName(QStringLiteral("chartPie"));
    right->addWidget(m_pieChart, 1);
    m_monthPanel = new QWidget(tab4);
    m_monthPanel->setObjectName(QStringLiteral("pnlMonth"));
    auto* lm = new QVBoxLayout(m_monthPanel);
    lm->setContentsMargins(0, 0, 0, 0);
    auto* bar5 = new QHBoxLayout;
    // Months are padded to two digits because btnTjClick joins the item text to the year: 2024 and
    // March give "2024-03". The index is the month less one, so 0 is January and 11 December.
    auto monthBox = [this](const QString& name) {
        auto* b = new QComboBox(m_monthPanel);
        b->setObjectName(name);
        for (int m = 1; m <= 12; ++m)
            b->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        return b;
    };
    auto yearBox = [this](const QString& name) {
        auto* b = new QSpinBox(m_monthPanel);
        b->setObjectName(name);
        b->setRange(2000, 2100);
        return b;
    };
    m_year1 = yearBox(QStringLiteral("comYear1"));
    m_month1 = monthBox(QStringLiteral("comMonth1"));
    m_year2 = yearBox(QStringLiteral("comYear2"));
    m_month2 = monthBox(QStringLiteral("comMonth2"));
    bar5->addWidget(new QLabel(QStringLiteral("统计月份："), m_monthPanel));
    bar5->addWidget(m_year1);
    bar5->addWidget(new QLabel(QStringLiteral("年"), m_monthPanel));
    bar5->addWidget(m_month1);
    bar5->addWidget(new QLabel(QStringLiteral("月  至"), m_monthPanel));
    bar5->addWidget(m_year2);
    bar5->addWidget(new QLabel(QStringLiteral("年"), m_monthPanel));
    bar5->addWidget(m_month2);
    bar5->addWidget(new QLabel(QStringLiteral("月"), m_monthPanel));
    // Both buttons have the same parent and are therefore mutually exclusive: checking one
    // unchecks the other. Listening to m_rBar alone is enough to learn of either choice.
    m_rBar = new QRadioButton(QStringLiteral("柱状图形"), m_monthPanel);
    m_rBar->setObjectName(QStringLiteral("rBar"));
    m_rLine = new QRadioButton(QStringLiteral("曲线图形"), m_monthPanel);
    m_rLine->setObjectName(QStringLiteral("rLine"));
    m_rBar->setChecked(true);
    bar5->addSpacing(10);
    bar5->addWidget(m_rBar);
    bar5->addWidget(m_rLine);
    auto* bTj = addRowButton(m_monthPanel, bar5, QStringLiteral("btnTj"), QStringLiteral("统计(F2)"));
    bar5->addStretch();
    lm->addLayout(bar5);
    m_monthChart = new chart::ChartView(m_monthPanel);
    m_monthChart->setObjectName(QStringLiteral("chartMonth"));
    lm->addWidget(m_monthChart, 1);
    m_monthPanel->hide();
    right->addWidget(m_monthPanel, 1);
    l4->addLayout(right, 1);
    m_page->addTab(tab4, QStringLiteral("财务图表"));

    // Takes a member function pointer so that the buttons share one path: each click goes through
    // run, the wrapper that also surrounds the other handlers connected here.
    auto wire = [this](QPushButton* b, void (TF_Cwbb::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { run([this, h] { (this->*h)(); }); });
    };
    wire(bExport, &TF_Cwbb::btn_ExportClick);
    wire(bPrin, &TF_Cwbb::btn_PrinClick);
    wire(bSearch1, &TF_Cwbb::btnSearch1Click);
    ui::setSearchBox(m_key, [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(m_key, {m_grid1, m_grid2, m_grid3, m_grid4, m_grid5});
    wire(bSearch2, &TF_Cwbb::btnSearch2Click);
    wire(bPrinMx, &TF_Cwbb::btn_PrinMxClick);
    wire(bSearch3, &TF_Cwbb::btnSearch3Click);
    wire(bSearch4, &TF_Cwbb::btnSearch4Click);
    wire(bTj, &TF_Cwbb::btnTjClick);
    connect(bExit, &QPushButton::clicked, this, &QDialog::close);
    // Moving through the party list reloads the lower grid. The flag is up while btnSearch1Click
    // replaces the list, since that method loads the details itself afterwards.
    connect(m_grid1, &ui::DataGrid::currentRowChanged, this, [this] {
        if (!m_activating)
            run([this] { btnSearch2Click(); });
    });
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_activating)
            run([this] { btnSearch2Click(); });
    });
    // The handler passes on the row number from the signal, and businessRowClick positions the
    // data set by it instead of relying on where the data set stands.
    connect(m_grid3, &ui::DataGrid::currentRowChanged, this, [this](int row) {
        if (!m_activating)
            run([this, row] { businessRowClick(row); });
    });
    // No flag is needed here: itemClicked comes from a mouse click and is not emitted when
    // showChart selects an item by code.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        run([this, item] { showChart(m_tree->indexOfTopLevelItem(item)); });
    });
    connect(m_rBar, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_activating)
            run([this, on] { setBarStyle(on); });
    });
    connect(m_page, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_activating)
            run([this, i] { showPage(i); });
    });
    bindKey(Qt::Key_F2, [this] {
        if (m_page->currentIndex() == 1)
            btnSearch3Click();
        else if (m_page->currentIndex() == 2)
            btnSearch4Click();
    });
}

// These accessors fetch the data sets by name from the data module, so the window owns none of
// them. The code counts on the same name giving the same data set, since one method opens it and
// others read, print or close it. Each name must stay distinct, or one tab's query would replace
// another's rows.
db::DataSet& TF_Cwbb::parties() const { return DM().Q(QStringLiteral("Q_Cwbb1")); }
db::DataSet& TF_Cwbb::partyRows() const { return DM().Q(QStringLiteral("Q_Cwbb2")); }
db::DataSet& TF_Cwbb::business() const { return DM().Q(QStringLiteral("Q_Cwbb3")); }
db::DataSet& TF_Cwbb::businessRows() const { return DM().Q(QStringLiteral("Q_Cwbb4")); }
db::DataSet& TF_Cwbb::balance() const { return DM().Q(QStringLiteral("Q_Cwbb5")); }
db::DataSet& TF_Cwbb::pie() const { return DM().Q(QStringLiteral("Q_ChartCwbb")); }
db::DataSet& TF_Cwbb::monthly() const { return DM().Q(QStringLiteral("Q_ChartCwbb2")); }

// Starts afresh on the first tab with an empty search key and the current month to date: on 15
// March the period runs from 1 to 15 March. The other tabs set their own dates when showPage opens
// them.
void TF_Cwbb::formActivate()
{
    // Returning to the first tab would otherwise emit currentChanged and search once through
    // showPage, then again below. The flag is a plain switch, not a counter, and btnSearch1Click
    // lowers it at its end, so that call has to stay outside the guarded stretch.
    m_activating = true;
    m_key->clear();
    const QDate today = QDate::currentDate();
    m_d11->setDate(QDate(today.year(), today.month(), 1));
    m_d12->setDate(today);
    m_page->setCurrentIndex(0);
    m_activating = false;
    btnSearch1Click();
}

bool TF_Cwbb::formCloseQuery()
{
    // The grids let go of their data sets before these are closed, so none is left attached to a
    // closed one.
    for (ui::DataGrid* g : {m_grid1, m_grid2, m_grid3, m_grid4, m_grid5})
        g->setDataSet(nullptr);
    for (db::DataSet* ds : {&parties(), &partyRows(), &business(), &businessRows(), &balance(), &pie(), &monthly()})
        ds->close();
    // the work table is only scratch: a failure to empty it is shown, the window closes
    run([] { clearTempSpxf(); });
    return true;
}

// Serves both a click on a tab, when the index already matches, and a call from code, when the tab
// is switched first with the flag up so that the signal does not lead back here. Either way the
// page's data is then queried anew.
void TF_Cwbb::showPage(int page)
{
    if (m_page->currentIndex() != page) {
        m_activating = true;
        m_page->setCurrentIndex(page);
        m_activating = false;
    }
    // Entering the second or third tab resets its dates, so a period chosen earlier there does not
    // survive a visit to another tab. The first tab keeps its period, and the chart tab opens on
    // the first pie.
    switch (page) {
    case 0:
        btnSearch1Click();
        break;
    case 1:
        resetBusinessPeriod();
        btnSearch3Click();
        break;
    case 2:
        m_d31->setDate(QDate::currentDate());
        btnSearch4Click();
        break;
    default:
        showChart(0);
    }
}

void TF_Cwbb::resetBusinessPeriod()
{
    const QDate today = QDate::currentDate();
    m_d21->setDate(QDate(today.year(), today.month(), 1));
    m_d22->setDate(today);
}

// Only the first two tabs have a period row, hence no branch for the others. On the first tab the
// dates bound just the detail rows, but btnSearch1Click refreshes the party list too and reaches
// the details through btnSearch2Click.
void TF_Cwbb::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    if (m_page->currentIndex() == 0) {
        m_d11->setDate(from);
        m_d12->setDate(to);
        btnSearch1Click();
    } else if (m_page->currentIndex() == 1) {
        m_d21->setDate(from);
        m_d22->setDate(to);
        btnSearch3Click();
    }
}

// Lists the customers and suppliers that are not disabled and have a balance, then loads the
// ledger rows of the current one. Negative balances are listed too, as the test is for a
// difference from zero.
void TF_Cwbb::btnSearch1Click()
{
    const QString text = replaceSqlChars(m_key->text().trimmed());
    // The typed text begins the code, name or short code.
    const QString like = likeKey(text) + QLatin1Char('%');
    // One bound value serves all six comparisons, since they share ?1. Balances are rounded to six
    // decimals before the zero test, so a remainder such as 0.0000004 does not list a settled
    // party, and a null balance counts as zero. The last column, 'kh' or 'ghs', is not displayed;
    // btnSearch2Click matches it with k_type in the ledger.
    const QString sql = QStringLiteral(
        "select kh_sn as dw_sn,kh_name as dw_name,'客户' as dw_type,kh_lwje as ysje,0 as yfje,'kh' as dw_kind "
        "from jxc_khxx where round(coalesce(kh_lwje,0),6)<>0 and coalesce(kh_forbid,0)=0 "
        "and (kh_sn like ?1 escape '\\' or kh_name like ?1 escape '\\' or kh_jm like ?1 escape '\\') "
        "union all "
        "select ghs_sn,ghs_name,'供货商',0,ghs_lwje,'ghs' from jxc_ghsxx where round(coalesce(ghs_lwje,0),6)<>0 "
        "and coalesce(ghs_forbid,0)=0 "
        "and (ghs_sn like ?1 escape '\\' or ghs_name like ?1 escape '\\' or ghs_jm like ?1 escape '\\') "
        "order by dw_type,dw_sn");
    // Opening and attaching the list can move the current row, and each move would run the detail
    // search.
    m_activating = true;
    openQuerySql(parties(), sql, {{QString(), like}});
    m_grid1->setDataSet(&parties());
    m_activating = false;
    // Called directly so that the details follow the new list even when the row number stays the
    // same and no row change is signalled.
    btnSearch2Click();
}

// Shows the ledger rows of the party on the current row within the period and the chosen filter.
// With no current party the name label is cleared, and btn_PrinMxClick takes the empty label as a
// reason not to print.
void TF_Cwbb::btnSearch2Click()
{
    if (!hasRows(parties()) || parties().currentRow() < 0) {
        m_dwName->clear();
        return;
    }
    m_dwName->setText(parties().fieldByName(QStringLiteral("dw_name")).asString());
    QString cond;
    // Rounding keeps floating-point residue from making a settled row look open. A row with 100
    // due and 60 paid differs by 40 and passes the first filter; one with 100 due and 100 paid
    // passes the second.
    if (m_filter->currentIndex() == 1)
        cond = QStringLiteral(" and round(y.k_yfje-y.k_sfje,6)<>0");
    else if (m_filter->currentIndex() == 2)
        cond = QStringLiteral(" and round(y.k_yfje-y.k_sfje,6)=0");
    // The party is matched by side and code together, because a customer and a supplier may carry
    // the same code. The left join keeps rows whose user no longer exists, with an empty name.
    // Newest dates come first, and the id settles the order within equal dates.
    const QString sql = QStringLiteral("select y.k_rq,y.gl_djh,y.k_djtxt,y.k_yfje,y.k_sfje,y.a_name,u.u_name,y.k_note "
                                       "from jxc_ysyfk y left join jxc_user u on y.u_sn=u.u_sn "
                                       "where y.k_type=?1 and y.k_ghskh=?2 and y.k_rq>=?3 and y.k_rq<=?4") +
                        cond + QStringLiteral(" order by y.k_rq desc,y.id desc");
    // The values are bound in the order ?1 to ?4. The time added to the end date takes in the
    // whole last day: an entry at 10:15 on that day would sort after the bare date and be lost.
    openQuerySql(partyRows(), sql,
                 {{QString(), parties().fieldByName(QStringLiteral("dw_kind")).asString()},
                  {QString(), parties().fieldByName(QStringLiteral("dw_sn")).asString()},
                  {QString(), m_d11->text()},
                  {QString(), m_d12->text() + QStringLiteral(" 23:59:59")}});
    m_grid2->setDataSet(&partyRows());
}

// Prints the rows last loaded into the lower grid, and needs both an open data set and a party
// name. The two sums in the footer get their own captions, as due and paid would be hard to tell
// apart under one word.
void TF_Cwbb::btn_PrinMxClick()
{
    if (!partyRows().active() || m_dwName->text().isEmpty())
        return;
    preview(this, partyRows(), QStringLiteral("应收应付明细表"),
            {{QStringLiteral("日期"), QStringLiteral("k_rq"), 14},
             {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18},
             {QStringLiteral("内容摘要"), QStringLiteral("k_djtxt"), 14},
             {QStringLiteral("应付金额"), QStringLiteral("k_yfje"), 13, QStringLiteral("right"), QStringLiteral("0.00"), true},
             {QStringLiteral("实付金额"), QStringLiteral("k_sfje"), 13, QStringLiteral("right"), QStringLiteral("0.00"), true},
             {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
             {QStringLiteral("备注"), QStringLiteral("k_note"), 20}},
            QStringLiteral("往来单位：[dwName]      统计日期：[date1]至[date2]"),
            {{QStringLiteral("dwName"), m_dwName->text()},
             {QStringLiteral("date1"), m_d11->text()},
             {QStringLiteral("date2"), m_d12->text()}},
            QStringLiteral("合计"),
            {{QStringLiteral("k_yfje"), QStringLiteral("应付合计：")}, {QStringLiteral("k_sfje"), QStringLiteral("实付合计：")}});
}

// Reads the operator's own rows of the work table in the order of their codes. The business
// statement, the balance sheet and the pies all pass through this table, so the matching build
// call must come immediately before this one.
void TF_Cwbb::openScratch(db::DataSet& ds)
{
    openQuerySql(ds, QStringLiteral("select * from jxc_tempspxf where a_name=?1 order by g_sn"), {{QString(), loginAName}});
}

// Rebuilds the statement for the period and shows it. The flag keeps the attaching of rows from
// triggering businessRowClick, so the lower grid changes only when a line is chosen afterwards.
void TF_Cwbb::btnSearch3Click()
{
    cwbb::buildBusinessStatement(m_d21->text(), m_d22->text());
    m_activating = true;
    openScratch(business());
    m_grid3->setDataSet(&business());
    m_activating = false;
}

// order by +y.id: the same order, but not one the planner gets by walking the whole money
// ledger backwards; the period is read by its date index and sorted.
QString TF_Cwbb::ledgerRowsSql(const QString& kinds)
{
    // The kinds are inserted into the statement as text, so the argument has to be a ready list of
    // quoted codes such as 'XS','XT','YS'; the period is bound as ?1 and ?2. The aliases must stay
    // equal to the column names of m_grid4.
    return QStringLiteral("select y.k_rq as rq,y.k_djtxt as sm,y.k_sfje as je,y.gl_djh as djh,u.u_name as uname,"
                          "y.k_note as note from jxc_ysyfk y left join jxc_user u on y.u_sn=u.u_sn "
                          "where y.k_djlx in (") +
           kinds + QStringLiteral(") and y.k_rq>=?1 and y.k_rq<=?2 order by +y.id desc");
}

// Shows the entries behind one statement line, choosing the source by the line's code: 101 and 201
// read the money ledger, while 102, 202 and their six-character subcodes read the income and
// expense register.
void TF_Cwbb::businessRowClick(int row)
{
    if (!hasRows(business()) || row < 0 || row >= business().recordCount())
        return;
    // Grid rows count from 0 and record numbers from 1, so the first row is record 1. The fields
    // read below belong to this record.
    business().setRecNo(row + 1);
    const QString code = business().fieldByName(QStringLiteral("g_sn")).asString();
    const Params period{{QString(), m_d21->text()}, {QString(), m_d22->text()}};
    auto ledger = [&](const char* kinds) {
        openQuerySql(businessRows(), ledgerRowsSql(QString::fromLatin1(kinds)), period);
    };
    // The first argument is a column name, completed here to "=?3"; the value is bound. Numbered
    // placeholders allow ?3 to stand before ?1 and ?2 in the text while the shared period stays
    // first in the list. The empty djh column keeps the shape equal to that of the ledger query.
    auto registerRows = [&](const QString& cond, const QString& value) {
        openQuerySql(businessRows(),
                     QStringLiteral("select a.fy_rq as rq,a.fy_lx as sm,a.fy_je as je,'' as djh,u.u_name as uname,"
                                    "a.fy_note as note from jxc_yyfy a left join jxc_user u on a.u_sn=u.u_sn where ") +
                         cond + QStringLiteral("=?3 and a.fy_rq>=?1 and a.fy_rq<=?2 order by a.fy_rq desc,a.id desc"),
                     period + Params{{QString(), value}});
    };
    // Whole codes are tested before prefixes: "102" takes all income entries, whereas "102003"
    // falls through to the six-character test and takes only entries whose type equals the line's
    // name. That name is trimmed first, because padding around it would defeat the comparison.
    if (code == QLatin1String("101"))
        ledger("'XS','XT','YS'");
    else if (code == QLatin1String("201"))
        ledger("'CJ','CT','YF'");
    else if (code == QLatin1String("102"))
        registerRows(QStringLiteral("a.fy_sc"), QStringLiteral("收入"));
    else if (code == QLatin1String("202"))
        registerRows(QStringLiteral("a.fy_sc"), QStringLiteral("费用"));
    else if (code.size() == 6 && (code.startsWith(QLatin1String("102")) || code.startsWith(QLatin1String("202"))))
        registerRows(QStringLiteral("a.fy_lx"), business().fieldByName(QStringLiteral("ts_note")).asString().trimmed());
    else
        return;   // the totals keep what the lower grid shows
    m_grid4->setDataSet(&businessRows());
}

// The day is read once, so the sheet and the label beside it refer to the same date. No flag is
// raised, as nothing listens to row changes in this grid.
void TF_Cwbb::btnSearch4Click()
{
    const QString day = m_d31->text();
    cwbb::buildBalanceSheet(day);
    m_dayLabel->setText(day + QStringLiteral(" 23:59:59"));
    openScratch(balance());
    m_grid5->setDataSet(&balance());
}

// Accepts a position in kChartItems and ignores others, including the -1 that the tree gives for
// an unknown item. A pie is built and drawn right here; a monthly chart first gets default
// settings and is then drawn by btnTjClick.
void TF_Cwbb::showChart(int item)
{
    if (item < 0 || item >= kChartItems.size())
        return;
    m_chartItem = item;
    if (m_tree->currentItem() != m_tree->topLevelItem(item))
        m_tree->setCurrentItem(m_tree->topLevelItem(item));
    if (item <= 1) {
        // The argument is true for item 1, the expense pie, and false for the income pie.
        cwbb::buildPie(item == 1);
        openScratch(pie());
        m_monthPanel->hide();
        m_pieChart->show();
        m_pieChart->setTitle(kChartItems[item]);
        m_pieChart->setLegendVisible(true);
        m_pieChart->showSeries({chart::Kind::Pie, chart::Marks::LabelValue}, pie(), QStringLiteral("ts_note"),
                               QStringLiteral("ts_zje"));
        return;
    }
    // Picking a monthly chart always starts from January to December of the current year with
    // bars. The flag matters for the radio button: if lines were selected, checking bars would
    // call setBarStyle before the new figures are loaded.
    const int year = QDate::currentDate().year();
    m_activating = true;
    m_year1->setValue(year);
    m_year2->setValue(year);
    m_month1->setCurrentIndex(0);
    m_month2->setCurrentIndex(11);
    m_rBar->setChecked(true);
    m_activating = false;
    btnTjClick();
}

// Queries and draws the chosen monthly chart for a range of months such as "2024-01" to "2024-12".
// The item must be remembered in m_chartItem beforehand, which showChart does; for a pie there is
// nothing to do.
void TF_Cwbb::btnTjClick()
{
    if (m_chartItem < 2)
        return;
    const QString from = QString::number(m_year1->value()) + QLatin1Char('-') + m_month1->currentText();
    const QString to = QString::number(m_year2->value()) + QLatin1Char('-') + m_month2->currentText();
    // The data set is passed in and opened by the call, so the monthly charts do not go through
    // openScratch. The flag is true for profit and false for expenses, and the chart reads the
    // columns js_rq and xslr in both cases.
    cwbb::openMonthly(monthly(), m_chartItem == 2, from, to);
    m_pieChart->hide();
    m_monthPanel->show();
    m_monthChart->setTitle(kChartItems[m_chartItem]);
    m_monthChart->setLegendVisible(false);
    m_monthChart->showSeries({m_rBar->isChecked() ? chart::Kind::Bar : chart::Kind::Line, chart::Marks::Value},
                             monthly(), QStringLiteral("js_rq"), QStringLiteral("xslr"));
}

// Can be called by the radio button's signal or from code. In the second case the buttons are
// brought into line first, with the flag up because checking one emits the same signal. Only the
// drawing style changes; the figures are not queried again.
void TF_Cwbb::setBarStyle(bool bars)
{
    if (m_rBar->isChecked() != bars) {
        m_activating = true;
        (bars ? m_rBar : m_rLine)->setChecked(true);
        m_activating = false;
    }
    m_monthChart->setKind(bars ? chart::Kind::Bar : chart::Kind::Line);
}

// Exports the main grid of the current tab, not the detail grids, and does nothing when it holds
// no rows. The chart tab has no branch.
void TF_Cwbb::btn_ExportClick()
{
    const int page = m_page->currentIndex();
    if (page == 0 && hasRows(parties()))
        m_grid1->exportToExcel();
    else if (page == 1 && hasRows(business()))
        m_grid3->exportToExcel();
    else if (page == 2 && hasRows(balance()))
        m_grid5->exportToExcel();
}

// Unlike export, printing asks only for an open data set, so an empty result still gives a
// preview. The party summary gets a totals row; the two statements pass an empty label, which
// makes preview remove it, since adding up their lines would count subtotals and their parts
// together.
void TF_Cwbb::btn_PrinClick()
{
    const int page = m_page->currentIndex();
    if (page == 0 && parties().active()) {
        preview(this, parties(), QStringLiteral("应收应付汇总表"),
                {{QStringLiteral("往来单位"), QStringLiteral("dw_name"), 30},
                 {QStringLiteral("我方应收金额"), QStringLiteral("ysje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
                 {QStringLiteral("我方应付金额"), QStringLiteral("yfje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
                 {QStringLiteral("单位类型"), QStringLiteral("dw_type"), 10}},
                QString(), {}, QStringLiteral("合计"));
    } else if (page == 1 && business().active()) {
        preview(this, business(), QStringLiteral("经营情况表"),
                {{QStringLiteral("科目名称"), QStringLiteral("ts_note"), 30},
                 {QStringLiteral("发生金额"), QStringLiteral("ts_dj"), 16, QStringLiteral("right"), QStringLiteral("0.00")},
                 {QStringLiteral("累计金额"), QStringLiteral("ts_zje"), 16, QStringLiteral("right"), QStringLiteral("0.00")}},
                QStringLiteral("统计日期：[date1]至[date2]"),
                {{QStringLiteral("date1"), m_d21->text()}, {QStringLiteral("date2"), m_d22->text()}}, QString());
    } else if (page == 2 && balance().active()) {
        preview(this, balance(), QStringLiteral("资产负债表"),
                {{QStringLiteral("科目名称"), QStringLiteral("ts_note"), 30},
                 {QStringLiteral("期末金额"), QStringLiteral("ts_zje"), 16, QStringLiteral("right"), QStringLiteral("0.00")}},
                QStringLiteral("资产负债日：[date1]"), {{QStringLiteral("date1"), m_d31->text()}}, QString());
    }
}
