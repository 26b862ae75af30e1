#pragma once
#include "shell/role_editform.h"

// "修改角色": the current row of the role list, its name and rights.
class TF_Role_Modi : public RoleEditForm {
    Q_OBJECT
public:
    explicit TF_Role_Modi(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOKClick() override;

private:
    qint64 m_id = 0;
};

extern TF_Role_Modi* F_Role_Modi;
