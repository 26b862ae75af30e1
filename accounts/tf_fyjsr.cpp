#include "accounts/tf_fyjsr.h"
#include "accounts/fyjsr_post.h"
#include "accounts/tf_fyjsr_add.h"
#include "accounts/tf_fyjsr_add1.h"
#include "accounts/xjyh_entry.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period_menu.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Fyjsr* F_Fyjsr = nullptr;

namespace {
const QString kAllTypes = QStringLiteral("全部项目");
const QString kAllDepts = QStringLiteral("所有部门");
// The grid's money format stands in for "￥,0.00;-￥,0.00".
const QString kMoney = QStringLiteral("#,##0.00");

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

ui::DataGrid* entryGrid(QWidget* parent, const QString& name, const QString& deptCaption)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns({
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130, ui::Summary::Count},
        {QStringLiteral("fy_rq"), QStringLiteral("日期"), QString(), true, 90},
        {QStringLiteral("fy_je"), QStringLiteral("金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("de_name"), deptCaption},
        {QStringLiteral("fy_kmmc"), QStringLiteral("账户名称")},
        {QStringLiteral("fy_lx"), QStringLiteral("费用类型")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {QStringLiteral("fy_note"), QStringLiteral("备注"), QString(), true, 200},
    });
    g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows keep the order of the statement until the operator sorts by a heading.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return g;
}

void fillFilters(ui::ComboBoxSn& type, ui::ComboBoxSn& dept)
{
    fillCxComboBoxSn(type, QStringLiteral("jxc_fylx"), QStringLiteral("fy_lx"), kAllTypes, QStringLiteral("id"),
                     QStringLiteral("id"));
    fillCxComboBoxSn(dept, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), kAllDepts, QStringLiteral("id"),
                     QStringLiteral("de_sn"));
    type.setCurrentIndex(0);
    dept.setCurrentIndex(0);
}

Params positional(const QList<QVariant>& values)
{
    Params p;
    for (const QVariant& v : values)
        p.append({QString(), v});
    return p;
}

const QList<report::ListColumn> kEntryColumns = {
    {QStringLiteral("日期"), QStringLiteral("fy_rq"), 12},
    {QStringLiteral("金额"), QStringLiteral("fy_je"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true},
    {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
    {QStringLiteral("备注"), QStringLiteral("fy_note"), 22},
    {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
    {QStringLiteral("部门"), QStringLiteral("de_name"), 12},
    {QStringLiteral("摘要"), QStringLiteral("fy_sc"), 8},
};

void printList(QWidget* parent, db::DataSet& ds, const QString& title, const QList<report::ListColumn>& cols,
               const QString& date1, const QString& date2)
{
    const QString set = QStringLiteral("frxDBDataset1");
    report::Template t = report::makeListLayout(title, cols, set, false, QStringLiteral("统计日期：[date1]至[date2]"));
    for (auto& page : t.pages)
        for (auto& band : page.bands)
            if (band.type == report::Band::Summary)
                for (auto& o : band.objects)
                    if (o.text == QStringLiteral("合计"))
                        o.text = QStringLiteral("金额合计：");
    report::Report rep;
    rep.setTemplate(t);
    rep.setVariable(QStringLiteral("date1"), date1);
    rep.setVariable(QStringLiteral("date2"), date2);
    rep.setDataSet(set, &ds);
    rep.showPreview(parent);
}

bool hasRows(db::DataSet& ds) { return ds.active() && !ds.isEmpty() && ds.currentRow() >= 0; }
} // namespace

TF_Fyjsr::TF_Fyjsr(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Fyjsr"));
    setWindowTitle(QStringLiteral("费用及收入"));
    resize(1024, 640);
    auto* root = new QVBoxLayout(this);
    m_page = new QTabWidget(this);
    m_page->setObjectName(QStringLiteral("cxPage"));
    root->addWidget(m_page);

    auto filterBar = [this](QWidget* tab, ui::DateEdit*& from, ui::DateEdit*& to, ui::ComboBoxSn*& type,
                            ui::ComboBoxSn*& dept, const QString& suffix) {
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("查询日期："), tab));
        from = new ui::DateEdit(tab);
        from->setObjectName(QStringLiteral("tdate") + suffix + QStringLiteral("1"));
        to = new ui::DateEdit(tab);
        to->setObjectName(QStringLiteral("tdate") + suffix + QStringLiteral("2"));
        bar->addWidget(from);
        bar->addWidget(new QLabel(QStringLiteral("至"), tab));
        bar->addWidget(to);
        auto* menu = makePeriodButton(tab, [this](int i) { run([this, i] { setPeriodPreset(i); }); });
        menu->setObjectName(QStringLiteral("btnMenu") + suffix);
        bar->addWidget(menu);
        bar->addSpacing(10);
        bar->addWidget(new QLabel(QStringLiteral("项目类型："), tab));
        type = new ui::ComboBoxSn(tab);
        type->setObjectName(suffix == QLatin1String("1") ? QStringLiteral("comFylx") : QStringLiteral("comFylx2"));
        type->setMinimumWidth(110);
        bar->addWidget(type);
        bar->addSpacing(10);
        bar->addWidget(new QLabel(QStringLiteral("部门名称："), tab));
        dept = new ui::ComboBoxSn(tab);
        dept->setObjectName(suffix == QLatin1String("1") ? QStringLiteral("comDept") : QStringLiteral("comDept2"));
        dept->setMinimumWidth(110);
        bar->addWidget(dept);
        return bar;
    };

    // Pending entries.
    auto* tab1 = new QWidget(m_page);
    tab1->setObjectName(QStringLiteral("cxTab1"));
    auto* l1 = new QVBoxLayout(tab1);
    auto* tools1 = new QHBoxLayout;
    auto* bAddFy = addButton(tab1, tools1, QStringLiteral("btn_AddFy"), QStringLiteral("增加费用"));
    auto* bAddSr = addButton(tab1, tools1, QStringLiteral("btn_AddSr"), QStringLiteral("增加收入"));
    auto* bModi = addButton(tab1, tools1, QStringLiteral("btn_Modi"), QStringLiteral("修改"));
    auto* bDele = addButton(tab1, tools1, QStringLiteral("btn_Dele"), QStringLiteral("删除"));
    m_btnCheck = addButton(tab1, tools1, QStringLiteral("btn_Check"), QStringLiteral("审核"));
    auto* bCkdj = addButton(tab1, tools1, QStringLiteral("btn_Ckdj"), QStringLiteral("查看单据"));
    auto* bPrin = addButton(tab1, tools1, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    auto* bExport = addButton(tab1, tools1, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    auto* bExit = addButton(tab1, tools1, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    tools1->addStretch();
    l1->addLayout(tools1);
    auto* bar1 = filterBar(tab1, m_d11, m_d12, m_type1, m_dept1, QStringLiteral("1"));
    auto* bSearch1 = addButton(tab1, bar1, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"));
    bar1->addStretch();
    l1->addLayout(bar1);
    m_grid1 = entryGrid(tab1, QStringLiteral("cxGrid1View"), QStringLiteral("部门"));
    l1->addWidget(m_grid1, 1);
    m_page->addTab(tab1, QStringLiteral("费用及收入"));

    // Audited entries.
    auto* tab2 = new QWidget(m_page);
    tab2->setObjectName(QStringLiteral("cxTab2"));
    auto* l2 = new QVBoxLayout(tab2);
    auto* tools2 = new QHBoxLayout;
    m_btnUnChk = addButton(tab2, tools2, QStringLiteral("btn_UnChk"), QStringLiteral("取消审核"));
    auto* bCkdj2 = addButton(tab2, tools2, QStringLiteral("btn_Ckdj2"), QStringLiteral("查看单据"));
    auto* bPrin2 = addButton(tab2, tools2, QStringLiteral("btn_Prin2"), QStringLiteral("打印"));
    auto* bExport2 = addButton(tab2, tools2, QStringLiteral("btn_Export2"), QStringLiteral("导出"));
    auto* bExit2 = addButton(tab2, tools2, QStringLiteral("btn_Exit2"), QStringLiteral("退出"));
    tools2->addStretch();
    l2->addLayout(tools2);
    auto* bar2 = filterBar(tab2, m_d21, m_d22, m_type2, m_dept2, QStringLiteral("2"));
    auto* bSearch2 = addButton(tab2, bar2, QStringLiteral("btnSearch2"), QStringLiteral("查询(F2)"));
    m_rHzb = new QRadioButton(QStringLiteral("汇总表"), tab2);
    m_rHzb->setObjectName(QStringLiteral("rHzb"));
    m_rMxb = new QRadioButton(QStringLiteral("明细表"), tab2);
    m_rMxb->setObjectName(QStringLiteral("rMxb"));
    m_rMxb->setChecked(true);
    bar2->addSpacing(10);
    bar2->addWidget(m_rHzb);
    bar2->addWidget(m_rMxb);
    bar2->addStretch();
    l2->addLayout(bar2);
    m_grid2 = entryGrid(tab2, QStringLiteral("cxGrid2View"), QStringLiteral("部门名称"));
    l2->addWidget(m_grid2, 1);
    m_grid3 = new ui::DataGrid(tab2);
    m_grid3->setObjectName(QStringLiteral("cxGrid3View"));
    m_grid3->setColumns({
        {QStringLiteral("de_name"), QStringLiteral("部门名称"), QString(), true, 120, ui::Summary::Count},
        {QStringLiteral("fy_lx"), QStringLiteral("项目名称"), QString(), true, 120},
        {QStringLiteral("fyje"), QStringLiteral("总金额"), kMoney, true, 120, ui::Summary::Sum, true},
        {QStringLiteral("fy_note"), QStringLiteral("附加说明"), QString(), true, 240},
    });
    m_grid3->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid3->hide();
    l2->addWidget(m_grid3, 1);
    m_page->addTab(tab2, QStringLiteral("费用及收入统计"));

    m_pop1 = new QMenu(this);
    m_rChk = m_pop1->addAction(QStringLiteral("审核(&Z)"), this, [this] { run([this] { btn_CheckClick(); }); });
    m_rChk->setObjectName(QStringLiteral("btnRChk"));
    m_pop2 = new QMenu(this);
    m_rUnChk = m_pop2->addAction(QStringLiteral("取消审核(&Z)"), this, [this] { run([this] { btn_UnChkClick(); }); });
    m_rUnChk->setObjectName(QStringLiteral("btnRUnChk"));

    auto wire = [this](QPushButton* b, void (TF_Fyjsr::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { run([this, h] { (this->*h)(); }); });
    };
    wire(bAddFy, &TF_Fyjsr::btn_AddFyClick);
    wire(bAddSr, &TF_Fyjsr::btn_AddSrClick);
    wire(bModi, &TF_Fyjsr::btn_ModiClick);
    wire(bDele, &TF_Fyjsr::btn_DeleClick);
    wire(m_btnCheck, &TF_Fyjsr::btn_CheckClick);
    wire(bCkdj, &TF_Fyjsr::btn_CkdjClick);
    wire(bPrin, &TF_Fyjsr::btn_PrinClick);
    wire(bExport, &TF_Fyjsr::btn_ExportClick);
    wire(bSearch1, &TF_Fyjsr::btnSearch1Click);
    wire(m_btnUnChk, &TF_Fyjsr::btn_UnChkClick);
    wire(bCkdj2, &TF_Fyjsr::btn_CkdjClick);
    wire(bPrin2, &TF_Fyjsr::btn_PrinClick);
    wire(bExport2, &TF_Fyjsr::btn_ExportClick);
    wire(bSearch2, &TF_Fyjsr::btnSearch2Click);
    connect(bExit, &QPushButton::clicked, this, &QDialog::close);
    connect(bExit2, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grid1, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btn_ModiClick(); }); });
    connect(m_grid1->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (hasRows(pending()))
            m_pop1->exec(m_grid1->view()->viewport()->mapToGlobal(pos));
    });
    connect(m_grid2->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (hasRows(detail()))
            m_pop2->exec(m_grid2->view()->viewport()->mapToGlobal(pos));
    });
    connect(m_page, &QTabWidget::currentChanged, this, [this](int i) {
        if (!m_activating)
            run([this, i] { i == 0 ? btnSearch1Click() : btnSearch2Click(); });
    });
    connect(m_rHzb, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_activating)
            run([this, on] { setSummaryView(on); });
    });
    bindKey(Qt::Key_F2, [this] { m_page->currentIndex() == 0 ? btnSearch1Click() : btnSearch2Click(); });
}

db::DataSet& TF_Fyjsr::pending() const { return DM().Q(QStringLiteral("Q_Fysr2")); }
db::DataSet& TF_Fyjsr::detail() const { return DM().Q(QStringLiteral("Q_Fysr1")); }
db::DataSet& TF_Fyjsr::summary() const { return DM().Q(QStringLiteral("Q_DhxsHZ")); }

void TF_Fyjsr::formActivate()
{
    m_activating = true;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    m_d11->setDate(first);
    m_d12->setDate(today);
    m_d21->setDate(first);
    m_d22->setDate(today);
    fillFilters(*m_type1, *m_dept1);
    fillFilters(*m_type2, *m_dept2);
    m_page->setCurrentIndex(1);
    m_rMxb->setChecked(true);
    m_grid3->hide();
    m_grid2->show();
    m_activating = false;
    btnSearch2Click();
    // The role editor names this position "费用及收入审核".
    const bool may = checkQx(qx::rcgl, 14);
    m_btnCheck->setEnabled(may);
    m_btnUnChk->setEnabled(may);
    m_rChk->setEnabled(may);
    m_rUnChk->setEnabled(may);
}

bool TF_Fyjsr::formCloseQuery()
{
    m_grid1->setDataSet(nullptr);
    m_grid2->setDataSet(nullptr);
    m_grid3->setDataSet(nullptr);
    pending().close();
    detail().close();
    summary().close();
    return true;
}

QString TF_Fyjsr::filters(const ui::ComboBoxSn* type, const ui::ComboBoxSn* dept, QList<QVariant>& values) const
{
    QString sql;
    if (type->currentIndex() > 0) {
        sql += QStringLiteral(" and a.fy_lx=?");
        values << type->currentText();
    }
    if (dept->currentIndex() >= 0 && dept->currentSn() != QLatin1String("-1")) {
        sql += QStringLiteral(" and a.de_sn=?");
        values << dept->currentSn();
    }
    return sql;
}

void TF_Fyjsr::btnSearch1Click()
{
    QList<QVariant> v{m_d11->text(), m_d12->text() + QStringLiteral(" 23:59:59")};
    const QString sql = QStringLiteral("select a.*,b.u_name,c.de_name from jxc_yyfy a,jxc_user b,jxc_dept c "
                                       "where a.u_sn=b.u_sn and a.de_sn=c.de_sn and a.fy_chk='0' "
                                       "and a.fy_rq>=? and a.fy_rq<=?") +
                        filters(m_type1, m_dept1, v) + QStringLiteral(" order by a.id");
    openQuerySql(pending(), sql, positional(v));
    m_grid1->setDataSet(&pending());
}

void TF_Fyjsr::btnSearch2Click()
{
    QList<QVariant> v{m_d21->text(), m_d22->text() + QStringLiteral(" 23:59:59")};
    const QString audited = QStringLiteral(" a.fy_chk='1' and (a.fy_flag='1' or a.fy_flag='2') and a.fy_rq>=? and a.fy_rq<=?");
    if (summaryView()) {
        // The types are joined by name; one row per name, so a name stored twice in
        // the type list cannot count its entries twice.
        const QString sql = QStringLiteral("select c.de_name,a.fy_lx,sum(a.fy_je) as fyje,t.fy_note "
                                           "from jxc_yyfy a,jxc_dept c,(select fy_lx,min(id) as tid,max(fy_note) as fy_note "
                                           "from jxc_fylx group by fy_lx) t "
                                           "where a.fy_lx=t.fy_lx and a.de_sn=c.de_sn and") +
                            audited + filters(m_type2, m_dept2, v) +
                            QStringLiteral(" group by a.fy_lx,a.de_sn,c.de_name,t.fy_note order by min(t.tid),a.de_sn");
        openQuerySql(summary(), sql, positional(v));
        m_grid3->setDataSet(&summary());
        return;
    }
    const QString sql = QStringLiteral("select a.*,b.u_name,c.de_name from jxc_yyfy a,jxc_user b,jxc_dept c "
                                       "where a.u_sn=b.u_sn and a.de_sn=c.de_sn and") +
                        audited + filters(m_type2, m_dept2, v) + QStringLiteral(" order by a.id desc");
    openQuerySql(detail(), sql, positional(v));
    m_grid2->setDataSet(&detail());
}

bool TF_Fyjsr::summaryView() const { return m_rHzb->isChecked(); }

void TF_Fyjsr::setSummaryView(bool on)
{
    if (m_rHzb->isChecked() != on) {
        m_activating = true;
        (on ? m_rHzb : m_rMxb)->setChecked(true);
        m_activating = false;
    }
    m_grid3->setVisible(on);
    m_grid2->setVisible(!on);
    btnSearch2Click();
}

void TF_Fyjsr::showPage(int page)
{
    m_activating = true;
    m_page->setCurrentIndex(page);
    m_activating = false;
    page == 0 ? btnSearch1Click() : btnSearch2Click();
}

void TF_Fyjsr::setPeriodPreset(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    if (m_page->currentIndex() == 0) {
        m_d11->setDate(from);
        m_d12->setDate(to);
        btnSearch1Click();
    } else {
        m_d21->setDate(from);
        m_d22->setDate(to);
        btnSearch2Click();
    }
}

void TF_Fyjsr::reopenPending()
{
    if (pending().active()) {
        pending().requery();
        m_grid1->refresh();
    } else {
        btnSearch1Click();
    }
}

void TF_Fyjsr::addEntry(bool income)
{
    editMode = QStringLiteral("fy_add");
    if (income)
        ui::keptForm(F_Fyjsr_Add1)->showModal();
    else
        ui::keptForm(F_Fyjsr_Add)->showModal();
    // After a save the dialog leaves the new number in editMode.
    if (editMode != QLatin1String("fy_add") && !editMode.isEmpty() && isParaTrue(csShdj))
        fyjsr::checkFy(editMode);
    editMode.clear();
    reopenPending();
}

void TF_Fyjsr::btn_AddFyClick() { addEntry(false); }
void TF_Fyjsr::btn_AddSrClick() { addEntry(true); }

void TF_Fyjsr::btn_ModiClick()
{
    if (!hasRows(pending()))
        return;
    const QString flag = pending().fieldByName(QStringLiteral("fy_flag")).asString();
    if (flag != QLatin1String("1") && flag != QLatin1String("2"))
        return;
    editMode = QStringLiteral("fy_modi");
    if (flag == QLatin1String("1"))
        ui::keptForm(F_Fyjsr_Add)->showModal();
    else
        ui::keptForm(F_Fyjsr_Add1)->showModal();
    editMode.clear();
    m_grid1->refresh();
}

void TF_Fyjsr::btn_DeleClick()
{
    if (!hasRows(pending()))
        return;
    if (pending().fieldByName(QStringLiteral("fy_flag")).asString().isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除该信息吗！")))
        return;
    fyjsr::deleteFy(pending().fieldByName(QStringLiteral("gl_djh")).asString());
    reopenPending();
}

void TF_Fyjsr::btn_CheckClick()
{
    if (!hasRows(pending()))
        return;
    const QString djh = pending().fieldByName(QStringLiteral("gl_djh")).asString();
    if (!ui::askYesNo(QStringLiteral("您确定要审核当前信息吗！")))
        return;
    fyjsr::checkFy(djh);
    reopenPending();
}

void TF_Fyjsr::btn_UnChkClick()
{
    if (summaryView() || !hasRows(detail()))
        return;
    const QString flag = detail().fieldByName(QStringLiteral("fy_flag")).asString();
    if (flag != QLatin1String("1") && flag != QLatin1String("2"))
        return;
    const QString djh = detail().fieldByName(QStringLiteral("gl_djh")).asString();
    // A row another document's audit wrote shares its number with that document's own
    // cash-journal rows; it goes back with that document's un-audit, not here.
    if (!fyjsr::isEnteredNumber(djh)) {
        ui::showMsg(QStringLiteral("该信息由其他单据生成，不能在此取消审核！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要取消审核当前信息吗！")))
        return;
    fyjsr::unCheckFy(djh);
    btnSearch2Click();
}

bool TF_Fyjsr::setVoucherVars(report::Report& rep, qint64 id) const
{
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select a.*,b.u_name from jxc_yyfy a,jxc_user b where a.u_sn=b.u_sn and a.id=?1"));
    q.addParam(id);
    q.open();
    if (q.isEmpty())
        return false;
    const bool income = q.fieldByName(QStringLiteral("fy_sc")).asString() == QStringLiteral("收入");
    const double je = q.fieldByName(QStringLiteral("fy_je")).asFloat();
    const double amount = income ? je : -je;
    rep.clearVariables();
    rep.setVariable(QStringLiteral("bTitle"), companyJc + (income ? QStringLiteral("收款单") : QStringLiteral("付款单")));
    rep.setVariable(QStringLiteral("aname"), q.fieldByName(QStringLiteral("a_name")).asString());
    rep.setVariable(QStringLiteral("uname"), q.fieldByName(QStringLiteral("u_name")).asString());
    rep.setVariable(QStringLiteral("fymc"), q.fieldByName(QStringLiteral("fy_lx")).asString());
    rep.setVariable(QStringLiteral("fkfs"), QString());
    rep.setVariable(QStringLiteral("pnote"), q.fieldByName(QStringLiteral("fy_note")).asString());
    rep.setVariable(QStringLiteral("sf"), getCapMoney(db::numberToText(amount)));
    const auto cells = XjyhEntryForm::voucherCells(amount);
    for (auto it = cells.begin(); it != cells.end(); ++it)
        rep.setVariable(it.key(), it.value());
    return true;
}

void TF_Fyjsr::btn_CkdjClick()
{
    db::DataSet* ds = nullptr;
    if (m_page->currentIndex() == 0)
        ds = &pending();
    else if (!summaryView())
        ds = &detail();
    if (!ds || !hasRows(*ds))
        return;
    report::Report rep;
    report::Template t = cashVoucherLayout(QStringLiteral("[Date]"));
    t.title = windowTitle();
    rep.setTemplate(t);
    if (setVoucherVars(rep, ds->fieldByName(QStringLiteral("id")).asInteger()))
        rep.showPreview(this);
}

void TF_Fyjsr::btn_PrinClick()
{
    if (m_page->currentIndex() == 0) {
        if (hasRows(pending()))
            printList(this, pending(), QStringLiteral("待审核费用及收入明细表"), kEntryColumns, m_d11->text(), m_d12->text());
        return;
    }
    if (!summaryView()) {
        if (hasRows(detail()))
            printList(this, detail(), QStringLiteral("费用及收入明细表"), kEntryColumns, m_d21->text(), m_d22->text());
        return;
    }
    if (hasRows(summary()))
        printList(this, summary(), QStringLiteral("费用及收入统计表"),
                  {{QStringLiteral("类别名称"), QStringLiteral("fy_lx"), 16},
                   {QStringLiteral("总金额"), QStringLiteral("fyje"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true},
                   {QStringLiteral("部门名称"), QStringLiteral("de_name"), 14},
                   {QStringLiteral("附加说明"), QStringLiteral("fy_note"), 24}},
                  m_d21->text(), m_d22->text());
}

void TF_Fyjsr::btn_ExportClick()
{
    if (m_page->currentIndex() == 0) {
        if (hasRows(pending()))
            m_grid1->exportToExcel();
    } else if (summaryView()) {
        if (hasRows(summary()))
            m_grid3->exportToExcel();
    } else if (hasRows(detail())) {
        m_grid2->exportToExcel();
    }
}
