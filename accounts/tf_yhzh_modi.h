/*
 * Declares the modifying variant of YhzhEditForm and its shared window pointer.
 */
#pragma once
#include "accounts/yhzh_edit.h"

// 修改银行账户.
class TF_Yhzh_Modi : public YhzhEditForm {
    Q_OBJECT
public:
    explicit TF_Yhzh_Modi(QWidget* parent = nullptr);
};

extern TF_Yhzh_Modi* F_Yhzh_Modi;
