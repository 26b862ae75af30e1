#pragma once
#include "inventory/stock_doc_add.h"

// 增加商品(商品报损) / 增加商品(商品报溢): picks goods of the report's warehouse into the
// operator's basket (jxc_tempspxf) and moves the basket into the report's lines, priced
// at the warehouse's cost. djKind "bsby" adds to the entry tab's draft, "bsby_sh" to
// the pending report selected on the pending tab.
class TF_Bsby_Add : public stockdoc::GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Bsby_Add(QWidget* parent = nullptr);

    // 加入所选商品: the focused goods through the line dialog.
    void btnAddSelectedClick() override;
    // Double-click with csTmzdsc on: the focused goods at once, quantity 1.
    void autoSelect() override;
    void btnOKClick() override;

private:
    bool toPending() const;
    QString warehouse() const override;
    void showLineDialog() override;
};

extern TF_Bsby_Add* F_Bsby_Add;
