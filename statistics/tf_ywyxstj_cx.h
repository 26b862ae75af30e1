#pragma once
#include "statistics/party_query_dialog.h"

// "查询" of the salesman sales statistics: a customer picked (selKhSn), a warehouse and
// the document kind, which keeps its last choice. "确定(F5)" sets dlgResult to "1".
class TF_Ywyxstj_Cx : public stats::PartyQueryDialog {
    Q_OBJECT
public:
    explicit TF_Ywyxstj_Cx(QWidget* parent = nullptr);

    void btnSearchClick() { showPicker(); }   // the picker button beside the customer box
    void tKhKeyUp() { partyKeyUp(); }
    void btnOk2Click() { partyPicked(); }     // the picker's 确定
    void btnExit2Click();

    QLineEdit* tKh;
    PartyPicker* khPicker;
};

extern TF_Ywyxstj_Cx* F_Ywyxstj_Cx;
