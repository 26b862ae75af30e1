/*
 * Runs the entry window for purchase receipts. Lines are kept as drafts in jxc_jhsp under the
 * document number while they are entered, and the header row in jxc_jhd is written only on saving.
 * The constructor builds the widgets and gives the number, lines, supplier panel, account panel
 * and scan box to docwin helpers; formActivate then prepares them for each new document. Handlers
 * that change lines finish with updateBottomJe, which carries the total into the payable box.
 * btnOKClick checks and asks, saveDocument writes everything in one transaction, and formActivate
 * starts the next document. Dialogs opened from here hand results back through shared strings such
 * as selGSn and passValue.
 */
#include "purchasing/tf_cgjh.h"
#include "foundation/doc_limits.h"
#include "purchasing/purch_parts.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/entry_combos.h"
#include "foundation/docwin/entry_menus.h"
#include "foundation/docwin/save_checks.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/discount.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/members.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_lines.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/tf_cgjh_add.h"
#include "purchasing/tf_cgjh_sele.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Cgjh* F_Cgjh = nullptr;

namespace {
// formCloseQuery spells both dataset names out again as literals in its release list, so a rename
// here has to be repeated there.
const QString kLines = QStringLiteral("Q_Jhsp");
const QString kGhs = QStringLiteral("Q_Ghsxx");

// The box itself rounds to its two decimals, also when the value is set from code: a total of
// 100.456 is held and read back as 100.46. Values beyond the range are clamped to its ends.
QDoubleSpinBox* moneyBox(QWidget* parent, const char* name)
{
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setDecimals(2);
    b->setRange(-999999999.99, 999999999.99);
    b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return b;
}

using purch::button;

// Anything other than exactly "0" or "False" counts as on, so an empty setting reads as on too.
bool flagOn(const QString& v) { return v != QLatin1String("0") && v != QLatin1String("False"); }
} // namespace

// The columns of a receipt's lines, in the entry grid and under the pending list.
QList<ui::ColumnSpec> cgjhLineColumns()
{
    const ui::Summary S = ui::Summary::Sum;
    // The field names have to match the select given to the line grid in the constructor, and
    // applyRights hides columns by these same names. "dj" is worked out by that select as
    // jh_dj*jh_dzl: a price of 80 with a discount of 0.85 shows 68.
    return {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
            {QStringLiteral("gg_name"), QStringLiteral("作者")},
            {QStringLiteral("color_name"), QStringLiteral("出版商")},
            {QStringLiteral("dw_name"), QStringLiteral("单位")},
            {QStringLiteral("jh_sl"), QStringLiteral("数量"), QStringLiteral("0.00"), true, 0, S, true},
            {QStringLiteral("jh_dj"), QStringLiteral("单价"), ui::kPriceFormat, true, 0, {}, true},
            {QStringLiteral("jh_dzl"), QStringLiteral("折扣"), QStringLiteral("0.####"), true, 0, {}, true},
            {QStringLiteral("dj"), QStringLiteral("折后价"), ui::kPriceFormat, true, 0, {}, true},
            {QStringLiteral("jh_je"), QStringLiteral("金额"), QStringLiteral("0.00"), true, 0, S, true},
            {QStringLiteral("jh_tax"), QStringLiteral("税率"), QStringLiteral("0.##"), true, 0, {}, true},
            {QStringLiteral("jh_taxdj"), QStringLiteral("含税单价"), ui::kPriceFormat, true, 0, {}, true},
            {QStringLiteral("jh_taxje"), QStringLiteral("税额"), QStringLiteral("0.00"), true, 0, S, true},
            {QStringLiteral("jh_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, S, true},
            {QStringLiteral("g_kc"), QStringLiteral("库存"), QStringLiteral("0.##"), true, 0, {}, true},
            {QStringLiteral("g_bz"), QStringLiteral("备注")}};
}

// Creates widgets and helpers first and connects signals and keys last, because the handlers use
// members such as m_party, m_lines and pending without testing them for null. Combo boxes, amounts
// and the document number get their contents in formActivate, not here.
TF_Cgjh::TF_Cgjh(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgjh"));
    setWindowTitle(QStringLiteral("采购进货"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    root->addWidget(tabs);

    auto* page = new QWidget(tabs);
    auto* col = new QVBoxLayout(page);
    tabs->addTab(page, QStringLiteral("采购进货"));
    auto* pendingPage = new QWidget(tabs);
    pendingPage->setObjectName(QStringLiteral("tabPending"));
    tabs->addTab(pendingPage, QStringLiteral("待审核采购单"));
    buildPendingTab(pendingPage);
    // Showing the pending tab (index 1) refreshes its list. The connection is made after both
    // pages are in place, so adding them does not set the handler off.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            run([this] { btnSearch2Click(); });
    });

    // toolbar
    auto* bar = new QHBoxLayout;
    auto* btnAddOld = button(page, QStringLiteral("老商品添加(F2)"), "btnAddOld");
    btnAddNew = button(page, QStringLiteral("新商品添加(F9)"), "btnAddNew");
    btnModi = button(page, QStringLiteral("修改"), "btnModi");
    btnDel = button(page, QStringLiteral("删除"), "btnDel");
    btnPrin = button(page, QStringLiteral("打印"), "btnPrin");
    // The first callback prints through the printer dialog, the second shows the preview; both
    // fill the report from the entry on screen.
    docwin::setPrintMenu(btnPrin, [this] { run([this] { btnPrin_WClick(); }); },
                         [this] { run([this] { btnPrin_XClick(); }); });
    auto* btnMore = button(page, QStringLiteral("导入导出"), "btnMore");
    docwin::setImportExportMenu(btnMore, QStringLiteral("采购进货单"), [this] { run([this] { btnImportClick(); }); },
                                [this] { run([this] { btnExportClick(); }); });
    btnOK = button(page, QStringLiteral("保存(F5)"), "btnOK");
    auto* btnExit = button(page, QStringLiteral("退出(Esc)"), "btnExit");
    for (QPushButton* b : {btnAddOld, btnAddNew, btnModi, btnDel, btnPrin, btnMore})
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(btnOK);
    bar->addWidget(btnExit);
    col->addLayout(bar);

    // header
    auto* head = new QGridLayout;
    int r = 0;
    jsn = new QLabel(page);
    jsn->setObjectName(QStringLiteral("jsn"));
    jsn->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Both tables are named because draft lines carry a "CJ" number before any header row has it.
    m_number = std::make_unique<docwin::DocNumber>(
        docwin::DocNumberSpec{QStringLiteral("jxc_jhd"), QStringLiteral("j_sn"), QStringLiteral("jxc_jhsp"),
                              QStringLiteral("j_sn"), QStringLiteral("CJ")},
        jsn);
    head->addWidget(new QLabel(QStringLiteral("单据编号："), page), r, 0);
    head->addWidget(jsn, r, 1);
    head->addWidget(new QLabel(QStringLiteral("进货日期："), page), r, 2);
    dateCg = new ui::DateEdit(page);
    dateCg->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(dateCg, r, 3);
    lblSn2 = new QLabel(QStringLiteral("原始单号："), page);
    tsn2 = new QLineEdit(page);
    tsn2->setObjectName(QStringLiteral("tsn2"));
    head->addWidget(lblSn2, r, 4);
    head->addWidget(tsn2, r, 5);
    ++r;
    head->addWidget(new QLabel(QStringLiteral("供货商："), page), r, 0);
    auto* ghsRow = new QHBoxLayout;
    // This box holds the supplier's name only. The code that is saved sits in selGhsSn, so setting
    // the text alone leaves the document with the previous supplier.
    tghs = new QLineEdit(page);
    tghs->setObjectName(QStringLiteral("tghs"));
    auto* btnSeleGhs = button(page, QStringLiteral("..."), "btnSeleGhs");
    btnSeleGhs->setMaximumWidth(28);
    ghsRow->addWidget(tghs);
    ghsRow->addWidget(btnSeleGhs);
    head->addLayout(ghsRow, r, 1);
    head->addWidget(new QLabel(QStringLiteral("仓库："), page), r, 2);
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    head->addWidget(comCk, r, 3);
    head->addWidget(new QLabel(QStringLiteral("经办人："), page), r, 4);
    auto* userRow = new QHBoxLayout;
    comUser = new ui::ComboBoxSn(page);
    comUser->setObjectName(QStringLiteral("comUser"));
    btnUser = button(page, QStringLiteral("..."), "btnUser");
    btnUser->setMaximumWidth(28);
    // Starts hidden; the focus handler further down shows it while the staff or settlement box has
    // the focus.
    btnUser->hide();
    userRow->addWidget(comUser, 1);
    userRow->addWidget(btnUser);
    head->addLayout(userRow, r, 5);
    ++r;
    head->addWidget(new QLabel(QStringLiteral("应付金额："), page), r, 0);
    tyfje = moneyBox(page, "tyfje");
    // The amount comes from the lines through updateBottomJe. Read-only stops typing, not
    // setValue.
    tyfje->setReadOnly(true);
    head->addWidget(tyfje, r, 1);
    head->addWidget(new QLabel(QStringLiteral("实付金额："), page), r, 2);
    tsfje = moneyBox(page, "tsfje");
    head->addWidget(tsfje, r, 3);
    head->addWidget(new QLabel(QStringLiteral("结算方式："), page), r, 4);
    comJsfs = new ui::ComboBoxSn(page);
    comJsfs->setObjectName(QStringLiteral("comJsfs"));
    head->addWidget(comJsfs, r, 5);
    ++r;
    auto* lblFpno = new QLabel(QStringLiteral("发票号："), page);
    // No member keeps this label: applyRights finds it by its object name to hide it together with
    // its box, so the name must stay the same in both places.
    lblFpno->setObjectName(QStringLiteral("lblFpno"));
    head->addWidget(lblFpno, r, 0);
    tfpno = new QLineEdit(page);
    tfpno->setObjectName(QStringLiteral("tfpno"));
    head->addWidget(tfpno, r, 1);
    auto* lblFpje = new QLabel(QStringLiteral("发票金额："), page);
    lblFpje->setObjectName(QStringLiteral("lblFpje"));
    head->addWidget(lblFpje, r, 2);
    tfpje = moneyBox(page, "tfpje");
    head->addWidget(tfpje, r, 3);
    auto* lblYf = new QLabel(QStringLiteral("运费："), page);
    lblYf->setObjectName(QStringLiteral("lblYf"));
    head->addWidget(lblYf, r, 4);
    auto* feeRow = new QHBoxLayout;
    tyf = moneyBox(page, "tyf");
    auto* lblBzf = new QLabel(QStringLiteral("包装费："), page);
    lblBzf->setObjectName(QStringLiteral("lblBzf"));
    tbzf = moneyBox(page, "tbzf");
    chkYf = new QCheckBox(QStringLiteral("我方付费"), page);
    chkYf->setObjectName(QStringLiteral("chkYf"));
    feeRow->addWidget(tyf);
    feeRow->addWidget(lblBzf);
    feeRow->addWidget(tbzf);
    feeRow->addWidget(chkYf);
    head->addLayout(feeRow, r, 5);
    ++r;
    head->addWidget(new QLabel(QStringLiteral("备注："), page), r, 0);
    auto* noteRow = new QHBoxLayout;
    tnote = new QLineEdit(page);
    tnote->setObjectName(QStringLiteral("tnote"));
    btnDjbz = button(page, QStringLiteral("..."), "btnDjbz");
    btnDjbz->setMaximumWidth(28);
    btnDjbz->hide();
    noteRow->addWidget(tnote, 1);
    noteRow->addWidget(btnDjbz);
    head->addLayout(noteRow, r, 1, 1, 3);
    // The tick is used twice in saveDocument: it is stored in the header's j_qk column, and it
    // makes the received quantity of each line equal to the quantity bought.
    chkZj = new QCheckBox(QStringLiteral("本单商品直接入库"), page);
    chkZj->setObjectName(QStringLiteral("chkZj"));
    head->addWidget(chkZj, r, 4);
    auto* htRow = new QHBoxLayout;
    btnHt = button(page, QStringLiteral("添加合同"), "btnHt");
    LHtMsg = new QLabel(page);
    LHtMsg->setObjectName(QStringLiteral("LHtMsg"));
    htRow->addWidget(btnHt);
    htRow->addWidget(LHtMsg, 1);
    head->addLayout(htRow, r, 5);
    col->addLayout(head);

    // payment account, offered while the paid amount is typed
    m_account = std::make_unique<docwin::AccountPanel>(page, QStringLiteral("RzPanel_Yhzh"),
                                                       QStringLiteral("同时选择付款账户："), false);
    panelYhzh = m_account->frame();
    comYhzh = m_account->combo();

    // supplier panel
    m_party = std::make_unique<docwin::PartyPanel>(
        page, docwin::PartyPanelSpec{
                  QStringLiteral("panelGhs"), QFrame::StyledPanel, 200, QStringLiteral("查找："), QStringLiteral("tkey"), false,
                  {{docwin::PartyButton::Ok, QStringLiteral("确定(F5)"), QStringLiteral("btnGhsOK")},
                   {docwin::PartyButton::Add, QStringLiteral("添加供货商(F8)"), QStringLiteral("btnGhsAdd")},
                   {docwin::PartyButton::Modi, QStringLiteral("修改(F9)"), QStringLiteral("btnGhsModi")},
                   {docwin::PartyButton::Exit, QStringLiteral("退出(Esc)"), QStringLiteral("btnGhsExit")}},
                  QStringLiteral("gridGhs"),
                  {{QStringLiteral("ghs_sn"), QStringLiteral("编号"), {}, true, 0, ui::Summary::Count},
                   {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                   {QStringLiteral("ghs_jm"), QStringLiteral("简码")},
                   {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                   {QStringLiteral("ghs_tele"), QStringLiteral("电话")},
                   {QStringLiteral("ghs_address"), QStringLiteral("地址")}},
                  kGhs,
                  {QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("ghs_sn"), QStringLiteral("ghs_tele"),
                   QStringLiteral("ghs_address")},
                  QStringLiteral("ghs_name"), QStringLiteral("ghs_sn"), &selGhsSn, QStringLiteral("TF_Ghsgl_Add"),
                  QStringLiteral("TF_Ghsgl_Modi"), &openGhsxxByCk});
    panelGhs = m_party->panel();
    tkey = m_party->findBox();
    gridGhs = m_party->grid();
    btnGhsAdd = m_party->button(docwin::PartyButton::Add);
    btnGhsModi = m_party->button(docwin::PartyButton::Modi);
    col->addWidget(panelGhs);

    // lines
    grid = new ui::DataGrid(page);
    grid->setObjectName(QStringLiteral("gridJhsp"));
    grid->setColumns(cgjhLineColumns());
    col->addWidget(grid, 1);
    m_account->floatOver(grid, false);   // the amounts are above the lines
    // The select takes the number and the operator's name, so two operators working under one
    // number do not see each other's drafts. The join leaves out a line whose goods record no
    // longer exists, and the order by id puts the newest line last.
    m_lines = std::make_unique<docwin::LineGrid>(
        grid, docwin::LineGridSpec{kLines,
                                   QStringLiteral("select b.*,b.jh_dj*b.jh_dzl as dj,a.g_name,a.g_jm,a.dw_name,a.gg_name,"
                                                  "a.color_name,a.g_sccs,a.g_kc,a.g_bz from jxc_goods a,jxc_jhsp b where "
                                                  "a.g_sn=b.g_sn and b.j_sn=?1 and b.a_name=?2 order by b.id"),
                                   QStringLiteral("jxc_jhsp"), QStringLiteral("j_sn"), QStringLiteral("jh_zje")});

    // barcode panel
    docwin::ScanPanelSpec scan{QStringLiteral("panelTm"), QStringLiteral("商品条码："), QStringLiteral("tSptm")};
    scan.options = docwin::ScanPanelSpec::Options::Checks;
    scan.hideName = QStringLiteral("btnTmHide");
    m_scan = std::make_unique<docwin::ScanPanel>(page, scan);
    panelTm = m_scan->panel();
    tSptm = m_scan->box();
    chkNoDupTm = m_scan->noRepeatCheck();
    chkModiAfterTm = m_scan->modiAfterCheck();
    col->addWidget(panelTm);

    for (QLineEdit* e : {tghs, tkey, tnote, tfpno, tsn2})
        ui::installCharFilter(e);

    // grid pop-up
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew for each right click, so its texts and enabled entries follow the
    // current state: the first entry offers the opposite of what the barcode panel shows, and the
    // others need at least one line. A local QMenu is enough because exec() returns only after the
    // menu is closed.
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu m;
        const bool lines = lineCount() > 0;
        m.addAction(!panelTm->isHidden() ? QStringLiteral("隐藏条码输入面板(&Z)") : QStringLiteral("显示条码输入面板(&Z)"),
                    [this] { panelTm->setVisible(!!panelTm->isHidden()); });
        m.addAction(QStringLiteral("修改商品(&W)"), [this] { run([this] { btnModiClick(); }); })->setEnabled(lines);
        m.addAction(QStringLiteral("删除商品(&X)"), [this] { run([this] { btnDelClick(); }); })->setEnabled(lines);
        m.addAction(QStringLiteral("打印单据(&Y)"), [this] { run([this] { btnPrin_WClick(); }); })->setEnabled(lines);
        m.exec(grid->view()->viewport()->mapToGlobal(pos));
    });

    // Takes a pointer to a void handler and routes the click through run(), so the buttons listed
    // below share one way of being called.
    auto on = [this](QPushButton* b, void (TF_Cgjh::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAddOld, &TF_Cgjh::btnAddOldClick);
    on(btnAddNew, &TF_Cgjh::btnAddNewClick);
    on(btnModi, &TF_Cgjh::btnModiClick);
    on(btnDel, &TF_Cgjh::btnDelClick);
    on(btnSeleGhs, &TF_Cgjh::btnSeleGhsClick);
    auto party = [this](docwin::PartyButton b, void (TF_Cgjh::*f)()) {
        m_party->onClick(b, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    party(docwin::PartyButton::Ok, &TF_Cgjh::btnGhsOKClick);
    party(docwin::PartyButton::Exit, &TF_Cgjh::btnGhsExitClick);
    party(docwin::PartyButton::Add, &TF_Cgjh::btnGhsAddClick);
    party(docwin::PartyButton::Modi, &TF_Cgjh::btnGhsModiClick);
    on(btnUser, &TF_Cgjh::btnUserClick);
    on(btnDjbz, &TF_Cgjh::btnDjbzClick);
    on(btnHt, &TF_Cgjh::btnHtClick);
    // Connected apart from the others because btnOKClick returns bool and does not fit the void
    // handler type that the helper above takes.
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    m_party->steerFrom(tghs);
    docwin::PartyPanel::roomForName(tghs);
    // textEdited fires for typing only, so the setText in formActivate does not open the supplier
    // panel. The find box uses textChanged instead, and its filter follows changes made by code as
    // well.
    connect(tghs, &QLineEdit::textEdited, this, [this] { run([this] { tghsKeyUp(); }); });
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    connect(gridGhs, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnGhsOKClick(); }); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    m_scan->onScan([this] { run([this] { tSptmKeyDown(Qt::Key_Return); }); });
    // formActivate sets the date while m_loading is true and then starts the number itself;
    // without this guard the date change would already touch the number and reopen the lines
    // halfway through the reset.
    connect(dateCg, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            dateCgChange();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal covers the whole application: a loss of focus, or a move to a widget outside
        // this window, leaves the buttons and the account panel as they are.
        if (!now || !isAncestorOf(now))
            return;
        const bool pick = now == comUser || now == comJsfs;
        // When the focus goes to the small button itself it stays visible; hiding it then would
        // take it away in the middle of the click.
        if (now != btnUser)
            btnUser->setVisible(pick);
        if (now != btnDjbz)
            btnDjbz->setVisible(now == tnote);
        // The account panel closes only for the widgets listed here. The focus can therefore move
        // from the paid amount into the panel's own account box without the panel disappearing.
        if (now == tsfje)
            m_account->offer();
        else if (now == tghs || now == comCk || now == grid->view() || now == comUser || now == comJsfs)
            m_account->hide();
    });

    // The supplier panel takes the keys only while its tab is the one shown: on the pending
    // tab the keys are that tab's (its own party picker first).
    auto ghsPanelUp = [this] { return !panelGhs->isHidden() && tabs->currentIndex() == 0; };
    // F2 depends on what is in front: the find box of an open supplier panel, adding goods on the
    // entry tab, or a fresh search on the pending tab.
    bindKey(Qt::Key_F2, [this, ghsPanelUp] {
        if (ghsPanelUp())
            tkey->setFocus();
        else if (tabs->currentIndex() == 0)
            btnAddOldClick();
        else
            btnSearch2Click();
    });
    // An open supplier picker takes F5 before the document does, so confirming a supplier cannot
    // save the receipt by accident.
    bindKey(Qt::Key_F5, [this, ghsPanelUp] {
        if (ghsPanelUp())
            m_party->confirm(tghs, QStringLiteral("请选择供货商！"));
        else if (pending->partyPanelShown())
            pending->partyPanelOk();
        else
            btnOKClick();
    });
    bindKey(Qt::Key_F8, [this, ghsPanelUp] {
        if (ghsPanelUp())
            btnGhsAddClick();
    });
    bindKey(Qt::Key_F9, [this, ghsPanelUp] {
        if (ghsPanelUp())
            btnGhsModiClick();
        else
            btnAddNewClick();
    });
    // Escape takes back one layer at a time: an open supplier panel first, then the pending tab's
    // picker, and only then the window.
    bindKey(Qt::Key_Escape, [this, ghsPanelUp] {
        if (ghsPanelUp())
            btnGhsExitClick();
        else if (pending->partyPanelShown())
            pending->hidePartyPanel();
        else
            close();
    });
}

QString TF_Cgjh::number() const { return m_number->text(); }
void TF_Cgjh::setNumber(const QString& jSn) { m_number->set(jSn); }
QString TF_Cgjh::dateText() const { return dateCg->text(); }
// With nothing selected the index is -1, and callers get an empty code instead of a lookup on a
// missing entry.
QString TF_Cgjh::warehouseSn() const { return comCk->currentIndex() >= 0 ? comCk->currentSn() : QString(); }
int TF_Cgjh::lineCount() const { return m_lines->count(); }

void TF_Cgjh::ensureOwnNumber() { m_number->ensureOwn(dateText()); }

void TF_Cgjh::showLineButtons(bool on)
{
    btnModi->setVisible(on);
    btnDel->setVisible(on);
    btnPrin->setVisible(on);
}

// Prepares a new document, both when the window is activated and after each save by btnOKClick. As
// the form object is kept and used again, a box not reset here shows the previous document's
// value.
void TF_Cgjh::formActivate()
{
    btnOK->setEnabled(true);
    // The "1" is used up by a single activation: coming back from a dialog leaves the entry
    // untouched, and the following activation resets it as usual.
    if (skipActivate == QLatin1String("1")) {
        skipActivate = QStringLiteral("0");
        return;
    }
    // Held until the end of the reset so that setting the date does not run dateCgChange.
    m_loading = true;
    tsn2->clear();
    const bool sn2 = isParaTrue(csYsdh);
    lblSn2->setVisible(sn2);
    tsn2->setVisible(sn2);

    djKind = QStringLiteral("cgjh");
    panelTm->show();
    dlgResult.clear();
    tsfje->setValue(0);
    tabs->setCurrentIndex(0);
    panelGhs->hide();
    m_account->reset();
    showLineButtons(false);

    // Name and code are set as a pair; they describe the same supplier, and only the code is
    // saved.
    tghs->setText(getDefaultGhsName());
    selGhsSn = getDefaultGhsSn();
    tyfje->setValue(0);
    tfpje->setValue(0);
    tyf->setValue(0);
    tbzf->setValue(0);
    tnote->clear();
    tfpno->clear();

    // With csDjrq "1" the date of the last document stays for the next one, unless djDateFlag is
    // "0", which brings back today's date for this one time because the flag is cleared right
    // after. With any other csDjrq the date is always today.
    if (csDjrq != QLatin1String("1") || djDateFlag == QLatin1String("0"))
        dateCg->setDate(QDate::currentDate());
    djDateFlag.clear();

    // Has to follow the date, because the number is started from dateText().
    m_number->startNew(dateText());

    seleFlag.clear();
    passValue.clear();
    LHtMsg->clear();
    editMode.clear();

    // If draft lines already exist under this number, they come back with their buttons and total,
    // and entry goes on where it stopped.
    if (openGridViewData(number())) {
        showLineButtons(true);
        updateBottomJe();
    }

    refillStaffBox(*comUser, QStringLiteral("where u_cg<>0"));

    fillJsfsComboBox(*comJsfs, QStringLiteral("cg"));
    // Text that is empty or not a number becomes 0, and an index outside the list falls back to
    // the first entry: with four entries, "7" selects entry 0. That position matters, since
    // saveDocument treats index 0 specially.
    const int jsfs = csActivatets.toInt();
    comJsfs->setCurrentIndex(jsfs >= 0 && jsfs < comJsfs->count() ? jsfs : 0);

    docwin::fillEntryWarehouses(*comCk);
    comCk->setEnabled(true);
    docwin::fillAccounts(*comYhzh);

    // The supplier data is opened before the panel is bound to it.
    openGhsxxByCk();
    m_party->bind();
    btnSearch2Click();
    skipActivate = QStringLiteral("0");
    tSptm->setFocus();
    applyRights();
    m_loading = false;
}

// Settings and rights are read again for each new document, so a change shows from the next
// document on.
void TF_Cgjh::applyRights()
{
    // Unticked before it is shown or hidden, so a tick from the previous document cannot stay
    // behind in a hidden box.
    chkZj->setChecked(false);
    chkZj->setVisible(isParaTrue(csSprk));
    btnAddNew->setVisible(checkQx(qx::qtcz, 1));
    btnGhsAdd->setVisible(checkQx(qx::qtcz, 2));
    btnGhsModi->setVisible(checkQx(qx::qtcz, 2));

    for (const char* f : {"jh_dj", "jh_zje"})
        grid->setColumnVisible(QLatin1String(f), qxShowCbj);
    // Hiding changes the display only: both amounts go on being filled by updateBottomJe and are
    // saved with the header.
    tyfje->setVisible(qxShowCbj);
    tsfje->setVisible(qxShowCbj);

    const bool kd = isParaTrue(csKddy);
    // The casts are needed because the boxes and the check box are of different classes, and the
    // braced list has to have one element type.
    for (QWidget* w : {static_cast<QWidget*>(tyf), static_cast<QWidget*>(tbzf), static_cast<QWidget*>(chkYf)})
        w->setVisible(kd);
    for (const char* n : {"lblYf", "lblBzf"})
        if (auto* l = findChild<QLabel*>(QLatin1String(n)))
            l->setVisible(kd);
    // Only the starting state; the operator can change it. It has an effect on saving only when a
    // freight or packing amount above zero is entered.
    chkYf->setChecked(csDjsh == QLatin1String("0"));

    const bool kp = isParaTrue(csKp);
    tfpno->setVisible(kp);
    tfpje->setVisible(kp);
    for (const char* n : {"lblFpno", "lblFpje"})
        if (auto* l = findChild<QLabel*>(QLatin1String(n)))
            l->setVisible(kp);

    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    for (const char* f : {"jh_je", "jh_tax", "jh_taxdj", "jh_taxje"})
        grid->setColumnVisible(QLatin1String(f), hs);
    // The discount columns need the cost right as well as the setting, because price and discount
    // give each other away: 68 at 0.85 leads back to a price of 80.
    const bool zk = isParaTrue(csJhzk) && qxShowCbj;
    for (const char* f : {"jh_dzl", "dj"})
        grid->setColumnVisible(QLatin1String(f), zk);

    const bool ht = isParaTrue(csHt);
    btnHt->setVisible(ht);
    // The contract dialog belongs to the contract manager; without it the button stays off.
    btnHt->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_Htgl_Sele")));
    LHtMsg->setVisible(ht);
    applyPendingRights();
}

bool TF_Cgjh::openGridViewData(const QString& jSn) { return m_lines->open(jSn); }

// Passing true goes to the last line, where a line just added stands because the select orders by
// id.
void TF_Cgjh::reopenLines(bool last)
{
    if (last)
        m_lines->openAtLast(number());
    else
        m_lines->open(number());
}

// With csCgje "0" the paid amount follows the payable one, and each line change overwrites what
// was typed there. Otherwise the typed amount stays. The value is copied from the box and not from
// the total, so both hold the same two-decimal figure.
void TF_Cgjh::updateBottomJe()
{
    tyfje->setValue(m_lines->total(number()));
    if (csCgje == QLatin1String("0"))
        tsfje->setValue(tyfje->value());
}

// The number depends on the date. The lines are opened again only when the helper reports true; on
// false the grid and its position stay as they are.
void TF_Cgjh::dateCgChange()
{
    if (m_number->dateChanged(dateText()))
        openGridViewData(number());
}

// Only Return or Enter completes a barcode; the scan panel passes Return itself. Of the two
// callbacks, the first tells whether a line was added and the second edits the current line.
void TF_Cgjh::tSptmKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    m_scan->scan(
        [this](const QString& code) {
            const QString g = getSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sptm=?1"), {{QString(), code}});
            if (g.isEmpty()) {
                ui::showMsg(QStringLiteral("没有找到与该条码匹配的商品，请检查！"));
                return false;
            }
            // The repeat check covers this operator's drafts under the current number; the same
            // goods in another document or another operator's drafts do not count.
            if (m_scan->noRepeat() &&
                !getSqlValue(QStringLiteral("select id from jxc_jhsp where j_sn=?1 and g_sn=?2 and a_name=?3"),
                             {{QString(), number()}, {QString(), g}, {QString(), loginAName}})
                     .isEmpty()) {
                m_scan->refuseRepeat();
                return false;
            }
            const double price = defaultPurchasePrice(g);
            // Comes before the insert, and number() is read only afterwards, so the line is stored
            // under the number that holds after this call.
            ensureOwnNumber();
            insertJhspLine(number(), g, JhLine::of(price, 1));
            // The new line must be the current one, because the edit callback below works on the
            // grid's current line.
            reopenLines(true);
            showLineButtons(true);
            updateBottomJe();
            return true;
        },
        [this] { btnModiClick(); });
}

// showModal returns only after the dialog is closed, so one refresh of the total covers all lines
// added in it.
void TF_Cgjh::btnAddOldClick()
{
    ui::keptForm(F_Cgjh_Add, this)->showModal();
    updateBottomJe();
}

void TF_Cgjh::btnAddNewClick()
{
    // F9 reaches this handler even when applyRights has hidden the button, so a missing right has
    // to be stopped here too.
    if (btnAddNew->isHidden())
        return;
    // Emptied first, so that goods chosen earlier are not taken for new ones when the window is
    // closed without adding anything.
    selGSn.clear();
    ui::openWindow(QStringLiteral("TF_Spxxgl_Add"));
    if (!selGSn.isEmpty()) {
        // The mode is set only while the line dialog runs and cleared after it, so that a later
        // dialog does not start in it.
        editMode = QStringLiteral("cgjh_new");
        ui::keptForm(F_Cgjh_Sele, this)->showModal();
        editMode.clear();
        selGSn.clear();
    }
    // Goes by the actual line count, since either window may have been cancelled.
    showLineButtons(lineCount() > 0);
    updateBottomJe();
}

void TF_Cgjh::btnModiClick()
{
    if (m_lines->editCurrent(QStringLiteral("cgjh"), QStringLiteral("g_sn"),
                             [this] { ui::keptForm(F_Cgjh_Sele, this)->showModal(); }))
        updateBottomJe();
}

// When nothing was deleted, buttons and total stay untouched. Removing the last line also takes
// away the buttons that need one.
void TF_Cgjh::btnDelClick()
{
    if (!m_lines->deleteCurrent(number()))
        return;
    if (lineCount() == 0)
        showLineButtons(false);
    updateBottomJe();
}

void TF_Cgjh::btnImportClick()
{
    ui::openWindow(QStringLiteral("TF_Cgjh_Import"));
    // Lines brought in by the import window are not in the open grid, so it is read again before
    // counting and totalling.
    reopenLines();
    if (lineCount() > 0)
        showLineButtons(true);
    updateBottomJe();
}

void TF_Cgjh::btnExportClick() { grid->exportToExcel(QStringLiteral("导出采购进货单到Excel")); }

// With pFlag "1" the entry on screen is printed: its header is not in jxc_jhd yet, so the header
// values come from the widgets. With any other value, such as the "2" used after saving,
// setDjPrinPara fills them for the given number.
void TF_Cgjh::setPrinPara(const QString& jSn, const QString& pFlag)
{
    openQuerySql(DM().Q(QStringLiteral("Q_GoodsPrin")), getDjPrinSql(jSn, QStringLiteral("CJ")));
    frxReport.clear();
    // Operators without the cost right get a report layout of their own, chosen before any
    // variable is set.
    loadDjReport(frxReport, qxShowCbj ? QStringLiteral("cgjh.fr3") : QStringLiteral("cgjh2.fr3"));
    if (pFlag == QLatin1String("1")) {
        frxReport.clearVariables();
        auto set = [this](const char* name, const QString& v) { frxReport.setVariable(QLatin1String(name), v); };
        set("comName", companyName);
        set("comTele", companyTele);
        set("comAddress", companyAddress);
        set("ghsName", tghs->text().trimmed());
        db::DataSet q(&ADOConn());
        q.setSql(QStringLiteral("select ghs_lxr,ghs_tele,ghs_address from jxc_ghsxx where ghs_sn=?1"));
        q.addParam(selGhsSn);
        q.open();
        // For a supplier code without a record, the contact variables are set to empty text and
        // not left undefined.
        const bool found = !q.isEmpty();
        set("ghsLxr", found ? q.fields(0).asString() : QString());
        set("ghsTele", found ? q.fields(1).asString() : QString());
        set("ghsAddress", found ? q.fields(2).asString() : QString());
        q.close();
        set("ckName", comCk->currentText());
        set("jhDate", dateText());
        set("Note", tnote->text());
        set("gldjh2", tsn2->text().trimmed());
        set("uName", comUser->currentText());
        set("aName", loginAName);
        set("yunfei", db::numberToText(tyf->value()));
        set("baozfei", db::numberToText(tbzf->value()));
        set("checker", QString());
        set("xxyh", QString());
        set("xxyf", db::numberToText(tyfje->value()));
        set("xxsf", db::numberToText(tsfje->value()));
        set("yf", getCapMoney(QString::number(tyfje->value(), 'f', 2)));
        set("sf", getCapMoney(QString::number(tsfje->value(), 'f', 2)));
    } else {
        setDjPrinPara(frxReport, jSn, QStringLiteral("cgjh"));
    }
}

void TF_Cgjh::btnPrin_WClick()
{
    if (lineCount() == 0)
        return;
    // The printer dialog hands the focus back to the window: that return must not
    // start a new document. A cancelled dialog leaves no skip for the next opening.
    docwin::printWithDialog(frxReport, this, [this] { setPrinPara(number(), QStringLiteral("1")); }, skipActivate);
    showLineButtons(true);
}

void TF_Cgjh::btnPrin_XClick()
{
    if (lineCount() == 0)
        return;
    setPrinPara(number(), QStringLiteral("1"));
    frxReport.showPreview(this);
}

// Returns true only after a save. A failed check or a "No" returns false with the entry unchanged,
// and an error while saving is thrown on to the caller.
bool TF_Cgjh::btnOKClick()
{
    if (!docwin::checkInOrder({docwin::hasLinesCheck(lineCount() > 0),
                               m_party->namedCheck(tghs, QStringLiteral("请选择供货商！")), docwin::staffCheck(comUser),
                               docwin::warehouseCheck(comCk),
                               docwin::boundsCheck(doclimits::Doc::Cgjh, number(), {tyfje->value()})}))
        return false;
    // With csShdj on, saving also audits the receipt in the same step, which is why the operator
    // gets a different question.
    const bool audit = flagOn(csShdj);
    const QString question =
        audit ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”功能中取消审核！")
              : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的采购单，可以在“待审核采\r\n\r\n"
                               "购单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(question))
        return false;
    // Keeps the button from being clicked again during the save; formActivate enables it once the
    // next document starts.
    btnOK->setEnabled(false);
    // Save and print use this copy, as formActivate later moves number() on to the next document.
    const QString jSn = number();
    try {
        saveDocument(jSn);
    } catch (...) {
        // Nothing was written; the operator may correct and save again.
        btnOK->setEnabled(true);
        // Thrown on so that the printing and the reset below are skipped and the entry stays on
        // screen.
        throw;
    }
    // Printing comes after the commit, so trouble with the printer cannot undo the document, and
    // before formActivate.
    if (isParaTrue(csDjzddy))
        docwin::printOnSave(frxReport, this, [this, jSn] { setPrinPara(jSn, QStringLiteral("2")); });
    formActivate();
    return true;
}

// Header, received quantities, contract link, difference and audit or log line stand or fall
// together: an exception on the way leaves without the commit. It relies on btnOKClick having
// checked the lines, supplier, staff member and warehouse.
void TF_Cgjh::saveDocument(const QString& jSn)
{
    const QString ckSn = getCxComboSn(*comCk, comCk->currentIndex());
    const QString uSn = getCxComboSn(*comUser, comUser->currentIndex());
    const double payable = db::roundHalfAway(tyfje->value(), 6);
    const double paid = db::roundHalfAway(tsfje->value(), 6);
    // The position in the list is itself stored in j_jsfs, and position 0 decides the amounts
    // below, so reordering the entries of comJsfs would change the meaning of saved documents.
    const int jsfs = comJsfs->currentIndex();
    const bool byPaid = jsfs == 0;
    const double yf = tyf->value(), bzf = tbzf->value();
    QString yffs;
    // Without a freight or packing amount above zero the text stays empty, whatever the check box
    // says.
    if (yf > 0 || bzf > 0)
        yffs = chkYf->isChecked() ? QStringLiteral("我方付运费") : QStringLiteral("对方付运费");
    const QString htSn = passValue;
    const int n = lineCount();

    db::Transaction tr(ADOConn());
    // The limits are checked inside the transaction but before its first write.
    doclimits::check(doclimits::Doc::Cgjh, jSn, doclimits::Step::Save, {payable, {paid, tfpje->value(), yf, bzf}});
    // The row starts unaudited: status 0, no checker, no check date. With settlement index 0 and
    // csXsjgts "0", j_yfje takes the paid amount: 100 payable and 95 paid are stored as 95 and 95.
    // In all other cases they are stored as 100 and 95. j_qk (?17) holds the tick for direct
    // receiving, not an amount.
    execSql(QStringLiteral("insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,j_sn2,a_name,"
                           "j_status,j_checker,j_chkrq,j_yhje,j_fpno,j_fpje,j_yf,j_bzf,j_jsfs,j_kmmc,j_hkje,j_th,j_qk,"
                           "j_yffs,ht_sn) values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,0,'','',0,?11,?12,?13,?14,?15,?16,0,0,"
                           "?17,?18,?19)"),
            {{QString(), jSn},
             {QString(), selGhsSn},
             {QString(), ckSn},
             {QString(), dateText()},
             {QString(), byPaid && csXsjgts == QLatin1String("0") ? paid : payable},
             {QString(), paid},
             {QString(), uSn},
             {QString(), tnote->text().trimmed()},
             {QString(), tsn2->text().trimmed()},
             {QString(), loginAName},
             {QString(), tfpno->text().trimmed()},
             {QString(), tfpje->value()},
             {QString(), yf},
             {QString(), bzf},
             {QString(), jsfs},
             {QString(), comYhzh->currentText()},
             {QString(), chkZj->isChecked() ? 1 : 0},
             {QString(), yffs},
             {QString(), htSn}});
    // A line of 12 pieces gets 12 as received. This runs before checkCgjhDj, so the audit finds
    // the quantities already filled.
    if (!chkZj->isHidden() && chkZj->isChecked())
        execSql(QStringLiteral("update jxc_jhsp set jh_rksl=jh_sl where j_sn=?1"), {{QString(), jSn}});
    if (!htSn.isEmpty())
        updateHtDj(htSn, selGhsSn, jSn);
    // Only settlement index 0 has its difference booked, for instance 100 against 95. Comparing
    // doubles directly works here because both come from two-decimal boxes and are rounded alike.
    if (byPaid && payable != paid)
        balanceJhYhje(jSn, payable, paid);
    // Comes last, when header, quantities and difference are in place. As it is still inside the
    // transaction, an exception from the audit takes the new header back as well.
    if (flagOn(csShdj))
        checkCgjhDj(jSn);
    else
        writeLog(QStringLiteral("增加未审核进货单") + jSn + QStringLiteral("，共") + QString::number(n) +
                 QStringLiteral("种商品"));
    tr.commit();
    // Cleared only after the commit: after a failed save the contract stays attached for the next
    // try, and after a good one formCloseQuery must not find it, since it would delete the
    // contract.
    passValue.clear();
}

// Returning false keeps the window open.
bool TF_Cgjh::formCloseQuery()
{
    // A refused save closes all the same; the drafts stay for the next time.
    if (!docwin::settleUnsaved(this, DM().Q(kLines), [this] { btnOKClick(); },
                               [this] { docwin::discardDrafts(m_number->spec(), number()); }))
        return false;
    docwin::releaseData({grid, gridGhs}, {"Q_Ghsxx", "Q_Jhsp", "Q_GoodsPrin", "Q_Shdj", "Q_Shsp"},
                        docwin::Grids::KeepBound);
    // A number still held here belongs to a contract that no saved receipt took over, so the
    // contract is deleted. Clearing it afterwards keeps it from being attached to the next
    // document.
    if (!passValue.isEmpty()) {
        run([] { deleteHt(passValue); });
        passValue.clear();
    }
    return true;
}

void TF_Cgjh::btnUserClick() { docwin::openPickerFrom(QStringLiteral("jh"), QStringLiteral("TF_User2")); }

void TF_Cgjh::btnDjbzClick() { docwin::openPickerFrom(QStringLiteral("jh"), QStringLiteral("TF_Djbz")); }

// A number in passValue means the document already has a contract, which is then opened for
// changing. Otherwise the dialog opens in its adding mode, and the label shows a number only if
// one came back; after a cancel it stays empty.
void TF_Cgjh::btnHtClick()
{
    if (!passValue.isEmpty()) {
        seleFlag = QStringLiteral("0");
        editMode = QStringLiteral("modi");
        ui::openWindow(QStringLiteral("TF_Htgl_Sele"));
    } else {
        editMode = QStringLiteral("cgddadd");
        seleFlag = QStringLiteral("0");
        LHtMsg->clear();
        ui::openWindow(QStringLiteral("TF_Htgl_Sele"));
        if (!passValue.isEmpty())
            LHtMsg->setText(QStringLiteral("合同编号：") + passValue);
    }
    // Cleared on both paths, so that the next dialog does not take over this mode.
    editMode.clear();
}

// ---------------------------------------------------------------- supplier panel

void TF_Cgjh::tghsKeyUp()
{
    m_party->showFiltered(tghs->text());
}

void TF_Cgjh::btnSeleGhsClick()
{
    m_party->openForSearch();
}

void TF_Cgjh::tkeyChange() { m_party->filter(tkey->text()); }

// The panel's OK button and a double click on a row come here; F5 goes to m_party->confirm
// instead, with a message asking for a supplier.
void TF_Cgjh::btnGhsOKClick() { m_party->choose(tghs); }

void TF_Cgjh::btnGhsExitClick() { m_party->hide(); }

void TF_Cgjh::btnGhsAddClick() { m_party->addParty(tghs); }

void TF_Cgjh::btnGhsModiClick() { m_party->modiParty(); }
