/*
 * Builds the two fixed sets of names, captions and codes that let one list window and one
 * recompute dialog serve both customers and suppliers. Each set starts from the shared party
 * columns and adds its own values; kh() and ghs() hand out one lasting instance each. A field
 * added to LedgerKind has to be filled in both builders, or one side shows an empty text.
 */
#include "accounts/ledger_kind.h"

namespace {

LedgerKind makeKh()
{
    LedgerKind k;
    // Assigns just the base part, which brings in the party table, key, name and side for
    // customers; the fields below belong to LedgerKind itself.
    static_cast<PartyCols&>(k) = PartyCols::of(true);
    k.balanceCol = QStringLiteral("kh_lwje");
    // Watch the widget names: "tkey" is the search box here but the party box on the supplier
    // side, where the search box is "tkey2".
    k.partyBox = QStringLiteral("tKhName1");
    k.keyBox = QStringLiteral("tkey");
    k.partyLabel = QStringLiteral("客户名称：");
    k.windowName = QStringLiteral("TF_Yskgl");
    k.caption = QStringLiteral("应收款管理");
    k.openText = QStringLiteral("期初应收");
    k.codeCaption = QStringLiteral("客户编号");
    k.nameCaption = QStringLiteral("客户名称");
    k.methodCaption = QStringLiteral("收款方式");
    k.qcCaption = QStringLiteral("期初应收");
    k.yfCaption = QStringLiteral("本期应收");
    k.sfCaption = QStringLiteral("本期已收");
    k.ljCaption = QStringLiteral("期末应收");
    k.allParties = QStringLiteral("所有客户");
    k.docButton = QStringLiteral("销售收款");
    k.docPopup = QStringLiteral("单据收款(&Z)");
    // Compared with the start of gl_djh, so only numbers beginning with "XS" can be collected on
    // from the list.
    k.docPrefix = QStringLiteral("XS");
    k.refuseSummary = QStringLiteral("收款只能在“明细表”进行！");
    k.refuseKind = QStringLiteral("只能对销售单进行收款！");
    k.docDialog = QStringLiteral("TF_Yskgl_Sk");
    k.jsName = QStringLiteral("TF_Yskgl_Js");
    k.jsCaption = QStringLiteral("重新计算应收款");
    k.jsGroup = QStringLiteral("重新计算应收款说明");
    k.jsQuestion = QStringLiteral("重新计算可能会修改期末应收金额，\r\n\r\n并且不可恢复。现在是否重新计算？");
    // A file name inside the report folder, used for the detail list. The summary has no file; its
    // layout is built in code under summaryTitle.
    k.detailTemplate = QStringLiteral("yskmxb.fr3");
    k.summaryTitle = QStringLiteral("应收款汇总表");
    return k;
}

LedgerKind makeGhs()
{
    LedgerKind k;
    static_cast<PartyCols&>(k) = PartyCols::of(false);
    k.balanceCol = QStringLiteral("ghs_lwje");
    k.partyBox = QStringLiteral("tkey");
    k.keyBox = QStringLiteral("tkey2");
    k.partyLabel = QStringLiteral("供货商名称：");
    k.windowName = QStringLiteral("TF_Yfkgl");
    k.caption = QStringLiteral("应付款管理");
    k.openText = QStringLiteral("期初应付");
    k.codeCaption = QStringLiteral("供货商编号");
    k.nameCaption = QStringLiteral("供货商名称");
    k.methodCaption = QStringLiteral("付款方式");
    k.qcCaption = QStringLiteral("期初应付");
    k.yfCaption = QStringLiteral("本期应付");
    k.sfCaption = QStringLiteral("本期已付");
    k.ljCaption = QStringLiteral("期末应付");
    k.allParties = QStringLiteral("所有供货商");
    k.docButton = QStringLiteral("采购付款");
    k.docPopup = QStringLiteral("单据付款(&Z)");
    k.docPrefix = QStringLiteral("CJ");
    k.refuseSummary = QStringLiteral("付款只能在“明细表”进行！");
    k.refuseKind = QStringLiteral("只能对采购单进行付款！");
    k.docDialog = QStringLiteral("TF_Yfkgl_Fk");
    k.jsName = QStringLiteral("TF_Yfkgl_Js");
    k.jsCaption = QStringLiteral("重新计算应付款");
    k.jsGroup = QStringLiteral("重新计算应付款说明");
    k.jsQuestion = QStringLiteral("重新计算可能会修改期末应付金额，\r\n\r\n并且不可恢复。现在是否重新计算？");
    k.detailTemplate = QStringLiteral("yfkmxb.fr3");
    k.summaryTitle = QStringLiteral("应付款汇总表");
    return k;
}

} // namespace

// Built on the first call and kept until the program ends, so forms may hold the reference.
const LedgerKind& LedgerKind::kh() { static const LedgerKind k = makeKh(); return k; }
const LedgerKind& LedgerKind::ghs() { static const LedgerKind k = makeGhs(); return k; }
