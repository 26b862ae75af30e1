#pragma once
#include "accounts/ledger_list.h"

// 应付款管理: the detail and summary account lists.
class TF_Yfkgl : public LedgerListForm {
    Q_OBJECT
public:
    explicit TF_Yfkgl(QWidget* parent = nullptr);

protected:
    LedgerJsForm* recomputeDialog() override;
};

extern TF_Yfkgl* F_Yfkgl;
