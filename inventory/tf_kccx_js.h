#pragma once
#include "platform/ui/baseform.h"

class QProgressBar;
namespace ui { class ComboBoxSn; class DateEdit; }

// Recompute ("重新计算结存数据"): the running balances of the goods ledger from a
// start date, the goods' total stock and the sold quantities.
class TF_Kccx_Js : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kccx_Js(QWidget* parent = nullptr);

    void formActivate() override;
    void btnOkClick();       // 确定(F5)

    ui::DateEdit* dateStart = nullptr;
    ui::ComboBoxSn* comCk = nullptr;
    QProgressBar* progress = nullptr;
};

extern TF_Kccx_Js* F_Kccx_Js;
