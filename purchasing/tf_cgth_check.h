#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; }

// 单据审核确认: audits the current pending return with the paid amount, note and
// account as confirmed here. Made for each use.
class TF_Cgth_Check : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgth_Check(QWidget* parent = nullptr);
    void formActivate() override;
    // True when the return was audited.
    bool saveCheckedValueTab2();
    void btnOKClick();

    QLabel* labDjh;
    QLabel* labRq;
    QLabel* labUser;
    QLabel* labGhs;
    QLabel* labCk;
    QLabel* labAName;
    QLabel* labYfje;
    QDoubleSpinBox* tsfje;
    QLineEdit* tnote;
    ui::ComboBoxSn* comYhzh;

private:
    QList<QWidget*> m_accountWidgets;
    QList<QWidget*> m_amountWidgets;
};
