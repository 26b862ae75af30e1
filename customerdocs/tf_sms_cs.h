#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// 短信参数定义: the gateway account and the texts of the member notices.
class TF_Sms_Cs : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Sms_Cs(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();

    QLineEdit* tsign;
    QLineEdit* tuser;
    QLineEdit* tpwd;
    QLineEdit* tgateway;   // kept in the program's settings file, not in jxc_smscs
    QLineEdit* tcznote;
    QLineEdit* txfnote;
};

extern TF_Sms_Cs* F_Sms_Cs;
