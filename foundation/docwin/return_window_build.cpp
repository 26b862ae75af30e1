// The controls of the return window: the entry tab in either side's layout and the
// pending tab.
#include "foundation/docwin/return_window.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/entry_menus.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "platform/ui/figure_limits.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace docwin {

namespace {
// The supplier's amounts carry the currency sign and take a negative payable; the
// customer's are narrower on screen, without the sign. Both take every amount a
// document holds.
QDoubleSpinBox* amountBox(QWidget* parent, const QString& name, bool supplier, double minimum = 0)
{
    // The caller must add this box to a layout or a list itself; nothing here places it.
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    // A supplier's box reaches down to minus the greatest amount whatever `minimum` says. The
    // argument counts for the customer's boxes alone, where it is 0 unless given, so a customer's
    // box that may go negative has to ask for it.
    ui::takeAmounts(s, supplier ? -ui::kMaxAmount : minimum);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (supplier)
        s->setPrefix(QStringLiteral("￥"));
    else
        s->setMaximumWidth(130);
    return s;
}

// Puts a control and its companion side by side; any stretch goes to the first one alone. The
// layout is returned without a parent, so the caller has to add it to another layout, which then
// owns it.
QHBoxLayout* boxWith(QWidget* box, QWidget* beside, int stretch = 0)
{
    auto* l = new QHBoxLayout;
    l->addWidget(box, stretch);
    l->addWidget(beside);
    return l;
}
} // namespace

// The spec is moved into m_spec, so everything from here on reads m_spec and not the parameter.
// Both tabs are built before the signals and keys are bound, because those handlers use `pending`,
// `partyPanel` and the buttons without testing them.
ReturnWindow::ReturnWindow(ReturnWindowSpec spec, QWidget* parent) : ui::BaseForm(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.caption);
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    auto* tab1 = new QWidget(cxPage);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* tab2 = new QWidget(cxPage);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    cxPage->addTab(tab1, m_spec.entryTab);
    cxPage->addTab(tab2, QStringLiteral("待审核退货单"));
    root->addWidget(cxPage);
    buildEntry(tab1);
    buildPending(tab2);
    // Index 1 is the pending tab, the second one added. Each switch to it searches again, through
    // run() like the button handlers; a switch back to the entry tab does nothing here.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            run([this] { pending->search(); });
    });

    // The cases are tried in order: an open party panel first, then the tab in front. isVisible()
    // is false for a widget on a tab that is not shown, so a party panel left open on the entry
    // tab does not take the key from the pending tab.
    bindKey(Qt::Key_F2, [this] {
        if (partyPanel->isVisible())
            tkey->setFocus();
        else if (cxPage->currentIndex() == 1)
            pending->search();
        else
            btnAddOldClick();
    });
    // F5 confirms an open party panel, the entry tab's before the pending tab's, and saves only
    // when neither is open. afterPartyChosen runs only when confirm returns true, so a refused
    // choice does not count as a new party.
    bindKey(Qt::Key_F5, [this] {
        if (partyPanel->isVisible()) {
            if (party->confirm(partyBox, m_spec.noPartyMsg))
                afterPartyChosen();
        }
        else if (pending->partyPanelShown())
            pending->partyPanelOk();
        else
            btnOKClick();
    });
    // The key is bound only for a spec that asks for it. The handler tests the button because a
    // disabled button stops clicks but not a key bound to the window.
    if (m_spec.zdthKey)
        bindKey(Qt::Key_F7, [this] {
            if (btnZdth->isEnabled())
                btnZdthClick();
        });
    // F9 belongs to the party panel alone and does nothing while it is closed.
    bindKey(Qt::Key_F9, [this] {
        if (partyPanel->isVisible())
            btnPartyModiClick();
    });
    // Each press closes one thing, the innermost first: the entry tab's party panel, then the
    // pending tab's, and the window itself only when both are closed.
    bindKey(Qt::Key_Escape, [this] {
        if (partyPanel->isVisible())
            btnPartyExitClick();
        else if (pending->partyPanelShown())
            pending->hidePartyPanel();
        else
            close();
    });
}

// Builds the entry tab from top to bottom, with amountsBelow alone deciding between the two
// layouts. The order of steps matters: headRow places partyBox and btnSeleGhs, floatOver needs
// both the account panel and the grid, and connectEntry uses nearly every control, so it comes
// last.
void ReturnWindow::buildEntry(QWidget* page)
{
    const bool supplier = !m_spec.amountsBelow;
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    btnAddOld = plainButton(page, QStringLiteral("btnAddOld"), QStringLiteral("添加商品(F2)"));
    // btnZdth is made at one of two points because Qt's default Tab order follows the order of
    // construction. The customer's comes straight after the add button, the supplier's after the
    // delete button, each matching its place in the toolbar below.
    if (!supplier)
        btnZdth = plainButton(page, QStringLiteral("btnZdth"), m_spec.zdthCaption);
    btnModi = plainButton(page, QStringLiteral("btnModi"), QStringLiteral("修改"));
    btnDel = plainButton(page, QStringLiteral("btnDel"), QStringLiteral("删除"));
    if (supplier) {
        btnZdth = plainButton(page, QStringLiteral("btnZdth"), m_spec.zdthCaption);
        btnOK = plainButton(page, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    }
    btnPrin = new QToolButton(page);
    btnPrin->setObjectName(QStringLiteral("btnPrin"));
    btnPrin->setText(QStringLiteral("打印"));
    btnPrin->setPopupMode(QToolButton::InstantPopup);
    // The two callbacks are the same handlers the context menu's print entries call: W prints and
    // X shows the preview.
    setPrintMenu(btnPrin, [this] { run([this] { btnPrin_WClick(); }); }, [this] { run([this] { btnPrin_XClick(); }); });
    // This is the customer's toolbar. It has no save or exit button, since customerFoot makes
    // those later and btnOK does not exist yet at this point; the supplier's list replaces it
    // below.
    QList<QWidget*> tools{btnAddOld, btnZdth, btnModi, btnDel, btnPrin};
    if (supplier) {
        auto* btnExit = plainButton(page, QStringLiteral("btnExit"), QStringLiteral("退出"));
        connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
        tools = {btnAddOld, btnModi, btnDel, btnZdth, btnOK, btnPrin, btnExit};
    }
    for (QWidget* w : tools)
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("单号"), page));
    number = new QLabel(page);
    number->setObjectName(m_spec.numberName);
    number->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Both the head table and the line table keep the document number in gl_djh. The label is
    // handed over, so it has to be made before this.
    docNumber = std::make_unique<DocNumber>(
        DocNumberSpec{m_spec.headTable, QStringLiteral("gl_djh"), m_spec.lineTable, QStringLiteral("gl_djh"), m_spec.prefix},
        number);
    bar->addWidget(number);
    lay->addLayout(bar);

    // Made before either head, because headRow puts this box and its button into the first row.
    partyBox = new QLineEdit(page);
    partyBox->setObjectName(m_spec.partyBoxName);
    if (!supplier) {
        partyBox->setMaxLength(32);
        partyBox->setToolTip(QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询"));
    }
    ui::installCharFilter(partyBox);
    btnSeleGhs = plainButton(page, QStringLiteral("btnSeleGhs"), QStringLiteral("..."));
    // The account panel goes into no layout in either branch, so accountPanel's result is not
    // used; floatOver places it over the grid once both exist.
    if (supplier) {
        lay->addLayout(supplierHead(page));
        accountPanel(page);
        lay->addWidget(partyPanelOf(page));
    } else {
        btnSeleGhs->setFixedWidth(28);
        QGridLayout* head = headRow(page);
        head->setColumnStretch(1, 1);
        lay->addLayout(head);
        lay->addWidget(partyPanelOf(page));
    }
    cxGridView = new ui::DataGrid(page);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns(m_spec.lineColumns);
    // The grid and the LineGrid below are given the same query name, so what LineGrid loads is
    // what the grid shows. Changing one name without the other would part them.
    cxGridView->setDataSet(&DM().Q(m_spec.linesQuery));
    // ?1 is the document number and ?2 the a_name the lines carry; %1 becomes the line table. The
    // join drops a line whose goods are no longer in jxc_goods. The last value is sumSkipsDiscount
    // turned round, so a spec that sets it passes false here.
    lineGrid = std::make_unique<LineGrid>(
        cxGridView,
        LineGridSpec{m_spec.linesQuery,
                     QStringLiteral("select b.*,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,a.g_sccs,a.g_kc,a.g_bz "
                                    "from jxc_goods a,%1 b where a.g_sn=b.g_sn and b.gl_djh=?1 and b.a_name=?2 "
                                    "order by b.id")
                         .arg(m_spec.lineTable),
                     m_spec.lineTable, QStringLiteral("gl_djh"), QStringLiteral("th_zje"), true,
                     !m_spec.sumSkipsDiscount});
    lay->addWidget(cxGridView, 1);
    if (!supplier) {
        lay->addLayout(customerFoot(page));
        accountPanel(page);
    }
    // Comes after both branches because the account panel is made at a different point in each.
    account->floatOver(cxGridView, m_spec.amountsBelow);
    connectEntry();
}

// The first row: party, warehouse, the supplier's staff, and the date.
QGridLayout* ReturnWindow::headRow(QWidget* page)
{
    // Lays out row 0 for both sides. Column 1 holds the party box; the customer's branch of
    // buildEntry gives that column the stretch.
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(m_spec.partyCaption, page), 0, 0);
    head->addLayout(boxWith(partyBox, btnSeleGhs), 0, 1);
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(new QLabel(m_spec.ckCaption, page), 0, 2);
    head->addWidget(comCk, 0, 3);
    // For the supplier the staff take columns 4 and 5 and the date 6 and 7; for the customer the
    // date takes 4 and 5 and the staff come in customerFoot. supplierHead lines up its further
    // rows with these eight columns, so a column added here shifts what must match there.
    int col = 4;
    if (!m_spec.amountsBelow) {
        QLayout* staff = staffBox(page);
        head->addWidget(new QLabel(QStringLiteral("经办人："), page), 0, col++);
        head->addLayout(staff, 0, col++);
    }
    dateCg = new ui::DateEdit(page);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(new QLabel(m_spec.dateCaption, page), 0, col);
    head->addWidget(dateCg, 0, col + 1);
    return head;
}

// Called once per window, by headRow for the supplier and by customerFoot for the customer. A
// second call would overwrite comUser and btnUser and leave the first pair on screen without its
// connections.
QLayout* ReturnWindow::staffBox(QWidget* page)
{
    comUser = new ui::ComboBoxSn(page);
    comUser->setObjectName(QStringLiteral("comUser"));
    btnUser = plainButton(page, QStringLiteral("btnUser"), QStringLiteral("..."));
    if (m_spec.amountsBelow)
        btnUser->setFixedWidth(28);
    // The button starts hidden, but connectEntry wires it all the same, so showing it is enough to
    // make it work.
    btnUser->hide();
    return boxWith(comUser, btnUser, 1);
}

// The supplier's head: the first row; the amounts with the invoice; the note.
QLayout* ReturnWindow::supplierHead(QWidget* page)
{
    // headRow also makes the supplier's staff box, so staffBox must not be called again here.
    QGridLayout* head = headRow(page);
    tyfje = amountBox(page, QStringLiteral("tyfje"), true);
    // The total is filled in by code only; the user types into the paid box beside it.
    tyfje->setReadOnly(true);
    paidBox = amountBox(page, m_spec.paidName, true);
    head->addWidget(new QLabel(QStringLiteral("应收金额："), page), 1, 0);
    head->addWidget(tyfje, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("实收金额："), page), 1, 2);
    head->addWidget(paidBox, 1, 3);
    auto* jsfs = new QLabel(m_spec.restText, page);
    jsfs->setObjectName(QStringLiteral("labJsfs"));
    // Spans columns 4 and 5, under the staff label and box of row 0, so that the invoice starts at
    // column 6 under the date.
    head->addWidget(jsfs, 1, 4, 1, 2);
    auto* fpLabel = new QLabel(QStringLiteral("发票号："), page);
    tfpno = new QLineEdit(page);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    tfpje = amountBox(page, QStringLiteral("tfpje"), true);
    head->addWidget(fpLabel, 1, 6);
    head->addLayout(boxWith(tfpno, tfpje), 1, 7);
    // These lists let code treat a group of controls as one, and their contents differ by side.
    // Here the amounts come without their labels and only the paid box is an account box;
    // customerFoot lists both labels and makes both amounts account boxes. Code that walks them
    // must not count on a size or a position.
    invoiceWidgets = {fpLabel, tfpno, tfpje};
    amountWidgets = {tyfje, paidBox};
    m_accountBoxes = {paidBox};

    tnote = new QLineEdit(page);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    ui::installCharFilter(tnote);
    btnDjbz = plainButton(page, QStringLiteral("btnDjbz"), QStringLiteral("..."));
    // Hidden at first, like btnUser, and connected in connectEntry.
    btnDjbz->hide();
    head->addWidget(new QLabel(QStringLiteral("备注："), page), 2, 0);
    // The note spans columns 1 to 7, the whole width left by its label.
    head->addLayout(boxWith(tnote, btnDjbz, 1), 2, 1, 1, 7);
    return head;
}

// Amounts, staff, note and invoice under the lines, with save and exit beside them.
QLayout* ReturnWindow::customerFoot(QWidget* page)
{
    // Row 0 holds the amounts, the staff and the save button; row 1 holds the note, the invoice
    // and the exit button. Column 6, with the staff and invoice boxes, takes the free width.
    auto* bottom = new QGridLayout;
    auto* yfLabel = new QLabel(QStringLiteral("应收金额："), page);
    // The customer's total passes its own floor so that it can go below zero. The paid and invoice
    // boxes leave the default and start at 0.
    tyfje = amountBox(page, QStringLiteral("tyfje"), false, -ui::kMaxAmount);
    tyfje->setReadOnly(true);
    auto* sfLabel = new QLabel(QStringLiteral("实收金额："), page);
    paidBox = amountBox(page, m_spec.paidName, false);
    amountWidgets = {yfLabel, tyfje, sfLabel, paidBox};
    m_accountBoxes = {tyfje, paidBox};
    bottom->addWidget(yfLabel, 0, 0);
    bottom->addWidget(tyfje, 0, 1);
    bottom->addWidget(sfLabel, 0, 2);
    bottom->addWidget(paidBox, 0, 3);
    bottom->addWidget(new QLabel(m_spec.restText, page), 0, 4);
    // headRow leaves the staff out for the customer, so they are made here.
    QLayout* staff = staffBox(page);
    bottom->addWidget(new QLabel(QStringLiteral("经办人："), page), 0, 5);
    bottom->addLayout(staff, 0, 6);
    tnote = new QLineEdit(page);
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(100);
    ui::installCharFilter(tnote);
    bottom->addWidget(new QLabel(QStringLiteral("备注："), page), 1, 0);
    bottom->addWidget(tnote, 1, 1, 1, 3);
    auto* lFp = new QLabel(QStringLiteral("发票号："), page);
    lFp->setObjectName(QStringLiteral("lFp"));
    tfpno = new QLineEdit(page);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    tfpno->setMaxLength(32);
    ui::installCharFilter(tfpno);
    tfpje = amountBox(page, QStringLiteral("tfpje"), false);
    bottom->addWidget(lFp, 1, 5);
    bottom->addLayout(boxWith(tfpno, tfpje, 1), 1, 6);
    invoiceWidgets = {lFp, tfpno, tfpje};
    // connectEntry connects btnOK without testing it, so each layout has to make one: this for the
    // customer, the toolbar in buildEntry for the supplier.
    btnOK = plainButton(page, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    auto* btnCancel = plainButton(page, QStringLiteral("btnCancel"), QStringLiteral("退出(Esc)"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    bottom->addWidget(btnOK, 0, 7);
    bottom->addWidget(btnCancel, 1, 7);
    bottom->setColumnStretch(6, 1);
    return bottom;
}

// Keeps the panel object in `account` and copies out its frame and combo for the rest of the
// window. Those two pointers lead into the object just made, so this runs once per window and
// before floatOver.
QFrame* ReturnWindow::accountPanel(QWidget* page)
{
    account = std::make_unique<AccountPanel>(page, QStringLiteral("RzPanel_Yhzh"), m_spec.accountCaption,
                                             m_spec.amountsBelow);
    RzPanel_Yhzh = account->frame();
    comYhzh = account->combo();
    return RzPanel_Yhzh;
}

QFrame* ReturnWindow::partyPanelOf(QWidget* page)
{
    const QString& tag = m_spec.partyTag;
    // The tag names the widgets as it stands and the fields in lower case. A tag of Kh gives
    // RzPanelKh, btnKhOK and cxGridKhView, but kh_name and kh_sn.
    const QString p = tag.toLower();
    const PartyPanelSpec::Button ok{PartyButton::Ok, QStringLiteral("确定(F5)"), QStringLiteral("btn%1OK").arg(tag)};
    const PartyPanelSpec::Button modi{PartyButton::Modi, QStringLiteral("修改(F9)"), QStringLiteral("btn%1Modi").arg(tag)};
    const PartyPanelSpec::Button exit{PartyButton::Exit, QStringLiteral("退出(Esc)"), QStringLiteral("btn%1Exit").arg(tag)};
    // Both sides get the same three buttons; only the order of OK and Modi changes. The lookups by
    // PartyButton below do not depend on that order.
    party = std::make_unique<PartyPanel>(
        page, PartyPanelSpec{QStringLiteral("RzPanel") + tag, QFrame::StyledPanel, 180, m_spec.findCaption,
                             QStringLiteral("tkey"), true,
                             m_spec.amountsBelow ? QList{ok, modi, exit} : QList{modi, ok, exit},
                             QStringLiteral("cxGrid%1View").arg(tag), m_spec.partyColumns, m_spec.partyQuery,
                             m_spec.partyFilterFields, p + QStringLiteral("_name"), p + QStringLiteral("_sn"),
                             m_spec.partySn, QString(), m_spec.partyModiWindow, m_spec.reopenPartyList});
    party->bind();
    // These pointers are what the key bindings and connectEntry work with, so the panel has to be
    // built before either runs.
    partyPanel = party->panel();
    tkey = party->findBox();
    partyGrid = party->grid();
    btnPartyModi = party->button(PartyButton::Modi);
    // Turns a method without arguments into a slot that goes through run(). The slot takes no
    // parameters, so it also fits signals that carry some, which Qt then drops. The method pointer
    // is captured by value because the slot outlives this function.
    auto wrap = [this](void (ReturnWindow::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    party->onClick(PartyButton::Modi, wrap(&ReturnWindow::btnPartyModiClick));
    party->onClick(PartyButton::Ok, wrap(&ReturnWindow::btnPartyOKClick));
    party->onClick(PartyButton::Exit, wrap(&ReturnWindow::btnPartyExitClick));
    // A double click on a row is the same as the OK button.
    connect(partyGrid, &ui::DataGrid::rowDoubleClicked, this, wrap(&ReturnWindow::btnPartyOKClick));
    return partyPanel;
}

// Wires the controls made by the build functions, so it can run only after them. The toolbar, the
// context menu and the grid's double click share their handlers, so a change to one handler
// reaches all the ways to it.
void ReturnWindow::connectEntry()
{
    auto wrap = [this](void (ReturnWindow::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btnAddOld, &QPushButton::clicked, this, wrap(&ReturnWindow::btnAddOldClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&ReturnWindow::btnModiClick));
    connect(btnDel, &QPushButton::clicked, this, wrap(&ReturnWindow::btnDelClick));
    connect(btnZdth, &QPushButton::clicked, this, wrap(&ReturnWindow::btnZdthClick));
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnSeleGhs, &QPushButton::clicked, this, wrap(&ReturnWindow::btnSeleGhsClick));
    connect(btnUser, &QPushButton::clicked, this, wrap(&ReturnWindow::btnUserClick));
    // Only the supplier's head makes this button, hence the test.
    if (btnDjbz)
        connect(btnDjbz, &QPushButton::clicked, this, wrap(&ReturnWindow::btnDjbzClick));
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, wrap(&ReturnWindow::btnModiClick));
    party->steerFrom(partyBox);
    PartyPanel::roomForName(partyBox);
    // textEdited fires for the user's typing only, so a party name written into the box by code
    // does not set off partyKeyUp.
    connect(partyBox, &QLineEdit::textEdited, this, wrap(&ReturnWindow::partyKeyUp));
    // textChanged, unlike the signal used for partyBox, also fires when code sets or clears the
    // text, so the party list is filtered then too.
    connect(tkey, &QLineEdit::textChanged, this, [this](const QString& t) { run([this, t] { partyFilter(t); }); });
    // dateChanged also fires when code sets a different date, so dateCgChange has to cope with
    // changes the user did not make.
    connect(dateCg, &QDateEdit::dateChanged, this, [this] { dateCgChange(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    btnRAddOld = PopupMenu1->addAction(QStringLiteral("增加商品(&W)"), this, wrap(&ReturnWindow::btnAddOldClick));
    btnRModi = PopupMenu1->addAction(QStringLiteral("修改商品(&X)"), this, wrap(&ReturnWindow::btnModiClick));
    btnRDel = PopupMenu1->addAction(QStringLiteral("删除商品(&Y)"), this, wrap(&ReturnWindow::btnDelClick));
    btnRPrin = PopupMenu1->addMenu(QStringLiteral("打印单据(&Z)"));
    btnRPrin->addAction(QStringLiteral("打印单据(&Y)"), this, wrap(&ReturnWindow::btnPrin_WClick));
    btnRPrin->addAction(QStringLiteral("预览单据(&Z)"), this, wrap(&ReturnWindow::btnPrin_XClick));
    // Without this policy Qt never emits customContextMenuRequested, and the menu would not open.
    cxGridView->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // cxGridViewMouseUp runs before the menu appears. For a scrolling view Qt gives `pos` in the
    // viewport's coordinates, so it is the viewport that maps it to the screen; mapping from the
    // view itself would be off by its frame and headers.
    connect(cxGridView->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        cxGridViewMouseUp();
        PopupMenu1->popup(cxGridView->view()->viewport()->mapToGlobal(pos));
    });
    // The window's eventFilter sees the events of these controls before they do. All of them exist
    // in both layouts, so none needs a test; a control made for one side only would. The casts
    // give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(tyfje), static_cast<QWidget*>(paidBox), static_cast<QWidget*>(partyBox),
                       static_cast<QWidget*>(comCk), static_cast<QWidget*>(comUser), static_cast<QWidget*>(tnote),
                       static_cast<QWidget*>(dateCg), static_cast<QWidget*>(cxGridView->view())})
        w->installEventFilter(this);
}

// Makes the pending tab and then fills its rules, the callbacks through which the tab opens,
// audits, deletes and changes documents without knowing the kind of return.
void ReturnWindow::buildPending(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    pending = new PendingTab(this, m_spec.pending, page);
    lay->addWidget(pending);

    // The pending kind is the window's kind with sh added: a kind of th would give thsh. Both are
    // local copies so that the callbacks below can keep them.
    const QString kind = m_spec.kind, pendingKind = m_spec.kind + QStringLiteral("sh");
    auto& r = pending->rules;
    // Here `a` is the line table and `b` the goods, the reverse of the entry tab's query. There is
    // no condition on a_name, so the document's lines come up whoever they are under.
    const QString linesSql = QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz "
                                            "from %1 a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=?1 order by a.id")
                                 .arg(m_spec.lineTable);
    // Fills Q_Shsp, the same query modifyLine reads the chosen line from. The SQL is captured by
    // value because the callback outlives this function.
    r.openLines = [linesSql](const QString& number) {
        openQuerySql(DM().Q(QStringLiteral("Q_Shsp")), linesSql, {{QString(), number}});
    };
    r.auditGate = [](const QString& number) { return checkPdBeforeAudit(number); };
    // auditDialog takes no number, so the one handed over is not used; auditQuiet passes its
    // number on.
    r.auditDialog = [this](const QString&) { auditDialog(); };
    r.auditQuiet = [this](const QString& number) { return checkDj(number); };
    r.deleteDocument = m_spec.deletePending;
    r.deleteLine = m_spec.deletePendingLine;
    r.afterLinesChanged = m_spec.afterLinesChanged;
    r.view = [this](const QString& number) { viewReturn(number); };
    // djKind holds the pending kind only while openPicker runs and is put back straight after, so
    // the picker has to finish its work before openPicker returns. Without the reset the entry tab
    // would go on under the pending kind.
    r.addLines = [this, kind, pendingKind](const QString&) {
        djKind = pendingKind;
        openPicker();
        djKind = kind;
    };
    // Sets up the line dialog for a pending line: a kind of th gives the edit mode th_modish, and
    // the goods come from the row Q_Shsp stands on, so the line to change must be the current one.
    // All three fields are reset afterwards, or the next edit on the entry tab would start with
    // them.
    r.modifyLine = [this, kind, pendingKind](const QString&) {
        editMode = kind + QStringLiteral("_modish");
        djKind = pendingKind;
        selGSn = DM().Q(QStringLiteral("Q_Shsp")).fieldByName(QStringLiteral("g_sn")).asString();
        openLineDialog();
        djKind = kind;
        editMode.clear();
        selGSn.clear();
    };
}

} // namespace docwin
