#pragma once
#include "accounts/ledger_kind.h"
#include "platform/ui/baseform.h"

class QLabel;

// Recomputes the running balances of the money ledger of one side from a start date,
// for one party or for every party (disabled ones included), and refreshes their
// current balance. Hands back editMode "1" when it has recomputed.
class LedgerJsForm : public ui::BaseForm {
    Q_OBJECT
public:
    LedgerJsForm(const LedgerKind& kind, QWidget* parent);

    // What the list window hands over: its party box text, the picked party, the period start.
    void setScope(const QString& partyText, const QString& partySn, const QString& startDate);
    void formActivate() override;
    void btnSaveClick();

    QLabel* ghsname() const { return m_name; }
    QLabel* ksrq() const { return m_date; }

private:
    const LedgerKind& m_kind;
    QString m_partyText, m_partySn, m_start;
    QLabel* m_name;
    QLabel* m_date;
};
