#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLineEdit;

// "供货商查找": criteria for the supplier list; 确定 hands them to the list's filterData.
class TF_Ghsgl_Search : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Search(QWidget* parent = nullptr);
    void formActivate() override;
    void searchData();

    QLineEdit* tname;
    QLineEdit* tlxr;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QComboBox* comType;
    QComboBox* comZone;
};

extern TF_Ghsgl_Search* F_Ghsgl_Search;
