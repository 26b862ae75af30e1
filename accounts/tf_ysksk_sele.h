#pragma once
#include "accounts/regs_entry.h"

// Entry dialog of the 收款登记 window, for adding and modifying.
class TF_Ysksk_Sele : public RegEntryForm {
    Q_OBJECT
public:
    explicit TF_Ysksk_Sele(QWidget* parent = nullptr);
};

extern TF_Ysksk_Sele* F_Ysksk_Sele;
