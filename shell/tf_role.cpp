/*
 * Lists the roles of jxc_role and starts adding, changing and deleting them. The grid and the
 * handlers share the data module's Q_Role dataset: focusedRow turns the selected grid row into a
 * dataset row, and a handler moves the dataset there before reading fields. After a change, reopen
 * runs the query again and sets the focus. The administrator role can be neither changed nor
 * deleted here.
 */
#include "shell/tf_role.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "shell/rights_tree.h"
#include "shell/tf_role_add.h"
#include "shell/tf_role_modi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TF_Role* F_Role = nullptr;

static db::DataSet& qRole() { return DM().Q(QStringLiteral("Q_Role")); }

TF_Role::TF_Role(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Role"));
    setWindowTitle(QStringLiteral("角色管理"));
    resize(900, 520);

    auto* bar = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
    };
    button(btnAdd, "btnAdd", "增加");
    button(btnModi, "btnModi", "修改");
    button(btnDel, "btnDel", "删除");
    button(btnExit, "btnExit", "退出");
    bar->addStretch(1);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("cxGrid"));
    QList<ui::ColumnSpec> cols = {
        {QStringLiteral("r_sn"), QStringLiteral("角色编号"), {}, true, 80, ui::Summary::Count},
        {QStringLiteral("r_name"), QStringLiteral("角色名称"), {}, true, 120},
    };
    // One column is added for each rights group, so the grid follows the rights tree; g.column has
    // to be a field of jxc_role for the query to supply it.
    for (const rights_tree::Group& g : rights_tree::groups())
        cols.append({g.column, g.caption, {}, true, 0});
    grid->setColumns(cols);
    // The rows in the order of the query until the operator sorts a column.
    grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(grid, 1);

    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnDel, &QPushButton::clicked, this, [this] { run([this] { btnDelClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    // A double click takes the same path as the change button, including the refusal for the
    // administrator role.
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
}

void TF_Role::formActivate() { reopen(); }

// The grid lets go of the dataset before it is closed; formActivate binds it again at the next
// showing.
bool TF_Role::formCloseQuery()
{
    grid->setDataSet(nullptr);
    qRole().close();
    return true;
}

// The grid is detached while the query is replaced and bound again once it is open. With an empty
// or unknown focusSn the focus goes to the first row.
void TF_Role::reopen(const QString& focusSn)
{
    db::DataSet& q = qRole();
    grid->setDataSet(nullptr);
    setSql(q, QStringLiteral("select * from jxc_role order by id"));
    q.open();
    grid->setDataSet(&q);
    int row = 0;
    if (!focusSn.isEmpty() && q.locate(QStringLiteral("r_sn"), focusSn))
        row = q.currentRow();
    grid->setCurrentViewRow(row);
}

// Sorting in the grid changes the view but not the dataset, so the row is mapped back. If the
// third record is sorted to the top, view row 0 gives 2. The result is -1 without a selection or
// an open query.
int TF_Role::focusedRow() const
{
    const QModelIndex idx = grid->view()->currentIndex();
    if (!idx.isValid() || !qRole().active())
        return -1;
    return grid->sourceRow(idx.row());
}

void TF_Role::btnAddClick()
{
    // The new role is taken to be the one with the highest id, and its number is fetched to place
    // the focus on it.
    if (ui::keptForm(F_Role_Add)->showModal() == QDialog::Accepted)
        reopen(getSqlValue(QStringLiteral("select r_sn from jxc_role order by id desc limit 1")));
}

void TF_Role::btnModiClick()
{
    db::DataSet& q = qRole();
    const int row = focusedRow();
    if (row < 0)
        return;
    // Record numbers start at 1 while focusedRow counts from 0, so row 2 becomes record 3.
    q.setRecNo(row + 1);
    // Copied before the dialog opens, because reopen needs it to find the same role after the
    // query has run again.
    const QString sn = q.fieldByName(QStringLiteral("r_sn")).asString();
    if (sn == adminRoleSn()) {
        ui::showMsg(QStringLiteral("系统管理员不能修改！"));
        return;
    }
    if (ui::keptForm(F_Role_Modi)->showModal() == QDialog::Accepted)
        reopen(sn);
}

void TF_Role::btnDelClick()
{
    db::DataSet& q = qRole();
    const int row = focusedRow();
    if (row < 0)
        return;
    q.setRecNo(row + 1);
    const QString sn = q.fieldByName(QStringLiteral("r_sn")).asString();
    // Operators in jxc_admin refer to their role by r_sn; deleting a role still in use would leave
    // them pointing to nothing.
    if (!getSqlValue(QStringLiteral("select r_sn from jxc_admin where r_sn=?"), {{QString(), sn}}).isEmpty()) {
        ui::showMsg(QStringLiteral("该角色已在使用，不能删除！"));
        return;
    }
    // A separate check, so the administrator role stays even when no operator holds it.
    if (sn == adminRoleSn()) {
        ui::showMsg(QStringLiteral("系统管理员不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除选中的角色吗？")))
        return;
    // The dataset still stands on the record chosen above, so its id names the row to delete.
    execSql(QStringLiteral("delete from jxc_role where id=?"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    reopen();
}
