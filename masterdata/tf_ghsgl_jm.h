#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// "修改简码": the short code of a supplier or customer. The opener fills the name
// and the current code; 保存 leaves selGSn = "1" and the opener writes the code.
class TF_Ghsgl_Jm : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Jm(QWidget* parent = nullptr);
    void btnSaveClick();

    QLabel* lName;
    QLineEdit* tjm;
};

extern TF_Ghsgl_Jm* F_Ghsgl_Jm;
