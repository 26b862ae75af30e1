// The pending and query tabs of the loss and overflow window.
#include "inventory/stockwin_common.h"
#include "inventory/tf_bsby.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_bsby_add.h"
#include "inventory/tf_bsby_cx.h"
#include "inventory/tf_bsby_sele.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"


namespace {

using dmq::p;
using dmq::q;

using stockwin::kNum;
// Compared for equality with the header note in querySql, so it must match the stored note
// character for character.
const QString kStockTakeLoss = QStringLiteral("盘点库存报损");

// One kind's pending headers for the pending list; ?1 the key, ?2 the bound operator.
QString pendingSelect(const bsby::Kind& k)
{
    // Both kinds give their date, kind and note the same aliases in the same order, which lets the
    // search join the two selects with union all. Status 0 selects reports not yet audited. The
    // key ?1 is used twice, so it finds a report by part of its number or of its note; the
    // backslash escape lets a key contain a literal percent sign or underscore.
    return QStringLiteral("select a.id,a.gl_djh,a.%1 as rq,'%2' as lx,a.ck_sn,a.u_sn,a.a_name,a.%3 as note,b.ck_name,c.u_name "
                          "from %4 a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn "
                          "where a.%5=0")
               .arg(k.dateCol, k.kindText, k.col("note"), k.header, k.col("status")) +
           kcdbui::bindingCondition(QStringLiteral("b.ck_asn"), 2) +
           QStringLiteral(" and (a.gl_djh like '%'||?1||'%' escape '\\' or a.%1 like '%'||?1||'%' escape '\\')").arg(k.col("note"));
}

// The header columns of the query tab's views.
QString headerFields(const bsby::Kind& k)
{
    // The aliases hide the kinds' different column names, so the grids and the print list use one
    // set of fields for both.
    return QStringLiteral("a.gl_djh,a.%1 as rq,a.%2 as note,a.%3 as checker,a.%4 as chkrq,a.a_name,a.ck_sn,a.u_sn,"
                          "b.ck_name,c.u_name")
        .arg(k.dateCol, k.col("note"), k.col("checker"), k.col("chkrq"));
}

QString headerJoins()
{
    // Left joins keep a report in the list when its warehouse or handler row is gone; the name is
    // then null.
    return QStringLiteral(" left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn ");
}

// Lines of audited reports with their header, goods, warehouse and handler.
QString queryLineSelect(const bsby::Kind& k)
{
    // The line's note is called dnote because note already belongs to the header. The join to the
    // header is an inner one, while goods are joined left, so a line whose goods row is gone still
    // appears.
    return QStringLiteral("select ") + headerFields(k) +
           QStringLiteral(",l.id as line_id,l.g_sn,l.%1_sl as sl,l.%1_dj as dj,l.%1_zje as zje,l.%1_note as dnote,"
                          "g.g_name,g.g_jm,g.gg_name,g.dw_name,g.color_name from %2 l join %3 a on a.gl_djh=l.gl_djh")
               .arg(k.k, k.lines, k.header) +
           headerJoins() + QStringLiteral("left join jxc_goods g on g.g_sn=l.g_sn ");
}

QList<ui::ColumnSpec> headerColumns(const bsby::Kind& k)
{
    // The note must stay the last column, because setQueryColumns drops it with removeLast for the
    // line views.
    const bool loss = k.isLoss();
    return {
        {QStringLiteral("gl_djh"), loss ? QStringLiteral("报损单号") : QStringLiteral("报溢单号"), QString(), true, 130,
         ui::Summary::Count},
        {QStringLiteral("rq"), loss ? QStringLiteral("报损日期") : QStringLiteral("报溢日期")},
        {QStringLiteral("ck_name"), QStringLiteral("仓库")},
        {QStringLiteral("u_name"), QStringLiteral("经办人")},
        {QStringLiteral("a_name"), QStringLiteral("操作员")},
        {QStringLiteral("checker"), QStringLiteral("审核人")},
        {QStringLiteral("chkrq"), QStringLiteral("审核日期")},
        {QStringLiteral("note"), QStringLiteral("备注"), QString(), true, 200},
    };
}

QString qtyCaption(const bsby::Kind& k) { return k.isLoss() ? QStringLiteral("报损数量") : QStringLiteral("报溢数量"); }

} // namespace

// ---------------------------------------------------------------- pending tab

void TF_Bsby::installPendingRules()
{
    auto& r = m_pending->rules;
    // The operator's code is appended just when the operator is bound to warehouses, to serve as
    // the ?2 of pendingSelect's binding condition. Numbered parameters let one list serve both
    // halves of the union. The outer select sorts the two kinds together, highest number first.
    r.search = [](const QString&, const QString& key) {
        Params ps{p(likeKey(key))};
        if (kcdbui::boundToWarehouses())
            ps.append(p(loginASn));
        openQuerySql(q("Q_Bsbysh"),
                     QStringLiteral("select * from (") + pendingSelect(bsby::loss()) + QStringLiteral(" union all ") +
                         pendingSelect(bsby::overflow()) + QStringLiteral(") order by gl_djh desc,id"),
                     ps);
    };
    r.openLines = [](const QString& djh) {
        openQuerySql(q("Q_Bsbysh2"), bsbyui::lineSelect(bsby::kindOf(djh)) + QStringLiteral("where a.gl_djh=?1 order by a.id"),
                     {p(djh)});
    };
    r.auditGate = [](const QString& djh) { return checkPdBeforeAudit(djh); };
    // The list mixes both kinds, so the number decides which audit routine runs.
    r.auditQuiet = [](const QString& djh) {
        bsby::kindOf(djh).isLoss() ? bsby::checkDJ(djh) : bsby::checkDJBy(djh);
        return true;
    };
    // The tables and columns are looked up for each number instead of being fixed here, since the
    // selected report may be of either kind.
    stockdoc::installDocumentRules(
        r,
        [](const QString& djh) {
            const bsby::Kind& k = bsby::kindOf(djh);
            return stockdoc::Tables{k.header, k.lines, k.col("status"), k.dateCol};
        },
        QStringLiteral("Q_Bsbysh"), QStringLiteral("rq"));
    r.view = [this](const QString& djh) { showPreview(djh); };
    // "bsby_sh" is the djKind value that TF_Bsby_Add::toPending tests for; with it the picked
    // goods go to the selected pending report and not to the draft.
    r.addLines = [this](const QString& djh) {
        stockdoc::runOnPending(
            [this, djh] {
                auto* add = ui::keptForm(F_Bsby_Add, this);
                add->setWindowTitle(QStringLiteral("增加商品(") + bsby::kindOf(djh).kindText + QStringLiteral(")"));
                add->showModal();
            },
            QStringLiteral("bsby_sh"), QStringLiteral("bsby"));
    };
    // The dialog edits a line of Q_Bsbysh2, the query that the openLines rule fills for the
    // selected report.
    r.modifyLine = [this](const QString&) {
        stockdoc::runOnPending([this] { ui::keptForm(F_Bsby_Sele, this)->showModal(); }, QStringLiteral("bsby_sh"),
                               QStringLiteral("bsby"), QStringLiteral("bsby_sh"), QStringLiteral("Q_Bsbysh2"));
    };
}

void TF_Bsby::setBsbyshList() { m_pending->setShspList(); }

void TF_Bsby::showPreview(const QString& djh)
{
    // The variables come from the stored header of the number, so the preview does not depend on
    // what the entry tab shows.
    report::Report rep;
    setPrinPara2(rep, djh);
    rep.showPreview(this);
}

// ---------------------------------------------------------------- query tab

int TF_Bsby::queryType() const { return m_type->currentIndex() == 1 ? 1 : 0; }

// Opened on the 17th, the period runs from the 1st to the 17th. The order matters: setView comes
// last because it starts the search, which needs the dates, the kind, the columns and the
// conditions in place.
void TF_Bsby::showQueryTab()
{
    const QDate t = QDate::currentDate();
    m_query.date1->setDate(QDate(t.year(), t.month(), 1));
    m_query.date2->setDate(t);
    {
        // Blocked so that resetting the box does not set off a search with the old conditions.
        const QSignalBlocker block(m_type);
        m_type->setCurrentIndex(0);
    }
    setQueryColumns();
    setCxConditions(QString(), QString(), QStringLiteral("0"));
    setView(0);
}

void TF_Bsby::setQueryType(int type)
{
    {
        // The box's own signal is held back, as the columns and the search are handled right
        // below.
        const QSignalBlocker block(m_type);
        m_type->setCurrentIndex(type);
    }
    setQueryColumns();
    btnSearch1Click();
}

// Must run whenever the kind changes, because captions such as the number, date and quantity name
// the kind.
void TF_Bsby::setQueryColumns()
{
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    const QString qty = qtyCaption(k);
    const QList<ui::ColumnSpec> hzCols = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("sl"), qty, kNum, true, 0, ui::Summary::Sum, true},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("g_sccs"), QStringLiteral("生产厂商")},
        {QStringLiteral("g_bz"), QStringLiteral("备注")},
    };
    QList<ui::ColumnSpec> mxCols = headerColumns(k);
    mxCols.removeLast();   // the line's note stands for the header's
    // The header columns already count on the report number, so a count among the line columns is
    // switched off; sums stay.
    for (ui::ColumnSpec c : bsbyui::lineColumns(qty)) {
        if (c.summary == ui::Summary::Count)
            c.summary = ui::Summary::None;
        mxCols.append(c);
    }
    m_query.grid[0]->setColumns(headerColumns(k));
    m_query.lines[0]->setColumns(bsbyui::lineColumns(qty));
    m_query.grid[1]->setColumns(hzCols);
    m_query.lines[1]->setColumns(mxCols);
    m_query.grid[2]->setColumns(mxCols);
    // Comes after the setColumns calls, which give the grids new columns.
    setPriceColumns();
}

void TF_Bsby::setView(int view)
{
    m_query.setView(view);
    btnSearch1Click();
}

void TF_Bsby::setPeriodPreset(int preset)
{
    m_query.setPeriodPreset(preset);
    btnSearch1Click();
}

// Just stores the conditions; showQueryTab and btnCxClick start the search afterwards. Any flag
// other than "1" is kept as "0".
void TF_Bsby::setCxConditions(const QString& ckSn, const QString& uSn, const QString& pdFlag)
{
    auto cond = [](const QString& s) { return s == QLatin1String("-1") ? QString() : s; };
    m_cxCk = cond(ckSn);
    m_cxUser = cond(uSn);
    m_cxPd = pdFlag == QLatin1String("1") ? pdFlag : QStringLiteral("0");
}

void TF_Bsby::btnCxClick()
{
    // Emptied first, so a result left by another dialog is not taken for a confirmation.
    dlgResult.clear();
    auto* cx = ui::keptForm(F_Bsby_Cx, this);
    cx->showModal();
    if (!dlgResult.isEmpty()) {
        dlgResult.clear();
        setCxConditions(cx->ckSn(), cx->userSn(), cx->pdOnly() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Runs after a cancel too, then with the conditions unchanged.
    btnSearch1Click();
}

// Builds the condition text and its values side by side, so that the n-th value belongs to ?n.
// Callers may append further conditions as long as they number them from the new size of params.
// Status 1 limits the result to audited reports.
QString TF_Bsby::queryConditions(QList<QPair<QString, QVariant>>& params) const
{
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    QString where = QStringLiteral("where a.%1=1 and a.%2>=?1 and a.%2<=?2").arg(k.col("status"), k.dateCol);
    // The added time makes the last day count in full: a report stamped 14:30 on that day is still
    // found.
    params = {{QString(), m_query.date1->text()}, {QString(), m_query.date2->text() + QStringLiteral(" 23:59:59")}};
    // The value is appended before the text is numbered, so size() is already its own position.
    // With the two dates as ?1 and ?2, a bound operator becomes ?3 and a chosen handler ?4;
    // without the binding the handler is ?3.
    auto add = [&](const QString& sqlPart, const QVariant& v) {
        params.append({QString(), v});
        where += sqlPart.arg(params.size());
    };
    // This condition also drops reports whose warehouse row is missing, since their ck_asn is
    // null.
    if (kcdbui::boundToWarehouses())
        add(QStringLiteral(" and b.ck_asn like '%'||?%1||'%'"), loginASn);
    if (!m_cxCk.isEmpty())
        add(QStringLiteral(" and a.ck_sn=?%1"), m_cxCk);
    if (!m_cxUser.isEmpty())
        add(QStringLiteral(" and a.u_sn=?%1"), m_cxUser);
    return where;
}

// The period is read by the reports' date index: ordering or grouping on a plain number
// or goods code would let the planner walk every report (or every line) in that order
// instead, so those columns are written +column (same rows, same order).
QString TF_Bsby::querySql(int view, Params& ps) const
{
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    QString where = queryConditions(ps);
    if (view == 0)
        return QStringLiteral("select a.id,") + headerFields(k) + QStringLiteral(" from ") + k.header + QStringLiteral(" a") +
               headerJoins() + where + QStringLiteral(" order by +a.gl_djh desc,a.id");
    // The stock-take flag acts in this view and for losses; the other views and overflow reports
    // ignore it. The coalesce matters: a null note compared with <> gives null, and such a report
    // would vanish from the ordinary losses.
    if (view == 1) {
        // Losses booked by a stock-take are apart: left out, or alone when asked for.
        if (k.isLoss())
            where += m_cxPd == QLatin1String("1") ? QStringLiteral(" and a.bs_note='%1'").arg(kStockTakeLoss)
                                                  : QStringLiteral(" and coalesce(a.bs_note,'')<>'%1'").arg(kStockTakeLoss);
        // Lines of 2 and 3 pieces of the same goods become one row with 5. The names are not
        // grouped on; they come from the goods row joined by the grouped code.
        return QStringLiteral("select l.g_sn,sum(l.%1_sl) as sl,g.g_name,g.dw_name,g.gg_name,g.color_name,g.g_sccs,"
                              "g.g_bz from %2 l join %3 a on a.gl_djh=l.gl_djh")
                   .arg(k.k, k.lines, k.header) +
               headerJoins() + QStringLiteral("left join jxc_goods g on g.g_sn=l.g_sn ") + where +
               QStringLiteral(" group by +l.g_sn order by l.g_sn");
    }
    // View 2 ends here, with one row for each report line.
    return queryLineSelect(k) + where + QStringLiteral(" order by +a.gl_djh desc,l.id");
}

QString TF_Bsby::goodsLinesSql(const QString& gSn, Params& ps) const
{
    // Takes the period, warehouse and handler from queryConditions and adds the goods code as the
    // last value: ?3 with no optional condition, ?4 with one.
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    QString where = queryConditions(ps);
    ps.append(p(gSn));
    where += QStringLiteral(" and l.g_sn=?%1").arg(ps.size());
    return queryLineSelect(k) + where + QStringLiteral(" order by +a.gl_djh desc,l.id");
}

void TF_Bsby::btnSearch1Click() { m_query.search(); }
void TF_Bsby::setBsbyDjb() { m_query.showDocLines(); }
void TF_Bsby::setBsbyHzb() { m_query.showGoodsLines(); }
void TF_Bsby::btnView1Click() { m_query.openCurrent(); }
void TF_Bsby::btnExport1Click() { m_query.exportCurrent(); }
void TF_Bsby::btnUnChkClick() { m_query.unAuditCurrent(); }

void TF_Bsby::btnPrin1Click()
{
    // Also the index into views below, so it must lie between 0 and 2.
    const int view = m_query.view();
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    const QString qty = qtyCaption(k);
    const QString views[3] = {QStringLiteral("单据表"), QStringLiteral("汇总表"), QStringLiteral("明细表")};
    QList<report::ListColumn> cols;
    // The summary has no report number, date or handler, because its rows add up several reports;
    // it therefore needs a column list of its own.
    if (view == 1) {
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 26},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                {qty, QStringLiteral("sl"), 10, QStringLiteral("right"), kNum, true},
                {QStringLiteral("作者"), QStringLiteral("gg_name"), 12},
                {QStringLiteral("出版商"), QStringLiteral("color_name"), 14},
                {QStringLiteral("备注"), QStringLiteral("g_bz"), 14}};
    } else {
        cols = {{k.isLoss() ? QStringLiteral("报损单号") : QStringLiteral("报溢单号"), QStringLiteral("gl_djh"), 18},
                {k.isLoss() ? QStringLiteral("报损日期") : QStringLiteral("报溢日期"), QStringLiteral("rq"), 12},
                {QStringLiteral("仓库"), QStringLiteral("ck_name"), 14},
                {QStringLiteral("经办人"), QStringLiteral("u_name"), 10}};
        // The goods columns are put in before the note is appended, so the note stays last in both
        // layouts.
        if (view == 2)
            cols += QList<report::ListColumn>{{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                                              {QStringLiteral("商品名称"), QStringLiteral("g_name"), 22},
                                              {qty, QStringLiteral("sl"), 10, QStringLiteral("right"), kNum, true}};
        // In the line view the note is the line's own, dnote; in the document view it is the
        // header's.
        cols.append({QStringLiteral("备注"), view == 2 ? QStringLiteral("dnote") : QStringLiteral("note"), 18});
    }
    m_query.printList(k.kindText + views[view], cols);
}
