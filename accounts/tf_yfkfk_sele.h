#pragma once
#include "accounts/regs_entry.h"

// Entry dialog of the 付款登记 window, for adding and modifying.
class TF_Yfkfk_Sele : public RegEntryForm {
    Q_OBJECT
public:
    explicit TF_Yfkfk_Sele(QWidget* parent = nullptr);
};

extern TF_Yfkfk_Sele* F_Yfkfk_Sele;
