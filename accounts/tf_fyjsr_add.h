#pragma once
#include "accounts/tf_fyjsr_entry.h"

// 费用信息: entry or change of one expense row of the expense and income register.
class TF_Fyjsr_Add : public FyjsrEntryForm {
    Q_OBJECT
public:
    explicit TF_Fyjsr_Add(QWidget* parent = nullptr);
};

extern TF_Fyjsr_Add* F_Fyjsr_Add;
