#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;

// "所选商品折扣": one sale discount for the goods selected in the goods list. The
// opener hands the number of selected goods in selGSn and gets the discount back in
// it as text, or empty when nothing was saved.
class TF_Spxxgl_Zk : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Zk(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();        // "保存(F5)"
    void btnExitClick();        // "退出(Esc)"

    QLabel* lCount;             // "所选品种："
    QDoubleSpinBox* tZk;        // "销售折扣："
};

extern TF_Spxxgl_Zk* F_Spxxgl_Zk;
