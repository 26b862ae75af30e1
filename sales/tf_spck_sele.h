#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// 商品信息(商品出库): one sales-slip line (selGSn is its id) with what was sold and
// issued and the stock of the warehouse, and the quantity to issue now, for the line by
// editMode: "spck" a line of the issue being entered, "spck_add" a new basket row,
// "spck_modi" a basket row, "spck_modish" a line of the focused pending issue.
class TF_Spck_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spck_Sele(QWidget* parent = nullptr);
    void formActivate() override;
    // True when the quantity was written (the dialog then closes).
    bool btnOKClick();

    QLabel* gsn;
    QLabel* gname;
    QLabel* ggname;
    QLabel* dwname;
    QLabel* colorname;
    QLabel* gbz;
    QLabel* tlssl;    // 销售数量
    QLabel* tcksl;    // 已出库数
    QLabel* tlsdjh;   // 销售单号
    QLabel* tkcsl;    // 当前库存
    QLineEdit* tsl;   // 出库数量

private:
    double m_cancelled = 0;   // the slip line's cancelled quantity
};

extern TF_Spck_Sele* F_Spck_Sele;
