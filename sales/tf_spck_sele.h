#pragma once
#include "foundation/docwin/stock_doc_line_dialog.h"

// 商品信息(商品出库): one sales-slip line with what was sold and issued and the stock of
// the warehouse, and the quantity to issue now; editMode "spck", "spck_add", "spck_modi"
// or "spck_modish".
class TF_Spck_Sele : public docwin::StockDocLineDialog {
    Q_OBJECT
public:
    explicit TF_Spck_Sele(QWidget* parent = nullptr);

    QLabel*& tlssl = soldBox;     // 销售数量
    QLabel*& tcksl = doneBox;     // 已出库数
    QLabel*& tlsdjh = sourceBox;  // 销售单号
    QLabel*& tkcsl = stockBox;    // 当前库存
    QLineEdit*& tsl = textQuantity;   // 出库数量
};

extern TF_Spck_Sele* F_Spck_Sele;
