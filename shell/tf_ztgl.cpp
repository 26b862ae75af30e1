/*
 * Manages the account sets through one shared data set, DM().QueryXtzt, whose current row tells
 * the handlers and the backup form which set is meant. formActivate() connects the registry and
 * fills the grid through reopen(). Add, modify and delete also end with reopen(), so the list
 * follows the registry. done() releases the grid, the query and the connection.
 */
#include "shell/tf_ztgl.h"
#include "foundation/datamodule.h"
#include "foundation/dbo/registry.h"
#include "foundation/dcomm.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "shell/accountsets.h"
#include "shell/tf_login.h"
#include "shell/tf_ztgl_backup.h"
#include "shell/tf_ztgl_edit.h"
#include "shell/tf_ztgl_restore.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_Ztgl* F_Ztgl = nullptr;

namespace {
db::DataSet& sets() { return DM().QueryXtzt; }
}

TF_Ztgl::TF_Ztgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Ztgl"));
    setWindowTitle(QStringLiteral("帐套管理"));
    auto* tools = new QHBoxLayout;
    auto button = [this, tools](const QString& text, void (TF_Ztgl::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        // The member pointer is captured by value, as the parameter is gone once button() returns.
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    button(QStringLiteral("增加"), &TF_Ztgl::btnAddClick);
    button(QStringLiteral("修改"), &TF_Ztgl::btnModiClick);
    button(QStringLiteral("删除"), &TF_Ztgl::btnDelClick);
    btnBackupRestore = new QToolButton(this);
    btnBackupRestore->setText(QStringLiteral("备份恢复"));
    btnBackupRestore->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnBackupRestore);
    menu->addAction(QStringLiteral("备份帐套数据到文件(&Y)"), this, [this] { run([this] { N_BackupClick(); }); });
    menu->addAction(QStringLiteral("从帐套备份文件恢复数据(&Z)"), this, [this] { run([this] { N_RestoreClick(); }); });
    btnBackupRestore->setMenu(menu);
    tools->addWidget(btnBackupRestore);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    grid = new ui::DataGrid(this);
    // mr and jy are computed by the select in reopen(), so their names must agree with the aliases
    // there.
    grid->setColumns({{QStringLiteral("zt_sn"), QStringLiteral("编号"), {}, true, 90, ui::Summary::Count, false,
                       QStringLiteral("合计:")},
                      {QStringLiteral("zt_name"), QStringLiteral("帐套名称"), {}, true, 180},
                      {QStringLiteral("mr"), QStringLiteral("默认帐套"), {}, true, 80},
                      {QStringLiteral("jy"), QStringLiteral("是否禁用"), {}, true, 80},
                      {QStringLiteral("zt_note"), QStringLiteral("备注")}});
    // The row number is ignored, because btnModiClick() works on the data set's current row.
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(grid, 1);
    resize(640, 380);
}

void TF_Ztgl::formActivate()
{
    // The data file stays connected: a set's file is copied through a snapshot, so
    // nothing needs the data file closed, and the main window's timers keep working.
    connectZtDatabase();
    // The query runs on the registry connection, so it has to wait until that is made.
    reopen();
}

void TF_Ztgl::reopen()
{
    db::DataSet& q = sets();
    // 0 stands for no current row, as when the query is not open yet, and skips the search below.
    const qint64 id = q.active() && q.currentRow() >= 0 ? q.fieldByName(QStringLiteral("id")).asInteger() : 0;
    // The grid lets go of the data set while its rows are replaced, and gets it back once the
    // cursor is placed.
    grid->setDataSet(nullptr);
    // A null zt_default or zt_forbid does not pass the <> test and shows as 否.
    openQuerySql(q, QStringLiteral("select *,case when zt_default<>0 then '是' else '否' end as mr,"
                                   "case when zt_forbid<>0 then '是' else '否' end as jy from jxc_xtzt order by id "));
    // The id was read before the query replaced the rows: a set with id 7 is found again after an
    // edit, but not after its deletion.
    if (id)
        q.locate(QStringLiteral("id"), id);
    grid->setDataSet(&q);
}

// QDialog's accept() and reject() both end here, the exit button included. Each part is released
// before the one it depends on: grid, query, connection.
void TF_Ztgl::done(int r)
{
    grid->setDataSet(nullptr);
    sets().close();
    closeZtDatabase();
    ui::BaseForm::done(r);
}

// The tests run left to right, so a closed data set is not asked for its count or row.
bool TF_Ztgl::hasRows() const { return sets().active() && sets().recordCount() > 0 && sets().currentRow() >= 0; }

void TF_Ztgl::btnAddClick()
{
    // Adding needs no current row, hence no hasRows() check. The list is reread however the form
    // was closed.
    ui::keptForm(F_Ztgl_Add)->showModal();
    reopen();
}

void TF_Ztgl::btnModiClick()
{
    if (!hasRows())
        return;
    ui::keptForm(F_Ztgl_Modi)->showModal();
    // This runs before reopen() so that the list shows any change it makes.
    ensureDefaultAccountSet();
    reopen();
}

void TF_Ztgl::btnDelClick()
{
    if (!hasRows())
        return;
    db::DataSet& q = sets();
    // Both refusals come before the question, so the user confirms only a deletion that will be
    // tried.
    if (q.fieldByName(QStringLiteral("zt_default")).asBoolean()) {
        ui::showMsg(QStringLiteral("默认帐套不能删除！"));
        return;
    }
    if (q.fieldByName(QStringLiteral("zt_sn")).asString() == builtinAccountSet()) {
        ui::showMsg(QStringLiteral("系统内置帐套不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("删除帐套后，该帐套所包含的数据也将一起被删除，\r\n\r\n确定要删除所选的帐套信息吗？")))
        return;
    // The id and file name come from the current row, so this must precede reopen().
    deleteAccountSet(q.fieldByName(QStringLiteral("id")).asInteger(), q.fieldByName(QStringLiteral("zt_dbname")).asString());
    ensureDefaultAccountSet();
    reopen();
}

void TF_Ztgl::N_BackupClick()
{
    if (!hasRows())
        return;
    ui::keptForm(F_Ztgl_BackUp)->showModal();
}

void TF_Ztgl::N_RestoreClick()
{
    if (!hasRows())
        return;
    // An empty curDbFile stands for jxc.mdb, so in that case the row whose zt_dbname is jxc.mdb is
    // the one refused.
    const QString inUse = curDbFile.isEmpty() ? QStringLiteral("jxc.mdb") : curDbFile;
    if (sets().fieldByName(QStringLiteral("zt_dbname")).asString() == inUse) {
        ui::showMsg(QStringLiteral("该帐套为当前正在使用帐套，请在软件“系统维护”窗口，\r\n\r\n打开“备份恢复数据”窗口进行恢复操作！"));
        return;
    }
    ui::keptForm(F_Ztgl_Restore)->showModal();
}
