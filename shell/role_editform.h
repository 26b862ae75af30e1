#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// What the two role dialogs share: the name, the rights tree under "操作权限",
// "全选", "确定(F5)" and "取消(Esc)".
class RoleEditForm : public ui::BaseForm {
    Q_OBJECT
public:
    explicit RoleEditForm(QWidget* parent = nullptr);

    virtual void btnOKClick() = 0;
    void btnCancelClick() { close(); }
    void chkAllClick();

    // The seven rights strings of the tree, in jxc_role's column order.
    QStringList rightsStrings() const;
    // Checks a right by group column and 1-based position (tests and callers).
    void setRight(const QString& column, int position, bool checked);

    QLineEdit* tname;
    QTreeWidget* chkTree;
    QCheckBox* chkAll;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    // The trimmed name, or "" after telling the operator it is required.
    QString checkedName();
};
