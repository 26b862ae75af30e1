/*
 * Shows the register of expense and income entries on two pages and starts the actions on them.
 * The first page holds entries with fy_chk='0', which can be added, changed, deleted and audited;
 * the second holds audited ones, as single rows or summed by department and type, and can take an
 * audit back. Searches build their SQL from the page's dates and filters() and then attach the
 * data set to its grid. Actions work on the current row, leave deleting and auditing to the fyjsr
 * functions, and read the list again. The entry dialogs are driven through the global editMode,
 * which is set before they open and cleared afterwards.
 */
#include "accounts/tf_fyjsr.h"
#include "accounts/fyjsr_post.h"
#include "accounts/grid_formats.h"
#include "accounts/list_print.h"
#include "accounts/tf_fyjsr_add.h"
#include "accounts/tf_fyjsr_add1.h"
#include "accounts/xjyh_entry.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/value.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

TF_Fyjsr* F_Fyjsr = nullptr;

namespace {
// Captions of the entries that mean no filter. filters() does not compare these texts: it knows
// the type entry by index 0 and the department entry by its sn "-1", so the wording can change
// freely.
const QString kAllTypes = QStringLiteral("全部项目");
const QString kAllDepts = QStringLiteral("所有部门");
// The grid's money format stands in for "￥,0.00;-￥,0.00".
using acctfmt::kMoney;

const RegisterPagesSpec kFeePages{QStringLiteral("TF_Fyjsr"), QStringLiteral("费用及收入"), QStringLiteral("Q_Fysr2"),
                              QStringLiteral("Q_Fysr1"), QStringLiteral("Q_DhxsHZ"), true, 10};

// One column set serves the pending and the audited rows, because both queries select a.* plus
// u_name and de_name. A column added here needs its field in both queries.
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
    return g;
}

// Print columns for the pending list and the audited detail list alike; the summary has other
// fields and brings its own columns in btn_PrinClick().
const QList<report::ListColumn> kEntryColumns = {
    {QStringLiteral("日期"), QStringLiteral("fy_rq"), 12},
    {QStringLiteral("金额"), QStringLiteral("fy_je"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true},
    {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
    {QStringLiteral("备注"), QStringLiteral("fy_note"), 22},
    {QStringLiteral("操作员"), QStringLiteral("a_name"), 10},
    {QStringLiteral("部门"), QStringLiteral("de_name"), 12},
    {QStringLiteral("摘要"), QStringLiteral("fy_sc"), 8},
};
} // namespace

// Each page is built in a fixed order: addPage(), then its filter bar, then its grids, which take
// the new tab as parent.
TF_Fyjsr::TF_Fyjsr(QWidget* parent) : RegisterPagesForm(kFeePages, parent)
{
    // The type and department filters of a page.
    auto filterBar = [this](int i) {
        // page(i) has to exist already, and addFilterBar() takes no page number, so this runs
        // straight after the addPage() call of the same page.
        QWidget* tab = page(i);
        QHBoxLayout* bar = addFilterBar();
        // Both pages have the same filters; the suffix keeps the object names apart, comFylx on
        // the first and comFylx2 on the second.
        const QString n = i == 0 ? QString() : QStringLiteral("2");
        bar->addWidget(new QLabel(QStringLiteral("项目类型："), tab));
        m_type[i] = new ui::ComboBoxSn(tab);
        m_type[i]->setObjectName(QStringLiteral("comFylx") + n);
        m_type[i]->setMinimumWidth(110);
        bar->addWidget(m_type[i]);
        bar->addSpacing(10);
        bar->addWidget(new QLabel(QStringLiteral("部门名称："), tab));
        m_dept[i] = new ui::ComboBoxSn(tab);
        m_dept[i]->setObjectName(QStringLiteral("comDept") + n);
        m_dept[i]->setMinimumWidth(110);
        bar->addWidget(m_dept[i]);
        endFilterBar(bar);
    };

    auto* tab1 = addPage(QStringLiteral("费用及收入"),
                         {{QStringLiteral("btn_AddFy"), QStringLiteral("增加费用"), [this] { btn_AddFyClick(); }},
                          {QStringLiteral("btn_AddSr"), QStringLiteral("增加收入"), [this] { btn_AddSrClick(); }},
                          {QStringLiteral("btn_Modi"), QStringLiteral("修改"), [this] { btn_ModiClick(); }},
                          {QStringLiteral("btn_Dele"), QStringLiteral("删除"), [this] { btn_DeleClick(); }},
                          {QStringLiteral("btn_Check"), QStringLiteral("审核"), [this] { btn_CheckClick(); }},
                          {QStringLiteral("btn_Ckdj"), QStringLiteral("查看单据"), [this] { btn_CkdjClick(); }},
                          {QStringLiteral("btn_Prin"), QStringLiteral("打印"), [this] { btn_PrinClick(); }},
                          {QStringLiteral("btn_Export"), QStringLiteral("导出"), [this] { btn_ExportClick(); }},
                          {QStringLiteral("btn_Exit"), QStringLiteral("退出"), {}}});
    filterBar(0);
    setPendingGrid(entryGrid(tab1, QStringLiteral("cxGrid1View"), QStringLiteral("部门")));

    auto* tab2 = addPage(QStringLiteral("费用及收入统计"),
                         {{QStringLiteral("btn_UnChk"), QStringLiteral("取消审核"), [this] { btn_UnChkClick(); }},
                          {QStringLiteral("btn_Ckdj2"), QStringLiteral("查看单据"), [this] { btn_CkdjClick(); }},
                          {QStringLiteral("btn_Prin2"), QStringLiteral("打印"), [this] { btn_PrinClick(); }},
                          {QStringLiteral("btn_Export2"), QStringLiteral("导出"), [this] { btn_ExportClick(); }},
                          {QStringLiteral("btn_Exit2"), QStringLiteral("退出"), {}}});
    filterBar(1);
    auto* detailGrid = entryGrid(tab2, QStringLiteral("cxGrid2View"), QStringLiteral("部门名称"));
    auto* summaryGrid = new ui::DataGrid(tab2);
    summaryGrid->setObjectName(QStringLiteral("cxGrid3View"));
    summaryGrid->setColumns({
        {QStringLiteral("de_name"), QStringLiteral("部门名称"), QString(), true, 120, ui::Summary::Count},
        {QStringLiteral("fy_lx"), QStringLiteral("项目名称"), QString(), true, 120},
        {QStringLiteral("fyje"), QStringLiteral("总金额"), kMoney, true, 120, ui::Summary::Sum, true},
        {QStringLiteral("fy_note"), QStringLiteral("附加说明"), QString(), true, 240},
    });
    // Both grids belong to the second page; summaryView() decides which of them a search, print or
    // export uses.
    setAuditedGrids(detailGrid, summaryGrid);
}

// Refills the filters of both pages from the type and department tables, so added or renamed
// entries show up, and puts each back to its first entry.
void TF_Fyjsr::resetFilters()
{
    for (int i = 0; i < 2; ++i) {
        fillCxComboBoxSn(*m_type[i], QStringLiteral("jxc_fylx"), QStringLiteral("fy_lx"), kAllTypes,
                         QStringLiteral("id"), QStringLiteral("id"));
        // Departments need de_sn as their key, because filters() binds currentSn() against
        // a.de_sn. Types are filtered by their name instead.
        fillCxComboBoxSn(*m_dept[i], QStringLiteral("jxc_dept"), QStringLiteral("de_name"), kAllDepts,
                         QStringLiteral("id"), QStringLiteral("de_sn"));
        m_type[i]->setCurrentIndex(0);
        m_dept[i]->setCurrentIndex(0);
    }
}

// Returns the extra conditions and appends their values to the caller's list. The placeholders are
// positional, so the caller must already have put in its two dates and must place this text after
// them. With both filters set the values run: from, end, type, department.
QString TF_Fyjsr::filters(int page, QList<QVariant>& values) const
{
    const ui::ComboBoxSn* type = m_type[page];
    const ui::ComboBoxSn* dept = m_dept[page];
    QString sql;
    // Index 0 is the entry for all types and -1 means nothing is selected; neither adds a
    // condition.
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
    // The end date is extended to the last second of its day, since fy_rq is compared as text and
    // may carry a time: "2024-05-31 09:00:00" is greater than "2024-05-31".
    QList<QVariant> v{tdate11()->text(), tdate12()->text() + QStringLiteral(" 23:59:59")};
    // The joins are inner ones: an entry whose user or department is no longer in its table does
    // not appear in the list.
    const QString sql = QStringLiteral("select a.*,b.u_name,c.de_name from jxc_yyfy a,jxc_user b,jxc_dept c "
                                       "where a.u_sn=b.u_sn and a.de_sn=c.de_sn and a.fy_chk='0' "
                                       "and a.fy_rq>=? and a.fy_rq<=?") +
                        filters(0, v) + QStringLiteral(" order by a.id");
    openQuerySql(pending(), sql, positional(v));
    m_pendingGrid->setDataSet(&pending());
}

// Fills either the summary or the detail set, depending on the view. Both use the same audited
// condition, dates and filters, so switching the view changes the grouping and not the period.
void TF_Fyjsr::btnSearch2Click()
{
    QList<QVariant> v{tdate21()->text(), tdate22()->text() + QStringLiteral(" 23:59:59")};
    // Starts with a space and has no leading "and", because both statements end in "and" just
    // before it. The dates come first in it, matching the order of v.
    const QString audited = QStringLiteral(" a.fy_chk='1' and (a.fy_flag='1' or a.fy_flag='2') and a.fy_rq>=? and a.fy_rq<=?");
    if (summaryView()) {
        // The types are joined by name; one row per name, so a name stored twice in
        // the type list cannot count its entries twice.
        const QString sql = QStringLiteral("select c.de_name,a.fy_lx,sum(a.fy_je) as fyje,t.fy_note "
                                           "from jxc_yyfy a,jxc_dept c,(select fy_lx,min(id) as tid,max(fy_note) as fy_note "
                                           "from jxc_fylx group by fy_lx) t "
                                           "where a.fy_lx=t.fy_lx and a.de_sn=c.de_sn and") +
                            audited + filters(1, v) +
                            QStringLiteral(" group by a.fy_lx,a.de_sn,c.de_name,t.fy_note order by min(t.tid),a.de_sn");
        // Rows are grouped by department and type and follow the order of the type list through
        // min(t.tid). An entry whose type name is not in jxc_fylx finds no partner in t and is
        // left out of the sums, though the detail view lists it.
        openQuerySql(summary(), sql, positional(v));
        m_summaryGrid->setDataSet(&summary());
        return;
    }
    const QString sql = QStringLiteral("select a.*,b.u_name,c.de_name from jxc_yyfy a,jxc_user b,jxc_dept c "
                                       "where a.u_sn=b.u_sn and a.de_sn=c.de_sn and") +
                        audited + filters(1, v) + QStringLiteral(" order by a.id desc");
    openQuerySql(detail(), sql, positional(v));
    m_detailGrid->setDataSet(&detail());
}

// Once a search has run, the open set is read again without looking at the date and filter fields,
// so values typed but not yet searched have no effect. Only a set that was never opened goes
// through the search.
void TF_Fyjsr::reopenPending()
{
    if (pending().active()) {
        pending().requery();
        m_pendingGrid->refresh();
    } else {
        btnSearch1Click();
    }
}

void TF_Fyjsr::addEntry(bool income)
{
    // The dialog is told its task by this value and answers through the same variable: unchanged
    // or empty afterwards means nothing was saved, any other text is the number of the new entry.
    // With the parameter csShdj on, that entry is audited at once.
    editMode = QStringLiteral("fy_add");
    if (income)
        ui::keptForm(F_Fyjsr_Add1)->showModal();
    else
        ui::keptForm(F_Fyjsr_Add)->showModal();
    // After a save the dialog leaves the new number in editMode.
    if (editMode != QLatin1String("fy_add") && !editMode.isEmpty() && isParaTrue(csShdj))
        fyjsr::checkFy(editMode);
    // Cleared only after checkFy() has taken the number from it, so that no later dialog finds an
    // old number or mode.
    editMode.clear();
    // Runs after a cancelled dialog too, and after the automatic audit, so the list reflects what
    // was stored.
    reopenPending();
}

void TF_Fyjsr::btn_AddFyClick() { addEntry(false); }
void TF_Fyjsr::btn_AddSrClick() { addEntry(true); }

// Opens the dialog that matches the entry: fy_flag 1 is an expense and 2 an income, the same
// pairing of dialogs as in addEntry(). Rows with another flag have no dialog here and are left
// alone.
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
    m_pendingGrid->refresh();
}

// Rows with an empty fy_flag are passed over without a message. The entry is deleted by its number
// gl_djh, not by its id, and only after the question is confirmed.
void TF_Fyjsr::btn_DeleClick()
{
    if (!hasRows(pending()))
        return;
    if (pending().fieldByName(QStringLiteral("fy_flag")).asString().isEmpty())
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除该信息吗！")))
        return;
    fyjsr::deleteFy(pending().fieldByName(QStringLiteral("gl_djh")).asString());
    reopenPending();
}

void TF_Fyjsr::btn_CheckClick()
{
    if (!hasRows(pending()))
        return;
    // The number is read before the question is shown, so the audit applies to the row that was
    // current when the button was pressed.
    const QString djh = pending().fieldByName(QStringLiteral("gl_djh")).asString();
    if (!ui::askYesNo(QStringLiteral("您确定要审核当前信息吗！")))
        return;
    fyjsr::checkFy(djh);
    // The list holds only rows with fy_chk='0', so it is read again after the audit.
    reopenPending();
}

// Works on the detail view only: a summary row stands for a group of entries and has no single
// number to take back. The flag is tested first, then the origin of the number, and the user is
// asked only when both allow the step.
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
    // Runs the full search, not a requery as on the first page, so the dates and filters now in
    // the fields apply.
    btnSearch2Click();
}

// Fills the voucher's variables from the entry with that id, read anew from the database. Returns
// false when the entry or its user is not found; the report is then untouched and the caller shows
// no preview.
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
    // Expenses are stored negative and the voucher shows a positive sum: an expense of -250
    // becomes 250 under the title 付款单, an income of 250 stays 250 under 收款单. The amount in words
    // and the digit cells both use this value.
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
    // The map's keys are the variable names of the cells, so they go into the report as they are.
    for (auto it = cells.begin(); it != cells.end(); ++it)
        rep.setVariable(it.key(), it.value());
    return true;
}

// Serves the voucher buttons of both pages. In the summary view ds stays null and nothing happens,
// since a grouped row has no id to look up.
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
    // The list row only supplies the id, which both queries select through a.*; the printed values
    // come from setVoucherVars().
    if (setVoucherVars(rep, ds->fieldByName(QStringLiteral("id")).asInteger()))
        rep.showPreview(this);
}

// Prints the set that the last search loaded; no query runs here, and an empty set does nothing.
// The shown page and then the view choose the set, its title, its columns and the date fields
// passed along.
void TF_Fyjsr::btn_PrinClick()
{
    if (m_page->currentIndex() == 0) {
        if (hasRows(pending()))
            previewAmountList(this, pending(), QStringLiteral("待审核费用及收入明细表"), kEntryColumns, tdate11()->text(), tdate12()->text());
        return;
    }
    if (!summaryView()) {
        if (hasRows(detail()))
            previewAmountList(this, detail(), QStringLiteral("费用及收入明细表"), kEntryColumns, tdate21()->text(), tdate22()->text());
        return;
    }
    // Grouped rows have only type, sum, department and note, so kEntryColumns, with its date and
    // operator fields, would not fit them.
    if (hasRows(summary()))
        previewAmountList(this, summary(), QStringLiteral("费用及收入统计表"),
                  {{QStringLiteral("类别名称"), QStringLiteral("fy_lx"), 16},
                   {QStringLiteral("总金额"), QStringLiteral("fyje"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true},
                   {QStringLiteral("部门名称"), QStringLiteral("de_name"), 14},
                   {QStringLiteral("附加说明"), QStringLiteral("fy_note"), 24}},
                  tdate21()->text(), tdate22()->text());
}

// Chooses by page and view as printing does. The data set is only tested for rows; the export
// itself is made by the grid that shows it.
void TF_Fyjsr::btn_ExportClick()
{
    if (m_page->currentIndex() == 0) {
        if (hasRows(pending()))
            m_pendingGrid->exportToExcel();
    } else if (summaryView()) {
        if (hasRows(summary()))
            m_summaryGrid->exportToExcel();
    } else if (hasRows(detail())) {
        m_detailGrid->exportToExcel();
    }
}
