#include "inventory/tf_bsby.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_bsby_add.h"
#include "inventory/tf_bsby_sele.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/lookups.h"
#include "foundation/numbering.h"
#include "foundation/oplog.h"
#include "foundation/para.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Bsby* F_Bsby = nullptr;

namespace {

using kcdbui::addButton;
using kcdbui::makeGrid;

db::Param p(const QVariant& v) { return {QString(), v}; }
db::DataSet& q(const char* name) { return DM().Q(QString::fromLatin1(name)); }

const QString kNum = QStringLiteral("0.##");
const QString kMoney = QStringLiteral("0.00");

// The kind box and the query tab's type box list the kinds in this order.
const bsby::Kind& kindAt(int index) { return index == 1 ? bsby::overflow() : bsby::loss(); }

QString dateCaption(const bsby::Kind& k)
{
    return k.isLoss() ? QStringLiteral("报损日期：") : QStringLiteral("报溢日期：");
}

QString reportTemplate() { return qxShowCbj ? QStringLiteral("bsby.fr3") : QStringLiteral("bsby2.fr3"); }

} // namespace

namespace bsbyui {

QString lineSelect(const bsby::Kind& k)
{
    return QStringLiteral("select a.id,a.gl_djh,a.g_sn,a.%1_sl as sl,a.%1_dj as dj,a.%1_zje as zje,a.%1_note as dnote,a.a_name,"
                          "b.g_name,b.g_jm,b.gg_name,b.dw_name,b.color_name,c.gc_name from %2 a "
                          "left join jxc_goods b on a.g_sn=b.g_sn "
                          "left join jxc_goodsclass c on c.gc_sn=b.gc_sn and c.gc_sn<>'' ")
        .arg(k.k, k.lines);
}

QList<ui::ColumnSpec> lineColumns(const QString& qtyCaption)
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("sl"), qtyCaption, kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("dj"), QStringLiteral("单价"), kMoney, true, 0, ui::Summary::None, true},
        {QStringLiteral("zje"), QStringLiteral("总金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("dnote"), QStringLiteral("备注"), QString(), true, 160},
    };
}

} // namespace bsbyui

TF_Bsby::TF_Bsby(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Bsby"));
    setWindowTitle(QStringLiteral("商品报损/报溢"));
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildEntryTab(), QStringLiteral("报损/报溢"));
    m_tabs->addTab(buildPendingTab(), QStringLiteral("报损/报溢审核"));
    m_tabs->addTab(buildQueryTab(), QStringLiteral("报损/报溢查询"));
    root->addWidget(m_tabs);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (!isShowing())
            return;
        if (i == 1)
            run([this] {
                m_pending->tchkKey->clear();
                btnSearchClick();
            });
        else if (i == 2)
            run([this] { showQueryTab(); });
    });

    bindKey(Qt::Key_F2, [this] {
        if (m_tabs->currentIndex() == 1)
            btnSearchClick();
        else if (m_tabs->currentIndex() == 2)
            btnSearch1Click();
        else
            btnAddClick();
    });
    // F5 saves the entry tab's report whichever tab is shown.
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

QWidget* TF_Bsby::buildEntryTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);

    auto* tools = new QHBoxLayout;
    auto* btnAdd = addButton(tab, tools, QStringLiteral("btnAdd"), QStringLiteral("添加商品(F2)"));
    m_btnModi = addButton(tab, tools, QStringLiteral("btnModi"), QStringLiteral("修改"));
    m_btnDele = addButton(tab, tools, QStringLiteral("btnDele"), QStringLiteral("删除"));
    m_btnOK = addButton(tab, tools, QStringLiteral("btnOK"), QStringLiteral("保存(F5)"));
    m_btnPrin = addButton(tab, tools, QStringLiteral("btnPrin"), QStringLiteral("打印"));
    auto* prinMenu = new QMenu(m_btnPrin);
    prinMenu->addAction(QStringLiteral("打印单据(&W)"), this, [this] { run([this] { btnPrintClick(); }); });
    prinMenu->addAction(QStringLiteral("预览单据(&X)"), this, [this] { run([this] { btnPreviewClick(); }); });
    m_btnPrin->setMenu(prinMenu);
    auto* btnExit = addButton(tab, tools, QStringLiteral("btnExit"), QStringLiteral("退出(Esc)"));
    tools->addStretch();
    tools->addWidget(new QLabel(QStringLiteral("单据编号："), tab));
    m_djhLabel = new QLabel(tab);
    m_djhLabel->setObjectName(QStringLiteral("gldjh"));
    m_djhLabel->setStyleSheet(QStringLiteral("color:#c00000;font-weight:bold"));
    tools->addWidget(m_djhLabel);
    lay->addLayout(tools);

    m_title = new QLabel(tab);
    m_title->setObjectName(QStringLiteral("lbTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold"));
    lay->addWidget(m_title);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("单据类型："), tab));
    m_kind = new QComboBox(tab);
    m_kind->setObjectName(QStringLiteral("comKind"));
    m_kind->addItems({bsby::loss().kindText, bsby::overflow().kindText});
    head->addWidget(m_kind);
    m_dateLabel = new QLabel(tab);
    head->addWidget(m_dateLabel);
    m_date = new ui::DateEdit(tab);
    m_date->setObjectName(QStringLiteral("dateCg"));
    m_date->setMinimumWidth(110);
    head->addWidget(m_date);
    head->addWidget(new QLabel(QStringLiteral("仓库："), tab));
    m_ck = new ui::ComboBoxSn(tab);
    m_ck->setObjectName(QStringLiteral("comCk"));
    head->addWidget(m_ck, 1);
    head->addWidget(new QLabel(QStringLiteral("经办人："), tab));
    m_user = new ui::ComboBoxSn(tab);
    m_user->setObjectName(QStringLiteral("comUser"));
    head->addWidget(m_user, 1);
    auto* btnUser = new QToolButton(tab);
    btnUser->setObjectName(QStringLiteral("btnUserSele"));
    btnUser->setText(QStringLiteral("…"));
    head->addWidget(btnUser);
    lay->addLayout(head);

    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(QStringLiteral("备    注："), tab));
    m_note = new QLineEdit(tab);
    m_note->setObjectName(QStringLiteral("tNote"));
    m_note->setMaxLength(100);
    ui::installCharFilter(m_note);
    noteRow->addWidget(m_note, 1);
    lay->addLayout(noteRow);

    m_grid = makeGrid(tab, QStringLiteral("cxGrid1DBTableView1"), bsbyui::lineColumns());
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(m_grid, 1);

    m_popup = new QMenu(this);
    m_popup->addAction(QStringLiteral("增加商品(&W)"), this, [this] { run([this] { btnAddClick(); }); });
    auto* popModi = m_popup->addAction(QStringLiteral("修改商品(&X)"), this, [this] { run([this] { btnModiClick(); }); });
    auto* popDele = m_popup->addAction(QStringLiteral("删除商品(&Y)"), this, [this] { run([this] { btnDeleClick(); }); });
    auto* popPrin = m_popup->addMenu(QStringLiteral("打印单据(&Z)"));
    popPrin->addAction(QStringLiteral("打印单据(&Y)"), this, [this] { run([this] { btnPrintClick(); }); });
    popPrin->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { run([this] { btnPreviewClick(); }); });
    connect(m_popup, &QMenu::aboutToShow, this, [=, this] {
        const bool any = lines().active() && !lines().isEmpty();
        popModi->setEnabled(any);
        popDele->setEnabled(any);
        popPrin->setEnabled(any);
    });
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->exec(m_grid->view()->viewport()->mapToGlobal(pos)); });

    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(m_btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(m_btnDele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(btnUser, &QToolButton::clicked, this, [this] { run([this] { btnUserSeleClick(); }); });
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        if (isShowing())
            run([this] { comKindChange(); });
    });
    connect(m_date, &QDateEdit::dateChanged, this, [this] {
        if (isShowing())
            run([this] { dateCgCloseUp(); });
    });
    return tab;
}

QWidget* TF_Bsby::buildPendingTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);
    lay->setContentsMargins(0, 0, 0, 0);
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::None;
    spec.listQuery = QStringLiteral("Q_Bsbysh");
    spec.lineQuery = QStringLiteral("Q_Bsbysh2");
    spec.numberField = QStringLiteral("gl_djh");
    spec.partyNameField = QStringLiteral("gl_djh");
    spec.lineHeadCaption = QStringLiteral("单据编号：");
    spec.docWord = QStringLiteral("报损报溢单");
    spec.keyCaption = QStringLiteral("单据号/备注：");
    spec.auditButton = false;
    spec.auditQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    spec.listMenu = {{docwin::ListAction::Audit, QStringLiteral("审核单据(&Y)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Z)")}};
    spec.listColumns = {
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130, ui::Summary::Count, false,
         QStringLiteral("单据数：")},
        {QStringLiteral("rq"), QStringLiteral("开单日期")},
        {QStringLiteral("lx"), QStringLiteral("单据类型")},
        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {QStringLiteral("note"), QStringLiteral("备注"), QString(), true, 200},
    };
    spec.lineColumns = bsbyui::lineColumns();
    spec.lineColumns.insert(5, {QStringLiteral("gc_name"), QStringLiteral("类别")});
    spec.reportTitle = QStringLiteral("待审核商品报损报溢单");
    spec.reportColumns = {
        {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18}, {QStringLiteral("开单日期"), QStringLiteral("rq"), 12},
        {QStringLiteral("单据类型"), QStringLiteral("lx"), 12},   {QStringLiteral("仓库名称"), QStringLiteral("ck_name"), 14},
        {QStringLiteral("经办人"), QStringLiteral("u_name"), 10}, {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
        {QStringLiteral("备注"), QStringLiteral("note"), 22}};
    m_pending = new docwin::PendingTab(this, spec, tab);
    lay->addWidget(m_pending);
    m_pending->tchkKey->setObjectName(QStringLiteral("tSearch"));
    installPendingRules();
    return tab;
}

QWidget* TF_Bsby::buildQueryTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("日期："), tab));
    m_date1 = new ui::DateEdit(tab);
    m_date1->setObjectName(QStringLiteral("tdate1"));
    m_date2 = new ui::DateEdit(tab);
    m_date2->setObjectName(QStringLiteral("tdate2"));
    m_date1->setMinimumWidth(110);
    m_date2->setMinimumWidth(110);
    tools->addWidget(m_date1);
    tools->addWidget(new QLabel(QStringLiteral("至"), tab));
    tools->addWidget(m_date2);
    tools->addWidget(kcdbui::periodMenuButton(this, tab, [this](int preset) { setPeriodPreset(preset); }));
    tools->addWidget(new QLabel(QStringLiteral("类型："), tab));
    m_type = new QComboBox(tab);
    m_type->setObjectName(QStringLiteral("comType"));
    m_type->addItems({bsby::loss().kindText, bsby::overflow().kindText});
    tools->addWidget(m_type);
    auto* btnSearch = addButton(tab, tools, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"));
    auto* group = new QButtonGroup(tab);
    const QStringList names = {QStringLiteral("单据表"), QStringLiteral("汇总表"), QStringLiteral("明细表")};
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = new QRadioButton(names[i], tab);
        group->addButton(m_radio[i], i);
        tools->addWidget(m_radio[i]);
    }
    m_radio[0]->setChecked(true);
    auto* btnCx = addButton(tab, tools, QStringLiteral("btnCx"), QStringLiteral("高级查询"));
    auto* btnView = addButton(tab, tools, QStringLiteral("btnView1"), QStringLiteral("查看单据"));
    auto* btnExport = addButton(tab, tools, QStringLiteral("btnExport1"), QStringLiteral("导出"));
    m_btnPrin1 = addButton(tab, tools, QStringLiteral("btnPrin1"), QStringLiteral("打印"));
    m_btnUnChk = addButton(tab, tools, QStringLiteral("btn_UnChk"), QStringLiteral("取消审核"));
    auto* btnExit = addButton(tab, tools, QStringLiteral("btnExit1"), QStringLiteral("退出"));
    tools->addStretch();
    lay->addLayout(tools);

    m_views = new QStackedWidget(tab);
    const QString captions[2] = {QStringLiteral("单据详细信息："), QStringLiteral("商品明细：")};
    for (int v = 0; v < 3; ++v) {
        auto* page = new QWidget(m_views);
        auto* pl = new QVBoxLayout(page);
        pl->setContentsMargins(0, 0, 0, 0);
        m_viewGrid[v] = makeGrid(page, QStringLiteral("cxGridView%1").arg(v + 1), {});
        pl->addWidget(m_viewGrid[v], 3);
        if (v < 2) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(captions[v], page));
            m_detailLabel[v] = new QLabel(page);
            row->addWidget(m_detailLabel[v]);
            row->addStretch();
            pl->addLayout(row);
            m_viewLines[v] = makeGrid(page, QStringLiteral("cxGridLines%1").arg(v + 1), {});
            pl->addWidget(m_viewLines[v], 2);
            connect(m_viewGrid[v], &ui::DataGrid::currentRowChanged, this,
                    [this, v] { run([this, v] { v == 0 ? setBsbyDjb() : setBsbyHzb(); }); });
        }
        m_views->addWidget(page);
    }
    lay->addWidget(m_views, 1);
    setQueryColumns();

    connect(m_viewGrid[0], &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView1Click(); }); });
    connect(m_viewLines[1], &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView1Click(); }); });
    connect(m_viewGrid[2], &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView1Click(); }); });
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setView(id); }); });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (isShowing())
            run([this, i] { setQueryType(i); });
    });
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    connect(btnCx, &QPushButton::clicked, this, [this] { run([this] { btnCxClick(); }); });
    connect(btnView, &QPushButton::clicked, this, [this] { run([this] { btnView1Click(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExport1Click(); }); });
    connect(m_btnPrin1, &QPushButton::clicked, this, [this] { run([this] { btnPrin1Click(); }); });
    connect(m_btnUnChk, &QPushButton::clicked, this, [this] { run([this] { btnUnChkClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    return tab;
}

db::DataSet& TF_Bsby::lines() { return q("Q_Bsby"); }
ui::DataGrid* TF_Bsby::shGrid() const { return m_pending->listGrid; }
ui::DataGrid* TF_Bsby::shLineGrid() const { return m_pending->lineGrid; }
const bsby::Kind& TF_Bsby::kind() const { return kindAt(m_kind->currentIndex()); }
QString TF_Bsby::ckSn() const { return m_ck->currentIndex() < 0 ? QString() : m_ck->currentSn(); }
QString TF_Bsby::pendingDjh() const { return m_pending->currentNumber(); }

QString TF_Bsby::pendingCk() const
{
    auto& h = q("Q_Bsbysh");
    return h.active() && !h.isEmpty() ? h.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
}

// ---------------------------------------------------------------- activation

void TF_Bsby::formActivate()
{
    // Coming back from the printer dialog is no activation here, so no one-shot
    // flag is needed to keep the document on screen.
    m_btnOK->setEnabled(true);
    const bool fromAnalysis = openFrom == QLatin1String("yyfx");
    djKind = QStringLiteral("bsby");
    m_btnModi->hide();
    m_btnDele->hide();
    m_btnPrin->hide();
    {
        const QSignalBlocker block(m_kind);
        m_kind->setCurrentIndex(0);
    }
    m_kind->setEnabled(true);
    newNumber();
    fillUsers();
    kcdbui::fillWarehouses(*m_ck);
    if (!m_ck->selectText(getDefaultCkName()))
        m_ck->setCurrentIndex(m_ck->count() > 0 ? 0 : -1);
    m_ck->setEnabled(true);
    m_note->clear();
    m_cxCk.clear();
    m_cxUser.clear();
    m_cxPd = QStringLiteral("0");
    openFrom.clear();
    findChild<QToolButton*>(QStringLiteral("btnUserSele"))->setEnabled(ui::isWindowRegistered(QStringLiteral("TF_User2")));

    const bool audit = checkQx(qx::kcgl, 9);
    m_btnUnChk->setEnabled(audit);
    m_pending->setAuditEnabled(audit);
    m_pending->setDateEnabled(qxModiDate);
    m_btnPrin1->setEnabled(qxShowCbj);
    setPriceColumns();

    // Showing a tab searches it; the tab is set last so it sees the refreshed boxes.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(fromAnalysis ? 1 : 0);
    if (fromAnalysis) {
        m_pending->tchkKey->clear();
        btnSearchClick();
    }
}

void TF_Bsby::setPriceColumns()
{
    // Prices are costs: only for operators who may see them.
    for (ui::DataGrid* g : {m_grid, m_pending->lineGrid, m_viewLines[0], m_viewLines[1], m_viewGrid[2]})
        for (const QString& f : {QStringLiteral("dj"), QStringLiteral("zje")})
            g->setColumnVisible(f, qxShowCbj);
}

void TF_Bsby::newNumber()
{
    const bsby::Kind& k = kind();
    m_title->setText(k.kindText);
    m_dateLabel->setText(dateCaption(k));
    {
        const QSignalBlocker block(m_date);
        m_date->setDate(QDate::currentDate());
    }
    setDjh(getNewDjh(k.header, QStringLiteral("gl_djh"), k.prefix));
}

void TF_Bsby::fillUsers()
{
    kcdbui::fillStockUsers(*m_user);
}

void TF_Bsby::setDjh(const QString& djh)
{
    m_djh = djh;
    m_djhLabel->setText(djh);
    openLines();
}

void TF_Bsby::openLines()
{
    openQuerySql(lines(), bsbyui::lineSelect(kind()) + QStringLiteral("where a.gl_djh=?1 and a.a_name=?2 order by a.id"),
                 {p(m_djh), p(loginAName)});
    m_grid->setDataSet(&lines());
}

bool TF_Bsby::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, lines(), [this] { btnOKClick(); }, [this] {
            execSql(QStringLiteral("delete from %1 where gl_djh=?1 and a_name=?2").arg(kind().lines),
                    {p(m_djh), p(loginAName)});
        }))
        return false;
    docwin::releaseData({m_grid, m_viewGrid[0], m_viewLines[0], m_viewGrid[1], m_viewLines[1], m_viewGrid[2]},
                        {"Q_Bsby", "Q_Bsby1", "Q_BsbyList", "Q_BsbyHzb", "Q_BsbyList2", "Q_BsbyList3", "Q_GoodsPrin"});
    return true;
}

// ---------------------------------------------------------------- entry tab

void TF_Bsby::comKindChange() { newNumber(); }

void TF_Bsby::setButtons()
{
    const bool any = lines().active() && !lines().isEmpty();
    m_btnModi->setVisible(any);
    m_btnDele->setVisible(any);
    m_btnPrin->setVisible(any);
    // The lines are priced at the warehouse's cost and stand in the kind's table.
    m_kind->setEnabled(!any);
    m_ck->setEnabled(!any);
}

void TF_Bsby::btnAddClick()
{
    if (m_ck->count() == 0 || m_ck->currentIndex() < 0) {
        ui::showMsg(QStringLiteral("请添加仓库信息！"));
        return;
    }
    auto* add = ui::keptForm(F_Bsby_Add, this);
    add->setWindowTitle(QStringLiteral("增加商品(") + kind().kindText + QStringLiteral(")"));
    add->showModal();
    openLines();
    setButtons();
}

void TF_Bsby::btnModiClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    editMode = QStringLiteral("bsby");
    selGSn = lines().fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Bsby_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

void TF_Bsby::btnDeleClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from %1 where id=?1").arg(kind().lines),
            {p(lines().fieldByName(QStringLiteral("id")).asInteger())});
    openLines();
    setButtons();
}

void TF_Bsby::dateCgCloseUp()
{
    const QString date = m_date->text();
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        return;
    const bsby::Kind& k = kind();
    const QString newDjh = getNewDjhByDate(k.header, QStringLiteral("gl_djh"), k.prefix, date);
    execSql(QStringLiteral("update %1 set gl_djh=?1 where gl_djh=?2 and a_name=?3").arg(k.lines),
            {p(newDjh), p(m_djh), p(loginAName)});
    setDjh(newDjh);
}

void TF_Bsby::btnOKClick()
{
    if (!lines().active() || lines().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择商品！"));
        return;
    }
    if (m_user->currentIndex() < 0 || m_user->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return;
    }
    if (m_ck->currentIndex() < 0 || m_ck->currentText().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return;
    }
    const bool auditNow = isParaTrue(csShdj);
    const QString ask = auditNow
        ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以取消审核！")
        : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的报损报溢单，可以在“待审核报损\r\n\r\n报溢单”面板中，进行修改及审核操作！");
    if (!ui::askYesNo(ask))
        return;
    m_btnOK->setEnabled(false);
    QApplication::processEvents();
    const bsby::Kind& k = kind();
    const QString djh = m_djh;
    const int count = lines().recordCount();
    {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("insert into %1 (gl_djh,ck_sn,u_sn,%2,%3,a_name,%4,%5,%6) values (?1,?2,?3,?4,?5,?6,0,'','')")
                    .arg(k.header, k.dateCol, k.col("note"), k.col("status"), k.col("checker"), k.col("chkrq")),
                {p(djh), p(ckSn()), p(m_user->currentSn()), p(m_date->text()), p(m_note->text().trimmed()),
                 p(loginAName)});
        if (!auditNow)
            writeLog(QStringLiteral("增加未审核") + k.logName + djh + QStringLiteral("，共") + QString::number(count) +
                     QStringLiteral("种商品"));
        tr.commit();
    }
    // The saved header stands on its own: a failed audit leaves it pending.
    if (auditNow)
        k.isLoss() ? bsby::checkDJ(djh) : bsby::checkDJBy(djh);
    formActivate();
}

void TF_Bsby::setPrinPara(report::Report& rep)
{
    loadDjReport(rep, reportTemplate());
    const bsby::Kind& k = kind();
    openQuerySql(q("Q_GoodsPrin"), getDjPrinSql(m_djh, k.prefix));
    // Our report variables are plain values: no quotes around them.
    rep.setVariable(QStringLiteral("title"), k.kindText + QStringLiteral("单"));
    rep.setVariable(QStringLiteral("jhDate"), m_date->text());
    rep.setVariable(QStringLiteral("aName"), loginAName);
    rep.setVariable(QStringLiteral("ckName"), m_ck->currentText());
    rep.setVariable(QStringLiteral("uName"), m_user->currentText());
    rep.setVariable(QStringLiteral("dNote"), m_note->text().trimmed());
}

void TF_Bsby::setPrinPara2(report::Report& rep, const QString& djh)
{
    loadDjReport(rep, reportTemplate());
    const bsby::Kind& k = bsby::kindOf(djh);
    openQuerySql(q("Q_GoodsPrin"), getDjPrinSql(djh, k.prefix));
    setDjPrinPara(rep, djh, k.isLoss() ? QStringLiteral("spbs") : QStringLiteral("spby"));
}

void TF_Bsby::btnPrintClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    report::Report rep;
    setPrinPara(rep);
    rep.print(true, this);
    q("Q_GoodsPrin").close();
}

void TF_Bsby::btnPreviewClick()
{
    if (!lines().active() || lines().isEmpty())
        return;
    report::Report rep;
    setPrinPara(rep);
    rep.showPreview(this);
}

void TF_Bsby::btnUserSeleClick()
{
    // The staff picker refills the handler box itself and selects its choice.
    openFrom = QStringLiteral("bsby");
    ui::openWindow(QStringLiteral("TF_User2"));
    openFrom.clear();
}
