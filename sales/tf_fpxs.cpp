/*
 * Sets up the sales invoice window as the customer side of docwin::InvoiceWindow. The behaviour
 * lies in that base class; this code supplies a filled-in spec with captions, messages and report
 * columns, and the two dialogs the window works with. The spec is built once per window, in the
 * constructor.
 */
#include "sales/tf_fpxs.h"

#include "sales/tf_fpxs_js.h"
#include "sales/tf_fpxs_sele.h"

TF_Fpxs* F_Fpxs = nullptr;

namespace {
// A free function and not a member, because its result is needed for the base class before the
// TF_Fpxs part of the object exists.
docwin::InvoiceWindowSpec fpxsSpec()
{
    const QString right = QStringLiteral("right"), fmt = QStringLiteral("0.00");
    docwin::InvoiceWindowSpec s;
    s.objectName = QStringLiteral("TF_Fpxs");
    s.caption = QStringLiteral("销售发票管理");
    s.statsCaption = QStringLiteral("销售发票统计");
    s.side = kFpCustomer;
    s.periodCaption = QStringLiteral("查询日期：");
    s.checkRight = 15;
    s.noParty = QStringLiteral("请选择客户！");
    // This window names the audit for every row action refused in the summary.
    s.modiNeedsDetail = QStringLiteral("审核操作只能在“明细表”进行。");
    s.deleNeedsDetail = QStringLiteral("审核操作只能在“明细表”进行。");
    s.popCheckCaption = QStringLiteral("审核单据(&W)");
    s.popExcludeCaption = QStringLiteral("单据排除(&Z)");
    s.pendingReportTitle = QStringLiteral("待审核销售发票明细表");
    s.pendingReport = {{QStringLiteral("发生日期"), QStringLiteral("fp_rq"), 14},
                       {QStringLiteral("单据类型"), QStringLiteral("fp_djtxt"), 12},
                       {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24},
                       {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 18},
                       {QStringLiteral("应开发票"), QStringLiteral("fp_yfje"), 14, right, fmt, true},
                       {QStringLiteral("已开发票"), QStringLiteral("fp_kpje"), 14, right, fmt, true},
                       {QStringLiteral("备注"), QStringLiteral("fp_note"), 20}};
    // The field yfje stands under a different caption here than in the statistics summary below:
    // the amount not yet invoiced here, the amount due in the period there. Keep the two lists
    // apart when changing one.
    s.pendingSummaryReport = {{QStringLiteral("客户名称"), QStringLiteral("kh_name"), 30},
                              {QStringLiteral("未开票金额"), QStringLiteral("yfje"), 16, right, fmt, true},
                              {QStringLiteral("客户编号"), QStringLiteral("fp_ghskh"), 14}};
    s.statsSummaryReport = {{QStringLiteral("客户名称"), QStringLiteral("kh_name"), 28},
                            {QStringLiteral("客户编号"), QStringLiteral("fp_ghskh"), 12},
                            {QStringLiteral("期初应开"), QStringLiteral("qcje"), 14, right, fmt, true},
                            {QStringLiteral("本期应开"), QStringLiteral("yfje"), 14, right, fmt, true},
                            {QStringLiteral("本期已开"), QStringLiteral("kpje"), 14, right, fmt, true},
                            {QStringLiteral("期末应开"), QStringLiteral("wfje"), 14, right, fmt, true}};
    s.statsTemplate = QStringLiteral("report/fpxsmxb.fr3");
    return s;
}
} // namespace

TF_Fpxs::TF_Fpxs(QWidget* parent) : docwin::InvoiceWindow(fpxsSpec(), parent) {}

// Each dialog is held in its own global pointer and gets this window as second argument. Its class
// must derive from the docwin type returned.
docwin::InvoiceDialog* TF_Fpxs::invoiceDialog() { return ui::keptForm(F_Fpxs_Sele, this); }
docwin::InvoiceRecomputeDialog* TF_Fpxs::recomputeDialog() { return ui::keptForm(F_Fpxs_Js, this); }
