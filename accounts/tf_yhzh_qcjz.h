#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;

// 期初金额: sets the opening amount of the focused account of Q_Yhzh.
class TF_Yhzh_Qcjz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Yhzh_Qcjz(QWidget* parent = nullptr);

    void formActivate() override;
    bool btnOKClick();

    QLabel* yhzh() const { return m_name; }
    QDoubleSpinBox* tfyje() const { return m_amount; }

private:
    QLabel* m_name;
    QDoubleSpinBox* m_amount;
};

extern TF_Yhzh_Qcjz* F_Yhzh_Qcjz;
