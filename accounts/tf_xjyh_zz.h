#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

// 转账: moves money from one cash or bank account to another as one pending XZ
// entry of two rows. Always opened to add; the new number is left in editMode.
class TF_Xjyh_Zz : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Xjyh_Zz(QWidget* parent = nullptr);

    void formActivate() override;
    // Saves; false when refused (the message was shown).
    bool btnOKClick();

    ui::ComboBoxSn* comYhzh() const { return m_from; }
    ui::ComboBoxSn* comYhzh1() const { return m_to; }
    QDoubleSpinBox* tfyje() const { return m_amount; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    QLineEdit* tnote() const { return m_note; }
    ui::DateEdit* dateCg() const { return m_date; }

private:
    ui::ComboBoxSn* m_from;
    ui::ComboBoxSn* m_to;
    QDoubleSpinBox* m_amount;
    ui::ComboBoxSn* m_user;
    QLineEdit* m_note;
    ui::DateEdit* m_date;
};

extern TF_Xjyh_Zz* F_Xjyh_Zz;
