/*
 * Edits the role that Q_Role currently stands on: activation copies its id, name and rights into
 * the form, and OK writes them back to the row with that id.
 */
#include "shell/tf_role_modi.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "shell/rights_tree.h"

#include <QCheckBox>
#include <QLineEdit>

TF_Role_Modi* F_Role_Modi = nullptr;

TF_Role_Modi::TF_Role_Modi(QWidget* parent) : RoleEditForm(parent)
{
    setObjectName(QStringLiteral("F_Role_Modi"));
    setWindowTitle(QStringLiteral("修改角色"));
}

void TF_Role_Modi::formActivate()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_Role"));
    // The id is kept from activation, so the later update does not depend on where Q_Role stands
    // by then.
    m_id = q.fieldByName(QStringLiteral("id")).asInteger();
    tname->setText(q.fieldByName(QStringLiteral("r_name")).asString());
    chkAll->setChecked(false);
    // The tree must exist before load can apply the strings, which are gathered in the order of
    // rights_tree::columns().
    rights_tree::build(chkTree, true);
    QStringList strings;
    for (const QString& col : rights_tree::columns())
        strings << q.fieldByName(col).asString();
    rights_tree::load(chkTree, strings);
    tname->setFocus();
}

void TF_Role_Modi::btnOKClick()
{
    const QString name = checkedName();
    if (name.isEmpty())
        return;
    const QStringList s = rightsStrings();
    // The code stays; a role kept by an older program version gets full-length strings.
    execSql(QStringLiteral("update jxc_role set r_name=?,cggl=?,xsgl=?,kcgl=?,wlzk=?,tjgl=?,rcgl=?,qtcz=? where id=?"),
            {{QString(), replaceSqlChars2(name)},
             {QString(), s.value(0)}, {QString(), s.value(1)}, {QString(), s.value(2)}, {QString(), s.value(3)},
             {QString(), s.value(4)}, {QString(), s.value(5)}, {QString(), s.value(6)}, {QString(), m_id}});
    accept();
}
