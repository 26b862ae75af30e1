#pragma once
#include "platform/ui/baseform.h"

class QLabel;

// 重新计算发票数据: re-threads the suppliers' invoice balances from the start of the
// statistics period, for the supplier chosen there or for every supplier (disabled
// ones included). Hands back editMode "1" when it has recomputed.
class TF_Fpcg_Js : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Fpcg_Js(QWidget* parent = nullptr);

    // What the invoice window hands over: its supplier box text, the supplier picked
    // there and the period start.
    void setScope(const QString& ghsText, const QString& ghsSn, const QString& startDate);
    void formActivate() override;
    void btnSaveClick();

    QLabel* ksrq;
    QLabel* ghsname;

private:
    QString m_ghsText, m_ghsSn, m_start;
};

extern TF_Fpcg_Js* F_Fpcg_Js;
