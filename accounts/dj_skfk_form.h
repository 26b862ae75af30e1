#pragma once
#include "accounts/dj_skfk.h"
#include "platform/ui/baseform.h"

#include <QDate>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class ComboBoxSn; class DateEdit; }

// The dialog that collects from the customer of one sales document or pays the
// supplier of one purchase document (its number handed over in selGSn). It proposes
// what is still outstanding on the document; a save registers the money against it,
// or with 该单据已收款/已付款 only clears the document's debt. The collect and pay
// dialogs differ only in their words and side.
class DjMoneyForm : public ui::BaseForm {
    Q_OBJECT
public:
    DjMoneyForm(DjMoneySide side, QWidget* parent);

    void formActivate() override;
    // Ticked, proposes the document's outstanding amount again; an amount the operator
    // typed is replaced only after the question says so, else the tick is taken back.
    void chkQkClick();
    // Saves; false when refused (the message was shown) or when the operator does not
    // go on with money dated before its document.
    bool btnSaveClick();

    DjMoneySide side() const { return m_side; }
    // The amount as the box shows it: 0 when its text is no amount.
    double amount() const;

    QLabel* gldjh;
    ui::DateEdit* dateCg;
    QLabel* partyName;   // kh_name / ghs_name
    QLabel* kh_ye;
    QDoubleSpinBox* tyfje;
    QDoubleSpinBox* tsfje;
    QDoubleSpinBox* thkje;
    ui::ComboBoxSn* comUser;
    ui::ComboBoxSn* comYhzh;
    QDoubleSpinBox* tje;
    QLineEdit* tnote;
    QCheckBox* chkQk;
    QPushButton* btnSave;
    QPushButton* btnExit;

protected:
    // Where the party code of the shown document is kept until the save.
    virtual QString& partyCode() = 0;

private:
    DjMoneySide m_side;
    QDate m_docDate;
};
