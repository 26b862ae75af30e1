#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLineEdit;
namespace ui { class ComboBoxSn; }

// The increase (资产增加) and decrease (减少资产) dialogs of the fixed assets: an
// amount, a handler and a note, written as one movement dated today.
class GdzcMoveForm : public ui::BaseForm {
    Q_OBJECT
public:
    GdzcMoveForm(bool decrease, QWidget* parent);

    void formActivate() override;
    // Saves and closes; false when refused (the message was shown).
    bool btnOKClick();
    // The movement the last save wrote, 0 when the dialog saved nothing since it opened.
    qint64 savedId() const { return m_savedId; }

    QDoubleSpinBox* tfyje() const { return m_amount; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    QLineEdit* tnote() const { return m_note; }

private:
    bool m_decrease;
    qint64 m_savedId = 0;
    QDoubleSpinBox* m_amount;
    ui::ComboBoxSn* m_user;
    QLineEdit* m_note;
};
