#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;
class QTextEdit;
namespace ui { class ComboBoxSn; }

// 单据审核确认: audits the current pending return of the pending list (Q_Shdj) with
// the paid-back amount, note and account as confirmed here. Made for each use.
class TF_Xsth_Check : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xsth_Check(QWidget* parent = nullptr);
    void formActivate() override;
    // "审核通过(F5)": true when the return was audited; the dialog closes either way.
    bool btnOKClick();

    QLabel* gl_djh;
    QLabel* ghs_name;
    QLabel* sh_rq;
    QLabel* ck_name;
    QLabel* u_name;
    QLabel* a_name;
    QLabel* sh_yfje;
    QDoubleSpinBox* tssje;
    ui::ComboBoxSn* comYhzh;
    QTextEdit* tnote;

private:
    QList<QWidget*> m_accountWidgets;
    QList<QWidget*> m_amountWidgets;
};
