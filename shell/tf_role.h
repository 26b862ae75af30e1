#pragma once
#include "platform/ui/baseform.h"

class QPushButton;
namespace ui { class DataGrid; }

// "角色管理": the roles with their rights strings; adds, modifies and deletes roles.
// The built-in administrator role cannot be modified or deleted.
class TF_Role : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Role(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnExitClick() { close(); }

    // Re-reads the list and keeps the focus on the row of that code (first row when gone).
    void reopen(const QString& focusSn = {});

    ui::DataGrid* grid;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnExit;

private:
    // The data-set row the grid's focus is on, or -1.
    int focusedRow() const;
};

extern TF_Role* F_Role;
