#pragma once
#include "accounts/regs_list.h"

// 付款登记: the list window of its registrations.
class TF_Yfkfk : public RegListForm {
    Q_OBJECT
public:
    explicit TF_Yfkfk(QWidget* parent = nullptr);

protected:
    ui::BaseForm* entryDialog() override;
};

extern TF_Yfkfk* F_Yfkfk;
