/*
 * Lists rows of jxc_log in a grid fed by the dataset Q_Log. Opening the window, the period menu,
 * the button, F2 and the search box all lead to btnSearchClick, which builds the query from the
 * two dates and the search text. Emptying the log deletes the table's rows and reopens that same
 * query. The dataset is held by the data module and not by the window, so done has to close it.
 */
#include "shell/tf_viewlog.h"
#include "foundation/lists/listmech.h"
#include "foundation/period.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/rights.h"
#include "foundation/textutil.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_ViewLog* F_ViewLog = nullptr;

static db::DataSet& qLog() { return DM().Q(QStringLiteral("Q_Log")); }

TF_ViewLog::TF_ViewLog(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_ViewLog"));
    setWindowTitle(QStringLiteral("查看日志"));

    tdate11 = new ui::DateEdit(this);
    tdate11->setObjectName(QStringLiteral("tdate11"));
    tdate12 = new ui::DateEdit(this);
    tdate12->setObjectName(QStringLiteral("tdate12"));
    btnPeriod = new QToolButton(this);
    btnPeriod->setText(QStringLiteral("…"));
    btnPeriod->setPopupMode(QToolButton::InstantPopup);
    PopupMenu1 = new QMenu(btnPeriod);
    const QStringList items = periodMenuItems();
    // i is captured by value so that each menu item keeps its own number; by reference, the
    // handlers would use a loop variable that no longer exists.
    for (int i = 0; i < items.size(); ++i)
        connect(PopupMenu1->addAction(items[i]), &QAction::triggered, this, [this, i] { run([this, i] { periodClick(i); }); });
    btnPeriod->setMenu(PopupMenu1);
    btnSearch = new QPushButton(QStringLiteral("查询(F2)"), this);
    tname = new QLineEdit(this);
    tname->setObjectName(QStringLiteral("tname"));
    tname->setPlaceholderText(QStringLiteral("回车键开始查询"));
    ui::installCharFilter(tname);
    btn_Dele = new QPushButton(QStringLiteral("清空"), this);
    btn_Dele->setObjectName(QStringLiteral("btn_Dele"));
    btn_Exit = new QPushButton(QStringLiteral("退出"), this);
    btn_Exit->setObjectName(QStringLiteral("btn_Exit"));

    grid = new ui::DataGrid(this);
    grid->setDataSet(&qLog());
    grid->setColumns({{QStringLiteral("log_time"), QStringLiteral("日志日期"), {}, true, 150, ui::Summary::Count},
                      {QStringLiteral("a_name"), QStringLiteral("操作员"), {}, true, 100},
                      {QStringLiteral("log_note"), QStringLiteral("日志内容"), {}, true, 480}});
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Newest first as the query orders them, until the operator sorts by a heading.
    grid->view()->sortByColumn(-1, Qt::AscendingOrder);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("日期："), this));
    top->addWidget(tdate11);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(tdate12);
    top->addWidget(btnPeriod);
    top->addWidget(btnSearch);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("输入日志记录的相关内容进行查询："), this));
    top->addWidget(tname, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btn_Dele);
    bottom->addWidget(btn_Exit);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(grid, 1);
    lay->addLayout(bottom);
    resize(860, 560);

    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearchClick(); }); });
    ui::setSearchBox(tname, [this] { run([this] { btnSearchClick(); }); });
    lists::searchLandsOnCode(tname, {grid});
    connect(btn_Dele, &QPushButton::clicked, this, [this] { run([this] { btn_DeleClick(); }); });
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearchClick(); }); });
}

void TF_ViewLog::formActivate()
{
    // Checked at each opening, as the window may be shown again for another operator.
    // btn_DeleClick tests the same right once more before it deletes.
    btn_Dele->setVisible(checkQx(qx::qtcz, 14));
    const QDate today = QDate::currentDate();
    // From the first of the month to today: opened on 17 March, the list covers 1 to 17 March.
    tdate11->setDate(QDate(today.year(), today.month(), 1));
    tdate12->setDate(today);
    tname->clear();
    btnSearchClick();
}

void TF_ViewLog::btnSearchClick()
{
    // An empty text makes the patterns in the query "%%", so the period alone decides which rows
    // appear.
    const QString t = likeKey(replaceSqlChars(tname->text().trimmed()));
    auto& q = qLog();
    // The old result is closed and the old parameters are dropped before the new statement is set,
    // so nothing of the last search carries over.
    q.close();
    q.clearParams();
    q.setSql(QStringLiteral("select * from jxc_log where log_time>=:d1 and log_time<=:d2 "
                            "and (log_note like '%'||:t||'%' escape '\\' or a_name like '%'||:t||'%' escape '\\') order by id desc"));
    q.setParam(QStringLiteral(":d1"), tdate11->text());
    // The end date is extended to its last second. A bare date sorts before the times of that day,
    // so entries of the last day would be missing.
    q.setParam(QStringLiteral(":d2"), tdate12->text() + QStringLiteral(" 23:59:59"));
    q.setParam(QStringLiteral(":t"), t);
    q.open();
    grid->refresh();
}

void TF_ViewLog::periodClick(int item)
{
    // Keeps the cast within the eight presets 0 to 7; a 9, for example, would count as 7.
    const Period p = presetPeriod(PeriodPreset(qBound(0, item, 7)), QDate::currentDate());
    const QDate from = p.begin, to = p.end;
    // The dates go into the fields first because btnSearchClick reads the period from there.
    tdate11->setDate(from);
    tdate12->setDate(to);
    btnSearchClick();
}

void TF_ViewLog::btn_DeleClick()
{
    if (!checkQx(qx::qtcz, 14)) {
        ui::showMsg(QStringLiteral("您没有权限进行") + QStringLiteral("清除日志！"));
        return;
    }
    if (qLog().recordCount() == 0)
        return;
    if (!ui::askDestroying(QStringLiteral("将清除所有日志，并不能恢复，确认清除吗？")))
        return;
    // Has no where clause: the period and the search text limit what is shown, not what is
    // deleted.
    execSql(QStringLiteral("delete from jxc_log "));
    // Closing and opening runs the last search again, since its statement and parameters are still
    // set.
    qLog().close();
    qLog().open();
    grid->refresh();
}

void TF_ViewLog::done(int r)
{
    // The grid is refreshed after the close so that it does not go on showing rows of a closed
    // dataset. Both happen before the base class finishes the dialog.
    qLog().close();
    grid->refresh();
    ui::BaseForm::done(r);
}
