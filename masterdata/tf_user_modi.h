#pragma once
#include "masterdata/user_common.h"

// "修改员工": the current row of the staff query.
class TF_User_Modi : public UserDialog {
    Q_OBJECT
public:
    explicit TF_User_Modi(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick() override;

    qint64 id = 0;   // the row being edited
};

extern TF_User_Modi* F_User_Modi;
