/*
 * Creates a role: activation gives an empty name and a freshly built rights tree, and OK turns the
 * checked name and the tree into one new jxc_role row.
 */
#include "shell/tf_role_add.h"
#include "foundation/dcomm.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "shell/rights_tree.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Role_Add* F_Role_Add = nullptr;

TF_Role_Add::TF_Role_Add(QWidget* parent) : RoleEditForm(parent)
{
    setObjectName(QStringLiteral("F_Role_Add"));
    setWindowTitle(QStringLiteral("增加角色"));
}

void TF_Role_Add::formActivate()
{
    tname->clear();
    chkAll->setChecked(false);
    rights_tree::build(chkTree);
    tname->setFocus();
}

void TF_Role_Add::btnOKClick()
{
    const QString name = checkedName();
    if (name.isEmpty())
        return;
    // Position decides the column: s.value(0) goes to cggl and s.value(6) to qtcz.
    // QStringList::value gives an empty string for an index past the end.
    const QStringList s = rightsStrings();
    execSql(QStringLiteral("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,wlzk,tjgl,rcgl,qtcz) "
                           "values (?,?,?,?,?,?,?,?,?)"),
            {{QString(), getNewSn(QStringLiteral("jxc_role"), QStringLiteral("r_sn"))},
             {QString(), replaceSqlChars2(name)},
             {QString(), s.value(0)}, {QString(), s.value(1)}, {QString(), s.value(2)}, {QString(), s.value(3)},
             {QString(), s.value(4)}, {QString(), s.value(5)}, {QString(), s.value(6)}});
    accept();
}
