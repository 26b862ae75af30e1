#pragma once
#include "customerdocs/tf_bjgl_add.h"

// 添加报价商品 of one supplier: the supplier's quoted prices (jxc_ghsbj).
class TF_Bjgl_Add2 : public BjglAddForm {
    Q_OBJECT
public:
    explicit TF_Bjgl_Add2(QWidget* parent = nullptr) : BjglAddForm(true, parent) {}
};

extern TF_Bjgl_Add2* F_Bjgl_Add2;
