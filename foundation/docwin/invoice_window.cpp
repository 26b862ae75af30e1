/*
 * Runs the two-tab invoice window of one side over the table jxc_fpdjb: the first tab lists
 * unconfirmed rows and adds, modifies, deletes or confirms them, the second shows confirmed rows
 * with their balances and can exclude or recompute them. Each tab has a detail and a summary grid,
 * and its radio buttons decide which query runs and which rows are printed or exported. Text typed
 * in a party box filters the picker, and the code picked there, kept per tab, is what the searches
 * bind. Dialogs get their mode through the shared editMode, set before they are shown and cleared
 * after, and the actions that change data end by running their tab's search again.
 */
#include "foundation/lists/listmech.h"
#include "foundation/docwin/invoice_window.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/invoice_dialog.h"
#include "foundation/docwin/invoice_recompute.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/party_picker.h"
#include "foundation/period_menu.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/cell_delegate.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace docwin {

namespace {
// The grid's own money format stands in for "￥,0.00;-￥,0.00".
const QString kMoney = QStringLiteral("#,##0.00");

// Auto-default is switched off because the window is a dialog: Enter in a search box would
// otherwise press a button as well as start the search.
QPushButton* button(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Pass summed as false for a running balance, whose rows must not be added up: balances of 100 and
// then 150 mean 150 is open, not 250.
ui::ColumnSpec money(const QString& field, const QString& caption, bool summed)
{
    return {field, caption, kMoney, true, 0, summed ? ui::Summary::Sum : ui::Summary::None, true};
}

// The position of a column in cols is the index redColumn later refers to.
ui::DataGrid* listGrid(QWidget* parent, const QString& name, const QList<ui::ColumnSpec>& cols)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns(cols);
    // Rows keep the order of the statement until the operator sorts by a heading.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return g;
}

// Draws a money cell red when the amount still to be invoiced is not 0.
class OpenAmountRed : public ui::CellDelegate {
public:
    using ui::CellDelegate::CellDelegate;

protected:
    // The base class fills the option first; a colour set before that call could be overwritten.
    // The raw value under UserRole is tested instead of the formatted text, and a null cell keeps
    // its normal colour. HighlightedText is set too, so the amount stays red in a selected row.
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        ui::CellDelegate::initStyleOption(opt, index);
        const QVariant v = index.data(Qt::UserRole);
        if (!v.isNull() && v.toDouble() != 0) {
            opt->palette.setColor(QPalette::Text, Qt::red);
            opt->palette.setColor(QPalette::HighlightedText, Qt::red);
        }
    }
};

// A Qt view does not take ownership of a delegate, so the grid is made its parent and deletes it.
void redColumn(ui::DataGrid* grid, int column)
{
    grid->view()->setItemDelegateForColumn(column, new OpenAmountRed(grid));
}

// The pieces every search binds: ?1 period start, ?2 period end with the day's last
// second, ?3 the party (NULL when the party box is empty; a box with text but no
// party picked matches nothing), ?4 the number/remark key (NULL when empty), ?5 the
// side's fp_type.
Params searchParams(const QString& from, const QString& to, const QString& box, const QString& party,
                    const QString& key, const QString& type)
{
    // Dates are compared as text. A row dated "2024-03-31 10:15:00" sorts after "2024-03-31" and
    // would drop out of a period ending that day, but it sorts before "2024-03-31 23:59:59". A
    // null party code is turned into an empty string, because a null would be bound as NULL and
    // "?3 is null" would then list all parties.
    return {{QString(), from},
            {QString(), to + QStringLiteral(" 23:59:59")},
            {QString(), box.trimmed().isEmpty() ? QVariant() : QVariant(party.isNull() ? QStringLiteral("") : party)},
            {QString(), key.isEmpty() ? QVariant() : QVariant(likeKey(key))},
            {QString(), type}};
}

// %1 takes the table alias with its point, "a.", or nothing where the query has no alias. A NULL
// key switches the whole condition off. The escape clause lets a key contain % or _ as ordinary
// characters when they are preceded by a backslash.
const QString kKeyCond = QStringLiteral("(?4 is null or %1gl_djh like '%'||?4||'%' escape '\\' or %1fp_note like '%'||?4||'%' escape '\\')");
} // namespace

// Builds the window in a fixed order: the picker and both tabs have to exist before the boxes are
// tied to the picker's grid and before the signals are connected.
InvoiceWindow::InvoiceWindow(InvoiceWindowSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    resize(1100, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    auto* tab1 = new QWidget(cxPage);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* tab2 = new QWidget(cxPage);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    cxPage->addTab(tab1, m_spec.caption);
    cxPage->addTab(tab2, m_spec.statsCaption);
    root->addWidget(cxPage);

    // Both tabs share this one picker. It belongs to the window at first and is put into a tab's
    // layout by placePicker when the operator types in a party box.
    picker = new PartyPicker(m_spec.side.isCustomer(), this);
    buildTab1(tab1);
    buildTab2(tab2);
    picker->grid()->steerFrom(tkey21);
    picker->grid()->steerFrom(tkey);

    // Connected after the tabs were added, since adding the first one already changes the current
    // index and would start a search on a half-built window. Each later switch reads the tab's
    // data afresh, so changes made on the other tab show up.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] {
        picker->hide();
        run([this] { btnSearchClick(); });
    });
    connect(picker->okButton(), &QPushButton::clicked, this, [this] { run([this] { btnPartyOKClick(); }); });
    connect(picker->exitButton(), &QPushButton::clicked, this, [this] { btnPartyExitClick(); });
    connect(picker, &PartyPicker::rowDoubleClicked, this, [this] { run([this] { btnPartyOKClick(); }); });

    // F2, F5 and Esc depend on the party panel. While it is open F2 does nothing, F5 takes the
    // party and Esc closes just the panel; without it F2 searches, F5 does nothing and Esc closes
    // the window.
    bindKey(Qt::Key_F2, [this] {
        if (!partyPanelVisible())
            btnSearchClick();
    });
    bindKey(Qt::Key_F5, [this] {
        if (partyPanelVisible())
            btnPartyOKClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (partyPanelVisible())
            btnPartyExitClick();
        else
            close();
    });
}

// Lays out the tab of unconfirmed rows. The buttons and the filters must stay the first two items
// of the layout, because placePicker inserts the party panel at index 2.
QWidget* InvoiceWindow::buildTab1(QWidget* page)
{
    const QString party = m_spec.side.partyWord;
    auto* lay = new QVBoxLayout(page);
    m_tabLayout[0] = lay;

    auto* tools = new QHBoxLayout;
    auto* btnAdd = button(page, tools, QStringLiteral("btn_Add"), QStringLiteral("增加"));
    auto* btnModi = button(page, tools, QStringLiteral("btn_Modi"), QStringLiteral("修改"));
    auto* btnDele = button(page, tools, QStringLiteral("btn_Dele"), QStringLiteral("删除"));
    btn_Check = button(page, tools, QStringLiteral("btn_Check"), QStringLiteral("审核"));
    auto* btnPrin = button(page, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    auto* btnExport = button(page, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    auto* btnExit = button(page, tools, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    tools->addSpacing(16);
    auto* note = new QLabel(QStringLiteral("注：修改、删除功能只对单据号以“%1”开头的单据起作用。").arg(m_spec.side.prefix), page);
    note->setStyleSheet(QStringLiteral("color: red;"));
    tools->addWidget(note);
    tools->addStretch();
    lay->addLayout(tools);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(party + QStringLiteral("名称："), page));
    tkey21 = new QLineEdit(page);
    tkey21->setObjectName(QStringLiteral("tkey21"));
    tkey21->setPlaceholderText(QStringLiteral("回车键开始查询"));
    filters->addWidget(tkey21, 1);
    filters->addSpacing(8);
    filters->addWidget(new QLabel(QStringLiteral("单据号/备注："), page));
    tkey22 = new QLineEdit(page);
    tkey22->setObjectName(QStringLiteral("tkey22"));
    filters->addWidget(tkey22, 1);
    filters->addSpacing(8);
    filters->addWidget(new QLabel(m_spec.periodCaption, page));
    tdate21 = new ui::DateEdit(page);
    tdate21->setObjectName(QStringLiteral("tdate21"));
    tdate22 = new ui::DateEdit(page);
    tdate22->setObjectName(QStringLiteral("tdate22"));
    filters->addWidget(tdate21);
    filters->addWidget(new QLabel(QStringLiteral("至"), page));
    filters->addWidget(tdate22);
    filters->addWidget(makePeriodButton(page, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    filters->addSpacing(8);
    auto* btnSearch = button(page, filters, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"));
    rHzb1 = new QRadioButton(QStringLiteral("汇总表"), page);
    rHzb1->setObjectName(QStringLiteral("rHzb1"));
    rMxb1 = new QRadioButton(QStringLiteral("明细表"), page);
    rMxb1->setObjectName(QStringLiteral("rMxb1"));
    // Has to agree with the panels below, of which the summary one starts hidden.
    rMxb1->setChecked(true);
    filters->addWidget(rHzb1);
    filters->addWidget(rMxb1);
    lay->addLayout(filters);

    const QString name = m_spec.side.partyColumn("name");
    // Detail and summary have a panel each with the same stretch; one of the two is visible at a
    // time and fills the space.
    m_panelMx1 = new QWidget(page);
    auto* mx = new QVBoxLayout(m_panelMx1);
    mx->setContentsMargins(0, 0, 0, 0);
    cxGrid1 = listGrid(m_panelMx1, QStringLiteral("cxGrid1View"),
                       {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130, ui::Summary::Count},
                        {QStringLiteral("fp_rq"), QStringLiteral("开单日期")},
                        {QStringLiteral("fp_no"), QStringLiteral("发票号码")},
                        money(QStringLiteral("fp_yfje"), QStringLiteral("应开票金额"), true),
                        money(QStringLiteral("fp_kpje"), QStringLiteral("已开票金额"), true),
                        {QStringLiteral("fp_djtxt"), QStringLiteral("单据类型")},
                        {name, party + QStringLiteral("名称")},
                        {QStringLiteral("u_name"), QStringLiteral("经办人")},
                        {QStringLiteral("a_name"), QStringLiteral("操作员")},
                        {QStringLiteral("fp_note"), QStringLiteral("备注")}});
    cxGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    mx->addWidget(cxGrid1);
    lay->addWidget(m_panelMx1, 1);

    m_panelHz1 = new QWidget(page);
    auto* hz = new QVBoxLayout(m_panelHz1);
    hz->setContentsMargins(0, 0, 0, 0);
    cxGrid2 = listGrid(m_panelHz1, QStringLiteral("cxGrid2View"),
                       {{QStringLiteral("fp_ghskh"), party + QStringLiteral("编号"), QString(), true, 0, ui::Summary::Count},
                        {name, party + QStringLiteral("名称")},
                        money(QStringLiteral("yfje"), QStringLiteral("未开票金额"), true)});
    hz->addWidget(cxGrid2);
    lay->addWidget(m_panelHz1, 1);
    m_panelHz1->hide();

    // The menu entries call the same handlers as the buttons, so the checks belong in the handlers
    // and not in the menu alone.
    m_popup1 = new QMenu(this);
    popAdd = m_popup1->addAction(QStringLiteral("增加(&X)"), this, [this] { run([this] { btn_AddClick(); }); });
    popModi = m_popup1->addAction(QStringLiteral("修改(&Y)"), this, [this] { run([this] { btn_ModiClick(); }); });
    popDele = m_popup1->addAction(QStringLiteral("删除(&Z)"), this, [this] { run([this] { btn_DeleClick(); }); });
    m_popup1->addSeparator();
    popCheck = m_popup1->addAction(m_spec.popCheckCaption, this, [this] { run([this] { btn_CheckClick(); }); });

    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btn_AddClick(); }); });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btn_ModiClick(); }); });
    connect(btnDele, &QPushButton::clicked, this, [this] { run([this] { btn_DeleClick(); }); });
    connect(btn_Check, &QPushButton::clicked, this, [this] { run([this] { btn_CheckClick(); }); });
    connect(btnPrin, &QPushButton::clicked, this, [this] { run([this] { btn_PrinClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btn_ExportClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    ui::setSearchBox(tkey22, [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(tkey22, {cxGrid1, cxGrid2});
    // clicked is used and not toggled: setView1 calls setChecked itself, which emits toggled but
    // not clicked, so the search runs once per click.
    connect(rMxb1, &QRadioButton::clicked, this, [this] { run([this] { setView1(true); }); });
    connect(rHzb1, &QRadioButton::clicked, this, [this] { run([this] { setView1(false); }); });
    // textEdited fires for typing but not for setText or clear. Writing the picked name into the
    // box, or emptying it on activation, therefore does not start the party filter again.
    connect(tkey21, &QLineEdit::textEdited, this, [this] { partyFilter(); });
    ui::setSearchBox(tkey21, [this] { partyFilter(); });
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btn_ModiClick(); }); });
    // The entries are enabled just before the menu opens, from the row focused at that moment.
    // Scroll areas report the position relative to their viewport, hence the mapping through
    // viewport().
    connect(cxGrid1->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        updatePopupMenu();
        m_popup1->exec(cxGrid1->view()->viewport()->mapToGlobal(pos));
    });
    return page;
}

// Lays out the tab of confirmed rows. Filters come before buttons here, but they are again two
// items, so the party panel's index 2 fits this tab as well.
QWidget* InvoiceWindow::buildTab2(QWidget* page)
{
    const QString party = m_spec.side.partyWord;
    auto* lay = new QVBoxLayout(page);
    m_tabLayout[1] = lay;

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(m_spec.periodCaption, page));
    tdate11 = new ui::DateEdit(page);
    tdate11->setObjectName(QStringLiteral("tdate11"));
    tdate12 = new ui::DateEdit(page);
    tdate12->setObjectName(QStringLiteral("tdate12"));
    filters->addWidget(tdate11);
    filters->addWidget(new QLabel(QStringLiteral("至"), page));
    filters->addWidget(tdate12);
    filters->addWidget(makePeriodButton(page, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    filters->addSpacing(8);
    filters->addWidget(new QLabel(party + QStringLiteral("名称："), page));
    tkey = new QLineEdit(page);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setPlaceholderText(QStringLiteral("回车键开始查询"));
    filters->addWidget(tkey, 1);
    filters->addSpacing(8);
    filters->addWidget(new QLabel(QStringLiteral("单据号/备注："), page));
    tkey2 = new QLineEdit(page);
    tkey2->setObjectName(QStringLiteral("tkey2"));
    filters->addWidget(tkey2, 1);
    filters->addSpacing(8);
    auto* btnSearch = button(page, filters, QStringLiteral("btnSearch2"), QStringLiteral("查询(F2)"));
    rHzb2 = new QRadioButton(QStringLiteral("汇总表"), page);
    rHzb2->setObjectName(QStringLiteral("rHzb2"));
    rMxb2 = new QRadioButton(QStringLiteral("明细表"), page);
    rMxb2->setObjectName(QStringLiteral("rMxb2"));
    rMxb2->setChecked(true);
    filters->addWidget(rHzb2);
    filters->addWidget(rMxb2);
    lay->addLayout(filters);

    auto* tools = new QHBoxLayout;
    auto* btnCxjs = button(page, tools, QStringLiteral("btn_Cxjs"), QStringLiteral("重新计算"));
    auto* btnPcdj = button(page, tools, QStringLiteral("btn_Pcdj"), QStringLiteral("排除单据"));
    auto* btnPrin = button(page, tools, QStringLiteral("btn_Prin2"), QStringLiteral("打印"));
    auto* btnExport = button(page, tools, QStringLiteral("btn_Export2"), QStringLiteral("导出"));
    auto* btnExit = button(page, tools, QStringLiteral("btn_Exit2"), QStringLiteral("退出"));
    tools->addStretch();
    lay->addLayout(tools);

    const QString name = m_spec.side.partyColumn("name");
    m_panelMx2 = new QWidget(page);
    auto* mx = new QVBoxLayout(m_panelMx2);
    mx->setContentsMargins(0, 0, 0, 0);
    cxGrid3 = listGrid(m_panelMx2, QStringLiteral("cxGrid3View"),
                       {{QStringLiteral("fp_ghskh"), party + QStringLiteral("编号"), QString(), true, 0, ui::Summary::Count},
                        {name, party + QStringLiteral("名称")},
                        {QStringLiteral("fp_rq"), QStringLiteral("开单日期")},
                        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130},
                        {QStringLiteral("fp_no"), QStringLiteral("发票号码")},
                        money(QStringLiteral("fp_qcje"), QStringLiteral("期初应开"), true),
                        money(QStringLiteral("fp_yfje"), QStringLiteral("本期应开"), true),
                        money(QStringLiteral("fp_kpje"), QStringLiteral("本期已开"), true),
                        money(QStringLiteral("fp_ljje"), QStringLiteral("期末应开金额"), false),
                        {QStringLiteral("fp_djtxt"), QStringLiteral("单据类型")},
                        {QStringLiteral("u_name"), QStringLiteral("经办人")},
                        {QStringLiteral("fp_note"), QStringLiteral("备注")}});
    // Column 8, counted from 0, is fp_ljje, the closing balance. Inserting or moving a column in
    // the list above means changing this number too.
    redColumn(cxGrid3, 8);
    cxGrid3->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    mx->addWidget(cxGrid3);
    lay->addWidget(m_panelMx2, 1);

    m_panelHz2 = new QWidget(page);
    auto* hz = new QVBoxLayout(m_panelHz2);
    hz->setContentsMargins(0, 0, 0, 0);
    cxGrid4 = listGrid(m_panelHz2, QStringLiteral("cxGrid4View"),
                       {{QStringLiteral("fp_ghskh"), party + QStringLiteral("编号"), QString(), true, 0, ui::Summary::Count},
                        {name, party + QStringLiteral("名称")},
                        money(QStringLiteral("qcje"), QStringLiteral("期初应开"), true),
                        money(QStringLiteral("yfje"), QStringLiteral("本期应开"), true),
                        money(QStringLiteral("kpje"), QStringLiteral("本期已开"), true),
                        money(QStringLiteral("wfje"), QStringLiteral("期末应开票金额"), true)});
    // Column 5, counted from 0, is wfje; it has to follow any change to the columns above.
    redColumn(cxGrid4, 5);
    hz->addWidget(cxGrid4);
    lay->addWidget(m_panelHz2, 1);
    m_panelHz2->hide();

    // Offered on the detail grid alone, as a summary line stands for many rows and has no single
    // one to exclude.
    m_popup2 = new QMenu(this);
    popPcdj = m_popup2->addAction(m_spec.popExcludeCaption, this, [this] { run([this] { btn_PcdjClick(); }); });

    connect(btnCxjs, &QPushButton::clicked, this, [this] { run([this] { btn_CxjsClick(); }); });
    connect(btnPcdj, &QPushButton::clicked, this, [this] { run([this] { btn_PcdjClick(); }); });
    connect(btnPrin, &QPushButton::clicked, this, [this] { run([this] { btn_PrinClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btn_ExportClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearch2Click(); }); });
    ui::setSearchBox(tkey2, [this] { run([this] { btnSearch2Click(); }); });
    lists::searchLandsOnCode(tkey2, {cxGrid3, cxGrid4});
    connect(rMxb2, &QRadioButton::clicked, this, [this] { run([this] { setView2(true); }); });
    connect(rHzb2, &QRadioButton::clicked, this, [this] { run([this] { setView2(false); }); });
    connect(tkey, &QLineEdit::textEdited, this, [this] { partyFilter(); });
    ui::setSearchBox(tkey, [this] { partyFilter(); });
    connect(cxGrid3->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        m_popup2->exec(cxGrid3->view()->viewport()->mapToGlobal(pos));
    });
    return page;
}

// The datasets live in the shared data module and are found by name. The invoice dialog opens
// Q_Shdj by the same name to read the focused row.
db::DataSet& InvoiceWindow::shdj() const { return DM().Q(QStringLiteral("Q_Shdj")); }
// Not Q_GhsFP2: the second tab's summary has that name, and both lists stay open.
db::DataSet& InvoiceWindow::wkp() const { return DM().Q(QStringLiteral("Q_GhsFP1")); }
db::DataSet& InvoiceWindow::ghsFp() const { return DM().Q(QStringLiteral("Q_GhsFP")); }
db::DataSet& InvoiceWindow::ghsFp2() const { return DM().Q(QStringLiteral("Q_GhsFP2")); }
db::DataSet& InvoiceWindow::parties() const { return picker->parties(); }
// The radio buttons themselves hold the detail or summary state; searches, printing and export all
// ask them, so there is no second flag to keep in step.
bool InvoiceWindow::detail1Shown() const { return rMxb1->isChecked(); }
bool InvoiceWindow::detail2Shown() const { return rMxb2->isChecked(); }
// isHidden tells whether the panel itself was hidden. isVisible would also be false whenever the
// window or the tab around it is not showing.
bool InvoiceWindow::partyPanelVisible() const { return !picker->isHidden(); }
// Returns a reference to the shared selection, so callers can assign to it or clear it. The
// invoice dialog reads the same variable when it adds an invoice.
QString& InvoiceWindow::chosenParty() const { return m_spec.side.isCustomer() ? selKhSn : selGhsSn; }

// The order matters: a closed dataset is not asked for its rows. The eof test covers a cursor that
// has run past the last row.
bool InvoiceWindow::hasRow(db::DataSet& ds) { return ds.active() && !ds.isEmpty() && !ds.eof(); }

// The list also holds rows that came from other documents. The number's prefix marks those entered
// as invoices, and modifying and deleting are limited to them.
bool InvoiceWindow::invoiceRowFocused() const
{
    return hasRow(shdj()) && shdj().fieldByName(QStringLiteral("gl_djh")).asString().startsWith(m_spec.side.prefix);
}

// Puts the window back to its starting state on activation: first tab, detail views, empty boxes,
// current month. Only the first tab is searched here; the second one is searched when the operator
// switches to it.
void InvoiceWindow::formActivate()
{
    // A party chosen in another window is not taken for this one's: the window opens
    // with none, so an invoice goes only to a party picked and shown here.
    chosenParty().clear();
    m_party1.clear();
    m_party2.clear();
    {
        // Going back from the second tab would emit currentChanged and run a search with the
        // previous showing's dates and keys.
        const QSignalBlocker block(cxPage);
        cxPage->setCurrentIndex(0);
    }
    picker->hide();
    const QDate today = QDate::currentDate();
    // Both periods run from the first of the month to today: opened on 2024-03-15, they cover
    // 2024-03-01 to 2024-03-15.
    for (ui::DateEdit* d : {tdate21, tdate11})
        d->setDate(QDate(today.year(), today.month(), 1));
    for (ui::DateEdit* d : {tdate22, tdate12})
        d->setDate(today);
    for (QLineEdit* e : {tkey21, tkey22, tkey, tkey2})
        e->clear();
    // setChecked does not emit clicked, so setView1 and setView2 are not called and the panels
    // have to be switched by hand below.
    rMxb1->setChecked(true);
    rMxb2->setChecked(true);
    m_panelMx1->show();
    m_panelHz1->hide();
    m_panelMx2->show();
    m_panelHz2->hide();
    picker->openParties();
    btnSearch1Click();
    // The right is asked for at each activation. The popup menu copies the button's state, so this
    // one line governs both ways to confirm.
    btn_Check->setEnabled(checkQx(qx::wlzk, m_spec.checkRight));
}

// Detaches the four grids before closing their datasets, so that no grid is left showing a closed
// one. The datasets are shared by name and would otherwise stay open after the window. Closing is
// never refused.
bool InvoiceWindow::formCloseQuery()
{
    picker->close();
    for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid3, cxGrid4})
        g->setDataSet(nullptr);
    shdj().close();
    wkp().close();
    ghsFp().close();
    ghsFp2().close();
    return true;
}

// --- searches -----------------------------------------------------------------------

void InvoiceWindow::btnSearchClick()
{
    // Searches the open tab, so F2, a tab switch, a period preset and a party pick need not know
    // which one that is.
    if (cxPage->currentIndex() == 0)
        btnSearch1Click();
    else
        btnSearch2Click();
}

// Lists the rows not yet confirmed, where a NULL fp_check counts as unconfirmed. Both queries take
// the same five parameters, so the detail and the summary follow the same filters.
void InvoiceWindow::btnSearch1Click()
{
    const FpSide& s = m_spec.side;
    // The party is bound by the code picked on this tab; the box's text merely decides whether the
    // party filter applies at all.
    const Params p = searchParams(tdate21->text(), tdate22->text(), tkey21->text(), m_party1,
                                  replaceSqlChars(tkey22->text().trimmed()), s.type);
    if (detail1Shown()) {
        // Rows of disabled parties, and rows whose staff member is gone, are not listed.
        openQuerySql(shdj(),
                     QStringLiteral("select a.*,b.%1,c.u_name from jxc_fpdjb a inner join %2 b on a.fp_ghskh=b.%3 "
                                    "inner join jxc_user c on a.u_sn=c.u_sn where b.%4=0 and coalesce(a.fp_check,0)=0 "
                                    "and a.fp_type=?5 and a.fp_rq>=?1 and a.fp_rq<=?2 and (?3 is null or a.fp_ghskh=?3) "
                                    "and ")
                             .arg(s.partyColumn("name"), s.partyTable(), s.partyColumn("sn"), s.partyColumn("forbid")) +
                         kKeyCond.arg(QStringLiteral("a.")) + QStringLiteral(" order by a.id desc"),
                     p);
        cxGrid1->setDataSet(&shdj());
    } else {
        // The filters act inside the grouped subquery, before the sum. A party with pending rows
        // of 300 and 200 shows 500, and a key that matches just the first row brings it down to
        // 300.
        openQuerySql(wkp(),
                     QStringLiteral("select a.%1,b.* from %2 a inner join (select fp_ghskh,sum(fp_yfje) as yfje from "
                                    "jxc_fpdjb where coalesce(fp_check,0)=0 and fp_type=?5 and fp_rq>=?1 and fp_rq<=?2 "
                                    "and (?3 is null or fp_ghskh=?3) and ")
                             .arg(s.partyColumn("name"), s.partyTable()) +
                         kKeyCond.arg(QString()) +
                         QStringLiteral(" group by fp_ghskh) b on a.%1=b.fp_ghskh order by a.%1").arg(s.partyColumn("sn")),
                     p);
        cxGrid2->setDataSet(&wkp());
    }
}

// Lists confirmed rows of the period together with what was open before it. The subquery for the
// earlier balance is shared by both views, so they start from the same figure for each party.
void InvoiceWindow::btnSearch2Click()
{
    const FpSide& s = m_spec.side;
    const Params p = searchParams(tdate11->text(), tdate12->text(), tkey->text(), m_party2,
                                  replaceSqlChars(tkey2->text().trimmed()), s.type);
    // Each party's last confirmed row before the period: the latest date, the highest
    // id on it.
    const QString before = QStringLiteral(
        "select id,fp_ghskh,fp_ljje,u_sn from (select id,fp_ghskh,fp_ljje,u_sn,row_number() over (partition by "
        "fp_ghskh order by fp_rq desc,id desc) as rn from jxc_fpdjb where fp_type=?5 and coalesce(fp_check,0)<>0 "
        "and fp_rq<?1 and (?3 is null or fp_ghskh=?3)) where rn=1");
    const QString name = s.partyColumn("name"), table = s.partyTable(), sn = s.partyColumn("sn"),
                  forbid = s.partyColumn("forbid");
    // The opening line is dated with the period's first day and has dsort 1 against 2 for real
    // rows, so it comes first even if an invoice bears that very date. It joins the staff table
    // with a left join, so a balance is not lost when the staff member of its row is gone. All the
    // texts go in by one arg call, which does not search inserted text for further place markers.
    if (detail2Shown()) {
        // Per party an opening line (the balance before the period, carrying the id of
        // the row it comes from) and the period's confirmed rows. rq .. qmyk are the
        // names the detail template prints.
        const QString sql =
            QStringLiteral(
                "select t.*,t.fp_rq as rq,t.fp_djtxt as djlx,t.%3 as dwmc,t.gl_djh as djh,t.fp_qcje as qcyk,"
                "t.fp_yfje as bqyk,t.fp_kpje as bqyik,t.fp_ljje as qmyk from ("
                "select o.id,'' as gl_djh,?1 as fp_rq,'' as fp_no,o.fp_ghskh,'' as a_name,'' as u_sn,o.fp_ljje as "
                "fp_qcje,0 as fp_yfje,0 as fp_kpje,o.fp_ljje,'期初应开' as fp_djtxt,'' as fp_note,'' as fp_type,"
                "'' as fp_checker,'' as fp_chkrq,b.%3,c.u_name,1 as dsort from (%1) o inner join %4 b on "
                "o.fp_ghskh=b.%5 left join jxc_user c on o.u_sn=c.u_sn where b.%6=0 "
                "union all "
                "select a.id,a.gl_djh,a.fp_rq,a.fp_no,a.fp_ghskh,a.a_name,a.u_sn,a.fp_qcje,a.fp_yfje,a.fp_kpje,"
                "a.fp_ljje,a.fp_djtxt,a.fp_note,a.fp_type,a.fp_checker,a.fp_chkrq,b.%3,c.u_name,2 as dsort "
                "from jxc_fpdjb a inner join %4 b on a.fp_ghskh=b.%5 inner join jxc_user c on "
                "a.u_sn=c.u_sn where b.%6=0 and coalesce(a.fp_check,0)<>0 and a.fp_type=?5 and "
                "a.fp_rq>=?1 and a.fp_rq<=?2 and (?3 is null or a.fp_ghskh=?3) and %2"
                ") t order by t.fp_ghskh,t.fp_rq,t.dsort,t.id")
                .arg(before, kKeyCond.arg(QStringLiteral("a.")), name, table, sn, forbid);
        openQuerySql(ghsFp(), sql, p);
        cxGrid3->setDataSet(&ghsFp());
    } else {
        // Parties with confirmed rows in the period; the opening balance 0 when none.
        const QString sql =
            QStringLiteral("select a.%3,m.fp_ghskh,m.yfje,m.kpje,coalesce(n.fp_ljje,0) as qcje,"
                           "m.yfje+coalesce(n.fp_ljje,0)-m.kpje as wfje from %4 a inner join "
                           "(select fp_ghskh,coalesce(sum(fp_yfje),0) as yfje,coalesce(sum(fp_kpje),0) as kpje from "
                           "jxc_fpdjb where coalesce(fp_check,0)<>0 and fp_type=?5 and fp_rq>=?1 and fp_rq<=?2 and "
                           "(?3 is null or fp_ghskh=?3) and %1 group by fp_ghskh) m on a.%5=m.fp_ghskh "
                           "left join (%2) n on n.fp_ghskh=m.fp_ghskh where a.%6=0 order by a.%5")
                .arg(kKeyCond.arg(QString()), before, name, table, sn, forbid);
        // The closing figure is opening plus due minus invoiced: 500 open before, 300 due and 200
        // invoiced in the period give 600. A party without an earlier confirmed row starts from 0
        // and would show 100.
        openQuerySql(ghsFp2(), sql, p);
        cxGrid4->setDataSet(&ghsFp2());
    }
}

// The radio buttons are set first because btnSearch1Click reads them to choose its query. Setting
// both also keeps them right if this is called without a click.
void InvoiceWindow::setView1(bool detail)
{
    rMxb1->setChecked(detail);
    rHzb1->setChecked(!detail);
    m_panelMx1->setVisible(detail);
    m_panelHz1->setVisible(!detail);
    btnSearch1Click();
}

// The second tab's counterpart of setView1, with the same need to set the buttons before
// searching.
void InvoiceWindow::setView2(bool detail)
{
    rMxb2->setChecked(detail);
    rHzb2->setChecked(!detail);
    m_panelMx2->setVisible(detail);
    m_panelHz2->setVisible(!detail);
    btnSearch2Click();
}

// Applies to the tab that is open; the other one keeps its own period.
void InvoiceWindow::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    const bool first = cxPage->currentIndex() == 0;
    (first ? tdate21 : tdate11)->setDate(from);
    (first ? tdate22 : tdate12)->setDate(to);
    btnSearchClick();
}

// --- party panel --------------------------------------------------------------------

void InvoiceWindow::placePicker()
{
    // Moves the single picker into the open tab. It is taken out of the old tab's layout first,
    // since a widget may sit in one layout at a time, and inserting it makes it a child of the new
    // tab's page. A negative m_pickerTab means that it has not been placed yet.
    const int tab = cxPage->currentIndex();
    if (tab == m_pickerTab)
        return;
    if (m_pickerTab >= 0)
        m_tabLayout[m_pickerTab]->removeWidget(picker);
    // Under the tab's filters and buttons, above its lists.
    m_tabLayout[tab]->insertWidget(2, picker);
    m_pickerTab = tab;
}

void InvoiceWindow::partyFilter()
{
    // Placed before filtering, so the matching parties appear on the tab where the operator is
    // typing.
    placePicker();
    picker->filter((cxPage->currentIndex() == 0 ? tkey21 : tkey)->text());
}

void InvoiceWindow::btnPartyOKClick()
{
    QString sn, name;
    picker->pick(sn, name);
    // The pick is stored twice. The shared selection names the party of the next added invoice,
    // whichever tab it was picked on, while m_party1 and m_party2 keep each tab's search filter
    // apart.
    chosenParty() = sn;
    if (cxPage->currentIndex() == 0) {
        m_party1 = sn;
        tkey21->setText(name);
    } else {
        m_party2 = sn;
        tkey->setText(name);
    }
    // Runs after the code and the name are stored, because the search reads both the box and the
    // tab's code.
    btnSearchClick();
}

// Leaves the party picked before, the box's text and the list as they are.
void InvoiceWindow::btnPartyExitClick() { picker->hide(); }

// --- first tab ----------------------------------------------------------------------

void InvoiceWindow::updatePopupMenu()
{
    // In the summary view there is no single invoice to act on, so modify and delete are off there
    // even if the detail list still has a focused row.
    const bool invoice = detail1Shown() && invoiceRowFocused();
    popModi->setEnabled(invoice);
    popDele->setEnabled(invoice);
    popCheck->setEnabled(btn_Check->isEnabled());
}

void InvoiceWindow::btn_AddClick()
{
    // Adding needs a party but no focused row, so unlike modifying it is allowed from the summary
    // view too.
    if (chosenParty().isEmpty()) {
        ui::showMsg(m_spec.noParty);
        return;
    }
    editMode = QStringLiteral("add");
    invoiceDialog()->showModal();
    // Cleared at once, so the mode does not carry over into whatever uses the shared editMode
    // next. The search after it runs even if the dialog was cancelled.
    editMode.clear();
    btnSearch1Click();
}

void InvoiceWindow::btn_ModiClick()
{
    if (!detail1Shown()) {
        ui::showMsg(m_spec.modiNeedsDetail);
        return;
    }
    // A double click on the grid also ends up here, so a row of another document is passed over
    // without a message.
    if (!invoiceRowFocused())
        return;
    editMode = QStringLiteral("modi");
    invoiceDialog()->showModal();
    editMode.clear();
    btnSearch1Click();
}

void InvoiceWindow::btn_DeleClick()
{
    if (!detail1Shown()) {
        ui::showMsg(m_spec.deleNeedsDetail);
        return;
    }
    if (!invoiceRowFocused())
        return;
    // The id is taken before the question is asked, so the answer applies to the row the operator
    // saw even if the list moves while the box is open.
    const qint64 id = shdj().fieldByName(QStringLiteral("id")).asInteger();
    if (!ui::askDestroying(QStringLiteral("您确定要删除该发票信息吗！")))
        return;
    // A false result means the row has been confirmed since the list was read; the search below
    // then removes it from view.
    if (!deleteFpInvoice(m_spec.side, id))
        ui::showMsg(QStringLiteral("该单据已审核，不能删除！"));
    btnSearch1Click();
}

void InvoiceWindow::btn_CheckClick()
{
    if (!detail1Shown()) {
        ui::showMsg(QStringLiteral("审核操作只能在“明细表”进行。"));
        return;
    }
    // Any pending row can be confirmed, not just those with the invoice prefix, so hasRow is
    // enough here.
    if (!hasRow(shdj()))
        return;
    const qint64 id = shdj().fieldByName(QStringLiteral("id")).asInteger();
    if (!ui::askYesNo(QStringLiteral("您确定要审核当前选中的单据吗！")))
        return;
    // A row confirmed meanwhile is left as it is; the list shows it gone.
    checkFpdj(m_spec.side, id);
    btnSearch1Click();
}

// --- second tab ---------------------------------------------------------------------

void InvoiceWindow::btn_PcdjClick()
{
    if (!detail2Shown()) {
        ui::showMsg(QStringLiteral("排除发票只能在明细表进行！"));
        return;
    }
    // Tested before the id is read, because a period without rows leaves no current row to take it
    // from.
    if (!hasRow(ghsFp()))
        return;
    // The opening line carries the id of the row its balance comes from.
    const qint64 id = ghsFp().fieldByName(QStringLiteral("id")).asInteger();
    if (!ui::askYesNo(QStringLiteral("该单据不开发票或发票不正确，从列表中排除，\r\n\r\n转到发票管理中等待处理，继续吗？")))
        return;
    excludeFpdj(m_spec.side, id);
    // Only this tab's list is read again; the first tab picks up the change when the operator
    // switches to it.
    btnSearch2Click();
}

void InvoiceWindow::btn_CxjsClick()
{
    // editMode carries the dialog's result back. A value left from before could be taken for a
    // finished recalculation, so it is cleared before the showing as well as after.
    editMode.clear();
    InvoiceRecomputeDialog* js = recomputeDialog();
    // The text is trimmed, so a box holding only spaces means all parties, just as it does in the
    // searches. The start is this tab's period start.
    js->setScope(tkey->text().trimmed(), m_party2, tdate11->text());
    js->showModal();
    if (editMode == QLatin1String("1"))
        btnSearch2Click();
    editMode.clear();
}

// --- print and export ---------------------------------------------------------------

void InvoiceWindow::btn_PrinClick()
{
    const bool first = cxPage->currentIndex() == 0;
    const bool detail = first ? detail1Shown() : detail2Shown();
    // Picks the dataset by tab and view, the same way the searches do, so what is printed is the
    // list on screen. With nothing in it no preview opens.
    db::DataSet& rows = first ? (detail ? shdj() : wkp()) : (detail ? ghsFp() : ghsFp2());
    if (!rows.active() || rows.isEmpty())
        return;
    // One name is used for the layouts and for setDataSet, as the report finds its rows by it.
    const QString set = QStringLiteral("frxDBDataset1");
    const QString period = QStringLiteral("统计日期：[date1]至[date2]");
    report::Report rep;
    if (first && detail) {
        rep.setTemplate(report::makeListLayout(m_spec.pendingReportTitle, m_spec.pendingReport, set, true, period));
    } else if (first) {
        rep.setTemplate(
            report::makeListLayout(QStringLiteral("未开发票汇总表"), m_spec.pendingSummaryReport, set, false, period));
    } else if (detail) {
        // The second tab's detail is the one report loaded from a template file, and it also gets
        // the company name as a variable. The other three layouts are generated, with the period
        // line as their text.
        rep.loadFromFile(appDir() + m_spec.statsTemplate);
        rep.setVariable(QStringLiteral("comName"), companyName);
    } else {
        rep.setTemplate(
            report::makeListLayout(QStringLiteral("应开发票汇总表"), m_spec.statsSummaryReport, set, true, period));
    }
    rep.setDataSet(set, &rows);
    // Plain values: our report variables are not evaluated, so no quotes around them.
    rep.setVariable(QStringLiteral("date1"), (first ? tdate21 : tdate11)->text());
    // Together with date1 this fills the [date1] and [date2] marks of the period line, from the
    // date boxes of the open tab.
    rep.setVariable(QStringLiteral("date2"), (first ? tdate22 : tdate12)->text());
    rep.showPreview(this);
}

void InvoiceWindow::btn_ExportClick()
{
    const bool first = cxPage->currentIndex() == 0;
    // Exports from the grid and not from the dataset; a grid with no visible rows is passed over
    // without a message.
    ui::DataGrid* g = first ? (detail1Shown() ? cxGrid1 : cxGrid2) : (detail2Shown() ? cxGrid3 : cxGrid4);
    if (g->visibleRowCount() > 0)
        g->exportToExcel();
}

} // namespace docwin
