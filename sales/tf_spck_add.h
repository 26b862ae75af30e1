#pragma once
#include "foundation/docwin/stock_doc_picker.h"

// 增加商品(商品出库): the open lines of the audited sales slips of the warehouse
// and customer, for the goods issue being entered (djKind "spck") or the pending issue
// focused on the window's second tab ("spcksh").
class TF_Spck_Add : public docwin::StockDocPicker {
    Q_OBJECT
public:
    explicit TF_Spck_Add(QWidget* parent = nullptr);

    // "整单出库": every open line of the focused row's slip, then closes.
    void btnZdckClick() { btnWholeClick(); }
    QPushButton*& btnZdck = btnWhole;
};

extern TF_Spck_Add* F_Spck_Add;
