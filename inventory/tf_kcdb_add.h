#pragma once
#include "inventory/stock_doc_add.h"

// 增加商品(库存调拨): picks goods of the source warehouse into the operator's basket
// (jxc_tempspxf) and moves the basket into the transfer's lines.
class TF_Kcdb_Add : public stockdoc::GoodsPickerDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Add(QWidget* parent = nullptr);
    void formActivate() override;

    // 加入所选商品: several rows at once, one through the line dialog.
    void btnAddSelectedClick() override;
    // Double-click with csTmzdsc on: the focused row at once.
    void autoSelect() override;
    // Appends one basket row of the goods with quantity 1; the batch's shortage answer applies.
    void addGoods(const QString& gSn, double stock);
    void btnOKClick() override;

private:
    QString warehouse() const override;
    void showLineDialog() override;
    void startBatch() { m_shortAnswer = 0; }
    int m_shortAnswer = 0;   // 0 not asked in this batch, 1 add the short goods, 2 pass them over
};

extern TF_Kcdb_Add* F_Kcdb_Add;
