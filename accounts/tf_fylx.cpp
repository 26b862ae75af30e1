/*
 * Lists the types of one kind and lets the user add, change or delete them. The kind comes from
 * openFrom on activation, and the rows live in the shared query Q_Fylx, which is open only while
 * the window is in use. Adding and changing go through TF_Fylx_Sele, which is told the mode by
 * passValue2 and reads the current row of the same query; afterwards the list is requeried.
 * Deleting is done here, after checks against the built-in names and the register.
 */
#include "accounts/tf_fylx.h"
#include "accounts/tf_fylx_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TF_Fylx* F_Fylx = nullptr;

TF_Fylx::TF_Fylx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Fylx"));
    setWindowTitle(QStringLiteral("类型"));
    resize(460, 360);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto add = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        tools->addWidget(b);
        return b;
    };
    auto* bAdd = add(QStringLiteral("btnAdd"), QStringLiteral("增加"));
    auto* bModi = add(QStringLiteral("btnModi"), QStringLiteral("修改"));
    auto* bDel = add(QStringLiteral("btnDel"), QStringLiteral("删除"));
    auto* bExit = add(QStringLiteral("btnExit"), QStringLiteral("退出"));
    tools->addStretch();
    root->addLayout(tools);
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1View"));
    m_grid->setColumns({{QStringLiteral("fy_lx"), QStringLiteral("类型名称"), QString(), true, 160},
                        {QStringLiteral("fy_note"), QStringLiteral("附加说明"), QString(), true, 240}});
    // Section -1 means no column shows a sort arrow; the rows come in the id order set by the
    // query.
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    root->addWidget(m_grid, 1);

    connect(bAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(bModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(bDel, &QPushButton::clicked, this, [this] { run([this] { btnDelClick(); }); });
    connect(bExit, &QPushButton::clicked, this, &QDialog::close);
}

db::DataSet& TF_Fylx::list() const { return DM().Q(QStringLiteral("Q_Fylx")); }

// Any openFrom other than "add1", including an empty one, gives the expense types.
void TF_Fylx::formActivate()
{
    const QString kind = openFrom == QLatin1String("add1") ? QStringLiteral("1") : QStringLiteral("0");
    openQuerySql(list(), QStringLiteral("select * from jxc_fylx where fy_fx=") + kind + QStringLiteral(" order by id"));
    m_grid->setDataSet(&list());
}

// The grid lets go of the query before it is closed, so it is never left attached to a closed data
// set.
bool TF_Fylx::formCloseQuery()
{
    m_grid->setDataSet(nullptr);
    list().close();
    return true;
}

void TF_Fylx::btnAddClick()
{
    passValue2 = QStringLiteral("add");
    ui::keptForm(F_Fylx_Sele)->showModal();
    if (list().active()) {
        list().requery();
        m_grid->refresh();
    }
}

void TF_Fylx::btnModiClick()
{
    if (!list().active() || list().isEmpty())
        return;
    // TF_Fylx_Sele takes the row to change from this list's current position, so the list must not
    // be moved or requeried before the dialog returns.
    passValue2 = QStringLiteral("modi");
    ui::keptForm(F_Fylx_Sele)->showModal();
    list().requery();
    m_grid->refresh();
}

void TF_Fylx::btnDelClick()
{
    if (!list().active() || list().isEmpty())
        return;
    const QString name = list().fieldByName(QStringLiteral("fy_lx")).asString();
    if (name == QStringLiteral("费用") || name == QStringLiteral("收入")) {
        ui::showMsg(QStringLiteral("系统内置类型，不能删除！"));
        return;
    }
    // Register rows refer to a type by its name, not its id, so use is looked up by name. One row
    // in jxc_yyfy with this fy_lx is enough to block the deletion.
    if (!getSqlValue(QStringLiteral("select fy_lx from jxc_yyfy where fy_lx=?1 limit 1"), {{QString(), name}}).isEmpty()) {
        ui::showMsg(QStringLiteral("该项目类型已发生业务，不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该类型信息吗！")))
        return;
    // The id is read from the current row, so the requery has to come after the delete.
    execSql(QStringLiteral("delete from jxc_fylx where id=?1"),
            {{QString(), list().fieldByName(QStringLiteral("id")).asInteger()}});
    list().requery();
    m_grid->refresh();
}
