#pragma once
#include "foundation/docwin/invoice_window.h"

// 进货发票管理: the suppliers' side of the invoice register. The first tab lists the
// unconfirmed rows, where invoices received ("CP") are added, modified, deleted and
// confirmed; the second lists the confirmed rows per supplier, sends rows back and
// recomputes the balances.
class TF_Fpcg : public docwin::InvoiceWindow {
    Q_OBJECT
public:
    explicit TF_Fpcg(QWidget* parent = nullptr);

protected:
    docwin::InvoiceDialog* invoiceDialog() override;
    docwin::InvoiceRecomputeDialog* recomputeDialog() override;
};

extern TF_Fpcg* F_Fpcg;
