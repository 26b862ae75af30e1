// The pending and query tabs of the stock-take window.
#include "inventory/stockwin_common.h"
#include "inventory/tf_kcpd.h"
#include "inventory/stock_doc_common.h"
#include "inventory/kcdb_common.h"
#include "inventory/kcpd_post.h"
#include "inventory/tf_kcpd_add.h"
#include "inventory/tf_kcpd_sele.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using kcdbui::addButton;
using kcdbui::makeGrid;

using dmq::p;
using dmq::q;

using stockwin::kNum;

using stockdoc::rowDjh;

// The lines of a sheet with their goods and difference, newest first.
void openSheetLines(db::DataSet& ds, const QString& djh)
{
    // The difference is count minus recorded stock, so 8 counted against 10 gives -2 and a
    // shortage is negative. The left join keeps a line whose goods record no longer exists.
    openQuerySql(ds,
                 QStringLiteral("select a.*,a.pd_sl-a.kc_sl as cysl,b.g_name,b.g_jm,b.dw_name,b.gg_name,b.color_name "
                                "from jxc_kcpdsp a left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id desc"),
                 {p(djh)});
}

// Headers of one status with their warehouse name and difference; the caller adds
// its conditions and order.
QString headerSelect(int status)
{
    // Status 0 is a pending sheet and 1 an audited one. The text ends in an open where clause, so
    // callers append conditions starting with "and". The left join keeps a sheet whose warehouse
    // record is gone, with no name.
    return QStringLiteral("select a.*,a.pd_sl-a.kc_sl as cysl,b.ck_name from jxc_kcpd a left join jxc_ckxx b "
                          "on a.ck_sn=b.ck_sn where a.pd_status=%1")
        .arg(status);
}

// The auditor and audit date are put in before the note, so the wide note column stays last in
// both lists.
QList<ui::ColumnSpec> headerColumns(bool audited)
{
    QList<ui::ColumnSpec> cols = {
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 120, ui::Summary::Count},
        {QStringLiteral("pd_rq"), QStringLiteral("盘点日期"), QString(), true, 80},
        {QStringLiteral("pd_sl"), QStringLiteral("盘点数量"), kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("kc_sl"), QStringLiteral("库存数量"), kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("cysl"), QStringLiteral("差异数量"), kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
    };
    if (audited)
        cols += QList<ui::ColumnSpec>{{QStringLiteral("pd_checker"), QStringLiteral("审核人")},
                                      {QStringLiteral("pd_chkrq"), QStringLiteral("审核日期")}};
    cols.append({QStringLiteral("pd_note"), QStringLiteral("备注"), QString(), true, 200});
    return cols;
}

// The count date of a sheet, "" when it is gone.
QString sheetDate(const QString& djh)
{
    // Both audit gates take this date as an argument, read fresh from the header table rather than
    // from a list row.
    return getSqlValue(QStringLiteral("select pd_rq from jxc_kcpd where gl_djh=?1 order by id limit 1"), {p(djh)});
}

} // namespace

// Builds the spec, creates the shared pending tab from it and then attaches the stock-take rules.
// The query names given here have to match the ones the rules open, Q_Kcpd for headers and
// Q_Kcpdsp2 for lines.
QWidget* TF_Kcpd::buildPendingTab()
{
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);
    lay->setContentsMargins(0, 0, 0, 0);
    auto spec = stockdoc::pendingSpec(QStringLiteral("Q_Kcpd"), QStringLiteral("Q_Kcpdsp2"), QStringLiteral("盘点单"),
                                      QStringLiteral("单据编号："));
    spec.lineHeadCaption = QStringLiteral("单据号：");
    spec.auditAllQuestion = QStringLiteral("您的操作将审核当前所有未审核的单据，确认吗？\r\n\r\n（如需审核某个单据，请按右键！）");
    // With many sheets audited in one go, refusals are gathered rather than handled sheet by
    // sheet, as btnUnCheckClick does for the reverse operation.
    spec.collectAuditRefusals = true;
    spec.listMenu = {{docwin::ListAction::View, QStringLiteral("查看单据(&X)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Y)")},
                     {docwin::ListAction::Audit, QStringLiteral("审核单据(&Z)")}};
    spec.listColumns = headerColumns(false);
    spec.lineColumns = lineColumns();
    spec.reportTitle = QStringLiteral("待审核库存盘点单");
    spec.reportColumns = {
        {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18},
        {QStringLiteral("盘点日期"), QStringLiteral("pd_rq"), 12},
        {QStringLiteral("盘点数量"), QStringLiteral("pd_sl"), 11, QStringLiteral("right"), kNum, true},
        {QStringLiteral("库存数量"), QStringLiteral("kc_sl"), 11, QStringLiteral("right"), kNum, true},
        {QStringLiteral("差异数量"), QStringLiteral("cysl"), 11, QStringLiteral("right"), kNum, true},
        {QStringLiteral("备注"), QStringLiteral("pd_note"), 22},
        {QStringLiteral("操作员"), QStringLiteral("a_name"), 10}};
    // m_pending has to be assigned before installPendingRules, which writes into its rules.
    m_pending = new docwin::PendingTab(this, spec, tab);
    lay->addWidget(m_pending);
    m_pending->tchkKey->setObjectName(QStringLiteral("tdjh"));
    installPendingRules();
    return tab;
}

void TF_Kcpd::installPendingRules()
{
    // A reference, so the assignments below change the tab's own rules and not a copy.
    auto& r = m_pending->rules;
    r.search = [](const QString&, const QString& key) {
        // The key is ?1. The login's number is bound as ?2 only when the operator is tied to
        // warehouses, the same test that decides whether a second parameter is needed. likeKey
        // prepares the key for the escape '\' clause.
        Params ps{p(likeKey(key))};
        if (kcdbui::boundToWarehouses())
            ps.append(p(loginASn));
        openQuerySql(q("Q_Kcpd"),
                     headerSelect(0) + kcdbui::bindingCondition(QStringLiteral("b.ck_asn"), 2) +
                         QStringLiteral(" and a.gl_djh like '%'||?1||'%' escape '\\' order by a.id desc"),
                     ps);
    };
    r.openLines = [](const QString& djh) { openSheetLines(q("Q_Kcpdsp2"), djh); };
    // A sheet whose goods moved on a later day than its count date stays pending.
    r.auditGate = [](const QString& djh) {
        // getPdMsg returns an empty text when nothing stands in the way, while the tab expects
        // "ok", so the empty case is translated.
        const QString refusal = kcpd::getPdMsg(djh, sheetDate(djh));
        return refusal.isEmpty() ? QStringLiteral("ok") : refusal;
    };
    r.auditQuiet = [](const QString& djh) {
        kcpd::checkDj(djh);
        return true;
    };
    // Supplies the header and line tables with their status and date columns, plus updatePdsl for
    // the totals. The assignments after this call must stay after it, so that they win wherever
    // both set the same rule.
    stockdoc::installDocumentRules(
        r,
        [](const QString&) {
            return stockdoc::Tables{QStringLiteral("jxc_kcpd"), QStringLiteral("jxc_kcpdsp"), QStringLiteral("pd_status"),
                                    QStringLiteral("pd_rq")};
        },
        QStringLiteral("Q_Kcpd"), QStringLiteral("pd_rq"), [](const QString& djh) { updatePdsl(djh); });
    // The header stores its totals, so they must be recomputed after lines change or the list
    // would show old figures.
    r.afterLinesChanged = [](const QString& djh) { updatePdsl(djh); };
    r.view = [this](const QString& djh) { showPreview(djh); };
    r.addLines = [this](const QString&) {
        // TF_Kcpd_Add picks its target from djKind: "kcpd_wsh" leads to the selected pending
        // sheet, "kcpd" to the entry draft. Opening the picker outside this wrapper could
        // therefore add lines to the wrong sheet.
        stockdoc::runOnPending([this] { ui::keptForm(F_Kcpd_Add, this)->showModal(); }, QStringLiteral("kcpd_wsh"),
                               QStringLiteral("kcpd"));
    };
    r.modifyLine = [this](const QString&) {
        // Editing also passes an edit mode and the line query, since the dialog works on an
        // existing line of the pending sheet rather than on new goods.
        stockdoc::runOnPending([this] { ui::keptForm(F_Kcpd_Sele, this)->showModal(); }, QStringLiteral("kcpd_wsh"),
                               QStringLiteral("kcpd"), QStringLiteral("kcpd_modi2"), QStringLiteral("Q_Kcpdsp2"));
    };
}

void TF_Kcpd::updatePdsl(const QString& djh)
{
    // Without a selected sheet there is no header to update.
    if (djh.isEmpty())
        return;
    // Sums come from the lines and not from adding changes, so repeating the call does no harm.
    // Lines counted 3 and 5 against stocks 4 and 5 give 8 and 9, which the list shows as a
    // difference of -1. A sheet left without lines gets 0 instead of null.
    execSql(QStringLiteral("update jxc_kcpd set pd_sl=(select coalesce(sum(pd_sl),0) from jxc_kcpdsp where gl_djh=?1),"
                           "kc_sl=(select coalesce(sum(kc_sl),0) from jxc_kcpdsp where gl_djh=?1) where gl_djh=?1"),
            {p(djh)});
}

void TF_Kcpd::btnSearch2Click() { m_pending->search(); }
// TF_Kcpd_Add::btnOKClick calls this after saving goods to a pending sheet, so the new lines
// appear.
void TF_Kcpd::setKcpdList() { m_pending->setShspList(); }
void TF_Kcpd::btnViewClick() { m_pending->showDocument(); }
void TF_Kcpd::btnDeleDjClick() { m_pending->deleteDocument(); }

// ---------------------------------------------------------------- query tab

QWidget* TF_Kcpd::buildQueryTab()
{
    // Lays out the search row, the buttons and two stacked views, then connects them. View 0 shows
    // sheets with the lines of the current one below, view 1 shows lines across sheets; m_view
    // tells the shared handlers which one to use.
    auto* tab = new QWidget(this);
    auto* lay = new QVBoxLayout(tab);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("查询日期："), tab));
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
    m_keyLabel = new QLabel(QStringLiteral("单据编号信息："), tab);
    tools->addWidget(m_keyLabel);
    m_key = new QLineEdit(tab);
    m_key->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(m_key);
    tools->addWidget(m_key, 1);
    auto* group = new QButtonGroup(tab);
    const QStringList names = {QStringLiteral("单据表"), QStringLiteral("明细表")};
    // The loop index is the button id, the index into m_radio and the view number at once, so the
    // order of the captions must match the views.
    for (int i = 0; i < 2; ++i) {
        m_radio[i] = new QRadioButton(names[i], tab);
        group->addButton(m_radio[i], i);
        tools->addWidget(m_radio[i]);
    }
    m_radio[0]->setChecked(true);
    lay->addLayout(tools);
    auto* tools2 = new QHBoxLayout;
    auto* btnSearch = addButton(tab, tools2, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"));
    auto* btnView = addButton(tab, tools2, QStringLiteral("btnView1"), QStringLiteral("查看单据"));
    m_btnUnCheck = addButton(tab, tools2, QStringLiteral("btnUnCheck"), QStringLiteral("取消审核"));
    auto* btnPrin = addButton(tab, tools2, QStringLiteral("btnPrin1"), QStringLiteral("打印"));
    auto* btnExport = addButton(tab, tools2, QStringLiteral("btnExport1"), QStringLiteral("导出"));
    auto* btnExit = addButton(tab, tools2, QStringLiteral("btnExit1"), QStringLiteral("退出"));
    tools2->addStretch();
    lay->addLayout(tools2);

    // Pages are added in the order of the view numbers, because setView passes m_view straight to
    // setCurrentIndex.
    m_views = new QStackedWidget(tab);
    auto* page0 = new QWidget(m_views);
    auto* pl = new QVBoxLayout(page0);
    pl->setContentsMargins(0, 0, 0, 0);
    m_viewGrid[0] = makeGrid(page0, QStringLiteral("cxGridView1"), headerColumns(true));
    pl->addWidget(m_viewGrid[0], 3);
    pl->addWidget(new QLabel(QStringLiteral("单据详细信息："), page0));
    m_viewLines = makeGrid(page0, QStringLiteral("cxGridLines1"), lineColumns());
    pl->addWidget(m_viewLines, 2);
    m_views->addWidget(page0);
    // A separate copy, so the sheet view's line grid keeps the plain columns. Inserting at 1 and
    // then at 2 turns A, B, C into A, date, warehouse, B, C.
    QList<ui::ColumnSpec> mxCols = lineColumns();
    mxCols.insert(1, {QStringLiteral("pd_rq"), QStringLiteral("盘点日期"), QString(), true, 80});
    mxCols.insert(2, {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), QString(), true, 70});
    mxCols += QList<ui::ColumnSpec>{{QStringLiteral("a_name"), QStringLiteral("操作员")},
                                    {QStringLiteral("pd_checker"), QStringLiteral("审核人")},
                                    {QStringLiteral("pd_chkrq"), QStringLiteral("审核日期")}};
    m_viewGrid[1] = makeGrid(m_views, QStringLiteral("cxGridView2"), mxCols);
    m_views->addWidget(m_viewGrid[1]);
    lay->addWidget(m_views, 1);

    // One menu serves both grids; its actions look at m_view to find the selected sheet.
    m_queryMenu = new QMenu(this);
    m_queryMenu->addAction(QStringLiteral("取消审核(&Z)"), this, [this] { run([this] { menuUnCheckClick(); }); });
    m_queryMenu->addAction(QStringLiteral("查看单据(&Y)"), this, [this] { run([this] { btnView1Click(); }); });
    for (ui::DataGrid* g : {m_viewGrid[0], m_viewGrid[1]}) {
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->view(), &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& pos) { m_queryMenu->exec(g->view()->viewport()->mapToGlobal(pos)); });
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView1Click(); }); });
    }
    // Only the sheet grid drives the lines below it. The line view has no dependent grid.
    connect(m_viewGrid[0], &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setDjbList(); }); });
    // idClicked fires on a user's click and not on setChecked, so setView can check the radio
    // button without calling itself again.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setView(id); }); });
    ui::setSearchBox(m_key, [this] { run([this] { btnSearch1Click(); }); });
    for (ui::DataGrid* g : {m_viewGrid[0], m_viewGrid[1]})
        g->setKeyBox(m_key, {QStringLiteral("gl_djh"), QStringLiteral("g_sptm"), QStringLiteral("g_sn")});
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    connect(btnView, &QPushButton::clicked, this, [this] { run([this] { btnView1Click(); }); });
    connect(m_btnUnCheck, &QPushButton::clicked, this, [this] { run([this] { btnUnCheckClick(); }); });
    connect(btnPrin, &QPushButton::clicked, this, [this] { run([this] { btnPrin1Click(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExport1Click(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    return tab;
}

void TF_Kcpd::showQueryTab()
{
    // Cleared first because setView ends with a search, which would otherwise still filter by the
    // old key.
    m_key->clear();
    setView(0);
}

void TF_Kcpd::setView(int view)
{
    // Any value but 1 becomes 0, which keeps m_view a valid index for the two-element radio and
    // grid arrays.
    m_view = view == 1 ? 1 : 0;
    m_radio[m_view]->setChecked(true);
    m_views->setCurrentIndex(m_view);
    m_keyLabel->setText(m_view == 0 ? QStringLiteral("单据编号信息：") : QStringLiteral("商品名称编号："));
    // Each view has its own query, so switching must search again to fill the grid that is now
    // visible.
    btnSearch1Click();
}

void TF_Kcpd::setPeriodPreset(int preset)
{
    // The dates must be set before the search, which reads them from the boxes.
    stockdoc::applyPeriodPreset(preset, m_date1, m_date2);
    btnSearch1Click();
}

void TF_Kcpd::btnSearch1Click()
{
    const QString key = likeKey(replaceSqlChars(m_key->text().trimmed()));
    // Dates are compared as text. The added time keeps sheets of the last day that carry a time of
    // day, which would sort after the bare date and drop out.
    Params ps{p(m_date1->text()), p(m_date2->text() + QStringLiteral(" 23:59:59")), p(key)};
    // The login's number becomes ?4 and is bound only for operators tied to warehouses; the 4
    // passed to bindingCondition in both queries depends on this position.
    if (kcdbui::boundToWarehouses())
        ps.append(p(loginASn));
    if (m_view == 0) {
        auto& d = q("Q_Kcpdcx");
        openQuerySql(d,
                     headerSelect(1) + kcdbui::bindingCondition(QStringLiteral("b.ck_asn"), 4) +
                         QStringLiteral(" and a.pd_rq>=?1 and a.pd_rq<=?2 and a.gl_djh like '%'||?3||'%' escape '\\' "
                                        "order by a.id desc"),
                     ps);
        m_viewGrid[0]->setDataSet(&d);
        // Called directly so that the lower grid follows the new result even when it is empty, in
        // which case the previous sheet's lines must go.
        setDjbList();
    } else {
        // Status, date and warehouse are on the header, so lines are joined to it and those
        // without a header drop out. The key matches the goods number, g_jm or the name here, not
        // the sheet number as in the other view.
        auto& d = q("Q_Kcpdcx2");
        openQuerySql(d,
                     QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,a.pd_sl-a.kc_sl as cysl,c.pd_rq,"
                                    "c.pd_checker,c.pd_chkrq,d.ck_name from jxc_kcpdsp a join jxc_kcpd c on a.gl_djh=c.gl_djh "
                                    "left join jxc_goods b on a.g_sn=b.g_sn left join jxc_ckxx d on c.ck_sn=d.ck_sn "
                                    "where c.pd_status=1") +
                         kcdbui::bindingCondition(QStringLiteral("d.ck_asn"), 4) +
                         QStringLiteral(" and c.pd_rq>=?1 and c.pd_rq<=?2 and (a.g_sn like '%'||?3||'%' escape '\\' or "
                                        "b.g_jm like '%'||?3||'%' escape '\\' or b.g_name like '%'||?3||'%' escape '\\') "
                                        "order by a.gl_djh desc,a.id"),
                     ps);
        m_viewGrid[1]->setDataSet(&d);
    }
}

void TF_Kcpd::setDjbList()
{
    auto& l = q("Q_Kcpdcx1");
    const QString djh = rowDjh(q("Q_Kcpdcx"));
    // With no current sheet the grid lets go of the data set before it is closed, so it is never
    // left showing a closed query.
    if (djh.isEmpty()) {
        m_viewLines->setDataSet(nullptr);
        l.close();
        return;
    }
    openSheetLines(l, djh);
    m_viewLines->setDataSet(&l);
}

void TF_Kcpd::btnView1Click()
{
    // Both queries carry gl_djh, so a selected line leads to its whole sheet. With no row selected
    // nothing opens.
    const QString djh = rowDjh(q(m_view == 0 ? "Q_Kcpdcx" : "Q_Kcpdcx2"));
    if (!djh.isEmpty())
        showPreview(djh);
}

void TF_Kcpd::btnExport1Click()
{
    auto& d = q(m_view == 0 ? "Q_Kcpdcx" : "Q_Kcpdcx2");
    // A query that hasn't been opened yet, or that found nothing, produces no export.
    if (d.active() && !d.isEmpty())
        m_viewGrid[m_view]->exportToExcel();
}

// Builds the column list for the current view and prints the rows of that view's query. The sheet
// list gets 8 columns, the line list 13: the same date, number, quantity and staff columns, plus
// five for the goods and the audit date, but no note.
void TF_Kcpd::btnPrin1Click()
{
    // The layout and setDataSet must use the same name, as it ties the template's fields to the
    // query.
    const QString set = QStringLiteral("frxDBDataset1");
    auto qty = [](const QString& caption, const QString& field) {
        return report::ListColumn{caption, field, 10, QStringLiteral("right"), kNum, true};
    };
    QList<report::ListColumn> cols = {{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18},
                                      {m_view == 0 ? QStringLiteral("盘点日期") : QStringLiteral("日期"),
                                       QStringLiteral("pd_rq"), 12}};
    if (m_view == 1)
        cols += QList<report::ListColumn>{{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                                          {QStringLiteral("商品名称"), QStringLiteral("g_name"), 22},
                                          {QStringLiteral("单位"), QStringLiteral("dw_name"), 7},
                                          {QStringLiteral("作者"), QStringLiteral("gg_name"), 10},
                                          {QStringLiteral("出版商"), QStringLiteral("color_name"), 12}};
    cols += QList<report::ListColumn>{qty(QStringLiteral("盘点数量"), QStringLiteral("pd_sl")),
                                      qty(QStringLiteral("库存数量"), QStringLiteral("kc_sl")),
                                      qty(QStringLiteral("差异数量"), QStringLiteral("cysl"))};
    if (m_view == 0)
        cols.append({QStringLiteral("备注"), QStringLiteral("pd_note"), 18});
    cols += QList<report::ListColumn>{{QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
                                      {QStringLiteral("审核人"), QStringLiteral("pd_checker"), 10}};
    if (m_view == 1)
        cols.append({QStringLiteral("审核日期"), QStringLiteral("pd_chkrq"), 12});
    report::Report rep;
    rep.setTemplate(report::makeListLayout(m_view == 0 ? QStringLiteral("库存盘点单据表") : QStringLiteral("库存盘点明细表"),
                                           cols, set, true, QStringLiteral("统计日期：[date1]至[date2]")));
    rep.setVariable(QStringLiteral("date1"), m_date1->text());
    rep.setVariable(QStringLiteral("date2"), m_date2->text());
    // Prints the result already loaded by the last search; nothing is queried again.
    rep.setDataSet(set, &q(m_view == 0 ? "Q_Kcpdcx" : "Q_Kcpdcx2"));
    rep.showPreview(this);
}

// Un-audits every listed sheet that passes its gate. A refused sheet stays audited and doesn't
// stop the others.
void TF_Kcpd::btnUnCheckClick()
{
    // The button's enabled state is the permission for this action, checked here as well because a
    // slot can be called without a click. menuUnCheckClick uses the same test.
    if (!m_btnUnCheck->isEnabled())
        return;
    // The line list repeats a sheet number on each of its lines, so the mass operation is limited
    // to the list with one row per sheet.
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    auto& d = q("Q_Kcpdcx");
    if (!d.active() || d.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前所有已审核的单据，确认吗？\r\n\r\n（如需取消审核某个单据，请按右键！）")))
        return;
    // Each un-audit changes the books the next gate reads: walk a copy of the list.
    QList<QPair<QString, QString>> sheets;
    // The search orders by id descending, so later sheets are taken back before earlier ones. The
    // date is copied with the number because the gate needs both.
    for (d.first(); !d.eof(); d.next())
        sheets.append({d.fieldByName(QStringLiteral("gl_djh")).asString(), d.fieldByName(QStringLiteral("pd_rq")).asString()});
    QString refusals;
    for (const auto& [djh, date] : sheets) {
        // The gate is asked right before its own un-audit and not for all sheets up front, so it
        // sees the effect of the sheets already taken back.
        const QString refusal = kcpd::getPdMsg2(djh, date);
        refusals += refusal;
        if (refusal.isEmpty())
            kcpd::unCheck(djh);
    }
    // The list is refreshed before the message appears, so the operator reads the refusals next to
    // the sheets that are still audited.
    btnSearch1Click();
    if (!refusals.isEmpty())
        ui::showMsg(refusals);
}

void TF_Kcpd::menuUnCheckClick()
{
    if (!m_btnUnCheck->isEnabled())
        return;
    // Works in both views. From a line it takes back the entire sheet that line belongs to, not
    // just the line.
    const QString djh = rowDjh(q(m_view == 0 ? "Q_Kcpdcx" : "Q_Kcpdcx2"));
    if (djh.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要取消审核当前选中的单据吗！")))
        return;
    unCheckOne(djh);
    // Runs after a refusal too, so the list shows the current state either way.
    btnSearch1Click();
}

bool TF_Kcpd::unCheckOne(const QString& djh)
{
    // The gate must come before unCheck, and its text is shown at once because a single sheet is
    // involved; the mass operation collects the texts instead.
    const QString refusal = kcpd::getPdMsg2(djh, sheetDate(djh));
    if (!refusal.isEmpty()) {
        ui::showMsg(refusal);
        return false;
    }
    kcpd::unCheck(djh);
    return true;
}
