/*
 * Builds the pay-in dialog by passing false for payOut to XjyhEntryForm.
 */
#include "accounts/tf_xjyh_jk.h"

TF_Xjyh_Jk* F_Xjyh_Jk = nullptr;

TF_Xjyh_Jk::TF_Xjyh_Jk(QWidget* parent) : XjyhEntryForm(false, parent)
{
    setObjectName(QStringLiteral("TF_Xjyh_Jk"));
}
