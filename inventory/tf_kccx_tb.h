#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLabel;
class QProgressBar;

// Synchronisation ("库存同步"): the ledger balance into the stock rows, or the stock
// into the ledger balance, for the goods the stock check lists.
class TF_Kccx_Tb : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccx_Tb(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOkClick();       // 确定

    QComboBox* comWay = nullptr;     // 选择数据同步方式
    QLabel* explain = nullptr;
    QProgressBar* progress = nullptr;
};

extern TF_Kccx_Tb* F_Kccx_Tb;
