#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

// "单项打折" for one customer category: a discount or a price for the goods item.
// The opener captions the check box and puts the preset sale price into lPrice;
// a saved, ticked discount comes back in editMode (empty otherwise).
class TF_Spxxgl_Dxdz2 : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Dxdz2(QWidget* parent = nullptr);

    void formActivate() override;
    void chkDxdzClick();
    void zkEdited();            // the discount typed: price := preset price x discount
    void priceEdited();         // the price typed: discount := price / preset price
    void btnSaveClick();        // "保存(F5)"

    QCheckBox* chkDxdz;
    QLabel* lPrice;             // the preset sale price
    QDoubleSpinBox* tPrice;     // "单项售价："
    QDoubleSpinBox* tZk;        // "单项折扣："

private:
    double preset() const;
    bool m_syncing = false;
};

extern TF_Spxxgl_Dxdz2* F_Spxxgl_Dxdz2;
