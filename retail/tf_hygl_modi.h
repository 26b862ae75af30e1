#pragma once
#include "retail/hy_edit_form.h"

// "修改会员信息": edits the member manager's current member. The card number and the
// balance are shown but not written.
class TF_Hygl_Modi : public HyEditForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Modi(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick() override;

private:
    QString m_hySn;
};

extern TF_Hygl_Modi* F_Hygl_Modi;
