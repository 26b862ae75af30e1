#pragma once
#include "foundation/invoice_register.h"
#include "platform/ui/baseform.h"

class QLabel;

namespace docwin {

// What one side's recompute dialog shows.
struct InvoiceRecomputeSpec {
    QString objectName;     // "TF_Fpcg_Js"
    FpSide side;
    QString allParties;     // shown when no party is chosen: "所有供货商"
    QString noteTitle;      // the box around the explanation
};

// 重新计算发票数据: re-threads the invoice balances of one side from the start of the
// statistics period, for the party chosen there or for every party of the side
// (disabled ones included). Hands back editMode "1" when it has recomputed.
class InvoiceRecomputeDialog : public ui::BaseForm {
    Q_OBJECT
public:
    InvoiceRecomputeDialog(InvoiceRecomputeSpec spec, QWidget* parent = nullptr);

    // What the invoice window hands over: its party box text, the party picked there
    // and the period start.
    void setScope(const QString& partyText, const QString& partySn, const QString& startDate);
    void formActivate() override;
    void btnSaveClick();

    QLabel* ksrq;
    QLabel* partyname;

private:
    InvoiceRecomputeSpec m_spec;
    QString m_partyText, m_partySn, m_start;
};

} // namespace docwin
