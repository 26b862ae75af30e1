#pragma once
#include "accounts/ledger_js.h"

// Recompute dialog of the 应付款管理 window.
class TF_Yfkgl_Js : public LedgerJsForm {
    Q_OBJECT
public:
    explicit TF_Yfkgl_Js(QWidget* parent = nullptr);
};

extern TF_Yfkgl_Js* F_Yfkgl_Js;
