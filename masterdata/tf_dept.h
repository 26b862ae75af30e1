#pragma once
#include "platform/ui/baseform.h"

namespace ui { class DataGrid; }

// Departments "部门管理", opened from the expense and income dialogs; 确定 hands the
// chosen department back into the opener's department combo.
class TF_Dept : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Dept(QWidget* parent = nullptr);

    void formActivate() override;
    void done(int r) override;
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnOkClick();

    ui::DataGrid* grid;
};

// The department entry dialog "部门信息" (editMode "add" or "modi").
class QLineEdit;
class TF_Dept_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Dept_Sele(QWidget* parent = nullptr);

    void formActivate() override;
    void btnSaveClick();

    QLineEdit* tname;
};

extern TF_Dept* F_Dept;
extern TF_Dept_Sele* F_Dept_Sele;
