// The statement windows' shared part: the words of each side, the documents tab's
// controls, activation, the party picker, period menus and closing. Searching and
// the actions of the documents tab are in tf_wlzw_docs.cpp.
#include "accounts/tf_wlzw.h"
#include "foundation/docwin/cell_colours.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/lists/listmech.h"
#include "foundation/lookups.h"
#include "foundation/party_picker.h"
#include "foundation/period_menu.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// A non-empty format makes the column numeric: "0.00" gives a number column and "" a text one. The
// format is dereferenced, so it must not be null.
ui::ColumnSpec wlzw::col(const char* field, const QString& caption, const char* format, ui::Summary summary)
{
    ui::ColumnSpec c{QLatin1String(field), caption, QLatin1String(format)};
    c.numeric = *format != 0;
    c.summary = summary;
    return c;
}

// Push buttons in a dialog are auto-default, so Enter in a text box could press one of them;
// switching that off leaves Enter to the box.
QPushButton* wlzw::button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

namespace {

// The words, query names and column names of the customer side. WlzwForm reads these instead of
// branching, so a field set here needs its counterpart in makeGhsStatement.
WlzwKind makeKhStatement()
{
    WlzwKind k;
    // Assigns just the PartyCols base part of k, taking the customer's set of party columns; the
    // fields added by WlzwKind are filled in below.
    static_cast<PartyCols&>(k) = PartyCols::of(true);
    k.windowName = QStringLiteral("TF_WlzwKh");
    k.caption = QStringLiteral("往来账务(客户)");
    k.docsTab = QStringLiteral("客户所有单据");
    k.partyLabel = QStringLiteral("客户名称：");
    k.partyBox = QStringLiteral("tKhName");
    k.partyCaption = QStringLiteral("客户名称");
    k.docsQuery = QStringLiteral("Q_KhDj");
    k.linesQuery = QStringLiteral("Q_KhDjList");
    k.yfCaption = QStringLiteral("应收金额");
    k.sfCaption = QStringLiteral("实收金额");
    k.hkCaption = QStringLiteral("回款金额");
    k.typeField = QStringLiteral("fktype");
    k.typeCaption = QStringLiteral("付款类型");
    k.yfField = QStringLiteral("ls_yf");
    k.bzfField = QStringLiteral("ls_bzf");
    k.yffsField = QStringLiteral("ls_yffs");
    k.skButton = QStringLiteral("销售收款");
    k.skPopup = QStringLiteral("单据收款(&Y)");
    k.skDialog = QStringLiteral("TF_Yskgl_Sk");
    k.skRefuse = QStringLiteral("收款只能在单据表进行！");
    // The warehouse captions swap places between the sides: outgoing comes first for a customer,
    // incoming first for a supplier.
    k.firstWarehouse = QStringLiteral("  出货仓库：");
    k.secondWarehouse = QStringLiteral("  入货仓库：");
    // Pairs of caption and filter code. The code goes unchanged to dataFilter, and the empty one
    // stands for all documents.
    k.filterMenu = {{QStringLiteral("所有单据"), QString()},
                    {QStringLiteral("销售单"), QStringLiteral("XS")},
                    {QStringLiteral("退货单"), QStringLiteral("XT")},
                    {QStringLiteral("欠款单据查询"), QStringLiteral("qk")},
                    {QStringLiteral("优惠单据查询"), QStringLiteral("yh")}};
    k.filterPopup = {{QStringLiteral("所有单据(&U)"), QString()},
                     {QStringLiteral("销售单(&V)"), QStringLiteral("XS")},
                     {QStringLiteral("退货单(&W)"), QStringLiteral("XT")},
                     {QStringLiteral("欠款单(&Y)"), QStringLiteral("qk")},
                     {QStringLiteral("优惠单(&Z)"), QStringLiteral("yh")}};
    k.statementTemplate = QStringLiteral("khdzd.fr3");
    k.statementSet = QStringLiteral("khdzd");
    k.statementTitle = QStringLiteral("客户对账单");
    k.feeTitle = QStringLiteral("客户消费统计表");
    k.feeDocs = QStringLiteral("jxc_lsxsd");
    k.feePrefix = QStringLiteral("ls");
    k.feeDate = QStringLiteral("ls_xsrq");
    // A subquery run per document, so the statement around it must give the document table the
    // alias a. The coalesce makes a document without lines count 0 instead of null.
    k.feeLineQty = QStringLiteral("select coalesce(sum(s.ls_sl),0) from jxc_lsxssp s where s.gl_djh=a.gl_djh");
    return k;
}

// The supplier's counterpart of makeKhStatement, with the same fields filled from the purchase
// tables. Its documents are joined to their lines by j_sn, where the customer side uses gl_djh.
WlzwKind makeGhsStatement()
{
    WlzwKind k;
    static_cast<PartyCols&>(k) = PartyCols::of(false);
    k.windowName = QStringLiteral("TF_WlzwGhs");
    k.caption = QStringLiteral("往来账务(供货商)");
    k.docsTab = QStringLiteral("供货商所有单据");
    k.partyLabel = QStringLiteral("供货商名称：");
    k.partyBox = QStringLiteral("tGhsName");
    k.partyCaption = QStringLiteral("供货商名称");
    k.docsQuery = QStringLiteral("Q_GhsDJ");
    k.linesQuery = QStringLiteral("Q_GoodsList");
    k.yfCaption = QStringLiteral("应付金额");
    k.sfCaption = QStringLiteral("实付金额");
    k.hkCaption = QStringLiteral("付款金额");
    k.typeField = QStringLiteral("zflx");
    k.typeCaption = QStringLiteral("支付类型");
    k.yfField = QStringLiteral("j_yf");
    k.bzfField = QStringLiteral("j_bzf");
    k.yffsField = QStringLiteral("j_yffs");
    k.skButton = QStringLiteral("采购付款");
    k.skPopup = QStringLiteral("单据付款(&Y)");
    k.skDialog = QStringLiteral("TF_Yfkgl_Fk");
    k.skRefuse = QStringLiteral("付款只能在单据表进行！");
    k.firstWarehouse = QStringLiteral("  入货仓库：");
    k.secondWarehouse = QStringLiteral("  出货仓库：");
    k.filterMenu = {{QStringLiteral("所有单据(&V)"), QString()},
                    {QStringLiteral("进货单(&W)"), QStringLiteral("CJ")},
                    {QStringLiteral("退货单(&X)"), QStringLiteral("CT")},
                    {QStringLiteral("欠款单据查询(&Y)"), QStringLiteral("qk")},
                    {QStringLiteral("优惠单据查询(&Z)"), QStringLiteral("yh")}};
    k.filterPopup = {{QStringLiteral("所有单据(&W)"), QString()},
                     {QStringLiteral("进货单(&X)"), QStringLiteral("CJ")},
                     {QStringLiteral("退货单(&Y)"), QStringLiteral("CT")},
                     {QStringLiteral("优惠单(&Z)"), QStringLiteral("yh")}};
    k.statementTemplate = QStringLiteral("ghsdzd.fr3");
    k.statementSet = QStringLiteral("ghsdzd");
    k.statementTitle = QStringLiteral("供货商对账单");
    k.feeTitle = QStringLiteral("供货商消费统计表");
    k.feeDocs = QStringLiteral("jxc_jhd");
    k.feePrefix = QStringLiteral("j");
    k.feeDate = QStringLiteral("j_jhrq");
    // Relies on the alias a for jxc_jhd, as the customer's subquery does for its own table.
    k.feeLineQty = QStringLiteral("select coalesce(sum(s.jh_sl),0) from jxc_jhsp s where s.j_sn=a.j_sn");
    return k;
}


ui::ColumnSpec text(const QString& field, const QString& caption, ui::Summary summary = ui::Summary::None)
{
    ui::ColumnSpec c{field, caption};
    c.summary = summary;
    return c;
}

// The statement's amounts in the money format of the other lists ("￥1,234.50").
ui::ColumnSpec statementMoney(const QString& field, const QString& caption, bool summed = true)
{
    return lists::moneyCol(field, caption, summed);
}

// The format drops trailing zeros, so 3.50 shows as 3.5. The column is marked numeric and summed
// in the footer.
ui::ColumnSpec qty(const QString& field, const QString& caption)
{
    ui::ColumnSpec c{field, caption, QStringLiteral("0.##")};
    c.numeric = true;
    c.summary = ui::Summary::Sum;
    return c;
}


} // namespace

// Built on the first call and kept until the program ends, so the reference handed out stays valid
// for any window that holds it.
const WlzwKind& WlzwKind::kh() { static const WlzwKind k = makeKhStatement(); return k; }
const WlzwKind& WlzwKind::ghs() { static const WlzwKind k = makeGhsStatement(); return k; }

// Builds the tab before the menus, because buildMenus attaches the pop-up to the documents grid.
// The picker is made last as a child of the form, not of a tab, so it can lie over whichever tab
// is current.
WlzwForm::WlzwForm(const WlzwKind& kind, QWidget* parent) : ui::BaseForm(parent), m_kind(kind)
{
    setObjectName(kind.windowName);
    setWindowTitle(kind.caption);
    resize(1180, 700);
    auto* root = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    root->addWidget(pcMain);
    buildDocsTab();
    buildMenus();

    // The picker lies over the tabs, under the name box that opened it.
    picker = new PartyPicker(kind.customer, this);
    ui::setFloatingPanel(picker);
    picker->setAutoFillBackground(true);
    picker->setMatchCode(true);
    if (kind.customer) {
        chkAll = new QCheckBox(QStringLiteral("查询全部客户"), picker);
        chkAll->setObjectName(QStringLiteral("chkAll"));
        picker->buttonRow()->insertWidget(0, chkAll);
        // Listens to clicked, which setChecked does not emit, so the box can be cleared in code
        // without starting a search. Unticking by hand does nothing.
        connect(chkAll, &QCheckBox::clicked, this, [this](bool on) {
            if (on)
                run([this] { chkAllClick(); });
        });
    }
    picker->hide();
    connect(picker->okButton(), &QPushButton::clicked, this, [this] { run([this] { btnPickerOKClick(); }); });
    connect(picker->exitButton(), &QPushButton::clicked, this, [this] { hidePicker(); });
    connect(picker, &PartyPicker::rowDoubleClicked, this, [this] { run([this] { btnPickerOKClick(); }); });

    // F2 is ignored while the picker is open, where F5 accepts the row instead.
    bindKey(Qt::Key_F2, [this] {
        if (!pickerVisible())
            searchActiveTab();
    });
    bindKey(Qt::Key_F5, [this] {
        if (pickerVisible())
            btnPickerOKClick();
    });
    // Escape closes one layer at a time: an open picker first, and the window at the next press.
    bindKey(Qt::Key_Escape, [this] {
        if (pickerVisible())
            hidePicker();
        else
            close();
    });
}

// Builds the search row, the tool row and two panels stacked in the same layout: documents with
// their lines, and the fee summary. One panel is shown at a time, chosen by the radio buttons
// through setFeeMode. Captions, object names and several field names come from m_kind, so both
// sides share this code.
void WlzwForm::buildDocsTab()
{
    tabDocs = new QWidget(pcMain);
    tabDocs->setObjectName(QStringLiteral("tabDocs"));
    pcMain->addTab(tabDocs, m_kind.docsTab);
    m_docsLayout = new QVBoxLayout(tabDocs);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("日期："), tabDocs));
    tdate1 = new ui::DateEdit(tabDocs);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(tabDocs);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("至"), tabDocs));
    bar->addWidget(tdate2);
    bar->addWidget(periodButton(tabDocs));
    bar->addSpacing(8);
    bar->addWidget(new QLabel(m_kind.partyLabel, tabDocs));
    tName = new QLineEdit(tabDocs);
    tName->setObjectName(m_kind.partyBox);
    ui::installCharFilter(tName);
    bar->addWidget(tName, 1);
    auto* btnSele = new QToolButton(tabDocs);
    btnSele->setObjectName(QStringLiteral("btnSele"));
    btnSele->setText(QStringLiteral("…"));
    bar->addWidget(btnSele);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("单据号："), tabDocs));
    tKey = new QLineEdit(tabDocs);
    tKey->setObjectName(QStringLiteral("tDjh"));
    ui::installCharFilter(tKey);
    bar->addWidget(tKey);
    gbMode = new QGroupBox(tabDocs);
    gbMode->setObjectName(QStringLiteral("gbMode"));
    auto* modes = new QHBoxLayout(gbMode);
    modes->setContentsMargins(4, 0, 4, 0);
    rDjb = new QRadioButton(QStringLiteral("单据表"), gbMode);
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rFyhz = new QRadioButton(QStringLiteral("费用汇总表"), gbMode);
    rFyhz->setObjectName(QStringLiteral("rFyhz"));
    rDjb->setChecked(true);
    modes->addWidget(rDjb);
    modes->addWidget(rFyhz);
    bar->addWidget(gbMode);
    btnSearch = wlzw::button(tabDocs, "btnSearch", QStringLiteral("查询(F2)"));
    bar->addWidget(btnSearch);
    m_docsLayout->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_ChaKan = wlzw::button(tabDocs, "btn_ChaKan", QStringLiteral("查看单据"));
    btn_Sk = wlzw::button(tabDocs, "btn_Sk", m_kind.skButton);
    btn_Export = wlzw::button(tabDocs, "btn_Export", QStringLiteral("导出"));
    btn_Prin = wlzw::button(tabDocs, "btn_Prin", QStringLiteral("打印"));
    btn_Filter = new QToolButton(tabDocs);
    btn_Filter->setObjectName(QStringLiteral("btn_Filter"));
    btn_Filter->setText(QStringLiteral("数据过滤"));
    btn_Filter->setPopupMode(QToolButton::InstantPopup);
    auto* filterMenu = new QMenu(btn_Filter);
    filterMenu->setObjectName(QStringLiteral("PopupMenu_Filter"));
    for (const auto& [caption, f] : m_kind.filterMenu) {
        // A structured binding cannot be captured by a lambda before C++20, so the code is copied
        // into a plain variable first.
        const QString filter = f;
        filterMenu->addAction(caption, this, [this, filter] { run([this, filter] { dataFilter(filter); }); });
    }
    btn_Filter->setMenu(filterMenu);
    btn_Exit = wlzw::button(tabDocs, "btn_Exit", QStringLiteral("退出"));
    // A hidden collect button leaves no gap: the ones to its right move left.
    for (QWidget* b : std::initializer_list<QWidget*>{btn_ChaKan, btn_Sk, btn_Export, btn_Prin, btn_Filter, btn_Exit})
        tools->addWidget(b);
    tools->addStretch();
    m_docsLayout->addLayout(tools);

    const QString& pn = m_kind.partyName;
    RzPanel_Dj = new QFrame(tabDocs);
    RzPanel_Dj->setObjectName(QStringLiteral("RzPanel_Dj"));
    auto* dj = new QVBoxLayout(RzPanel_Dj);
    dj->setContentsMargins(0, 0, 0, 0);
    auto djhCol = text(QStringLiteral("djh"), QStringLiteral("单据号"));
    djhCol.width = 130;
    auto partyCol = text(pn, m_kind.partyCaption, ui::Summary::Count);
    partyCol.width = 150;
    cxGridDj = makeGrid(RzPanel_Dj, QStringLiteral("cxGridDj"),
                        {djhCol,
                         text(QStringLiteral("rq"), QStringLiteral("日期")),
                         partyCol,
                         statementMoney(QStringLiteral("yfje"), m_kind.yfCaption),
                         statementMoney(QStringLiteral("sfje"), m_kind.sfCaption),
                         statementMoney(QStringLiteral("wfje"), QStringLiteral("欠款金额")),
                         statementMoney(QStringLiteral("hkje"), m_kind.hkCaption),
                         statementMoney(QStringLiteral("yhje"), QStringLiteral("优惠金额")),
                         text(m_kind.typeField, m_kind.typeCaption),
                         statementMoney(m_kind.yfField, QStringLiteral("运费")),
                         statementMoney(m_kind.bzfField, QStringLiteral("包装费")),
                         text(m_kind.yffsField, QStringLiteral("付费方式")),
                         text(QStringLiteral("checker"), QStringLiteral("审核人")),
                         text(QStringLiteral("chkrq"), QStringLiteral("审核日期")),
                         text(QStringLiteral("u_name"), QStringLiteral("经办人")),
                         text(QStringLiteral("a_name"), QStringLiteral("操作员")),
                         text(QStringLiteral("dnote"), QStringLiteral("备注"))},
                        m_kind.docsQuery);
    // The delegate asks docCellColor for each cell's colour, which keeps the colour rule in the
    // form and out of the grid.
    cxGridDj->view()->setItemDelegate(
        new docwin::CellColours(cxGridDj, [this](int row, const QString& field) { return docCellColor(row, field); }));
    dj->addWidget(cxGridDj, 3);
    labDjxx = new QLabel(RzPanel_Dj);
    labDjxx->setObjectName(QStringLiteral("labDjxx"));
    labDjxx->setStyleSheet(QStringLiteral("color: blue;"));
    dj->addWidget(labDjxx);
    cxGridDjList = new ui::DataGrid(RzPanel_Dj);
    cxGridDjList->setObjectName(QStringLiteral("cxGridDjList"));
    dj->addWidget(cxGridDjList, 2);
    m_docsLayout->addWidget(RzPanel_Dj, 1);

    RzPanel_Fy = new QFrame(tabDocs);
    RzPanel_Fy->setObjectName(QStringLiteral("RzPanel_Fy"));
    auto* fy = new QVBoxLayout(RzPanel_Fy);
    fy->setContentsMargins(0, 0, 0, 0);
    // The documents grid was given a copy of this column, so widening it here affects the fee grid
    // alone and the first stays at 150.
    partyCol.width = 200;
    cxGridFy = makeGrid(RzPanel_Fy, QStringLiteral("cxGridFy"),
                        {partyCol, statementMoney(QStringLiteral("yfje"), QStringLiteral("消费金额")),
                         qty(QStringLiteral("sl"), QStringLiteral("消费数量")), statementMoney(QStringLiteral("yf"), QStringLiteral("运费")),
                         statementMoney(QStringLiteral("bzf"), QStringLiteral("包装费")),
                         text(m_kind.yffsField, QStringLiteral("付费方式"))},
                        QStringLiteral("Q_KhQk"));
    fy->addWidget(cxGridFy);
    m_docsLayout->addWidget(RzPanel_Fy, 1);
    // Matches rDjb being ticked above; formActivate restores the same state at each opening.
    RzPanel_Fy->hide();

    // The ids carry the meaning: 0 is the document list and 1 the fee summary. idClicked fires for
    // the operator's clicks and not for setChecked, so code that ticks a button must switch the
    // panels itself.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(rDjb, 0);
    modeGroup->addButton(rFyhz, 1);
    connect(modeGroup, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setFeeMode(id == 1); }); });
    // Turns a member function into a slot that calls it through run, so the connections below need
    // no lambda each.
    auto wrap = [this](void (WlzwForm::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btnSearch, &QPushButton::clicked, this, wrap(&WlzwForm::btnSearchClick));
    ui::setSearchBox(tKey, wrap(&WlzwForm::btnSearchClick));
    lists::searchLandsOnCode(tKey, {cxGridDj, cxGridDjList, cxGridFy});
    ui::setSearchBox(tName, wrap(&WlzwForm::btnSearchClick));
    connect(btn_ChaKan, &QPushButton::clicked, this, wrap(&WlzwForm::btn_ChaKanClick));
    connect(btn_Sk, &QPushButton::clicked, this, wrap(&WlzwForm::btn_SkClick));
    connect(btn_Export, &QPushButton::clicked, this, wrap(&WlzwForm::btn_ExportClick));
    connect(btn_Prin, &QPushButton::clicked, this, wrap(&WlzwForm::btn_PrinClick));
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGridDj, &ui::DataGrid::currentRowChanged, this, wrap(&WlzwForm::loadLines));
    connect(cxGridDj, &ui::DataGrid::rowDoubleClicked, this, wrap(&WlzwForm::btn_ChaKanClick));
    // Opened by the button, the picker ignores the text in the name box and offers the full list.
    // A tick left on 查询全部客户 is removed first, since a single party is now being chosen.
    connect(btnSele, &QToolButton::clicked, this, [this] {
        if (chkAll)
            chkAll->setChecked(false);
        showPicker(tName, false);
    });
    // A name typed is no customer picked: until one is, the list names nobody's documents.
    connect(tName, &QLineEdit::textEdited, this, [this] {
        // The code must go with the old name, or a search would still use the party picked before.
        // textEdited fires for typing but not for setText, so filling in a picked name does not
        // come back here.
        partySn().clear();
        showPicker(tName);
    });
}

// Builds the right-click menu of the documents grid from the same handlers as the tool buttons.
// popSk is kept as a member because formActivate shows or hides it together with btn_Sk.
void WlzwForm::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto wrap = [this](void (WlzwForm::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    popView = PopupMenu1->addAction(QStringLiteral("查看单据(&X)"), this, wrap(&WlzwForm::btn_ChaKanClick));
    popSk = PopupMenu1->addAction(m_kind.skPopup, this, wrap(&WlzwForm::btn_SkClick));
    popFilter = PopupMenu1->addMenu(QStringLiteral("单据过滤(&Z)"));
    for (const auto& [caption, f] : m_kind.filterPopup) {
        const QString filter = f;
        popFilter->addAction(caption, this, [this, filter] { run([this, filter] { dataFilter(filter); }); });
    }
    popExport = PopupMenu1->addAction(QStringLiteral("导出为Excel(&E)"), this, wrap(&WlzwForm::btn_ExportClick));
    cxGridDj->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridDj->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // With no rows showing there is no document to act on, so no menu appears.
        if (cxGridDj->visibleRowCount() == 0)
            return;
        PopupMenu1->popup(cxGridDj->view()->viewport()->mapToGlobal(pos));
    });
}

db::DataSet& WlzwForm::q(const QString& name) const { return DM().Q(name); }

// Returns a writable reference to the picked party's code, separate for each side. The picker
// assigns through it and typing in the name box clears it, so callers must not treat the result as
// a copy.
QString& WlzwForm::partySn() const { return m_kind.customer ? selKhSn : selGhsSn; }

// Makes a named grid and ties it to a data set of the data module by query name. An empty name
// leaves the grid unbound, for a caller that attaches data itself.
ui::DataGrid* WlzwForm::makeGrid(QWidget* parent, const QString& name, const QList<ui::ColumnSpec>& cols,
                                 const QString& query)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns(cols);
    // Rows keep the order of the statement until the operator sorts by a heading.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    if (!query.isEmpty())
        g->setDataSet(&q(query));
    return g;
}

QToolButton* WlzwForm::periodButton(QWidget* parent)
{
    return makePeriodButton(parent, [this](int i) { run([this, i] { periodPreset(i); }); });
}

// ---------------------------------------------------------------- activation

void WlzwForm::formActivate()
{
    m_filter.clear();
    // Ticking the button in code does not trigger setFeeMode, so the two panels are switched by
    // hand below.
    rDjb->setChecked(true);
    RzPanel_Dj->show();
    RzPanel_Fy->hide();
    hidePicker();
    tKey->clear();
    const QDate today = QDate::currentDate();
    tdate1->setDate(QDate(today.year(), today.month(), 1));
    tdate2->setDate(today);
    pcMain->setCurrentIndex(0);
    // passValue carries a party name from whoever opens the window. A customer window replaces its
    // name box only when a name was passed, while a supplier window always takes the value, so an
    // empty one clears the box. It is emptied after use so that the next opening does not inherit
    // it.
    if (m_kind.customer) {
        if (!passValue.isEmpty())
            tName->setText(passValue);
        openKhxxByCk();
    } else {
        tName->setText(passValue);
        btnSearchClick();
        passValue.clear();
        openGhsxxByCk();
    }
    picker->grid()->setDataSet(&picker->parties());
    // Removes the row filter that typing left in the picker at the last use.
    picker->grid()->setRowFilter({});
    // One setting per side decides whether money can be collected or paid from here. It governs
    // the button, the pop-up entry and the hkje column together, so they appear and vanish as one.
    const bool sk = isParaTrue(m_kind.customer ? csZerocost : csBarunique);
    btn_Sk->setVisible(sk);
    // A visible button stays disabled when the dialog it opens has not been registered.
    btn_Sk->setEnabled(sk && ui::isWindowRegistered(m_kind.skDialog));
    popSk->setVisible(sk);
    popSk->setEnabled(btn_Sk->isEnabled());
    cxGridDj->setColumnVisible(QStringLiteral("hkje"), sk);
    btnSearchClick();
    passValue.clear();
    applyDocColumns();
}

// Closes the queries first and refreshes the grids afterwards, so that they drop the rows of the
// closed data sets. It returns true in all cases, so this form never holds up closing.
bool WlzwForm::formCloseQuery()
{
    hidePicker();
    for (const QString& name : {m_kind.docsQuery, m_kind.linesQuery, QStringLiteral("Q_KhQk")})
        q(name).close();
    for (ui::DataGrid* g : {cxGridDj, cxGridDjList, cxGridFy})
        g->refresh();
    labDjxx->clear();
    picker->close();
    return true;
}

// ---------------------------------------------------------------- tabs, periods, keys

QLineEdit* WlzwForm::activeNameBox() const { return pcMain->currentIndex() == 0 ? tName : nullptr; }

// Reached for tabs other than the first. The form itself builds just the documents tab, so there
// is nothing to search here.
void WlzwForm::searchTab(int) {}

// Reports that no period was set. periodPreset ignores the result, so a preset chosen on another
// tab has no effect in this version.
bool WlzwForm::setTabPeriod(int, const QDate&, const QDate&) { return false; }

// Called after a pick on a tab other than the first, when the code and the name are already
// stored.
void WlzwForm::partyPicked(int) {}

// Tells whether a typed text stands for all parties; showPicker then filters by nothing. Here no
// text has that meaning.
bool WlzwForm::meansAll(const QString&) const { return false; }

void WlzwForm::searchActiveTab()
{
    if (pcMain->currentIndex() == 0)
        btnSearchClick();
    else
        searchTab(pcMain->currentIndex());
}

// On the documents tab both dates are set before the one search. Other tabs receive the dates
// through setTabPeriod and decide for themselves what to do with them.
void WlzwForm::periodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    const int tab = pcMain->currentIndex();
    if (tab == 0) {
        tdate1->setDate(from);
        tdate2->setDate(to);
        btnSearchClick();
    } else {
        setTabPeriod(tab, from, to);
    }
}

// ---------------------------------------------------------------- party picker

bool WlzwForm::pickerVisible() const { return !picker->isHidden(); }

void WlzwForm::hidePicker() { picker->hide(); }

// Puts the picker 2 pixels below the box in the form's coordinates; the box must be a descendant
// of this form for mapTo to work.
void WlzwForm::placePicker(QLineEdit* box)
{
    const QPoint at = box->mapTo(this, QPoint(0, box->height() + 2));
    // At a form width of 1180 the picker is 680 wide and its left edge is held between 10 and 490,
    // so a box at 600 gets it at 490. Below 700 it shrinks with the form and starts at 10.
    const int w = qMin(680, width() - 20);
    const int x = qBound(10, at.x(), qMax(10, width() - w - 10));
    // The height follows the room below, between 180 and 300. In a form 700 high, a box giving y
    // 450 leaves 240, while y 560 leaves 130 and is raised to 180, which runs past the bottom
    // edge.
    picker->setGeometry(x, at.y(), w, qMin(300, qMax(180, height() - at.y() - 10)));
    picker->raise();
}

// Prepares the picker for one name box. With byText the box's text narrows the list; without it,
// or when meansAll accepts the text, an empty filter is passed. The box for all customers belongs
// to the documents tab and is hidden for other name boxes.
void WlzwForm::showPicker(QLineEdit* box, bool byText)
{
    if (chkAll)
        chkAll->setVisible(box == tName);
    placePicker(box);
    picker->grid()->steerFrom(box);
    QString text = byText ? box->text() : QString();
    if (meansAll(text.trimmed()))
        text.clear();
    picker->filter(text);
}

// Takes the picker's current row as the party of the active tab and searches. Nothing changes when
// the tab has no name box, the list is empty or the row has no code.
void WlzwForm::btnPickerOKClick()
{
    QLineEdit* box = activeNameBox();
    if (!box || picker->grid()->visibleRowCount() == 0)
        return;
    QString sn, name;
    picker->pick(sn, name);
    if (sn.isEmpty())
        return;
    // The code and name are both in place before the search starts. setText does not emit
    // textEdited, so the code just stored is not cleared again.
    partySn() = sn;
    box->setText(name);
    const int tab = pcMain->currentIndex();
    if (tab == 0)
        btnSearchClick();
    else
        partyPicked(tab);
}

// Writes a fixed phrase into the name box in place of a party name and searches with it.
void WlzwForm::chkAllClick()
{
    tName->setText(QStringLiteral("全部客户"));
    btnSearchClick();
    hidePicker();
}

// ---------------------------------------------------------------- helpers

QString WlzwForm::binding(const QString& alias)
{
    // An empty result means no restriction by warehouse: either csCgyh is not "1" or the login has
    // the administrator role. Otherwise the condition keeps rows whose ck_asn contains the
    // operator's code, and coalesce turns a missing ck_asn into an empty text.
    if (csCgyh != QLatin1String("1") || loginRSn == adminRoleSn())
        return {};
    return QStringLiteral(" and instr(coalesce(%1.ck_asn,''),:asn)>0").arg(alias);
}

// Adds the warehouse table only when binding would add its condition, so unrestricted operators
// are spared the join. The alias is fixed as d, so the matching condition must come from
// binding("d"). For rows "a" the join is on d.ck_sn=a.ck_sn.
QString WlzwForm::bindingJoin(const QString& rows)
{
    return binding(QStringLiteral("d")).isEmpty() ? QString()
                                                  : QStringLiteral(" left join jxc_ckxx d on d.ck_sn=%1.ck_sn").arg(rows);
}

// Tests for a substring without regard to letter case. Using instr and not like means that % and _
// in the operator's text match themselves. The param is placed in the SQL as given, so pass a
// placeholder such as :k and bind the text.
QString WlzwForm::contains(const QString& column, const QString& param)
{
    return QStringLiteral("instr(upper(coalesce(%1,'')),upper(%2))>0").arg(column, param);
}

// Gives the SQLite clause that forbids index use when the period covers most of jxc_goodslist,
// where reading the whole table costs less than jumping through an index. The clause has to follow
// the table name directly. The time added to the end date makes the last day count in full.
QString WlzwForm::ledgerRead(const ui::DateEdit* from, const ui::DateEdit* to)
{
    return lists::periodCoversMostOf(QStringLiteral("jxc_goodslist"), QStringLiteral("gl_kdrq"), from->text(),
                                     to->text() + QStringLiteral(" 23:59:59"))
               ? QStringLiteral(" not indexed")
               : QString();
}

// Pairs with ledgerRead, whose result is passed as read. When that is empty, a unary plus turns
// each column into an expression so that SQLite does not choose an index for the grouping. Columns
// x and y give "group by +x,+y" then, and "group by x,y" otherwise.
QString WlzwForm::groupedBy(const QString& read, const QStringList& columns)
{
    const QString mark = read.isEmpty() ? QStringLiteral("+") : QString();
    return QStringLiteral(" group by ") + mark + columns.join(QLatin1Char(',') + mark);
}

// Lets one list of values serve statements that use different parts of it: a value is bound when
// its placeholder occurs in the SQL and left out otherwise.
db::Params WlzwForm::bindNamed(const QString& sql, const QList<QPair<QString, QVariant>>& values)
{
    db::Params ps;
    // The lookahead demands that the name ends there, so :k is not found inside :kh. The name is
    // escaped because it becomes part of a pattern.
    for (const auto& [name, value] : values)
        if (sql.contains(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("(?![A-Za-z0-9_])"))))
            ps.append({name, value});
    // Supplies the operator's code for the condition from binding, so callers need not pass it.
    // Their values must not hold :asn too, or it would be appended twice.
    if (sql.contains(QLatin1String(":asn")))
        ps.append({QStringLiteral(":asn"), loginASn});
    return ps;
}

// Copies the rows a grid shows, in the order shown, into a data set of its own, so filtering and
// sorting carry over. The grid must have a data set, and out must be a different one because it is
// closed before the copying starts.
void WlzwForm::copyShownRows(ui::DataGrid* grid, db::DataSet& out)
{
    db::DataSet* src = grid->dataSet();
    out.close();
    QStringList names;
    for (int c = 0; c < src->fieldCount(); ++c)
        names << src->fieldNameAt(c);
    out.defineColumns(names);
    for (int v = 0; v < grid->visibleRowCount(); ++v) {
        // Translates a position on screen into a row of the source: if the grid is sorted so that
        // source row 5 comes first, v is 0, r is 5, and row 5 is copied first.
        const int r = grid->sourceRow(v);
        QList<QVariant> values;
        for (int c = 0; c < src->fieldCount(); ++c)
            values << src->cell(r, c);
        out.addRow(values);
    }
    // Leaves the copy at its first row, since adding rows may have moved the position.
    out.first();
}

// Does nothing for a grid without open data or visible rows, so no empty workbook is written.
void WlzwForm::exportGrid(ui::DataGrid* grid)
{
    if (grid->dataSet() && grid->dataSet()->active() && grid->visibleRowCount() > 0)
        grid->exportToExcel();
}

// Marks amounts that are not zero: wfje in red and hkje in blue. An invalid colour is returned for
// other cells, and for a row outside the data set, which can be asked for while the grid is
// catching up with a change. The row counts in the data set, not on the screen.
QColor WlzwForm::docCellColor(int row, const QString& field) const
{
    db::DataSet* ds = cxGridDj->dataSet();
    if (!ds || !ds->active() || row < 0 || row >= ds->rowCount())
        return {};
    if (field != QLatin1String("wfje") && field != QLatin1String("hkje"))
        return {};
    const int c = ds->fieldIndex(field);
    // Text that is not a number converts to 0 and so gets no colour, like an empty cell. A
    // negative amount does: -5 in wfje is red just as 5 is.
    if (c < 0 || ds->cellText(row, c).toDouble() == 0)
        return {};
    return field == QLatin1String("wfje") ? QColor(Qt::red) : QColor(Qt::blue);
}
