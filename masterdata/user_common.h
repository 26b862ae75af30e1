#pragma once
#include "platform/ui/baseform.h"

#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;

// A staff member as typed in the add and modify dialogs (texts trimmed, not yet
// sanitised).
struct StaffInput {
    QString name, duty, tele, address, note;
    double tc = 0;                 // commission rate in percent
    bool cg = true, xs = true, kc = true;
};

// The stored form of a typed staff name.
QString staffStoredName(const QString& typedName);
// True when another staff row (id other than exceptId; 0 for none) carries the name,
// as typed or in its stored form.
bool staffNameTaken(const QString& typedName, qint64 exceptId = 0);
// Writes a new staff row; returns its code.
QString addStaff(const StaffInput& in);
// Saves the row and, when the name changed, carries the new name into the ledgers,
// the cash journal, the fixed assets and the customers' salesperson lists.
void modifyStaff(qint64 id, const StaffInput& in);
// Refusal text for deleting the staff member, or "" when it may go.
QString staffDeleteRefusal(const QString& code, const QString& name);

// The boxes the staff add and modify dialogs share.
class UserDialog : public ui::BaseForm {
    Q_OBJECT
public:
    explicit UserDialog(QWidget* parent);
    virtual void btnOkClick() = 0;

    QLineEdit* tname;
    QLineEdit* tduty;
    QDoubleSpinBox* ttc;
    QLineEdit* ttele;
    QLineEdit* taddress;
    QLineEdit* tnote;
    QCheckBox* cbCg;
    QCheckBox* cbXs;
    QCheckBox* cbKc;

protected:
    StaffInput input() const;
};

namespace ui { class DataGrid; }
// The staff grid of the list and the picker, with its "合计人数：" footer.
void setStaffColumns(ui::DataGrid* grid);
// Quick search: rows whose name, short code, duty, phone or address contains the
// trimmed text; an empty text shows all.
void filterStaffQuick(ui::DataGrid* grid, const QString& text);
// Opens the staff query on every named staff row.
void openStaffQuery();

// The open document window of the kind ("Cgjh", "Kcdb" ...), found by its kept
// instance's object name ("F_Cgjh" or "TF_Cgjh") or its class; nullptr when none.
QWidget* documentWindow(const QString& kind);
