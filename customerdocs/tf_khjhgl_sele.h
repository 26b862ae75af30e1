#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// 商品信息(商品借货): one goods item with its stock in the loan's warehouse and the
// quantity to lend. editMode tells whose quantity it edits: "khjh" an entry-tab line,
// "khjh_add" a new basket row, "khjh_modi" a basket row, "khjh_modish" a line of the
// pending loan; selGSn holds the goods.
class TF_Khjhgl_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khjhgl_Sele(QWidget* parent = nullptr);
    void formActivate() override;

    // 确定(F5): false when the quantity was refused.
    bool btnOKClick();

    QLabel* lsn;
    QLabel* lname;
    QLabel* lgg;
    QLabel* ldw;
    QLabel* lsccs;
    QLabel* lcolor;
    QLabel* lkc;
    QLabel* lbz;
    QLineEdit* tsl;
};

extern TF_Khjhgl_Sele* F_Khjhgl_Sele;
