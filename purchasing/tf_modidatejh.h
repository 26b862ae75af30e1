#pragma once
#include "platform/ui/baseform.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
namespace ui { class ComboBoxSn; class DateEdit; }

// 修改开单日期 of a pending purchase receipt: date (a new day renumbers the
// document), supplier, warehouse, invoice number and amount, freight, packing fee
// and who pays them, for the current row of the pending list Q_Shdj. A save sets
// modiDateOk to "1" and closes accepted; the opener reopens its list.
class TF_ModiDateJh : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_ModiDateJh(QWidget* parent = nullptr);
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
    ui::ComboBoxSn* comGhs;
    QDoubleSpinBox* tyf;
    QDoubleSpinBox* tbzf;
    QCheckBox* chkYf;
    QLineEdit* tfpno;
    QDoubleSpinBox* tfpje;

private:
    QString m_oldNumber;     // the number at opening
    QString m_savedNumber;
    QList<QWidget*> m_feeWidgets;
    QList<QWidget*> m_invoiceWidgets;
};

extern TF_ModiDateJh* F_ModiDateJh;
