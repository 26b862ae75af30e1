#pragma once
#include "foundation/docwin/stock_doc_picker.h"

// 增加商品(商品入库): the outstanding lines of audited purchase receipts of the
// receipt's warehouse and supplier, for the goods receipt being entered (djKind "cgjh")
// or the pending receipt focused on the window's second tab ("cgjhsh").
class TF_Cgrk_Add : public docwin::StockDocPicker {
    Q_OBJECT
public:
    explicit TF_Cgrk_Add(QWidget* parent = nullptr);

    // "整单入库": every outstanding line of the focused row's purchase receipt, then closes.
    void btnZdrkClick() { btnWholeClick(); }
    QPushButton*& btnZdrk = btnWhole;
};

extern TF_Cgrk_Add* F_Cgrk_Add;
