#include "accounts/tf_fyjsr_add1.h"

TF_Fyjsr_Add1* F_Fyjsr_Add1 = nullptr;

TF_Fyjsr_Add1::TF_Fyjsr_Add1(QWidget* parent) : FyjsrEntryForm(true, parent)
{
    // The department manager finds this dialog by this name to hand its choice back.
    setObjectName(QStringLiteral("F_Fyjsr_Add1"));
}
