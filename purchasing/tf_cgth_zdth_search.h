#pragma once
#include "foundation/docwin/doc_search_dialog.h"

// 高级查询 of the purchase and return query: period, warehouse, operator, goods class
// and supplier.
class TF_Cgth_Zdth_Search : public docwin::DocSearchDialog {
public:
    explicit TF_Cgth_Zdth_Search(QWidget* parent = nullptr);

    void btnGhsClick() { btnPartyClick(); }

    QLineEdit* tghs;
    QPushButton* btnGhs;
};

extern TF_Cgth_Zdth_Search* F_Cgth_Zdth_Search;
