#pragma once
#include "foundation/docwin/invoice_window.h"

// 销售发票管理: the customers' side of the invoice register. The first tab lists the
// unconfirmed rows, where invoices issued ("XP") are added, modified, deleted and
// confirmed; the second lists the confirmed rows per customer, sends rows back and
// recomputes the balances.
class TF_Fpxs : public docwin::InvoiceWindow {
    Q_OBJECT
public:
    explicit TF_Fpxs(QWidget* parent = nullptr);

protected:
    docwin::InvoiceDialog* invoiceDialog() override;
    docwin::InvoiceRecomputeDialog* recomputeDialog() override;
};

extern TF_Fpxs* F_Fpxs;
