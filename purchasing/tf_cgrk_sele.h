#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;

// 商品信息(商品入库): one purchase line (selGSn is its id) with what was purchased and
// received, and the quantity to receive now, for the line by editMode: "cgjh" a line
// of the receipt being entered, "cgjh_add" a new basket row, "cgjh_modi" a basket
// row, "cgjh_modish" a line of the focused pending receipt.
class TF_Cgrk_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgrk_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    // True when the quantity was written.
    bool btnOKClick();

    QLabel* gsn;
    QLabel* gname;
    QLabel* ggname;
    QLabel* dwname;
    QLabel* colorname;
    QLabel* gkc;
    QLabel* gbz;
    QLabel* tjhsl;    // 进货数量
    QLabel* trksl;    // 已入库数
    QLabel* tjsn;     // 进货单号
    QDoubleSpinBox* tsl;   // 入库数量
};

extern TF_Cgrk_Sele* F_Cgrk_Sele;
