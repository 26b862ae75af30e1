/*
 * Lists the operators from the shared data set Q_Admin in a grid and changes them through two
 * dialogs or direct SQL. After a change reopen runs the query again, reapplies the search text and
 * updates the count; focusSn then returns to the operator by its code, since row positions may
 * have moved. Handlers that work on one operator call focusedRow first, because it moves the data
 * set's record to the grid's focused row, and the fields are read from that record. Copy and paste
 * pass through s_copy, which lives outside the window.
 */
#include "shell/tf_admin.h"
#include "foundation/lists/listmech.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/numbering.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "shell/tf_admin_add.h"
#include "shell/tf_admin_modi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TF_Admin* F_Admin = nullptr;

namespace {

// The data module's own data set, also read by TF_Admin_Modi, so its current record is shared
// state.
db::DataSet& qAdmin() { return DM().Q(QStringLiteral("Q_Admin")); }

// The operator copied last; kept as long as the program runs.
struct CopyBuffer {
    bool copied = false;
    QString name;
    QString roleSn;
    QString pwd;
    double zreoje = 0;
};
CopyBuffer s_copy;

} // namespace

TF_Admin::TF_Admin(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Admin"));
    setWindowTitle(QStringLiteral("操作员设置"));
    resize(720, 480);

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
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    bar->addWidget(tkey);
    button(btnSearch, "btnSearch", "查询(F2)");

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("cxGrid"));
    grid->setColumns({
        {QStringLiteral("a_sn"), QStringLiteral("编号"), {}, true, 90},
        {QStringLiteral("a_name"), QStringLiteral("用户名称"), {}, true, 160},
        {QStringLiteral("r_name"), QStringLiteral("所属角色"), {}, true, 160},
        {QStringLiteral("a_zreoje"), QStringLiteral("最多抹零金额"), QStringLiteral("0.00"), true, 120,
         ui::Summary::None, true},
    });
    // The rows in the order of the query until the operator sorts a column.
    grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    lCount = new QLabel(this);
    lCount->setObjectName(QStringLiteral("lCount"));

    popup = new QMenu(this);
    miAdd = popup->addAction(QStringLiteral("增加(&V)"));
    miModi = popup->addAction(QStringLiteral("修改(&W)"));
    miDel = popup->addAction(QStringLiteral("删除(&X)"));
    popup->addSeparator();
    miCopy = popup->addAction(QStringLiteral("复制操作员(&Y)"));
    miPaste = popup->addAction(QStringLiteral("粘贴操作员(&Z)"));
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The paste item's state is set before the menu appears. The position is relative to the
    // viewport, hence the mapping through it.
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popupPopup();
        popup->popup(grid->view()->viewport()->mapToGlobal(pos));
    });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(grid, 1);
    lay->addWidget(lCount);

    // Routes a signal to a member handler inside run. The lambda takes no argument, so the bool
    // carried by clicked and triggered is dropped.
    auto wire = [this](auto* sender, auto signal, void (TF_Admin::*handler)()) {
        connect(sender, signal, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
    };
    wire(btnAdd, &QPushButton::clicked, &TF_Admin::btnAddClick);
    wire(btnModi, &QPushButton::clicked, &TF_Admin::btnModiClick);
    wire(btnDel, &QPushButton::clicked, &TF_Admin::btnDelClick);
    wire(btnSearch, &QPushButton::clicked, &TF_Admin::btnSearchClick);
    ui::setSearchBox(tkey, [this] { run([this] { btnSearchClick(); }); });
    lists::searchLandsOnCode(tkey, {grid});
    wire(miAdd, &QAction::triggered, &TF_Admin::btnAddClick);
    wire(miModi, &QAction::triggered, &TF_Admin::btnModiClick);
    wire(miDel, &QAction::triggered, &TF_Admin::btnDelClick);
    wire(miCopy, &QAction::triggered, &TF_Admin::copyClick);
    wire(miPaste, &QAction::triggered, &TF_Admin::pasteClick);
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    bindKey(Qt::Key_F2, [this] { btnSearchClick(); });
}

void TF_Admin::formActivate()
{
    // The copied values stay in the buffer, but without the flag pasteClick does nothing until the
    // next copy.
    s_copy.copied = false;
    reopen();
}

bool TF_Admin::formCloseQuery()
{
    // The grid lets go of the data set before it is closed, so it does not show rows of a closed
    // query.
    grid->setDataSet(nullptr);
    qAdmin().close();
    return true;
}

// Any record position is lost here, so callers read the code they want to return to beforehand.
void TF_Admin::reopen()
{
    db::DataSet& q = qAdmin();
    grid->setDataSet(nullptr);
    // An inner join: an operator whose r_sn matches no role does not appear in the list.
    setSql(q, QStringLiteral("select a.*,b.r_name from jxc_admin a,jxc_role b where a.r_sn=b.r_sn order by a.id"));
    q.open();
    grid->setDataSet(&q);
    // The grid has fresh rows now; this applies the text still in tkey to them, selects the first
    // match and refreshes the count.
    btnSearchClick();
}

void TF_Admin::updateCount() { lCount->setText(QStringLiteral("数量：") + QString::number(grid->visibleRowCount())); }

bool TF_Admin::focusSn(const QString& sn)
{
    db::DataSet& q = qAdmin();
    const int col = q.fieldIndex(QStringLiteral("a_sn"));
    // Walks the visible rows only, so an operator hidden by the search text is not found and the
    // focus stays where it was.
    for (int v = 0; v < grid->visibleRowCount(); ++v) {
        if (q.cellText(grid->sourceRow(v), col) == sn) {
            grid->setCurrentViewRow(v);
            return true;
        }
    }
    return false;
}

// Returns the data set row behind the focused grid row, or -1 without a focus or an open query.
// Despite being const it moves the shared record, on which the field reads after it depend.
int TF_Admin::focusedRow() const
{
    const QModelIndex idx = grid->view()->currentIndex();
    if (!idx.isValid() || !qAdmin().active())
        return -1;
    const int row = grid->sourceRow(idx.row());
    // Rows count from 0 and records from 1: if the search shows source row 4 as the first line,
    // view row 0 becomes record 5.
    if (row >= 0)
        qAdmin().setRecNo(row + 1);
    return row;
}

void TF_Admin::btnSearchClick()
{
    db::DataSet& q = qAdmin();
    const QString text = replaceSqlChars(tkey->text().trimmed());
    if (text.isEmpty()) {
        grid->setRowFilter({});
    } else {
        const int nameCol = q.fieldIndex(QStringLiteral("a_name"));
        const int snCol = q.fieldIndex(QStringLiteral("a_sn"));
        // Filters the loaded rows without a new query; a match anywhere in the name or the code is
        // enough. The text and column numbers are captured by value because the filter outlives
        // this call.
        grid->setRowFilter([&q, text, nameCol, snCol](int row) {
            return q.cellText(row, nameCol).contains(text, Qt::CaseInsensitive) ||
                   q.cellText(row, snCol).contains(text, Qt::CaseInsensitive);
        });
    }
    if (grid->visibleRowCount() > 0)
        grid->setCurrentViewRow(0);
    updateCount();
}

void TF_Admin::btnAddClick()
{
    if (ui::keptForm(F_Admin_Add)->showModal() == QDialog::Accepted) {
        // The dialog does not hand back the new code, so it is taken from the row with the highest
        // id, the one inserted last.
        const QString sn = getSqlValue(QStringLiteral("select a_sn from jxc_admin order by id desc limit 1"));
        reopen();
        focusSn(sn);
    }
}

void TF_Admin::btnModiClick()
{
    if (focusedRow() < 0)
        return;
    // Read before the dialog and the reload. The dialog does not change the code, so it still
    // finds the operator after a rename.
    const QString sn = qAdmin().fieldByName(QStringLiteral("a_sn")).asString();
    if (ui::keptForm(F_Admin_Modi)->showModal() == QDialog::Accepted) {
        reopen();
        focusSn(sn);
    }
}

void TF_Admin::btnDelClick()
{
    if (focusedRow() < 0)
        return;
    db::DataSet& q = qAdmin();
    const QString name = q.fieldByName(QStringLiteral("a_name")).asString();
    const QString sn = q.fieldByName(QStringLiteral("a_sn")).asString();
    // The two tables refer to the operator by name, not by code. One hit in either is enough,
    // hence the limit.
    const QString used = getSqlValue(QStringLiteral("select a_name from jxc_jhd where a_name=? "
                                                    "union select a_name from jxc_lsxsd where a_name=? limit 1"),
                                     {{QString(), name}, {QString(), name}});
    if (!used.isEmpty()) {
        ui::showMsg(QStringLiteral("该操作员已发生过业务，不能删除！"));
        return;
    }
    // The same code keeps its role fixed in TF_Admin_Modi.
    if (sn == QLatin1String("100001")) {
        ui::showMsg(QStringLiteral("内置系统管理员不能删除！"));
        return;
    }
    // Without its row the operator on duty could no longer unlock the screen.
    if (name == loginAName) {
        ui::showMsg(QStringLiteral("当前登录的操作员不能删除！"));
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除当前操作员吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_admin where a_sn=?"), {{QString(), sn}});
    reopen();
}

// Takes a snapshot of the fields, so later changes to the operator do not reach the copy. The flag
// is set last, once the fields have been read.
void TF_Admin::copyClick()
{
    if (focusedRow() < 0)
        return;
    db::DataSet& q = qAdmin();
    s_copy.name = QStringLiteral("复制 ") + q.fieldByName(QStringLiteral("a_name")).asString();
    s_copy.roleSn = q.fieldByName(QStringLiteral("r_sn")).asString();
    s_copy.pwd = q.fieldByName(QStringLiteral("a_pwd")).asString();
    s_copy.zreoje = q.fieldByName(QStringLiteral("a_zreoje")).asFloat();
    s_copy.copied = true;
}

void TF_Admin::pasteClick()
{
    if (!s_copy.copied)
        return;
    // One new code serves as the key, as the end of the name and for finding the row again.
    // Pasting 张三 under code 100005 gives "复制 张三100005", and a second paste gets another code and
    // so another name.
    const QString sn = getNewSn(QStringLiteral("jxc_admin"), QStringLiteral("a_sn"));
    execSql(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values (?,?,?,?,?)"),
            {{QString(), sn}, {QString(), s_copy.name + sn}, {QString(), s_copy.roleSn}, {QString(), s_copy.pwd},
             {QString(), s_copy.zreoje}});
    reopen();
    focusSn(sn);
}

void TF_Admin::popupPopup() { miPaste->setEnabled(s_copy.copied); }
