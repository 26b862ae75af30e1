#pragma once
#include "statistics/party_query_dialog.h"

// The filter dialog "过滤" of the goods sales statistics: a customer picked from the
// panel (its code in selKhSn), a warehouse, a salesperson and the document kind.
// "确定(F5)" sets dlgResult to "1"; "退出(Esc)" just closes.
class TF_Spxstj_Cx : public stats::PartyQueryDialog {
    Q_OBJECT
public:
    explicit TF_Spxstj_Cx(QWidget* parent = nullptr);

    void tKhKeyUp() { partyKeyUp(); }
    void btnKhOkClick() { partyPicked(); }   // the panel's 确定 or a double click: the customer is picked

    QLineEdit* tKh;
    PartyPicker* khPicker;
};

extern TF_Spxstj_Cx* F_Spxstj_Cx;
