/*
 * Declares the dialog that starts empty on activation and inserts one operator on OK.
 */
#pragma once
#include "shell/admin_editform.h"

// "增加操作员": a new login account.
class TF_Admin_Add : public AdminEditForm {
    Q_OBJECT
public:
    explicit TF_Admin_Add(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOKClick() override;
};

extern TF_Admin_Add* F_Admin_Add;
