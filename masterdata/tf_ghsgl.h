#pragma once
#include "masterdata/party_list.h"

// "供货商信息": the supplier list with quick and criteria search, add, modify,
// delete, disable, short code, copy from a customer, print and export.
class TF_Ghsgl : public PartyList {
    Q_OBJECT
public:
    explicit TF_Ghsgl(QWidget* parent = nullptr);

protected:
    void showAddDialog() override;
    void showModiDialog() override;
    void showSearchDialog() override;
    void showCopyDialog() override;
};

extern TF_Ghsgl* F_Ghsgl;
