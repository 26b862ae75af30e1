/*
 * Runs the entry window for a sales slip, whose lines are stored in jxc_lsxssp under the slip's
 * number while the operator works and whose header is built from the boxes at the save. The
 * constructor makes the widgets and wires the signals; formActivate() then resets them for a blank
 * slip and runs again after a save. Changes to the lines end in updateBottomJe(), which refreshes
 * the amount due and the buttons. The globals selKhSn, passValue, editMode and seleFlag carry the
 * customer, the contract and the mode between this window and those it opens.
 */
#include "sales/tf_spxs.h"
#include "sales/spxs_price.h"
#include "sales/spxs_save.h"
#include "sales/tf_spxs_add.h"
#include "sales/tf_spxs_add2.h"
#include "sales/tf_spxs_import.h"
#include "sales/tf_spxs_sele.h"
#include "sales/tf_spxs_sele2.h"

#include "foundation/balances.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/close_query.h"
#include "foundation/docwin/entry_combos.h"
#include "foundation/docwin/entry_menus.h"
#include "foundation/docwin/save_checks.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/doc_total.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/members.h"
#include "foundation/numbering.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/text_from_start.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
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

TF_Spxs* F_Spxs = nullptr;

namespace {

// The line grid, the gift test, the save and the close query look this dataset up by the same
// name, so they share one set of rows and one current line.
const QString kLines = QStringLiteral("Q_Lsxssp");
const QString kKh = QStringLiteral("Q_Khxx");

double num(const QLineEdit* e) { return e->text().trimmed().toDouble(); }
QString amountText(double v) { return db::numberToText(db::roundHalfAway(v, 2)); }

// Auto-default is switched off because in a dialog Enter pressed in an edit box would otherwise
// click one of these buttons.
QPushButton* toolButton(QWidget* parent, QHBoxLayout* row, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// The starting "0" is the same value that formActivate() puts back for each new slip.
QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(110);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// The columns of a slip's lines, in the entry grid and under the pending list.
QList<ui::ColumnSpec> spxsLineColumns()
{
    using ui::ColumnSpec;
    using ui::Summary;
    // Quantity and money columns carry a sum and the goods number a count; prices, discount and
    // tax rate carry none, as their sum would mean nothing. sj is no stored column: the entry
    // grid's query computes it as ls_dj*ls_dzl, so a price of 50 at 0.8 shows 40. Which price, tax
    // and discount columns the entry grid shows is decided in formActivate().
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("ls_dj"), QStringLiteral("单价"), ui::kPriceFormat, true, 0, Summary::None, true},
        {QStringLiteral("ls_dzl"), QStringLiteral("折扣"), QStringLiteral("0.####"), true, 0, Summary::None, true},
        {QStringLiteral("sj"), QStringLiteral("折后价"), ui::kPriceFormat, true, 0, Summary::None, true},
        {QStringLiteral("ls_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_je"), QStringLiteral("金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_tax"), QStringLiteral("税率"), QStringLiteral("0.##"), true, 0, Summary::None, true},
        {QStringLiteral("ls_taxdj"), QStringLiteral("含税单价"), ui::kPriceFormat, true, 0, Summary::None, true},
        {QStringLiteral("ls_taxje"), QStringLiteral("税额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_lsj"), QStringLiteral("零售价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
    };
}

// Builds the window once. The slip number, the contents of the combo boxes and what the settings
// show or hide come from formActivate(), so an input added here also needs its reset there. Panels
// are created before the signals that use them are connected.
TF_Spxs::TF_Spxs(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxs"));
    setWindowTitle(QStringLiteral("商品销售"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    root->addWidget(m_tabs);
    auto* tab1 = new QWidget;
    tab1->setObjectName(QStringLiteral("cxTab1"));
    m_tabs->addTab(tab1, QStringLiteral("商品销售"));
    auto* tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("cxTab2"));
    m_tabs->addTab(tab2, QStringLiteral("待审核销售单"));
    buildPendingTab(tab2);
    // Connected after both tabs exist, so adding them does not trigger it. Going back to the first
    // tab does nothing; opening the second runs the pending search again.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            run([this] { btnSearch2Click(); });
    });
    auto* v = new QVBoxLayout(tab1);

    auto* tools = new QHBoxLayout;
    auto* add = toolButton(tab1, tools, QStringLiteral("商品添加(F2)"), "btnAdd");
    m_addZp = toolButton(tab1, tools, QStringLiteral("添加赠品"), "btnAddZp");
    m_modi = toolButton(tab1, tools, QStringLiteral("修改"), "btnModi");
    m_del = toolButton(tab1, tools, QStringLiteral("删除"), "btnDel");
    m_print = toolButton(tab1, tools, QStringLiteral("打印"), "btnPrint");
    m_btnIo = toolButton(tab1, tools, QStringLiteral("导入、导出"), "btnIo");
    m_btnHt = toolButton(tab1, tools, QStringLiteral("添加合同"), "btnHt");
    m_htMsg = new QLabel(tab1);
    m_htMsg->setObjectName(QStringLiteral("LHtMsg"));
    tools->addWidget(m_htMsg);
    tools->addStretch();
    m_save = toolButton(tab1, tools, QStringLiteral("保存(F5)"), "btnSave");
    auto* quit = toolButton(tab1, tools, QStringLiteral("退出(Esc)"), "btnExit");
    v->addLayout(tools);
    docwin::setPrintMenu(m_print, [this] { run([this] { btnPrintClick(); }); },
                         [this] { run([this] { btnPreviewClick(); }); });

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("单据编号："), tab1), 0, 0);
    m_gldjh = new QLabel(tab1);
    m_gldjh->setObjectName(QStringLiteral("gldjh"));
    m_gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // The number lives in the gl_djh column of both the header table and the line table. DocNumber
    // is given the label, so the label has to be created first.
    m_number = std::make_unique<docwin::DocNumber>(
        docwin::DocNumberSpec{QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("jxc_lsxssp"),
                              QStringLiteral("gl_djh"), QStringLiteral("XS")},
        m_gldjh);
    head->addWidget(m_gldjh, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("开单日期："), tab1), 0, 2);
    m_date = new ui::DateEdit(tab1);
    m_date->setObjectName(QStringLiteral("dateCg"));
    head->addWidget(m_date, 0, 3);
    m_sn2Label = new QLabel(QStringLiteral("原始单号："), tab1);
    head->addWidget(m_sn2Label, 0, 4);
    m_sn2 = new QLineEdit(tab1);
    m_sn2->setObjectName(QStringLiteral("tsn2"));
    ui::installCharFilter(m_sn2);
    head->addWidget(m_sn2, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("客户名称："), tab1), 1, 0);
    auto* khRow = new QHBoxLayout;
    m_kh = new QLineEdit(tab1);
    m_kh->setObjectName(QStringLiteral("tkh"));
    ui::installCharFilter(m_kh);
    khRow->addWidget(m_kh);
    auto* khBtn = new QToolButton(tab1);
    khBtn->setObjectName(QStringLiteral("btnKhSele"));
    khBtn->setText(QStringLiteral("…"));
    khRow->addWidget(khBtn);
    head->addLayout(khRow, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("经办人："), tab1), 1, 2);
    m_user = new ui::ComboBoxSn(tab1);
    m_user->setObjectName(QStringLiteral("comUser"));
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(m_user, 1);
    m_btnUser = new QPushButton(QStringLiteral("..."), tab1);
    m_btnUser->setObjectName(QStringLiteral("btnUser"));
    m_btnUser->setAutoDefault(false);
    m_btnUser->setMaximumWidth(28);
    // Stays hidden until the focus handler further down sees the staff or settlement box in use.
    m_btnUser->hide();
    userRow->addWidget(m_btnUser);
    head->addLayout(userRow, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("仓库："), tab1), 1, 4);
    m_ck = new ui::ComboBoxSn(tab1);
    m_ck->setObjectName(QStringLiteral("comCk"));
    head->addWidget(m_ck, 1, 5);
    head->addWidget(new QLabel(QStringLiteral("结算方式："), tab1), 1, 6);
    m_jsfs = new ui::ComboBoxSn(tab1);
    m_jsfs->setObjectName(QStringLiteral("comJsfs"));
    head->addWidget(m_jsfs, 1, 7);
    v->addLayout(head);

    // Customer picker panel, shown over the lines while a customer is chosen.
    m_party = std::make_unique<docwin::PartyPanel>(
        tab1, docwin::PartyPanelSpec{
                  QStringLiteral("RzPanelKh"), QFrame::Box, 0, QStringLiteral("查找客户(F2)："), QString(), true,
                  {{docwin::PartyButton::Ok, QStringLiteral("确定(F5)"), QStringLiteral("btnKhOK")},
                   {docwin::PartyButton::Add, QStringLiteral("添加客户(F8)"), QStringLiteral("btnKhAdd")},
                   {docwin::PartyButton::Modi, QStringLiteral("修改(F9)"), QStringLiteral("btnKhModi")},
                   {docwin::PartyButton::Exit, QStringLiteral("退出(Esc)"), QStringLiteral("btnKhClose")}},
                  QString(),
                  {{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                   {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                   {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                   {QStringLiteral("kh_address"), QStringLiteral("联系地址")},
                   {QStringLiteral("ktname"), QStringLiteral("客户类型")},
                   {QStringLiteral("z_name"), QStringLiteral("所属地区")}},
                  kKh,
                  {QStringLiteral("kh_name"), QStringLiteral("kh_jm"), QStringLiteral("kh_sn"), QStringLiteral("kh_tele"),
                   QStringLiteral("kh_lxr"), QStringLiteral("kh_address")},
                  QStringLiteral("kh_name"), QStringLiteral("kh_sn"), &selKhSn, QStringLiteral("TF_Khgl_Add"),
                  QStringLiteral("TF_Khgl_Modi"), &openKhxxByCk});
    // These shortcuts are fetched after the panel is built; the key handlers and formActivate()
    // use them to test what is visible and enabled.
    m_khPanel = m_party->panel();
    m_khSearch = m_party->findBox();
    m_khGrid = m_party->grid();
    m_khAdd = m_party->button(docwin::PartyButton::Add);
    m_khModi = m_party->button(docwin::PartyButton::Modi);
    v->addWidget(m_khPanel);

    m_grid = new ui::DataGrid(tab1);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setColumns(spxsLineColumns());
    v->addWidget(m_grid, 1);
    // The left join keeps a line whose goods row is gone, and coalesce() then gives it an empty
    // name instead of null. The gift mark in t_zp is appended to the name, so goods "A" with the
    // mark "(赠品)" are listed as "A(赠品)". Lines are selected by number and by operator, and listed
    // in the order of their ids.
    m_lines = std::make_unique<docwin::LineGrid>(
        m_grid, docwin::LineGridSpec{kLines,
                                     QStringLiteral("select a.*,coalesce(b.g_name,'')||coalesce(a.t_zp,'') as g_name,b.g_jm,"
                                                    "b.g_jj,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz,"
                                                    "a.ls_dj*a.ls_dzl as sj from jxc_lsxssp a left join jxc_goods b on "
                                                    "a.g_sn=b.g_sn where a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                                     QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), QStringLiteral("ls_zje"),
                                     true});

    docwin::ScanPanelSpec scan{QStringLiteral("RzPanel_Tm"), QStringLiteral("条码："), QStringLiteral("tTm")};
    scan.boxMaxWidth = 220;
    m_scan = std::make_unique<docwin::ScanPanel>(tab1, scan);
    m_tmPanel = m_scan->panel();
    m_tm = m_scan->box();
    m_noRepeat = m_scan->noRepeatAction();
    m_modiAfter = m_scan->modiAfterAction();
    // The direct-issue box is put into the scan panel's own row, so hiding that panel from the
    // grid's context menu takes the box off the screen as well.
    auto* tm = m_scan->row();
    m_zj = new QCheckBox(QStringLiteral("本单商品直接出库"), m_tmPanel);
    m_zj->setObjectName(QStringLiteral("chkZj"));
    tm->addWidget(m_zj);
    tm->addStretch();
    v->addWidget(m_tmPanel);

    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("应收金额："), tab1), 0, 0);
    m_yfje = amountBox(tab1, "tyfje");
    // Read-only because updateBottomJe() computes it from the lines.
    m_yfje->setReadOnly(true);
    bottom->addWidget(m_yfje, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("实收金额："), tab1), 0, 2);
    m_ssje = amountBox(tab1, "tssje");
    bottom->addWidget(m_ssje, 0, 3);
    auto* fpnoLabel = new QLabel(QStringLiteral("发票号："), tab1);
    bottom->addWidget(fpnoLabel, 0, 4);
    m_fpno = new QLineEdit(tab1);
    m_fpno->setObjectName(QStringLiteral("tfpno"));
    ui::installCharFilter(m_fpno);
    bottom->addWidget(m_fpno, 0, 5);
    auto* fpjeLabel = new QLabel(QStringLiteral("发票金额："), tab1);
    bottom->addWidget(fpjeLabel, 0, 6);
    m_fpje = amountBox(tab1, "tfpje");
    bottom->addWidget(m_fpje, 0, 7);
    // Labels and boxes for the invoice form one group that formActivate() shows or hides together;
    // m_kddy does the same for freight and packing. A widget left out of its group would stay
    // visible when the setting is off.
    m_kp = {fpnoLabel, m_fpno, fpjeLabel, m_fpje};
    auto* yfLabel = new QLabel(QStringLiteral("运费："), tab1);
    bottom->addWidget(yfLabel, 1, 0);
    m_yf = amountBox(tab1, "tyf");
    bottom->addWidget(m_yf, 1, 1);
    auto* bzfLabel = new QLabel(QStringLiteral("包装费："), tab1);
    bottom->addWidget(bzfLabel, 1, 2);
    m_bzf = amountBox(tab1, "tbzf");
    bottom->addWidget(m_bzf, 1, 3);
    m_wfff = new QCheckBox(QStringLiteral("我方付费"), tab1);
    bottom->addWidget(m_wfff, 1, 4);
    m_kddy = {yfLabel, m_yf, bzfLabel, m_bzf, m_wfff};
    bottom->addWidget(new QLabel(QStringLiteral("备注："), tab1), 2, 0);
    m_note = new QLineEdit(tab1);
    m_note->setObjectName(QStringLiteral("tnote"));
    ui::installCharFilter(m_note);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(m_note, 1);
    m_btnDjbz = new QPushButton(QStringLiteral("..."), tab1);
    m_btnDjbz->setObjectName(QStringLiteral("btnDjbz"));
    m_btnDjbz->setAutoDefault(false);
    m_btnDjbz->setMaximumWidth(28);
    m_btnDjbz->hide();
    noteRow->addWidget(m_btnDjbz);
    bottom->addLayout(noteRow, 2, 1, 1, 7);
    v->addLayout(bottom);

    m_account = std::make_unique<docwin::AccountPanel>(tab1, QStringLiteral("RzPanelZh"),
                                                       QStringLiteral("同时选择收款账户："), true);
    m_accPanel = m_account->frame();
    m_yhzh = m_account->combo();
    m_account->floatOver(m_grid, true);   // the amounts are below the lines

    connect(add, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(m_addZp, &QPushButton::clicked, this, [this] { run([this] { btnAddZpClick(); }); });
    connect(m_modi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(m_del, &QPushButton::clicked, this, [this] { run([this] { btnDelClick(); }); });
    connect(m_btnHt, &QPushButton::clicked, this, [this] { run([this] { btnHtClick(); }); });
    connect(m_btnUser, &QPushButton::clicked, this, [this] { run([this] { btnUserClick(); }); });
    connect(m_btnDjbz, &QPushButton::clicked, this, [this] { run([this] { btnDjbzClick(); }); });
    QMenu* io = docwin::setImportExportMenu(m_btnIo, QStringLiteral("商品销售单"),
                                            [this] { run([this] { btnImportClick(); }); },
                                            [this] { run([this] { exportLines(); }); });
    // The button stays hidden: its menu is reached as the context menu of 添加合同.
    m_btnIo->hide();
    m_btnHt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_btnHt, &QWidget::customContextMenuRequested, this,
            [this, io](const QPoint& pos) { io->popup(m_btnHt->mapToGlobal(pos)); });
    // The menu is built afresh at each right click, so its entries reflect the lines and the scan
    // panel of that moment. It can live on the stack because exec() returns only once the menu has
    // closed.
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu;
        const bool lines = hasLines();
        menu.addAction(QStringLiteral("增加商品(&V)"), this, [this] { run([this] { btnAddClick(); }); });
        menu.addAction(QStringLiteral("修改商品(&W)"), this, [this] { run([this] { btnModiClick(); }); })->setEnabled(lines);
        menu.addAction(QStringLiteral("删除商品(&X)"), this, [this] { run([this] { btnDelClick(); }); })->setEnabled(lines);
        QMenu* print = menu.addMenu(QStringLiteral("打印单据(&Y)"));
        print->setEnabled(lines);
        print->addAction(QStringLiteral("打印单据(&X)"), this, [this] { run([this] { btnPrintClick(); }); });
        print->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { run([this] { btnPreviewClick(); }); });
        const bool shown = m_tmPanel->isVisible();
        menu.addAction(shown ? QStringLiteral("隐藏条码输入面板(&Z)") : QStringLiteral("显示条码输入面板(&Z)"), this,
                       [this, shown] { m_tmPanel->setVisible(!shown); });
        menu.exec(m_grid->view()->viewport()->mapToGlobal(pos));
    });
    connect(m_save, &QPushButton::clicked, this, [this] { run([this] { btnSaveClick(); }); });
    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    m_scan->onScan([this] { run([this] { tTmEnter(); }); });
    // formActivate() sets the date itself and then asks for a number, so m_loading keeps that
    // change from renumbering the slip on the way.
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            dateCgChange();
    });
    connect(khBtn, &QToolButton::clicked, this, [this] {
        run([this] {
            showKhPanel();
            m_party->openForSearch();
        });
    });
    m_party->steerFrom(m_kh);
    docwin::PartyPanel::roomForName(m_kh);
    // textEdited is sent for typing but not for setText(), so putting a chosen or default name
    // into the box does not open the picker again.
    connect(m_kh, &QLineEdit::textEdited, this, [this](const QString& t) {
        run([this, t] {
            showKhPanel();
            m_party->showFiltered(t);
        });
    });
    connect(m_khSearch, &QLineEdit::textEdited, this, [this](const QString& t) { filterKh(t); });
    m_party->onClick(docwin::PartyButton::Ok, [this] { run([this] { btnKhOKClick(); }); });
    connect(m_khGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnKhOKClick(); }); });
    m_party->onClick(docwin::PartyButton::Exit, [this] { m_party->hide(); });
    m_party->onClick(docwin::PartyButton::Add, [this] {
        run([this] {
            // The customer just added is the one the slip takes.
            seleFlag = QStringLiteral("xs");
            if (m_party->addParty(m_kh))
                khChosen();
            seleFlag.clear();
        });
    });
    m_party->onClick(docwin::PartyButton::Modi, [this] { run([this] { m_party->modiParty(); }); });
    // The account panel follows the focus: shown in the money boxes, hidden in the
    // others; the picker buttons show beside the box that has it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget means the focus left the application, and a widget outside this window is
        // no concern of the panels; in both cases everything stays as it was.
        if (!now || !isAncestorOf(now))
            return;
        // When the picker button itself gets the focus it is left alone; hiding it then would take
        // it away before the click is finished. The note button below follows the same rule.
        if (now != m_btnUser)
            m_btnUser->setVisible(now == m_user || now == m_jsfs);
        if (now != m_btnDjbz)
            m_btnDjbz->setVisible(now == m_note);
        // Focus in a box named in neither branch, such as the account box itself, leaves the panel
        // as it is, so an account can be picked without the panel closing.
        if (now == m_yfje || now == m_ssje) {
            m_account->offer();
        } else if (now == m_kh || now == m_ck || now == m_user || now == m_jsfs || now == m_note ||
                   m_grid->isAncestorOf(now)) {
            m_account->hide();
        }
    });

    // The open customer panel takes the key first, then the pending tab, and only then does the
    // key add goods.
    bindKey(Qt::Key_F2, [this] {
        if (m_khPanel->isVisible())
            m_khSearch->setFocus();
        else if (m_tabs->currentIndex() == 1)
            btnSearch2Click();
        else
            btnAddClick();
    });
    // The visibility test keeps the key from doing what the operator's rights hide. A button that
    // is visible but disabled is covered too, since click() does nothing on it. F9 works the same
    // way.
    bindKey(Qt::Key_F8, [this] {
        if (m_khPanel->isVisible() && m_khAdd->isVisible())
            m_khAdd->click();
    });
    bindKey(Qt::Key_F9, [this] {
        if (m_khPanel->isVisible() && m_khModi->isVisible())
            m_khModi->click();
    });
    // An open picker takes F5 as its own confirmation, so pressing it there chooses a customer and
    // does not save the slip. A second press, with the panel gone, reaches the save.
    bindKey(Qt::Key_F5, [this] {
        if (m_khPanel->isVisible()) {
            if (m_party->confirm(m_kh, QStringLiteral("请选择客户！")))
                khChosen();
        }
        else if (m_pending->partyPanelShown())
            m_pending->partyPanelOk();
        else
            btnSaveClick();
    });
    // Closes the innermost thing first: the customer panel, then the panel of the pending tab,
    // then the window.
    bindKey(Qt::Key_Escape, [this] {
        if (m_khPanel->isVisible())
            m_khPanel->hide();
        else if (m_pending->partyPanelShown())
            m_pending->hidePartyPanel();
        else
            close();
    });
}

// The number can change while the slip is open, through a new date or ensureOwnNumber(), so
// callers read it here afresh instead of keeping an older copy.
QString TF_Spxs::djh() const { return m_number->text(); }
// Index -1 means that no warehouse is chosen, and gives an empty number.
QString TF_Spxs::ckSn() const { return m_ck->currentIndex() >= 0 ? m_ck->currentSn() : QString(); }
QString TF_Spxs::dateText() const { return m_date->text(); }

bool TF_Spxs::hasLines() const { return m_lines->hasLines(); }

// Starts a blank slip, except when m_skip is "1": then the call resets the flag and returns, and
// the slip on screen stays. The flag serves for one call, so the next activation starts a new
// slip.
void TF_Spxs::formActivate()
{
    if (m_skip == QLatin1String("1")) {
        m_skip = QStringLiteral("0");
        return;
    }
    // Held until the end of the reset, so that setting the date below does not count as the
    // operator changing it. Clearing m_closing makes the next close ask about unsaved lines again.
    m_loading = true;
    m_closing = false;
    m_save->setEnabled(true);
    djKind = QStringLiteral("spxs");
    m_sn2->clear();
    const bool ysdh = isParaTrue(csYsdh);
    m_sn2->setVisible(ysdh);
    m_sn2Label->setVisible(ysdh);
    m_tabs->setCurrentIndex(0);
    m_modi->hide();
    m_del->hide();
    m_print->hide();
    m_kh->setEnabled(true);
    m_account->reset();
    m_pending->hidePartyPanel();
    // The box shows the customer's name while selKhSn is what gets saved, so the two have to be
    // set together and describe the same customer.
    ui::setTextFromStart(m_kh, getDefaultKhName());
    selKhSn = getDefaultKhSn();
    for (QLineEdit* e : {m_yfje, m_ssje, m_fpje, m_yf, m_bzf})
        e->setText(QStringLiteral("0"));
    m_note->clear();
    m_fpno->clear();
    m_khPanel->hide();

    // Unless csDjrq is "1", a new slip starts with today's date. With "1" the date of the previous
    // slip stays, apart from one reset to today when djDateFlag is "0"; the flag is cleared at
    // once, so later slips keep the chosen date.
    if (csDjrq != QLatin1String("1")) {
        m_date->setDate(QDate::currentDate());
    } else if (djDateFlag == QLatin1String("0")) {
        m_date->setDate(QDate::currentDate());
        djDateFlag.clear();
    }
    // Comes after the date is settled because the new number is asked for with that date, and
    // before the lines are opened because they are looked up by number.
    m_number->startNew(m_date->text());
    seleFlag.clear();
    dlgResult.clear();
    // passValue holds the contract attached to the slip. A leftover value would be saved with the
    // next slip or make formCloseQuery() delete that contract.
    passValue.clear();
    m_htMsg->clear();
    editMode.clear();
    openGridViewData(djh());
    updateBottomJe();

    fillUser();
    fillJsfsComboBox(*m_jsfs, QStringLiteral("xs"));
    // Needs the list filled first, as the setting is limited to its entries: with three entries,
    // "5" selects index 2, and "-1" or text that is not a number selects index 0.
    m_jsfs->setCurrentIndex(qBound(0, csActivatets.toInt(), m_jsfs->count() - 1));
    docwin::fillEntryWarehouses(*m_ck);
    docwin::fillAccounts(*m_yhzh);
    openKhxxByCk();
    m_party->bind();

    m_skip = QStringLiteral("0");
    m_tmPanel->show();
    m_zj->setChecked(false);
    // Shown only while csSpck is on. The save tests for this hiding, so a box the setting removed
    // counts as not ticked.
    m_zj->setVisible(isParaTrue(csSpck));

    const bool khRight = checkQx(qx::qtcz, 3);
    m_khAdd->setVisible(khRight);
    m_khModi->setVisible(khRight);
    // Buttons whose window the program lacks stay off.
    m_khAdd->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_Khgl_Add")));
    m_khModi->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_Khgl_Modi")));
    m_btnUser->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_User2")));
    m_btnDjbz->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_Djbz")));
    for (const char* f : {"ls_dj", "ls_zje"})
        m_grid->setColumnVisible(QString::fromLatin1(f), qxShowSj);
    // The two amount boxes are hidden, not emptied: updateBottomJe() goes on filling them and the
    // save goes on reading them.
    m_yfje->setVisible(qxShowSj);
    m_ssje->setVisible(qxShowSj);
    for (QWidget* w : m_kddy)
        w->setVisible(isParaTrue(csKddy));
    // Ticked for each new slip unless csDjsh is "0", whatever was chosen on the slip before.
    m_wfff->setChecked(csDjsh != QLatin1String("0"));
    for (QWidget* w : m_kp)
        w->setVisible(isParaTrue(csKp));
    m_grid->setColumnVisible(QStringLiteral("ls_lsj"), isParaTrue(csLsj));
    const bool tax = checkParaQx(csHs, QStringLiteral("xs"));
    for (const char* f : {"ls_je", "ls_tax", "ls_taxdj", "ls_taxje"})
        m_grid->setColumnVisible(QString::fromLatin1(f), tax);
    for (const char* f : {"ls_dzl", "sj"})
        m_grid->setColumnVisible(QString::fromLatin1(f), isParaTrue(csJhzk));
    const bool ht = isParaTrue(csHt);
    m_btnHt->setVisible(ht);
    m_btnHt->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_Htgl_Sele")));
    m_htMsg->setVisible(ht);
    applyPendingRights();
    // Called explicitly because the switch to the first tab above does not run the pending search;
    // after a save this brings the list up to date.
    btnSearch2Click();
    m_loading = false;
    m_tm->setFocus();
}

// With csXsyh at "1" the list comes from fillYwyComboBox(), and khChosen() repeats that fill when
// another customer is taken. Otherwise it holds staff with a nonzero u_xs; a null u_xs fails the
// comparison and is left out.
void TF_Spxs::fillUser()
{
    if (csXsyh == QLatin1String("1")) {
        fillYwyComboBox(*m_user, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
        return;
    }
    refillStaffBox(*m_user, QStringLiteral("where u_xs<>0"));
}

// The grid shows the lines of the number passed in, so it has to be opened again after the number
// changes, as dateCgChange() and ensureOwnNumber() do.
void TF_Spxs::openGridViewData(const QString& number) { m_lines->open(number); }

// The warehouse is locked as soon as the slip has a line, because stock and cost were looked up
// for the warehouse chosen then; changing it afterwards would leave lines that belong to another
// one. Deleting the last line unlocks it.
void TF_Spxs::setButtons()
{
    const bool lines = hasLines();
    m_modi->setVisible(lines);
    m_del->setVisible(lines);
    m_print->setVisible(lines);
    m_ck->setEnabled(!lines);
    if (!lines)
        m_kh->setEnabled(true);
}

// With csXsje at "0" the amount received follows the amount due at each change of the lines and
// replaces what was typed: a typed 100 becomes 120 when the total reaches 120. With another
// setting the typed amount stays.
void TF_Spxs::updateBottomJe()
{
    setButtons();
    m_yfje->setText(amountText(m_lines->total(djh())));
    if (csXsje == QLatin1String("0"))
        m_ssje->setText(m_yfje->text());
}

void TF_Spxs::dateCgChange()
{
    // A failed renumbering keeps the number shown; the save checks it again.
    if (m_number->dateChanged(m_date->text()))
        openGridViewData(djh());
}

// A line needs a warehouse, so an empty warehouse list stops here. showModal() returns when the
// window is closed, and the totals are refreshed however it was closed.
void TF_Spxs::btnAddClick()
{
    if (m_ck->count() == 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    ui::keptForm(F_Spxs_Add)->showModal();
    updateBottomJe();
}

// Opens the edit window for the current line; the button, the context menu, a double click and the
// scan panel's edit step all arrive here. A line counts as a gift when t_zp is exactly "(赠品)", so
// the code that stores gifts has to write that same text. hasLines() is tested first so that no
// field is read from an empty set. The totals change only if editCurrent() reports true.
void TF_Spxs::btnModiClick()
{
    const bool gift = hasLines() && DM().Q(kLines).fieldByName(QStringLiteral("t_zp")).asString() == QStringLiteral("(赠品)");
    if (m_lines->editCurrent(QStringLiteral("spxs"), QStringLiteral("g_sn"), [this, gift] {
            if (gift)
                ui::keptForm(F_Spxs_Sele2, this)->showModal();
            else
                ui::keptForm(F_Spxs_Sele)->showModal();
        }))
        updateBottomJe();
}

void TF_Spxs::btnAddZpClick()
{
    if (m_ck->count() == 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    ui::keptForm(F_Spxs_Add2, this)->showModal();
    updateBottomJe();
}

void TF_Spxs::btnImportClick()
{
    ui::keptForm(F_Spxs_Import, this)->showModal();
    updateBottomJe();
}

void TF_Spxs::btnUserClick() { docwin::openPickerFrom(QStringLiteral("xs"), QStringLiteral("TF_User2")); }

void TF_Spxs::btnDjbzClick() { docwin::openPickerFrom(QStringLiteral("xs"), QStringLiteral("TF_Djbz")); }

// An empty passValue means that the slip has no contract yet, so the window opens to add one;
// otherwise it opens to modify the one chosen.
void TF_Spxs::btnHtClick()
{
    // Remembered before the window opens, because passValue may be filled while it is open. The
    // label is written only when this visit turned an empty value into a number.
    const bool chosen = !passValue.isEmpty();
    editMode = chosen ? QStringLiteral("modi") : QStringLiteral("spddadd");
    seleFlag = QStringLiteral("1");
    if (!chosen)
        m_htMsg->clear();
    ui::openWindow(QStringLiteral("TF_Htgl_Sele"));
    if (!chosen && !passValue.isEmpty())
        m_htMsg->setText(QStringLiteral("合同编号：") + passValue);
    editMode.clear();
}

// Called before a line is stored. If ensureOwn() reports true the grid is opened again under the
// current number, and the return value is read after that step, so callers get the number to write
// with.
QString TF_Spxs::ensureOwnNumber()
{
    if (m_number->ensureOwn(dateText()))
        openGridViewData(djh());
    return djh();
}

void TF_Spxs::btnDelClick()
{
    if (!hasLines())
        return;
    if (m_lines->deleteCurrent(djh()))
        updateBottomJe();
}

// addScannedLine() does the storing, and its false tells the scan panel that nothing was added.
// The second callback edits the current line, which is the new one because a stored scan leaves
// the cursor there.
void TF_Spxs::tTmEnter()
{
    m_scan->scan([this](const QString& code) { return addScannedLine(code); }, [this] { btnModiClick(); });
}

// Adds one unit of the goods with this barcode to the slip. The refusals come before
// ensureOwnNumber() and the insert, so a refused scan writes no line.
bool TF_Spxs::addScannedLine(const QString& code)
{
    const QString ck = ckSn();
    // csKc on means that selling beyond the stock is allowed, so goods at zero stock are found as
    // well. In both cases the goods need a stock row in the chosen warehouse, because of the inner
    // join.
    const QString stockCond = isParaTrue(csKc) ? QString() : QStringLiteral(" and b.kc_sl>0");
    // Several goods may share a barcode; the lowest number that qualifies wins. With csKc off,
    // 0001 at stock 0 and 0002 at stock 5 give 0002.
    const QString gSn = getSqlValue(QStringLiteral("select a.g_sn from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn "
                                                   "where a.g_sptm=?1 and b.ck_sn=?2") +
                                        stockCond + QStringLiteral(" order by a.g_sn limit 1"),
                                    {{QString(), code}, {QString(), ck}});
    if (gSn.isEmpty()) {
        ui::showMsg(QStringLiteral("当前仓库中没有找到与该条码匹配的商品，请检查！"));
        return false;
    }
    // The repeat test asks the table for this number and these goods, and is skipped when the
    // option is off.
    if (m_scan->noRepeat() &&
        !getSqlValue(QStringLiteral("select id from jxc_lsxssp where gl_djh=?1 and g_sn=?2 limit 1"),
                     {{QString(), djh()}, {QString(), gSn}})
             .isEmpty()) {
        m_scan->refuseRepeat();
        return false;
    }
    const double price = proposedSalePrice(selKhSn, gSn);
    // The line sells one unit, so a stock of 0.5 passes the search above but stops here. With csKc
    // off it is refused; with csKc on the operator decides, and "no" adds nothing.
    if (getKcsl(ck, gSn).toDouble() < 1) {
        if (!isParaTrue(csKc)) {
            ui::showMsg(QStringLiteral("库存数量小于销售数量，不能出库！"));
            return false;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return false;
    }
    const double cost = getCbj(gSn, ck);
    // Has to come before the insert, which reads djh() again and would otherwise store the line
    // under the number shown before.
    ensureOwnNumber();
    // An empty retail price is stored as 0. In the insert below ?8 is the line's money, used for
    // three columns, and ?9 its cost, so a price of 9.996 stays 9.996 as unit price and gives
    // 10.00 as money. The issued quantity ls_cksl starts at 0 when csSpck is on, and otherwise at
    // 1, which marks the unit as issued at once.
    const QString lsj = getSqlValue(QStringLiteral("select g_lsj from jxc_goods where g_sn=?1"), {{QString(), gSn}});
    // One at the price: the price keeps its decimals, the line's money is to the cent.
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,g_sn,a_name,t_zp,ls_je,"
                           "ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_cksl,ls_cbj,ls_zcb) values (?1,?2,1,?8,1,?8,?3,?4,'',?8,0,"
                           "?2,0,?5,?6,?7,?9)"),
            {{QString(), djh()}, {QString(), price}, {QString(), gSn}, {QString(), loginAName},
             {QString(), lsj.toDouble()}, {QString(), isParaTrue(csSpck) ? 0 : 1}, {QString(), cost},
             {QString(), lineMoney(price)}, {QString(), lineMoney(cost)}});
    // Places the cursor on the new line, so that an edit following the scan changes that line.
    m_lines->openAtLast(djh());
    updateBottomJe();
    return true;
}

void TF_Spxs::showKhPanel()
{
    m_party->show();
    m_khGrid->refresh();
}

void TF_Spxs::filterKh(const QString& text) { m_party->filter(text); }

// khChosen() follows only a successful choice, so without one the staff list stays as it was.
void TF_Spxs::btnKhOKClick()
{
    if (m_party->choose(m_kh))
        khChosen();
}

void TF_Spxs::khChosen()
{
    if (csXsyh == QLatin1String("1"))
        fillYwyComboBox(*m_user, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}
// The chain stops at the first box that fails, so the operator deals with one box at a time. The
// amount due is absent because it is computed; btnSaveClick() passes it to the bounds check
// instead.
bool TF_Spxs::amountsInRange()
{
    return ui::checkAmountBox(m_ssje, QStringLiteral("实收金额")) && ui::checkAmountBox(m_fpje, QStringLiteral("发票金额")) &&
           ui::checkAmountBox(m_yf, QStringLiteral("运费")) && ui::checkAmountBox(m_bzf, QStringLiteral("包装费"));
}

// Returns true only after the slip has been saved. The checks and questions come first and
// saveSpxs() after them, so a refusal or a "no" leaves the slip on screen as it was.
bool TF_Spxs::btnSaveClick()
{
    if (!docwin::checkInOrder({docwin::hasLinesCheck(hasLines()), m_party->namedCheck(m_kh, QStringLiteral("请选择客户！")),
                               docwin::staffCheck(m_user), docwin::warehouseCheck(m_ck)}))
        return false;
    if (!amountsInRange())
        return false;
    if (!docwin::checkInOrder({docwin::boundsCheck(doclimits::Doc::Spxs, djh(), {num(m_yfje)})}))
        return false;
    // Kept in a copy so that the stock check, the header, the audit and the printing all name the
    // same slip.
    const QString number = djh();
    if (!confirmFkc(checkFkc(number, ckSn(), QStringLiteral("XS"))))
        return false;
    // Decides both the wording of the question and whether the slip is audited straight after the
    // save or stays in the pending list.
    const bool audit = isParaTrue(csShdj);
    const QString question =
        audit ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！")
              : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销\r\n\r\n"
                               "售单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(question))
        return false;
    // The button goes off before processEvents(), so a second click already waiting is delivered
    // to a disabled button and ignored. formActivate() switches it on again for the next slip.
    m_save->setEnabled(false);
    QApplication::processEvents();

    SpxsHeader h;
    h.djh = number;
    // The customer is saved by selKhSn and not by the text in the box.
    h.khSn = selKhSn;
    h.ckSn = ckSn();
    h.rq = dateText();
    h.yfje = num(m_yfje);
    h.sfje = num(m_ssje);
    h.uSn = m_user->currentIndex() >= 0 ? m_user->currentSn() : QString();
    h.note = m_note->text().trimmed();
    h.djh2 = m_sn2->text().trimmed();
    h.fpno = m_fpno->text().trimmed();
    h.fpje = num(m_fpje);
    h.yf = num(m_yf);
    h.bzf = num(m_bzf);
    // No choice is stored as 0, the same as the first entry of the list.
    h.jsfs = m_jsfs->currentIndex() < 0 ? 0 : m_jsfs->currentIndex();
    h.kmmc = m_yhzh->currentText();
    // isHidden() is true when the box itself was hidden by the setting, but not when merely the
    // scan panel around it is hidden. A ticked box therefore still counts after the operator hides
    // the panel, which isVisible() would miss.
    h.zj = !m_zj->isHidden() && m_zj->isChecked();
    h.shopPays = m_wfff->isChecked();
    h.htSn = passValue;
    h.lineCount = DM().Q(kLines).recordCount();
    saveSpxs(h, audit);
    // The contract now belongs to the saved slip. Clearing the value before the audit makes sure
    // that a later close does not take it for an unused contract and delete it.
    passValue.clear();
    if (audit) {
        // The slip is saved whatever its audit does: a failed audit leaves it pending and
        // the window moves on all the same, so the saved slip is not saved twice or given
        // up at the close.
        try {
            spxs::checkDj(number);
        } catch (...) {
            formActivate();
            throw;
        }
    }
    // Reached with or without the audit, but not after a failed one, which leaves by the throw
    // above. It comes before formActivate(), which replaces the slip on screen.
    if (isParaTrue(csDjzddy))
        docwin::printOnSave(m_report, this, [this, number] { setPrinPara(number, QStringLiteral("2")); });
    formActivate();
    return true;
}

// Prepares the report; the goods are queried by number in both modes. Flag "2" serves a saved slip
// and lets setDjPrinPara() fill the variables from the number. Printing and preview pass "1", and
// the header values then come from the boxes, since the slip on screen may not be saved yet.
void TF_Spxs::setPrinPara(const QString& number, const QString& flag)
{
    db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    openQuerySql(prin, getDjPrinSql(number, QStringLiteral("XS")));
    loadDjReport(m_report, fr3Spxs);
    if (flag == QLatin1String("2")) {
        setDjPrinPara(m_report, number, QStringLiteral("spxs"));
        return;
    }
    // Removes the values of an earlier print, so that a variable not set below cannot show old
    // data.
    m_report.clearVariables();
    auto set = [this](const char* name, const QString& value) { m_report.setVariable(QString::fromLatin1(name), value); };
    set("comName", companyName);
    set("comTele", companyTele);
    set("comAddress", companyAddress);
    set("khName", m_kh->text().trimmed());
    openSelectSql(QStringLiteral("select kh_lxr,kh_tele,kh_address,kh_note from jxc_khxx where kh_sn=?1"),
                  {{QString(), selKhSn}});
    // QuerySelect is shared and refilled by openSelectSql(), so the customer's fields are copied
    // into the report and the set is closed before other lookups follow. A customer that is not
    // found prints as empty text.
    db::DataSet& kh = DM().QuerySelect;
    const bool found = !kh.isEmpty();
    const std::pair<const char*, const char*> khVars[] = {
        {"khLxr", "kh_lxr"}, {"khTele", "kh_tele"}, {"khAddress", "kh_address"}, {"khNote", "kh_note"}};
    for (const auto& [var, field] : khVars)
        set(var, found ? kh.fieldByName(QString::fromLatin1(field)).asString() : QString());
    kh.close();
    // The printed ljqkje is the customer's balance with this slip added: a balance of 100, 250 due
    // and 200 received give 150. getCapMoney() gets its amounts with two fixed decimals, so 12.5
    // is passed as "12.50".
    const double khqk = getYsyfYe(selKhSn, QStringLiteral("kh")).toDouble();
    const double yf = num(m_yfje), sf = num(m_ssje);
    set("khqk", amountText(khqk));
    set("ckName", m_ck->currentText());
    set("jhDate", dateText());
    set("Note", m_note->text());
    set("gldjh2", m_sn2->text().trimmed());
    set("uName", m_user->currentText());
    set("aName", loginAName);
    set("yunfei", m_yf->text());
    set("baozfei", m_bzf->text());
    set("checker", QString());
    set("xxyh", QString());
    set("xxyf", m_yfje->text());
    set("xxsf", m_ssje->text());
    set("ljqkje", amountText(khqk + yf - sf));
    set("yf", getCapMoney(QString::number(yf, 'f', 2)));
    set("sf", getCapMoney(QString::number(sf, 'f', 2)));
}

// m_skip is handed to the print helper because at "1" it makes the next formActivate() return
// early, which keeps the slip's lines and boxes.
void TF_Spxs::btnPrintClick()
{
    if (!hasLines())
        return;
    // The slip stays on screen through the printer dialog; the next save or opening
    // still starts a new one.
    if (docwin::printWithDialog(m_report, this, [this] { setPrinPara(djh(), QStringLiteral("1")); }, m_skip)) {
        m_modi->show();
        m_del->show();
        m_print->show();
    }
}

void TF_Spxs::exportLines() { m_grid->exportToExcel(QStringLiteral("导出商品销售单到Excel")); }

// Uses the same flag as printing, so the preview shows the values now in the boxes, saved or not.
void TF_Spxs::btnPreviewClick()
{
    if (!hasLines())
        return;
    setPrinPara(djh(), QStringLiteral("1"));
    m_report.showPreview(this);
}

// Returning false keeps the window open. Once a close has been settled m_closing lets further
// queries pass without asking again, until formActivate() clears it.
bool TF_Spxs::formCloseQuery()
{
    if (m_closing)
        return true;
    // The lines are already in the table while the slip is being entered, so giving the slip up
    // means discarding them by number; closing alone would leave them there.
    if (!docwin::settleUnsaved(this, DM().Q(kLines), [this] { btnSaveClick(); },
                               [this] { docwin::discardDrafts(m_number->spec(), djh()); }))
        return false;
    // Comes after the unsaved lines are settled, since that step still reads Q_Lsxssp.
    docwin::releaseData({}, {"Q_Lsxssp", "Q_Khxx", "Q_Shdj", "Q_Shsp", "Q_GoodsPrin"}, docwin::Grids::KeepBound);
    // A save empties passValue, so a value left here is a contract chosen for a slip that was
    // given up. It is deleted with the slip, and the global is cleared so that the next window
    // does not pick it up.
    if (!passValue.isEmpty()) {
        run([] { deleteHt(passValue); });
        passValue.clear();
    }
    m_closing = true;
    return true;
}
