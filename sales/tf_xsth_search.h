#pragma once
#include "foundation/docwin/doc_search_dialog.h"

// 高级查询 of the sales document query: period, customer, warehouse, operator and goods
// class.
class TF_Xsth_Search : public docwin::DocSearchDialog {
public:
    explicit TF_Xsth_Search(QWidget* parent = nullptr);

    void btnKhClick() { btnPartyClick(); }

    QLineEdit* tkh;
    QPushButton* btnKh;
};

extern TF_Xsth_Search* F_Xsth_Search;
