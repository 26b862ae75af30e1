/*
 * Runs a stock document window with four tabs: entering a document, pending documents, a query of
 * saved ones, and waiting source documents. One StockDocSpec supplies the words, table stems, SQL
 * and callbacks, so the same code serves more than one document kind. Entered or scanned lines are
 * stored at once under the number held by m_number, and saving turns them into a document, after
 * which formActivate resets the window for the next one. The modes djKind, editMode and prinFlag
 * are shared with the picker, line dialog and printing code, so they must be set before those run
 * and restored afterwards.
 */
#include "foundation/docwin/stock_doc_window.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/entry_combos.h"
#include "foundation/docwin/entry_menus.h"
#include "foundation/docwin/save_checks.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace docwin {

namespace {
const QString kPrin = QStringLiteral("Q_GoodsPrin");
const QString kShsp = QStringLiteral("Q_Shsp");

// Whatever is not exactly "0" or "False" counts as on, an empty string included; the comparison is
// case-sensitive.
bool flagOn(const QString& v) { return v != QLatin1String("0") && v != QLatin1String("False"); }
// Changes the first character alone, so "rk" becomes "Rk"; an empty string stays empty.
QString upperFirst(const QString& s) { return s.left(1).toUpper() + s.mid(1); }
} // namespace

StockDocWindow::StockDocWindow(StockDocSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(QStringLiteral("商品") + m_spec.word);
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(cxPage);
    const QString& w = m_spec.word;
    // The order here fixes the tab indexes that the key handlers, tabChanged and formActivate
    // test: 0 entry, 1 pending, 2 query, 3 waiting. Inserting a tab means renumbering all of them.
    const QString captions[4] = {QStringLiteral("商品") + w, QStringLiteral("待审核%1单").arg(w), w + QStringLiteral("查询"),
                                 QStringLiteral("待%1单据查询").arg(w)};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget(cxPage);
        pages[i]->setObjectName(QStringLiteral("cxTab%1").arg(i + 1));
        cxPage->addTab(pages[i], captions[i]);
    }
    // The tabs are filled before currentChanged is connected and the keys are bound, because those
    // handlers dereference widgets such as panelParty and pending that these calls create.
    buildEntryTab(pages[0]);
    buildPendingTab(pages[1]);
    buildQueryTab(pages[2]);
    buildWaitingTab(pages[3]);
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) { run([this, i] { tabChanged(i); }); });

    // An open party panel takes the key ahead of the tabs: focus goes to its search box. Otherwise
    // F2 means add on tab 0 and search on the other three.
    bindKey(Qt::Key_F2, [this] {
        if (!panelParty->isHidden())
            tkeyParty->setFocus();
        else if (cxPage->currentIndex() == 0)
            btnAddClick();
        else if (cxPage->currentIndex() == 1)
            btnSearchChkClick();
        else if (cxPage->currentIndex() == 2)
            btnSearch3Click();
        else
            btnSearch4Click();
    });
    // The key confirms an open party panel first, whether on the entry or the pending tab, so F5
    // cannot save a document while a party is still being picked. With no panel open it saves on
    // tab 0 and does nothing elsewhere.
    bindKey(Qt::Key_F5, [this] {
        if (!panelParty->isHidden())
            btnPartyOKClick();
        else if (pending->partyPanelShown())
            pending->partyPanelOk();
        else if (cxPage->currentIndex() == 0)
            btnOKClick();
    });
    // Escape backs out one level at a time: a party panel is dismissed first, and the window
    // closes only when neither panel is open.
    bindKey(Qt::Key_Escape, [this] {
        if (!panelParty->isHidden())
            btnPartyExitClick();
        else if (pending->partyPanelShown())
            pending->hidePartyPanel();
        else
            close();
    });
}

// Builds a column name from the document stem: with doc "rk", field("sl") gives "rk_sl".
QString StockDocWindow::field(const char* name) const { return m_spec.doc + QLatin1Char('_') + QLatin1String(name); }
// The stem is capitalised here, so doc "rk" gives "Q_Rksp"; the result must match a query name in
// the data module.
QString StockDocWindow::entryQuery() const { return QStringLiteral("Q_") + upperFirst(m_spec.doc) + QStringLiteral("sp"); }
QString StockDocWindow::partyQuery() const { return QStringLiteral("Q_") + m_spec.partyTag + QStringLiteral("xx"); }
// Unlike entryQuery, the source stem is used as it stands, so m_spec.source must already carry the
// capital the query name needs: "Xy" gives "Q_Xyd" and "Q_Xysp2".
QString StockDocWindow::sourceQuery() const { return QStringLiteral("Q_") + m_spec.source + QLatin1Char('d'); }
QString StockDocWindow::sourceLinesQuery() const { return QStringLiteral("Q_") + m_spec.source + QStringLiteral("sp2"); }

void StockDocWindow::buildEntryTab(QWidget* page)
{
    const QString& w = m_spec.word;
    const QString& tag = m_spec.partyTag;
    auto* col = new QVBoxLayout(page);

    auto* bar = new QHBoxLayout;
    btnAdd = plainButton(page, QStringLiteral("btnAdd"), QStringLiteral("商品添加(F2)"));
    btnModi = plainButton(page, QStringLiteral("btnModi"), QStringLiteral("修改"));
    btnDel = plainButton(page, QStringLiteral("btnDel"), QStringLiteral("删除"));
    btnPrin = plainButton(page, QStringLiteral("btnPrin"), QStringLiteral("打印"));
    // The print button opens a menu with two handlers: the first prints, the second previews.
    setPrintMenu(btnPrin, [this] { run([this] { btnPrin_WClick(); }); }, [this] { run([this] { btnPrin_XClick(); }); });
    btnOK = plainButton(page, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    auto* btnExit = plainButton(page, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    for (QPushButton* b : {btnAdd, btnModi, btnDel, btnPrin})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    col->addLayout(bar);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(w + QStringLiteral("日期："), page), 0, 0);
    dateCg = new ui::DateEdit(page);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(dateCg, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("单据编号："), page), 0, 2);
    jsn = new QLabel(page);
    jsn->setObjectName(QStringLiteral("jsn"));
    jsn->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    const QString lines = QStringLiteral("jxc_%1sp").arg(m_spec.doc);
    // The jsn label must exist first, because the number object receives it at construction. The
    // stem is used in both cases: doc "rk" gives tables jxc_rkd and jxc_rksp, and "RK" as the last
    // argument.
    m_number = std::make_unique<DocNumber>(DocNumberSpec{QStringLiteral("jxc_%1d").arg(m_spec.doc), QStringLiteral("gl_djh"),
                                                         lines, QStringLiteral("gl_djh"), m_spec.doc.toUpper()},
                                           jsn);
    head->addWidget(jsn, 0, 3);
    head->addWidget(new QLabel(w + QStringLiteral("仓库："), page), 1, 0);
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(comCk, 1, 1);
    head->addWidget(new QLabel(m_spec.partyCaption, page), 1, 2);
    auto* partyRow = new QHBoxLayout;
    partyBox = new QLineEdit(page);
    // The object name is "t" plus the party stem, so it varies with the spec, as the names built
    // from the tag do.
    partyBox->setObjectName(QLatin1Char('t') + m_spec.party);
    btnSeleParty = plainButton(page, QStringLiteral("btnSele") + tag, QStringLiteral("..."));
    btnSeleParty->setMaximumWidth(28);
    partyRow->addWidget(partyBox);
    partyRow->addWidget(btnSeleParty);
    head->addLayout(partyRow, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 2);
    col->addLayout(head);

    // Widget names come from the party tag: tag "Kh" gives panelKh, tkeyKh, btnKhOK and
    // cxGridKhView. The values are positional, so they must stay in the order of the struct's
    // fields. The last one is the same chosenParty pointer that formActivate resets and
    // fillPrinReport reads.
    PartyPanelSpec party{QStringLiteral("panel") + tag,
                         QFrame::StyledPanel,
                         200,
                         QStringLiteral("查找%1(F2)：").arg(m_spec.partyWord),
                         QStringLiteral("tkey") + tag,
                         true,
                         {{PartyButton::Ok, QStringLiteral("确定(F5)"), QStringLiteral("btn%1OK").arg(tag)},
                          {PartyButton::Exit, QStringLiteral("退出(Esc)"), QStringLiteral("btn%1Exit").arg(tag)}},
                         QStringLiteral("cxGrid%1View").arg(tag),
                         m_spec.partyColumns,
                         partyQuery(),
                         m_spec.partyFilterFields,
                         m_spec.party + QStringLiteral("_name"),
                         m_spec.party + QStringLiteral("_sn"),
                         m_spec.chosenParty};
    party.findFocusFirst = m_spec.partyFilterFocusFirst;
    m_party = std::make_unique<PartyPanel>(page, party);
    m_party->bind();
    // These are shortcuts to widgets created by m_party, kept so the key handlers and formActivate
    // can reach them directly.
    panelParty = m_party->panel();
    tkeyParty = m_party->findBox();
    cxGridPartyView = m_party->grid();
    col->addWidget(panelParty);

    cxGridView = new ui::DataGrid(page);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
                            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 220},
                            {QStringLiteral("dw_name"), QStringLiteral("单位")},
                            {QStringLiteral("gg_name"), QStringLiteral("作者")},
                            {QStringLiteral("color_name"), QStringLiteral("出版商")},
                            {field("sl"), w + QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
                            m_spec.sourceColumn});
    // The grid is attached to the same query that the LineGrid below is given, so lines reloaded
    // through m_lines appear here without further wiring.
    cxGridView->setDataSet(&DM().Q(entryQuery()));
    col->addWidget(cxGridView, 1);
    m_lines = std::make_unique<LineGrid>(cxGridView, LineGridSpec{entryQuery(), m_spec.entryLinesSql, lines,
                                                                   QStringLiteral("gl_djh"), field("sl"), true});

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(w + QStringLiteral("数量："), page));
    totalLabel = new QLabel(QStringLiteral("0"), page);
    totalLabel->setObjectName(QStringLiteral("t%1sl").arg(m_spec.doc));
    totalLabel->setMinimumWidth(80);
    foot->addWidget(totalLabel);
    foot->addWidget(new QLabel(QStringLiteral("经办人："), page));
    comUser = new ui::ComboBoxSn(page);
    comUser->setObjectName(QStringLiteral("comUser"));
    foot->addWidget(comUser);
    foot->addWidget(new QLabel(QStringLiteral("备注："), page));
    tnote = new QLineEdit(page);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    foot->addWidget(tnote, 1);
    col->addLayout(foot);

    // The barcode panel floats over the lines; its two pictures drag it.
    ScanPanelSpec scan{QStringLiteral("panelTm"), QStringLiteral("商品条码："), QStringLiteral("tSptm"), 220};
    scan.noRepeatOption = false;
    scan.hideCaption = QStringLiteral("隐藏条码输入面板(&Y)");
    scan.closeText = QStringLiteral("×");
    scan.closeName = QStringLiteral("btnTmClose");
    scan.floating = true;
    m_scan = std::make_unique<ScanPanel>(page, scan);
    // panelTm must be set before the event filter is installed below, since eventFilter
    // dereferences it on each event it receives.
    panelTm = m_scan->panel();
    tSptm = m_scan->box();
    actModiAfterTm = m_scan->modiAfterAction();
    // The two pictures are watched for dragging and the page for resizing; eventFilter tells them
    // apart by comparing the object with the panel's parent.
    for (QWidget* x : {static_cast<QWidget*>(m_scan->grip1()), static_cast<QWidget*>(m_scan->grip2()), page})
        x->installEventFilter(this);

    ui::installCharFilter(tnote);
    if (m_spec.partyBoxCharFilter)
        ui::installCharFilter(partyBox);

    cxGridView->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridView->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showGridMenu(pos); });

    // Adapts a void member function to a clicked signal. btnOKClick returns bool and does not fit
    // this pointer type, which is why the save button gets its own lambda further down.
    auto on = [this](QPushButton* b, void (StockDocWindow::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &StockDocWindow::btnAddClick);
    on(btnModi, &StockDocWindow::btnModiClick);
    on(btnDel, &StockDocWindow::btnDelClick);
    on(btnSeleParty, &StockDocWindow::btnSelePartyClick);
    m_party->onClick(PartyButton::Ok, [this] { run([this] { btnPartyOKClick(); }); });
    m_party->onClick(PartyButton::Exit, [this] { run([this] { btnPartyExitClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    m_party->steerFrom(partyBox);
    // textEdited fires only for typing, so the setText in formActivate does not pop the panel
    // open. The search box uses textChanged instead, so clearing it from code refreshes the filter
    // too.
    connect(partyBox, &QLineEdit::textEdited, this, [this] { run([this] { partyKeyUp(); }); });
    connect(tkeyParty, &QLineEdit::textChanged, this, [this] { partyKeyChange(); });
    connect(cxGridPartyView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnPartyOKClick(); }); });
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    m_scan->onScan([this] { run([this] { tSptmKeyDown(Qt::Key_Return); }); });
    // formActivate sets the date itself and then starts a number for it; m_loading keeps that
    // assignment from triggering a renumbering as well.
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            run([this] { dateCgChange(); });
    });
}

void StockDocWindow::showGridMenu(const QPoint& pos)
{
    QMenu m;
    db::DataSet& q = DM().Q(entryQuery());
    // The query must be open and standing on a record before the commands that act on a line are
    // enabled. Adding stays available on an empty document.
    const bool line = q.active() && !q.isEmpty() && !q.eof();
    m.addAction(QStringLiteral("新增商品(&V)"), this, [this] { run([this] { btnAddClick(); }); });
    m.addAction(QStringLiteral("修改商品(&W)"), this, [this] { run([this] { btnModiClick(); }); })->setEnabled(line);
    m.addAction(QStringLiteral("删除商品(&X)"), this, [this] { run([this] { btnDelClick(); }); })->setEnabled(line);
    m.addAction(QStringLiteral("打印单据(&Y)"), this, [this] { run([this] { btnPrin_WClick(); }); })->setEnabled(line);
    m.addAction(QStringLiteral("预览单据(&Z)"), this, [this] { run([this] { btnPrin_XClick(); }); })->setEnabled(line);
    m.addSeparator();
    m.addAction(panelTm->isHidden() ? QStringLiteral("显示条码输入面板(&Z)") : QStringLiteral("隐藏条码输入面板(&Z)"), this,
                [this] { toggleTmPanel(); });
    // exec blocks until the menu closes, so the local menu outlives its actions. The position
    // arrives in viewport coordinates and has to be mapped to the screen.
    m.exec(cxGridView->view()->viewport()->mapToGlobal(pos));
}

void StockDocWindow::toggleTmPanel()
{
    // isHidden reports the panel's own hidden state, not whether its ancestors are on screen, so
    // the toggle is right even while another tab is in front. Showing the panel also puts it back
    // at its default place, dropping an earlier drag.
    panelTm->setVisible(panelTm->isHidden());
    if (!panelTm->isHidden())
        placeTmPanel();
}

void StockDocWindow::placeTmPanel()
{
    QWidget* page = panelTm->parentWidget();
    // A window at most 600 high gets the fixed offset 398; a taller one keeps the panel 140 above
    // the bottom of the page, so a page 560 high puts it at 420.
    const int top = height() <= 600 ? 398 : page->height() - 140;
    ui::moveFloatingPanel(panelTm, QPoint(16, top));
    // The panel floats outside the page layout, so it has to be lifted above the grid that shares
    // its parent.
    panelTm->raise();
}

bool StockDocWindow::eventFilter(QObject* obj, QEvent* ev)
{
    // A page resize moves the panel back to its default place, since the bottom it is measured
    // from has changed.
    if (obj == panelTm->parentWidget()) {
        if (ev->type() == QEvent::Resize)
            placeTmPanel();
    } else if (ev->type() == QEvent::MouseButtonPress) {
        // Stores the distance from the panel's corner to the pointer. Pressing at (500, 300) with
        // the panel at (16, 420) stores (484, -120); moving to (520, 310) then puts the panel at
        // (36, 430), so it follows without jumping.
        m_dragFrom = static_cast<QMouseEvent*>(ev)->globalPosition().toPoint() - panelTm->pos();
    } else if (ev->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->buttons() & Qt::LeftButton)
            ui::moveFloatingPanel(panelTm, me->globalPosition().toPoint() - m_dragFrom);
    }
    // Events are passed on even when they moved the panel, so the watched widgets still get their
    // normal handling.
    return ui::BaseForm::eventFilter(obj, ev);
}

// --- state --------------------------------------------------------------------------

QString StockDocWindow::number() const { return m_number->text(); }
void StockDocWindow::setNumber(const QString& n) { m_number->set(n); }
QString StockDocWindow::dateText() const { return dateCg->text(); }
// With no warehouse selected the result is an empty string, and currentSn is not asked for an
// index of -1.
QString StockDocWindow::warehouseSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }

int StockDocWindow::lineCount() const { return m_lines->count(); }

// Modify, delete and print need a line to act on, so they are hidden together when the document
// has none.
void StockDocWindow::showLineButtons(bool on)
{
    btnModi->setVisible(on);
    btnDel->setVisible(on);
    btnPrin->setVisible(on);
}

void StockDocWindow::ensureOwnNumber()
{
    // Called before a line is written. When the number has to change, the grid is reloaded under
    // the new one; number() is read after the call so that it yields the new value.
    if (m_number->ensureOwn(dateText()))
        openGridViewData(number());
}

// The restriction applies only when the csCgyh setting is "1" and the user's role is not the
// administrator's; either condition failing gives access to all warehouses.
bool StockDocWindow::boundToWarehouses() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

void StockDocWindow::fillQueryWarehouses(ui::ComboBoxSn& box)
{
    // Unrestricted users also get an "all warehouses" entry. Restricted ones get only warehouses
    // whose ck_asn contains their loginASn, through a pattern such as '%12%', and no such entry.
    if (!boundToWarehouses())
        fillCxComboBoxSn(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                         QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSnWhere(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") +
                                  quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
}

// --- activation -------------------------------------------------------------------

void StockDocWindow::formActivate()
{
    // btnOKClick disables the button while it saves and relies on this reset to enable it for the
    // next document.
    btnOK->setEnabled(true);
    // A flag of "1" marks the activation caused by a print dialog returning focus. It is used up
    // here and the method leaves at once, so the document on screen is not replaced by an empty
    // one.
    if (prinFlag == QLatin1String("1")) {
        prinFlag = QStringLiteral("0");
        return;
    }
    m_loading = true;
    djDateFlag = QStringLiteral("0");
    panelParty->hide();
    djKind = m_spec.kind;
    panelTm->show();
    placeTmPanel();
    dlgResult.clear();

    const QDate today = QDate::currentDate();
    // The search ranges run from the first of the current month to today: on 17 March they cover 1
    // to 17 March.
    const QDate first(today.year(), today.month(), 1);
    for (ui::DateEdit* d : {tdate1, tdate41})
        d->setDate(first);
    for (ui::DateEdit* d : {tdate2, tdate42})
        d->setDate(today);
    {
        // Returning to the entry tab from code must not run tabChanged. The blocker lives only for
        // this scope, so later clicks on the tabs are reported as usual.
        const QSignalBlocker block(cxPage);
        cxPage->setCurrentIndex(0);
    }
    // Starts from the state of an empty document, unlocked and without line buttons;
    // updateBottomJe locks it again further down if drafts are found.
    showLineButtons(false);
    btnSeleParty->setEnabled(true);
    partyBox->setEnabled(true);

    // The displayed name and the stored code are reset together; left apart, the document could
    // show one party and be printed with the details of another.
    partyBox->setText(m_spec.defaultPartyName());
    *m_spec.chosenParty = m_spec.defaultPartySn();
    tkeyParty->clear();
    tnote->clear();
    tchkKey->clear();
    tkey3->clear();
    tkey4->clear();
    totalLabel->setText(QStringLiteral("0"));
    dateCg->setDate(today);

    // Must follow the date assignment, because the number is started from the text of dateCg.
    m_number->startNew(dateText());
    seleFlag.clear();
    editMode.clear();
    // The result is kept rather than acted on at once, because the warehouse box is still to be
    // filled and enabled below and that would undo the lock.
    const bool drafts = openGridViewData(number());

    fillUsers();
    fillEntryWarehouses(*comCk);
    comCk->setEnabled(true);
    fillQueryWarehouses(*comCk3);
    // Selects the first entry, or nothing when the list is empty.
    comCk3->setCurrentIndex(comCk3->count() > 0 ? 0 : -1);
    // Drafts left under the number were taken from one warehouse and party: they stay locked.
    if (drafts)
        updateBottomJe();

    // The party query is opened before the panel is bound to it again; the binding made while the
    // tab was built came before this opening.
    m_spec.openParties();
    m_party->bind();
    // Leaves the cursor in the barcode box, so scanning can begin without a click.
    tSptm->setFocus();

    // One right governs both directions: auditing on the pending tab and the button that cancels
    // an audit.
    const bool audit = checkQx(m_spec.right, 9);
    pending->setAuditEnabled(audit);
    btnUnCheck->setEnabled(audit);
    // A spec without a moneyRight pointer counts as having no right, so its money columns stay
    // hidden. The pointer is read at each full reset, so a changed right takes effect then.
    const bool money = m_spec.moneyRight && *m_spec.moneyRight;
    for (const QString& f : m_spec.waitingMoneyFields)
        cxGridWaiting->setColumnVisible(f, money);
    for (const QString& f : m_spec.waitingLineMoneyFields)
        cxGridWaitingLines->setColumnVisible(f, money);
    m_loading = false;
}

void StockDocWindow::tabChanged(int index)
{
    // The pending and waiting tabs search as soon as they are shown, so their lists are fresh, and
    // the query tab goes back to its first view. Index 0 does nothing, which keeps a half-entered
    // document intact when the user returns to it.
    if (index == 1) {
        tchkKey->clear();
        btnSearchChkClick();
    } else if (index == 2) {
        setQueryView(0);
    } else if (index == 3) {
        btnSearch4Click();
    }
}

// --- lines --------------------------------------------------------------------------

bool StockDocWindow::openGridViewData(const QString& n) { return m_lines->open(n); }

void StockDocWindow::updateBottomJe()
{
    // Lines already on the document belong to the chosen warehouse and party, so both are locked
    // while there is at least one and released when the last is deleted.
    const bool lines = lineCount() > 0;
    showLineButtons(lines);
    comCk->setEnabled(!lines);
    btnSeleParty->setEnabled(!lines);
    partyBox->setEnabled(!lines);
    // Every operator's lines under the number: the header will carry them all.
    totalLabel->setText(db::numberToText(db::roundHalfAway(m_lines->total(number()), 6)));
}

// The lines are reloaded only when the number really changed; otherwise the grid already shows the
// right ones.
void StockDocWindow::dateCgChange()
{
    // A failed renumbering leaves the number the drafts carry; nothing is shown.
    if (m_number->dateChanged(dateText()))
        openGridViewData(number());
}

void StockDocWindow::tSptmKeyDown(int key)
{
    // Return and Enter both end a scan; other keys leave the box alone.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // Set inside the callback and read after scan returns, so the totals and locks are refreshed
    // only when a line was stored.
    bool added = false;
    m_scan->scan(
        [this, &added](const QString& code) {
            // The lookup is limited to the warehouse selected now; findScanned fills g and lines,
            // which the steps below depend on.
            const QString ck = warehouseSn();
            QString g;
            QList<SourceLine> lines;
            if (!findScanned(code, ck, g, lines))
                return false;
            // Each source line comes once: a second copy of a book its source holds on
            // several lines goes to the oldest line not on the document yet.
            const auto onDocument = [this](const SourceLine& l) {
                // A source line counts as used when a row with its id in id2 exists under this
                // number. The table name cannot be a bound parameter, so it is formatted in, while
                // both values are bound.
                return !getSqlValue(QStringLiteral("select id from jxc_%1sp where id2=?1 and gl_djh=?2 limit 1").arg(m_spec.doc),
                                    {{QString(), l.id}, {QString(), number()}})
                            .isEmpty();
            };
            const auto line = std::find_if_not(lines.cbegin(), lines.cend(), onDocument);
            if (line == lines.cend()) {
                m_scan->refuseRepeat(false);
                return false;
            }
            const qint64 id = line->id;
            const QString source = line->source;
            // Refusals are settled before ensureOwnNumber, so a rejected code neither changes the
            // number nor writes a row.
            if (scanRefused(ck, g))
                return false;
            // Must come before the insert: it may change the number, and the line has to be stored
            // under the final one.
            ensureOwnNumber();
            // Each scan adds a quantity of 1, tied to its source document and source line by the
            // last two arguments.
            m_spec.insertLine(number(), g, 1, source, id);
            m_lines->openAtLast(number());
            showLineButtons(true);
            added = true;
            return true;
        },
        [this] { btnModiClick(); });
    if (added)
        updateBottomJe();
}

void StockDocWindow::show_Add_Form() { openPicker(); }

void StockDocWindow::btnAddClick()
{
    // The pending tab opens the same picker under a different kind, so the entry kind is set again
    // before it is shown.
    djKind = m_spec.kind;
    show_Add_Form();
    updateBottomJe();
}

void StockDocWindow::btnModiClick()
{
    // The line dialog runs as a callback of editCurrent, and the totals are refreshed only when
    // that reports a change. "id2" names the column that identifies the source line.
    if (m_lines->editCurrent(m_spec.kind, QStringLiteral("id2"), [this] { openLineDialog(); }))
        updateBottomJe();
}

void StockDocWindow::btnDelClick()
{
    if (m_lines->deleteCurrent(number()))
        updateBottomJe();
}

// --- save ---------------------------------------------------------------------------

bool StockDocWindow::btnOKClick()
{
    // Selects which set of limits boundsCheck applies: "rk" uses Cgrk, and every other stem uses
    // Spck.
    const auto doc = m_spec.doc == QLatin1String("rk") ? doclimits::Doc::Cgrk : doclimits::Doc::Spck;
    if (!checkInOrder({hasLinesCheck(lineCount() > 0), staffCheck(comUser), warehouseCheck(comCk), boundsCheck(doc, number())}))
        return false;
    // The setting decides both the wording of the question and whether the saved document is
    // audited at once.
    const bool audit = flagOn(csShdj);
    const QString& w = m_spec.word;
    const QString question =
        audit ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“%1查询”功能中取消审核！").arg(w)
              : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的%1单，可以在“待审核\r\n\r\n"
                               "%1单”面板中，进行修改及审核操作！")
                    .arg(w);
    if (!ui::askYesNo(question))
        return false;
    // Disabling the button and then processing events lets the change be painted and lets a second
    // click already queued land on a disabled button, so it cannot start another save.
    btnOK->setEnabled(false);
    QApplication::processEvents();
    // saveDocument receives saved by reference, and the audit below uses that number rather than
    // reading the label again.
    QString saved, refusal;
    try {
        refusal = saveDocument(audit, saved);
    } catch (...) {
        // Nothing was written; the operator may correct and save again.
        btnOK->setEnabled(true);
        throw;
    }
    if (!refusal.isEmpty())
        ui::showMsg(refusal);
    // The document is saved whatever its audit does: a refused or failed audit leaves it
    // pending, and the window starts the next one either way.
    try {
        // The result of checkDj is not needed here: it shows a refusal itself, and the window
        // moves on to the next document regardless.
        if (audit && auditsAfterSave())
            checkDj(saved);
    } catch (...) {
        // The window is reset before the error travels on, so the document already stored cannot
        // be saved a second time from this screen.
        formActivate();
        throw;
    }
    formActivate();
    return true;
}

bool StockDocWindow::checkDj(const QString& n)
{
    // The spec's callback answers with the reason for a refusal; an empty string means the audit
    // went through.
    const QString refusal = m_spec.checkDocument(n);
    if (refusal.isEmpty())
        return true;
    ui::showMsg(refusal);
    return false;
}

// --- printing -----------------------------------------------------------------------

void StockDocWindow::setPrinPara(const QString& n, const QString& flag, bool print)
{
    // Flag "1" describes the document still being entered; the pending tab passes "2" for a stored
    // one. The print query is closed only after output, because the report's lines are loaded into
    // it.
    report::Report rep;
    fillPrinReport(rep, n, flag);
    if (print)
        rep.print(true, this);
    else
        rep.showPreview(this);
    DM().Q(kPrin).close();
}

void StockDocWindow::fillPrinReport(report::Report& rep, const QString& n, const QString& flag)
{
    // The template name is the window's object name without its first three characters, in lower
    // case: "frmAbc" loads "abc.fr3".
    loadDjReport(rep, m_spec.objectName.mid(3).toLower() + QStringLiteral(".fr3"));
    db::DataSet& prin = DM().Q(kPrin);
    // The join prints only lines whose goods code is filled in and exists in jxc_goods; ordering
    // by id keeps them in the order they were stored.
    openQuerySql(prin,
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sptm,b.g_bz from jxc_%1sp a,"
                                "jxc_goods b where a.g_sn=b.g_sn and a.g_sn<>'' and a.gl_djh=?1 order by a.id")
                     .arg(m_spec.doc),
                 {{QString(), n}});
    auto set = [&rep](const char* name, const QString& v) { rep.setVariable(QLatin1String(name), v); };
    set("comName", companyName);
    set("comTele", companyTele);
    set("comAddress", companyAddress);
    const bool named = m_spec.printPartyName;
    QString party;
    // An unsaved document has no header row, so its head is read from the widgets, the operator is
    // the current login, and the checker stays empty.
    if (flag == QLatin1String("1")) {
        if (named)
            set("khName", partyBox->text().trimmed());
        set("ckName", comCk->currentText());
        set("jhDate", dateText());
        set("Note", tnote->text());
        set("uName", comUser->currentText());
        set("aName", loginAName);
        set("chkName", QString());
        party = *m_spec.chosenParty;
    } else {
        // A stored document takes its head from the database, so the entry tab's contents do not
        // leak into it. When no row is found, every head value becomes an empty string.
        db::DataSet h(&ADOConn());
        h.setSql(m_spec.printHeadSql);
        h.addParam(n);
        h.open();
        const bool found = !h.isEmpty();
        auto f = [&h, found](const QString& name) { return found ? h.fieldByName(name).asString() : QString(); };
        if (named)
            set("khName", f(QStringLiteral("kh_name")));
        set("ckName", f(QStringLiteral("ck_name")));
        set("jhDate", f(field("rq")));
        set("Note", f(field("note")));
        set("uName", f(QStringLiteral("u_name")));
        set("aName", f(QStringLiteral("a_name")));
        set("chkName", f(field("checker")));
        party = f(m_spec.party + QStringLiteral("_sn"));
        h.close();
    }
    // Both branches above end with a party code, and this looks up that party's details. Each
    // variable is set even when the party is not found, so the template gets blanks rather than
    // undefined names.
    db::DataSet c(&ADOConn());
    c.setSql(m_spec.printPartySql);
    c.addParam(party);
    c.open();
    for (const auto& [variable, column] : m_spec.printPartyVariables)
        rep.setVariable(variable, c.isEmpty() ? QString() : c.fieldByName(column).asString());
    c.close();
}

void StockDocWindow::btnPrin_WClick()
{
    // Without lines there is nothing to print, and the printer dialog is not opened.
    if (lineCount() == 0)
        return;
    // The printer dialog hands the focus back to the window: that return must not
    // start a new document. The flag is dropped once the dialog is done, so a
    // cancelled dialog leaves no skip for the next opening of the window.
    report::Report rep;
    printWithDialog(rep, this, [&] { fillPrinReport(rep, number(), QStringLiteral("1")); }, prinFlag);
    showLineButtons(true);
}

void StockDocWindow::btnPrin_XClick()
{
    if (lineCount() > 0)
        setPrinPara(number(), QStringLiteral("1"), false);
}

// --- party panel --------------------------------------------------------------------

void StockDocWindow::partyKeyUp()
{
    // Typing in the party box opens the panel already narrowed to the typed text, whereas the
    // "..." button opens it for a search.
    m_party->showFiltered(partyBox->text());
}

void StockDocWindow::btnSelePartyClick() { m_party->openForSearch(); }

void StockDocWindow::partyKeyChange() { m_party->filter(tkeyParty->text()); }

void StockDocWindow::btnPartyOKClick()
{
    // choose writes the picked party into the box; partyChosen runs only when it reports a choice,
    // so follow-up work is not done for an empty selection.
    if (m_party->choose(partyBox))
        partyChosen();
}

// Only hides the panel: text already typed in the party box and the stored party code are left as
// they are.
void StockDocWindow::btnPartyExitClick() { panelParty->hide(); }

// --- pending documents --------------------------------------------------------------

PendingTabSpec StockDocWindow::pendingSpec() const
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    const QString qty = QStringLiteral("0.##");
    const QString& w = m_spec.word;
    PendingTabSpec spec;
    spec.party = m_spec.pendingParty;
    spec.numberField = QStringLiteral("gl_djh");
    // The line header is captioned as the warehouse, so the name field for it is the warehouse
    // column although the property speaks of a party.
    spec.partyNameField = QStringLiteral("ck_name");
    spec.lineHeadCaption = QStringLiteral("仓库：");
    spec.docWord = w + QStringLiteral("单");
    // Both buttons are switched off; auditing is offered through the list menu below instead.
    spec.dateButton = false;
    spec.auditButton = false;
    spec.auditQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    spec.listMenu = {{ListAction::View, QStringLiteral("查看单据(&X)")},
                     {ListAction::Delete, QStringLiteral("删除单据(&Y)")},
                     {ListAction::Audit, QStringLiteral("单据审核(&W)")}};
    // Appended before the export entry so that export stays last whether or not printing is
    // offered.
    if (m_spec.pendingPrintMenu)
        spec.listMenu.append({ListAction::Print, QStringLiteral("打印(&Z)")});
    spec.listMenu.append({ListAction::Export, QStringLiteral("导出Excel表(&E)")});
    spec.lineDeleteMenuCaption = QStringLiteral("删除商品 (&Z)");
    // The column keys must match the result of the pending search. With doc "rk" the date,
    // quantity and note are read from rk_rq, rk_zsl and rk_note.
    spec.listColumns = {
        ColumnSpec{m_spec.party + QStringLiteral("_name"), m_spec.partyWord + QStringLiteral("名称"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号")},
        ColumnSpec{field("rq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库")},
        ColumnSpec{field("zsl"), w + QStringLiteral("数量"), qty, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{field("note"), QStringLiteral("备注")}};
    spec.lineColumns = {ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                        ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                        ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
                        ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
                        ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")},
                        ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
                        ColumnSpec{field("sl"), QStringLiteral("数量"), qty, true, 0, Summary::Sum, true},
                        m_spec.sourceColumn};
    spec.reportTitle = QStringLiteral("待审核%1单").arg(w);
    // These field keys repeat those of listColumns, since the printed list draws on the same rows;
    // renaming a column means changing both.
    spec.reportColumns = {ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
                          ListColumn{QStringLiteral("开单日期"), field("rq"), 16},
                          ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
                          ListColumn{w + QStringLiteral("数量"), field("zsl"), 14, QStringLiteral("right"), qty, true},
                          ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
                          ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
                          ListColumn{QStringLiteral("备注"), field("note"), 30}};
    return spec;
}

void StockDocWindow::buildPendingTab(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    pending = new docwin::PendingTab(this, pendingSpec(), page);
    lay->addWidget(pending);

    // A suffix marks work on a stored document: kind "rk" becomes "rksh". The lambdas below
    // capture it by value because they run long after this function has returned.
    const QString pendingKind = m_spec.kind + QStringLiteral("sh");
    // A reference, so the assignments fill the tab's own rules. The tab depends on them for its
    // actions, and they must be in place before its first search.
    auto& r = pending->rules;
    r.search = [this](const QString& s, const QString& k) { pendingSearch(s, k); };
    // Loads the lines into the same query that modifyLine reads its current record from.
    r.openLines = [this](const QString& number) {
        openQuerySql(DM().Q(kShsp), m_spec.pendingLinesSql, {{QString(), number}});
    };
    r.auditGate = [](const QString& number) { return checkPdBeforeAudit(number); };
    r.auditQuiet = [this](const QString& number) { return checkDj(number); };
    r.deleteDocument = m_spec.deletePending;
    r.deleteLine = m_spec.deletePendingLine;
    r.afterLinesChanged = m_spec.recount;
    // Flag "2" makes the head come from the database, as the document on view is not the one on
    // the entry tab.
    r.view = [this](const QString& number) { setPrinPara(number, QStringLiteral("2"), false); };
    // djKind is switched only while the picker is open and then put back, so the entry tab
    // continues with its own kind.
    r.addLines = [this, pendingKind](const QString&) {
        djKind = pendingKind;
        show_Add_Form();
        djKind = m_spec.kind;
    };
    r.modifyLine = [this, pendingKind](const QString&) {
        // The line dialog learns what to edit from this shared state, so it is set before the
        // dialog opens. For kind "rk" the mode is "rk_modish", and selGSn carries the line's id2
        // rather than a goods code. All three are reset afterwards, or the next edit on the entry
        // tab would start in pending mode.
        editMode = m_spec.kind + QStringLiteral("_modish");
        djKind = pendingKind;
        selGSn = DM().Q(kShsp).fieldByName(QStringLiteral("id2")).asString();
        openLineDialog();
        djKind = m_spec.kind;
        editMode.clear();
        selGSn.clear();
    };

    // Shortcuts into the tab, used by formActivate and tabChanged to clear the key and by
    // formCloseQuery to release the grids.
    tchkKey = pending->tchkKey;
    cxGrid6View = pending->listGrid;
    cxGrid7View = pending->lineGrid;
}

void StockDocWindow::btnSearchChkClick() { pending->search(); }
void StockDocWindow::setShspList() { pending->setShspList(); }
void StockDocWindow::btn_ChakanClick() { pending->showDocument(); }
void StockDocWindow::btn_DeleClick() { pending->deleteDocument(); }
// This one goes through auditAll, while btnRCheckClick below handles just the current document.
void StockDocWindow::btn_CheckClick() { pending->auditAll(); }
void StockDocWindow::btnRCheckClick() { pending->auditCurrent(); }
void StockDocWindow::btn_PrinClick() { pending->printList(); }
void StockDocWindow::btn_ExportClick() { pending->exportList(); }
void StockDocWindow::btnShAddClick() { pending->addLines(); }
void StockDocWindow::btnShModiClick() { pending->modifyLine(); }
void StockDocWindow::btnShDeleClick() { pending->deleteLine(); }

void StockDocWindow::updateCheckShdjYfje()
{
    // The number is read before the search, because reloading the list can move the current row;
    // locate then returns to the same document with its recounted totals. With no current document
    // nothing is done.
    const QString number = pending->currentNumber();
    if (number.isEmpty())
        return;
    m_spec.recount(number);
    pending->search();
    pending->locate(number);
}

// --- closing ------------------------------------------------------------------------

bool StockDocWindow::formCloseQuery()
{
    // The window closes whatever the save did.
    if (!docwin::settleUnsaved(this, DM().Q(entryQuery()), [this] { btnOKClick(); }, [this] {
            // Drafts are stored as they are entered, so giving them up means removing the rows
            // under this number, not just clearing the grid.
            discardDrafts(m_number->spec(), number());
        }))
        return false;
    // Reached only once unsaved lines are settled; a false result above keeps the window open with
    // its data still loaded. A grid or query added to the window belongs in these lists too.
    docwin::releaseData({cxGridView, cxGridPartyView, cxGrid6View, cxGrid7View, cxGridDoc, cxGridDocLines, cxGridSum,
                         cxGridSumLines, cxGridList, cxGridWaiting, cxGridWaitingLines},
                        {partyQuery(), entryQuery(), kPrin, QStringLiteral("Q_Shdj"), kShsp, QStringLiteral("Q_Rkd"),
                         QStringLiteral("Q_Rksp2"), QStringLiteral("Q_Rkhz"), QStringLiteral("Q_Rkhz2"),
                         QStringLiteral("Q_Rklist"), sourceQuery(), sourceLinesQuery()},
                        docwin::Grids::KeepBound);
    return true;
}

} // namespace docwin
