/*
 * Two-page register of cash and bank entries: the first page lists rows with xj_chk='0' for entry,
 * change, deletion and auditing, the second shows audited rows as a detail journal or as totals
 * per account. A search reads the page's filter boxes, builds SQL with bound values, opens it into
 * the matching dataset and hands that to its grid. Auditing, its reversal, deletion and balance
 * recalculation are passed to the cash functions, after which the affected list is read again. The
 * entry dialogs share editMode with this form, so it is set before a dialog is shown and cleared
 * once it closes.
 */
#include "accounts/tf_xjyh.h"
#include "accounts/cash_post.h"
#include "accounts/grid_formats.h"
#include "accounts/list_print.h"
#include "accounts/tf_xjyh_ck.h"
#include "accounts/tf_xjyh_jk.h"
#include "accounts/tf_xjyh_zz.h"
#include "accounts/tf_yhzh.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TF_Xjyh* F_Xjyh = nullptr;

namespace {
// Serves both as the entry given to the account boxes and as the marker that filters() and
// btn_CxjsClick() compare the chosen text with, so the display and the test must keep using this
// one constant.
const QString kAll = QStringLiteral("全部账户");
// The grid's money format stands in for "￥,0.00;-￥,0.00".
using acctfmt::kMoney;
// Names the four things the key box searches, which match the four columns tested in filters();
// change the two together.
const QString kHint = QStringLiteral("单据号、单据类型、往来单位、备注信息进行查询");

const RegisterPagesSpec kCashPages{QStringLiteral("TF_Xjyh"), QStringLiteral("现金银行"), QStringLiteral("Q_Xjyh2"),
                              QStringLiteral("Q_Dhxssp"), QStringLiteral("Q_Xjyh1"), false, 0};

// Builds the journal layout shared by both pages. balanceShown switches the xj_ljje column on and
// also picks its title. That column has no footer sum because running balances do not add up:
// amounts of 100 and 50 give balances of 100 and 150, and a total of 250 would mean nothing.
ui::DataGrid* journalGrid(QWidget* parent, const QString& name, bool balanceShown)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(name);
    g->setColumns({
        {QStringLiteral("xj_rq"), QStringLiteral("日期"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("gl_djh"), QStringLiteral("单据号"), QString(), true, 130},
        {QStringLiteral("xj_dlx"), QStringLiteral("单据类型")},
        {QStringLiteral("xj_je"), QStringLiteral("发生金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("xj_ljje"), balanceShown ? QStringLiteral("累计余额") : QStringLiteral("期末余额"), kMoney,
         balanceShown, 0, ui::Summary::None, true},
        {QStringLiteral("xj_kmmc"), QStringLiteral("账户名称")},
        {QStringLiteral("ghs_name"), QStringLiteral("往来单位")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {QStringLiteral("xj_note"), QStringLiteral("备注")},
    });
    return g;
}
} // namespace

TF_Xjyh::TF_Xjyh(QWidget* parent) : RegisterPagesForm(kCashPages, parent)
{
    // The account and search-text filters of a page.
    auto filterBar = [this](int i) {
        // page(i) must already exist, so each call of this lambda has to follow the addPage() for
        // the same index.
        QWidget* tab = page(i);
        QHBoxLayout* bar = addFilterBar();
        // Widget names count from 1 while the arrays count from 0: index 0 gives tKey1 and index 1
        // gives tKey2.
        const QString n = QString::number(i + 1);
        bar->addWidget(new QLabel(QStringLiteral("账户名称："), tab));
        m_acc[i] = new ui::ComboBoxSn(tab);
        m_acc[i]->setObjectName(i == 0 ? QStringLiteral("comYhzh") : QStringLiteral("comYhzh2"));
        bar->addWidget(m_acc[i]);
        bar->addSpacing(10);
        bar->addWidget(new QLabel(QStringLiteral("单号/单据类型等："), tab));
        m_key[i] = new QLineEdit(tab);
        m_key[i]->setObjectName(QStringLiteral("tKey") + n);
        m_key[i]->setToolTip(kHint);
        m_key[i]->setPlaceholderText(kHint);
        // the hint whole while the box is empty
        m_key[i]->setMinimumWidth(m_key[i]->fontMetrics().horizontalAdvance(kHint) + 16);
        ui::installCharFilter(m_key[i]);
        bar->addWidget(m_key[i], 1);
        endFilterBar(bar);
    };

    auto* tab1 = addPage(QStringLiteral("现金银行"),
                         {{QStringLiteral("btn_Chuk"), QStringLiteral("出款"), [this] { btn_ChukClick(); }},
                          {QStringLiteral("btn_Rukuan"), QStringLiteral("进款"), [this] { btn_RukuanClick(); }},
                          {QStringLiteral("btn_Yhzz"), QStringLiteral("银行转账"), [this] { btn_YhzzClick(); }},
                          {QStringLiteral("btn_Modi"), QStringLiteral("修改"), [this] { btn_ModiClick(); }},
                          {QStringLiteral("btn_Dele"), QStringLiteral("删除"), [this] { btn_DeleClick(); }},
                          {QStringLiteral("btn_Check"), QStringLiteral("审核"), [this] { btn_CheckClick(); }},
                          {QStringLiteral("btn_Qcjz"), QStringLiteral("期初建账"), [this] { btn_QcjzClick(); }},
                          {QStringLiteral("btn_Export0"), QStringLiteral("导出"), [this] { btn_Export0Click(); }},
                          {QStringLiteral("btn_Prin"), QStringLiteral("打印"), [this] { btn_PrinClick(); }},
                          {QStringLiteral("btn_Exit"), QStringLiteral("退出"), {}}});
    filterBar(0);
    // The pending journal hides the balance column; only the audited page shows it.
    setPendingGrid(journalGrid(tab1, QStringLiteral("cxGrid2View"), false));

    auto* tab2 = addPage(QStringLiteral("现金银行统计"),
                         {{QStringLiteral("btn_Cxjs"), QStringLiteral("重新计算"), [this] { btn_CxjsClick(); }},
                          {QStringLiteral("btn_UnChk"), QStringLiteral("取消审核"), [this] { btn_UnChkClick(); }},
                          {QStringLiteral("btn_Export"), QStringLiteral("导出"), [this] { btn_ExportClick(); }},
                          {QStringLiteral("btn_Prin2"), QStringLiteral("打印"), [this] { btn_Prin2Click(); }},
                          {QStringLiteral("btn_Exit2"), QStringLiteral("退出"), {}}});
    filterBar(1);
    // Two grids live on the second page, one for single rows and one for totals per account.
    // summaryView() decides which of them, and which dataset, the handlers below work on.
    auto* detailGrid = journalGrid(tab2, QStringLiteral("cxGrid3View"), true);
    auto* summaryGrid = new ui::DataGrid(tab2);
    summaryGrid->setObjectName(QStringLiteral("cxGrid1View"));
    summaryGrid->setColumns({
        {QStringLiteral("xj_kmmc"), QStringLiteral("账户名称"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("sfje"), QStringLiteral("发生金额"), kMoney, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ljje"), QStringLiteral("累计余额"), kMoney, true, 0, ui::Summary::Sum, true},
    });
    setAuditedGrids(detailGrid, summaryGrid);
}

// Clears the key boxes and refills the account boxes from jxc_yhzh, so accounts added since the
// last fill become selectable. The date fields are not touched here.
void TF_Xjyh::resetFilters()
{
    for (int i = 0; i < 2; ++i) {
        m_key[i]->clear();
        fillCxComboBoxSn(*m_acc[i], QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"), kAll, QStringLiteral("id"),
                         QStringLiteral("yh_sn"));
        m_acc[i]->setCurrentIndex(0);
    }
}

// Returns the optional tail of a where clause and appends its values to the caller's list.
// Placeholders are matched by position, so the caller must already have put in the values for
// everything that precedes this text, and must add no placeholder after it without appending its
// value too. With no account chosen and a blank key both the text and the list stay unchanged.
QString TF_Xjyh::filters(const QString& account, const QString& key, QList<QVariant>& values)
{
    QString sql;
    if (account != kAll) {
        sql += QStringLiteral(" and xj_kmmc=? ");
        values << account;
    }
    // Trimming comes first so that a key of nothing but spaces counts as no filter.
    const QString t = replaceSqlChars(key.trimmed());
    if (!t.isEmpty()) {
        sql += QStringLiteral(" and (gl_djh like '%'||?||'%' escape '\\' or xj_dlx like '%'||?||'%' escape '\\' or ghs_name like '%'||?||'%' escape '\\' "
                              "or xj_note like '%'||?||'%' escape '\\') ");
        // One value per placeholder: the same key is bound four times, once for each column in the
        // or-group.
        values << likeKey(t) << likeKey(t) << likeKey(t) << likeKey(t);
    }
    return sql;
}

QString TF_Xjyh::pendingSql(const QString& account, const QString& key, const QString& from, const QString& to,
                            db::Params& ps)
{
    // The two dates come first because their placeholders do. With an account and a key set, the
    // final list is from, to, account, then the key four times, seven values in all.
    QList<QVariant> v{from, to};
    const QString sql = QStringLiteral("select * from jxc_xjyh where xj_chk='0' and xj_rq>=? and xj_rq<=? ") +
                        filters(account, key, v) + QStringLiteral(" order by id desc");
    ps = positional(v);
    return sql;
}

// Builds either the totals per account or the row-by-row journal of audited entries; both use the
// same period and filters.
QString TF_Xjyh::auditedSql(bool summary, const QString& account, const QString& key, const QString& from,
                            const QString& to, db::Params& ps)
{
    // Dates are compared as text here, and a value with a time sorts after the bare date. The
    // suffix keeps rows stamped during the last day inside the period.
    const QString end = to + QStringLiteral(" 23:59:59");
    if (summary) {
        // The balance is the account's last audited row up to the end of the period;
        // an account without movement in the period is not listed.
        QList<QVariant> v{end, from, end};
        // The balance subquery stands before the where clause in the text, so its end date is the
        // first value bound. It ignores both the start date and the key filter. Say an account has
        // 100 on 1 May with balance 100, and 50 on 10 May with balance 150: a period of 5 to 31
        // May shows an amount of 50 and a balance of 150. A key narrows the amount to matching
        // rows but leaves the balance whole.
        const QString sql = QStringLiteral("select j.xj_kmmc,sum(j.xj_je) as sfje,"
                                           "(select x.xj_ljje from jxc_xjyh x where x.xj_chk='1' and x.xj_kmmc=j.xj_kmmc "
                                           "and x.xj_rq<=? order by x.xj_rq desc,x.id desc limit 1) as ljje "
                                           "from jxc_xjyh j where j.xj_chk='1' and j.xj_rq>=? and j.xj_rq<=? ") +
                            filters(account, key, v) + QStringLiteral(" group by j.xj_kmmc order by j.xj_kmmc");
        ps = positional(v);
        return sql;
    }
    QList<QVariant> v{from, end};
    // Rows are grouped by account and then run in date and id order, the same order the summary's
    // subquery reverses to find the last balance. Keep the two in step, or the last row listed and
    // the summary balance may differ for entries with equal dates.
    const QString sql = QStringLiteral("select * from jxc_xjyh where xj_chk='1' and xj_rq>=? and xj_rq<=? ") +
                        filters(account, key, v) + QStringLiteral(" order by xj_kmmc,xj_rq,id");
    ps = positional(v);
    return sql;
}

void TF_Xjyh::btnSearch1Click()
{
    db::Params ps;
    const QString sql = pendingSql(m_acc[0]->currentText(), m_key[0]->text(), tdate11()->text(), tdate12()->text(), ps);
    openQuerySql(pending(), sql, ps);
    m_pendingGrid->setDataSet(&pending());
}

void TF_Xjyh::btnSearch2Click()
{
    db::Params ps;
    // Read once, so that the SQL, the dataset and the grid all belong to the same view.
    const bool sum = summaryView();
    const QString sql = auditedSql(sum, m_acc[1]->currentText(), m_key[1]->text(), tdate21()->text(), tdate22()->text(), ps);
    openQuerySql(sum ? summary() : detail(), sql, ps);
    if (sum)
        m_summaryGrid->setDataSet(&summary());
    else
        m_detailGrid->setDataSet(&detail());
}

// Runs an entry dialog for a new document and, if the csShdj parameter is on, audits the saved
// document straight away. editMode carries data both ways: "add" goes in, and a value still equal
// to "add" afterwards means nothing was saved, so no audit follows.
void TF_Xjyh::newEntry(ui::BaseForm* dialog)
{
    editMode = QStringLiteral("add");
    dialog->showModal();
    m_pendingGrid->refresh();
    // After a save the dialog leaves the new number in editMode.
    if (editMode != QLatin1String("add") && isParaTrue(csShdj))
        checkDj(editMode);
    editMode.clear();
}

void TF_Xjyh::btn_ChukClick() { newEntry(ui::keptForm(F_Xjyh_Ck)); }
void TF_Xjyh::btn_RukuanClick() { newEntry(ui::keptForm(F_Xjyh_Jk)); }
void TF_Xjyh::btn_YhzzClick() { newEntry(ui::keptForm(F_Xjyh_Zz)); }

// The first two letters of the document number tell the kind of entry, and upper-casing makes xc
// and XC equal. A number that is empty or shorter gives a shorter prefix, which matches none of
// the kinds tested by the callers.
QString TF_Xjyh::focusedPrefix(db::DataSet& ds) const
{
    return ds.fieldByName(QStringLiteral("gl_djh")).asString().left(2).toUpper();
}

void TF_Xjyh::btn_ModiClick()
{
    if (!hasRows(pending()))
        return;
    const QString prefix = focusedPrefix(pending());
    // XC opens the Ck dialog and XJ the Jk dialog. Other kinds, including the XZ transfers that
    // btn_UnChkClick() accepts, cannot be changed from here.
    if (prefix != QLatin1String("XC") && prefix != QLatin1String("XJ")) {
        ui::showMsg(QStringLiteral("只能修改出款和入款信息！"));
        return;
    }
    editMode = QStringLiteral("modi");
    if (prefix == QLatin1String("XC"))
        ui::keptForm(F_Xjyh_Ck)->showModal();
    else
        ui::keptForm(F_Xjyh_Jk)->showModal();
    editMode.clear();
    m_pendingGrid->refresh();
}

void TF_Xjyh::btn_DeleClick()
{
    if (!hasRows(pending()))
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除该信息吗！")))
        return;
    // An entry audited since the list was read is left alone: its rows carry balances.
    const QString djh = pending().fieldByName(QStringLiteral("gl_djh")).asString();
    // The count is asked of the table, not of the list on screen, which may be out of date. Any
    // answer other than "0" skips the deletion.
    if (getSqlValue(QStringLiteral("select count(*) from jxc_xjyh where gl_djh=?1 and xj_chk='1'"), {{QString(), djh}}) ==
        QLatin1String("0"))
        cash::deleteDj(djh);
    // Runs even when the deletion was skipped, so an entry audited in the meantime drops out of
    // the pending list.
    btnSearch1Click();
}

void TF_Xjyh::btn_CheckClick()
{
    if (!hasRows(pending()))
        return;
    const QString djh = pending().fieldByName(QStringLiteral("gl_djh")).asString();
    if (ui::askYesNo(QStringLiteral("您确定要审核当前信息吗！")))
        checkDj(djh);
}

// Common path for the audit button and for automatic auditing after entry. An empty number is
// ignored.
void TF_Xjyh::checkDj(const QString& djh)
{
    if (djh.isEmpty())
        return;
    cash::checkDj(djh);
    // An entry can be added before any search was made, and then there is no open list to read
    // again.
    if (pending().active()) {
        pending().requery();
        m_pendingGrid->refresh();
    }
}

void TF_Xjyh::btn_UnChkClick()
{
    // Totals per account carry no gl_djh, so a single document can be picked only in the detail
    // view.
    if (summaryView() || !detail().active() || detail().isEmpty())
        return;
    const QString prefix = focusedPrefix(detail());
    if (prefix != QLatin1String("XC") && prefix != QLatin1String("XJ") && prefix != QLatin1String("XZ")) {
        ui::showMsg(QStringLiteral("只能取消审核出款、入款和转账信息！"));
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您确定要取消审核当前信息吗！")))
        return;
    cash::unCheckDj(detail().fieldByName(QStringLiteral("gl_djh")).asString());
    btnSearch2Click();
}

void TF_Xjyh::btn_CxjsClick()
{
    // Account and start date are copied before the question, so the values named in the prompt are
    // the ones recalculated.
    const QString account = m_acc[1]->currentText();
    const QString from = tdate21()->text();
    if (!ui::askDestroying(QStringLiteral("当前账户：") + account + QStringLiteral("，") + QStringLiteral("开始计算日期：") + from +
                      QStringLiteral("\r\n\r\n重新计算可能会修改期末金额，\r\n\r\n并且不可恢复。现在是否重新计算？")))
        return;
    // The all-accounts entry is expanded to the list of account names; otherwise the list holds
    // just the chosen one. Only the page's start date is passed on: its end date does not limit
    // the recalculation.
    cash::recompute(account == kAll ? cash::accountNames() : QStringList{account}, from);
    ui::showMsg(QStringLiteral("重新计算完成！"));
    btnSearch2Click();
}

// The pending list is searched again after the account dialog closes, but only if it was open
// before; otherwise it would appear without a search having been asked for.
void TF_Xjyh::btn_QcjzClick()
{
    ui::keptForm(F_Yhzh)->showModal();
    if (pending().active()) {
        btnSearch1Click();
    }
}

void TF_Xjyh::btn_Export0Click()
{
    if (pending().active() && !pending().isEmpty())
        m_pendingGrid->exportToExcel();
}

void TF_Xjyh::btn_ExportClick()
{
    // Each view tests its own dataset, since btnSearch2Click() opens only the one in view and the
    // other may be closed or empty.
    if (summaryView()) {
        if (summary().active() && !summary().isEmpty())
            m_summaryGrid->exportToExcel();
    } else if (detail().active() && !detail().isEmpty()) {
        m_detailGrid->exportToExcel();
    }
}

void TF_Xjyh::btn_PrinClick()
{
    if (!pending().active() || pending().isEmpty())
        return;
    previewAmountList(this, pending(), QStringLiteral("待审核现金银行明细表"),
              {{QStringLiteral("日期"), QStringLiteral("xj_rq"), 12},
               {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 16},
               {QStringLiteral("单据类型"), QStringLiteral("xj_dlx"), 14},
               {QStringLiteral("备注"), QStringLiteral("xj_note"), 20},
               {QStringLiteral("金额"), QStringLiteral("xj_je"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true},
               {QStringLiteral("经办人"), QStringLiteral("u_name"), 10},
               {QStringLiteral("往来单位"), QStringLiteral("ghs_name"), 16},
               {QStringLiteral("账户名称"), QStringLiteral("xj_kmmc"), 12}},
              tdate11()->text(), tdate12()->text(), true);
}

void TF_Xjyh::btn_Prin2Click()
{
    // The printout follows the view on screen: totals per account here, the journal below. Field
    // names must match the query behind the view; sfje and ljje exist only as aliases in the
    // summary SQL.
    if (summaryView()) {
        if (!summary().active() || summary().isEmpty())
            return;
        previewAmountList(this, summary(), QStringLiteral("现金及银行存款"),
                  {{QStringLiteral("账户名称"), QStringLiteral("xj_kmmc"), 20},
                   {QStringLiteral("发生金额"), QStringLiteral("sfje"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true},
                   {QStringLiteral("累计余额"), QStringLiteral("ljje"), 14, QStringLiteral("right"), QStringLiteral("0.00"), true}},
                  tdate21()->text(), tdate22()->text(), false);
        return;
    }
    if (!detail().active() || detail().isEmpty())
        return;
    previewAmountList(this, detail(), QStringLiteral("现金银行明细表"),
              {{QStringLiteral("日期"), QStringLiteral("xj_rq"), 12},
               {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 16},
               {QStringLiteral("单据类型"), QStringLiteral("xj_dlx"), 14},
               {QStringLiteral("备注"), QStringLiteral("xj_note"), 20},
               {QStringLiteral("发生金额"), QStringLiteral("xj_je"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true},
               {QStringLiteral("往来单位"), QStringLiteral("ghs_name"), 16},
               {QStringLiteral("账户名称"), QStringLiteral("xj_kmmc"), 12},
               {QStringLiteral("累计余额"), QStringLiteral("xj_ljje"), 12, QStringLiteral("right"), QStringLiteral("0.00")}},
              tdate21()->text(), tdate22()->text(), true);
}
