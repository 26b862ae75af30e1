#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;

// The price dialogs of the quotation windows: the goods selGSn with its preset
// purchase and sale prices, and the price quoted. The caller sets the caption of the
// price ("我方报价：" or "供货商报价：") in lprice before showing it.
class BjPriceDialog : public ui::BaseForm {
    Q_OBJECT
public:
    explicit BjPriceDialog(QWidget* parent);
    void formActivate() override;

    // 确定(F5): false when the price was refused.
    bool btnOKClick();

    QLabel* lsn;
    QLabel* lname;
    QLabel* ljj;
    QLabel* lsj;
    QLabel* lprice;
    QLineEdit* tprice;

protected:
    // The price the editor starts with; the goods row is current in `goods`.
    virtual double presetPrice(double salePrice) = 0;
    // Writes the confirmed price.
    virtual void save(double price) = 0;
};
