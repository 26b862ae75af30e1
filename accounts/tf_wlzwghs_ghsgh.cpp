/*
 * Sets up a goods dialog with three fixed texts and leaves its behaviour to WlzwGoodsDialog.
 */
#include "accounts/tf_wlzwghs_ghsgh.h"

TF_WlzwGhs_GhsGh* F_WlzwGhs_GhsGh = nullptr;

TF_WlzwGhs_GhsGh::TF_WlzwGhs_GhsGh(QWidget* parent)
    : WlzwGoodsDialog(QStringLiteral("TF_WlzwGhs_GhsGh"), QStringLiteral("供货商供货情况高级查询"),
                      QStringLiteral("供货商名称："), parent)
{
}
