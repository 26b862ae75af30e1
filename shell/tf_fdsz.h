#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// "分店名设置": the code and name under which this installation is a branch.
class TF_Fdsz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Fdsz(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick();   // 确定(F5)

    QLineEdit* tsn;
    QLineEdit* tname;
};

extern TF_Fdsz* F_Fdsz;
