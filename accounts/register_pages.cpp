/*
 * Drives a window of two tabs, one with a pending grid, the other with a detail and a summary grid
 * that take turns. The bar methods work on the page added last, so each page needs addPage,
 * addFilterBar and endFilterBar before the next begins; setPendingGrid then comes before
 * setAuditedGrids, which connects to the pending grid. Tab, period and view changes end in
 * btnSearch1Click for the first tab or btnSearch2Click for the second. While m_activating is set,
 * the tab and radio handlers stay quiet, so code can move those controls without extra searches.
 */
#include "accounts/register_pages.h"
#include "accounts/dialog_buttons.h"
#include "accounts/period_row.h"

#include "foundation/datamodule.h"
#include "foundation/period_menu.h"
#include "foundation/rights.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

RegisterPagesForm::RegisterPagesForm(const RegisterPagesSpec& spec, QWidget* parent)
    : ui::BaseForm(parent), m_spec(spec)
{
    setObjectName(spec.windowName);
    setWindowTitle(spec.caption);
    resize(1024, 640);
    auto* root = new QVBoxLayout(this);
    m_page = new QTabWidget(this);
    m_page->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(m_page);
}

QWidget* RegisterPagesForm::page(int i) const { return m_tabs.at(i); }

// Builds the page and its tool row but does not show it yet: the tab joins the tab widget when its
// grids are set. The name is taken before the layout is appended, so the first page is cxTab1.
QWidget* RegisterPagesForm::addPage(const QString& caption, const QList<ToolButton>& tools)
{
    auto* tab = new QWidget(m_page);
    tab->setObjectName(QStringLiteral("cxTab%1").arg(m_layouts.size() + 1));
    auto* layout = new QVBoxLayout(tab);
    m_layouts.append(layout);
    m_tabs.append(tab);
    m_captions.append(caption);
    auto* row = new QHBoxLayout;
    for (const ToolButton& t : tools) {
        auto* b = addRowButton(tab, row, t.name, t.text);
        // A tool with no click handler is a close button.
        if (t.click)
            connect(b, &QPushButton::clicked, this, [this, f = t.click] { run(f); });
        else
            connect(b, &QPushButton::clicked, this, &QDialog::close);
        // Both buttons are kept because formActivate enables them by the operator's right, so the
        // pages' tools must between them include these two names.
        if (t.name == QLatin1String("btn_Check"))
            m_btnCheck = b;
        else if (t.name == QLatin1String("btn_UnChk"))
            m_btnUnChk = b;
    }
    row->addStretch();
    layout->addLayout(row);
    return tab;
}

// Returns the bar unattached so that the window can add its own boxes; endFilterBar puts it into
// the page. For the second page i is 1, which names the dates tdate21 and tdate22.
QHBoxLayout* RegisterPagesForm::addFilterBar()
{
    const int i = m_layouts.size() - 1;
    QWidget* tab = page(i);
    auto* bar = new QHBoxLayout;
    addPeriodRow(tab, bar, QStringLiteral("查询日期："), QString::number(i + 1), m_from[i], m_to[i],
                 [this](int p) { run([this, p] { setPeriodPreset(p); }); });
    bar->addSpacing(10);
    return bar;
}

void RegisterPagesForm::endFilterBar(QHBoxLayout* bar)
{
    const int i = m_layouts.size() - 1;
    QWidget* tab = page(i);
    auto* search = addRowButton(tab, bar, QStringLiteral("btnSearch%1").arg(i + 1), QStringLiteral("查询(F2)"));
    connect(search, &QPushButton::clicked, this,
            [this, i] { run([this, i] { i == 0 ? btnSearch1Click() : btnSearch2Click(); }); });
    // The bar's key boxes search on Return as its button does; its choices keep the width
    // that shows them whole ("全部账户") where the bar is short of room.
    for (int k = 0; k < bar->count(); ++k) {
        // Spacings in the bar have no widget; qobject_cast turns that null into null, so both
        // branches pass over them.
        QWidget* w = bar->itemAt(k)->widget();
        if (auto* key = qobject_cast<QLineEdit*>(w); key && !key->isReadOnly())
            ui::setSearchBox(key, [this, i] { run([this, i] { i == 0 ? btnSearch1Click() : btnSearch2Click(); }); });
        else if (auto* choice = qobject_cast<QComboBox*>(w))
            choice->setSizePolicy(QSizePolicy::Minimum, choice->sizePolicy().verticalPolicy());
    }
    if (i == 1) {
        m_rHzb = new QRadioButton(QStringLiteral("汇总表"), tab);
        m_rHzb->setObjectName(QStringLiteral("rHzb"));
        m_rMxb = new QRadioButton(QStringLiteral("明细表"), tab);
        m_rMxb->setObjectName(QStringLiteral("rMxb"));
        m_rMxb->setChecked(true);
        if (m_spec.switchSpacing > 0)
            bar->addSpacing(m_spec.switchSpacing);
        bar->addWidget(m_rHzb);
        bar->addWidget(m_rMxb);
        // The two radio buttons share a parent and exclude each other, so this one signal reports
        // both directions: on is true for the summary and false for the detail.
        connect(m_rHzb, &QRadioButton::toggled, this, [this](bool on) {
            if (!m_activating)
                run([this, on] { setSummaryView(on); });
        });
    }
    if (m_spec.barStretch)
        bar->addStretch();
    m_layouts[i]->addLayout(bar);
}

void RegisterPagesForm::setPendingGrid(ui::DataGrid* pendingGrid)
{
    m_pendingGrid = pendingGrid;
    // With this policy the view emits customContextMenuRequested, which setAuditedGrids connects
    // to the menu.
    pendingGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows keep the order of the statement until the operator sorts by a heading.
    pendingGrid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_layouts[0]->addWidget(pendingGrid, 1);
    m_page->addTab(m_tabs[0], m_captions[0]);
}

void RegisterPagesForm::setAuditedGrids(ui::DataGrid* detailGrid, ui::DataGrid* summaryGrid)
{
    m_detailGrid = detailGrid;
    m_summaryGrid = summaryGrid;
    detailGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    for (ui::DataGrid* g : {detailGrid, summaryGrid})
        g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_layouts[1]->addWidget(detailGrid, 1);
    summaryGrid->hide();
    m_layouts[1]->addWidget(summaryGrid, 1);
    m_page->addTab(m_tabs[1], m_captions[1]);

    m_pop1 = new QMenu(this);
    m_rChk = m_pop1->addAction(QStringLiteral("审核(&Z)"), this, [this] { run([this] { btn_CheckClick(); }); });
    m_rChk->setObjectName(QStringLiteral("btnRChk"));
    m_pop2 = new QMenu(this);
    m_rUnChk = m_pop2->addAction(QStringLiteral("取消审核(&Z)"), this, [this] { run([this] { btn_UnChkClick(); }); });
    m_rUnChk->setObjectName(QStringLiteral("btnRUnChk"));

    connect(m_pendingGrid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btn_ModiClick(); }); });
    connect(m_pendingGrid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position arrives in viewport coordinates, so it is mapped from the viewport and not
        // from the view, which would be off by the headers.
        if (hasRows(pending()))
            m_pop1->exec(m_pendingGrid->view()->viewport()->mapToGlobal(pos));
    });
    connect(detailGrid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (hasRows(detail()))
            m_pop2->exec(m_detailGrid->view()->viewport()->mapToGlobal(pos));
    });
    connect(m_page, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_activating)
            run([this, i] { i == 0 ? btnSearch1Click() : btnSearch2Click(); });
    });
    bindKey(Qt::Key_F2, [this] { m_page->currentIndex() == 0 ? btnSearch1Click() : btnSearch2Click(); });
}

db::DataSet& RegisterPagesForm::pending() const { return DM().Q(m_spec.pendingQuery); }
db::DataSet& RegisterPagesForm::detail() const { return DM().Q(m_spec.detailQuery); }
db::DataSet& RegisterPagesForm::summary() const { return DM().Q(m_spec.summaryQuery); }

// The active test comes first, so a closed data set is not asked about its rows. A current row is
// required too, so no menu opens without one.
bool RegisterPagesForm::hasRows(db::DataSet& ds) { return ds.active() && !ds.isEmpty() && ds.currentRow() >= 0; }

// The values go in without names, so their order in the list is what ties them to the statement's
// parameters.
db::Params RegisterPagesForm::positional(const QList<QVariant>& values)
{
    db::Params p;
    for (const QVariant& v : values)
        p.append({QString(), v});
    return p;
}

void RegisterPagesForm::formActivate()
{
    // Changing the tab or the radio button below would otherwise start searches with the filters
    // half reset; the flag holds them back until one search runs over the finished state.
    m_activating = true;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    for (int i = 0; i < 2; ++i) {
        m_from[i]->setDate(first);
        m_to[i]->setDate(today);
    }
    m_page->setCurrentIndex(1);
    m_rMxb->setChecked(true);
    m_summaryGrid->hide();
    m_detailGrid->show();
    resetFilters();
    m_activating = false;
    btnSearch2Click();
    // The role editor names this position "费用及收入审核"; it serves the cash journal too.
    const bool may = checkQx(qx::rcgl, 14);
    m_btnCheck->setEnabled(may);
    m_btnUnChk->setEnabled(may);
    m_rChk->setEnabled(may);
    m_rUnChk->setEnabled(may);
}

// The data sets come from DM() and not from the window, so they are closed here explicitly. The
// grids let go of them first, so none is attached to a set while it closes.
bool RegisterPagesForm::formCloseQuery()
{
    m_pendingGrid->setDataSet(nullptr);
    m_detailGrid->setDataSet(nullptr);
    m_summaryGrid->setDataSet(nullptr);
    pending().close();
    detail().close();
    summary().close();
    return true;
}

bool RegisterPagesForm::summaryView() const { return m_rHzb->isChecked(); }

void RegisterPagesForm::setSummaryView(bool on)
{
    // When the operator clicks, the button already matches and this is skipped. When code calls,
    // the button is moved under the flag, or its handler would call this method again and search
    // twice.
    if (m_rHzb->isChecked() != on) {
        m_activating = true;
        (on ? m_rHzb : m_rMxb)->setChecked(true);
        m_activating = false;
    }
    m_summaryGrid->setVisible(on);
    m_detailGrid->setVisible(!on);
    btnSearch2Click();
}

// Setting the tab that is already current emits no signal, so the search is called directly; with
// the flag it runs once in either case.
void RegisterPagesForm::showPage(int i)
{
    m_activating = true;
    m_page->setCurrentIndex(i);
    m_activating = false;
    i == 0 ? btnSearch1Click() : btnSearch2Click();
}

void RegisterPagesForm::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    // Only the shown tab gets the new dates, and the other keeps its own. An index other than 0
    // counts as 1, which keeps i within the two date pairs.
    const int i = m_page->currentIndex() == 0 ? 0 : 1;
    m_from[i]->setDate(from);
    m_to[i]->setDate(to);
    i == 0 ? btnSearch1Click() : btnSearch2Click();
}
