/*
 * Collects a new warehouse in the shared CkDialog boxes, stores it and reloads the list behind the
 * dialog. formActivate() blanks the boxes; saveValue() stays open on a missing entry.
 */
#include "masterdata/tf_ckgl_add.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/ui/hooks.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Ckgl_Add* F_Ckgl_Add = nullptr;

TF_Ckgl_Add::TF_Ckgl_Add(QWidget* parent) : CkDialog(QStringLiteral("选择操作员"), parent)
{
    setObjectName(QStringLiteral("F_Ckgl_Add"));
    setWindowTitle(QStringLiteral("增加仓库"));
}

void TF_Ckgl_Add::formActivate()
{
    for (QLineEdit* e : {tname, tfzr, ttele, taddress, tnote})
        e->clear();
    cbDefault->setChecked(false);
    cbPos->setChecked(false);
    setTreeValue();
    tname->setFocus();
}

void TF_Ckgl_Add::saveValue()
{
    if (tname->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("仓库名称必须填写！"));
        return;
    }
    // Must run before the check, which reads aname.
    getTreeValue();
    if (aname.isEmpty()) {
        ui::showMsg(QStringLiteral("必须选择操作员！"));
        return;
    }
    addWarehouse(input());
    auto& q = DM().Q(QStringLiteral("Q_Ckxx"));
    // Reopens without a condition, so the new warehouse shows even if a search was hiding it.
    openQuerySql(q, QStringLiteral("select * from jxc_ckxx order by id desc"));
    accept();
}
