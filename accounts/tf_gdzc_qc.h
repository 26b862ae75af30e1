#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;

// 固定资产期初建账: the opening value of the fixed assets.
class TF_Gdzc_Qc : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Gdzc_Qc(QWidget* parent = nullptr);

    void formActivate() override;
    // Saves and closes; false when an increase or decrease has closed the opening.
    bool btnOKClick();

    QDoubleSpinBox* tfyje() const { return m_amount; }

private:
    QDoubleSpinBox* m_amount;
};

extern TF_Gdzc_Qc* F_Gdzc_Qc;
