/*
 * Runs the purchase return window by supplying what the shared return window lacks: tables, texts,
 * column sets and the purchase return functions. The constructor passes the spec to the base class
 * and then puts the rules on the pending tab. After that the overrides fill the header combos,
 * apply rights and open the side's dialogs, while both print buttons and the viewing of a stored
 * return meet in setPrinPara. The chosen supplier travels in the global selGhsSn, and editMode
 * tells the query window why it was opened.
 */
#include "purchasing/tf_cgth.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/entry_combos.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/lookups.h"
#include "foundation/para.h"
#include "foundation/printing.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/cgth_post.h"
#include "purchasing/tf_cgth_add.h"
#include "purchasing/tf_cgth_check.h"
#include "purchasing/tf_cgth_sele.h"
#include "purchasing/tf_jthcx.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TF_Cgth* F_Cgth = nullptr;

// Both functions are defined in tf_cgth_pending.cpp, so a parameter list changed there must be
// changed here as well or the link fails.
docwin::PendingTabSpec cgthPendingSpec();
void setCgthPendingRules(docwin::PendingTab::Rules& r);

// Columns of a return's goods lines, for the entry tab (false) and the pending tab (true). One
// column carries the row count in either form: gl_djh when it is present, otherwise g_sn, so the
// total is not shown twice.
QList<ui::ColumnSpec> cgthLineColumns(bool withNumber)
{
    using ui::ColumnSpec;
    using ui::Summary;
    QList<ColumnSpec> cols;
    if (withNumber)
        cols << ColumnSpec{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count};
    cols << ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0,
                       withNumber ? Summary::None : Summary::Count}
         << ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")}
         << ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")}
         << ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")}
         << ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")}
         << ColumnSpec{QStringLiteral("th_dj"), QStringLiteral("单价"), ui::kPriceFormat, true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_je"), QStringLiteral("金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_tax"), QStringLiteral("税率"), QStringLiteral("0.0000"), true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxdj"), QStringLiteral("含税单价"), ui::kPriceFormat, true, 0, Summary::None, true}
         << ColumnSpec{QStringLiteral("th_taxje"), QStringLiteral("税额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}
         << ColumnSpec{QStringLiteral("th_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true};
    return cols;
}

namespace {
docwin::ReturnWindowSpec cgthSpec()
{
    docwin::ReturnWindowSpec s;
    s.objectName = QStringLiteral("TF_Cgth");
    s.caption = s.entryTab = QStringLiteral("采购退货");
    s.kind = QStringLiteral("cgth");
    s.limitsDoc = doclimits::Doc::Cgth;
    s.prefix = QStringLiteral("CT");
    s.headTable = QStringLiteral("jxc_thd");
    s.lineTable = QStringLiteral("jxc_thsp");
    s.linesQuery = QStringLiteral("Q_Thsp");
    s.partyQuery = QStringLiteral("Q_Ghsxx");
    s.numberName = QStringLiteral("jsn");
    s.partyBoxName = QStringLiteral("tghs");
    s.paidName = QStringLiteral("tsfje");
    s.partyTag = QStringLiteral("Ghs");
    s.zdthCaption = QStringLiteral("整单退货");
    s.partyCaption = QStringLiteral("供货商：");
    s.ckCaption = QStringLiteral("出货仓库：");
    s.dateCaption = QStringLiteral("退货日期：");
    s.restText = QStringLiteral("余款记入应付帐款");
    s.accountCaption = QStringLiteral("同时选择收款账户：");
    s.findCaption = QStringLiteral("查找供货商(F2)：");
    s.partyColumns = {{QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                      {QStringLiteral("ghs_lxr"), QStringLiteral("联系人")},
                      {QStringLiteral("ghs_tele"), QStringLiteral("联系电话")},
                      {QStringLiteral("ghs_address"), QStringLiteral("联系地址")},
                      {QStringLiteral("gt_name"), QStringLiteral("供货商类型")}};
    s.partyFilterFields = {QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("ghs_sn"),
                           QStringLiteral("ghs_tele"), QStringLiteral("ghs_address")};
    s.lineColumns = cgthLineColumns(false);
    s.partyModiWindow = QStringLiteral("TF_Ghsgl_Modi");
    s.openPartyList = openGhsxxByCk;
    s.reopenPartyList = openGhsxx;
    // The spec keeps the address of selGhsSn here and of csCgje below, so a later change of either
    // global is seen without building the spec again.
    s.partySn = &selGhsSn;
    s.defaultPartyName = getDefaultGhsName;
    s.defaultPartySn = getDefaultGhsSn;
    s.paidFollows = &csCgje;
    s.lockedSeleHides = true;
    s.noPartyMsg = QStringLiteral("请选择供货商！");
    s.savePendingQuestion = QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的退货单，"
                                           "可以在“待审核\r\n\r\n退货单”面板中，进行修改及审核操作！");
    s.saveAuditQuestion = QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“进退货查询”"
                                         "功能中取消审核！");
    s.openFrom = QStringLiteral("th");
    s.saveHeader = saveCgthHeader;
    s.checkDj = checkCgthDj;
    s.deletePending = deletePendingCgth;
    s.deletePendingLine = deletePendingCgthLine;
    s.afterLinesChanged = updateCheckShdjYfje;
    s.pending = cgthPendingSpec();
    return s;
}
} // namespace

// The rules are set in the constructor body because the pending tab belongs to the base class and
// exists only once the base constructor has run.
TF_Cgth::TF_Cgth(QWidget* parent) : docwin::ReturnWindow(cgthSpec(), parent) { setCgthPendingRules(pending->rules); }

// A return the purchase query filled from a whole receipt is kept as it is.
bool TF_Cgth::takeOver() { return !selDjh.isEmpty(); }

// Each setting is written as true or false rather than only switched off, so a second run after a
// change of rights or parameters also brings back what was hidden.
void TF_Cgth::applyRights()
{
    btnGhsModi->setVisible(checkQx(qx::qtcz, 2));
    btn_Check->setEnabled(checkQx(qx::cggl, 7));
    btnRCheck->setEnabled(checkQx(qx::cggl, 7));
    cxGrid7View->setColumnVisible(QStringLiteral("th_dj"), qxShowCbj);
    cxGrid7View->setColumnVisible(QStringLiteral("th_zje"), qxShowCbj);
    cxGrid6View->setColumnVisible(QStringLiteral("th_yfje"), qxShowCbj);
    cxGrid6View->setColumnVisible(QStringLiteral("th_sfje"), qxShowCbj);
    for (QWidget* w : amountWidgets)
        w->setVisible(qxShowCbj);
    btn_Date->setEnabled(qxModiDate);
    for (QWidget* w : invoiceWidgets)
        w->setVisible(isParaTrue(csKp));
    // One check decides for both line grids, so the four columns named in the inner loop appear
    // and vanish together on the entry and the pending tab.
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    for (ui::DataGrid* g : {cxGridView, cxGrid7View})
        for (const char* f : {"th_je", "th_tax", "th_taxdj", "th_taxje"})
            g->setColumnVisible(QLatin1String(f), hs);
}

// Staff, warehouse and account combos of a new return: the staff shown before stays
// chosen, the default warehouse is chosen, and the first account.
void TF_Cgth::fillHeaderCombos()
{
    // The where clause limits the list to staff whose u_cg is not 0.
    refillStaffBox(*comUser, QStringLiteral("where u_cg<>0"));

    docwin::fillEntryWarehouses(*comCk);
    docwin::fillAccounts(*comYhzh);
}

// The result of checkFkc for this document and the chosen warehouse goes to confirmFkc, whose
// answer decides. "CT" is the same prefix the spec gives the document and setPrinPara passes for
// the print query.
bool TF_Cgth::mayReturn(const QString& number)
{
    return confirmFkc(checkFkc(number, comCk->currentSn(), QStringLiteral("CT")));
}

// Lets the user pick a stored document in the query window to return as a whole. The first check
// that fails shows its message and ends the call: the return must have no lines yet, and a
// supplier, a warehouse and a staff member must be available.
void TF_Cgth::btnZdthClick()
{
    if (hasLines()) {
        ui::showMsg(QStringLiteral("请先保存本次的退货单据！"));
        return;
    }
    if (tghs->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择供货商！"));
        return;
    }
    if (comCk->count() == 0) {
        ui::showMsg(QStringLiteral("请选择仓库！"));
        return;
    }
    if (comUser->count() == 0) {
        ui::showMsg(QStringLiteral("请选择经办人！"));
        return;
    }
    // Opened from the query window: it is showing beneath this one.
    if (F_Jthcx && F_Jthcx->isShowing()) {
        ui::showMsg(QStringLiteral("“进退货查询”已经打开，请先关闭“采购退货”窗口再选择退货单据！"));
        return;
    }
    // editMode is set just for this opening and cleared straight after, so a later use of the
    // query window is not taken for a pick. The steps that follow count on the query being
    // finished when openWindow returns: the lines are read again under the number in jsn, and the
    // buttons are then set to suit them.
    editMode = QStringLiteral("cgth");
    ui::openWindow(QStringLiteral("TF_Jthcx"));
    editMode.clear();
    openGridViewData(jsn->text());
    setButtons();
    // The query's supplier picker closes the shared supplier list this window's panel shows.
    openGhsxxByCk();
    cxGridGhsView->refresh();
}

// A key of blanks alone reaches the filter as empty text.
void TF_Cgth::tkeyChange() { ghsFilter(tkey->text().trimmed()); }

// --- printing ---------------------------------------------------------------------

void TF_Cgth::setPrinPara(const QString& number, const QString& flag, bool print)
{
    // Flag "1" is the return being entered: the supplier is read by selGhsSn and the rest comes
    // from the entry controls. With another flag, such as the "2" from viewReturn, the header is
    // set by setDjPrinPara from the number alone.
    report::Report rep;
    // Users without the right to see cost prices get the second layout.
    loadDjReport(rep, qxShowCbj ? QStringLiteral("cgth.fr3") : QStringLiteral("cgth2.fr3"));
    db::DataSet& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    openQuerySql(prin, getDjPrinSql(number, QStringLiteral("CT")));
    if (flag == QLatin1String("1")) {
        db::DataSet& g = DM().QueryTmp;
        openQuerySql(g, QStringLiteral("select * from jxc_ghsxx where ghs_sn=?1"), {{QString(), selGhsSn}});
        // When the supplier has no row in jxc_ghsxx the four variables become empty strings and no
        // field is read from the empty result.
        auto field = [&g](const char* f) { return g.isEmpty() ? QString() : g.fieldByName(QLatin1String(f)).asString(); };
        rep.setVariable(QStringLiteral("ghsName"), field("ghs_name"));
        rep.setVariable(QStringLiteral("ghsLxr"), field("ghs_lxr"));
        rep.setVariable(QStringLiteral("ghsTele"), field("ghs_tele"));
        rep.setVariable(QStringLiteral("ghsAddress"), field("ghs_address"));
        g.close();
        setEntryVariables(rep);
    } else {
        setDjPrinPara(rep, number, QStringLiteral("cgth"));
    }
    if (print)
        rep.print(true, this);
    else
        rep.showPreview(this);
    // The goods query is closed last, after printing or preview has returned, so its rows stay
    // available to the report until then.
    prin.close();
}

// Does nothing while the return has no lines; the same holds for the preview button below.
void TF_Cgth::btnPrin_WClick()
{
    if (hasLines())
        setPrinPara(jsn->text(), QStringLiteral("1"), true);
}

void TF_Cgth::btnPrin_XClick()
{
    if (hasLines())
        setPrinPara(jsn->text(), QStringLiteral("1"), false);
}

// --- the side's dialogs -------------------------------------------------------------

void TF_Cgth::openPicker() { ui::keptForm(F_Cgth_Add, this)->showModal(); }
void TF_Cgth::openLineDialog() { ui::keptForm(F_Cgth_Sele, this)->showModal(); }

// The dialog lives on the stack for a single showing, unlike the kept picker and line dialog, so
// nothing typed in it carries over to the next audit.
void TF_Cgth::auditDialog()
{
    TF_Cgth_Check dlg(this);
    dlg.showModal();
}

void TF_Cgth::viewReturn(const QString& number) { setPrinPara(number, QStringLiteral("2"), false); }
