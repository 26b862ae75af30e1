#pragma once
#include "masterdata/discount_dialog.h"

// "所选商品折扣": one sale discount for the goods selected in the goods list; the
// opener hands the number of selected goods in selGSn.
class TF_Spxxgl_Zk : public DiscountDialog {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Zk(QWidget* parent = nullptr);

    QLabel* lCount;             // "所选品种："

protected:
    double startValue(const QString& subject) const override;
};

extern TF_Spxxgl_Zk* F_Spxxgl_Zk;
