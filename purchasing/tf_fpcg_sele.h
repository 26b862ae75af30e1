#pragma once
#include "platform/ui/baseform.h"

class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

// The invoice dialog of 进货发票管理: adds an invoice received from the supplier
// picked in the window (editMode "add") or modifies the focused unconfirmed invoice
// of the list Q_Shdj (editMode "modi"). Accepted when it saved.
class TF_Fpcg_Sele : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Fpcg_Sele(QWidget* parent = nullptr);

    void formActivate() override;
    void dateCgChange();
    // Saves; false when refused (the message was shown).
    bool btnOKClick();

    QLabel* ghsname;
    QLabel* yfje;     // the supplier's amount still to be invoiced
    QLabel* gldjh;
    ui::DateEdit* dateCg;
    QLineEdit* tfpno;
    QLineEdit* tkpje;
    ui::ComboBoxSn* comUser;
    QLineEdit* tnote;

private:
    bool m_loading = false;
};

extern TF_Fpcg_Sele* F_Fpcg_Sele;
