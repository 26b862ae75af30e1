#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// FTP参数: the FTP server that keeps the contract attachments.
class TF_Htgl_Ftp : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Htgl_Ftp(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();

    QLineEdit* tip;
    QLineEdit* tuser;
    QLineEdit* tpwd;
    QLineEdit* tport;
    QLineEdit* tfolder;
};

extern TF_Htgl_Ftp* F_Htgl_Ftp;
