/*
 * Sets up the shared party query dialog for salesman purchases by filling in a specification, and
 * leaves the behaviour to the base class.
 */
#include "statistics/tf_ywycgtj_cx.h"

#include "foundation/party_picker.h"

TF_Ywycgtj_Cx* F_Ywycgtj_Cx = nullptr;

namespace {
stats::PartyQueryDialog::Spec staffPurchaseQuerySpec()
{
    using Row = stats::PartyQueryDialog::Row;
    stats::PartyQueryDialog::Spec s;
    s.objectName = QStringLiteral("TF_Ywycgtj_Cx");
    s.title = QStringLiteral("查找");
    s.customer = false;
    s.rows = {{Row::Warehouse, QStringLiteral("仓库：")},
              {Row::Kind, QStringLiteral("单据：")},
              {Row::User, QStringLiteral("业务员：")},
              {Row::Party, QStringLiteral("供货商：")}};
    s.partyBoxName = QStringLiteral("tGhs");
    s.pickerName = QStringLiteral("RzPanel_Ghs");
    s.pickButton = true;
    s.allUsers = QStringLiteral("所有业务员");
    // btn_Search1Click of the statistics window compares with the first entry, so both texts must
    // stay equal.
    s.kinds = {QStringLiteral("所有单据"), QStringLiteral("进货单"), QStringLiteral("退货单"), QStringLiteral("付款单")};
    s.resetKind = false;
    return s;
}
} // namespace

// Both members are second names for widgets the base class has already created.
TF_Ywycgtj_Cx::TF_Ywycgtj_Cx(QWidget* parent) : stats::PartyQueryDialog(staffPurchaseQuerySpec(), parent), tGhs(partyBox), ghsPicker(picker)
{
}

void TF_Ywycgtj_Cx::btnExit2Click() { ghsPicker->hide(); }
