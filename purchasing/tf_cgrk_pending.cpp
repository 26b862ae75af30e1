// The pending receipts tab of the goods receipt window.
#include "purchasing/tf_cgrk.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/tf_cgrk_add.h"
#include "purchasing/tf_cgrk_sele.h"

#include <QVBoxLayout>

namespace {
// The goods receipt window's pending tab is described here and run by a shared widget.
// buildPendingTab fills a spec with captions, menus and columns, builds docwin::PendingTab from
// it, and then installs rules that supply the SQL and the posting calls. The search rule opens
// Q_Shdj with the receipt headers, and the openLines rule opens Q_Shsp with the lines of one
// receipt number. The click handlers forward to the widget, so they need buildPendingTab to have
// run first. The window and its dialogs share djKind, editMode and selGSn.
const QString kShdj = QStringLiteral("Q_Shdj");
const QString kShsp = QStringLiteral("Q_Shsp");
} // namespace

// The order matters: the spec must be complete when the widget's constructor takes it, the rules
// are set on the finished widget, and the window's member pointers can be filled only once the
// widget's controls exist.
void TF_Cgrk::buildPendingTab(QWidget* page)
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::Supplier;
    spec.numberField = QStringLiteral("gl_djh");
    // The party is the supplier, but this field is the warehouse name, which belongs with the 仓库：
    // caption below.
    spec.partyNameField = QStringLiteral("ck_name");
    spec.lineHeadCaption = QStringLiteral("仓库：");
    spec.docWord = QStringLiteral("入库单");
    spec.dateButton = false;
    spec.auditButton = false;
    spec.auditQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    spec.listMenu = {{docwin::ListAction::View, QStringLiteral("查看单据(&X)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Y)")},
                     {docwin::ListAction::Audit, QStringLiteral("单据审核(&W)")},
                     {docwin::ListAction::Print, QStringLiteral("打印(&Z)")},
                     {docwin::ListAction::Export, QStringLiteral("导出Excel表(&E)")}};
    spec.lineDeleteMenuCaption = QStringLiteral("删除商品 (&Z)");
    // Field names must match what the search rule selects: ghs_name, ck_name and u_name come from
    // joined tables, the others from a.* of jxc_rkd.
    spec.listColumns = {
        ColumnSpec{QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号")},
        ColumnSpec{QStringLiteral("rk_rq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库")},
        ColumnSpec{QStringLiteral("rk_zsl"), QStringLiteral("入库数量"), QStringLiteral("0.##"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("rk_note"), QStringLiteral("备注")}};
    // The goods texts come from the join with jxc_goods in the openLines rule; gl_djh, g_sn, rk_sl
    // and j_sn come from the receipt line itself.
    spec.lineColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
        ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
        ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
        ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")},
        ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
        ColumnSpec{QStringLiteral("rk_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("j_sn"), QStringLiteral("进货单号")}};
    spec.reportTitle = QStringLiteral("待审核入库单");
    spec.reportColumns = {
        ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
        ListColumn{QStringLiteral("开单日期"), QStringLiteral("rk_rq"), 16},
        ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
        ListColumn{QStringLiteral("入库数量"), QStringLiteral("rk_zsl"), 14, QStringLiteral("right"), QStringLiteral("0.##"), true},
        ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
        ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
        ListColumn{QStringLiteral("备注"), QStringLiteral("rk_note"), 30}};

    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    pending = new docwin::PendingTab(this, spec, page);
    lay->addWidget(pending);

    auto& r = pending->rules;
    r.search = [this](const QString& s, const QString& k) {
        // rk_status=0 selects the receipts not yet audited. These are inner joins, so a receipt
        // whose warehouse, user or supplier row is absent does not appear.
        QString sql = QStringLiteral("select a.*,c.ck_name,d.u_name,b.ghs_name from jxc_rkd a,jxc_ghsxx b,jxc_ckxx c,"
                                     "jxc_user d where a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and a.ghs_sn=b.ghs_sn and "
                                     "a.rk_status=0 ");
        Params params{{QStringLiteral(":s"), likeKey(s)}, {QStringLiteral(":k"), likeKey(k)}};
        // The clause and its parameter are added together, so the SQL text and the bound names
        // stay in step.
        if (boundToWarehouses()) {
            sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
            params.append({QStringLiteral(":asn"), loginASn});
        }
        // The two bracketed groups are joined by "and": s must match the supplier, k the receipt
        // number, warehouse or note. The brackets keep the "or" terms from bypassing the status
        // and warehouse conditions. The escape clause makes a backslash in the key quote the
        // wildcard after it.
        sql += QStringLiteral(" and (b.ghs_name like '%'||:s||'%' escape '\\' or b.ghs_jm like '%'||:s||'%' escape '\\' or b.ghs_sn like "
                              "'%'||:s||'%' escape '\\') and (a.gl_djh like '%'||:k||'%' escape '\\' or c.ck_name like '%'||:k||'%' escape '\\' or "
                              "c.ck_sn like '%'||:k||'%' escape '\\' or a.rk_note like '%'||:k||'%' escape '\\') order by a.id desc");
        openQuerySql(DM().Q(kShdj), sql, params);
    };
    r.openLines = [](const QString& number) {
        openQuerySql(DM().Q(kShsp),
                     QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs from jxc_rksp a,"
                                    "jxc_goods b where a.g_sn=b.g_sn and gl_djh=?1 order by a.id "),
                     {{QString(), number}});
    };
    r.auditGate = [](const QString& number) { return checkPdBeforeAudit(number); };
    r.auditQuiet = [this](const QString& number) { return checkDj(number); };
    r.deleteDocument = [](const QString& number) { deletePendingCgrk(number); };
    r.deleteLine = [](qint64 id, const QString& number) { return deletePendingCgrkLine(id, number); };
    r.afterLinesChanged = [](const QString& number) { recountCgrk(number); };
    r.view = [this](const QString& number) { setPrinPara(number, QStringLiteral("2"), false); };
    // djKind tells the picker to work for the pending receipt instead of the one being entered, so
    // it is switched before the form is shown and put back to cgjh afterwards.
    r.addLines = [this](const QString&) {
        djKind = QStringLiteral("cgjhsh");
        show_Add_Form();
        djKind = QStringLiteral("cgjh");
    };
    // The edit dialog gets its input through window members, which must be set before showModal
    // and reset after it returns.
    r.modifyLine = [this](const QString&) {
        editMode = QStringLiteral("cgjh_modish");
        djKind = QStringLiteral("cgjhsh");
        // Here selGSn carries the line's id2, the key that links it to its purchase line, and not
        // a goods number.
        selGSn = DM().Q(kShsp).fieldByName(QStringLiteral("id2")).asString();
        ui::keptForm(F_Cgrk_Sele, this)->showModal();
        djKind = QStringLiteral("cgjh");
        editMode.clear();
        selGSn.clear();
    };

    // These members are further pointers to the widget's own controls, so window code that uses
    // the old member names acts on the same objects.
    tchkkey2 = pending->tchkKey;
    cxGrid6View = pending->listGrid;
    cxGrid7View = pending->lineGrid;
    btn_Check = pending->btnAuditAll;
    btnShAdd = pending->btnLineAdd;
    btnShModi = pending->btnLineModify;
    btnShDele = pending->btnLineDelete;
}

void TF_Cgrk::btnSearchChkClick() { pending->search(); }
void TF_Cgrk::setShspList() { pending->setShspList(); }
void TF_Cgrk::btn_ChakanClick() { pending->showDocument(); }
void TF_Cgrk::btn_DeleClick() { pending->deleteDocument(); }
void TF_Cgrk::btn_CheckClick() { pending->auditAll(); }
void TF_Cgrk::btnRCheckClick() { pending->auditCurrent(); }
void TF_Cgrk::btn_PrinClick() { pending->printList(); }
void TF_Cgrk::btn_ExportClick() { pending->exportList(); }
void TF_Cgrk::btnShAddClick() { pending->addLines(); }
void TF_Cgrk::btnShModiClick() { pending->modifyLine(); }
void TF_Cgrk::btnShDeleClick() { pending->deleteLine(); }

// Recounts the selected receipt and shows the result. The number is read first because search
// reopens the list and moves the cursor; locate then returns to the same receipt. With no receipt
// selected nothing happens.
void TF_Cgrk::updateCheckShdjYfje()
{
    const QString number = pending->currentNumber();
    if (number.isEmpty())
        return;
    recountCgrk(number);
    pending->search();
    pending->locate(number);
}
