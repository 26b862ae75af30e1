#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
namespace ui { class DateEdit; }

// The add and modify dialogs of a cash or bank account: type, name, opening amount
// and note (and the opening date when adding). They work on the focused row of Q_Yhzh.
class YhzhEditForm : public ui::BaseForm {
    Q_OBJECT
public:
    YhzhEditForm(bool adding, QWidget* parent);

    void formActivate() override;
    // Saves; false when refused (the message was shown).
    bool btnSaveClick();

    QLineEdit* ttype() const { return m_type; }
    QLineEdit* tname() const { return m_name; }
    QDoubleSpinBox* tzje() const { return m_amount; }
    QLineEdit* tnote() const { return m_note; }
    ui::DateEdit* dateCg() const { return m_date; }   // null when modifying
    // The opening amount can be changed (modify: only while the account has no business).
    bool amountShown() const { return !m_amountHidden; }

private:
    bool m_adding;
    bool m_amountHidden = false;
    QLineEdit* m_type;
    QLineEdit* m_name;
    QDoubleSpinBox* m_amount;
    QLabel* m_amountLabel;
    QLineEdit* m_note;
    ui::DateEdit* m_date = nullptr;
};
