// The pending tab of the goods-loan window.
#include "customerdocs/khjh_post.h"
#include "customerdocs/tf_khjhgl.h"
#include "customerdocs/tf_khjhgl_add.h"
#include "customerdocs/tf_khjhgl_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Q_Shdj holds the list of pending loans and Q_Shsp the lines of the chosen one. Several rules
// below read the current record of these sets, so the record position matters as much as the
// contents.
const QString kShdj = QStringLiteral("Q_Shdj");
const QString kShsp = QStringLiteral("Q_Shsp");

using dmq::p;

// The warehouse restriction needs both the setting and an operator outside the administrator role.
// queryWhere on the query tab tests the same condition, so the two must change together.
bool boundToWarehouses() { return csCgyh == QLatin1String("1") && loginRSn != adminRoleSn(); }

} // namespace

// The shared PendingTab brings the controls and the sequence of each action. This window supplies
// the wording and columns through the spec, and the database work through the rules installed
// afterwards.
QWidget* TF_Khjhgl::buildPendingTab()
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    const QString qty = QStringLiteral("0.##");
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("cxTab2"));
    auto* lay = new QVBoxLayout(tab);
    lay->setContentsMargins(0, 0, 0, 0);
    docwin::PendingTabSpec spec;
    // There is no separate party choice here; the search rule ignores its first argument and looks
    // for the customer with the key text.
    spec.party = docwin::PartyKind::None;
    spec.numberField = QStringLiteral("gl_djh");
    spec.docWord = QStringLiteral("借货单");
    spec.keyCaption = QStringLiteral("客户/单据号/仓库/备注：");
    // Auditing is offered through the list menu below instead of a button of its own.
    spec.auditButton = false;
    spec.auditQuestion = QStringLiteral("您确定要审核当前选中的单据吗！");
    spec.listMenu = {{docwin::ListAction::Audit, QStringLiteral("审核单据(&X)")},
                     {docwin::ListAction::View, QStringLiteral("查看单据(&Y)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Z)")}};
    spec.listColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("jh_rq"), QStringLiteral("借货日期")},
        ColumnSpec{QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 180},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库")},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("jh_note"), QStringLiteral("备注"), {}, true, 200}};
    // These names must be fields of the openLines query: g_name, dw_name and gg_name come from
    // jxc_goods, the rest from the loan line.
    spec.lineColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
        ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 220},
        ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
        ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
        ColumnSpec{QStringLiteral("jh_sl"), QStringLiteral("数量"), qty, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")}};
    spec.lineHeadCaption = QStringLiteral("客户借货明细：");
    spec.reportTitle = QStringLiteral("待审核借货单");
    spec.reportColumns = {ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 22},
                          ListColumn{QStringLiteral("借货日期"), QStringLiteral("jh_rq"), 14},
                          ListColumn{QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24},
                          ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 14},
                          ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
                          ListColumn{QStringLiteral("备注"), QStringLiteral("jh_note"), 26}};
    pending = new docwin::PendingTab(this, spec, tab);
    pending->btnPrint->hide();
    lay->addWidget(pending);
    // This is the tab's own key box under a second name, not another widget.
    tKhName2 = pending->tchkKey;
    tKhName2->setObjectName(QStringLiteral("tKhName2"));
    // The rules are written into the tab object, so it has to exist by now.
    installPendingRules();
    return tab;
}

void TF_Khjhgl::installPendingRules()
{
    auto& r = pending->rules;
    // Both bracketed groups must match. A key found in the customer's name but not in the number,
    // warehouse or note lists nothing. The left joins keep a loan whose customer row is missing,
    // and it can still match through a.kh_sn.
    r.search = [](const QString&, const QString& key) {
        // The text must be found in the customer and in the number, warehouse or note.
        QString sql = QStringLiteral(
            "select a.*,b.kh_name,c.ck_name,d.u_name from jxc_khjh a left join jxc_khxx b on a.kh_sn=b.kh_sn "
            "left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on a.u_sn=d.u_sn where a.jh_status=0 "
            "and (b.kh_name like '%'||?1||'%' escape '\\' or b.kh_jm like '%'||?1||'%' escape '\\' "
            "or a.kh_sn like '%'||?1||'%' escape '\\') "
            "and (a.gl_djh like '%'||?1||'%' escape '\\' or c.ck_name like '%'||?1||'%' escape '\\' "
            "or a.ck_sn like '%'||?1||'%' escape '\\' or a.jh_note like '%'||?1||'%' escape '\\')");
        Params ps{p(likeKey(key))};
        // The added condition is on the joined warehouse row, so a restricted operator does not
        // see a loan whose warehouse has no row in jxc_ckxx.
        if (boundToWarehouses()) {
            sql += QStringLiteral(" and c.ck_asn like '%'||?2||'%'");
            ps.append(p(loginASn));
        }
        openQuerySql(DM().Q(kShdj), sql + QStringLiteral(" order by a.id desc"), ps);
    };
    r.openLines = [this](const QString& djh) {
        // The customer name is taken from the list's current record, which must therefore be the
        // loan djh belongs to.
        pending->labParty->setText(DM().Q(kShdj).fieldByName(QStringLiteral("kh_name")).asString() + QLatin1Char(' ') + djh);
        openQuerySql(DM().Q(kShsp),
                     QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz "
                                    "from jxc_khjhsp a left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                     {p(djh)});
    };
    // The result goes back to the tab unchanged, so the tab learns whether this loan was audited.
    r.auditQuiet = [](const QString& djh) { return khjh::checkDj(djh); };
    r.deleteDocument = [](const QString& djh) { khjh::deletePending(djh); };
    r.deleteLine = [](qint64 id, const QString& djh) { return khjh::deletePendingLine(id, djh); };
    r.view = [this](const QString& djh) { showPreview(djh); };
    // The number passed in is not used: under "khjhsh" the picker asks pendingDjh and pendingCkSn
    // itself. Putting djKind back matters, because otherwise goods picked on the entry tab would
    // be added to the pending loan.
    r.addLines = [this](const QString&) {
        djKind = QStringLiteral("khjhsh");
        ui::keptForm(F_Khjhgl_Add, this)->showModal();
        djKind = QStringLiteral("khjh");
    };
    // The dialog is told the mode, the kind of loan and the goods number of the current line
    // through globals. All three are reset afterwards.
    r.modifyLine = [this](const QString&) {
        editMode = QStringLiteral("khjh_modish");
        djKind = QStringLiteral("khjhsh");
        selGSn = DM().Q(kShsp).fieldByName(QStringLiteral("g_sn")).asString();
        ui::keptForm(F_Khjhgl_Sele, this)->showModal();
        djKind = QStringLiteral("khjh");
        editMode.clear();
        selGSn.clear();
    };
    r.changeDate = [](QString& djh) {
        // The change-date dialog takes the number and date in selGSn and passValue and
        // hands the new ones back there with modiDateOk set.
        modiDateOk.clear();
        selGSn = djh;
        passValue = DM().Q(kShdj).fieldByName(QStringLiteral("jh_rq")).asString();
        ui::openWindow(QStringLiteral("TF_ModiDate"));
        // A set flag with an empty number still counts as not saved.
        const bool saved = !modiDateOk.isEmpty() && !selGSn.isEmpty();
        // The results are copied first because the globals are cleared before the rename; if the
        // rename throws, no half-used values stay behind in them.
        const QString newDjh = selGSn, newDate = passValue;
        modiDateOk.clear();
        selGSn.clear();
        passValue.clear();
        if (!saved)
            return false;
        // The old number is needed here to find the loan. Only after the rename does djh, passed
        // by reference, take the new number, so that the tab goes on with the loan under it.
        khjh::renamePending(djh, newDjh, newDate);
        djh = newDjh;
        return true;
    };
}

QString TF_Khjhgl::pendingDjh() const { return pending->currentNumber(); }

// The warehouse comes from the list's current record. A closed or empty list gives an empty string
// instead of a field read without a record.
QString TF_Khjhgl::pendingCkSn() const
{
    db::DataSet& d = DM().Q(kShdj);
    return d.active() && !d.isEmpty() ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
}

// These methods only forward to the tab, which calls back into the rules above, so a change of
// behaviour belongs in installPendingRules.
void TF_Khjhgl::btnSearch2Click() { pending->search(); }
void TF_Khjhgl::setShspList() { pending->setShspList(); }
void TF_Khjhgl::btnShAddClick() { pending->addLines(); }
void TF_Khjhgl::btnShModiClick() { pending->modifyLine(); }
void TF_Khjhgl::btnShDeleClick() { pending->deleteLine(); }
void TF_Khjhgl::btnShViewClick() { pending->showDocument(); }
void TF_Khjhgl::btnShDeleDjClick() { pending->deleteDocument(); }
void TF_Khjhgl::btnCheckAllClick() { pending->auditAll(); }
void TF_Khjhgl::btnRCheckClick() { pending->auditCurrent(); }
void TF_Khjhgl::btnModiDateClick() { pending->changeDate(); }
void TF_Khjhgl::btnShExportClick() { pending->exportList(); }
