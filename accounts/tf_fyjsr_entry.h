#pragma once
#include "platform/ui/baseform.h"

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; class DateEdit; }
namespace report { class Report; }

// The expense (费用信息) and income (收入信息) entry dialog, twins over one register.
// In editMode "fy_add" it appends a pending entry, in "fy_modi" it rewrites the row
// current in the list's pending query Q_Fysr2; after a save editMode holds the
// entry's number and the list's pending query has been reopened.
class FyjsrEntryForm : public ui::BaseForm {
    Q_OBJECT
public:
    FyjsrEntryForm(bool income, QWidget* parent);

    void formActivate() override;
    // Saves; false when refused (the message was shown) or nothing was saved.
    bool btnOKClick();
    // Previews the voucher of the values in the dialog, saved or not.
    void btnPrintClick();
    void setVoucherVars(report::Report& rep) const;
    // The types window for this dialog's kind; the type list is refilled afterwards.
    void btnFylxClick();
    // The department box moved to "添加新部门...": the department manager opens.
    void comDeptChange();

    bool income() const { return m_income; }
    ui::ComboBoxSn* comFy() const { return m_type; }
    ui::ComboBoxSn* comDept() const { return m_dept; }
    ui::ComboBoxSn* comYhzh() const { return m_account; }
    QDoubleSpinBox* tfyje() const { return m_amount; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    ui::DateEdit* dateCg() const { return m_date; }
    QLineEdit* tnote() const { return m_note; }

private:
    void fillTypes();
    void fillDepts();
    QString word(const char* expense, const char* income) const;

    bool m_income;
    ui::ComboBoxSn* m_type;
    QPushButton* m_typeButton;
    ui::ComboBoxSn* m_dept;
    ui::ComboBoxSn* m_account;
    QDoubleSpinBox* m_amount;
    ui::ComboBoxSn* m_user;
    ui::DateEdit* m_date;
    QLineEdit* m_note;
};
