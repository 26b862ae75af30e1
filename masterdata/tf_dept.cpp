/*
 * Maintains the department list and lets an expense form pick from it. TF_Dept shows Q_Dept and
 * opens TF_Dept_Sele to enter a name; the shared editMode tells that dialog whether to add or
 * modify, and so must be set before it is shown. The dialog writes to the table and requeries
 * Q_Dept itself, so the list only refreshes its grid. openFrom names the form waiting for the
 * choice.
 */
#include "masterdata/tf_dept.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "platform/ui/widgets.h"
#include "masterdata/opener.h"
#include "platform/ui/hooks.h"

#include <QLineEdit>

TF_Dept* F_Dept = nullptr;
TF_Dept_Sele* F_Dept_Sele = nullptr;

namespace {
db::DataSet& dept() { return DM().Q(QStringLiteral("Q_Dept")); }
// The de_sn of the built-in department, which btnDelClick() refuses to delete.
const QString kBuiltIn = QStringLiteral("100001");
}

TF_Dept::TF_Dept(QWidget* parent)
    : NameListWindow({QStringLiteral("F_Dept"), QStringLiteral("部门管理"), QStringLiteral("Q_Dept"),
                      QStringLiteral("select * from jxc_dept order by id"),
                      {{QStringLiteral("de_sn"), QStringLiteral("部门编号")},
                       {QStringLiteral("de_name"), QStringLiteral("部门名称")}},
                      QSize(420, 380)},
                     parent)
{
}

void TF_Dept::btnAddClick()
{
    editMode = QStringLiteral("add");
    ui::keptForm(F_Dept_Sele)->showModal();
    refreshKeepingRow(grid);
}

void TF_Dept::btnModiClick()
{
    if (!dept().active() || dept().isEmpty())
        return;
    editMode = QStringLiteral("modi");
    ui::keptForm(F_Dept_Sele)->showModal();
    refreshKeepingRow(grid);
}

void TF_Dept::btnDelClick()
{
    auto& q = dept();
    if (!q.active() || q.isEmpty())
        return;
    const QString sn = q.fieldByName(QStringLiteral("de_sn")).asString();
    if (sn == kBuiltIn) {
        ui::showMsg(QStringLiteral("该部门是系统内置部门，不能删除！"));
        return;
    }
    // One matching expense row is enough to refuse, hence the limit; an empty result means the
    // department is unused.
    if (!getSqlValue(QStringLiteral("select de_sn from jxc_yyfy where de_sn=? limit 1"), {{QString(), sn}}).isEmpty()) {
        ui::showMsg(QStringLiteral("该部门已经在使用，不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该部门信息吗！")))
        return;
    // Deletes by id, read from the current row before the requery below moves on.
    execSql(QStringLiteral("delete from jxc_dept where id=?"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    q.requery();
    grid->refresh();
}

// Confirms the choice. When openFrom is "fyjsr_add", for example, the box comDept of F_Fyjsr_Add
// is refilled and set to the current department. With another opener, or when no such box is
// found, the window just closes.
void TF_Dept::btnOkClick()
{
    QString form;
    if (openFrom == QLatin1String("fyjsr_add"))
        form = QStringLiteral("F_Fyjsr_Add");
    else if (openFrom == QLatin1String("fyjsr_add1"))
        form = QStringLiteral("F_Fyjsr_Add1");
    if (!form.isEmpty())
        if (auto* box = qobject_cast<ui::ComboBoxSn*>(openerCombo(form, QStringLiteral("comDept")))) {
            // Refilled before selecting, since a department added in this window may not be in the
            // box yet.
            fillCxComboBoxSnWhere(*box, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QStringLiteral("添加新部门..."),
                                  QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
            if (dept().active() && !dept().isEmpty())
                box->selectText(dept().fieldByName(QStringLiteral("de_name")).asString());
        }
    accept();
}

TF_Dept_Sele::TF_Dept_Sele(QWidget* parent)
    : NameEntryDialog(QStringLiteral("F_Dept_Sele"), QStringLiteral("部门信息"), QStringLiteral("部门名称："), parent)
{
}

// Clears first, so adding never starts with the name of the last edit; only modifying brings in
// the current row's name.
void TF_Dept_Sele::formActivate()
{
    tname->clear();
    if (editMode == QLatin1String("modi") && dept().active() && !dept().isEmpty())
        tname->setText(dept().fieldByName(QStringLiteral("de_name")).asString());
}

void TF_Dept_Sele::btnSaveClick()
{
    const QString raw = tname->text().trimmed();
    if (raw.isEmpty()) {
        ui::showMsg(QStringLiteral("部门名称必须填写！"));
        return;
    }
    auto& q = dept();
    const QString name = replaceSqlChars(raw);
    if (editMode == QLatin1String("modi")) {
        // The requery loses the position, so it is kept. currentRow() counts from 0 and setRecNo()
        // from 1: row 2 is restored with setRecNo(3). The list is sorted by id, which a rename
        // doesn't change, so the same department is found there.
        const int keep = q.currentRow();
        execSql(QStringLiteral("update jxc_dept set de_name=? where id=?"),
                {{QString(), name}, {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
        q.requery();
        q.setRecNo(keep + 1);
    } else {
        execSql(QStringLiteral("insert into jxc_dept (de_sn,de_name) values (?,?)"),
                {{QString(), getNewSn(QStringLiteral("jxc_dept"), QStringLiteral("de_sn"))}, {QString(), name}});
        q.requery();
        // The list is sorted by id, so the end is where the row with the highest id stands.
        q.last();
    }
    accept();
}
