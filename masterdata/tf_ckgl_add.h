#pragma once
#include "masterdata/ckgl_common.h"

// "增加仓库": a new warehouse with its bound operators.
class TF_Ckgl_Add : public CkDialog {
    Q_OBJECT
public:
    explicit TF_Ckgl_Add(QWidget* parent = nullptr);
    void formActivate() override;
    void saveValue() override;
};

extern TF_Ckgl_Add* F_Ckgl_Add;
