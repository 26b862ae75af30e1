#pragma once
#include "retail/hy_edit_form.h"

// "增加会员信息": adds a member; a card opened with a deposit is paid through the
// payment window first and booked with the member.
class TF_Hygl_Add : public HyEditForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick() override;
};

extern TF_Hygl_Add* F_Hygl_Add;
