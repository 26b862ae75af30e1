// The pending returns tab of the purchase return window.
#include "purchasing/tf_cgth.h"

#include "foundation/datamodule.h"
#include "foundation/docwin/pending_tab.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/tf_cgth_add.h"
#include "purchasing/tf_cgth_check.h"
#include "purchasing/tf_cgth_sele.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

QList<ui::ColumnSpec> cgthLineColumns(bool withNumber);

namespace {
const QString kShdj = QStringLiteral("Q_Shdj");
const QString kShsp = QStringLiteral("Q_Shsp");

} // namespace

void TF_Cgth::buildTab2(QWidget* page)
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::Supplier;
    spec.numberField = QStringLiteral("gl_djh");
    spec.partyNameField = QStringLiteral("ghs_name");
    spec.docWord = QStringLiteral("退货单");
    spec.listColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("th_thrq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("ghs_name"), QStringLiteral("供货商")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        ColumnSpec{QStringLiteral("th_yfje"), QStringLiteral("应付金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("th_sfje"), QStringLiteral("实付金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("th_kmmc"), QStringLiteral("付款方式")},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("th_note"), QStringLiteral("备注")}};
    spec.lineColumns = cgthLineColumns(true);
    spec.reportTitle = QStringLiteral("采购退货审核单据清单");
    spec.reportColumns = {
        ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
        ListColumn{QStringLiteral("开单日期"), QStringLiteral("th_thrq"), 18},
        ListColumn{QStringLiteral("供货商"), QStringLiteral("ghs_name"), 24},
        ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
        ListColumn{QStringLiteral("应付金额"), QStringLiteral("th_yfje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
        ListColumn{QStringLiteral("实付金额"), QStringLiteral("th_sfje"), 16, QStringLiteral("right"), QStringLiteral("0.00"), true},
        ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
        ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
        ListColumn{QStringLiteral("付款方式"), QStringLiteral("th_kmmc"), 14}};

    auto* lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    pending = new docwin::PendingTab(this, spec, page);
    lay->addWidget(pending);

    auto& r = pending->rules;
    r.search = [](const QString& s, const QString& k) {
        QString sql = QStringLiteral("select a.*,b.ghs_name,c.ck_name,d.u_name from jxc_thd a,jxc_ghsxx b,jxc_ckxx c,"
                                     "jxc_user d where a.ghs_sn=b.ghs_sn and a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and "
                                     "a.th_status=0 ");
        Params params{{QStringLiteral(":s"), likeKey(s)}, {QStringLiteral(":k"), likeKey(k)}};
        if (csCgyh == QLatin1String("1") && loginRSn != adminRoleSn()) {
            sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
            params.append({QStringLiteral(":asn"), loginASn});
        }
        sql += QStringLiteral(" and (b.ghs_name like '%'||:s||'%' escape '\\' or b.ghs_jm like '%'||:s||'%' escape '\\' or b.ghs_sn like "
                              "'%'||:s||'%' escape '\\') and (a.gl_djh like '%'||:k||'%' escape '\\' or c.ck_name like '%'||:k||'%' escape '\\' or "
                              "c.ck_sn like '%'||:k||'%' escape '\\' or a.th_note like '%'||:k||'%' escape '\\') order by a.id desc");
        openQuerySql(DM().Q(kShdj), sql, params);
    };
    r.openLines = [](const QString& number) {
        openQuerySql(DM().Q(kShsp),
                     QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz from "
                                    "jxc_thsp a,jxc_goods b where a.g_sn=b.g_sn and gl_djh=?1 order by a.id "),
                     {{QString(), number}});
    };
    r.auditGate = [](const QString& number) { return checkPdBeforeAudit(number); };
    r.auditDialog = [this](const QString&) {
        TF_Cgth_Check dlg(this);
        dlg.showModal();
    };
    r.auditQuiet = [this](const QString& number) { return checkDj(number); };
    r.deleteDocument = [](const QString& number) { deletePendingCgth(number); };
    r.deleteLine = [](qint64 id, const QString& number) { return deletePendingCgthLine(id, number); };
    r.afterLinesChanged = [](const QString& number) { updateCheckShdjYfje(number); };
    r.view = [this](const QString& number) { setPrinPara(number, QStringLiteral("2"), false); };
    r.addLines = [this](const QString&) {
        djKind = QStringLiteral("cgthsh");
        ui::keptForm(F_Cgth_Add, this)->showModal();
        djKind = QStringLiteral("cgth");
    };
    r.modifyLine = [this](const QString&) {
        editMode = QStringLiteral("cgth_modish");
        djKind = QStringLiteral("cgthsh");
        selGSn = DM().Q(kShsp).fieldByName(QStringLiteral("g_sn")).asString();
        ui::keptForm(F_Cgth_Sele, this)->showModal();
        djKind = QStringLiteral("cgth");
        editMode.clear();
        selGSn.clear();
    };
    r.changeDate = [](QString& number) {
        // The change-date dialog is handed the number and date and gives back the new
        // ones in the same globals when it saves.
        const QString old = number;
        modiDateOk.clear();
        selGSn = old;
        passValue = DM().Q(kShdj).fieldByName(QStringLiteral("th_thrq")).asString();
        ui::openWindow(QStringLiteral("TF_ModiDate"));
        const bool changed = modiDateOk == QLatin1String("1");
        if (changed) {
            number = selGSn.isEmpty() ? old : selGSn;
            renameCgth(old, number, passValue);
        }
        modiDateOk.clear();
        selGSn.clear();
        passValue.clear();
        return changed;
    };

    // The names the rest of the window and its tests know the tab's controls by.
    tGhsName = pending->tPartyName;
    tchkkey2 = pending->tchkKey;
    cxGrid6View = pending->listGrid;
    cxGrid7View = pending->lineGrid;
    labGhs2 = pending->labParty;
    RzPanel_Ghs2 = pending->partyPanel;
    chkAllGhs = pending->chkAllParties;
    cxGridGhs2View = pending->partyGrid;
    btn_Date = pending->btnDate;
    btn_Check = pending->btnAuditAll;
    btnRCheck = pending->btnAuditOne;
    btnAdd = pending->btnLineAdd;
    btnTab2Modi = pending->btnLineModify;
    btnDele = pending->btnLineDelete;
}

QString TF_Cgth::currentPending() const { return pending->currentNumber(); }
void TF_Cgth::btnSearchChkClick() { pending->search(); }
void TF_Cgth::setShspList() { pending->setShspList(); }
void TF_Cgth::btnGhs2Click() { pending->showPartyPanel(); }
void TF_Cgth::btnGhs2OKClick() { pending->partyPanelOk(); }
void TF_Cgth::btn_Chakan2Click() { pending->showDocument(); }
void TF_Cgth::btn_DeleClick() { pending->deleteDocument(); }
void TF_Cgth::btn_DateClick() { pending->changeDate(); }
void TF_Cgth::btnRCheckClick() { pending->auditCurrent(); }
void TF_Cgth::btn_CheckClick() { pending->auditAll(); }
void TF_Cgth::btn_PrinClick() { pending->printList(); }
void TF_Cgth::btn_ExportClick() { pending->exportList(); }
void TF_Cgth::btnAddClick() { pending->addLines(); }
void TF_Cgth::btnTab2ModiClick() { pending->modifyLine(); }
void TF_Cgth::btnDeleClick() { pending->deleteLine(); }
