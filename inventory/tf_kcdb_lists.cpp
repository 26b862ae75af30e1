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
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"


namespace {

using dmq::p;
using dmq::q;

// Aliases are fixed: a the transfer, b the source warehouse, c the target, d the handler. The
// conditions appended by the searches rely on them. Left joins keep a transfer whose warehouse or
// handler record is gone.
const QString kHeaderSelect = QStringLiteral(
    "select a.*,b.ck_name as dcck,c.ck_name as drck,d.u_name from jxc_kcdbd a "
    "left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_ckxx c on a.ck_in=c.ck_sn "
    "left join jxc_user d on a.u_sn=d.u_sn ");

// Uses the same a, b, c and d as kHeaderSelect, so the text from queryConditions fits both. The
// line's id is renamed line_id because a.* already brings a column called id.
const QString kLineSelect = QStringLiteral(
    "select a.*,b.ck_name as dcck,c.ck_name as drck,d.u_name,l.id as line_id,l.g_sn,l.db_sl,l.db_dj,l.db_sj,l.db_zje,"
    "g.g_name,g.g_jm,g.gg_name,g.dw_name,g.color_name "
    "from jxc_dbsp l join jxc_kcdbd a on a.gl_djh=l.gl_djh "
    "left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_ckxx c on a.ck_in=c.ck_sn "
    "left join jxc_user d on a.u_sn=d.u_sn left join jxc_goods g on g.g_sn=l.g_sn ");

// Lines come in the order they were entered; one whose goods record is gone still appears, without
// its name.
void openLinesOf(db::DataSet& ds, const QString& djh)
{
    openQuerySql(ds,
                 QStringLiteral("select a.*,b.g_name,b.g_jm,b.gg_name,b.dw_name,b.color_name,b.g_pjjj "
                                "from jxc_dbsp a left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                 {p(djh)});
}

// Order of the members: header table, line table, status column, date column. Both the pending
// rules and renameDocument work from this.
const stockdoc::Tables kTables{QStringLiteral("jxc_kcdbd"), QStringLiteral("jxc_dbsp"), QStringLiteral("db_status"),
                               QStringLiteral("db_dbrq")};

} // namespace

// ---------------------------------------------------------------- pending tab

void TF_Kcdb::installPendingRules()
{
    auto& r = m_pending->rules;
    // One key, bound once as ?1, is looked for in the number, the note, both warehouse codes and
    // the short code and name of both warehouses. The warehouse restriction is built around
    // parameter 2, so its value has to be second in the list.
    r.search = [](const QString&, const QString& key) {
        QString sql = kHeaderSelect + QStringLiteral("where a.db_status=0") +
                      kcdbui::bindingCondition(QStringLiteral("b.ck_asn"), 2) +
                      QStringLiteral(" and (a.gl_djh like '%'||?1||'%' escape '\\' or a.db_note like '%'||?1||'%' escape '\\' or a.ck_out like "
                                     "'%'||?1||'%' escape '\\' or a.ck_in like '%'||?1||'%' escape '\\' or b.ck_jm like '%'||?1||'%' escape '\\' or b.ck_name "
                                     "like '%'||?1||'%' escape '\\' or c.ck_jm like '%'||?1||'%' escape '\\' or c.ck_name like '%'||?1||'%' escape '\\') "
                                     "order by a.id desc");
        Params ps{p(likeKey(key))};
        // This test has to agree with bindingCondition above: ?2 gets a value just when the user
        // is tied to warehouses.
        if (kcdbui::boundToWarehouses())
            ps.append(p(loginASn));
        openQuerySql(q("Q_Kcdbsh"), sql, ps);
    };
    r.openLines = [](const QString& djh) { openLinesOf(q("Q_Kcdbsh2"), djh); };
    r.auditGate = [](const QString& djh) { return checkPdBeforeAudit(djh); };
    // The result of checkDj is not looked at: true here means that the call came back.
    r.auditQuiet = [](const QString& djh) {
        kcdb::checkDj(djh);
        return true;
    };
    // Every pending transfer lives in the same pair of tables, so the lookup ignores its argument.
    stockdoc::installDocumentRules(r, [](const QString&) { return kTables; }, QStringLiteral("Q_Kcdbsh"),
                                   QStringLiteral("db_dbrq"));
    r.view = [this](const QString& djh) { showPreview(djh); };
    r.addLines = [this](const QString&) {
        stockdoc::runOnPending([this] { ui::keptForm(F_Kcdb_Add, this)->showModal(); }, QStringLiteral("kcdbsh"),
                               QStringLiteral("kcdb"));
    };
    // TF_Kcdb_Sele chooses by these strings: djKind "kcdbsh" makes it take the source warehouse of
    // the pending transfer, and editMode "modish" makes it load from and write back through the
    // current row of Q_Kcdbsh2.
    r.modifyLine = [this](const QString&) {
        stockdoc::runOnPending([this] { ui::keptForm(F_Kcdb_Sele, this)->showModal(); }, QStringLiteral("kcdbsh"),
                               QStringLiteral("kcdb"), QStringLiteral("modish"), QStringLiteral("Q_Kcdbsh2"));
    };
}

void TF_Kcdb::setShspList() { m_pending->setShspList(); }

void TF_Kcdb::showPreview(const QString& djh)
{
    report::Report rep;
    setPrinPara(rep, djh, QStringLiteral("2"));
    rep.showPreview(this);
}

void TF_Kcdb::modiDate(const QString& oldDjh, const QString& newDjh, const QString& newDate)
{
    // The rename comes first so that the search reads the new number; locate then has to look for
    // newDjh, as the old number no longer exists in the list.
    stockdoc::renameDocument(kTables, oldDjh, newDjh, newDate);
    m_pending->search();
    m_pending->locate(newDjh);
}

// ---------------------------------------------------------------- query tab

void TF_Kcdb::setView(int view)
{
    // Changing the view drops the advanced conditions before searching again. setPeriodPreset, in
    // contrast, leaves them standing.
    m_query.setView(view);
    m_cxOut.clear();
    m_cxIn.clear();
    m_cxUser.clear();
    btnSearch2Click();
}

void TF_Kcdb::setPeriodPreset(int preset)
{
    m_query.setPeriodPreset(preset);
    btnSearch2Click();
}

void TF_Kcdb::setCxConditions(const QString& ckOut, const QString& ckIn, const QString& uSn)
{
    // The code "-1" stands for no restriction and is stored as an empty string. For example,
    // ("-1", "03", "") leaves the target warehouse 03 as the single condition.
    auto cond = [](const QString& s) { return s == QLatin1String("-1") ? QString() : s; };
    m_cxOut = cond(ckOut);
    m_cxIn = cond(ckIn);
    m_cxUser = cond(uSn);
}

void TF_Kcdb::btnCxClick()
{
    // dlgResult is a global that another dialog may have filled, so it is emptied before the
    // showing. After a cancel the former conditions stay in force, and the search below runs again
    // with them.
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
    // Parameters 1 and 2 are the period. The end is stretched to the last second of its day: with
    // an end of 2024-03-31, a transfer stamped 2024-03-31 14:00:00 is still inside, where the bare
    // date would sort before it. This assignment also discards whatever the list held before.
    params = {{QString(), m_query.date1->text()}, {QString(), m_query.date2->text() + QStringLiteral(" 23:59:59")}};
    // The value is appended first, so the list's size is its parameter number. After the two dates
    // the first added condition becomes ?3 and the next ?4. Callers that add a condition of their
    // own must number it the same way. The bare % signs of a like pattern are not followed by a
    // digit, so arg leaves them alone.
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
    // Has to run before any other use of ps, because it fills the list from scratch.
    const QString where = queryConditions(ps, true);
    if (view == 0)
        return kHeaderSelect + where + QStringLiteral(" order by +a.id desc");
    // Totals per goods over the period. The target warehouse is not joined here: its condition
    // tests a.ck_in, so alias c is not needed, while b is needed for the user's warehouse
    // restriction.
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
    // Appended after queryConditions, which resets the list. With the period alone in force the
    // goods code becomes ?3; with one more condition it becomes ?4.
    ps.append(p(gSn));
    where += QStringLiteral(" and l.g_sn=?%1").arg(ps.size());
    return kLineSelect + where + QStringLiteral(" order by +a.id desc,l.id");
}

void TF_Kcdb::btnSearch2Click() { m_query.search(); }
void TF_Kcdb::setDbdjb2() { m_query.showDocLines(); }
void TF_Kcdb::setDbhzb2() { m_query.showGoodsLines(); }
void TF_Kcdb::btnView2Click() { m_query.openCurrent(); }
void TF_Kcdb::btnExport2Click() { m_query.exportCurrent(); }
void TF_Kcdb::btnUnCheckClick() { m_query.unAuditCurrent(); }

void TF_Kcdb::btnPrin2Click()
{
    // The columns follow the view: 1 prints the totals per goods, 0 and 2 share the header
    // columns. The field names must be those that querySql selects for the same view.
    const int view = m_query.view();
    QString title;
    QList<report::ListColumn> cols;
    if (view == 1) {
        title = QStringLiteral("库存调拨货品汇总表");
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 26},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                {QStringLiteral("调拨数量"), QStringLiteral("sl"), 10, QStringLiteral("right"), QStringLiteral("0.##"), true},
                {QStringLiteral("作者"), QStringLiteral("gg_name"), 12},
                {QStringLiteral("备注"), QStringLiteral("g_bz"), 14},
                {QStringLiteral("总金额"), QStringLiteral("zje"), 12, QStringLiteral("right"), QStringLiteral("0.00"), true}};
    } else {
        title = view == 0 ? QStringLiteral("库存调拨货品单据表") : QStringLiteral("库存调拨货品明细表");
        cols = {{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18}, {QStringLiteral("日期"), QStringLiteral("db_dbrq"), 12},
                {QStringLiteral("调出仓库"), QStringLiteral("dcck"), 14}, {QStringLiteral("调入仓库"), QStringLiteral("drck"), 14},
                {QStringLiteral("经办人"), QStringLiteral("u_name"), 10}};
        // The goods columns go in before the note is appended, so the note stays last in both
        // layouts.
        if (view == 2)
            cols += QList<report::ListColumn>{
                {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 22},
                {QStringLiteral("数量"), QStringLiteral("db_sl"), 10, QStringLiteral("right"), QStringLiteral("0.##"), true}};
        cols.append({QStringLiteral("备注"), QStringLiteral("db_note"), 18});
    }
    m_query.printList(title, cols);
}
