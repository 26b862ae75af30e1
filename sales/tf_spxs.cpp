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
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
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
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Spxs* F_Spxs = nullptr;

namespace {

const QString kLines = QStringLiteral("Q_Lsxssp");
const QString kKh = QStringLiteral("Q_Khxx");

double num(const QLineEdit* e) { return e->text().trimmed().toDouble(); }
QString amountText(double v) { return db::numberToText(db::roundHalfAway(v, 2)); }

QPushButton* toolButton(QWidget* parent, QHBoxLayout* row, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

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
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("ls_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ls_dzl"), QStringLiteral("折扣"), QStringLiteral("0.####"), true, 0, Summary::None, true},
        {QStringLiteral("sj"), QStringLiteral("折后价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ls_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_je"), QStringLiteral("金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_tax"), QStringLiteral("税率"), QStringLiteral("0.##"), true, 0, Summary::None, true},
        {QStringLiteral("ls_taxdj"), QStringLiteral("含税单价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ls_taxje"), QStringLiteral("税额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        {QStringLiteral("ls_lsj"), QStringLiteral("零售价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
    };
}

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
    auto* printMenu = new QMenu(m_print);
    printMenu->addAction(QStringLiteral("打印单据(&W)"), this, [this] { run([this] { btnPrintClick(); }); });
    printMenu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { run([this] { btnPreviewClick(); }); });
    m_print->setMenu(printMenu);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("单据编号："), tab1), 0, 0);
    m_gldjh = new QLabel(tab1);
    m_gldjh->setObjectName(QStringLiteral("gldjh"));
    m_gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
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
    m_khPanel = new QFrame(tab1);
    m_khPanel->setObjectName(QStringLiteral("RzPanelKh"));
    m_khPanel->setFrameShape(QFrame::Box);
    auto* kp = new QVBoxLayout(m_khPanel);
    auto* kpTop = new QHBoxLayout;
    kpTop->addWidget(new QLabel(QStringLiteral("查找客户(F2)："), m_khPanel));
    m_khSearch = new QLineEdit(m_khPanel);
    ui::installCharFilter(m_khSearch);
    kpTop->addWidget(m_khSearch);
    auto* khOk = toolButton(m_khPanel, kpTop, QStringLiteral("确定(F5)"), "btnKhOK");
    m_khAdd = toolButton(m_khPanel, kpTop, QStringLiteral("添加客户(F8)"), "btnKhAdd");
    m_khModi = toolButton(m_khPanel, kpTop, QStringLiteral("修改(F9)"), "btnKhModi");
    auto* khClose = toolButton(m_khPanel, kpTop, QStringLiteral("退出(Esc)"), "btnKhClose");
    kp->addLayout(kpTop);
    m_khGrid = new ui::DataGrid(m_khPanel);
    m_khGrid->setColumns({{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                          {QStringLiteral("kh_lxr"), QStringLiteral("联系人")},
                          {QStringLiteral("kh_tele"), QStringLiteral("联系电话")},
                          {QStringLiteral("kh_address"), QStringLiteral("联系地址")},
                          {QStringLiteral("ktname"), QStringLiteral("客户类型")},
                          {QStringLiteral("z_name"), QStringLiteral("所属地区")}});
    kp->addWidget(m_khGrid);
    m_khPanel->hide();
    v->addWidget(m_khPanel);

    m_grid = new ui::DataGrid(tab1);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    using ui::ColumnSpec;
    using ui::Summary;
    m_grid->setColumns(spxsLineColumns());
    v->addWidget(m_grid, 1);

    m_tmPanel = new QFrame(tab1);
    m_tmPanel->setObjectName(QStringLiteral("RzPanel_Tm"));
    m_tmPanel->setFrameShape(QFrame::StyledPanel);
    auto* tm = new QHBoxLayout(m_tmPanel);
    tm->addWidget(new QLabel(QStringLiteral("条码："), m_tmPanel));
    m_tm = new QLineEdit(m_tmPanel);
    m_tm->setObjectName(QStringLiteral("tTm"));
    m_tm->setMaximumWidth(220);
    tm->addWidget(m_tm);
    auto* tmMenuBtn = new QToolButton(m_tmPanel);
    tmMenuBtn->setText(QStringLiteral("▼"));
    tmMenuBtn->setPopupMode(QToolButton::InstantPopup);
    auto* tmMenu = new QMenu(tmMenuBtn);
    tmMenu->addAction(QStringLiteral("隐藏条码输入面板(&X)"), m_tmPanel, &QWidget::hide);
    m_noRepeat = tmMenu->addAction(QStringLiteral("同一条码不能重复添加商品(&Y)"));
    m_noRepeat->setCheckable(true);
    m_modiAfter = tmMenu->addAction(QStringLiteral("添加完商品后打开修改窗口(&Z)"));
    m_modiAfter->setCheckable(true);
    tmMenuBtn->setMenu(tmMenu);
    tm->addWidget(tmMenuBtn);
    auto* tmClose = new QToolButton(m_tmPanel);
    tmClose->setText(QStringLiteral("X"));
    tm->addWidget(tmClose);
    connect(tmClose, &QToolButton::clicked, m_tmPanel, &QWidget::hide);
    m_zj = new QCheckBox(QStringLiteral("本单商品直接出库"), m_tmPanel);
    m_zj->setObjectName(QStringLiteral("chkZj"));
    tm->addWidget(m_zj);
    tm->addStretch();
    v->addWidget(m_tmPanel);

    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("应收金额："), tab1), 0, 0);
    m_yfje = amountBox(tab1, "tyfje");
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

    m_accPanel = new QFrame(tab1);
    m_accPanel->setObjectName(QStringLiteral("RzPanelZh"));
    auto* acc = new QHBoxLayout(m_accPanel);
    acc->addWidget(new QLabel(QStringLiteral("同时选择收款账户："), m_accPanel));
    m_yhzh = new ui::ComboBoxSn(m_accPanel);
    m_yhzh->setObjectName(QStringLiteral("comYhzh"));
    acc->addWidget(m_yhzh);
    auto* accX = new QToolButton(m_accPanel);
    accX->setText(QStringLiteral("X"));
    acc->addWidget(accX);
    acc->addStretch();
    v->addWidget(m_accPanel);

    connect(add, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(m_addZp, &QPushButton::clicked, this, [this] { run([this] { btnAddZpClick(); }); });
    connect(m_modi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(m_del, &QPushButton::clicked, this, [this] { run([this] { btnDelClick(); }); });
    connect(m_btnHt, &QPushButton::clicked, this, [this] { run([this] { btnHtClick(); }); });
    connect(m_btnUser, &QPushButton::clicked, this, [this] { run([this] { btnUserClick(); }); });
    connect(m_btnDjbz, &QPushButton::clicked, this, [this] { run([this] { btnDjbzClick(); }); });
    auto* io = new QMenu(m_btnIo);
    io->addAction(QStringLiteral("从Excel导入商品销售单(&E)"), this, [this] { run([this] { btnImportClick(); }); });
    io->addAction(QStringLiteral("导出商品销售单到Excel(&X)"), this, [this] { run([this] { exportLines(); }); });
    m_btnIo->setMenu(io);
    m_btnHt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_btnHt, &QWidget::customContextMenuRequested, this,
            [this, io](const QPoint& pos) { io->popup(m_btnHt->mapToGlobal(pos)); });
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
    ui::setScanBox(m_tm, [this] { run([this] { tTmEnter(); }); });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (m_loading)
            return;
        // A failed renumbering keeps the number shown; the save checks it again.
        try {
            dateCgChange();
        } catch (...) {
        }
    });
    connect(khBtn, &QToolButton::clicked, this, [this] { run([this] { showKhPanel(); }); });
    connect(m_kh, &QLineEdit::textEdited, this, [this](const QString& t) {
        run([this, t] {
            showKhPanel();
            filterKh(t);
        });
    });
    connect(m_khSearch, &QLineEdit::textEdited, this, [this](const QString& t) { filterKh(t); });
    connect(khOk, &QPushButton::clicked, this, [this] { run([this] { btnKhOKClick(); }); });
    connect(m_khGrid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnKhOKClick(); }); });
    connect(khClose, &QPushButton::clicked, m_khPanel, &QWidget::hide);
    connect(m_khAdd, &QPushButton::clicked, this, [this] {
        run([this] {
            seleFlag = QStringLiteral("xs");
            ui::openWindow(QStringLiteral("TF_Khgl_Add"));
            openKhxxByCk();
            m_khGrid->refresh();
            if (seleFlag == QLatin1String("xs9"))
                btnKhOKClick();
            seleFlag.clear();
        });
    });
    connect(m_khModi, &QPushButton::clicked, this, [this] {
        run([this] {
            if (DM().Q(kKh).isEmpty())
                return;
            ui::openWindow(QStringLiteral("TF_Khgl_Modi"));
            openKhxxByCk();
            m_khGrid->refresh();
        });
    });
    connect(accX, &QToolButton::clicked, m_accPanel, &QWidget::hide);
    // The account panel follows the focus: shown in the money boxes, hidden in the
    // others; the picker buttons show beside the box that has it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !isAncestorOf(now))
            return;
        if (now != m_btnUser)
            m_btnUser->setVisible(now == m_user || now == m_jsfs);
        if (now != m_btnDjbz)
            m_btnDjbz->setVisible(now == m_note);
        if (now == m_yfje || now == m_ssje) {
            if (csXjyh != QLatin1String("0") && csXjyh != QLatin1String("False"))
                m_accPanel->show();
        } else if (now == m_kh || now == m_ck || now == m_user || now == m_jsfs || now == m_note ||
                   m_grid->isAncestorOf(now)) {
            m_accPanel->hide();
        }
    });

    bindKey(Qt::Key_F2, [this] {
        if (m_khPanel->isVisible())
            m_khSearch->setFocus();
        else if (m_tabs->currentIndex() == 1)
            btnSearch2Click();
        else
            btnAddClick();
    });
    bindKey(Qt::Key_F8, [this] {
        if (m_khPanel->isVisible() && m_khAdd->isVisible())
            m_khAdd->click();
    });
    bindKey(Qt::Key_F9, [this] {
        if (m_khPanel->isVisible() && m_khModi->isVisible())
            m_khModi->click();
    });
    bindKey(Qt::Key_F5, [this] {
        if (m_khPanel->isVisible())
            btnKhOKClick();
        else if (m_pending->partyPanelShown())
            m_pending->partyPanelOk();
        else
            btnSaveClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (m_khPanel->isVisible())
            m_khPanel->hide();
        else if (m_pending->partyPanelShown())
            m_pending->hidePartyPanel();
        else
            close();
    });
}

QString TF_Spxs::djh() const { return m_gldjh->text(); }
QString TF_Spxs::ckSn() const { return m_ck->currentIndex() >= 0 ? m_ck->currentSn() : QString(); }
QString TF_Spxs::dateText() const { return m_date->text(); }

bool TF_Spxs::hasLines() const
{
    db::DataSet& q = DM().Q(kLines);
    return q.active() && !q.isEmpty();
}

void TF_Spxs::formActivate()
{
    if (m_skip == QLatin1String("1")) {
        m_skip = QStringLiteral("0");
        return;
    }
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
    m_accPanel->hide();
    m_pending->hidePartyPanel();
    m_kh->setText(getDefaultKhName());
    selKhSn = getDefaultKhSn();
    for (QLineEdit* e : {m_yfje, m_ssje, m_fpje, m_yf, m_bzf})
        e->setText(QStringLiteral("0"));
    m_note->clear();
    m_fpno->clear();
    m_khPanel->hide();

    if (csDjrq != QLatin1String("1")) {
        m_date->setDate(QDate::currentDate());
    } else if (djDateFlag == QLatin1String("0")) {
        m_date->setDate(QDate::currentDate());
        djDateFlag.clear();
    }
    m_gldjh->setText(getNewDjhByDate(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"),
                                     m_date->text()));
    seleFlag.clear();
    dlgResult.clear();
    passValue.clear();
    m_htMsg->clear();
    m_lastDate.clear();
    editMode.clear();
    openGridViewData(djh());
    updateBottomJe();

    fillUser();
    fillJsfsComboBox(*m_jsfs, QStringLiteral("xs"));
    m_jsfs->setCurrentIndex(qBound(0, csActivatets.toInt(), m_jsfs->count() - 1));
    const bool bound = csCgyh == QLatin1String("1") && loginRSn != adminRoleSn();
    if (bound)
        fillCxComboBoxSnWhere(*m_ck, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                              QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                              QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSn(*m_ck, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QStringLiteral("id"),
                         QStringLiteral("ck_sn"));
    if (!m_ck->selectText(getDefaultCkName()) && m_ck->count() > 0)
        m_ck->setCurrentIndex(0);
    fillCxComboBoxSn(*m_yhzh, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), QString(), QStringLiteral("id"),
                     QStringLiteral("yh_sn"));
    m_yhzh->setCurrentIndex(m_yhzh->count() > 0 ? 0 : -1);
    openKhxxByCk();
    m_khGrid->setDataSet(&DM().Q(kKh));

    m_skip = QStringLiteral("0");
    m_tmPanel->show();
    m_zj->setChecked(false);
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
    m_yfje->setVisible(qxShowSj);
    m_ssje->setVisible(qxShowSj);
    for (QWidget* w : m_kddy)
        w->setVisible(isParaTrue(csKddy));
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
    btnSearch2Click();
    m_loading = false;
    m_tm->setFocus();
}

void TF_Spxs::fillUser()
{
    if (csXsyh == QLatin1String("1")) {
        fillYwyComboBox(*m_user, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
        return;
    }
    const QString keep = m_user->currentText();
    fillCxComboBoxSnWhere(*m_user, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                          QStringLiteral("where u_xs<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
    if (keep.isEmpty())
        m_user->setCurrentIndex(m_user->count() > 0 ? 0 : -1);
    else if (!m_user->selectText(keep))
        m_user->setCurrentIndex(-1);
}

void TF_Spxs::openGridViewData(const QString& number)
{
    db::DataSet& q = DM().Q(kLines);
    openQuerySql(q,
                 QStringLiteral("select a.*,coalesce(b.g_name,'')||coalesce(a.t_zp,'') as g_name,b.g_jm,b.g_jj,"
                                "b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz,a.ls_dj*a.ls_dzl as sj "
                                "from jxc_lsxssp a left join jxc_goods b on a.g_sn=b.g_sn "
                                "where a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                 {{QString(), number}, {QString(), loginAName}});
    m_grid->setDataSet(&q);
}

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

void TF_Spxs::updateBottomJe()
{
    setButtons();
    const QString sum = getSqlValue(QStringLiteral("select sum(ls_zje) as zje from jxc_lsxssp where g_sn<>'00000000' "
                                                   "and gl_djh=?1"),
                                    {{QString(), djh()}});
    m_yfje->setText(amountText(sum.toDouble()));
    if (csXsje == QLatin1String("0"))
        m_ssje->setText(m_yfje->text());
}

void TF_Spxs::dateCgChange()
{
    const QString date = m_date->text();
    if (date == m_lastDate)
        return;
    m_lastDate = date;
    QString n = getNewDjhByDate(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"), QStringLiteral("XS"), date);
    if (isDjhUsed(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), n))
        n = getNewDjhByDate(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), QStringLiteral("XS"), date);
    execSql(QStringLiteral("update jxc_lsxssp set gl_djh=?1 where gl_djh=?2 and a_name=?3"),
            {{QString(), n}, {QString(), djh()}, {QString(), loginAName}});
    m_gldjh->setText(n);
    openGridViewData(n);
}

void TF_Spxs::btnAddClick()
{
    if (m_ck->count() == 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    ui::keptForm(F_Spxs_Add)->showModal();
    updateBottomJe();
}

void TF_Spxs::btnModiClick()
{
    if (!hasLines())
        return;
    db::DataSet& q = DM().Q(kLines);
    editMode = QStringLiteral("spxs");
    selGSn = q.fieldByName(QStringLiteral("g_sn")).asString();
    if (q.fieldByName(QStringLiteral("t_zp")).asString() == QStringLiteral("(赠品)"))
        ui::keptForm(F_Spxs_Sele2, this)->showModal();
    else
        ui::keptForm(F_Spxs_Sele)->showModal();
    editMode.clear();
    selGSn.clear();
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

void TF_Spxs::btnUserClick()
{
    openFrom = QStringLiteral("xs");
    ui::openWindow(QStringLiteral("TF_User2"));
    openFrom.clear();
}

void TF_Spxs::btnDjbzClick()
{
    openFrom = QStringLiteral("xs");
    ui::openWindow(QStringLiteral("TF_Djbz"));
    openFrom.clear();
}

void TF_Spxs::btnHtClick()
{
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

QString TF_Spxs::ensureOwnNumber()
{
    if (isDjhUsed(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), djh())) {
        m_gldjh->setText(getNewDjhByDate(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"), QStringLiteral("XS"),
                                         dateText()));
        openGridViewData(djh());
    }
    return djh();
}

void TF_Spxs::btnDelClick()
{
    if (!hasLines())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    db::DataSet& q = DM().Q(kLines);
    execSql(QStringLiteral("delete from jxc_lsxssp where id=?1"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openGridViewData(djh());
    updateBottomJe();
}

void TF_Spxs::tTmEnter()
{
    const QString code = m_tm->text().trimmed();
    if (code.isEmpty())
        return;
    const QString ck = ckSn();
    const QString stockCond = isParaTrue(csKc) ? QString() : QStringLiteral(" and b.kc_sl>0");
    const QString gSn = getSqlValue(QStringLiteral("select a.g_sn from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn "
                                                   "where a.g_sptm=?1 and b.ck_sn=?2") +
                                        stockCond + QStringLiteral(" order by a.g_sn limit 1"),
                                    {{QString(), code}, {QString(), ck}});
    if (gSn.isEmpty()) {
        ui::showMsg(QStringLiteral("当前仓库中没有找到与该条码匹配的商品，请检查！"));
        return;
    }
    if (m_noRepeat->isChecked() &&
        !getSqlValue(QStringLiteral("select id from jxc_lsxssp where gl_djh=?1 and g_sn=?2 limit 1"),
                     {{QString(), djh()}, {QString(), gSn}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
        m_tm->clear();
        return;
    }
    const double price = proposedSalePrice(selKhSn, gSn);
    if (getKcsl(ck, gSn).toDouble() < 1) {
        if (!isParaTrue(csKc)) {
            ui::showMsg(QStringLiteral("库存数量小于销售数量，不能出库！"));
            return;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return;
    }
    const double cost = getCbj(gSn, ck);
    ensureOwnNumber();
    const QString lsj = getSqlValue(QStringLiteral("select g_lsj from jxc_goods where g_sn=?1"), {{QString(), gSn}});
    execSql(QStringLiteral("insert into jxc_lsxssp (gl_djh,ls_dj,ls_sl,ls_zje,ls_dzl,ls_zhje,g_sn,a_name,t_zp,ls_je,"
                           "ls_tax,ls_taxdj,ls_taxje,ls_lsj,ls_cksl,ls_cbj,ls_zcb) values (?1,?2,1,?2,1,?2,?3,?4,'',?2,0,"
                           "?2,0,?5,?6,?7,?7)"),
            {{QString(), djh()}, {QString(), price}, {QString(), gSn}, {QString(), loginAName},
             {QString(), lsj.toDouble()}, {QString(), isParaTrue(csSpck) ? 0 : 1}, {QString(), cost}});
    openGridViewData(djh());
    if (m_grid->visibleRowCount() > 0)
        m_grid->setCurrentViewRow(m_grid->visibleRowCount() - 1);
    DM().Q(kLines).last();
    updateBottomJe();
    m_tm->clear();
    if (m_modiAfter->isChecked())
        btnModiClick();
}

void TF_Spxs::showKhPanel()
{
    m_khPanel->show();
    m_khGrid->refresh();
}

void TF_Spxs::filterKh(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        m_khGrid->setRowFilter(nullptr);
        return;
    }
    db::DataSet* q = &DM().Q(kKh);
    QList<int> cols;
    for (const char* f : {"kh_name", "kh_jm", "kh_sn", "kh_tele", "kh_lxr", "kh_address"})
        cols.append(q->fieldIndex(QString::fromLatin1(f)));
    m_khGrid->setRowFilter([q, cols, t](int row) {
        for (int c : cols)
            if (c >= 0 && q->cellText(row, c).contains(t, Qt::CaseInsensitive))
                return true;
        return false;
    });
    if (m_khGrid->visibleRowCount() > 0)
        m_khGrid->setCurrentViewRow(0);
}

void TF_Spxs::btnKhOKClick()
{
    if (m_khGrid->visibleRowCount() == 0)
        return;
    db::DataSet& q = DM().Q(kKh);
    m_kh->setText(q.fieldByName(QStringLiteral("kh_name")).asString());
    selKhSn = q.fieldByName(QStringLiteral("kh_sn")).asString();
    m_khPanel->hide();
    if (csXsyh == QLatin1String("1"))
        fillYwyComboBox(*m_user, QStringLiteral("u_name"), QStringLiteral("u_sn"), QString());
}

bool TF_Spxs::amountsInRange()
{
    return ui::checkAmountBox(m_ssje, QStringLiteral("实收金额")) && ui::checkAmountBox(m_fpje, QStringLiteral("发票金额")) &&
           ui::checkAmountBox(m_yf, QStringLiteral("运费")) && ui::checkAmountBox(m_bzf, QStringLiteral("包装费"));
}

bool TF_Spxs::btnSaveClick()
{
    if (!hasLines()) {
        ui::showMsg(QStringLiteral("单据中没有业务发生，不能保存！"));
        return false;
    }
    if (m_kh->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择客户！"));
        return false;
    }
    if (m_user->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return false;
    }
    if (m_ck->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return false;
    }
    if (!amountsInRange())
        return false;
    const QString number = djh();
    if (!confirmFkc(checkFkc(number, ckSn(), QStringLiteral("XS"))))
        return false;
    const bool audit = isParaTrue(csShdj);
    const QString question =
        audit ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“销售退货查询”功能中取消审核！")
              : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的销售单，可以在“待审核销\r\n\r\n"
                               "售单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(question))
        return false;
    m_save->setEnabled(false);
    QApplication::processEvents();

    SpxsHeader h;
    h.djh = number;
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
    h.jsfs = m_jsfs->currentIndex() < 0 ? 0 : m_jsfs->currentIndex();
    h.kmmc = m_yhzh->currentText();
    h.zj = !m_zj->isHidden() && m_zj->isChecked();
    h.shopPays = m_wfff->isChecked();
    h.htSn = passValue;
    h.lineCount = DM().Q(kLines).recordCount();
    saveSpxs(h, audit);
    passValue.clear();
    if (audit)
        spxs::checkDj(number);
    if (isParaTrue(csDjzddy)) {
        setPrinPara(number, QStringLiteral("2"));
        m_report.print(false, this);
        DM().Q(QStringLiteral("Q_GoodsPrin")).close();
    }
    formActivate();
    return true;
}

void TF_Spxs::setPrinPara(const QString& number, const QString& flag)
{
    db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    openQuerySql(prin, getDjPrinSql(number, QStringLiteral("XS")));
    loadDjReport(m_report, fr3Spxs);
    if (flag == QLatin1String("2")) {
        setDjPrinPara(m_report, number, QStringLiteral("spxs"));
        return;
    }
    m_report.clearVariables();
    auto set = [this](const char* name, const QString& value) { m_report.setVariable(QString::fromLatin1(name), value); };
    set("comName", companyName);
    set("comTele", companyTele);
    set("comAddress", companyAddress);
    set("khName", m_kh->text().trimmed());
    openSelectSql(QStringLiteral("select kh_lxr,kh_tele,kh_address,kh_note from jxc_khxx where kh_sn=?1"),
                  {{QString(), selKhSn}});
    db::DataSet& kh = DM().QuerySelect;
    const bool found = !kh.isEmpty();
    const std::pair<const char*, const char*> khVars[] = {
        {"khLxr", "kh_lxr"}, {"khTele", "kh_tele"}, {"khAddress", "kh_address"}, {"khNote", "kh_note"}};
    for (const auto& [var, field] : khVars)
        set(var, found ? kh.fieldByName(QString::fromLatin1(field)).asString() : QString());
    kh.close();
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

void TF_Spxs::btnPrintClick()
{
    if (!hasLines())
        return;
    // Coming back from the printer dialog must not start a new slip.
    m_skip = QStringLiteral("1");
    QPrinter printer;
    if (ui::hooks().printerDialog(this, &printer)) {
        setPrinPara(djh(), QStringLiteral("1"));
        // On the printer the operator chose, not on the system's default one.
        m_report.print(printer);
        DM().Q(QStringLiteral("Q_GoodsPrin")).close();
        m_modi->show();
        m_del->show();
        m_print->show();
    }
}

void TF_Spxs::exportLines()
{
    const QString file = ui::hooks().saveFileName(this, QStringLiteral("导出商品销售单到Excel"), QString(),
                                                  QStringLiteral("(*.xls)|*.xls"));
    if (!file.isEmpty())
        m_grid->writeExcel(file);
}

void TF_Spxs::btnPreviewClick()
{
    if (!hasLines())
        return;
    setPrinPara(djh(), QStringLiteral("1"));
    m_report.showPreview(this);
}

bool TF_Spxs::formCloseQuery()
{
    if (m_closing)
        return true;
    if (!docwin::settleUnsaved(this, DM().Q(kLines), [this] { btnSaveClick(); }, [this] {
            execSql(QStringLiteral("delete from jxc_lsxssp where gl_djh=?1 and a_name=?2"),
                    {{QString(), djh()}, {QString(), loginAName}});
        }))
        return false;
    docwin::releaseData({}, {"Q_Lsxssp", "Q_Khxx", "Q_Shdj", "Q_Shsp", "Q_GoodsPrin"}, docwin::Grids::KeepBound);
    if (!passValue.isEmpty()) {
        run([] { deleteHt(passValue); });
        passValue.clear();
    }
    m_closing = true;
    return true;
}
