/*
 * The dialog for a new staff member, built on UserDialog's boxes and input().
 */
#pragma once
#include "masterdata/user_common.h"

// "增加员工".
class TF_User_Add : public UserDialog {
    Q_OBJECT
public:
    explicit TF_User_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick() override;
};

extern TF_User_Add* F_User_Add;
