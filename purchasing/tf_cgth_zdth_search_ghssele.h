#pragma once
#include "foundation/docwin/party_search_picker.h"

// The supplier picker of the purchase query's advanced search.
class TF_Cgth_Zdth_Search_GhsSele : public docwin::PartySearchPicker {
public:
    explicit TF_Cgth_Zdth_Search_GhsSele(QWidget* parent = nullptr);

    ui::DataGrid* cxGridGhs;
};

extern TF_Cgth_Zdth_Search_GhsSele* F_Cgth_Zdth_Search_GhsSele;
