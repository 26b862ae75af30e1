#pragma once
#include "shell/role_editform.h"

// "增加角色": a new role with the rights checked in the tree.
class TF_Role_Add : public RoleEditForm {
    Q_OBJECT
public:
    explicit TF_Role_Add(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOKClick() override;
};

extern TF_Role_Add* F_Role_Add;
