#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "输入密码": asks the current member's card password before a transfer; hands back
// editMode "1" when it matched.
class TF_Hygl_Zz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Zz(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();

    QLabel *hy_bh, *hy_name;
    QLineEdit* tmm;
    QPushButton *btnSave, *btnExit;

private:
    QString m_hySn;
};

extern TF_Hygl_Zz* F_Hygl_Zz;
