#pragma once
#include "foundation/docwin/invoice_dialog.h"

// The invoice dialog of 进货发票管理: an invoice received from the supplier picked in
// the window, or a change of an unconfirmed one.
class TF_Fpcg_Sele : public docwin::InvoiceDialog {
    Q_OBJECT
public:
    explicit TF_Fpcg_Sele(QWidget* parent = nullptr);
};

extern TF_Fpcg_Sele* F_Fpcg_Sele;
