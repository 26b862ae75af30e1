#pragma once
#include "masterdata/party_search.h"

// "客户查找": criteria for the 客户 list; 确定 hands them to the list's filterData.
class TF_Khgl_Search : public PartySearchForm {
    Q_OBJECT
public:
    explicit TF_Khgl_Search(QWidget* parent = nullptr);
    void searchData() override;
};

extern TF_Khgl_Search* F_Khgl_Search;
