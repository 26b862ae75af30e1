/*
 * Builds the pay-out dialog by passing true for payOut to XjyhEntryForm.
 */
#include "accounts/tf_xjyh_ck.h"

TF_Xjyh_Ck* F_Xjyh_Ck = nullptr;

TF_Xjyh_Ck::TF_Xjyh_Ck(QWidget* parent) : XjyhEntryForm(true, parent)
{
    setObjectName(QStringLiteral("TF_Xjyh_Ck"));
}
