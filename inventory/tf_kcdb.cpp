/*
 * Runs the stock transfer window with its three tabs: entry of a transfer, transfers waiting for
 * audit, and queries. A transfer being entered lives as rows of jxc_dbsp under the number in m_djh
 * and the operator's name; its header row in jxc_kcdbd is written only when btnOKClick saves. Each
 * change to the draft goes to the database first and openGridViewData then reads it back. After
 * saving, formActivate runs again and starts the next number. The pending and query tabs are
 * shared components that get their columns, dataset names and callbacks from here.
 */
#include "inventory/tf_kcdb.h"
#include "inventory/kcdb_common.h"
#include "inventory/kcdb_post.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_kcdb_add.h"
#include "inventory/tf_kcdb_cx.h"
#include "inventory/tf_kcdb_import.h"
#include "inventory/tf_kcdb_sele.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Kcdb* F_Kcdb = nullptr;

namespace {

using kcdbui::addButton;
using kcdbui::makeGrid;

using dmq::p;
using dmq::q;

using stockwin::kNum;
using stockwin::kMoney;

// The columns of a grid of transfer lines.
QList<ui::ColumnSpec> lineColumns()
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("db_sl"), QStringLiteral("数量"), kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("db_dj"), QStringLiteral("单价"), kMoney, true, 0, ui::Summary::None, true},
        {QStringLiteral("db_sj"), QStringLiteral("售价"), kMoney, true, 0, ui::Summary::None, true},
        {QStringLiteral("db_zje"), QStringLiteral("总金额"), kMoney, true, 0, ui::Summary::Sum, true},
    };
}

QList<ui::ColumnSpec> headerColumns()
{
    return {
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("db_dbrq"), QStringLiteral("日期")},
        {QStringLiteral("dcck"), QStringLiteral("调出仓库")},
        {QStringLiteral("drck"), QStringLiteral("调入仓库")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {QStringLiteral("db_note"), QStringLiteral("备注"), QString(), true, 200},
    };
}

// Lines of one number joined to their goods, by line id; any operator's when aName is empty.
void openLines(db::DataSet& ds, const QString& djh, const QString& aName = QString())
{
    // The left join keeps a line visible even when its goods record is missing. Ordering by id
    // gives the order of entry, which tSptmKeyUp relies on to find the line it has just added.
    QString sql = QStringLiteral("select a.*,b.g_name,b.g_jm,b.gg_name,b.dw_name,b.color_name,b.g_pjjj "
                                 "from jxc_dbsp a left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1");
    Params ps{p(djh)};
    // Drafts are read with the operator's name, so another operator's lines under the same number
    // stay out. Saved documents are read without it.
    if (!aName.isEmpty()) {
        sql += QStringLiteral(" and a.a_name=?2");
        ps.append(p(aName));
    }
    openQuerySql(ds, sql + QStringLiteral(" order by a.id"), ps);
}

} // namespace

TF_Kcdb::TF_Kcdb(QWidget* parent) : stockdoc::DocWindow(QStringLiteral("F_Kcdb"), QStringLiteral("库存调拨"), parent)
{
    // One after another: each tab's boxes stand when the next is built.
    QWidget* entry = buildEntryTab();
    QWidget* pendingTab = buildPendingTab();
    QWidget* query = buildQueryTab();
    // The last callback puts the query tab on its starting state: from the first of this month to
    // today, on view 0.
    addTabs(entry, pendingTab, query,
            {QStringLiteral("库存调拨单"), QStringLiteral("待审核调拨单"), QStringLiteral("库存调拨查询")},
            [this] { btnSearchClick(); },
            [this] {
                const QDate t = QDate::currentDate();
                m_query.date1->setDate(QDate(t.year(), t.month(), 1));
                m_query.date2->setDate(t);
                setView(0);
            });

    bindTabKeys([this] { btnSearchClick(); }, [this] { btnSearch2Click(); }, [this] { btnAddClick(); }, [this] { btnOKClick(); });
}

QWidget* TF_Kcdb::buildEntryTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);

    // The six callbacks go by position: add, change, delete, save, print, preview. Swapping two of
    // them would compile and wire the buttons wrongly.
    const auto entry = stockdoc::buildEntryBar(
        this, tab, lay,
        {[this] { btnAddClick(); }, [this] { btnModiClick(); }, [this] { btnDeleClick(); }, [this] { btnOKClick(); },
         [this] { btnPrintClick(); }, [this] { btnPreviewClick(); }},
        [this, tab](QHBoxLayout* tools) {
            // The import and export drop-down is not offered on this tab; its menu stays
            // reachable from code.
            auto* btnImport = addButton(tab, tools, QStringLiteral("btnImport"), QStringLiteral("导入、导出"));
            auto* impMenu = new QMenu(btnImport);
            impMenu->addAction(QStringLiteral("从Excel导入库存调拨单(&E)"), this,
                               [this] { run([this] { ui::keptForm(F_Kcdb_Import, this)->showModal(); }); });
            impMenu->addAction(QStringLiteral("导出库存调拨单到Excel(&X)"), this,
                               [this] { run([this] { m_grid->exportToExcel(); }); });
            btnImport->setMenu(impMenu);
            btnImport->hide();
        });
    takeEntryBar(entry);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("调拨日期："), tab));
    m_date = new ui::DateEdit(tab);
    m_date->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(m_date);
    head->addWidget(new QLabel(QStringLiteral("调出仓库："), tab));
    m_ckOut = new ui::ComboBoxSn(tab);
    m_ckOut->setObjectName(QStringLiteral("comCkOut"));
    head->addWidget(m_ckOut, 1);
    head->addWidget(new QLabel(QStringLiteral("调入仓库："), tab));
    m_ckIn = new ui::ComboBoxSn(tab);
    m_ckIn->setObjectName(QStringLiteral("comCkIn"));
    head->addWidget(m_ckIn, 1);
    QToolButton* btnUser = nullptr;
    m_user = stockdoc::addUserBox(tab, head, &btnUser);
    lay->addLayout(head);
    m_note = stockdoc::addNoteRow(tab, lay, QStringLiteral("tNote"));

    m_barPanel = new QFrame(tab);
    m_barPanel->setObjectName(QStringLiteral("PanelTm"));
    m_barPanel->setFrameShape(QFrame::StyledPanel);
    auto* bar = new QHBoxLayout(m_barPanel);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(new QLabel(QStringLiteral("条码："), m_barPanel));
    m_sptm = new QLineEdit(m_barPanel);
    m_sptm->setObjectName(QStringLiteral("tSptm"));
    ui::installCharFilter(m_sptm);
    bar->addWidget(m_sptm, 1);
    auto* barMenuBtn = new QToolButton(m_barPanel);
    barMenuBtn->setText(QStringLiteral("▼"));
    barMenuBtn->setPopupMode(QToolButton::InstantPopup);
    auto* barMenu = new QMenu(barMenuBtn);
    barMenu->addAction(QStringLiteral("隐藏条码输入面板(&X)"), m_barPanel, &QWidget::hide);
    // This option and the next are read in tSptmKeyUp at every scan, so a change takes effect with
    // the next barcode.
    m_noRepeat = barMenu->addAction(QStringLiteral("同一条码不能重复添加商品(&Y)"));
    m_noRepeat->setCheckable(true);
    m_openAfterAdd = barMenu->addAction(QStringLiteral("添加完商品后打开修改窗口(&Z)"));
    m_openAfterAdd->setCheckable(true);
    barMenuBtn->setMenu(barMenu);
    bar->addWidget(barMenuBtn);
    auto* barClose = new QToolButton(m_barPanel);
    barClose->setText(QStringLiteral("×"));
    bar->addWidget(barClose);
    connect(barClose, &QToolButton::clicked, m_barPanel, &QWidget::hide);
    bar->addStretch(2);
    lay->addWidget(m_barPanel);

    m_grid = makeGrid(tab, QStringLiteral("cxGrid1DBTableView1"), lineColumns());
    // Without this policy the view does not emit customContextMenuRequested, and the popup below
    // would not open.
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(m_grid, 1);

    auto* popup = new QMenu(this);
    popup->addAction(QStringLiteral("增加商品(&W)"), this, [this] { run([this] { btnAddClick(); }); });
    auto* popModi = popup->addAction(QStringLiteral("修改商品(&X)"), this, [this] { run([this] { btnModiClick(); }); });
    auto* popDele = popup->addAction(QStringLiteral("删除商品(&Y)"), this, [this] { run([this] { btnDeleClick(); }); });
    auto* popPrin = popup->addMenu(QStringLiteral("打印单据"));
    popPrin->addAction(QStringLiteral("打印单据(&Y)"), this, [this] { run([this] { btnPrintClick(); }); });
    popPrin->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { run([this] { btnPreviewClick(); }); });
    // The entry starts without a text, because its wording depends on whether the panel is hidden
    // when the menu opens.
    auto* popBar = popup->addAction(QString(), this, [this] { m_barPanel->setVisible(m_barPanel->isHidden()); });
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this, [=, this](const QPoint& pos) {
        // The entries follow the toolbar buttons at the moment of opening, so the rules for when a
        // line can be changed, deleted or printed stay in setButtons and afterPickerConfirm.
        popModi->setEnabled(m_btnModi->isVisible());
        popDele->setEnabled(m_btnDele->isVisible());
        popPrin->setEnabled(m_btnPrin->isVisible());
        // isHidden tells whether the panel itself was hidden, while isVisible would also be false
        // when a parent is not showing.
        popBar->setText(m_barPanel->isHidden() ? QStringLiteral("显示条码输入面板(&T)") : QStringLiteral("隐藏条码输入面板(&T)"));
        popup->exec(m_grid->view()->viewport()->mapToGlobal(pos));
    });

    connect(btnUser, &QToolButton::clicked, this, [this] { run([this] { btnUserSeleClick(); }); });
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    ui::setScanBox(m_sptm, [this] { run([this] { tSptmKeyUp(); }); });
    // A new date means a new number for the draft. Dates set while the window is not showing must
    // not cause that, hence the test.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            run([this] { dateCgCloseUp(); });
    });
    return tab;
}

QWidget* TF_Kcdb::buildPendingTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);
    lay->setContentsMargins(0, 0, 0, 0);
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::None;
    spec.listQuery = QStringLiteral("Q_Kcdbsh");
    spec.lineQuery = QStringLiteral("Q_Kcdbsh2");
    spec.numberField = QStringLiteral("gl_djh");
    // A transfer has no supplier or customer, so the field for the party's name is filled with the
    // document number.
    spec.partyNameField = QStringLiteral("gl_djh");
    spec.docWord = QStringLiteral("调拨单");
    spec.keyCaption = QStringLiteral("单据号/仓库/备注：");
    // There is no separate audit button; auditing is reached through the list's context menu
    // defined below.
    spec.auditButton = false;
    spec.auditQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    spec.listMenu = {{docwin::ListAction::Audit, QStringLiteral("审核单据(&Y)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Z)")}};
    spec.listColumns = headerColumns();
    spec.lineColumns = lineColumns();
    spec.reportTitle = QStringLiteral("待审核库存调拨货品单据表");
    spec.reportColumns = {
        {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18}, {QStringLiteral("日期"), QStringLiteral("db_dbrq"), 12},
        {QStringLiteral("调出仓库"), QStringLiteral("dcck"), 14}, {QStringLiteral("调入仓库"), QStringLiteral("drck"), 14},
        {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},  {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
        {QStringLiteral("备注"), QStringLiteral("db_note"), 22}};
    m_pending = new docwin::PendingTab(this, spec, tab);
    lay->addWidget(m_pending);
    installPendingRules();
    // The pending tab's own key box doubles as this window's search box, renamed so that it is
    // found as tSearch.
    m_search = m_pending->tchkKey;
    m_search->setObjectName(QStringLiteral("tSearch"));
    return tab;
}

QWidget* TF_Kcdb::buildQueryTab()
{
    auto* tab = new QWidget(this);
    stockdoc::QueryTabSpec spec;
    spec.dateCaption = QStringLiteral("调拨日期：");
    spec.searchName = QStringLiteral("btnSearch2");
    spec.viewName = QStringLiteral("btnView2");
    spec.exportName = QStringLiteral("btnExport2");
    spec.prinName = QStringLiteral("btnPrin2");
    spec.unCheckName = QStringLiteral("btnUnCheck");
    spec.exitName = QStringLiteral("btnExit2");
    spec.detailCaptions[0] = QStringLiteral("单据详细信息：");
    spec.detailCaptions[1] = QStringLiteral("商品调拨单据：");
    // The detail view shows header and line columns side by side. Both sets count their first
    // column, so the count on the goods code is taken off here and only the one on the document
    // number remains; the sums are kept.
    auto mxCols = headerColumns();
    for (const auto& c : lineColumns()) {
        auto col = c;
        col.summary = c.summary == ui::Summary::Count ? ui::Summary::None : c.summary;
        mxCols.append(col);
    }
    // View 0 has one row per document, view 1 one row per goods with its total quantity and
    // amount, and view 2 one row per transfer line.
    spec.grids[0] = headerColumns();
    spec.grids[1] = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("sl"), QStringLiteral("调拨数量"), kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("g_bz"), QStringLiteral("备注")},
        {QStringLiteral("zje"), QStringLiteral("总金额"), kMoney, true, 0, ui::Summary::Sum, true},
    };
    spec.grids[2] = mxCols;
    spec.lines[0] = lineColumns();
    spec.lines[1] = mxCols;
    spec.viewQueries[0] = "Q_Dbdjb";
    spec.viewQueries[1] = "Q_Dbhzb";
    spec.viewQueries[2] = "Q_Dbmxb";
    spec.lineQueries[0] = "Q_Dbdjb1";
    spec.lineQueries[1] = "Q_Dbhzb1";
    // For view 1 this names the dataset of the lower grid: its upper rows are goods without a
    // document number, while the lines below have gl_djh.
    spec.openQueries[0] = "Q_Dbdjb";
    spec.openQueries[1] = "Q_Dbhzb1";
    spec.openQueries[2] = "Q_Dbmxb";
    // The query tab component calls back for what is particular to transfers: the SQL of a view,
    // the lines behind a row, the preview and the reversal of an audit.
    m_query.querySql = [this](int view, Params& ps) { return querySql(view, ps); };
    m_query.goodsLinesSql = [this](const QString& gSn, Params& ps) { return goodsLinesSql(gSn, ps); };
    // No operator is passed, so the lines of a saved document show whoever entered them.
    m_query.openDocLines = [](db::DataSet& ds, const QString& djh) { openLines(ds, djh); };
    m_query.showDocument = [this](const QString& djh) { showPreview(djh); };
    m_query.unAudit = [](const QString& djh) { kcdb::unAudit(djh); };
    m_query.build(this, tab, spec,
                  {[this] { btnSearch2Click(); }, [this] { btnCxClick(); }, [this] { btnView2Click(); },
                   [this] { btnExport2Click(); }, [this] { btnPrin2Click(); }, [this] { btnUnCheckClick(); },
                   [this](int v) { setView(v); }, [this](int preset) { setPeriodPreset(preset); },
                   [this] { setDbdjb2(); }, [this] { setDbhzb2(); }});
    return tab;
}

db::DataSet& TF_Kcdb::lines() { return q("Q_Dbsp"); }
ui::DataGrid* TF_Kcdb::viewGrid(int view) const { return m_query.grid[view]; }
// View 2 already lists single lines and has no lower grid, so callers must be ready for a null
// pointer.
ui::DataGrid* TF_Kcdb::viewLineGrid(int view) const { return view < 2 ? m_query.lines[view] : nullptr; }
// Gives an empty code when no warehouse is chosen, so that callers need not test the index
// themselves.
QString TF_Kcdb::ckOutSn() const { return m_ckOut->currentIndex() < 0 ? QString() : m_ckOut->currentSn(); }

QString TF_Kcdb::pendingCkOut() const { return currentField("Q_Kcdbsh", "ck_out"); }

// ---------------------------------------------------------------- activation

void TF_Kcdb::formActivate()
{
    // Coming back from the printer dialog is no activation here, so no one-shot
    // flag is needed to keep the document on screen.
    m_btnOK->setEnabled(true);
    // Read here because openFrom is cleared further down, before the tab is chosen. Clearing it
    // keeps a later activation from jumping to the pending tab again.
    const bool fromAnalysis = openFrom == QLatin1String("yyfx");
    djKind = QStringLiteral("kcdb");
    newDocument();
    fillUsers();
    kcdbui::fillWarehouses(*m_ckOut);
    kcdbui::fillWarehouses(*m_ckIn);
    // The operator's default warehouse is tried by name. If it is not in the list, the first entry
    // is taken, or none when the list is empty.
    if (!m_ckOut->selectText(getDefaultCkName()))
        m_ckOut->setCurrentIndex(m_ckOut->count() > 0 ? 0 : -1);
    // The receiving warehouse starts on the second entry, so that it differs from a first entry on
    // the sending side. With fewer than two warehouses it stays unselected, and btnOKClick then
    // asks for it.
    m_ckIn->setCurrentIndex(m_ckIn->count() > 1 ? 1 : -1);
    openFrom.clear();
    m_barPanel->show();
    m_sptm->setFocus();

    // One right governs both directions: auditing on the pending tab and taking an audit back on
    // the query tab.
    const bool audit = checkQx(qx::kcgl, 7);
    m_query.btnUnCheck->setEnabled(audit);
    m_pending->setAuditEnabled(audit);
    m_pending->setDateEnabled(qxModiDate);
    // Printed transfers carry prices, so both print buttons depend on the right to see cost
    // prices.
    m_pending->btnPrint->setEnabled(qxShowCbj);
    m_query.btnPrin->setEnabled(qxShowCbj);
    // These are the grids with transfer lines. The goods totals of view 1 are not among them,
    // because that grid has no db_dj, db_sj or db_zje column.
    for (ui::DataGrid* g : {m_grid, shLineGrid(), m_query.lines[0], m_query.lines[1], m_query.grid[2]})
        kcdbui::setPriceColumns(*g, QStringLiteral("db_dj"), QStringLiteral("db_sj"), QStringLiteral("db_zje"));

    // Showing a tab searches it; the tab is set last so it sees the refreshed boxes.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(fromAnalysis ? 1 : 0);
    if (fromAnalysis)
        btnSearchClick();
}

// Starts an empty document: buttons that need a line are hidden, the sending warehouse is free to
// choose again, and a new number is fetched. The lines are read last because openGridViewData
// looks them up by that number.
void TF_Kcdb::newDocument()
{
    m_btnModi->hide();
    m_btnDele->hide();
    m_btnPrin->hide();
    m_ckOut->setEnabled(true);
    m_note->clear();
    m_cxOut.clear();
    m_cxIn.clear();
    m_cxUser.clear();
    {
        // Without the blocker, a changed date would run dateCgCloseUp and move the old draft's
        // lines to another number before the new document has its own.
        const QSignalBlocker block(m_date);
        m_date->setDate(QDate::currentDate());
    }
    m_djh = getNewDjh(QStringLiteral("jxc_kcdbd"), QStringLiteral("gl_djh"), QStringLiteral("DB"));
    m_djhLabel->setText(m_djh);
    openGridViewData();
}

void TF_Kcdb::fillUsers()
{
    kcdbui::fillStockUsers(*m_user);
}

// Reloads the draft from the database by m_djh and the logged-in operator. It has to follow each
// insert, delete or change of number, since the grid shows only what was last read.
void TF_Kcdb::openGridViewData()
{
    openLines(lines(), m_djh, loginAName);
    m_grid->setDataSet(&lines());
}

bool TF_Kcdb::formCloseQuery()
{
    // settleDraft deals with lines that were entered but not saved, using the save action it is
    // given, and its answer decides whether the window may close. It also receives the grids and
    // datasets that belong to this window, so a new grid or query has to be added to these lists.
    return settleDraft(lines(), QStringLiteral("jxc_kcdbd"), QStringLiteral("jxc_dbsp"), [this] { btnOKClick(); },
                       {m_grid, m_query.grid[0], m_query.lines[0], m_query.grid[1], m_query.lines[1], m_query.grid[2]},
                       {"Q_Dbsp", "Q_Dbdjb", "Q_Dbdjb1", "Q_Dbhzb", "Q_Dbhzb1", "Q_Dbmxb", "Q_GoodsPrin"});
}

// ---------------------------------------------------------------- entry tab

void TF_Kcdb::setButtons()
{
    // Only the way back is handled here: when the last line is gone, the buttons disappear and the
    // sending warehouse can be changed again. Showing the buttons is the task of
    // afterPickerConfirm.
    if (lines().isEmpty()) {
        m_btnModi->hide();
        m_btnDele->hide();
        m_btnPrin->hide();
        m_ckOut->setEnabled(true);
    }
}

// Runs when goods have been picked into the draft: shows the new lines and the buttons that work
// on them.
void TF_Kcdb::afterPickerConfirm()
{
    openGridViewData();
    m_user->setFocus();
    m_btnModi->show();
    m_btnDele->show();
    m_btnPrin->show();
    // The cost of a line is the one valid in the sending warehouse, so that warehouse is locked
    // once goods are picked. Changing it afterwards would leave lines with another warehouse's
    // cost.
    m_ckOut->setEnabled(false);
}

void TF_Kcdb::btnAddClick()
{
    // Goods are picked from the sending warehouse, so without one there is nothing to offer.
    if (m_ckOut->count() == 0 || m_ckOut->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    ui::keptForm(F_Kcdb_Add, this)->showModal();
    // Needed after a cancelled picker too: if the draft is still empty, the buttons stay hidden.
    setButtons();
}

void TF_Kcdb::btnModiClick()
{
    if (lines().isEmpty())
        return;
    editDraftLine(lines(), QStringLiteral("kcdb"), [this] { ui::keptForm(F_Kcdb_Sele, this)->showModal(); });
}

void TF_Kcdb::btnDeleClick()
{
    if (lines().isEmpty())
        return;
    // The line is deleted in the database by its id. When deleteDraftLine reports false nothing
    // has changed, so the grid is not read again.
    if (!stockdoc::deleteDraftLine(QStringLiteral("jxc_dbsp"), lines().fieldByName(QStringLiteral("id")).asInteger()))
        return;
    openGridViewData();
    setButtons();
}

// Adds one piece of the scanned goods to the draft. The barcode is looked up among goods with a
// stock row in the sending warehouse, then come the tests for repetition and stock, and then the
// insert. On most refusals the code stays in the box for correction; after a refused repetition or
// a successful insert it is cleared for the next scan.
void TF_Kcdb::tSptmKeyUp()
{
    const QString code = m_sptm->text().trimmed();
    if (code.isEmpty())
        return;
    QString sql = QStringLiteral("select a.g_sn from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and a.g_sptm=?1 and b.ck_sn=?2");
    // Where negative stock is refused, goods without any stock are not found at all, and the user
    // gets the message that nothing matches.
    if (kcdbui::negativeStockRefused())
        sql += QStringLiteral(" and b.kc_sl>0 ");
    // Several goods may share a barcode. The ordering makes the choice the same each time: the
    // lowest goods code.
    const QString gSn = getSqlValue(sql + QStringLiteral(" order by a.g_sn"), {p(code), p(ckOutSn())});
    if (gSn.isEmpty()) {
        ui::showMsg(QStringLiteral("当前仓库中没有找到与该条码匹配的商品，请检查！"));
        return;
    }
    // The test asks the database and not the grid, by the draft's number and the goods code, and
    // runs only when the menu option is ticked.
    if (m_noRepeat->isChecked() &&
        !getSqlValue(QStringLiteral("select g_sn from jxc_dbsp where gl_djh=?1 and g_sn=?2"), {p(m_djh), p(gSn)}).isEmpty()) {
        ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
        m_sptm->clear();
        return;
    }
    const double sj = getSqlValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?1"), {p(gSn)}).toDouble();
    // A scan takes exactly one piece, so the limit is 1 and not 0. A stock of 0.5 passes the
    // lookup's kc_sl>0 but is refused here, or needs the user's consent where negative stock is
    // allowed.
    if (getKcsl(ckOutSn(), gSn).toDouble() < 1) {
        if (kcdbui::negativeStockRefused()) {
            ui::showMsg(QStringLiteral("库存数量小于销售数量，不能出库！"));
            return;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return;
    }
    const double dj = getCbj(gSn, ckOutSn());
    if (isDjhUsed(QStringLiteral("jxc_dbsp"), QStringLiteral("gl_djh"), m_djh)) {
        setDjh(getNewDjhByDate(QStringLiteral("jxc_dbsp"), QStringLiteral("gl_djh"), QStringLiteral("DB"), m_date->text()));
    }
    // The quantity is fixed at 1, so the line's amount equals one unit price. With a cost of 8 and
    // a sale price of 10, db_dj is 8 and db_sj is 10, while db_zje is 10 when transfers are valued
    // at the sale price and 8 otherwise.
    execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name,db_sj) values (?1,?2,1,?3,?4,?5,?6)"),
            {p(m_djh), p(gSn), p(dj), p(kcdbui::valuedAtSalePrice() ? sj : dj), p(loginAName), p(sj)});
    openGridViewData();
    // The new line has the highest id and so stands last. Grid and dataset are both moved there,
    // because btnModiClick works on the dataset's current line.
    m_grid->setCurrentViewRow(m_grid->visibleRowCount() - 1);
    lines().last();
    m_sptm->clear();
    if (m_openAfterAdd->isChecked())
        btnModiClick();
}

// Gives the draft a number that belongs to the chosen date and takes its lines along.
void TF_Kcdb::dateCgCloseUp()
{
    const QString date = m_date->text();
    // A text that is not a complete date yet leaves number and lines as they are.
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    // Past another operator's draft too: both would be saved as one transfer.
    const OwnNumberAside aside(m_djhLabel);
    const QString newDjh = getNewDjhPastDrafts(QStringLiteral("jxc_kcdbd"), QStringLiteral("gl_djh"), QStringLiteral("jxc_dbsp"),
                                               QStringLiteral("gl_djh"), QStringLiteral("DB"), date);
    // The lines are moved while m_djh still holds the old number. Setting the new one first would
    // lose the key under which they are stored.
    stockdoc::moveDraft(QStringLiteral("jxc_dbsp"), m_djh, newDjh);
    setDjh(newDjh);
}

// Saves the draft as a transfer. The checks and questions come first and change nothing; only
// after the last consent is the header written, audited at once if the settings say so, and the
// window prepared for the next document.
void TF_Kcdb::btnOKClick()
{
    // The checks run in the order given, with the missing goods first. The comparison of the two
    // warehouses stands after the tests that both are chosen, so an empty box gets its own
    // message.
    if (!docwin::checkInOrder({{lines().active() && !lines().isEmpty(), QStringLiteral("没有调拨商品，不能保存！")},
                               stockdoc::chosenCheck(m_user, QStringLiteral("请选择经办人！")),
                               stockdoc::chosenCheck(m_ckOut, QStringLiteral("请选择调出仓库！")),
                               stockdoc::chosenCheck(m_ckIn, QStringLiteral("请选择调入仓库！")),
                               {m_ckOut->currentText() != m_ckIn->currentText(),
                                QStringLiteral("调出仓库与调入仓库不能相同！")},
                               docwin::boundsCheck(doclimits::Doc::Kcdb, m_djh)}))
        return;
    if (!confirmFkc(checkFkc(m_djh, ckOutSn(), QStringLiteral("DB"))))
        return;
    // The setting decides both the wording of the question and whether saveDraft gets the order to
    // audit.
    const bool auditNow = isParaTrue(csShdj);
    if (!stockdoc::askSave(auditNow,
                           QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“库存调拨查询”功能中取消审核！"),
                           QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的调拨单，可以在“待审核调\r\n\r\n拨单”面板中，进行修改及审核操作！")))
        return;
    // Keeps a second click from saving the same number twice; formActivate enables the button
    // again.
    m_btnOK->setEnabled(false);
    stockdoc::saveDraft(doclimits::Doc::Kcdb, m_djh,
                        QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,u_sn,db_note,a_name,db_status,"
                                       "db_checker,db_chkrq) values (?1,?2,?3,?4,?5,?6,?7,0,'','')"),
                        {p(m_djh), p(ckOutSn()), p(m_ckIn->currentSn()), p(m_date->text()), p(m_user->currentSn()),
                         p(replaceSqlChars2(m_note->text())), p(loginAName)},
                        auditNow,
                        QStringLiteral("增加未审核库存调拨单") + m_djh + QStringLiteral("，共") +
                            QString::number(lines().recordCount()) + QStringLiteral("种商品"),
                        [](const QString& djh) { kcdb::checkDj(djh); },
                        [this] { formActivate(); });
}

// Loads the transfer layout, opens the lines into the shared dataset Q_GoodsPrin and sets the
// header variables. Flag "1" means the document on the entry tab, which has no header row yet, so
// its values come from the boxes; otherwise setDjPrinPara supplies them by the document number.
void TF_Kcdb::setPrinPara(report::Report& rep, const QString& djh, const QString& flag)
{
    loadDjReport(rep, fr3Kcdb);
    openQuerySql(q("Q_GoodsPrin"), getDjPrinSql(djh, QStringLiteral("DB")));
    if (flag == QLatin1String("1")) {
        // Our report variables are plain values: no quotes around them.
        rep.setVariable(QStringLiteral("jhDate"), m_date->text().trimmed());
        rep.setVariable(QStringLiteral("uName"), m_user->currentText().trimmed());
        rep.setVariable(QStringLiteral("aName"), loginAName);
        rep.setVariable(QStringLiteral("ckOut"), m_ckOut->currentText().trimmed());
        rep.setVariable(QStringLiteral("ckIn"), m_ckIn->currentText().trimmed());
        // The layout's general warehouse name is given the sending warehouse, beside the separate
        // names for both sides.
        rep.setVariable(QStringLiteral("ckName"), m_ckOut->currentText().trimmed());
        rep.setVariable(QStringLiteral("Note"), m_note->text().trimmed());
        setTransferAmountPara(rep, djh);
    } else {
        setDjPrinPara(rep, djh, QStringLiteral("kcdb"));
    }
}

void TF_Kcdb::btnPrintClick()
{
    // Printing does not pass through the checks of btnOKClick, so the two warehouses are compared
    // here too.
    if (m_ckOut->currentText() == m_ckIn->currentText()) {
        ui::showMsg(QStringLiteral("调出仓库与调入仓库不能相同！"));
        return;
    }
    report::Report rep;
    setPrinPara(rep, m_djh, QStringLiteral("1"));
    rep.print(true, this);
    // The dataset must stay open until print returns, because the report reads its lines from it.
    q("Q_GoodsPrin").close();
}

void TF_Kcdb::btnPreviewClick()
{
    if (m_ckOut->currentText() == m_ckIn->currentText()) {
        ui::showMsg(QStringLiteral("调出仓库与调入仓库不能相同！"));
        return;
    }
    // An empty draft has nothing to preview and is passed over without a message.
    if (lines().isEmpty())
        return;
    report::Report rep;
    setPrinPara(rep, m_djh, QStringLiteral("1"));
    rep.showPreview(this);
}

void TF_Kcdb::btnUserSeleClick()
{
    // openFrom tells the picker which window called it. It is cleared right after, since
    // formActivate also reads this global.
    openFrom = QStringLiteral("kcdb");
    ui::openWindow(QStringLiteral("TF_User2"));
    openFrom.clear();
    // The picker leaves its choice in the box's text; the list may have grown.
    fillUsers();
}
