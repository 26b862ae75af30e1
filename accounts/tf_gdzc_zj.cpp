/*
 * Sets up the shared movement dialog as the one for increases.
 */
#include "accounts/tf_gdzc_zj.h"

TF_Gdzc_Zj* F_Gdzc_Zj = nullptr;

TF_Gdzc_Zj::TF_Gdzc_Zj(QWidget* parent) : GdzcMoveForm(false, parent)
{
    setObjectName(QStringLiteral("TF_Gdzc_Zj"));
}
