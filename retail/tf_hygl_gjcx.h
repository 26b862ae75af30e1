#pragma once
#include "platform/db/database.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace ui { class ComboBoxSn; class DateEdit; }

// "高级查询": extra conditions for the member list, each switched on by its tick box.
// Confirmed, it hands back editMode "1"; the member manager then reads conditions().
class TF_Hygl_Gjcx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Gjcx(QWidget* parent = nullptr);
    void formActivate() override;
    void btnOkClick();

    // The ticked conditions as "and ..." over the member list's alias "a", with
    // their values bound by name.
    QString conditions(db::Params& params) const;

    QCheckBox *chkHyyh, *chkJf, *chkXf, *chkJe, *chkSr, *chkJr, *chkSx, *chkZjhm, *chkAddress;
    ui::ComboBoxSn* comHyyh;
    QComboBox *comJf, *comXf, *comJe;
    QSpinBox* tjf;
    QDoubleSpinBox *txf, *tje;
    ui::DateEdit *tSr1, *tSr2, *tJr1, *tJr2, *tSx1, *tSx2;
    QLineEdit *tZjhm, *tAddress;
    QPushButton *btnOk, *btnCancel;

private:
    void syncEnabled();
};

extern TF_Hygl_Gjcx* F_Hygl_Gjcx;
