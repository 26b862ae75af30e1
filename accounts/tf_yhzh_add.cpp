/*
 * Builds the dialog for adding an account by passing true to YhzhEditForm.
 */
#include "accounts/tf_yhzh_add.h"

TF_Yhzh_Add* F_Yhzh_Add = nullptr;

TF_Yhzh_Add::TF_Yhzh_Add(QWidget* parent) : YhzhEditForm(true, parent)
{
    setObjectName(QStringLiteral("TF_Yhzh_Add"));
}
