#pragma once
#include "masterdata/party_search.h"

// "供货商查找": criteria for the 供货商 list; 确定 hands them to the list's filterData.
class TF_Ghsgl_Search : public PartySearchForm {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Search(QWidget* parent = nullptr);
    void searchData() override;
};

extern TF_Ghsgl_Search* F_Ghsgl_Search;
