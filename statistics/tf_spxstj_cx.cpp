/*
 * Turns the shared stats::PartyQueryDialog into the sales filter through a specification: customer
 * mode, four condition rows and the wording of the choices.
 */
#include "statistics/tf_spxstj_cx.h"

TF_Spxstj_Cx* F_Spxstj_Cx = nullptr;

namespace {
stats::PartyQueryDialog::Spec salesQuerySpec()
{
    using Row = stats::PartyQueryDialog::Row;
    stats::PartyQueryDialog::Spec s;
    s.objectName = QStringLiteral("TF_Spxstj_Cx");
    s.title = QStringLiteral("过滤");
    s.customer = true;
    s.rows = {{Row::Party, QStringLiteral("客户名称：")},
              {Row::Warehouse, QStringLiteral("仓库：")},
              {Row::User, QStringLiteral("经办人：")},
              {Row::Kind, QStringLiteral("单据：")}};
    s.partyBoxName = QStringLiteral("tKh");
    // The goods page compares the chosen user and kind with these exact texts, so new wording has
    // to be changed there too.
    s.allUsers = QStringLiteral("所有员工");
    s.kinds = {QStringLiteral("所有单据"), QStringLiteral("销售单"), QStringLiteral("退货单")};
    return s;
}
} // namespace

// tKh and khPicker alias the base's own widgets, which exist here because a base is constructed
// before members.
TF_Spxstj_Cx::TF_Spxstj_Cx(QWidget* parent) : stats::PartyQueryDialog(salesQuerySpec(), parent), tKh(partyBox), khPicker(picker)
{
}
