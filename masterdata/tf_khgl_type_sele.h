#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// "客户类型修改": renames the current customer type; customers that carried the old
// name get the new one.
class TF_Khgl_Type_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khgl_Type_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();

    QLineEdit* tname;

private:
    QString m_old;
};

extern TF_Khgl_Type_Sele* F_Khgl_Type_Sele;
