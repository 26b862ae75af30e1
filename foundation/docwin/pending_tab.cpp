/*
 * Shows a list of pending documents above the lines of the current one, with commands to view,
 * delete, re-date, audit, print and export them and to change their lines. The spec supplies
 * captions, columns and query names, while the `rules` callbacks do the work that depends on the
 * kind of document. search() refills the list through its rule, and setShspList then follows the
 * current row to load its lines and set the line buttons. Commands that change data take the
 * current number first, call their rule, then search again and usually locate that number.
 */
#include "foundation/docwin/pending_tab.h"

#include <algorithm>

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/lists/shown_columns.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/ui/baseform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace docwin {

namespace {
} // namespace

// `spec` is moved into m_spec, which is what the body reads. Slots run through m_owner->run, apart
// from the exit button, which closes the owner directly.
PendingTab::PendingTab(ui::BaseForm* owner, PendingTabSpec spec, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_spec(std::move(spec))
{
    const bool customer = m_spec.party == PartyKind::Customer;
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    tPartyName = new QLineEdit(this);
    tPartyName->setObjectName(QStringLiteral("tPartyName"));
    ui::installCharFilter(tPartyName);
    btnParty = plainButton(this, QStringLiteral("btnParty"), QStringLiteral("..."));
    btnParty->setFixedWidth(28);
    // The party box and its button exist for every kind of tab, since search() reads the box
    // regardless. Without a party they stay hidden and the empty box gives no party condition.
    if (m_spec.party != PartyKind::None) {
        bar->addWidget(new QLabel(customer ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称："), this));
        bar->addWidget(tPartyName);
        bar->addWidget(btnParty);
    } else {
        tPartyName->hide();
        btnParty->hide();
    }
    bar->addWidget(new QLabel(m_spec.keyCaption, this));
    tchkKey = new QLineEdit(this);
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    ui::installCharFilter(tchkKey);
    bar->addWidget(tchkKey, 1);
    btnSearch = plainButton(this, QStringLiteral("btnSearch2"), m_spec.searchCaption);
    bar->addWidget(btnSearch);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    btnView = plainButton(this, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"));
    btnDeleteDoc = plainButton(this, QStringLiteral("btn_Dele"), QStringLiteral("删除单据"));
    btnDate = plainButton(this, QStringLiteral("btn_Date"), m_spec.dateCaption);
    btnAuditOne = plainButton(this, QStringLiteral("btnRCheck"), QStringLiteral("审核单据"));
    btnAuditAll = plainButton(this, QStringLiteral("btn_Check"), QStringLiteral("审核全部"));
    btnPrint = plainButton(this, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    btnExport = plainButton(this, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    btnContract = plainButton(this, QStringLiteral("btnCkHt"), QStringLiteral("查看合同"));
    btnExit = plainButton(this, QStringLiteral("btn_Exit2"), QStringLiteral("退出"));
    for (QWidget* w : {btnView, btnDeleteDoc, btnDate, btnAuditOne, btnAuditAll, btnPrint, btnExport, btnContract, btnExit})
        bar2->addWidget(w);
    bar2->addStretch();
    lay->addLayout(bar2);
    // Hidden until the window calls setContractVisible.
    btnContract->hide();
    btnAuditOne->setVisible(m_spec.auditButton);
    btnDate->setVisible(m_spec.dateButton);

    partyPanel = new QFrame(this);
    partyPanel->setObjectName(QStringLiteral("RzPanel_Party2"));
    partyPanel->setFrameShape(QFrame::StyledPanel);
    auto* gp = new QVBoxLayout(partyPanel);
    auto* gbar = new QHBoxLayout;
    chkAllParties = new QCheckBox(customer ? QStringLiteral("查询全部客户") : QStringLiteral("查询全部供货商"), partyPanel);
    chkAllParties->setObjectName(QStringLiteral("chkAllParties"));
    gbar->addWidget(chkAllParties);
    gbar->addStretch();
    auto* ok2 = plainButton(partyPanel, QStringLiteral("btnParty2OK"), QStringLiteral("确定(F5)"));
    auto* exit2 = plainButton(partyPanel, QStringLiteral("btnParty2Exit"), QStringLiteral("退出(Esc)"));
    gbar->addWidget(ok2);
    gbar->addWidget(exit2);
    gp->addLayout(gbar);
    partyGrid = new ui::DataGrid(partyPanel);
    partyGrid->setObjectName(QStringLiteral("partyGrid"));
    if (customer)
        partyGrid->setColumns({{QStringLiteral("kh_sn"), QStringLiteral("编号")},
                               {QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                               {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                               {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                               {QStringLiteral("kh_address"), QStringLiteral("联系地址")}});
    else
        partyGrid->setColumns({{QStringLiteral("ghs_sn"), QStringLiteral("编号")},
                               {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                               {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                               {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                               {QStringLiteral("ghs_address"), QStringLiteral("联系地址")}});
    // partyQuery() answers with the supplier list for anything but a customer, so a tab without a
    // party must not bind the grid to it.
    if (m_spec.party != PartyKind::None)
        partyGrid->setDataSet(&DM().Q(partyQuery()));
    gp->addWidget(partyGrid);
    partyPanel->setMinimumHeight(160);
    partyPanel->hide();
    lay->addWidget(partyPanel);

    auto* split = new QSplitter(Qt::Vertical, this);
    listGrid = new ui::DataGrid(split);
    listGrid->setObjectName(QStringLiteral("cxGrid6View"));
    listGrid->setColumns(m_spec.listColumns);
    listGrid->setDataSet(&DM().Q(m_spec.listQuery));

    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* lbar = new QHBoxLayout;
    // Kept so that addLineAction can append further buttons to this bar later.
    m_lineBar = lbar;
    // A caption given in the spec wins; otherwise the caption follows the party kind, and a tab
    // without a party gets none.
    if (!m_spec.lineHeadCaption.isEmpty())
        lbar->addWidget(new QLabel(m_spec.lineHeadCaption, lower));
    else if (m_spec.party != PartyKind::None)
        lbar->addWidget(new QLabel(customer ? QStringLiteral("客户：") : QStringLiteral("供货商："), lower));
    labParty = new QLabel(lower);
    labParty->setObjectName(QStringLiteral("labParty"));
    lbar->addWidget(labParty);
    lbar->addStretch();
    btnLineAdd = plainButton(lower, QStringLiteral("btnAdd"), QStringLiteral("新增商品"));
    btnLineModify = plainButton(lower, QStringLiteral("btnTab2Modi"), QStringLiteral("修改商品"));
    btnLineDelete = plainButton(lower, QStringLiteral("btnDele"), QStringLiteral("删除商品"));
    for (QPushButton* b : {btnLineAdd, btnLineModify, btnLineDelete}) {
        lbar->addWidget(b);
        b->setVisible(m_spec.lineButtons);
    }
    ll->addLayout(lbar);
    lineGrid = new ui::DataGrid(lower);
    lineGrid->setObjectName(QStringLiteral("cxGrid7View"));
    lineGrid->setColumns(m_spec.lineColumns);
    lineGrid->setDataSet(&DM().Q(m_spec.lineQuery));
    ll->addWidget(lineGrid);
    // Both widgets are already children of the splitter; adding them in this order puts the list
    // above the lines.
    split->addWidget(listGrid);
    split->addWidget(lower);
    lay->addWidget(split, 1);

    // A text in the spec replaces the standard note; otherwise %1 in the standard note becomes the
    // spec's docWord.
    const QString noteText = !m_spec.noteText.isEmpty()
                                 ? m_spec.noteText
                                 : QStringLiteral("说明：“待审核”的%1只有变成“已审核”状态后，才能使库存量、账务等信息发生变化。"
                                                  "“已审核”状态的单据不允许再修改，“待审核”的允许修改。")
                                       .arg(m_spec.docWord);
    auto* note = new QLabel(noteText, this);
    note->setWordWrap(true);
    lay->addWidget(note);

    listMenu = new QMenu(this);
    for (const auto& [action, caption] : m_spec.listMenu) {
        void (PendingTab::*handler)() = nullptr;
        // Only the date and audit entries get an object name; setDateEnabled and setAuditEnabled
        // find them by it. The other entries keep an empty one.
        QString name;
        switch (action) {
        case ListAction::View: handler = &PendingTab::showDocument; break;
        case ListAction::Delete: handler = &PendingTab::deleteDocument; break;
        case ListAction::Date: handler = &PendingTab::changeDate; name = QStringLiteral("menuDate"); break;
        case ListAction::Audit: handler = &PendingTab::auditCurrent; name = QStringLiteral("menuAudit"); break;
        case ListAction::Print: handler = &PendingTab::printList; break;
        case ListAction::Export: handler = &PendingTab::exportList; break;
        }
        // `handler` is captured by value because the loop variable is gone when the entry is
        // triggered.
        QAction* a = listMenu->addAction(caption, this, [this, handler] { m_owner->run([this, handler] { (this->*handler)(); }); });
        a->setObjectName(name);
    }
    lineMenu = new QMenu(this);
    lineMenu->addAction(m_spec.lineAddMenuCaption, this, [this] { m_owner->run([this] { addLines(); }); });
    lineMenu->addAction(QStringLiteral("修改商品(&Y)"), this, [this] { m_owner->run([this] { modifyLine(); }); });
    lineMenu->addAction(m_spec.lineDeleteMenuCaption, this, [this] { m_owner->run([this] { deleteLine(); }); });
    // Context menu events of a table view arrive at its viewport, so the filter sits there;
    // eventFilter tells the two grids apart by these objects.
    listGrid->view()->viewport()->installEventFilter(this);
    lineGrid->view()->viewport()->installEventFilter(this);

    auto wrap = [this](void (PendingTab::*f)()) { return [this, f] { m_owner->run([this, f] { (this->*f)(); }); }; };
    connect(btnSearch, &QPushButton::clicked, this, wrap(&PendingTab::search));
    connect(btnView, &QPushButton::clicked, this, wrap(&PendingTab::showDocument));
    connect(btnDeleteDoc, &QPushButton::clicked, this, wrap(&PendingTab::deleteDocument));
    connect(btnDate, &QPushButton::clicked, this, wrap(&PendingTab::changeDate));
    connect(btnAuditOne, &QPushButton::clicked, this, wrap(&PendingTab::auditCurrent));
    connect(btnAuditAll, &QPushButton::clicked, this, wrap(&PendingTab::auditAll));
    connect(btnPrint, &QPushButton::clicked, this, wrap(&PendingTab::printList));
    connect(btnExport, &QPushButton::clicked, this, wrap(&PendingTab::exportList));
    connect(btnContract, &QPushButton::clicked, this, wrap(&PendingTab::viewContract));
    connect(btnExit, &QPushButton::clicked, m_owner, &QDialog::close);
    connect(btnLineAdd, &QPushButton::clicked, this, wrap(&PendingTab::addLines));
    connect(btnLineModify, &QPushButton::clicked, this, wrap(&PendingTab::modifyLine));
    connect(btnLineDelete, &QPushButton::clicked, this, wrap(&PendingTab::deleteLine));
    connect(btnParty, &QPushButton::clicked, this, wrap(&PendingTab::showPartyPanel));
    connect(ok2, &QPushButton::clicked, this, wrap(&PendingTab::partyPanelOk));
    connect(exit2, &QPushButton::clicked, this, wrap(&PendingTab::hidePartyPanel));
    connect(partyGrid, &ui::DataGrid::rowDoubleClicked, this, wrap(&PendingTab::partyPanelOk));
    // clicked comes only from the operator, so the setChecked(false) calls elsewhere in this class
    // do not start a search. The text is set before search(), which reads the party from the box.
    connect(chkAllParties, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        m_owner->run([this] {
            tPartyName->setText(allPartiesText());
            partyPanel->hide();
            search();
        });
    });
    // textEdited fires for typing but not for setText, so writing a chosen name into the box does
    // not open the panel again.
    connect(tPartyName, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_owner->run([this, text] {
            chkAllParties->setChecked(false);
            if (partyPanel->isHidden()) {
                // The party list is opened only when it is not active yet; showPartyPanel, in
                // contrast, reads it again each time.
                if (!DM().Q(partyQuery()).active()) {
                    if (m_spec.party == PartyKind::Customer)
                        openKhxx();
                    else
                        openGhsxx();
                }
                partyGrid->refresh();
                partyPanel->show();
            }
            filterParties(text.trimmed());
        });
    });
    ui::setSearchBox(tPartyName, wrap(&PendingTab::search));
    partyGrid->steerFrom(tPartyName);
    ui::setSearchBox(tchkKey, wrap(&PendingTab::search));
    listGrid->setKeyBox(tchkKey, {m_spec.numberField});
    // Moving through the document list loads the lines of the row reached.
    connect(listGrid, &ui::DataGrid::currentRowChanged, this, [this] { m_owner->run([this] { setShspList(); }); });
    connect(listGrid, &ui::DataGrid::rowDoubleClicked, this, wrap(&PendingTab::showDocument));
    connect(lineGrid, &ui::DataGrid::rowDoubleClicked, this, wrap(&PendingTab::modifyLine));
}

// Anything but Customer yields the supplier list, PartyKind::None included, so callers test for
// None where it matters.
QString PendingTab::partyQuery() const
{
    return m_spec.party == PartyKind::Customer ? QStringLiteral("Q_Khxx") : QStringLiteral("Q_Ghsxx");
}

// This text serves as a marker in the party box: search() compares against it and takes it as no
// party condition. Both uses must get it from here to stay equal.
QString PendingTab::allPartiesText() const
{
    return m_spec.party == PartyKind::Customer ? QStringLiteral("全部客户") : QStringLiteral("全部供货商");
}

// Opens the menu belonging to the grid that was clicked and consumes the event. With no documents
// listed the event goes on to QWidget and no menu opens.
bool PendingTab::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::ContextMenu) {
        auto* cm = static_cast<QContextMenuEvent*>(ev);
        if (obj == listGrid->view()->viewport() && hasRows()) {
            listMenu->popup(cm->globalPos());
            return true;
        }
        if (obj == lineGrid->view()->viewport() && hasRows()) {
            // The line entries follow the state setShspList gave the add button, so menu and
            // buttons allow the same at any moment.
            for (QAction* a : lineMenu->actions())
                a->setEnabled(btnLineAdd->isEnabled());
            lineMenu->popup(cm->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(obj, ev);
}

// Empty when the list has no rows. The commands take that as having nothing to act on and return.
QString PendingTab::currentNumber() const
{
    db::DataSet& q = DM().Q(m_spec.listQuery);
    if (!docwin::hasRows(q))
        return {};
    return q.fieldByName(m_spec.numberField).asString();
}

bool PendingTab::hasRows() const { return docwin::hasRows(DM().Q(m_spec.listQuery)); }

// Tests the line data set alone; hasRows() answers for the document list.
bool PendingTab::hasLines() const
{
    db::DataSet& q = DM().Q(m_spec.lineQuery);
    return q.active() && !q.isEmpty();
}

// Switches both audit buttons and the menu entry together. auditCurrent and auditAll also test
// their button, so a disabled state holds however they are called.
void PendingTab::setAuditEnabled(bool on)
{
    btnAuditAll->setEnabled(on);
    btnAuditOne->setEnabled(on);
    for (QAction* a : listMenu->actions())
        if (a->objectName() == QLatin1String("menuAudit"))
            a->setEnabled(on);
}

// changeDate tests btnDate as well, so the button's state decides for the menu entry too.
void PendingTab::setDateEnabled(bool on)
{
    btnDate->setEnabled(on);
    for (QAction* a : listMenu->actions())
        if (a->objectName() == QLatin1String("menuDate"))
            a->setEnabled(on);
}

// Shown only if the spec names a contract field, and enabled only if the window that displays
// contracts is registered.
void PendingTab::setContractVisible(bool on)
{
    btnContract->setVisible(on && !m_spec.contractField.isEmpty());
    btnContract->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_Htgl_Chakan")));
}

// Reads both boxes, lets the rule reopen the list and then loads the lines of the row that is
// current afterwards. The grid is refreshed before the lines so that both show the new result.
void PendingTab::search()
{
    QString party = replaceSqlChars(tPartyName->text().trimmed());
    // These texts stand for a choice and not for a name, so they are turned into an empty party,
    // as is a box left blank.
    if (party == allPartiesText() || party == QStringLiteral("当前供货商") || party == QStringLiteral("当前客户"))
        party.clear();
    const QString key = replaceSqlChars(tchkKey->text().trimmed());
    if (rules.search)
        rules.search(party, key);
    listGrid->refresh();
    setShspList();
}

// Brings the lower half in step with the current document: party label, lines and line buttons. It
// runs after a search, after locate() and when the current row changes.
void PendingTab::setShspList()
{
    db::DataSet& list = DM().Q(m_spec.listQuery);
    db::DataSet& lines = DM().Q(m_spec.lineQuery);
    const bool rows = docwin::hasRows(list);
    // The buttons are set from the list first; the check further down can only take that
    // permission away again.
    for (QPushButton* b : lineButtonList())
        b->setEnabled(rows);
    if (rows) {
        if (!m_spec.partyNameField.isEmpty())
            labParty->setText(list.fieldByName(m_spec.partyNameField).asString());
        if (rules.openLines)
            rules.openLines(currentNumber());
        // hasLines() is asked after openLines, when the line query holds this document's lines. If
        // the spec demands lines, a document without them gets all line buttons disabled, the add
        // button among them.
        if (m_spec.lineButtonsNeedLines && !hasLines())
            for (QPushButton* b : lineButtonList())
                b->setEnabled(false);
    } else {
        // Without a document the line query is closed, so the lines of the previous one do not
        // stay on screen.
        lines.close();
        labParty->clear();
    }
    lineGrid->refresh();
}

// The three fixed buttons and those from addLineAction, so that setShspList enables and disables
// them as one group.
QList<QPushButton*> PendingTab::lineButtonList() const
{
    return QList<QPushButton*>{btnLineAdd, btnLineModify, btnLineDelete} + m_extraLineButtons;
}

// Adds a button to the line bar whose action gets the current document number. It joins the group
// setShspList controls, and the tab is refreshed after the action as after its own line commands.
QPushButton* PendingTab::addLineAction(const QString& caption, const QString& objectName,
                                       std::function<void(const QString& number)> action)
{
    auto* b = plainButton(this, objectName, caption);
    m_lineBar->addWidget(b);
    m_extraLineButtons << b;
    // setShspList may have run already, so the new button takes over the present state of the
    // group.
    b->setEnabled(btnLineAdd->isEnabled());
    connect(b, &QPushButton::clicked, this, [this, action] {
        m_owner->run([this, action] {
            const QString number = currentNumber();
            if (number.isEmpty())
                return;
            action(number);
            afterLineChange(number);
        });
    });
    return b;
}

// Makes the document with this number current if the list has it, then reloads the lines. With an
// empty number or a closed list the position is left alone, and the lines still follow the current
// row.
void PendingTab::locate(const QString& number)
{
    db::DataSet& q = DM().Q(m_spec.listQuery);
    if (q.active() && !number.isEmpty())
        q.locate(m_spec.numberField, number);
    listGrid->refresh();
    setShspList();
}

void PendingTab::showDocument()
{
    const QString number = currentNumber();
    if (!number.isEmpty() && rules.view)
        rules.view(number);
}

void PendingTab::deleteDocument()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    // The rule is called only after the operator agrees. The search below runs either way, so the
    // list is also read again after a refusal.
    if (ui::askDestroying(QStringLiteral("您确定要删除“待审核”单据吗！")) && rules.deleteDocument)
        rules.deleteDocument(number);
    search();
}

void PendingTab::changeDate()
{
    QString number = currentNumber();
    if (number.isEmpty() || !btnDate->isEnabled() || !rules.changeDate)
        return;
    // The rule reports whether it changed the date. After a change the search may leave another
    // row current, so the document is located again.
    if (rules.changeDate(number)) {
        search();
        locate(number);
    }
}

void PendingTab::auditCurrent()
{
    const QString number = currentNumber();
    if (number.isEmpty() || !btnAuditOne->isEnabled() || (!rules.auditDialog && !rules.auditQuiet))
        return;
    // This question is asked only on the quiet path and only if the spec has a text for it; with
    // auditDialog present it is left out.
    if (!rules.auditDialog && !m_spec.auditQuestion.isEmpty() && !ui::askYesNo(m_spec.auditQuestion))
        return;
    // The gate comes before either way of auditing, and a gate that does not pass ends the command
    // with the list untouched.
    if (rules.auditGate && !passPdGate(rules.auditGate(number)))
        return;
    // The dialog has precedence when both rules are given. The test at the top makes sure that at
    // least one of them exists.
    if (rules.auditDialog)
        rules.auditDialog(number);
    else
        rules.auditQuiet(number);
    search();
    locate(number);
}

// Audits the listed documents one after another with auditQuiet; the dialog rule is not used here.
// One question covers the whole run.
void PendingTab::auditAll()
{
    if (!hasRows() || !btnAuditAll->isEnabled() || !rules.auditQuiet)
        return;
    if (!ui::askYesNo(m_spec.auditAllQuestion))
        return;
    // The list is reopened by each audit's caller; walk a copy of the numbers.
    db::DataSet& q = DM().Q(m_spec.listQuery);
    // All numbers are gathered before the first audit, so a list that shrinks or is reopened
    // meanwhile cannot make the loop skip a document.
    QStringList numbers;
    for (q.first(); !q.eof(); q.next())
        numbers << q.fieldByName(m_spec.numberField).asString();
    QString refusals;
    for (const QString& number : numbers) {
        if (rules.auditGate) {
            const QString gate = rules.auditGate(number);
            // With collectAuditRefusals the gate's text is stored and shown once at the end;
            // otherwise passPdGate deals with it on the spot. Either way a document that fails the
            // gate is skipped and the loop goes on.
            if (m_spec.collectAuditRefusals && gate != QLatin1String("ok")) {
                refusals += gate;
                continue;
            }
            if (!m_spec.collectAuditRefusals && !passPdGate(gate))
                continue;
        }
        // A document refused (its lines beyond the bounds) stays pending; the others go on.
        try {
            rules.auditQuiet(number);
        } catch (const db::Refusal& e) {
            // Only db::Refusal is absorbed, noted with the document's number in front; another
            // kind of exception ends the loop.
            refusals += number + QStringLiteral("：") + e.message() + QStringLiteral("\r\n");
        }
    }
    // The list is read again before the message, so the documents still pending are on screen
    // while the operator reads why.
    search();
    if (!refusals.isEmpty())
        ui::showMsg(refusals);
}

void PendingTab::printList()
{
    db::DataSet& q = DM().Q(m_spec.listQuery);
    if (!hasRows())
        return;
    // Only what the list shows: not the amounts of a purchase to one who may not see costs.
    report::Report rep;
    // the time of the print under the title: the list is of documents still pending then
    rep.setTemplate(report::makeListLayout(m_spec.reportTitle, lists::shownColumns(m_spec.reportColumns, *listGrid),
                                           m_spec.listQuery, m_spec.landscapeReport,
                                           QStringLiteral("打印时间：[Date] [Time]")));
    // The data set is registered under the same name that was given to makeListLayout, which ties
    // the layout to its data.
    rep.setDataSet(m_spec.listQuery, &q);
    rep.showPreview(m_owner);
}

void PendingTab::exportList()
{
    if (hasRows())
        listGrid->exportToExcel();
}

// Common ending of adding, modifying and the extra line actions. The rule runs first so that the
// search reads what it wrote, and locate() returns to the same document.
void PendingTab::afterLineChange(const QString& number)
{
    if (rules.afterLinesChanged)
        rules.afterLinesChanged(number);
    search();
    locate(number);
}

// The number is taken before the rule runs, so the refresh returns to this document even if the
// rule moves the list.
void PendingTab::addLines()
{
    const QString number = currentNumber();
    if (number.isEmpty() || !rules.addLines)
        return;
    rules.addLines(number);
    afterLineChange(number);
}

// Needs a line as well as a document. A double-click in the line grid also ends up here, and on an
// empty grid nothing happens.
void PendingTab::modifyLine()
{
    const QString number = currentNumber();
    if (number.isEmpty() || !hasLines() || !rules.modifyLine)
        return;
    rules.modifyLine(number);
    afterLineChange(number);
}

void PendingTab::deleteLine()
{
    db::DataSet& lines = DM().Q(m_spec.lineQuery);
    const QString number = currentNumber();
    if (number.isEmpty() || !hasLines() || !rules.deleteLine)
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // The rule gets the id of the current line and tells whether the document went with it. In
    // that case there is no number left to locate, and the row search() leaves current stays.
    const bool documentGone = rules.deleteLine(lines.fieldByName(QStringLiteral("id")).asInteger(), number);
    search();
    if (!documentGone)
        locate(number);
}

// The contract number is handed over in the global seleFlag, which must be set before the window
// opens. An empty number opens nothing, and the flag is put back to "0" in both cases.
void PendingTab::viewContract()
{
    if (!hasRows() || m_spec.contractField.isEmpty())
        return;
    seleFlag = DM().Q(m_spec.listQuery).fieldByName(m_spec.contractField).asString();
    if (!seleFlag.isEmpty())
        ui::openWindow(QStringLiteral("TF_Htgl_Chakan"));
    seleFlag = QStringLiteral("0");
}

// The button opens the whole list: read afresh, any filter from earlier typing removed and the
// all-parties box unticked.
void PendingTab::showPartyPanel()
{
    chkAllParties->setChecked(false);
    if (m_spec.party == PartyKind::Customer)
        openKhxx();
    else
        openGhsxx();
    partyGrid->setRowFilter({});
    partyGrid->refresh();
    partyPanel->show();
}

// Narrows the panel to the parties holding the text in their name, jm field, code, telephone or
// address, ignoring case. An empty text removes the filter and leaves the current row as it is.
void PendingTab::filterParties(const QString& text)
{
    db::DataSet* ds = &DM().Q(partyQuery());
    if (text.isEmpty()) {
        partyGrid->setRowFilter({});
        return;
    }
    const bool customer = m_spec.party == PartyKind::Customer;
    // The predicate is kept by the grid after this call, so it holds copies of the text and the
    // flag plus a pointer to the shared data set. Fields the query lacks are skipped.
    partyGrid->setRowFilter([ds, text, customer](int row) {
        static const char* ghs[] = {"ghs_name", "ghs_jm", "ghs_sn", "ghs_tele", "ghs_address"};
        static const char* kh[] = {"kh_name", "kh_jm", "kh_sn", "kh_tele", "kh_address"};
        for (const char* f : customer ? kh : ghs) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
    // The party whose code or whole name was typed, else the first row shown.
    partyGrid->currentToKey(text, customer ? QStringList{QStringLiteral("kh_sn"), QStringLiteral("kh_name")}
                                           : QStringList{QStringLiteral("ghs_sn"), QStringLiteral("ghs_name")});
}

// Puts the choice into the party box and searches by it. If no row can be taken the box keeps its
// text, and the search runs with that.
void PendingTab::partyPanelOk()
{
    db::DataSet& q = DM().Q(partyQuery());
    const QString nameField = m_spec.party == PartyKind::Customer ? QStringLiteral("kh_name") : QStringLiteral("ghs_name");
    // The ticked box wins over the grid's row. Its text is the marker that search() turns into an
    // empty party.
    if (chkAllParties->isChecked())
        tPartyName->setText(allPartiesText());
    else if (partyGrid->visibleRowCount() > 0 && docwin::hasRows(q) && partyGrid->toCurrentRow())
        tPartyName->setText(q.fieldByName(nameField).asString());
    partyPanel->hide();
    search();
}

// Closes the panel without touching the party box or searching.
void PendingTab::hidePartyPanel() { partyPanel->hide(); }

// isHidden() reflects only whether the panel itself was hidden, so the answer stays the same while
// the tab around it is not on screen.
bool PendingTab::partyPanelShown() const { return !partyPanel->isHidden(); }

} // namespace docwin
