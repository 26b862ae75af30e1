#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// The supplier picker of the advanced search: the shared supplier list, filtered
// as the search box is typed in; the chosen name goes into the search's supplier box.
class TF_Cgth_Zdth_Search_GhsSele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgth_Zdth_Search_GhsSele(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    // Rows whose name, short code, code, phone or address contain the trimmed text.
    void tkeyChange();
    void btnOKClick();
    void btnModiClick();

    QLineEdit* tkey;
    ui::DataGrid* cxGridGhs;
    QPushButton* btnOK;
    QPushButton* btnModi;
    QPushButton* btnExit;
};

extern TF_Cgth_Zdth_Search_GhsSele* F_Cgth_Zdth_Search_GhsSele;
