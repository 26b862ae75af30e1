#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; }

// 单据审核确认: audits the current row of the pending receipt list Q_Shdj with the
// settlement, paid amount, note and account as confirmed here. Made for each use.
class TF_Cgjh_Check : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgjh_Check(QWidget* parent = nullptr);
    void formActivate() override;
    // True when the receipt was audited and posted.
    bool saveCheckedValueTab2();
    void btnOKClick();
    void btnCancelClick();

    QLabel* labDjh;
    QLabel* labGhs;
    QLabel* labRq;
    QLabel* labCk;
    QLabel* labUser;
    QLabel* labAName;
    QLabel* labYfje;
    QLabel* labSn2;
    QDoubleSpinBox* tsfje;
    ui::ComboBoxSn* comJsfs;
    ui::ComboBoxSn* comYhzh;
    QLineEdit* tnote;

private:
    QString m_account;   // the account stored on the receipt
    QList<QWidget*> m_accountWidgets;
    QList<QWidget*> m_amountWidgets;
};

// Shows a new audit dialog on the pending list's current row and frees it; nothing
// without a row. The stock-take gate is the list's to consult before.
void openCgjhCheck(QWidget* parent = nullptr);
