#pragma once
#include "platform/ui/baseform.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
namespace ui { class DataGrid; }

// "操作员设置": the login accounts. Adds, modifies, deletes, copies and pastes
// operators and searches them by name or code.
class TF_Admin : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Admin(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnSearchClick();
    void btnExitClick() { close(); }
    void copyClick();
    void pasteClick();
    // The pop-up offers the paste only after a copy made since the list was shown.
    void popupPopup();

    void reopen();
    // Moves the focus to the operator of that code; false when it is not shown.
    bool focusSn(const QString& sn);

    QLineEdit* tkey;
    QPushButton* btnSearch;
    ui::DataGrid* grid;
    QLabel* lCount;
    QPushButton* btnAdd;
    QPushButton* btnModi;
    QPushButton* btnDel;
    QPushButton* btnExit;
    QMenu* popup;
    QAction* miAdd;
    QAction* miModi;
    QAction* miDel;
    QAction* miCopy;
    QAction* miPaste;

private:
    int focusedRow() const;
    void updateCount();
};

extern TF_Admin* F_Admin;
