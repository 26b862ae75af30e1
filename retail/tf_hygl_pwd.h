#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "修改会员密码": sets a new password on the current member; the old one is not asked.
class TF_Hygl_Pwd : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Pwd(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();

    QLabel *hy_bh, *hy_name, *hh_name, *hl_name;
    QLineEdit *hy_mm, *hy_mm1;
    QPushButton *btnSave, *btnExit;

private:
    QString m_hySn;
};

extern TF_Hygl_Pwd* F_Hygl_Pwd;
