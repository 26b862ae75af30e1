#pragma once
#include "foundation/docwin/invoice_recompute.h"

// 重新计算发票数据 of 销售发票管理: the customers' invoice balances.
class TF_Fpxs_Js : public docwin::InvoiceRecomputeDialog {
    Q_OBJECT
public:
    explicit TF_Fpxs_Js(QWidget* parent = nullptr);
};

extern TF_Fpxs_Js* F_Fpxs_Js;
