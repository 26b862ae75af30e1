#pragma once
#include "masterdata/tf_spxxgl_tj_post.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace ui { class DateEdit; class TimeEdit; }

// "调价管理": price adjustment of one goods item (purchase and sale price, sale
// discount, disabled flag, special prices and their period). The opener hands the
// goods code in selGSn; each save adds a row to the adjustment log.
class TF_Spxxgl_Tj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Tj(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();        // "保存(F5)"
    void btnDxdzClick();        // "单项打折(F3)"
    void chkTjspClick();        // the special group ticked or unticked
    // The values as the dialog stands (unchanged boxes give the stored values).
    PriceValues values() const;

    QLineEdit* g_name;
    QLineEdit* g_sn;
    QDoubleSpinBox* g_jj;
    QDoubleSpinBox* g_sj;
    QDoubleSpinBox* g_dzll;
    QCheckBox* chkJy;
    QGroupBox* grpTjsp;         // "该商品是特价商品"
    QDoubleSpinBox* g_tj;
    QDoubleSpinBox* g_hyj;
    QGroupBox* grpTjqx;         // "该商品有特价期限"
    ui::DateEdit* g_ks;
    ui::TimeEdit* g_kstime;
    ui::DateEdit* g_js;
    ui::TimeEdit* g_jstime;
    QPushButton* btnDxdz;

private:
    bool m_found = false;
    QString m_sn;               // the goods adjusted
    PriceValues m_old;          // as stored at activation
};

extern TF_Spxxgl_Tj* F_Spxxgl_Tj;
