#pragma once
#include "platform/ui/baseform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: identifies the operator at start-up and at each shift change
// (editMode "hb"). Closing it without a login ends the program, except by Cancel
// or Esc during a shift change, which keeps the operator on duty.
class TF_Login : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Login(QWidget* parent = nullptr);

    void formActivate() override;
    void comAdminPropertiesChange();
    void btnOKClick();
    void btnCancelClick();

    // "1" once the window may close without ending the program.
    const QString& completionFlag() const { return m_flag; }

    QComboBox* comAdmin;
    QLineEdit* tpwd;
    QLabel* lMsg;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void done(int r) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_flag;
};

extern TF_Login* F_Login;

// The data file under data/ the program works on, set by the login ("jxc.mdb").
extern QString curDbFile;
