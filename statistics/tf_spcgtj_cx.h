#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; }

// "查找" of the goods purchase statistics: a supplier picked (selGhsSn) or typed, a
// warehouse, a salesperson and the document kind. "确定(F5)" sets dlgResult to "1".
class TF_Spcgtj_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spcgtj_Cx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnOkClick();
    void tGhsKeyUp();
    void btnGhsOkClick();

    QLineEdit* tGhs;
    PartyPicker* ghsPicker;
    ui::ComboBoxSn* comCk;
    ui::ComboBoxSn* comUser;
    QComboBox* comDj;
    QPushButton* btnOk;
    QPushButton* btnExit;
};

extern TF_Spcgtj_Cx* F_Spcgtj_Cx;
