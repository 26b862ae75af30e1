#pragma once
#include "masterdata/party_dialog.h"

// "修改供货商": the current supplier of the shared supplier list; a rename is
// carried into the goods ledger and the cash journal rows of that supplier.
class TF_Ghsgl_Modi : public PartyDialog {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Modi(QWidget* parent = nullptr);
    void formActivate() override;
    void saveValue() override;
    QString code() const { return m_sn; }

private:
    QString m_sn;
};

extern TF_Ghsgl_Modi* F_Ghsgl_Modi;
