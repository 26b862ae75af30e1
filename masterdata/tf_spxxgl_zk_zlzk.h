#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;

// "类别折扣": one sale discount for a whole class. The opener hands the class name
// in selGSn and gets the discount back in it as text, or empty when nothing was saved.
class TF_Spxxgl_Zlzk : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Zlzk(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();        // "保存(F5)"
    void btnExitClick();        // "退出(Esc)"

    QLabel* lClass;             // "所选类别："
    QDoubleSpinBox* tZk;        // "销售折扣："
};

extern TF_Spxxgl_Zlzk* F_Spxxgl_Zlzk;
