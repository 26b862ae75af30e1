#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The screen lock (F2 in the main window): a borderless window that hides the work
// until the operator logged in now types the password again. Only the right
// password closes it; Esc, F4 and the window manager's close are refused.
class TF_Xtsd : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xtsd(QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override { return m_unlocked; }
    void btnOKClick();

    bool unlocked() const { return m_unlocked; }

    QLabel* lAdmin;
    QLineEdit* tpwd;
    QPushButton* btnOK;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_unlocked = false;
};

extern TF_Xtsd* F_Xtsd;
