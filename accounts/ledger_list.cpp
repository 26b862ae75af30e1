/*
 * Shows the receivables or payables ledger of a period as a detail list or a summary per party,
 * and starts document payment, recompute, print and export from it. The LedgerKind given at
 * construction supplies the words and column names for either side. Every change of view or filter
 * ends in btnSearch1Click, which turns the controls into a LedgerFilter and opens the query of the
 * visible list. The m_rMxb button decides which list that is, so it must be set before searching.
 * Child dialogs report back through the globals passValue2 and editMode, which are cleared before
 * each call.
 */
#include "accounts/ledger_list.h"
#include "accounts/dialog_buttons.h"
#include "accounts/grid_formats.h"
#include "accounts/list_print.h"
#include "accounts/ledger_js.h"
#include "accounts/ledger_query.h"
#include "foundation/lists/listmech.h"
#include "foundation/party_picker.h"
#include "foundation/docwin/cell_colours.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
using acctfmt::kMoney;


// summed chooses whether the column gets a footer total; the format and the remaining settings are
// the same for each money column.
ui::ColumnSpec money(const QString& field, const QString& caption, bool summed)
{
    return {field, caption, kMoney, true, 0, summed ? ui::Summary::Sum : ui::Summary::None, true};
}
} // namespace

// Builds both lists at once and shows one at a time. No query runs here; formActivate fills the
// filters and does the first search.
LedgerListForm::LedgerListForm(const LedgerKind& kind, QWidget* parent) : PartyListForm(kind.customer, parent), m_kind(kind)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    resize(1100, 640);
    auto* root = new QVBoxLayout(this);

    auto* filters = new QHBoxLayout;
    addFilterRow(filters, kind.partyLabel, kind.partyBox, kind.keyBox, 10);
    m_rMxb = new QRadioButton(QStringLiteral("明细表"), this);
    m_rMxb->setObjectName(QStringLiteral("rMxb"));
    m_rHzb = new QRadioButton(QStringLiteral("汇总表"), this);
    m_rHzb->setObjectName(QStringLiteral("rHzb"));
    filters->addWidget(m_rMxb);
    filters->addWidget(m_rHzb);
    auto* btnSearch = addRowButton(this, filters, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"), true);
    root->addLayout(filters);

    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("经办人："), this));
    m_user = new ui::ComboBoxSn(this);
    m_user->setObjectName(QStringLiteral("comUser"));
    m_user->setMinimumWidth(120);
    tools->addWidget(m_user);
    m_chkAll = new QCheckBox(kind.allParties, this);
    m_chkAll->setObjectName(QStringLiteral("chkAll"));
    tools->addWidget(m_chkAll);
    tools->addStretch();
    m_btnDoc = addRowButton(this, tools, QStringLiteral("btn_Fukuan"), kind.docButton, true);
    auto* btnCxjs = addRowButton(this, tools, QStringLiteral("btn_Cxjs"), QStringLiteral("重新计算"), true);
    auto* btnExport = addRowButton(this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"), true);
    auto* btnPrin = addRowButton(this, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"), true);
    auto* btnExit = addRowButton(this, tools, QStringLiteral("btn_Exit"), QStringLiteral("退出"), true);
    root->addLayout(tools);

    addPicker(root);

    m_panelMx = new QWidget(this);
    m_panelMx->setObjectName(QStringLiteral("RzPanel_Mx"));
    auto* mx = new QVBoxLayout(m_panelMx);
    mx->setContentsMargins(0, 0, 0, 0);
    m_grid1 = new ui::DataGrid(m_panelMx);
    m_grid1->setObjectName(QStringLiteral("cxGrid1View"));
    // The closing balance k_ljje is the one money column without a footer total: it is a running
    // figure, so adding it up over the rows would count the same debt repeatedly.
    m_grid1->setColumns({{QStringLiteral("k_ghskh"), kind.codeCaption, QString(), true, 0, ui::Summary::Count},
                         {kind.partyName, kind.nameCaption},
                         {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
                         {QStringLiteral("k_rq"), QStringLiteral("开单日期")},
                         {QStringLiteral("k_fkfs"), kind.methodCaption},
                         {QStringLiteral("k_djtxt"), QStringLiteral("单据类型")},
                         money(QStringLiteral("k_qcje"), kind.qcCaption, true),
                         money(QStringLiteral("k_yfje"), kind.yfCaption, true),
                         money(QStringLiteral("k_sfje"), kind.sfCaption, true),
                         money(QStringLiteral("k_ljje"), kind.ljCaption, false),
                         {QStringLiteral("u_name"), QStringLiteral("经办人")},
                         {QStringLiteral("k_note"), QStringLiteral("备注")}});
    m_grid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows keep the order of the statement until the operator sorts by a heading.
    m_grid1->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    mx->addWidget(m_grid1);
    root->addWidget(m_panelMx, 1);

    m_panelHz = new QWidget(this);
    m_panelHz->setObjectName(QStringLiteral("RzPanel_Hz"));
    auto* hz = new QVBoxLayout(m_panelHz);
    hz->setContentsMargins(0, 0, 0, 0);
    m_grid2 = new ui::DataGrid(m_panelHz);
    m_grid2->setObjectName(QStringLiteral("cxGrid2View"));
    // Here the closing balance wfje does get a total, because the summary holds one balance per
    // party and their sum is what is owed altogether.
    m_grid2->setColumns({{QStringLiteral("k_ghskh"), kind.codeCaption, QString(), true, 0, ui::Summary::Count},
                         {kind.partyName, kind.nameCaption},
                         money(QStringLiteral("qcje"), kind.qcCaption, true),
                         money(QStringLiteral("yfje"), kind.yfCaption, true),
                         money(QStringLiteral("sfje"), kind.sfCaption, true),
                         money(QStringLiteral("wfje"), kind.ljCaption, true)});
    hz->addWidget(m_grid2);
    // Rows keep the order of the statement until the operator sorts by a heading.
    m_grid2->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    root->addWidget(m_panelHz, 1);
    m_panelHz->hide();
    // What is still owed at the period's end is drawn in red where it is not zero.
    for (ui::DataGrid* grid : {m_grid1, m_grid2})
        grid->view()->setItemDelegate(new docwin::CellColours(
            grid, [this, grid](int row, const QString& field) { return cellColour(grid, row, field); }));

    m_popup = new QMenu(this);
    m_popDoc = m_popup->addAction(kind.docPopup, this, [this] { run([this] { btn_FukuanClick(); }); });

    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    ui::setSearchBox(keyBox(), [this] { run([this] { btnSearch1Click(); }); });
    lists::searchLandsOnCode(keyBox(), {m_grid1, m_grid2});
    // The handlers hang on clicked, which setChecked does not emit. setDetail and formActivate can
    // therefore set the buttons without starting another search.
    connect(m_rMxb, &QRadioButton::clicked, this, [this] { run([this] { setDetail(true); }); });
    connect(m_rHzb, &QRadioButton::clicked, this, [this] { run([this] { setDetail(false); }); });
    connect(m_chkAll, &QCheckBox::clicked, this, [this] { run([this] { chkAllClick(); }); });
    connect(m_btnDoc, &QPushButton::clicked, this, [this] { run([this] { btn_FukuanClick(); }); });
    connect(btnCxjs, &QPushButton::clicked, this, [this] { run([this] { btn_CxjsClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btn_ExportClick(); }); });
    connect(btnPrin, &QPushButton::clicked, this, [this] { run([this] { btn_PrinClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grid1->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The payment entry is enabled or disabled for the current row just before the menu opens.
        // The position arrives in viewport coordinates, hence the mapping through the viewport.
        updatePopupMenu();
        m_popup->exec(m_grid1->view()->viewport()->mapToGlobal(pos));
    });
}

// Both result sets live in the data module under fixed names and not in the form, so
// formCloseQuery has to close them.
db::DataSet& LedgerListForm::detail() const { return DM().Q(QStringLiteral("Q_Ysk")); }
db::DataSet& LedgerListForm::summary() const { return DM().Q(QStringLiteral("Q_Yskhz")); }
bool LedgerListForm::detailShown() const { return m_rMxb->isChecked(); }

// Puts the window back to its starting state: detail list, first handler entry, party filters
// reset, idle parties off. The search comes last because it reads all of these controls.
void LedgerListForm::formActivate()
{
    m_panelMx->show();
    m_panelHz->hide();
    fillCxComboBoxSnAll(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有经办人"),
                        QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    m_user->setCurrentIndex(0);
    resetPartyFilters(true);
    m_rMxb->setChecked(true);
    m_chkAll->setChecked(false);
    m_chkAll->hide();
    // Without a registered payment dialog the button stays disabled; btn_FukuanClick and the popup
    // menu make the same test.
    m_btnDoc->setEnabled(ui::isWindowRegistered(m_kind.docDialog));
    btnSearch1Click();
}

bool LedgerListForm::formCloseQuery()
{
    m_picker->close();
    // The grids let go of their data before the sets are closed, so neither is left showing a
    // closed set. The next search attaches them again.
    m_grid1->setDataSet(nullptr);
    m_grid2->setDataSet(nullptr);
    detail().close();
    summary().close();
    return true;
}

void LedgerListForm::setDetail(bool detail)
{
    // The two buttons share a parent and exclude each other. Setting both to opposite values gives
    // the right state whether the call comes from a click or from code.
    m_rMxb->setChecked(detail);
    m_rHzb->setChecked(!detail);
    m_panelMx->setVisible(detail);
    m_panelHz->setVisible(!detail);
    // The box for all parties belongs to the summary only. It is cleared on each switch, before
    // the search, so a summary always opens without the idle parties.
    m_chkAll->setVisible(!detail);
    m_chkAll->setChecked(false);
    btnSearch1Click();
}

void LedgerListForm::chkAllClick() { btnSearch1Click(); }

// Reads the period from the date boxes and opens only the visible list; the other keeps its old
// rows until setDetail switches to it and searches again.
void LedgerListForm::btnSearch1Click()
{
    const QString from = m_date1->text();
    // The end day counts in full: an end date of 2024-03-31 becomes "2024-03-31 23:59:59", so an
    // entry stamped 10:15 that day still falls inside.
    const QString to = m_date2->text() + QStringLiteral(" 23:59:59");
    if (detailShown())
        openDetail(from, to);
    else
        openSummary(from, to);
}

// ledgerDetailSql fills ps with the values for the statement it builds, so the two belong
// together. The grid is attached again after each opening, as formCloseQuery detaches it.
void LedgerListForm::openDetail(const QString& from, const QString& to)
{
    db::Params ps;
    openQuerySql(detail(), ledgerDetailSql(m_kind, filter(from, to), ps), ps);
    m_grid1->setDataSet(&detail());
}

void LedgerListForm::openSummary(const QString& from, const QString& to)
{
    db::Params ps;
    openQuerySql(summary(), ledgerSummarySql(m_kind, filter(from, to), ps), ps);
    m_grid2->setDataSet(&summary());
}

// Gathers the controls into one filter for both queries, so detail and summary select by the same
// rules.
LedgerFilter LedgerListForm::filter(const QString& from, const QString& to) const
{
    LedgerFilter f;
    f.from = from;
    f.to = to;
    // "-1" means no restriction by handler. It also stands in when the box has no selection.
    f.handler = m_user->currentIndex() >= 0 ? m_user->currentSn() : QStringLiteral("-1");
    // The text of the party box tells whether a party was chosen; the code alone is not used for
    // that.
    f.partyChosen = !m_partyBox->text().trimmed().isEmpty();
    f.party = partySn();
    f.key = replaceSqlChars(m_keyBox->text().trimmed());
    // Idle parties are asked for only when no handler is picked. With a handler chosen, the tick
    // has no effect.
    f.withIdle = f.handler == QLatin1String("-1") && m_chkAll->isChecked();
    return f;
}

// Allows payment only when the detail list stands on a row whose number begins with the side's
// prefix, such as "XS" for customers. The tests on the set come first, since there is no field to
// read without a current row.
void LedgerListForm::updatePopupMenu()
{
    const bool ok = detail().active() && !detail().isEmpty() && !detail().eof() &&
                    detail().fieldByName(QStringLiteral("gl_djh")).asString().startsWith(m_kind.docPrefix);
    m_popDoc->setEnabled(ok && ui::isWindowRegistered(m_kind.docDialog));
}

// Opens the payment dialog for the current document. The checks run in order: dialog registered,
// detail list shown, a row present, number of the right kind. A customer list thus refuses a
// number beginning with "CJ" with a message, while an empty list returns silently.
void LedgerListForm::btn_FukuanClick()
{
    if (!ui::isWindowRegistered(m_kind.docDialog))
        return;
    if (!detailShown()) {
        ui::showMsg(m_kind.refuseSummary);
        return;
    }
    if (!detail().active() || detail().isEmpty())
        return;
    const QString djh = detail().fieldByName(QStringLiteral("gl_djh")).asString();
    if (!djh.startsWith(m_kind.docPrefix)) {
        ui::showMsg(m_kind.refuseKind);
        return;
    }
    // The dialog takes the document number from selGSn. passValue2 is emptied first, so a value
    // found in it afterwards comes from this call and means the list must be read again.
    selGSn = djh;
    passValue2.clear();
    ui::openWindow(m_kind.docDialog);
    if (!passValue2.isEmpty()) {
        detail().requery();
        m_grid1->refresh();
    }
}

// Hands the current party and the start of the period to the recompute dialog. The end date plays
// no part, since the recompute has only a starting point.
void LedgerListForm::btn_CxjsClick()
{
    editMode.clear();
    LedgerJsForm* js = recomputeDialog();
    js->setScope(m_partyBox->text().trimmed(), partySn(), m_date1->text());
    js->showModal();
    // LedgerJsForm sets editMode after a finished recompute. Only the visible list is read again,
    // which is enough because setDetail searches afresh on every switch.
    if (!editMode.isEmpty()) {
        if (detailShown()) {
            detail().requery();
            m_grid1->refresh();
        } else {
            summary().requery();
            m_grid2->refresh();
        }
    }
    // Cleared again because the variable is global, so the "1" does not linger for other windows.
    editMode.clear();
}

// Prints the visible list from the rows already loaded, so filters changed since the last search
// show in the printed dates but not in the rows.
void LedgerListForm::btn_PrinClick()
{
    report::Report rep;
    if (detailShown()) {
        // The detail layout comes from a file, whose data set name must stay "frxDBDataset1". The
        // summary layout is built below and uses "frxDBDataset2" for both the layout and the data.
        rep.loadFromFile(appDir() + QStringLiteral("report/") + m_kind.detailTemplate);
        rep.setDataSet(QStringLiteral("frxDBDataset1"), &detail());
    } else {
        const QString set = QStringLiteral("frxDBDataset2");
        const QString right = QStringLiteral("right"), fmt = QStringLiteral("0.00");
        rep.setTemplate(amountListLayout(
            m_kind.summaryTitle,
            {{m_kind.codeCaption, QStringLiteral("k_ghskh"), 12},
             {m_kind.nameCaption, m_kind.partyName, 28},
             {m_kind.qcCaption, QStringLiteral("qcje"), 14, right, fmt, true},
             {m_kind.yfCaption, QStringLiteral("yfje"), 14, right, fmt, true},
             {m_kind.sfCaption, QStringLiteral("sfje"), 14, right, fmt, true},
             {m_kind.ljCaption, QStringLiteral("wfje"), 14, right, fmt, true}},
            set, false, QStringLiteral("统计日期：[date1]至[date2]")));
        rep.setDataSet(set, &summary());
    }
    // Plain values: our report variables are not evaluated, so no quotes around them.
    rep.setVariable(QStringLiteral("date1"), m_date1->text());
    rep.setVariable(QStringLiteral("date2"), m_date2->text());
    rep.showPreview(this);
}

void LedgerListForm::btn_ExportClick() { (detailShown() ? m_grid1 : m_grid2)->exportToExcel(); }

// Returns red for a closing balance that is not zero, and an invalid QColor for every other cell,
// meaning no special colour. The balance column is k_ljje in the detail grid and wfje in the
// summary.
QColor LedgerListForm::cellColour(const ui::DataGrid* grid, int row, const QString& field) const
{
    const QString owed = grid == m_grid1 ? QStringLiteral("k_ljje") : QStringLiteral("wfje");
    db::DataSet* q = grid->dataSet();
    // A grid can be painted while it has no data set, as after formCloseQuery, so the set and the
    // row range are tested before any cell is read.
    if (field != owed || !q || row < 0 || row >= q->rowCount())
        return QColor();
    const int c = q->fieldIndex(owed);
    // The sign does not matter: 35.5 and -20 are both red, 0 is not. Text that is no number
    // converts to 0 and stays uncoloured.
    return c >= 0 && q->cellText(row, c).toDouble() != 0 ? QColor(Qt::red) : QColor();
}
