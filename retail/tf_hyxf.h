#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "储值续费": tops up the member whose code the member manager hands in editMode.
// The amount is paid through the payment window; the scheme's factor gives the
// amount credited, which the operator may overwrite.
class TF_Hyxf : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hyxf(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();
    void tjeChange();

    QLabel *hy_bh, *hy_name, *hy_ye, *hh_name;
    QDoubleSpinBox *tje, *tsjje;
    QLineEdit* tnote;
    QPushButton *btnSave, *btnExit;

private:
    QString m_hySn;
    double m_factor = 0;
};

extern TF_Hyxf* F_Hyxf;
