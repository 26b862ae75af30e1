/*
 * Builds the widgets and shared handlers of a role dialog, leaving what OK does to the derived
 * class through the pure virtual btnOKClick. The checks live in chkTree alone: chkAllClick and
 * setRight write them, rightsStrings reads them back through rights_tree, and no copy is kept
 * here. A derived class has to fill chkTree with rights_tree::build, because the constructor
 * leaves it empty.
 */
#include "shell/role_editform.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "shell/rights_tree.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

RoleEditForm::RoleEditForm(QWidget* parent) : ui::BaseForm(parent)
{
    auto* lName = new QLabel(QStringLiteral("角色名称："), this);
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setMaxLength(32);
    ui::installCharFilter(tname);

    auto* box = new QGroupBox(QStringLiteral("操作权限"), this);
    chkTree = new QTreeWidget(box);
    chkTree->setObjectName(QStringLiteral("chkTree"));
    chkTree->setHeaderHidden(true);
    chkTree->setColumnCount(1);
    auto* boxLay = new QVBoxLayout(box);
    boxLay->addWidget(chkTree);

    chkAll = new QCheckBox(QStringLiteral("全选"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the name field
    // would then press one.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(lName);
    top->addWidget(tname, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkAll);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(box, 1);
    lay->addLayout(bottom);
    resize(380, 560);

    // clicked is not emitted by setChecked, so code that sets the box leaves the tree as it is.
    connect(chkAll, &QCheckBox::clicked, this, [this] { chkAllClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void RoleEditForm::chkAllClick() { rights_tree::setAll(chkTree, chkAll->isChecked()); }

QStringList RoleEditForm::rightsStrings() const { return rights_tree::save(chkTree); }

void RoleEditForm::setRight(const QString& column, int position, bool checked)
{
    // An unknown column gives -1, for which topLevelItem returns null, and the call does nothing.
    // Position 2 addresses child(1); 0 or a position past the last child is ignored.
    const int gi = rights_tree::columns().indexOf(column);
    QTreeWidgetItem* top = chkTree->topLevelItem(gi);
    if (top && position >= 1 && position <= top->childCount())
        top->child(position - 1)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QString RoleEditForm::checkedName()
{
    // A name of blanks trims to empty and is refused like a missing one.
    const QString name = tname->text().trimmed();
    if (name.isEmpty())
        ui::showMsg(QStringLiteral("角色名称必须填写！"));
    return name;
}
