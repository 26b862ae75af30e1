#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLineEdit;

// "客户查找": criteria for the customer list; 确定 hands them to the list's filterData.
class TF_Khgl_Search : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khgl_Search(QWidget* parent = nullptr);
    void formActivate() override;
    void searchData();

    QLineEdit* tname;
    QLineEdit* tlxr;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QComboBox* comType;
    QComboBox* comZone;
};

extern TF_Khgl_Search* F_Khgl_Search;
