#pragma once
#include "foundation/docwin/party_search_picker.h"

// The customer picker of the sales query's advanced search.
class TF_Xsth_Search_KhSele : public docwin::PartySearchPicker {
public:
    explicit TF_Xsth_Search_KhSele(QWidget* parent = nullptr);

    ui::DataGrid* cxGridKh;
};

extern TF_Xsth_Search_KhSele* F_Xsth_Search_KhSele;
