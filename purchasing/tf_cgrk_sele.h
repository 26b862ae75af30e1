#pragma once
#include "foundation/docwin/stock_doc_line_dialog.h"

// 商品信息(商品入库): one purchase line with what was purchased and received, and the
// quantity to receive now; editMode "cgjh", "cgjh_add", "cgjh_modi" or "cgjh_modish".
class TF_Cgrk_Sele : public docwin::StockDocLineDialog {
    Q_OBJECT
public:
    explicit TF_Cgrk_Sele(QWidget* parent = nullptr);

    QLabel*& gkc = stockBox;
    QLabel*& tjhsl = soldBox;     // 进货数量
    QLabel*& trksl = doneBox;     // 已入库数
    QLabel*& tjsn = sourceBox;    // 进货单号
    QDoubleSpinBox*& tsl = spinQuantity;   // 入库数量
};

extern TF_Cgrk_Sele* F_Cgrk_Sele;
