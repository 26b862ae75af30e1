#pragma once
#include "accounts/regs_entry.h"

// Entry dialog of the 应收款登记 window, for adding and modifying.
class TF_Yskdj_Sele : public RegEntryForm {
    Q_OBJECT
public:
    explicit TF_Yskdj_Sele(QWidget* parent = nullptr);
};

extern TF_Yskdj_Sele* F_Yskdj_Sele;
