/*
 * Declares the adding variant of YhzhEditForm and its shared window pointer.
 */
#pragma once
#include "accounts/yhzh_edit.h"

// 增加银行账户.
class TF_Yhzh_Add : public YhzhEditForm {
    Q_OBJECT
public:
    explicit TF_Yhzh_Add(QWidget* parent = nullptr);
};

extern TF_Yhzh_Add* F_Yhzh_Add;
