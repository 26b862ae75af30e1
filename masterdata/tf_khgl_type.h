#pragma once
#include "platform/ui/baseform.h"

namespace ui { class DataGrid; }

// "客户类型": the six customer types (price levels); their names can be changed,
// and 确定 hands the chosen type to the customer dialog that opened the list.
class TF_Khgl_Type : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Khgl_Type(QWidget* parent = nullptr);
    void formActivate() override;
    void done(int r) override;
    void btnModiClick();
    void btnOkClick();

    ui::DataGrid* grid;
};

extern TF_Khgl_Type* F_Khgl_Type;
