#pragma once
#include "platform/ui/baseform.h"

class QLineEdit;

// 类型设置: adds a type (passValue2 "add") or changes the type current in the types
// window's list Q_Fylx (passValue2 "modi").
class TF_Fylx_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Fylx_Sele(QWidget* parent = nullptr);

    void formActivate() override;
    // Saves and closes; false when nothing was saved (empty name, or refused).
    bool btnOKClick();

    QLineEdit* tname() const { return m_name; }
    QLineEdit* tnote() const { return m_note; }

private:
    QLineEdit* m_name;
    QLineEdit* m_note;
};

extern TF_Fylx_Sele* F_Fylx_Sele;
