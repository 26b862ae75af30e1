/*
 * Declares the increase dialog, whose behaviour comes entirely from GdzcMoveForm.
 */
#pragma once
#include "accounts/tf_gdzc_move.h"

// 资产增加: a fixed-asset increase.
class TF_Gdzc_Zj : public GdzcMoveForm {
    Q_OBJECT
public:
    explicit TF_Gdzc_Zj(QWidget* parent = nullptr);
};

extern TF_Gdzc_Zj* F_Gdzc_Zj;
