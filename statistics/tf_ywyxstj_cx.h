#pragma once
#include "platform/ui/baseform.h"

class PartyPicker;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; }

// "查询" of the salesman sales statistics: a customer picked (selKhSn), a warehouse and
// the document kind, which keeps its last choice. "确定(F5)" sets dlgResult to "1".
class TF_Ywyxstj_Cx : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ywyxstj_Cx(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void btnOkClick();
    void btnSearchClick();   // the picker button beside the customer box
    void tKhKeyUp();
    void btnOk2Click();      // the picker's 确定
    void btnExit2Click();

    ui::ComboBoxSn* comCk;
    QComboBox* comDj;
    QLineEdit* tKh;
    PartyPicker* khPicker;
    QPushButton* btnSearch;
    QPushButton* btnOk;
    QPushButton* btnExit;
};

extern TF_Ywyxstj_Cx* F_Ywyxstj_Cx;
