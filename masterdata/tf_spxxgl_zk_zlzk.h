#pragma once
#include "masterdata/discount_dialog.h"

// "类别折扣": one sale discount for a whole class; the opener hands the class name in
// selGSn.
class TF_Spxxgl_Zlzk : public DiscountDialog {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Zlzk(QWidget* parent = nullptr);

    QLabel* lClass;             // "所选类别："
};

extern TF_Spxxgl_Zlzk* F_Spxxgl_Zlzk;
