#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; }

// "查找" of the salesman purchase statistics: a supplier picked (selGhsSn), a warehouse,
// a salesperson and the document kind, which keeps its last choice. "确定(F5)" sets
// dlgResult to "1".
class TF_Ywycgtj_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ywycgtj_Cx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnOkClick();
    void btnSearchClick();   // the picker button beside the supplier box
    void tGhsKeyUp();
    void btnOk2Click();      // the picker's 确定
    void btnExit2Click();

    ui::ComboBoxSn* comCk;
    QComboBox* comDj;
    ui::ComboBoxSn* comUser;
    QLineEdit* tGhs;
    PartyPicker* ghsPicker;
    QPushButton* btnSearch;
    QPushButton* btnOk;
    QPushButton* btnExit;
};

extern TF_Ywycgtj_Cx* F_Ywycgtj_Cx;
