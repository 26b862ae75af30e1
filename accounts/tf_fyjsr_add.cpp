#include "accounts/tf_fyjsr_add.h"

TF_Fyjsr_Add* F_Fyjsr_Add = nullptr;

TF_Fyjsr_Add::TF_Fyjsr_Add(QWidget* parent) : FyjsrEntryForm(false, parent)
{
    // The department manager finds this dialog by this name to hand its choice back.
    setObjectName(QStringLiteral("F_Fyjsr_Add"));
}
