/*
 * Edits the staff row on which the shared staff query stands. Activation copies the row's id and
 * fields into the dialog, and confirming saves them through modifyStaff under that remembered id,
 * so a cursor move in between does not change which row is written.
 */
#include "masterdata/tf_user_modi.h"
#include "foundation/datamodule.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

TF_User_Modi* F_User_Modi = nullptr;

TF_User_Modi::TF_User_Modi(QWidget* parent) : UserDialog(parent)
{
    setObjectName(QStringLiteral("F_User_Modi"));
    setWindowTitle(QStringLiteral("修改员工"));
}

void TF_User_Modi::formActivate()
{
    auto& q = DM().Q(QStringLiteral("Q_User"));
    const bool row = q.active() && q.currentRow() >= 0;
    // The empty Field only completes the lambda's return type: each use below tests row first, so
    // it is not read. Without a current row the boxes go blank.
    auto f = [&](const char* name) { return row ? q.fieldByName(QString::fromLatin1(name)) : db::Field(nullptr, -1); };
    id = row ? f("id").asInteger() : 0;
    tname->setText(row ? f("u_name").asString() : QString());
    tduty->setText(row ? f("u_duty").asString() : QString());
    ttc->setValue(row ? f("u_tc").asFloat() : 0);
    ttele->setText(row ? f("u_tele").asString() : QString());
    taddress->setText(row ? f("u_address").asString() : QString());
    tnote->setText(row ? f("u_note").asString() : QString());
    cbCg->setChecked(row && f("u_cg").asBoolean());
    cbXs->setChecked(row && f("u_xs").asBoolean());
    cbKc->setChecked(row && f("u_kc").asBoolean());
    tname->setFocus();
}

void TF_User_Modi::btnOkClick()
{
    const StaffInput in = input();
    if (in.name.isEmpty()) {
        ui::showMsg(QStringLiteral("员工姓名必须填写！"));
        return;
    }
    // Passing id leaves the edited row out of the duplicate check; otherwise saving with an
    // unchanged name would be refused.
    if (staffNameTaken(in.name, id)) {
        ui::showMsg(QStringLiteral("员工姓名不能重复！"));
        return;
    }
    modifyStaff(id, in);
    auto& q = DM().Q(QStringLiteral("Q_User"));
    if (q.active()) {
        q.requery();
        q.locate(QStringLiteral("id"), id);
    }
    accept();
}
