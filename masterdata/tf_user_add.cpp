/*
 * Takes in a new staff member: activation resets the shared boxes, and confirming checks the name,
 * stores the row through addStaff and reloads the staff query if it is open. A refused name leaves
 * the dialog open with the typed values still in place.
 */
#include "masterdata/tf_user_add.h"
#include "foundation/datamodule.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

TF_User_Add* F_User_Add = nullptr;

TF_User_Add::TF_User_Add(QWidget* parent) : UserDialog(parent)
{
    setObjectName(QStringLiteral("F_User_Add"));
    setWindowTitle(QStringLiteral("增加员工"));
}

void TF_User_Add::formActivate()
{
    for (QLineEdit* e : {tname, tduty, ttele, taddress, tnote})
        e->clear();
    ttc->setValue(0);
    for (QCheckBox* c : {cbCg, cbXs, cbKc})
        c->setChecked(true);
    tname->setFocus();
}

void TF_User_Add::btnOkClick()
{
    const StaffInput in = input();
    if (in.name.isEmpty()) {
        ui::showMsg(QStringLiteral("员工姓名必须填写！"));
        return;
    }
    if (staffNameTaken(in.name)) {
        ui::showMsg(QStringLiteral("员工姓名不能重复！"));
        return;
    }
    const QString code = addStaff(in);
    auto& q = DM().Q(QStringLiteral("Q_User"));
    if (q.active()) {
        q.requery();
        // The code that addStaff returned puts the cursor on the new row after the reload.
        q.locate(QStringLiteral("u_sn"), code);
    }
    accept();
}
