/*
 * Shows the staff list and starts adding, editing, deleting, searching and printing from it. The
 * shared users() data set supplies the rows, while the grid decides which are visible and which
 * one is current. Actions on one person therefore call hasRows() first, which moves the data set
 * to the grid's row. After a change, reshow() binds the data set again and redraws the grid. Quick
 * search and the search dialog's criteria both act as filters on that grid.
 */
#include "masterdata/tf_user.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "masterdata/master_queries.h"
#include "masterdata/opener.h"
#include "masterdata/party_common.h"
#include "masterdata/tf_user_add.h"
#include "masterdata/tf_user_modi.h"
#include "masterdata/tf_user_search.h"
#include "masterdata/user_common.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TF_User* F_User = nullptr;

namespace {
using masterdata::users;
}

TF_User::TF_User(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_User"));
    setWindowTitle(QStringLiteral("员工信息"));

    auto* tools = new QHBoxLayout;
    // Tool buttons and the context menu below are tied to the same methods, so an action behaves
    // alike from either place.
    auto button = [this, tools](const QString& text, void (TF_User::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    button(QStringLiteral("增加"), &TF_User::btn_AddClick);
    button(QStringLiteral("修改"), &TF_User::btn_ModiClick);
    button(QStringLiteral("删除"), &TF_User::btn_DeleClick);
    button(QStringLiteral("查找"), &TF_User::btn_SearchClick);
    button(QStringLiteral("全部"), &TF_User::btn_AllClick);
    button(QStringLiteral("打印"), &TF_User::btn_PrinClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入员工信息查询："), this));
    tkey = new QLineEdit(this);
    ui::installCharFilter(tkey);
    search->addWidget(tkey, 1);
    auto* btnFind = new QPushButton(QStringLiteral("查询(F2)"), this);
    search->addWidget(btnFind);
    search->addStretch(1);
    connect(btnFind, &QPushButton::clicked, this, [this] { run([this] { btnSearch2Click(); }); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearch2Click(); }); });

    grid = new ui::DataGrid(this);
    setStaffColumns(grid);
    grid->setKeyBox(tkey, {QStringLiteral("u_sn")});

    popup = new QMenu(this);
    auto item = [this](const QString& text, void (TF_User::*slot)()) {
        popup->addAction(text, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
    };
    item(QStringLiteral("增加(&U)"), &TF_User::btn_AddClick);
    item(QStringLiteral("修改(&V)"), &TF_User::btn_ModiClick);
    item(QStringLiteral("删除(&W)"), &TF_User::btn_DeleClick);
    item(QStringLiteral("查找(&X)"), &TF_User::btn_SearchClick);
    item(QStringLiteral("全部(&Y)"), &TF_User::btn_AllClick);
    item(QStringLiteral("打印(&Z)"), &TF_User::btn_PrinClick);
    // Without this policy Qt does not emit customContextMenuRequested.
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal's point is in viewport coordinates, so it is mapped from the
    // viewport; mapping from the view would shift the menu by the header and frame.
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup->exec(grid->view()->viewport()->mapToGlobal(p)); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btn_ModiClick(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(search);
    lay->addWidget(grid, 1);
    resize(860, 500);
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch2Click(); }); });
}

// Has a side effect that callers depend on: toCurrentRow() moves users() to the row the grid shows
// as current, and the fields read afterwards belong to that person. It comes last, so it is tried
// only on an open query with visible rows.
bool TF_User::hasRows()
{
    return users().active() && grid->visibleRowCount() > 0 && grid->toCurrentRow();
}

void TF_User::reshow()
{
    grid->setDataSet(&users());
    refreshKeepingRow(grid);
}

// The query is opened before the grid is bound, and the old row filter is dropped first so that
// the list starts complete.
void TF_User::formActivate()
{
    openStaffQuery();
    tkey->clear();
    grid->setRowFilter({});
    reshow();
}

void TF_User::done(int r)
{
    users().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_User::btn_AddClick()
{
    // The dialog's result is not looked at; the list is redrawn whether or not somebody was added.
    ui::keptForm(F_User_Add)->showModal();
    reshow();
}

void TF_User::btn_ModiClick()
{
    if (!hasRows())
        return;
    ui::keptForm(F_User_Modi)->showModal();
    reshow();
}

// Asks staffDeleteRefusal first; a non-empty text is the reason shown to the user and ends the
// action. Only then comes the confirmation, so nobody confirms a deletion that would be refused.
void TF_User::btn_DeleClick()
{
    if (!hasRows())
        return;
    auto& q = users();
    const QString refusal =
        staffDeleteRefusal(q.fieldByName(QStringLiteral("u_sn")).asString(), q.fieldByName(QStringLiteral("u_name")).asString());
    if (!refusal.isEmpty()) {
        ui::showMsg(refusal);
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除当前员工吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_user where id=?"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    // The delete goes directly to the table, so the data set must be read again before the grid is
    // redrawn.
    q.requery();
    reshow();
}

void TF_User::btn_SearchClick()
{
    ui::keptForm(F_User_Search)->showModal();
}

void TF_User::btnSearch2Click()
{
    filterStaffQuick(grid, tkey->text());
}

// Clearing the box from code is followed by an explicit search, because this window does not
// connect the box's textChanged signal.
void TF_User::btn_AllClick()
{
    tkey->clear();
    btnSearch2Click();
}

// Turns the four criteria fields into a row filter. With all four empty it shows the whole list,
// since the filter below ignores empty criteria and would otherwise let no row through.
void TF_User::filterData()
{
    if (strname.isEmpty() && strlxr.isEmpty() && strtele.isEmpty() && straddress.isEmpty()) {
        btn_AllClick();
        return;
    }
    // a row passes when it meets any of the criteria given
    const QString name = strname, duty = strlxr, tele = strtele, address = straddress;
    // The criteria are captured as copies because the grid keeps the filter after this method
    // returns, and later changes to the fields must not alter it. The name is tried on u_name and
    // u_jm, strlxr on u_duty. With name "li" and phone "138", a row with phone 13800 passes
    // whatever its name, and case does not matter.
    grid->setRowFilter([this, name, duty, tele, address](int row) {
        db::DataSet& q = *grid->dataSet();
        auto has = [&](const char* field, const QString& text) {
            return !text.isEmpty() && rowText(q, row, QString::fromLatin1(field)).contains(text, Qt::CaseInsensitive);
        };
        return has("u_name", name) || has("u_jm", name) || has("u_duty", duty) || has("u_tele", tele) ||
               has("u_address", address);
    });
}

void TF_User::btn_PrinClick()
{
    // An empty view prints nothing.
    if (!hasRows())
        return;
    printGridList(grid, QStringLiteral("员工信息"),
                  {{QStringLiteral("员工姓名"), QStringLiteral("u_name")},
                   {QStringLiteral("所任职务"), QStringLiteral("u_duty")},
                   {QStringLiteral("提成比例"), QStringLiteral("u_tc")},
                   {QStringLiteral("联系电话"), QStringLiteral("u_tele")},
                   {QStringLiteral("备注"), QStringLiteral("u_note")},
                   {QStringLiteral("联系地址"), QStringLiteral("u_address")}},
                  this);
}
