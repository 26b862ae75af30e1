#pragma once
#include "masterdata/party_dialog.h"

// "添加供货商": a new supplier, appended to the caller's supplier list.
class TF_Ghsgl_Add : public PartyDialog {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void saveValue() override;
};

extern TF_Ghsgl_Add* F_Ghsgl_Add;
