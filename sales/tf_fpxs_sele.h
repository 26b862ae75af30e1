#pragma once
#include "foundation/docwin/invoice_dialog.h"

// The invoice dialog of 销售发票管理: an invoice issued to the customer picked in the
// window, or a change of an unconfirmed one.
class TF_Fpxs_Sele : public docwin::InvoiceDialog {
    Q_OBJECT
public:
    explicit TF_Fpxs_Sele(QWidget* parent = nullptr);
};

extern TF_Fpxs_Sele* F_Fpxs_Sele;
