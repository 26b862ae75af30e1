// The pending and query tabs of the loss and overflow window.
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
#include "platform/db/transaction.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

db::Param p(const QVariant& v) { return {QString(), v}; }
db::DataSet& q(const char* name) { return DM().Q(QString::fromLatin1(name)); }

const QString kNum = QStringLiteral("0.##");
const QString kStockTakeLoss = QStringLiteral("盘点库存报损");

QString rowDjh(db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("gl_djh")).asString() : QString();
}

// One kind's pending headers for the pending list; ?1 the key, ?2 the bound operator.
QString pendingSelect(const bsby::Kind& k)
{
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
    return QStringLiteral("a.gl_djh,a.%1 as rq,a.%2 as note,a.%3 as checker,a.%4 as chkrq,a.a_name,a.ck_sn,a.u_sn,"
                          "b.ck_name,c.u_name")
        .arg(k.dateCol, k.col("note"), k.col("checker"), k.col("chkrq"));
}

QString headerJoins()
{
    return QStringLiteral(" left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn ");
}

// Lines of audited reports with their header, goods, warehouse and handler.
QString queryLineSelect(const bsby::Kind& k)
{
    return QStringLiteral("select ") + headerFields(k) +
           QStringLiteral(",l.id as line_id,l.g_sn,l.%1_sl as sl,l.%1_dj as dj,l.%1_zje as zje,l.%1_note as dnote,"
                          "g.g_name,g.g_jm,g.gg_name,g.dw_name,g.color_name from %2 l join %3 a on a.gl_djh=l.gl_djh")
               .arg(k.k, k.lines, k.header) +
           headerJoins() + QStringLiteral("left join jxc_goods g on g.g_sn=l.g_sn ");
}

QList<ui::ColumnSpec> headerColumns(const bsby::Kind& k)
{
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
    r.auditQuiet = [](const QString& djh) {
        bsby::kindOf(djh).isLoss() ? bsby::checkDJ(djh) : bsby::checkDJBy(djh);
        return true;
    };
    r.deleteDocument = [](const QString& djh) {
        const bsby::Kind& k = bsby::kindOf(djh);
        db::Transaction tr(ADOConn());
        // Only pending rows: an audited report of the same number keeps its lines.
        const QString audited = getSqlValue(
            QStringLiteral("select count(*) from %1 where gl_djh=?1 and %2=1").arg(k.header, k.col("status")), {p(djh)});
        execSql(QStringLiteral("delete from %1 where gl_djh=?1 and %2=0").arg(k.header, k.col("status")), {p(djh)});
        if (audited == QLatin1String("0"))
            execSql(QStringLiteral("delete from %1 where gl_djh=?1").arg(k.lines), {p(djh)});
        tr.commit();
    };
    r.deleteLine = [](qint64 id, const QString& djh) {
        const bsby::Kind& k = bsby::kindOf(djh);
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from %1 where id=?1").arg(k.lines), {p(id)});
        // A pending report without lines is no report: its header goes too.
        bool headerGone = false;
        if (getSqlValue(QStringLiteral("select count(*) from %1 where gl_djh=?1").arg(k.lines), {p(djh)}) ==
            QLatin1String("0")) {
            execSql(QStringLiteral("delete from %1 where gl_djh=?1 and %2=0").arg(k.header, k.col("status")), {p(djh)});
            headerGone = true;
        }
        tr.commit();
        return headerGone;
    };
    r.view = [this](const QString& djh) { showPreview(djh); };
    r.addLines = [this](const QString& djh) {
        djKind = QStringLiteral("bsby_sh");
        auto* add = ui::keptForm(F_Bsby_Add, this);
        add->setWindowTitle(QStringLiteral("增加商品(") + bsby::kindOf(djh).kindText + QStringLiteral(")"));
        add->showModal();
        djKind = QStringLiteral("bsby");
    };
    r.modifyLine = [this](const QString&) {
        editMode = QStringLiteral("bsby_sh");
        djKind = QStringLiteral("bsby_sh");
        selGSn = q("Q_Bsbysh2").fieldByName(QStringLiteral("g_sn")).asString();
        ui::keptForm(F_Bsby_Sele, this)->showModal();
        djKind = QStringLiteral("bsby");
        selGSn.clear();
        editMode.clear();
    };
    r.changeDate = [](QString& djh) {
        QString newDjh, newDate;
        if (!kcdbui::askNewDate(djh, q("Q_Bsbysh").fieldByName(QStringLiteral("rq")).asString(), newDjh, newDate))
            return false;
        const bsby::Kind& k = bsby::kindOf(djh);
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("update %1 set gl_djh=?1,%2=?2 where gl_djh=?3").arg(k.header, k.dateCol),
                {p(newDjh), p(newDate), p(djh)});
        execSql(QStringLiteral("update %1 set gl_djh=?1 where gl_djh=?2").arg(k.lines), {p(newDjh), p(djh)});
        tr.commit();
        djh = newDjh;
        return true;
    };
}

void TF_Bsby::btnSearchClick() { m_pending->search(); }
void TF_Bsby::setBsbyshList() { m_pending->setShspList(); }
void TF_Bsby::btnShAddClick() { m_pending->addLines(); }
void TF_Bsby::btnShModiClick() { m_pending->modifyLine(); }
void TF_Bsby::btnShDeleClick() { m_pending->deleteLine(); }
void TF_Bsby::btnShViewClick() { m_pending->showDocument(); }
void TF_Bsby::btnShDeleDjClick() { m_pending->deleteDocument(); }
void TF_Bsby::btnCheckAllClick() { m_pending->auditAll(); }
void TF_Bsby::btnCheckOneClick() { m_pending->auditCurrent(); }
void TF_Bsby::btnModiDateClick() { m_pending->changeDate(); }
void TF_Bsby::btnShPrinClick() { m_pending->printList(); }
void TF_Bsby::btnShExportClick() { m_pending->exportList(); }

void TF_Bsby::showPreview(const QString& djh)
{
    report::Report rep;
    setPrinPara2(rep, djh);
    rep.showPreview(this);
}

// ---------------------------------------------------------------- query tab

int TF_Bsby::queryType() const { return m_type->currentIndex() == 1 ? 1 : 0; }

void TF_Bsby::showQueryTab()
{
    const QDate t = QDate::currentDate();
    m_date1->setDate(QDate(t.year(), t.month(), 1));
    m_date2->setDate(t);
    {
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
        const QSignalBlocker block(m_type);
        m_type->setCurrentIndex(type);
    }
    setQueryColumns();
    btnSearch1Click();
}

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
    for (ui::ColumnSpec c : bsbyui::lineColumns(qty)) {
        if (c.summary == ui::Summary::Count)
            c.summary = ui::Summary::None;
        mxCols.append(c);
    }
    m_viewGrid[0]->setColumns(headerColumns(k));
    m_viewLines[0]->setColumns(bsbyui::lineColumns(qty));
    m_viewGrid[1]->setColumns(hzCols);
    m_viewLines[1]->setColumns(mxCols);
    m_viewGrid[2]->setColumns(mxCols);
    setPriceColumns();
}

void TF_Bsby::setView(int view)
{
    m_view = view;
    m_radio[view]->setChecked(true);
    m_views->setCurrentIndex(view);
    btnSearch1Click();
}

void TF_Bsby::setPeriodPreset(int preset)
{
    QDate from, to;
    kcdbui::periodPresetDates(preset, from, to);
    m_date1->setDate(from);
    m_date2->setDate(to);
    btnSearch1Click();
}

void TF_Bsby::setCxConditions(const QString& ckSn, const QString& uSn, const QString& pdFlag)
{
    auto cond = [](const QString& s) { return s == QLatin1String("-1") ? QString() : s; };
    m_cxCk = cond(ckSn);
    m_cxUser = cond(uSn);
    m_cxPd = pdFlag == QLatin1String("1") ? pdFlag : QStringLiteral("0");
}

void TF_Bsby::btnCxClick()
{
    dlgResult.clear();
    auto* cx = ui::keptForm(F_Bsby_Cx, this);
    cx->showModal();
    if (!dlgResult.isEmpty()) {
        dlgResult.clear();
        setCxConditions(cx->ckSn(), cx->userSn(), cx->pdOnly() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    btnSearch1Click();
}

QString TF_Bsby::queryConditions(QList<QPair<QString, QVariant>>& params) const
{
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    QString where = QStringLiteral("where a.%1=1 and a.%2>=?1 and a.%2<=?2").arg(k.col("status"), k.dateCol);
    params = {{QString(), m_date1->text()}, {QString(), m_date2->text() + QStringLiteral(" 23:59:59")}};
    auto add = [&](const QString& sqlPart, const QVariant& v) {
        params.append({QString(), v});
        where += sqlPart.arg(params.size());
    };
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
    if (view == 1) {
        // Losses booked by a stock-take are apart: left out, or alone when asked for.
        if (k.isLoss())
            where += m_cxPd == QLatin1String("1") ? QStringLiteral(" and a.bs_note='%1'").arg(kStockTakeLoss)
                                                  : QStringLiteral(" and coalesce(a.bs_note,'')<>'%1'").arg(kStockTakeLoss);
        return QStringLiteral("select l.g_sn,sum(l.%1_sl) as sl,g.g_name,g.dw_name,g.gg_name,g.color_name,g.g_sccs,"
                              "g.g_bz from %2 l join %3 a on a.gl_djh=l.gl_djh")
                   .arg(k.k, k.lines, k.header) +
               headerJoins() + QStringLiteral("left join jxc_goods g on g.g_sn=l.g_sn ") + where +
               QStringLiteral(" group by +l.g_sn order by l.g_sn");
    }
    return queryLineSelect(k) + where + QStringLiteral(" order by +a.gl_djh desc,l.id");
}

QString TF_Bsby::goodsLinesSql(const QString& gSn, Params& ps) const
{
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    QString where = queryConditions(ps);
    ps.append(p(gSn));
    where += QStringLiteral(" and l.g_sn=?%1").arg(ps.size());
    return queryLineSelect(k) + where + QStringLiteral(" order by +a.gl_djh desc,l.id");
}

void TF_Bsby::btnSearch1Click()
{
    Params ps;
    const QString sql = querySql(m_view, ps);
    const char* names[3] = {"Q_Bsby1", "Q_BsbyHzb", "Q_BsbyList3"};
    auto& d = q(names[m_view]);
    openQuerySql(d, sql, ps);
    m_viewGrid[m_view]->setDataSet(&d);
    if (m_view == 0)
        setBsbyDjb();
    else if (m_view == 1)
        setBsbyHzb();
}

void TF_Bsby::setBsbyDjb()
{
    auto& l = q("Q_BsbyList");
    const QString djh = rowDjh(q("Q_Bsby1"));
    m_detailLabel[0]->setText(djh);
    if (djh.isEmpty()) {
        m_viewLines[0]->setDataSet(nullptr);
        l.close();
        return;
    }
    openQuerySql(l, bsbyui::lineSelect(bsby::kindOf(djh)) + QStringLiteral("where a.gl_djh=?1 order by a.id"), {p(djh)});
    m_viewLines[0]->setDataSet(&l);
}

void TF_Bsby::setBsbyHzb()
{
    auto& up = q("Q_BsbyHzb");
    auto& l = q("Q_BsbyList2");
    if (!up.active() || up.isEmpty()) {
        m_detailLabel[1]->clear();
        m_viewLines[1]->setDataSet(nullptr);
        l.close();
        return;
    }
    m_detailLabel[1]->setText(up.fieldByName(QStringLiteral("g_name")).asString());
    Params ps;
    const QString sql = goodsLinesSql(up.fieldByName(QStringLiteral("g_sn")).asString(), ps);
    openQuerySql(l, sql, ps);
    m_viewLines[1]->setDataSet(&l);
}

void TF_Bsby::btnView1Click()
{
    const char* names[3] = {"Q_Bsby1", "Q_BsbyList2", "Q_BsbyList3"};
    const QString djh = rowDjh(q(names[m_view]));
    if (!djh.isEmpty())
        showPreview(djh);
}

void TF_Bsby::btnExport1Click()
{
    const char* names[3] = {"Q_Bsby1", "Q_BsbyHzb", "Q_BsbyList3"};
    auto& d = q(names[m_view]);
    if (d.active() && !d.isEmpty())
        m_viewGrid[m_view]->exportToExcel();
}

void TF_Bsby::btnPrin1Click()
{
    const char* names[3] = {"Q_Bsby1", "Q_BsbyHzb", "Q_BsbyList3"};
    const bsby::Kind& k = queryType() == 1 ? bsby::overflow() : bsby::loss();
    const QString qty = qtyCaption(k);
    const QString set = QStringLiteral("frxDBDataset1");
    const QString views[3] = {QStringLiteral("单据表"), QStringLiteral("汇总表"), QStringLiteral("明细表")};
    QList<report::ListColumn> cols;
    if (m_view == 1) {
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
        if (m_view == 2)
            cols += QList<report::ListColumn>{{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                                              {QStringLiteral("商品名称"), QStringLiteral("g_name"), 22},
                                              {qty, QStringLiteral("sl"), 10, QStringLiteral("right"), kNum, true}};
        cols.append({QStringLiteral("备注"), m_view == 2 ? QStringLiteral("dnote") : QStringLiteral("note"), 18});
    }
    report::Report rep;
    rep.setTemplate(report::makeListLayout(k.kindText + views[m_view], cols, set, true,
                                           QStringLiteral("统计日期：[date1]至[date2]")));
    rep.setVariable(QStringLiteral("date1"), m_date1->text());
    rep.setVariable(QStringLiteral("date2"), m_date2->text());
    rep.setDataSet(set, &q(names[m_view]));
    rep.showPreview(this);
}

void TF_Bsby::btnUnChkClick()
{
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    const QString djh = rowDjh(q("Q_Bsby1"));
    if (djh.isEmpty())
        return;
    bsby::unAudit(djh);
    btnSearch1Click();
}
