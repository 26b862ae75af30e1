/*
 * Sets up the shared invoice window for the supplier side: its wording, the right it checks and
 * the columns of its three reports. The window's behaviour lies in the base class, which obtains
 * the entry and recompute dialogs through the two overrides at the end.
 */
#include "purchasing/tf_fpcg.h"

#include "purchasing/tf_fpcg_js.h"
#include "purchasing/tf_fpcg_sele.h"

TF_Fpcg* F_Fpcg = nullptr;

namespace {
docwin::InvoiceWindowSpec fpcgSpec()
{
    const QString right = QStringLiteral("right"), fmt = QStringLiteral("0.00");
    docwin::InvoiceWindowSpec s;
    s.objectName = QStringLiteral("TF_Fpcg");
    s.caption = QStringLiteral("进货发票管理");
    s.statsCaption = QStringLiteral("进货发票统计");
    // TF_Fpcg_Sele and TF_Fpcg_Js are given the same side. All three have to agree, or the window
    // and its dialogs would work on different parties.
    s.side = kFpSupplier;
    s.periodCaption = QStringLiteral("开单日期：");
    s.checkRight = 14;
    s.noParty = QStringLiteral("请选择供货商！");
    s.modiNeedsDetail = QStringLiteral("修改操作只能在“明细表”进行。");
    s.deleNeedsDetail = QStringLiteral("删除操作只能在“明细表”进行。");
    s.popCheckCaption = QStringLiteral("单据审核(&W)");
    s.popExcludeCaption = QStringLiteral("排除单据(&Z)");
    s.pendingReportTitle = QStringLiteral("待审核进货发票明细表");
    // Money columns add right alignment and the two-decimal format to the caption, field and
    // number that every column has.
    s.pendingReport = {{QStringLiteral("发生日期"), QStringLiteral("fp_rq"), 14},
                       {QStringLiteral("单据类型"), QStringLiteral("fp_djtxt"), 12},
                       {QStringLiteral("供货商名称"), QStringLiteral("ghs_name"), 24},
                       {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18},
                       {QStringLiteral("应开发票"), QStringLiteral("fp_yfje"), 14, right, fmt, true},
                       {QStringLiteral("已开发票"), QStringLiteral("fp_kpje"), 14, right, fmt, true},
                       {QStringLiteral("备注"), QStringLiteral("fp_note"), 20}};
    // yfje is captioned as the amount not yet invoiced here, but as the amount due in the period
    // in the statistics below, so the two reports need different data under that name.
    s.pendingSummaryReport = {{QStringLiteral("供货商编号"), QStringLiteral("fp_ghskh"), 14},
                              {QStringLiteral("供货商名称"), QStringLiteral("ghs_name"), 30},
                              {QStringLiteral("未开票金额"), QStringLiteral("yfje"), 16, right, fmt, true}};
    s.statsSummaryReport = {{QStringLiteral("供货商编号"), QStringLiteral("fp_ghskh"), 12},
                            {QStringLiteral("供货商名称"), QStringLiteral("ghs_name"), 28},
                            {QStringLiteral("期初应开"), QStringLiteral("qcje"), 14, right, fmt, true},
                            {QStringLiteral("本期应开"), QStringLiteral("yfje"), 14, right, fmt, true},
                            {QStringLiteral("本期已开"), QStringLiteral("kpje"), 14, right, fmt, true},
                            {QStringLiteral("期末应开"), QStringLiteral("wfje"), 14, right, fmt, true}};
    s.statsTemplate = QStringLiteral("report/fpcgmxb.fr3");
    return s;
}
} // namespace

TF_Fpcg::TF_Fpcg(QWidget* parent) : docwin::InvoiceWindow(fpcgSpec(), parent) {}

// Both overrides pass a global pointer to keptForm with this window as owner; other code reaches
// the same dialogs through those globals.
docwin::InvoiceDialog* TF_Fpcg::invoiceDialog() { return ui::keptForm(F_Fpcg_Sele, this); }
docwin::InvoiceRecomputeDialog* TF_Fpcg::recomputeDialog() { return ui::keptForm(F_Fpcg_Js, this); }
