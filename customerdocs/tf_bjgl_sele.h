#pragma once
#include "customerdocs/bj_price_dialog.h"

// 报价商品信息 for a goods item being added to a quotation basket: the price starts at
// the goods' sale price; 确定 appends the basket row.
class TF_Bjgl_Sele : public BjPriceDialog {
    Q_OBJECT
public:
    explicit TF_Bjgl_Sele(QWidget* parent = nullptr);

protected:
    double presetPrice(double salePrice) override { return salePrice; }
    void save(double price) override;
};

extern TF_Bjgl_Sele* F_Bjgl_Sele;
