#pragma once
#include "masterdata/name_list.h"

// Departments "部门管理", opened from the expense and income dialogs; 确定 hands the
// chosen department back into the opener's department combo.
class TF_Dept : public NameListWindow {
    Q_OBJECT
public:
    explicit TF_Dept(QWidget* parent = nullptr);

    void btnAddClick() override;
    void btnModiClick() override;
    void btnDelClick() override;
    void btnOkClick() override;
};

// The department entry dialog "部门信息" (editMode "add" or "modi").
class TF_Dept_Sele : public NameEntryDialog {
    Q_OBJECT
public:
    explicit TF_Dept_Sele(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();

protected:
    void save() override { btnSaveClick(); }
};

extern TF_Dept* F_Dept;
extern TF_Dept_Sele* F_Dept_Sele;
