/*
 * Declares the decrease dialog, whose behaviour comes entirely from GdzcMoveForm.
 */
#pragma once
#include "accounts/tf_gdzc_move.h"

// 减少资产: a fixed-asset decrease.
class TF_Gdzc_Js : public GdzcMoveForm {
    Q_OBJECT
public:
    explicit TF_Gdzc_Js(QWidget* parent = nullptr);
};

extern TF_Gdzc_Js* F_Gdzc_Js;
