#pragma once
#include "accounts/tf_wlzw_goodsdlg.h"

// 客户消费情况高级查询: narrows the customer purchases tab to goods matching a text.
class TF_WlzwKh_Cx : public WlzwGoodsDialog {
    Q_OBJECT
public:
    explicit TF_WlzwKh_Cx(QWidget* parent = nullptr);
};

extern TF_WlzwKh_Cx* F_WlzwKh_Cx;
