#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "修改密码": the operator on duty changes the own password.
class TF_PwdModi : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_PwdModi(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOKClick();

    QLabel* lAdmin;
    QLineEdit* toldpwd;
    QLineEdit* tnewpwd;
    QLineEdit* tnewpwd2;
    QPushButton* btnOK;
    QPushButton* btnExit;
};

extern TF_PwdModi* F_PwdModi;
