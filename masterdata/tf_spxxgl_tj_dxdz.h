#pragma once
#include "platform/ui/baseform.h"

#include <QMap>

class QLabel;
namespace ui { class DataGrid; }

// "单项打折": the discount of one goods item per customer category (ordinary
// customers and each member grade). The opener hands the goods code in selGhsSn.
// Changed discounts are kept until "保存(F5)" writes them all; closing without
// saving leaves the stored discounts as they were.
class TF_Spxxgl_Dxdz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Dxdz(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;
    void setGridValue();        // refills the category grid
    void btnModiClick();        // "修改折扣(F3)" for the focused category
    void btnSaveClick();        // "保存(F5)"

    // Discounts chosen and not saved yet (grade code -> discount).
    const QMap<QString, double>& pending() const { return m_pending; }

    QLabel* lName;
    QLabel* lPrice;
    ui::DataGrid* grid;

private:
    QString m_sn;
    QString m_price;
    QMap<QString, double> m_pending;
};

extern TF_Spxxgl_Dxdz* F_Spxxgl_Dxdz;
