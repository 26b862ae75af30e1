#pragma once
#include "accounts/regs_list.h"

// 应付款登记: the list window of its registrations.
class TF_Yfkdj : public RegListForm {
    Q_OBJECT
public:
    explicit TF_Yfkdj(QWidget* parent = nullptr);

protected:
    ui::BaseForm* entryDialog() override;
};

extern TF_Yfkdj* F_Yfkdj;
