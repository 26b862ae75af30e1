#pragma once
#include "platform/ui/baseform.h"

#include <QHash>

class QPushButton;
class QToolButton;

// The maintenance hub "系统维护": large buttons that open the administration
// windows, each behind a right of the other-operations group or the administrator role.
class TF_Xtwh : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xtwh(QWidget* parent = nullptr);

    // A button whose window is not built into the program stays disabled.
    void formActivate() override;

    void btnBackupClick();
    void btnClearClick();
    void btnModiClick();
    void btnReportClick();
    void btnLogClick();
    void btnJsClick();
    void btnJzClick();
    void btnTmClick();
    void btnGhpfClick();
    void btnRoleClick();
    void btnZtClick();
    void btnFdszClick();
    void btnFdExportClick();

    QPushButton* button(const QString& name) const { return m_buttons.value(name); }

private:
    // Opens the window when the operator holds qtcz at the position, else refuses
    // with "您没有权限进行" + what.
    void openWithRight(int position, const QString& what, const QString& window);
    // Opens the window for the administrator role only.
    void openForAdmin(const QString& window);

    QHash<QString, QPushButton*> m_buttons;
    QToolButton* btnSub;
};

extern TF_Xtwh* F_Xtwh;
