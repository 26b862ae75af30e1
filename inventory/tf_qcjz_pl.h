#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

// Batch opening ("批量建账"): every goods of the class of the goods selGSn, or all
// goods, not yet in the opening window's warehouse, at one quantity and the preset
// purchase price.
class TF_Qcjz_Pl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Qcjz_Pl(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOkClick();       // 确定(F5)

    QString classCode;       // the class of the goods it was opened on
    QLabel* lClass = nullptr;
    QLabel* lCk = nullptr;
    QLineEdit* eSl = nullptr;
    QComboBox* comRange = nullptr;   // 当前类别 / 全部商品
    QProgressBar* progress = nullptr;
};

extern TF_Qcjz_Pl* F_Qcjz_Pl;
