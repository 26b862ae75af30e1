#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
namespace ui { class DataGrid; }

// Units "单位管理", opened from the goods add and modify dialogs; a change or 确定
// refills the opener's unit combo and selects the current unit there.
class TF_Dwgl : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Dwgl(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;
    void setComValue();
    void reopen();
    void btnAddClick();
    void btnDelClick();
    void btnOkClick();

    ui::DataGrid* grid;
};

// "增加单位": one unit name.
class TF_Dwgl_Add : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Dwgl_Add(QWidget* parent = nullptr);

    void formActivate() override;
    void saveValue();          // "保存(F5)"

    QLineEdit* tname;
};

extern TF_Dwgl* F_Dwgl;
extern TF_Dwgl_Add* F_Dwgl_Add;
