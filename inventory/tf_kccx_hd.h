#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
namespace ui { class ComboBoxSn; class DataGrid; }

// Stock check ("库存核对"): the goods and warehouses whose stock differs from the
// balance of their last goods-ledger row, with the recompute and the synchronisation.
class TF_kccx_Hd : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_kccx_Hd(QWidget* parent = nullptr);

    void formActivate() override;
    void btnCxClick();       // 查询(F2): the list into Q_GhsDjFk
    void btnJsClick();       // 重新计算
    void btnTbClick();       // 库存同步 (with rows only)
    void btnExportClick();

    ui::ComboBoxSn* comCk = nullptr;
    QLineEdit* tKey = nullptr;
    ui::DataGrid* grid = nullptr;
};

extern TF_kccx_Hd* F_kccx_Hd;
