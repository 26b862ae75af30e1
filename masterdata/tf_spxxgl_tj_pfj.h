#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

// "批量定义批发价": a price level of many goods set to another price times a factor,
// over the class of the goods list's focused goods item or over every goods item.
class TF_Spxxgl_Pfj : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Pfj(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();        // "保存(F5)"

    QComboBox* comRange;        // "批发价定义范围："
    QComboBox* comTarget;       // "批发价级别："
    QComboBox* comBase;         // the price it is computed from
    QDoubleSpinBox* tFactor;
    QLabel* lClass;             // "当前类别："

private:
    QString m_gcSn;
};

extern TF_Spxxgl_Pfj* F_Spxxgl_Pfj;
