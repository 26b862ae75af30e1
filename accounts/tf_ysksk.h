#pragma once
#include "accounts/regs_list.h"

// 收款登记: the list window of its registrations.
class TF_Ysksk : public RegListForm {
    Q_OBJECT
public:
    explicit TF_Ysksk(QWidget* parent = nullptr);

protected:
    ui::BaseForm* entryDialog() override;
};

extern TF_Ysksk* F_Ysksk;
