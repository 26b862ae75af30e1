#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; }

// What the two operator dialogs share: name, role, password twice and the largest
// rounding-off amount, with "确定(F5)"; Enter moves on, F5 saves, Esc closes.
class AdminEditForm : public ui::BaseForm {
    Q_OBJECT
public:
    explicit AdminEditForm(QWidget* parent = nullptr);

    virtual void btnOKClick() = 0;

    QLineEdit* tname;
    ui::ComboBoxSn* comRole;
    QLineEdit* tpwd;
    QLineEdit* tpwd2;
    QLineEdit* tzreoje;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    // Fills the role box with the roles by id, each item holding its code.
    void fillRoles();
    // The refusals both dialogs make before writing, in their order; true when the
    // input may be saved. excludeId: the row being modified (0 when adding).
    bool checkInput(qint64 excludeId);
    double zreoje() const;
};
