#pragma once
#include "masterdata/party_list.h"

// "客户信息": the customer list with quick and criteria search, add, modify, delete,
// disable, short code, print and export.
class TF_Khgl : public PartyList {
    Q_OBJECT
public:
    explicit TF_Khgl(QWidget* parent = nullptr);

protected:
    void showAddDialog() override;
    void showModiDialog() override;
    void showSearchDialog() override;
};

extern TF_Khgl* F_Khgl;
