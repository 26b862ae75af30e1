#pragma once
#include "accounts/ledger_list.h"

// 应收款管理: the detail and summary account lists.
class TF_Yskgl : public LedgerListForm {
    Q_OBJECT
public:
    explicit TF_Yskgl(QWidget* parent = nullptr);

protected:
    LedgerJsForm* recomputeDialog() override;
};

extern TF_Yskgl* F_Yskgl;
