#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; }

// The filter dialog "过滤" of the goods sales statistics: a customer picked from the
// panel (its code in selKhSn), a warehouse, a salesperson and the document kind.
// "确定(F5)" sets dlgResult to "1"; "退出(Esc)" just closes.
class TF_Spxstj_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxstj_Cx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnOkClick();
    void tKhKeyUp();
    void btnKhOkClick();     // the panel's 确定 or a double click: the customer is picked

    QLineEdit* tKh;
    PartyPicker* khPicker;
    ui::ComboBoxSn* comCk;
    ui::ComboBoxSn* comUser;
    QComboBox* comDj;
    QPushButton* btnOk;
    QPushButton* btnExit;
};

extern TF_Spxstj_Cx* F_Spxstj_Cx;
