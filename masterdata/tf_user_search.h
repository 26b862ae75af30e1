#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// "员工查询": criteria handed to the staff list's filter.
class TF_User_Search : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_User_Search(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick();

    QLineEdit* tname;
    QLineEdit* tduty;
    QLineEdit* ttele;
    QLineEdit* taddress;
};

extern TF_User_Search* F_User_Search;
