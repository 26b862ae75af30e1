/*
 * Defines the shared form pointer and hands the base dialog its fixed captions.
 */
#include "accounts/tf_wlzwkh_cx.h"

TF_WlzwKh_Cx* F_WlzwKh_Cx = nullptr;

TF_WlzwKh_Cx::TF_WlzwKh_Cx(QWidget* parent)
    : WlzwGoodsDialog(QStringLiteral("TF_WlzwKh_Cx"), QStringLiteral("客户消费情况高级查询"), QStringLiteral("客户名称："),
                      parent)
{
}
