#pragma once
#include "foundation/docwin/invoice_recompute.h"

// 重新计算发票数据 of 进货发票管理: the suppliers' invoice balances.
class TF_Fpcg_Js : public docwin::InvoiceRecomputeDialog {
    Q_OBJECT
public:
    explicit TF_Fpcg_Js(QWidget* parent = nullptr);
};

extern TF_Fpcg_Js* F_Fpcg_Js;
