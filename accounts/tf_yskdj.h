#pragma once
#include "accounts/regs_list.h"

// 应收款登记: the list window of its registrations.
class TF_Yskdj : public RegListForm {
    Q_OBJECT
public:
    explicit TF_Yskdj(QWidget* parent = nullptr);

protected:
    ui::BaseForm* entryDialog() override;
};

extern TF_Yskdj* F_Yskdj;
