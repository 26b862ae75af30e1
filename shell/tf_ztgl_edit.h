#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The account-set dialogs: name, note, default and disabled. Adding makes the set's
// data file as a copy of the open one; modifying edits the list's current set.
class ZtEditDialog : public ui::BaseForm {
    Q_OBJECT
public:
    ZtEditDialog(bool modify, QWidget* parent);
    void formActivate() override;
    void btnOkClick();   // 确定(F5)

    QLineEdit* tname;
    QLineEdit* tnote;
    QCheckBox* rDefault;   // 默认帐套
    QCheckBox* rForbid;    // 禁用帐套
    QPushButton* btnOk;
    QString lastCode;      // the code of the set added last

private:
    bool m_modify;
    qint64 m_id = 0;
};

// "建立新帐套"
class TF_Ztgl_Add : public ZtEditDialog {
    Q_OBJECT
public:
    explicit TF_Ztgl_Add(QWidget* parent = nullptr) : ZtEditDialog(false, parent) {}
};
// "修改帐套"
class TF_Ztgl_Modi : public ZtEditDialog {
    Q_OBJECT
public:
    explicit TF_Ztgl_Modi(QWidget* parent = nullptr) : ZtEditDialog(true, parent) {}
};

extern TF_Ztgl_Add* F_Ztgl_Add;
extern TF_Ztgl_Modi* F_Ztgl_Modi;
