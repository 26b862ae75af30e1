/*
 * Builds the dialog for modifying an account by passing false to YhzhEditForm.
 */
#include "accounts/tf_yhzh_modi.h"

TF_Yhzh_Modi* F_Yhzh_Modi = nullptr;

TF_Yhzh_Modi::TF_Yhzh_Modi(QWidget* parent) : YhzhEditForm(false, parent)
{
    setObjectName(QStringLiteral("TF_Yhzh_Modi"));
}
