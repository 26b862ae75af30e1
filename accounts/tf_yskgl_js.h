#pragma once
#include "accounts/ledger_js.h"

// Recompute dialog of the 应收款管理 window.
class TF_Yskgl_Js : public LedgerJsForm {
    Q_OBJECT
public:
    explicit TF_Yskgl_Js(QWidget* parent = nullptr);
};

extern TF_Yskgl_Js* F_Yskgl_Js;
