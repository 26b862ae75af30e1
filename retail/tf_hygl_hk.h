#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "会员换卡": gives the current member a new card number and password, after the
// old card's password.
class TF_Hygl_Hk : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Hk(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();

    QLabel *hy_bh, *hy_name, *hy_zhje, *hh_name, *hl_name, *hy_jf;
    QLineEdit *tbh, *toldmm, *tmm, *tmm1;
    QPushButton *btnSave, *btnExit;

private:
    QString m_hySn;
};

extern TF_Hygl_Hk* F_Hygl_Hk;
