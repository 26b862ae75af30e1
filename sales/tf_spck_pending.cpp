// The pending issues tab of the goods issue window.
#include "sales/tf_spck.h"
#include "sales/spck_post.h"
#include "sales/tf_spck_add.h"
#include "sales/tf_spck_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QVBoxLayout>

namespace {
// Shared data sets looked up by name in the data module. The search rule fills this one with issue
// headers; openLines fills the other with the lines of one issue, and modifyLine reads that one's
// current row.
const QString kShdj = QStringLiteral("Q_Shdj");
const QString kShsp = QStringLiteral("Q_Shsp");
} // namespace

// The tab is described in two parts: a spec holding captions, menus and columns, and a set of
// rules holding the queries and document actions. The PendingTab widget drives both, and the click
// handlers at the end of this code only forward to it, so this must run before any of them.
void TF_Spck::buildPendingTab(QWidget* page)
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    const QString qty = QStringLiteral("0.##");
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::None;
    spec.numberField = QStringLiteral("gl_djh");
    // The warehouse name fills the party slot, which is why the caption over the lines reads 仓库.
    // The customer is just a joined column of the list, and the search rule ignores its first
    // argument.
    spec.partyNameField = QStringLiteral("ck_name");
    spec.lineHeadCaption = QStringLiteral("仓库：");
    spec.docWord = QStringLiteral("出库单");
    spec.dateButton = false;
    spec.auditButton = false;
    spec.auditQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    spec.listMenu = {{docwin::ListAction::View, QStringLiteral("查看单据(&X)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Y)")},
                     {docwin::ListAction::Audit, QStringLiteral("单据审核(&W)")},
                     {docwin::ListAction::Export, QStringLiteral("导出Excel表(&E)")}};
    spec.lineDeleteMenuCaption = QStringLiteral("删除商品 (&Z)");
    spec.listColumns = {
        ColumnSpec{QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号")},
        ColumnSpec{QStringLiteral("ck_rq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库")},
        ColumnSpec{QStringLiteral("ck_zsl"), QStringLiteral("出库数量"), qty, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("ck_note"), QStringLiteral("备注")}};
    spec.lineColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
        ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
        ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
        ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")},
        ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
        ColumnSpec{QStringLiteral("ck_sl"), QStringLiteral("数量"), qty, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("gl_djh2"), QStringLiteral("销售单号")}};
    spec.reportTitle = QStringLiteral("待审核出库单");
    spec.reportColumns = {
        ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
        ListColumn{QStringLiteral("开单日期"), QStringLiteral("ck_rq"), 16},
        ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
        ListColumn{QStringLiteral("出库数量"), QStringLiteral("ck_zsl"), 14, QStringLiteral("right"), qty, true},
        ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
        ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
        ListColumn{QStringLiteral("备注"), QStringLiteral("ck_note"), 30}};

    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    // The spec has to be complete here because the tab is constructed from it. The rules are
    // attached afterwards.
    pending = new docwin::PendingTab(this, spec, page);
    lay->addWidget(pending);

    // Taken by reference, so the assignments below reach the tab's own rules; a copy would leave
    // the tab without them.
    auto& r = pending->rules;
    // Lists the unaudited issues (ck_status=0), newest first. The left joins keep an issue whose
    // customer, warehouse or handler record is missing.
    r.search = [this](const QString&, const QString& k) {
        QString sql = QStringLiteral("select a.*,c.ck_name,d.u_name,b.kh_name from jxc_ckd a left join jxc_khxx b on "
                                     "a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                                     "a.u_sn=d.u_sn where a.ck_status=0 ");
        Params params{{QStringLiteral(":k"), likeKey(k)}};
        // The clause and its parameter are added together. For a bound login, an issue without a
        // matching warehouse record drops out, because a null ck_asn never satisfies the like.
        if (boundToWarehouses()) {
            sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
            params.append({QStringLiteral(":asn"), loginASn});
        }
        // The brackets keep the or-chain under the status and warehouse conditions. One bound :k
        // serves all four columns, and each like needs its own escape clause for the key prepared
        // by likeKey.
        sql += QStringLiteral(" and (a.gl_djh like '%'||:k||'%' escape '\\' or c.ck_name like '%'||:k||'%' escape '\\' or a.ck_sn like "
                              "'%'||:k||'%' escape '\\' or a.ck_note like '%'||:k||'%' escape '\\') order by a.id desc");
        openQuerySql(DM().Q(kShdj), sql, params);
    };
    // The number is bound by position as ?1, hence the empty parameter name. Lines whose goods
    // record is missing still appear, with empty goods columns.
    r.openLines = [](const QString& number) {
        openQuerySql(DM().Q(kShsp),
                     QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs from jxc_cksp a "
                                    "left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                     {{QString(), number}});
    };
    r.auditGate = [](const QString& number) { return checkPdBeforeAudit(number); };
    r.auditQuiet = [this](const QString& number) { return checkDj(number); };
    r.deleteDocument = [](const QString& number) { deletePendingSpck(number); };
    r.deleteLine = [](qint64 id, const QString& number) { return deletePendingSpckLine(id, number); };
    r.afterLinesChanged = [](const QString& number) { recountSpck(number); };
    // Uses the same arguments as btnView3Click, so pending and audited issues are opened the same
    // way.
    r.view = [this](const QString& number) { setPrinPara(number, QStringLiteral("2"), false); };
    // djKind tells the picker to add to the pending issue instead of the one being entered.
    // showModal returns only after the dialog closes, so the kind is put back for the entry tab
    // afterwards.
    r.addLines = [this](const QString&) {
        djKind = QStringLiteral("spcksh");
        ui::keptForm(F_Spck_Add, this)->showModal();
        djKind = QStringLiteral("spck");
    };
    // The three shared values must be set before the dialog opens and reset after it closes, or
    // the next entry would still run as a change to a pending line. Despite its name, selGSn
    // carries the line's id2 here, not the goods number.
    r.modifyLine = [this](const QString&) {
        editMode = QStringLiteral("spck_modish");
        djKind = QStringLiteral("spcksh");
        selGSn = DM().Q(kShsp).fieldByName(QStringLiteral("id2")).asString();
        ui::keptForm(F_Spck_Sele, this)->showModal();
        djKind = QStringLiteral("spck");
        editMode.clear();
        selGSn.clear();
    };

    // These members point at the tab's own key field and grids. They are second names for the same
    // widgets, not separate ones.
    tchkKey = pending->tchkKey;
    cxGrid6View = pending->listGrid;
    cxGrid7View = pending->lineGrid;
}

void TF_Spck::btnSearchChkClick() { pending->search(); }
void TF_Spck::setShspList() { pending->setShspList(); }
void TF_Spck::btn_ChakanClick() { pending->showDocument(); }
void TF_Spck::btn_DeleClick() { pending->deleteDocument(); }
// This one audits the whole list, while btnRCheckClick below audits just the current issue.
void TF_Spck::btn_CheckClick() { pending->auditAll(); }
void TF_Spck::btnRCheckClick() { pending->auditCurrent(); }
void TF_Spck::btn_PrinClick() { pending->printList(); }
void TF_Spck::btn_ExportClick() { pending->exportList(); }
void TF_Spck::btnShAddClick() { pending->addLines(); }
void TF_Spck::btnShModiClick() { pending->modifyLine(); }
void TF_Spck::btnShDeleClick() { pending->deleteLine(); }
