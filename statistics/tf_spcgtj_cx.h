#pragma once
#include "statistics/party_query_dialog.h"

// "查找" of the goods purchase statistics: a supplier picked (selGhsSn) or typed, a
// warehouse, a salesperson and the document kind. "确定(F5)" sets dlgResult to "1".
class TF_Spcgtj_Cx : public stats::PartyQueryDialog {
    Q_OBJECT
public:
    explicit TF_Spcgtj_Cx(QWidget* parent = nullptr);

    void tGhsKeyUp() { partyKeyUp(); }
    void btnGhsOkClick() { partyPicked(); }

    QLineEdit* tGhs;
    PartyPicker* ghsPicker;
};

extern TF_Spcgtj_Cx* F_Spcgtj_Cx;
