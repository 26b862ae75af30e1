#pragma once
#include "accounts/regs_entry.h"

// Entry dialog of the 应付款登记 window, for adding and modifying.
class TF_Yfkdj_Sele : public RegEntryForm {
    Q_OBJECT
public:
    explicit TF_Yfkdj_Sele(QWidget* parent = nullptr);
};

extern TF_Yfkdj_Sele* F_Yfkdj_Sele;
