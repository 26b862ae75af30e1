// The pending slips tab of the sales slip window.
#include "sales/tf_spxs.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/entry_pending.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/hooks.h"
#include "sales/spxs_pending.h"
#include "sales/spxs_save.h"
#include "sales/tf_spxs_add.h"
#include "sales/tf_spxs_add2.h"
#include "sales/tf_spxs_check.h"
#include "sales/tf_spxs_sele.h"
#include "sales/tf_spxs_sele2.h"

#include <QPushButton>

namespace {
// openLines fills this dataset and modifyLine reads its current record, so both must use the same
// name.
const QString kShsp = QStringLiteral("Q_Shsp");
} // namespace

// Declared by hand instead of through a header; a change to the function's signature has to be
// repeated here.
QList<ui::ColumnSpec> spxsLineColumns();

// Describes the sales slip to the shared pending tab in two steps: the spec sets columns, captions
// and menu, and the rules supply the queries and actions. Field names in the columns must match
// those selected by the search and openLines rules, as the grids show these results.
void TF_Spxs::buildPendingTab(QWidget* page)
{
    using report::ListColumn;
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    docwin::PendingTabSpec spec;
    spec.party = docwin::PartyKind::Customer;
    spec.numberField = QStringLiteral("gl_djh");
    spec.partyNameField = QStringLiteral("kh_name");
    spec.contractField = QStringLiteral("ht_sn");
    spec.docWord = QStringLiteral("销售单");
    spec.noteText = QStringLiteral("说明：“待审核”的销售单不会使库存减少，不影响帐务，且允许修改。“已审核”的单据会影响帐务，且不允许修改。");
    spec.dateCaption = QStringLiteral("修改");
    spec.lineButtonsNeedLines = true;
    spec.listMenu = {{docwin::ListAction::Audit, QStringLiteral("单据审核(&W)")},
                     {docwin::ListAction::View, QStringLiteral("查看单据(&X)")},
                     {docwin::ListAction::Delete, QStringLiteral("删除单据(&Y)")},
                     {docwin::ListAction::Date, QStringLiteral("更改日期(&Z)")},
                     {docwin::ListAction::Export, QStringLiteral("导出Excel表(&E)")}};
    // The column wfje is no field of the slip table; the search rule computes it as an alias.
    spec.listColumns = {
        ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
        ColumnSpec{QStringLiteral("ls_xsrq"), QStringLiteral("开单日期")},
        ColumnSpec{QStringLiteral("kh_name"), QStringLiteral("客户名称")},
        ColumnSpec{QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
        ColumnSpec{QStringLiteral("ls_yfje"), QStringLiteral("应收金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("ls_sfje"), QStringLiteral("实收金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("ls_yhje"), QStringLiteral("优惠金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("wfje"), QStringLiteral("欠款金额"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("ls_kmmc"), QStringLiteral("付款方式")},
        ColumnSpec{QStringLiteral("ls_yf"), QStringLiteral("运费"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("ls_bzf"), QStringLiteral("包装费"), m, true, 0, Summary::Sum, true},
        ColumnSpec{QStringLiteral("ls_yffs"), QStringLiteral("付费方式")},
        ColumnSpec{QStringLiteral("ht_sn"), QStringLiteral("合同编号")},
        ColumnSpec{QStringLiteral("u_name"), QStringLiteral("经办人")},
        ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")},
        ColumnSpec{QStringLiteral("gl_djh2"), QStringLiteral("原始单号")},
        ColumnSpec{QStringLiteral("ls_note"), QStringLiteral("备注")}};
    spec.lineColumns = spxsLineColumns();
    // The two cost columns are added to the shared line columns for this tab only;
    // applyPendingRights shows them by qxShowCbj.
    spec.lineColumns << ColumnSpec{QStringLiteral("ls_cbj"), QStringLiteral("成本价"), m, true, 0, Summary::None, true}
                     << ColumnSpec{QStringLiteral("ls_zcb"), QStringLiteral("总成本"), m, true, 0, Summary::Sum, true};
    spec.reportTitle = QStringLiteral("销售审核单据清单");
    spec.reportColumns = {
        ListColumn{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
        ListColumn{QStringLiteral("开单日期"), QStringLiteral("ls_xsrq"), 18},
        ListColumn{QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24},
        ListColumn{QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
        ListColumn{QStringLiteral("应收金额"), QStringLiteral("ls_yfje"), 16, QStringLiteral("right"), m, true},
        ListColumn{QStringLiteral("实收金额"), QStringLiteral("ls_sfje"), 16, QStringLiteral("right"), m, true},
        ListColumn{QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
        ListColumn{QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
        ListColumn{QStringLiteral("原始单号"), QStringLiteral("gl_djh2"), 16}};

    m_pending = docwin::addPendingTab(this, spec, page);

    // Taken by reference, so that the handlers land in the tab itself; a copy would leave it
    // without them.
    auto& r = m_pending->rules;
    r.search = [](const QString& party, const QString& key) {
        // Lists heads with ls_status and ls_dhbz both 0. The left joins keep a slip whose
        // customer, warehouse or user record is gone, with an empty name. The owed amount is due
        // less received less discount: 100 - 80 - 5 gives 15.
        static const docwin::PendingSearch search{
            QStringLiteral("a.*,a.ls_yfje-a.ls_sfje-a.ls_yhje as wfje,b.kh_name,c.ck_name,d.u_name"),
            QStringLiteral("jxc_lsxsd a left join jxc_khxx b on a.kh_sn=b.kh_sn left join jxc_ckxx c on "
                           "a.ck_sn=c.ck_sn left join jxc_user d on a.u_sn=d.u_sn where a.ls_status=0 and a.ls_dhbz=0"),
            QStringLiteral("kh"), QStringLiteral("gl_djh"), QStringLiteral("ls_note")};
        docwin::searchPending(search, party, key);
    };
    r.openLines = [](const QString& number) {
        // Joins the gift mark to the name, so a gift named "Pen" reads "Pen(赠品)"; coalesce is
        // needed because joining with null would give null. The alias sj is the price after
        // discount, for example 50 * 0.8 = 40.
        openQuerySql(DM().Q(kShsp),
                     QStringLiteral("select a.*,coalesce(b.g_name,'')||coalesce(a.t_zp,'') as g_name,b.dw_name,"
                                    "b.gg_name,b.color_name,b.g_sccs,b.g_kc,b.g_bz,a.ls_dj*a.ls_dzl as sj from "
                                    "jxc_lsxssp a left join jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                     {{QString(), number}});
    };
    r.auditGate = [](const QString& number) { return checkPdBeforeAudit(number); };
    // The number is not passed on: the dialog takes the slip from the current record of the
    // pending list. It is built anew for each audit, and its result is not used here.
    r.auditDialog = [this](const QString&) {
        TF_Spxs_Check dlg(this);
        dlg.showModal();
    };
    r.auditQuiet = [](const QString& number) { return spxs::checkDj(number); };
    r.deleteDocument = [](const QString& number) { deletePendingSpxs(number); };
    r.deleteLine = [](qint64 id, const QString& number) { return deletePendingSpxsLine(id, number); };
    r.afterLinesChanged = [](const QString& number) { updateSpxsShdjYfje(number); };
    // The print dataset is closed after showPreview returns, so it stays open while the preview is
    // being shown.
    r.view = [this](const QString& number) {
        setPrinPara(number, QStringLiteral("2"));
        m_report.showPreview(this);
        DM().Q(QStringLiteral("Q_GoodsPrin")).close();
    };
    // Switches djKind to "spxssh" while the dialog is open, so that the goods go to the selected
    // pending slip, and back to "spxs" afterwards. Left unreset, the next dialog opened for the
    // slip being entered would aim at the pending one.
    r.addLines = [this](const QString&) {
        djKind = QStringLiteral("spxssh");
        ui::keptForm(F_Spxs_Add, this)->showModal();
        djKind = QStringLiteral("spxs");
    };
    r.modifyLine = [this](const QString&) {
        db::DataSet& lines = DM().Q(kShsp);
        // A gift line is known by this exact text in t_zp, the same that
        // TF_Spxs_Add2::goodsDoubleClick writes into the basket; the two must stay equal, or gifts
        // would open in the dialog for ordinary lines.
        const bool gift = lines.fieldByName(QStringLiteral("t_zp")).asString() == QStringLiteral("(赠品)");
        // "spxs_modish" marks a line of a saved pending slip, as against "spxs_modi" for a basket
        // row. All three globals must be set before the dialog opens and are put back when it
        // returns.
        editMode = QStringLiteral("spxs_modish");
        djKind = QStringLiteral("spxssh");
        selGSn = lines.fieldByName(QStringLiteral("g_sn")).asString();
        if (gift)
            ui::keptForm(F_Spxs_Sele2, this)->showModal();
        else
            ui::keptForm(F_Spxs_Sele, this)->showModal();
        djKind = QStringLiteral("spxs");
        editMode.clear();
        selGSn.clear();
    };
    // Goes through the window registered under this name; applyPendingRights enables the date
    // action only if that registration exists.
    r.changeDate = [](QString& number) { return docwin::changeDateThrough(QStringLiteral("TF_ModiDateXs"), number); };
    // Gift lines are added to the pending slip with the same switch of djKind as in addLines, here
    // around the gift picker.
    m_addGift = m_pending->addLineAction(QStringLiteral("添加赠品"), QStringLiteral("btnAddZp2"), [this](const QString&) {
        djKind = QStringLiteral("spxssh");
        ui::keptForm(F_Spxs_Add2, this)->showModal();
        djKind = QStringLiteral("spxs");
    });
}

// Sets buttons and columns from the operator's rights and the settings. It uses m_pending
// throughout, so buildPendingTab has to run first.
void TF_Spxs::applyPendingRights()
{
    m_pending->setAuditEnabled(checkQx(qx::xsgl, 7));
    // Needs both the right to change dates and the registered window; with either one absent the
    // action is disabled.
    m_pending->setDateEnabled(qxModiDate && ui::isWindowRegistered(QStringLiteral("TF_ModiDateXs")));
    // Printing depends on the right to see selling prices, the same flag that hides the amounts in
    // both grids below.
    m_pending->btnPrint->setEnabled(qxShowSj);
    m_pending->setContractVisible(isParaTrue(csHt));
    ui::DataGrid* list = m_pending->listGrid;
    // The owed amount is hidden with the other three, as it would otherwise reveal figures derived
    // from them.
    for (const char* f : {"ls_yfje", "ls_sfje", "ls_yhje", "wfje"})
        list->setColumnVisible(QLatin1String(f), qxShowSj);
    const bool kd = isParaTrue(csKddy);
    for (const char* f : {"ls_yf", "ls_bzf", "ls_yffs"})
        list->setColumnVisible(QLatin1String(f), kd);
    list->setColumnVisible(QStringLiteral("gl_djh2"), isParaTrue(csYsdh));
    list->setColumnVisible(QStringLiteral("ht_sn"), isParaTrue(csHt));
    ui::DataGrid* lines = m_pending->lineGrid;
    for (const char* f : {"ls_dj", "ls_zje"})
        lines->setColumnVisible(QLatin1String(f), qxShowSj);
    // Cost follows its own right, qxShowCbj, so an operator may see selling prices without costs
    // or the reverse.
    for (const char* f : {"ls_cbj", "ls_zcb"})
        lines->setColumnVisible(QLatin1String(f), qxShowCbj);
    lines->setColumnVisible(QStringLiteral("ls_lsj"), isParaTrue(csLsj));
    // The tax columns depend on csHs as checked for "xs", and all four are shown or hidden
    // together.
    const bool tax = checkParaQx(csHs, QStringLiteral("xs"));
    for (const char* f : {"ls_je", "ls_tax", "ls_taxdj", "ls_taxje"})
        lines->setColumnVisible(QLatin1String(f), tax);
    for (const char* f : {"ls_dzl", "sj"})
        lines->setColumnVisible(QLatin1String(f), isParaTrue(csJhzk));
}

docwin::PendingTab* TF_Spxs::pending() const { return m_pending; }
void TF_Spxs::btnSearch2Click() { m_pending->search(); }
void TF_Spxs::setShspList() { m_pending->setShspList(); }
