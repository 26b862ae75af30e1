#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// The customer picker of the sales query's advanced search: the shared customer list,
// filtered as the search box is typed in; the chosen name goes into the search's
// customer box.
class TF_Xsth_Search_KhSele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xsth_Search_KhSele(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Rows whose name, short code, code, phone, contact or address contain the trimmed text.
    void tkeyChange();
    void btnOKClick();
    void btnModiClick();

    QLineEdit* tkey;
    ui::DataGrid* cxGridKh;
    QPushButton* btnOK;
    QPushButton* btnModi;
    QPushButton* btnExit;
};

extern TF_Xsth_Search_KhSele* F_Xsth_Search_KhSele;
