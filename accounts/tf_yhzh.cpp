/*
 * Lists the accounts of jxc_yhzh, deletes them, and opens the dialogs that add one, modify one or
 * set its opening amount. The window and the opening-amount dialog share the data set Q_Yhzh,
 * whose current row is the account being worked on, so the list has to stay open while that dialog
 * is up. It is opened on activation, queried again after each dialog or deletion, and closed with
 * the window.
 */
#include "accounts/tf_yhzh.h"
#include "accounts/cash_post.h"
#include "accounts/tf_yhzh_add.h"
#include "accounts/tf_yhzh_modi.h"
#include "accounts/tf_yhzh_qcjz.h"

#include "foundation/datamodule.h"
#include "foundation/master_use.h"
#include "foundation/dcomm.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

TF_Yhzh* F_Yhzh = nullptr;

TF_Yhzh::TF_Yhzh(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Yhzh"));
    setWindowTitle(QStringLiteral("现金银行期初建账"));
    resize(720, 440);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    // Auto-default is switched off because Qt would otherwise let Enter press one of these buttons
    // in a dialog.
    auto button = [this, tools](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        tools->addWidget(b);
        return b;
    };
    auto* add = button(QStringLiteral("btnAdd"), QStringLiteral("增加"));
    auto* modi = button(QStringLiteral("btnModi"), QStringLiteral("修改"));
    auto* dele = button(QStringLiteral("btnDele"), QStringLiteral("删除"));
    auto* qcje = button(QStringLiteral("btnQcje"), QStringLiteral("期初金额"));
    auto* exit = button(QStringLiteral("btnExit"), QStringLiteral("退出"));
    tools->addStretch();
    root->addLayout(tools);
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGridView"));
    m_grid->setColumns({
        {QStringLiteral("yh_sn"), QStringLiteral("编号")},
        {QStringLiteral("yh_type"), QStringLiteral("账户类型"), QString(), true, 0, ui::Summary::Count, false,
         QStringLiteral("合计：")},
        {QStringLiteral("yh_name"), QStringLiteral("账户名称")},
        {QStringLiteral("yh_zje"), QStringLiteral("期初金额"), QStringLiteral("#,##0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("yh_note"), QStringLiteral("备注")},
    });
    // Section -1 means no sort column, so the rows start in the order of the query, by id.
    m_grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    root->addWidget(m_grid, 1);

    connect(add, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(modi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(dele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(qcje, &QPushButton::clicked, this, [this] { run([this] { btnQcjeClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
}

db::DataSet& TF_Yhzh::list() const { return DM().Q(QStringLiteral("Q_Yhzh")); }

void TF_Yhzh::formActivate()
{
    openQuerySql(list(), QStringLiteral("select * from jxc_yhzh order by id"));
    m_grid->setDataSet(&list());
}

// The grid lets go of the data set before it is closed, so it is not left bound to a closed list.
// Closing is not refused here.
bool TF_Yhzh::formCloseQuery()
{
    m_grid->setDataSet(nullptr);
    list().close();
    return true;
}

// Runs after a dialog whether it saved or was cancelled, since the dialogs' outcome is not looked
// at.
void TF_Yhzh::reopen()
{
    list().requery();
    m_grid->refresh();
}

void TF_Yhzh::btnAddClick()
{
    ui::keptForm(F_Yhzh_Add)->showModal();
    reopen();
}

void TF_Yhzh::btnModiClick()
{
    if (!list().active() || list().isEmpty())
        return;
    // The row is recognised by its name, the same text that the deletion check compares.
    if (list().fieldByName(QStringLiteral("yh_name")).asString() == cash::kCash) {
        ui::showMsg(QStringLiteral("“现金”不能修改！"));
        return;
    }
    ui::keptForm(F_Yhzh_Modi)->showModal();
    reopen();
}

void TF_Yhzh::btnQcjeClick()
{
    if (!list().active() || list().isEmpty())
        return;
    // The question comes up only for an account that already has movements; one without any goes
    // straight to the dialog. “现金” is not turned away here, unlike in modify and delete.
    if (cash::hasBusiness(list().fieldByName(QStringLiteral("yh_name")).asString()) &&
        !ui::askYesNo(QStringLiteral("该银行账户已有业务发生，\r\n\r\n建立期初帐将会改变该账户的余额，\r\n\r\n是否继续？")))
        return;
    ui::keptForm(F_Yhzh_Qcjz)->showModal();
    reopen();
}

// Checks run from the fixed refusals to the question: the built-in account, then movements, then
// other uses found by masteruse, whose non-empty answer is the message to show. The user is asked
// to confirm only when nothing stands in the way.
void TF_Yhzh::btnDeleClick()
{
    if (!list().active() || list().isEmpty())
        return;
    const QString name = list().fieldByName(QStringLiteral("yh_name")).asString();
    if (name == cash::kCash) {
        ui::showMsg(QStringLiteral("“现金”不能删除！"));
        return;
    }
    if (cash::hasBusiness(name)) {
        ui::showMsg(QStringLiteral("该账户已发生过业务，不能删除！"));
        return;
    }
    const QString inUse = masteruse::deleteRefusal(masteruse::Kind::Account, name);
    if (!inUse.isEmpty()) {
        ui::showMsg(inUse);
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该银行账户吗！")))
        return;
    // The checks went by account name, but the row is deleted by its id.
    cash::deleteAccount(list().fieldByName(QStringLiteral("id")).asInteger());
    reopen();
}
