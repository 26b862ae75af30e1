#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
namespace ui { class DataGrid; }

// "复制客户资料到供货商信息": the chosen customer becomes a supplier of the same data.
class TF_Ghsgl_Copy : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Copy(QWidget* parent = nullptr);
    void formActivate() override;
    void done(int r) override;
    void tkeyChange();
    void saveValue();

    ui::DataGrid* grid;
    QLineEdit* tkey;
};

extern TF_Ghsgl_Copy* F_Ghsgl_Copy;
