#pragma once
#include "masterdata/party_dialog.h"

// "增加客户": a new customer with its type (price level) and salespersons. Opened
// from a sales slip (seleFlag "xs"), a save hands back seleFlag "xs9".
class TF_Khgl_Add : public PartyDialog {
    Q_OBJECT
public:
    explicit TF_Khgl_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void saveValue() override;
};

extern TF_Khgl_Add* F_Khgl_Add;

// Closes and reopens the shared customer list with its current SQL, keeping the
// customer of the code current when given.
void reopenKhxx(const QString& khSn = {});
