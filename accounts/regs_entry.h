#pragma once
#include "accounts/regs_kind.h"
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

// Entry dialog of one registration kind, adding (editMode "add") or modifying
// (editMode "modi") the current row of the list Q_Yskdj. A successful add leaves the
// new number in editMode for the list window's audit at save.
class RegEntryForm : public ui::BaseForm {
    Q_OBJECT
public:
    RegEntryForm(const RegKind& kind, QWidget* parent);

    void formActivate() override;
    void dateCgChange();
    // Saves; false when refused (the message was shown) or nothing was saved.
    bool btnOKClick();

    QLabel* gldjh() const { return m_gldjh; }
    ui::DateEdit* dateCg() const { return m_dateCg; }
    QLabel* partyName() const { return m_partyName; }
    QLabel* balance() const { return m_balance; }
    QDoubleSpinBox* tgsj() const { return m_amount; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    ui::ComboBoxSn* comYhzh() const { return m_account; }   // null on receivables and payables
    QLineEdit* tnote() const { return m_note; }

private:
    const RegKind& m_kind;
    bool m_loading = false;
    QGroupBox* m_group;
    QLabel* m_gldjh;
    ui::DateEdit* m_dateCg;
    QLabel* m_partyName;
    QLabel* m_balance;
    QDoubleSpinBox* m_amount;
    ui::ComboBoxSn* m_user;
    ui::ComboBoxSn* m_account = nullptr;
    QLineEdit* m_note;
};
