#pragma once
#include "accounts/tf_fyjsr_entry.h"

// 收入信息: entry or change of one income row of the expense and income register.
class TF_Fyjsr_Add1 : public FyjsrEntryForm {
    Q_OBJECT
public:
    explicit TF_Fyjsr_Add1(QWidget* parent = nullptr);
};

extern TF_Fyjsr_Add1* F_Fyjsr_Add1;
