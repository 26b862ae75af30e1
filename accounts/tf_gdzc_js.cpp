/*
 * Sets up the shared movement dialog as the one for decreases.
 */
#include "accounts/tf_gdzc_js.h"

TF_Gdzc_Js* F_Gdzc_Js = nullptr;

TF_Gdzc_Js::TF_Gdzc_Js(QWidget* parent) : GdzcMoveForm(true, parent)
{
    setObjectName(QStringLiteral("TF_Gdzc_Js"));
}
