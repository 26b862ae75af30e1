#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "打印设置": how point-of-sale receipts are printed (jxc_posprint). Only the paper
// width, the after-checkout switch and the titles and footers show; the other
// settings keep their values in hidden controls. Opened with openFrom "hygl" the
// after-checkout switch is shown but cannot be changed.
class TF_PosPrinSet : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_PosPrinSet(QWidget* parent = nullptr);
    void formActivate() override;
    void btnSaveClick();

    QCheckBox *chkZjdy, *chkDkqx, *chkZdqz, *chkXfjf, *chkFkfs, *chkJedx, *chkBzxx;
    QComboBox *comDyfs, *comDyj, *comKd;
    QLineEdit *tbt1, *tbt2, *tjz1, *tjz2, *tkhs, *tfs;
    QGroupBox* groupContent;
    QPushButton *btnSave, *btnExit;

private:
    int m_dyj = 0;   // printer index as stored
};

extern TF_PosPrinSet* F_PosPrinSet;
