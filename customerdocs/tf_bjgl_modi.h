#pragma once
#include "customerdocs/bj_price_dialog.h"

// 报价商品信息 for a price already there: editMode "bjgl_add" a basket row (Q_Spxf3),
// "bjgl" the focused customer quotation (Q_Khbj2), "bjgl2" the focused supplier
// quotation (Q_Ghsbj2). Only the price changes.
class TF_Bjgl_Modi : public BjPriceDialog {
    Q_OBJECT
public:
    explicit TF_Bjgl_Modi(QWidget* parent = nullptr);

protected:
    double presetPrice(double salePrice) override;
    void save(double price) override;
};

extern TF_Bjgl_Modi* F_Bjgl_Modi;
