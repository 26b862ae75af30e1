#pragma once
#include "foundation/docwin/header_edit.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

namespace docwin {

// What a pending document's header dialog reads from the current row of the pending
// list Q_Shdj, and where a new date looks for the day's highest number.
struct HeaderDialogSpec {
    QString objectName;
    bool customer = false;          // the party is a customer (else a supplier), listed above the warehouse
    QString partyObjectName;        // "comGhs", "comKh"
    QString warehouseCaption;       // "进货仓库：", "出货仓库："
    QString numberField, dateField, fpnoField, fpjeField, yfField, bzfField, yffsField;
    QString prefix;                 // numbers of this prefix are renumbered ...
    QString lineTable, lineNumber;  // ... on this line table's number column
};

// 修改开单日期 of a pending document with a party, a warehouse, an invoice and fees:
// the shared part of the purchase receipt's and the sales slip's header dialogs.
// Activation loads the current row of Q_Shdj; a changed date renumbers; a save
// refused by the document's own checks keeps the dialog open, a save done sets
// modiDateOk to "1" and closes accepted. The opener reopens its list.
class HeaderDateDialog : public ui::BaseForm {
    Q_OBJECT
public:
    HeaderDateDialog(HeaderDialogSpec spec, QWidget* parent = nullptr);
    void formActivate() override;

    void dateCgChange();
    // False when the save was refused (the dialog stays open).
    bool btnSaveClick();
    void btnExitClick();

    // The number the document was saved under; empty until a save of this showing.
    QString savedNumber() const { return m_savedNumber; }

    QLabel* gldjh;
    ui::DateEdit* dateCg;
    ui::ComboBoxSn* comCk2;
    ui::ComboBoxSn* comParty;
    QDoubleSpinBox* tyf;
    QDoubleSpinBox* tbzf;
    QCheckBox* chkYf;
    QLineEdit* tfpno;
    QDoubleSpinBox* tfpje;

protected:
    // The document's own checks and its posting; false when refused (nothing written).
    virtual bool saveHeader(const HeaderEdit& edit) = 0;

private:
    HeaderDialogSpec m_spec;
    QString m_oldNumber;
    QString m_savedNumber;
    QList<QWidget*> m_feeWidgets;
    QList<QWidget*> m_invoiceWidgets;
};

} // namespace docwin
