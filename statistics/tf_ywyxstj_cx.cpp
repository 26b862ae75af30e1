/*
 * Sets up the shared party query dialog for the salesman sales statistics: one spec fixes rows,
 * captions and kinds, and the base class works from it.
 */
#include "statistics/tf_ywyxstj_cx.h"

#include "foundation/party_picker.h"

TF_Ywyxstj_Cx* F_Ywyxstj_Cx = nullptr;

namespace {
stats::PartyQueryDialog::Spec staffSalesQuerySpec()
{
    using Row = stats::PartyQueryDialog::Row;
    stats::PartyQueryDialog::Spec s;
    s.objectName = QStringLiteral("TF_Ywyxstj_Cx");
    s.title = QStringLiteral("查询");
    s.customer = true;
    s.rows = {{Row::Warehouse, QStringLiteral("仓库名称：")},
              {Row::Kind, QStringLiteral("单据类型：")},
              {Row::Party, QStringLiteral("客户名称：")}};
    s.partyBoxName = QStringLiteral("tKh");
    s.pickerName = QStringLiteral("RzPanel_Kh");
    s.pickButton = true;
    s.kinds = {QStringLiteral("所有单据"), QStringLiteral("销售单"), QStringLiteral("退货单"), QStringLiteral("付款单")};
    s.resetKind = false;
    return s;
}
} // namespace

// The base is constructed before the members, so tKh and khPicker can take its partyBox and picker
// instead of creating widgets of their own.
TF_Ywyxstj_Cx::TF_Ywyxstj_Cx(QWidget* parent) : stats::PartyQueryDialog(staffSalesQuerySpec(), parent), tKh(partyBox), khPicker(picker)
{
}

void TF_Ywyxstj_Cx::btnExit2Click() { khPicker->hide(); }
