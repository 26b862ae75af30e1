#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// Change of average cost ("修改当前库存均价") of the stock query's current goods, in
// the query's warehouse or in all warehouses.
class TF_Kccx_Jj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccx_Jj(QWidget* parent = nullptr);

    void formActivate() override;   // takes the goods from the stock query
    void btnOkClick();              // 确定(F5)

    QLabel* lSn = nullptr;
    QLabel* lName = nullptr;
    QLabel* lCk = nullptr;
    QLabel* lJj = nullptr;          // 当前均价
    QLabel* lCkSn = nullptr;        // hidden: the warehouse code, "-1" for all
    QLineEdit* eJj = nullptr;       // 新均价
};

extern TF_Kccx_Jj* F_Kccx_Jj;
