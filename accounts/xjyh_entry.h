#pragma once
#include "platform/ui/baseform.h"

#include <QHash>

class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }
namespace report { class Report; struct Template; }

// The pay-out (出款) and pay-in (进款) dialog of the cash and bank journal. In
// editMode "add" it appends a pending entry and leaves its number in editMode; in
// "modi" it rewrites the focused pending row of the journal's list Q_Xjyh2.
class XjyhEntryForm : public ui::BaseForm {
    Q_OBJECT
public:
    XjyhEntryForm(bool payOut, QWidget* parent);

    void formActivate() override;
    // Saves; false when refused (the message was shown) or nothing was saved.
    bool btnOKClick();
    // Previews the voucher of the values in the dialog.
    void btnPrintClick();
    // Fills the voucher's variables from the dialog's values.
    void setVoucherVars(report::Report& rep) const;
    // The digit cells of a voucher amount: fen, jiao, yuan, shi ... yi, shiyi.
    static QHash<QString, QString> voucherCells(double amount);

    bool payOut() const { return m_payOut; }
    ui::ComboBoxSn* comYhzh() const { return m_account; }
    QDoubleSpinBox* tfyje() const { return m_amount; }
    ui::ComboBoxSn* comUser() const { return m_user; }
    QLineEdit* tnote() const { return m_note; }
    ui::DateEdit* dateCg() const { return m_date; }

private:
    bool m_payOut;
    ui::ComboBoxSn* m_account;
    QDoubleSpinBox* m_amount;
    ui::ComboBoxSn* m_user;
    QLineEdit* m_note;
    ui::DateEdit* m_date;
};

// Refills the journal dialogs' fixed lists: accounts by id, staff with a name by id.
void fillXjyhAccounts(ui::ComboBoxSn& box);
void fillXjyhStaff(ui::ComboBoxSn& box);
// A money box of the journal dialogs: two decimals, at most ten characters.
QDoubleSpinBox* makeXjyhAmountBox(QWidget* parent, const QString& name);
// The journal dialogs' rows after the amount: handler (comUser), note (tnote, 100
// characters) and date (dateCg).
void addXjyhStaffRows(QWidget* parent, QFormLayout* form, ui::ComboBoxSn*& user, QLineEdit*& note,
                      ui::DateEdit*& date);
// The payment or receipt voucher: title, the account and type boxes, the amount's
// digit cells and in words, the signatures; dateText stands beside "开票日期：".
report::Template cashVoucherLayout(const QString& dateText);
