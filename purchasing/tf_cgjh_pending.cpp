// The pending receipts tab of the purchase receipt window.
#include "purchasing/tf_cgjh.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/entry_pending.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/hooks.h"
#include "purchasing/cgjh_pending.h"
#include "purchasing/cgjh_post.h"
#include "purchasing/tf_cgjh_add.h"
#include "purchasing/tf_cgjh_sele.h"

#include <QPushButton>

namespace {
// TF_Cgjh_Sele opens this data set by the same name when editMode is "cgjh_modish", so the two
// names have to stay equal.
const QString kShsp = QStringLiteral("Q_Shsp");
} // namespace

QList<ui::ColumnSpec> cgjhLineColumns();

// Describes the tab in a spec, has addPendingTab build it, then attaches the receipt's own
// behaviour as rules. This must run before applyPendingRights and the click handlers below, which
// all go through the pending pointer set here.
void TF_Cgjh::buildPendingTab(QWidget* page)
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::Supplier;
    spec.numberField = QStringLiteral("j_sn");
    spec.partyNameField = QStringLiteral("ghs_name");
    spec.contractField = QStringLiteral("ht_sn");
    spec.docWord = QStringLiteral("采购单");
    spec.dateCaption = QStringLiteral("修改");
    spec.listMenu = {{docwin::ListAction::Audit, QStringLiteral("单据审核(&W)")},
                     {docwin::ListAction::View, QStringLiteral("查看单据(&X)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Y)")},
                     {docwin::ListAction::Date, QStringLiteral("更改日期(&Z)")},
                     {docwin::ListAction::Export, QStringLiteral("导出Excel表(&E)")}};
    spec.lineDeleteMenuCaption = QStringLiteral("删除商品 (&Z)");
    // Each field name must be one that the search rule's select returns. wfje is no stored column
    // but is calculated there.
    spec.listColumns = {
        ColumnSpec{QStringLiteral("j_sn"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("j_jhrq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("ghs_name"), QStringLiteral("供货商")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        ColumnSpec{QStringLiteral("j_yfje"), QStringLiteral("应付金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("j_sfje"), QStringLiteral("实付金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("wfje"), QStringLiteral("欠款金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("j_yhje"), QStringLiteral("优惠金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("j_kmmc"), QStringLiteral("付款方式")},
        ColumnSpec{QStringLiteral("j_yf"), QStringLiteral("运费"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("j_bzf"), QStringLiteral("包装费"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("j_yffs"), QStringLiteral("付费方式")},
        ColumnSpec{QStringLiteral("ht_sn"), QStringLiteral("合同编号")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("j_sn2"), QStringLiteral("原始单号")},
        ColumnSpec{QStringLiteral("j_note"), QStringLiteral("备注")}};
    // Pending lines share their columns with cgjhLineColumns, so a change there shows up here too;
    // only the receipt number is put in front.
    spec.lineColumns = cgjhLineColumns();
    spec.lineColumns.prepend(ColumnSpec{QStringLiteral("j_sn"), QStringLiteral("单据号")});
    spec.reportTitle = QStringLiteral("采购审核单据清单");
    spec.reportColumns = {
        ListColumn{QStringLiteral("单据号"), QStringLiteral("j_sn"), 24},
        ListColumn{QStringLiteral("开单日期"), QStringLiteral("j_jhrq"), 18},
        ListColumn{QStringLiteral("供货商"), QStringLiteral("ghs_name"), 24},
        ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
        ListColumn{QStringLiteral("应付金额"), QStringLiteral("j_yfje"), 16, QStringLiteral("right"), m, true},
        ListColumn{QStringLiteral("实付金额"), QStringLiteral("j_sfje"), 16, QStringLiteral("right"), m, true},
        ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
        ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
        ListColumn{QStringLiteral("原始单号"), QStringLiteral("j_sn2"), 16}};

    pending = docwin::addPendingTab(this, spec, page);

    auto& r = pending->rules;
    r.search = [](const QString& party, const QString& key) {
        // Built once, on the first search, and reused. j_status=0 restricts the list to receipts
        // not yet audited, and the left joins keep a receipt whose supplier, warehouse or user
        // record is gone. wfje is what remains owed: 1000 payable less 600 paid and 50 discount
        // gives 350.
        static const docwin::PendingSearch search{
            QStringLiteral("a.*,a.j_yfje-a.j_sfje-a.j_yhje as wfje,b.ghs_name,c.ck_name,d.u_name"),
            QStringLiteral("jxc_jhd a left join jxc_ghsxx b on a.ghs_sn=b.ghs_sn left join jxc_ckxx c on "
                           "a.ck_sn=c.ck_sn left join jxc_user d on a.u_sn=d.u_sn where a.j_status=0"),
            QStringLiteral("ghs"), QStringLiteral("j_sn"), QStringLiteral("j_note")};
        docwin::searchPending(search, party, key);
    };
    r.openLines = [](const QString& number) {
        // dj is the price after discount, so 20 at a rate of 0.8 shows 16. The goods are joined
        // strictly: a line whose goods record no longer exists is not listed.
        openQuerySql(DM().Q(kShsp),
                     QStringLiteral("select a.*,a.jh_dj*a.jh_dzl as dj,b.g_name,b.dw_name,b.gg_name,b.color_name,"
                                    "b.g_sccs,b.g_kc,b.g_bz from jxc_jhsp a,jxc_goods b where a.g_sn=b.g_sn and "
                                    "j_sn=?1 order by a.id "),
                     {{QString(), number}});
    };
    // The audit dialog repeats this check when it saves, because a stock-take can begin while it
    // is open.
    r.auditGate = [](const QString& number) { return checkPdBeforeAudit(number); };
    // The number is ignored: the dialog works on the current row of Q_Shdj, so the list must
    // already stand on the receipt to audit.
    r.auditDialog = [](const QString&) { ui::openWindow(QStringLiteral("TF_Cgjh_Check")); };
    // Audits by number without the dialog, so the receipt's stored settlement, amount and account
    // are not put up for confirmation.
    r.auditQuiet = [](const QString& number) { return checkCgjhDj(number); };
    r.deleteDocument = [](const QString& number) { deletePendingCgjh(number); };
    r.deleteLine = [](qint64 id, const QString& number) { return deletePendingCgjhLine(id, number); };
    r.afterLinesChanged = [](const QString& number) { updateCgjhShdjYfje(number); };
    // The print parameters are set before the preview starts, and Q_GoodsPrin is closed only once
    // showPreview has returned.
    r.view = [this](const QString& number) {
        setPrinPara(number, QStringLiteral("2"));
        frxReport.showPreview(this);
        DM().Q(QStringLiteral("Q_GoodsPrin")).close();
    };
    // djKind tells the goods window which document the picks belong to. It is switched for the
    // time of the modal window only; left at "cgjhsh", later picks on the entry tab would go to
    // the pending receipt.
    r.addLines = [this](const QString&) {
        djKind = QStringLiteral("cgjhsh");
        ui::keptForm(F_Cgjh_Add, this)->showModal();
        djKind = QStringLiteral("cgjh");
    };
    // The line dialog takes its orders from globals, so all three are set before it opens.
    // editMode makes it load and update the current row of Q_Shsp, djKind makes it take supplier
    // and warehouse from the pending list, and selGSn names the goods. They are reset afterwards
    // so that the next opening does not inherit them.
    r.modifyLine = [this](const QString&) {
        editMode = QStringLiteral("cgjh_modish");
        djKind = QStringLiteral("cgjhsh");
        selGSn = DM().Q(kShsp).fieldByName(QStringLiteral("g_sn")).asString();
        ui::keptForm(F_Cgjh_Sele, this)->showModal();
        djKind = QStringLiteral("cgjh");
        editMode.clear();
        selGSn.clear();
    };
    // The number is passed by reference, so the date change can hand back a different one.
    r.changeDate = [](QString& number) { return docwin::changeDateThrough(QStringLiteral("TF_ModiDateJh"), number); };
}

void TF_Cgjh::applyPendingRights()
{
    // The dialog is opened by its registered name, so holding the right is not enough: without the
    // registration there would be nothing to open.
    pending->setAuditEnabled(checkQx(qx::cggl, 6) && ui::isWindowRegistered(QStringLiteral("TF_Cgjh_Check")));
    // "审核全部" audits without the dialog, so it needs only the right.
    pending->btnAuditAll->setEnabled(checkQx(qx::cggl, 6));
    pending->setDateEnabled(qxModiDate && ui::isWindowRegistered(QStringLiteral("TF_ModiDateJh")));
    pending->setContractVisible(isParaTrue(csHt));
    ui::DataGrid* list = pending->listGrid;
    // The receipt's amounts follow the right to see cost prices, on this list as in the audit
    // dialog.
    for (const char* f : {"j_yfje", "j_sfje", "wfje", "j_yhje"})
        list->setColumnVisible(QLatin1String(f), qxShowCbj);
    const bool kd = isParaTrue(csKddy);
    for (const char* f : {"j_yf", "j_bzf", "j_yffs"})
        list->setColumnVisible(QLatin1String(f), kd);
    list->setColumnVisible(QStringLiteral("j_sn2"), isParaTrue(csYsdh));
    list->setColumnVisible(QStringLiteral("ht_sn"), isParaTrue(csHt));
    ui::DataGrid* lines = pending->lineGrid;
    for (const char* f : {"jh_dj", "jh_zje"})
        lines->setColumnVisible(QLatin1String(f), qxShowCbj);
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    for (const char* f : {"jh_je", "jh_tax", "jh_taxdj", "jh_taxje"})
        lines->setColumnVisible(QLatin1String(f), hs);
    // The discounted price would give the purchase price away, since dj divided by jh_dzl is
    // jh_dj. Both columns therefore need the cost right as well as the discount setting.
    const bool zk = isParaTrue(csJhzk) && qxShowCbj;
    for (const char* f : {"jh_dzl", "dj"})
        lines->setColumnVisible(QLatin1String(f), zk);
}

// The handlers from here on only forward to the tab built by buildPendingTab, where the rules
// above do the work.
void TF_Cgjh::btnSearch2Click() { pending->search(); }
void TF_Cgjh::setShspList() { pending->setShspList(); }
void TF_Cgjh::btnAddClick() { pending->addLines(); }
void TF_Cgjh::btnTab2ModiClick() { pending->modifyLine(); }
// Deletes one line of the receipt. btn_DeleClick, which differs by an underscore, deletes the
// whole receipt.
void TF_Cgjh::btnDeleClick() { pending->deleteLine(); }
// Audits the current receipt through the dialog, whereas btn_CheckClick audits all of them without
// it.
void TF_Cgjh::btnRChkClick() { pending->auditCurrent(); }
void TF_Cgjh::btn_CheckClick() { pending->auditAll(); }
void TF_Cgjh::btn_DateClick() { pending->changeDate(); }
void TF_Cgjh::btn_DeleClick() { pending->deleteDocument(); }
void TF_Cgjh::btn_ChaKanClick() { pending->showDocument(); }
void TF_Cgjh::btn_PrinClick() { pending->printList(); }
void TF_Cgjh::btn_ExportClick() { pending->exportList(); }
void TF_Cgjh::btnCkHtClick() { pending->viewContract(); }
