#pragma once
#include "accounts/tf_wlzw_goodsdlg.h"

// 供货商供货情况高级查询: narrows the supply or goods-sales tab to goods matching a text.
class TF_WlzwGhs_GhsGh : public WlzwGoodsDialog {
    Q_OBJECT
public:
    explicit TF_WlzwGhs_GhsGh(QWidget* parent = nullptr);
};

extern TF_WlzwGhs_GhsGh* F_WlzwGhs_GhsGh;
