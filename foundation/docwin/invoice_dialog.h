#pragma once
#include "foundation/invoice_register.h"
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

namespace docwin {

// What one side's invoice dialog shows and says.
struct InvoiceDialogSpec {
    QString objectName;       // "TF_Fpcg_Sele"
    FpSide side;
    QString addCaption;       // "增加进货发票"
    QString modiCaption;      // "修改进货发票"
    QString groupTitle;       // the box around the party's data; may be empty
    QString noParty;          // shown when an invoice is added with no party chosen
    int noteMaxLength = 200;
};

// The invoice dialog of an invoice window: adds an invoice of the party chosen in the
// window (editMode "add", the shared selGhsSn or selKhSn) or modifies the focused
// unconfirmed invoice of the list Q_Shdj (editMode "modi"). Accepted when it saved.
class InvoiceDialog : public ui::BaseForm {
    Q_OBJECT
public:
    InvoiceDialog(InvoiceDialogSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    void dateCgChange();
    // Saves; false when refused (the message was shown).
    bool btnOKClick();

    QLabel* partyname;
    QLabel* yfje;     // the party's amount still to be invoiced
    QLabel* gldjh;
    ui::DateEdit* dateCg;
    QLineEdit* tfpno;
    QLineEdit* tkpje;
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;

private:
    QString chosenParty() const;

    InvoiceDialogSpec m_spec;
    bool m_loading = false;
};

} // namespace docwin
