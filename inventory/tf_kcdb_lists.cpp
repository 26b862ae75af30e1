// The pending and query tabs of the transfer window.
#include "inventory/tf_kcdb.h"
#include "inventory/kcdb_common.h"
#include "inventory/kcdb_post.h"
#include "inventory/tf_kcdb_add.h"
#include "inventory/tf_kcdb_cx.h"
#include "inventory/tf_kcdb_sele.h"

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

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

db::Param p(const QVariant& v) { return {QString(), v}; }
db::DataSet& q(const char* name) { return DM().Q(QString::fromLatin1(name)); }

const QString kHeaderSelect = QStringLiteral(
    "select a.*,b.ck_name as dcck,c.ck_name as drck,d.u_name from jxc_kcdbd a "
    "left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_ckxx c on a.ck_in=c.ck_sn "
    "left join jxc_user d on a.u_sn=d.u_sn ");

const QString kLineSelect = QStringLiteral(
    "select a.*,b.ck_name as dcck,c.ck_name as drck,d.u_name,l.id as line_id,l.g_sn,l.db_sl,l.db_dj,l.db_sj,l.db_zje,"
    "g.g_name,g.g_jm,g.gg_name,g.dw_name,g.color_name "
    "from jxc_dbsp l join jxc_kcdbd a on a.gl_djh=l.gl_djh "
    "left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_ckxx c on a.ck_in=c.ck_sn "
    "left join jxc_user d on a.u_sn=d.u_sn left join jxc_goods g on g.g_sn=l.g_sn ");

void openLinesOf(db::DataSet& ds, const QString& djh)
{
    openQuerySql(ds,
                 QStringLiteral("select a.*,b.g_name,b.g_jm,b.gg_name,b.dw_name,b.color_name,b.g_pjjj "
                                "from jxc_dbsp a left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                 {p(djh)});
}

// Moves a pending transfer, header and lines, to a new number and date.
void renameKcdb(const QString& oldDjh, const QString& newDjh, const QString& newDate)
{
    db::Transaction tr(ADOConn());
    execSql(QStringLiteral("update jxc_kcdbd set gl_djh=?1,db_dbrq=?2 where gl_djh=?3"), {p(newDjh), p(newDate), p(oldDjh)});
    execSql(QStringLiteral("update jxc_dbsp set gl_djh=?1 where gl_djh=?2"), {p(newDjh), p(oldDjh)});
    tr.commit();
}

QString rowDjh(db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("gl_djh")).asString() : QString();
}

} // namespace

// ---------------------------------------------------------------- pending tab

void TF_Kcdb::installPendingRules()
{
    auto& r = m_pending->rules;
    r.search = [](const QString&, const QString& key) {
        QString sql = kHeaderSelect + QStringLiteral("where a.db_status=0") +
                      kcdbui::bindingCondition(QStringLiteral("b.ck_asn"), 2) +
                      QStringLiteral(" and (a.gl_djh like '%'||?1||'%' escape '\\' or a.db_note like '%'||?1||'%' escape '\\' or a.ck_out like "
                                     "'%'||?1||'%' escape '\\' or a.ck_in like '%'||?1||'%' escape '\\' or b.ck_jm like '%'||?1||'%' escape '\\' or b.ck_name "
                                     "like '%'||?1||'%' escape '\\' or c.ck_jm like '%'||?1||'%' escape '\\' or c.ck_name like '%'||?1||'%' escape '\\') "
                                     "order by a.id desc");
        Params ps{p(likeKey(key))};
        if (kcdbui::boundToWarehouses())
            ps.append(p(loginASn));
        openQuerySql(q("Q_Kcdbsh"), sql, ps);
    };
    r.openLines = [](const QString& djh) { openLinesOf(q("Q_Kcdbsh2"), djh); };
    r.auditGate = [](const QString& djh) { return checkPdBeforeAudit(djh); };
    r.auditQuiet = [](const QString& djh) {
        kcdb::checkDj(djh);
        return true;
    };
    r.deleteDocument = [](const QString& djh) {
        db::Transaction tr(ADOConn());
        // Only pending rows: an audited header of the same number keeps its lines.
        const QString audited =
            getSqlValue(QStringLiteral("select count(*) from jxc_kcdbd where gl_djh=?1 and db_status=1"), {p(djh)});
        execSql(QStringLiteral("delete from jxc_kcdbd where gl_djh=?1 and db_status=0"), {p(djh)});
        if (audited == QLatin1String("0"))
            execSql(QStringLiteral("delete from jxc_dbsp where gl_djh=?1"), {p(djh)});
        tr.commit();
    };
    r.deleteLine = [](qint64 id, const QString& djh) {
        db::Transaction tr(ADOConn());
        execSql(QStringLiteral("delete from jxc_dbsp where id=?1"), {p(id)});
        // A pending transfer without lines is no transfer: its header goes too.
        bool headerGone = false;
        if (getSqlValue(QStringLiteral("select count(*) from jxc_dbsp where gl_djh=?1"), {p(djh)}) == QLatin1String("0")) {
            execSql(QStringLiteral("delete from jxc_kcdbd where gl_djh=?1 and db_status=0"), {p(djh)});
            headerGone = true;
        }
        tr.commit();
        return headerGone;
    };
    r.view = [this](const QString& djh) { showPreview(djh); };
    r.addLines = [this](const QString&) {
        djKind = QStringLiteral("kcdbsh");
        ui::keptForm(F_Kcdb_Add, this)->showModal();
        djKind = QStringLiteral("kcdb");
    };
    r.modifyLine = [this](const QString&) {
        editMode = QStringLiteral("modish");
        djKind = QStringLiteral("kcdbsh");
        selGSn = q("Q_Kcdbsh2").fieldByName(QStringLiteral("g_sn")).asString();
        ui::keptForm(F_Kcdb_Sele, this)->showModal();
        editMode.clear();
        selGSn.clear();
        djKind = QStringLiteral("kcdb");
    };
    r.changeDate = [](QString& djh) {
        QString newDjh, newDate;
        if (!kcdbui::askNewDate(djh, q("Q_Kcdbsh").fieldByName(QStringLiteral("db_dbrq")).asString(), newDjh, newDate))
            return false;
        renameKcdb(djh, newDjh, newDate);
        djh = newDjh;
        return true;
    };
}

void TF_Kcdb::btnSearchClick() { m_pending->search(); }
void TF_Kcdb::setShspList() { m_pending->setShspList(); }
void TF_Kcdb::btnShAddClick() { m_pending->addLines(); }
void TF_Kcdb::btnShModiClick() { m_pending->modifyLine(); }
void TF_Kcdb::btnShDeleClick() { m_pending->deleteLine(); }
void TF_Kcdb::btnShViewClick() { m_pending->showDocument(); }
void TF_Kcdb::btnShDeleDjClick() { m_pending->deleteDocument(); }
void TF_Kcdb::btnCheckAllClick() { m_pending->auditAll(); }
void TF_Kcdb::btnCheckOneClick() { m_pending->auditCurrent(); }
void TF_Kcdb::btnModiDateClick() { m_pending->changeDate(); }
void TF_Kcdb::btnShPrinClick() { m_pending->printList(); }
void TF_Kcdb::btnShExportClick() { m_pending->exportList(); }

void TF_Kcdb::showPreview(const QString& djh)
{
    report::Report rep;
    setPrinPara(rep, djh, QStringLiteral("2"));
    rep.showPreview(this);
}

void TF_Kcdb::modiDate(const QString& oldDjh, const QString& newDjh, const QString& newDate)
{
    renameKcdb(oldDjh, newDjh, newDate);
    m_pending->search();
    m_pending->locate(newDjh);
}

// ---------------------------------------------------------------- query tab

void TF_Kcdb::setView(int view)
{
    m_view = view;
    m_radio[view]->setChecked(true);
    m_views->setCurrentIndex(view);
    m_cxOut.clear();
    m_cxIn.clear();
    m_cxUser.clear();
    btnSearch2Click();
}

void TF_Kcdb::setPeriodPreset(int preset)
{
    QDate from, to;
    kcdbui::periodPresetDates(preset, from, to);
    m_date1->setDate(from);
    m_date2->setDate(to);
    btnSearch2Click();
}

void TF_Kcdb::setCxConditions(const QString& ckOut, const QString& ckIn, const QString& uSn)
{
    auto cond = [](const QString& s) { return s == QLatin1String("-1") ? QString() : s; };
    m_cxOut = cond(ckOut);
    m_cxIn = cond(ckIn);
    m_cxUser = cond(uSn);
}

void TF_Kcdb::btnCxClick()
{
    dlgResult.clear();
    auto* cx = ui::keptForm(F_Kcdb_Cx, this);
    cx->showModal();
    if (!dlgResult.isEmpty()) {
        dlgResult.clear();
        setCxConditions(cx->ckOutSn(), cx->ckInSn(), cx->userSn());
    }
    btnSearch2Click();
}

QString TF_Kcdb::queryConditions(QList<QPair<QString, QVariant>>& params, bool withCx) const
{
    QString where = QStringLiteral("where a.db_status=1 and a.db_dbrq>=?1 and a.db_dbrq<=?2");
    params = {{QString(), m_date1->text()}, {QString(), m_date2->text() + QStringLiteral(" 23:59:59")}};
    auto add = [&](const QString& sqlPart, const QVariant& v) {
        params.append({QString(), v});
        where += sqlPart.arg(params.size());
    };
    if (kcdbui::boundToWarehouses())
        add(QStringLiteral(" and b.ck_asn like '%'||?%1||'%'"), loginASn);
    if (withCx) {
        if (!m_cxOut.isEmpty())
            add(QStringLiteral(" and a.ck_out=?%1"), m_cxOut);
        if (!m_cxIn.isEmpty())
            add(QStringLiteral(" and a.ck_in=?%1"), m_cxIn);
        if (!m_cxUser.isEmpty())
            add(QStringLiteral(" and a.u_sn=?%1"), m_cxUser);
    }
    return where;
}

// The period is read by the transfers' date index: ordering or grouping on a plain id or
// goods code would let the planner walk every transfer (or every line) in that order
// instead, so those columns are written +column (same rows, same order).
QString TF_Kcdb::querySql(int view, Params& ps) const
{
    const QString where = queryConditions(ps, true);
    if (view == 0)
        return kHeaderSelect + where + QStringLiteral(" order by +a.id desc");
    if (view == 1)
        return QStringLiteral("select l.g_sn,sum(l.db_sl) as sl,sum(l.db_zje) as zje,g.g_name,g.dw_name,g.gg_name,"
                              "g.color_name,g.g_sccs,g.g_bz from jxc_dbsp l join jxc_kcdbd a on a.gl_djh=l.gl_djh "
                              "left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_goods g on g.g_sn=l.g_sn ") +
               where + QStringLiteral(" group by +l.g_sn order by l.g_sn");
    return kLineSelect + where + QStringLiteral(" order by +a.id desc,l.id");
}

QString TF_Kcdb::goodsLinesSql(const QString& gSn, Params& ps) const
{
    QString where = queryConditions(ps, true);
    ps.append(p(gSn));
    where += QStringLiteral(" and l.g_sn=?%1").arg(ps.size());
    return kLineSelect + where + QStringLiteral(" order by +a.id desc,l.id");
}

void TF_Kcdb::btnSearch2Click()
{
    Params ps;
    const QString sql = querySql(m_view, ps);
    if (m_view == 0) {
        auto& d = q("Q_Dbdjb");
        openQuerySql(d, sql, ps);
        m_viewGrid[0]->setDataSet(&d);
        setDbdjb2();
    } else if (m_view == 1) {
        auto& d = q("Q_Dbhzb");
        openQuerySql(d, sql, ps);
        m_viewGrid[1]->setDataSet(&d);
        setDbhzb2();
    } else {
        auto& d = q("Q_Dbmxb");
        openQuerySql(d, sql, ps);
        m_viewGrid[2]->setDataSet(&d);
    }
}

void TF_Kcdb::setDbdjb2()
{
    auto& l = q("Q_Dbdjb1");
    const QString djh = rowDjh(q("Q_Dbdjb"));
    m_detailLabel[0]->setText(djh);
    if (djh.isEmpty()) {
        m_viewLines[0]->setDataSet(nullptr);
        l.close();
        return;
    }
    openLinesOf(l, djh);
    m_viewLines[0]->setDataSet(&l);
}

void TF_Kcdb::setDbhzb2()
{
    auto& up = q("Q_Dbhzb");
    auto& l = q("Q_Dbhzb1");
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

void TF_Kcdb::btnView2Click()
{
    const char* names[3] = {"Q_Dbdjb", "Q_Dbhzb1", "Q_Dbmxb"};
    const QString djh = rowDjh(q(names[m_view]));
    if (!djh.isEmpty())
        showPreview(djh);
}

void TF_Kcdb::btnExport2Click()
{
    const char* names[3] = {"Q_Dbdjb", "Q_Dbhzb", "Q_Dbmxb"};
    auto& d = q(names[m_view]);
    if (d.active() && !d.isEmpty())
        m_viewGrid[m_view]->exportToExcel();
}

void TF_Kcdb::btnPrin2Click()
{
    const char* names[3] = {"Q_Dbdjb", "Q_Dbhzb", "Q_Dbmxb"};
    const QString set = QStringLiteral("frxDBDataset1");
    QString title;
    QList<report::ListColumn> cols;
    if (m_view == 1) {
        title = QStringLiteral("库存调拨货品汇总表");
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 26},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                {QStringLiteral("调拨数量"), QStringLiteral("sl"), 10, QStringLiteral("right"), QStringLiteral("0.##"), true},
                {QStringLiteral("作者"), QStringLiteral("gg_name"), 12},
                {QStringLiteral("备注"), QStringLiteral("g_bz"), 14},
                {QStringLiteral("总金额"), QStringLiteral("zje"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true}};
    } else {
        title = m_view == 0 ? QStringLiteral("库存调拨货品单据表") : QStringLiteral("库存调拨货品明细表");
        cols = {{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18}, {QStringLiteral("日期"), QStringLiteral("db_dbrq"), 12},
                {QStringLiteral("调出仓库"), QStringLiteral("dcck"), 14}, {QStringLiteral("调入仓库"), QStringLiteral("drck"), 14},
                {QStringLiteral("经办人"), QStringLiteral("u_name"), 10}};
        if (m_view == 2)
            cols += QList<report::ListColumn>{
                {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 22},
                {QStringLiteral("数量"), QStringLiteral("db_sl"), 10, QStringLiteral("right"), QStringLiteral("0.##"), true}};
        cols.append({QStringLiteral("备注"), QStringLiteral("db_note"), 18});
    }
    report::Report rep;
    rep.setTemplate(report::makeListLayout(title, cols, set, true, QStringLiteral("统计日期：[date1]至[date2]")));
    rep.setVariable(QStringLiteral("date1"), m_date1->text());
    rep.setVariable(QStringLiteral("date2"), m_date2->text());
    rep.setDataSet(set, &q(names[m_view]));
    rep.showPreview(this);
}

void TF_Kcdb::btnUnCheckClick()
{
    // The summary and line views show several transfers per row or lines of one:
    // only the document view names the transfer to reverse.
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    const QString djh = rowDjh(q("Q_Dbdjb"));
    if (djh.isEmpty())
        return;
    kcdb::unAudit(djh);
    btnSearch2Click();
}
