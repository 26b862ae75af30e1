#pragma once
#include "statistics/party_query_dialog.h"

// "查找" of the salesman purchase statistics: a supplier picked (selGhsSn), a warehouse,
// a salesperson and the document kind, which keeps its last choice. "确定(F5)" sets
// dlgResult to "1".
class TF_Ywycgtj_Cx : public stats::PartyQueryDialog {
    Q_OBJECT
public:
    explicit TF_Ywycgtj_Cx(QWidget* parent = nullptr);

    void btnSearchClick() { showPicker(); }   // the picker button beside the supplier box
    void tGhsKeyUp() { partyKeyUp(); }
    void btnOk2Click() { partyPicked(); }     // the picker's 确定
    void btnExit2Click();

    QLineEdit* tGhs;
    PartyPicker* ghsPicker;
};

extern TF_Ywycgtj_Cx* F_Ywycgtj_Cx;
