#pragma once
#include "masterdata/name_list.h"

// Units "单位管理", opened from the goods add and modify dialogs; a change or 确定
// refills the opener's unit combo and selects the current unit there.
class TF_Dwgl : public NameListWindow {
    Q_OBJECT
public:
    explicit TF_Dwgl(QWidget* parent = nullptr);

    void setComValue();
    void btnAddClick() override;
    void btnDelClick() override;
    void btnOkClick() override;
};

// "增加单位": one unit name.
class TF_Dwgl_Add : public NameEntryDialog {
    Q_OBJECT
public:
    explicit TF_Dwgl_Add(QWidget* parent = nullptr);

    void formActivate() override;
    void saveValue();          // "保存(F5)"

protected:
    void save() override { saveValue(); }
};

extern TF_Dwgl* F_Dwgl;
extern TF_Dwgl_Add* F_Dwgl_Add;
