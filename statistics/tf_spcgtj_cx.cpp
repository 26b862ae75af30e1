/*
 * Describes the purchase variant of the shared party query dialog as one Spec of captions, row
 * order and choice lists, which the constructor passes to the base class.
 */
#include "statistics/tf_spcgtj_cx.h"

TF_Spcgtj_Cx* F_Spcgtj_Cx = nullptr;

namespace {
stats::PartyQueryDialog::Spec purchaseQuerySpec()
{
    using Row = stats::PartyQueryDialog::Row;
    stats::PartyQueryDialog::Spec s;
    s.objectName = QStringLiteral("TF_Spcgtj_Cx");
    s.title = QStringLiteral("查找");
    s.customer = false;
    s.rows = {{Row::Party, QStringLiteral("供 货 商：")},
              {Row::Warehouse, QStringLiteral("仓        库：")},
              {Row::User, QStringLiteral("经 办 人：")},
              {Row::Kind, QStringLiteral("单      据：")}};
    s.partyBoxName = QStringLiteral("tGhs");
    s.allUsers = QStringLiteral("所有业务员");
    s.kinds = {QStringLiteral("所有单据"), QStringLiteral("进货单"), QStringLiteral("退货单")};
    return s;
}
} // namespace

// The base is constructed before these members, so partyBox and picker can be copied as soon as
// they are needed.
TF_Spcgtj_Cx::TF_Spcgtj_Cx(QWidget* parent) : stats::PartyQueryDialog(purchaseQuerySpec(), parent), tGhs(partyBox), ghsPicker(picker)
{
}
