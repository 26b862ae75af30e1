/*
 * Drives a list window over the waybill table jxc_kdd, with one view that has a row per waybill
 * and another with a row per express company and receiver company. The search button, F2, the
 * company box, the view buttons and the period presets all end in btnSearchClick, which builds one
 * where clause and loads only the dataset of the view in m_view. Adding and modifying go through
 * the F_Kdddy_Sele window, which takes its orders from the globals editMode, passValue and selGSn,
 * so these are set before showModal and cleared after it. Modifying, deleting and previewing first
 * pass hasRows.
 */
#include "customerdocs/tf_kdddy.h"
#include "customerdocs/kdd_post.h"
#include "customerdocs/tf_kdddy_sele.h"
#include "customerdocs/window_parts.h"

#include "foundation/lists/listmech.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period_menu.h"
#include "foundation/printing.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Kdddy* F_Kdddy = nullptr;

namespace {

// Both datasets are fetched by name through q() and are not members, so formCloseQuery has to
// close them itself.
const QString kKhzw = QStringLiteral("Q_Khzw");
const QString kGhsQk = QStringLiteral("Q_GhsQk");
using cdocs::kMoney;

using dmq::p;
using dmq::q;

using cdocs::button;

} // namespace

// Builds and wires the widgets but runs no query; the first load happens in formActivate.
TF_Kdddy::TF_Kdddy(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kdddy"));
    setWindowTitle(QStringLiteral("快递单打印"));
    resize(1060, 620);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* btnAdd = button(this, tools, "btnAdd", QStringLiteral("增加"));
    auto* btnModi = button(this, tools, "btnModi", QStringLiteral("修改"));
    auto* btnDele = button(this, tools, "btnDele", QStringLiteral("删除"));
    auto* btnView = button(this, tools, "btnView", QStringLiteral("查看单据"));
    auto* btnExport = button(this, tools, "btnExport", QStringLiteral("导出"));
    auto* btnDesign = button(this, tools, "btnDesign", QStringLiteral("表单设计"));
    auto* btnExit = button(this, tools, "btnExit", QStringLiteral("退出"));
    tools->addStretch();
    root->addLayout(tools);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("快递公司："), this));
    comKdgs = new ui::ComboBoxSn(this);
    comKdgs->setObjectName(QStringLiteral("comKdgs"));
    filters->addWidget(comKdgs);
    filters->addWidget(new QLabel(QStringLiteral("寄件日期："), this));
    tdate1 = new ui::DateEdit(this);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(this);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    filters->addWidget(tdate1);
    filters->addWidget(new QLabel(QStringLiteral("至"), this));
    filters->addWidget(tdate2);
    filters->addWidget(makePeriodButton(this, [this](int i) { run([this, i] { setPeriodPreset(i); }); }));
    filters->addWidget(new QLabel(QStringLiteral("快递单相关信息："), this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    filters->addWidget(tkey, 1);
    auto* btnSearch = button(this, filters, "btnSearch", QStringLiteral("查询(F2)"));
    // The button ids 0 and 1 are also the values of m_view and the page numbers in views, so
    // cxGridDj must stay the first page added and cxGridHz the second.
    auto* group = new QButtonGroup(this);
    const QString names[2] = {QStringLiteral("单据表"), QStringLiteral("汇总表")};
    for (int i = 0; i < 2; ++i) {
        rbView[i] = new QRadioButton(names[i], this);
        group->addButton(rbView[i], i);
        filters->addWidget(rbView[i]);
    }
    rbView[0]->setChecked(true);
    root->addLayout(filters);

    views = new QStackedWidget(this);
    cxGridDj = new ui::DataGrid(views);
    cxGridDj->setObjectName(QStringLiteral("cxGridDj"));
    cxGridDj->setColumns({
        {QStringLiteral("kg_name"), QStringLiteral("快递公司"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("kd_dh"), QStringLiteral("快递单号")},
        {QStringLiteral("kd_rq"), QStringLiteral("寄件日期")},
        {QStringLiteral("kd_zl"), QStringLiteral("重量"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("kd_je"), QStringLiteral("金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("kd_sjr"), QStringLiteral("收件人")},
        {QStringLiteral("kd_dest"), QStringLiteral("目的地")},
        {QStringLiteral("kd_dwmc2"), QStringLiteral("收件单位"), QString(), true, 160},
        {QStringLiteral("kd_tele2"), QStringLiteral("收件电话")},
        {QStringLiteral("kd_mobile2"), QStringLiteral("收件人手机")},
        {QStringLiteral("kd_address2"), QStringLiteral("收件人地址"), QString(), true, 200},
        {QStringLiteral("kd_jjr"), QStringLiteral("寄件人")},
        {QStringLiteral("kd_src"), QStringLiteral("始发地")},
        {QStringLiteral("kd_dwmc"), QStringLiteral("单位名称")},
        {QStringLiteral("kd_tele"), QStringLiteral("寄件电话")},
        {QStringLiteral("kd_mobile"), QStringLiteral("寄件人手机")},
        {QStringLiteral("kd_address"), QStringLiteral("寄件地址"), QString(), true, 200},
        {QStringLiteral("kd_zip"), QStringLiteral("寄件邮编")},
        {QStringLiteral("kd_zip2"), QStringLiteral("收件邮编")},
        {QStringLiteral("kd_note"), QStringLiteral("备注")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
    });
    // Section -1 means no sort column, so the rows keep the order the query gave them, here the
    // highest id first.
    cxGridDj->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    views->addWidget(cxGridDj);
    cxGridHz = new ui::DataGrid(views);
    cxGridHz->setObjectName(QStringLiteral("cxGridHz"));
    cxGridHz->setColumns({
        {QStringLiteral("kg_name"), QStringLiteral("快递公司"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("kd_dwmc2"), QStringLiteral("客户名称"), QString(), true, 220},
        {QStringLiteral("djsl"), QStringLiteral("快递数量"), QStringLiteral("0"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("yfje"), QStringLiteral("运费金额"), kMoney, true, 0, ui::Summary::Sum, true},
    });
    cxGridHz->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    views->addWidget(cxGridHz);
    root->addWidget(views, 1);

    auto on = [this](QPushButton* b, void (TF_Kdddy::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &TF_Kdddy::btnAddClick);
    on(btnModi, &TF_Kdddy::btnModiClick);
    on(btnDele, &TF_Kdddy::btnDeleClick);
    on(btnView, &TF_Kdddy::btnViewClick);
    on(btnExport, &TF_Kdddy::btnExportClick);
    on(btnDesign, &TF_Kdddy::btnDesignClick);
    on(btnSearch, &TF_Kdddy::btnSearchClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    // idClicked comes from a click and not from setChecked, so setView and formActivate can set
    // the radio buttons without starting a second search.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setView(id); }); });
    // Dates and search text wait for a search, but a new company reloads at once, provided the
    // window is already showing.
    connect(comKdgs, &QComboBox::currentIndexChanged, this, [this] {
        if (isShowing())
            run([this] { btnSearchClick(); });
    });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearchClick(); }); });
    lists::searchLandsOnCode(tkey, {cxGridDj, cxGridHz});
    connect(cxGridDj, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    bindKey(Qt::Key_F2, [this] { btnSearchClick(); });
}

// Resets every filter and the view on each activation, then loads once at the end.
void TF_Kdddy::formActivate()
{
    {
        // Filling the box and choosing entry 0 would emit currentIndexChanged, which could start a
        // search with the old dates and search text still in place.
        const QSignalBlocker block(comKdgs);
        fillCxComboBoxSn(*comKdgs, QStringLiteral("jxc_kdgs"), QStringLiteral("kg_name"), QStringLiteral("所有公司"),
                         QStringLiteral("id"), QStringLiteral("kg_sn"));
        comKdgs->setCurrentIndex(0);
    }
    const QDate today = QDate::currentDate();
    // The range runs from the first day of the previous month to today: opened on 15 March it
    // starts on 1 February, and opened on 10 January it starts on 1 December of the year before.
    tdate1->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
    tdate2->setDate(today);
    tkey->clear();
    m_view = 0;
    rbView[0]->setChecked(true);
    views->setCurrentIndex(0);
    btnSearchClick();
}

// The grids let go of their datasets before these are closed, so neither grid is left bound to a
// closed one. Closing is never refused.
bool TF_Kdddy::formCloseQuery()
{
    cxGridDj->setDataSet(nullptr);
    cxGridHz->setDataSet(nullptr);
    q(kKhzw).close();
    q(kGhsQk).close();
    return true;
}

// Keeps m_view, the radio button and the visible page in step; a value other than 1 falls back to
// 0. The search is needed because the view being switched to may hold rows from older filters, or
// none yet.
void TF_Kdddy::setView(int v)
{
    m_view = v == 1 ? 1 : 0;
    rbView[m_view]->setChecked(true);
    views->setCurrentIndex(m_view);
    btnSearchClick();
}

// The two date edits trigger nothing by themselves in this window, so the search is started here
// once both ends are set.
void TF_Kdddy::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    tdate1->setDate(from);
    tdate2->setDate(to);
    btnSearchClick();
}

// Both views share the same filter, so the totals of the summary cover the same waybills the list
// would show.
void TF_Kdddy::btnSearchClick()
{
    // The parameters are numbered, so the search text is bound once as ?3 and used for seven
    // columns. With an empty box the pattern becomes '%%', which matches any text that is not
    // null. Both ends of the date range are included. Mobile numbers, company names and the note
    // are not searched.
    QString where = QStringLiteral(
        " where a.kd_rq>=?1 and a.kd_rq<=?2 and (a.kd_dh like '%'||?3||'%' escape '\\' or a.kd_sjr like '%'||?3||'%' "
        "escape '\\' or a.kd_jjr like '%'||?3||'%' escape '\\' or a.kd_tele like '%'||?3||'%' escape '\\' "
        "or a.kd_tele2 like '%'||?3||'%' escape '\\' or a.kd_address like '%'||?3||'%' escape '\\' "
        "or a.kd_address2 like '%'||?3||'%' escape '\\')");
    Params ps{p(tdate1->text()), p(tdate2->text()), p(likeKey(replaceSqlChars(tkey->text().trimmed())))};
    const QString kg = comKdgs->currentIndex() >= 0 ? comKdgs->currentSn() : QString();
    // An empty code or "-1" stands for no particular company and adds no condition. The company
    // has to be appended last, because its place in ps must agree with ?4.
    if (!kg.isEmpty() && kg != QLatin1String("-1")) {
        where += QStringLiteral(" and a.kg_sn=?4");
        ps.append(p(kg));
    }
    // This is an inner join, so a waybill whose kg_sn has no row in jxc_kdgs shows up in neither
    // view.
    const QString from = QStringLiteral(" from jxc_kdd a join jxc_kdgs b on a.kg_sn=b.kg_sn");
    if (m_view == 0) {
        // The grid is detached while its dataset is reopened and attached again when the new rows
        // are there.
        cxGridDj->setDataSet(nullptr);
        openQuerySql(q(kKhzw), QStringLiteral("select a.*,b.kg_name") + from + where + QStringLiteral(" order by a.id desc"), ps);
        cxGridDj->setDataSet(&q(kKhzw));
    } else {
        cxGridHz->setDataSet(nullptr);
        // Grouping goes by the text of kd_dwmc2 within a company: three waybills to the same
        // receiver company with freight 10, 12.5 and 8 become one row with djsl 3 and yfje 30.5,
        // while a different spelling of the name makes a row of its own.
        openQuerySql(q(kGhsQk),
                     QStringLiteral("select a.kg_sn,b.kg_name,a.kd_dwmc2,count(*) as djsl,sum(a.kd_je) as yfje") + from + where +
                         QStringLiteral(" group by a.kg_sn,b.kg_name,a.kd_dwmc2 order by a.kg_sn"),
                     ps);
        cxGridHz->setDataSet(&q(kGhsQk));
    }
}

// Precondition of the actions on a single waybill. It is false in the summary, whose rows carry no
// waybill id, and also when the dataset has rows but the grid shows none of them.
bool TF_Kdddy::hasRows() const
{
    db::DataSet& d = q(kKhzw);
    return m_view == 0 && d.active() && !d.isEmpty() && cxGridDj->visibleRowCount() > 0;
}

void TF_Kdddy::btnAddClick()
{
    if (m_view != 0)
        return;
    editMode = QStringLiteral("kdddy_add");
    // An empty passValue tells the edit window that the new waybill belongs to no sales slip.
    passValue.clear();
    ui::keptForm(F_Kdddy_Sele, this)->showModal();
    editMode.clear();
    passValue.clear();
    // After a save the edit window leaves the new id in selGSn and switches editMode to
    // "kdddy_modi", so all three globals are cleared before anything else can read them.
    selGSn.clear();
    btnSearchClick();
}

void TF_Kdddy::btnModiClick()
{
    if (!hasRows())
        return;
    editMode = QStringLiteral("kdddy_modi");
    passValue.clear();
    selGSn = q(kKhzw).fieldByName(QStringLiteral("id")).asString();
    // The id is copied because selGSn is cleared before the list is reloaded and the row looked up
    // again.
    const QString id = selGSn;
    ui::keptForm(F_Kdddy_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    btnSearchClick();
    // The reload loses the position, so the waybill is found again by id. The loop then translates
    // the dataset row into a grid row, since the two numbers differ once the grid is sorted or
    // filtered.
    q(kKhzw).locate(QStringLiteral("id"), id);
    for (int v = 0; v < cxGridDj->visibleRowCount(); ++v)
        if (cxGridDj->sourceRow(v) == q(kKhzw).currentRow())
            cxGridDj->setCurrentViewRow(v);
}

void TF_Kdddy::btnDeleClick()
{
    if (!hasRows())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除当前信息吗！")))
        return;
    // Deletion goes by the id of the dataset's current record, and the reload afterwards takes the
    // row out of the list.
    kdd::deleteWaybill(q(kKhzw).fieldByName(QStringLiteral("id")).asInteger());
    btnSearchClick();
}

void TF_Kdddy::btnViewClick()
{
    if (!hasRows())
        return;
    db::DataSet& d = q(kKhzw);
    // The focused waybill alone, on its company's form.
    report::Report rep;
    // The template is chosen by company code: kg_sn "03" loads kd03.fr3.
    loadDjReport(rep, QStringLiteral("kd") + d.fieldByName(QStringLiteral("kg_sn")).asString() + QStringLiteral(".fr3"));
    // Q_GoodsPrin is read afresh by id and stays open until the preview returns.
    openQuerySql(q(QStringLiteral("Q_GoodsPrin")),
                 QStringLiteral("select a.*,b.kg_name from jxc_kdd a,jxc_kdgs b where a.kg_sn=b.kg_sn and a.id=?1"),
                 {p(d.fieldByName(QStringLiteral("id")).asInteger())});
    rep.showPreview(this);
    q(QStringLiteral("Q_GoodsPrin")).close();
}

// Works in both views, unlike the actions guarded by hasRows, and does nothing when the current
// view's dataset is closed or empty.
void TF_Kdddy::btnExportClick()
{
    db::DataSet& d = m_view == 0 ? q(kKhzw) : q(kGhsQk);
    if (d.active() && !d.isEmpty())
        (m_view == 0 ? cxGridDj : cxGridHz)->exportToExcel();
}

// Opens the same express-company window that the edit window uses for adding a company.
void TF_Kdddy::btnDesignClick() { ui::openWindow(QStringLiteral("TF_Kdgs")); }
