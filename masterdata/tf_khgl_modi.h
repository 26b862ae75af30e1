#pragma once
#include "masterdata/party_dialog.h"

// "修改客户": the current customer of the shared customer list; a rename is carried
// into that customer's goods-ledger and cash-journal rows.
class TF_Khgl_Modi : public PartyDialog {
    Q_OBJECT
public:
    explicit TF_Khgl_Modi(QWidget* parent = nullptr);
    void formActivate() override;
    void saveValue() override;
    QString code() const { return m_sn; }

private:
    QString m_sn;
};

extern TF_Khgl_Modi* F_Khgl_Modi;
