/*
 * Shows two lists on two tabs: goods reminders for a date range, and goods in a stock alarm for a
 * chosen warehouse. Each search detaches its grid, refills a named data set of the data module and
 * attaches the grid again. Activation runs both searches and picks the tab to show, while two
 * flags keep the signals caused by filling the controls from starting further searches. The
 * buttons act on the tab in front, and closing stores the start-up choice and closes both data
 * sets.
 */
#include "shell/tf_sjtx.h"
#include "foundation/lists/listmech.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period_menu.h"
#include "foundation/settings.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "shell/reminders.h"
#include "shell/tf_sjtxgl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Sjtx* F_Sjtx = nullptr;

namespace {
// Both data sets belong to the data module and are found by name. ReminderDialog reads the current
// row of Q_Sjtx1 as well, so changing that name affects both windows.
db::DataSet& reminders() { return DM().Q(QStringLiteral("Q_Sjtx1")); }
db::DataSet& alarms() { return DM().Q(QStringLiteral("Q_Sjtx2")); }
QString count(int n) { return QString::number(n) + QStringLiteral(" 条"); }
} // namespace

// Builds the tabs, the tool buttons and the foot line first and connects signals at the end. No
// data is read here; that waits for formActivate.
TF_Sjtx::TF_Sjtx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Sjtx"));
    setWindowTitle(QStringLiteral("今日事件提醒"));
    tabs = new QTabWidget(this);

    auto* tab1 = new QWidget;
    auto* t1 = new QVBoxLayout(tab1);
    auto* s1 = new QHBoxLayout;
    s1->addWidget(new QLabel(QStringLiteral("查找："), tab1));
    tkey1 = new QLineEdit(tab1);
    tkey1->setObjectName(QStringLiteral("tkey1"));
    ui::installCharFilter(tkey1);
    s1->addWidget(tkey1, 1);
    s1->addWidget(new QLabel(QStringLiteral("提醒时间："), tab1));
    date1 = new ui::DateEdit(tab1);
    date2 = new ui::DateEdit(tab1);
    s1->addWidget(date1);
    s1->addWidget(new QLabel(QStringLiteral("至"), tab1));
    s1->addWidget(date2);
    s1->addWidget(makePeriodButton(tab1, [this](int i) { run([this, i] { periodChosen(i); }); }));
    auto* find1 = new QPushButton(QStringLiteral("查询(F2)"), tab1);
    s1->addWidget(find1);
    t1->addLayout(s1);
    grid1 = new ui::DataGrid(tab1);
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
                       {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                       {QStringLiteral("dw_name"), QStringLiteral("单位")},
                       {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                       {QStringLiteral("color_name"), QStringLiteral("颜色")},
                       {QStringLiteral("tx_sj"), QStringLiteral("提醒时间")},
                       {QStringLiteral("txdx"), QStringLiteral("提醒对象")},
                       {QStringLiteral("tx_note"), QStringLiteral("提醒内容")}});
    t1->addWidget(grid1, 1);
    tabs->addTab(tab1, QStringLiteral("商品事件提醒"));

    auto* tab2 = new QWidget;
    auto* t2 = new QVBoxLayout(tab2);
    auto* s2 = new QHBoxLayout;
    s2->addWidget(new QLabel(QStringLiteral("仓库："), tab2));
    comCk = new ui::ComboBoxSn(tab2);
    comCk->setObjectName(QStringLiteral("comCk"));
    s2->addWidget(comCk);
    s2->addWidget(new QLabel(QStringLiteral("查找："), tab2));
    tkey2 = new QLineEdit(tab2);
    tkey2->setObjectName(QStringLiteral("tkey2"));
    ui::installCharFilter(tkey2);
    s2->addWidget(tkey2, 1);
    auto* find2 = new QPushButton(QStringLiteral("查询(F2)"), tab2);
    s2->addWidget(find2);
    t2->addLayout(s2);
    grid2 = new ui::DataGrid(tab2);
    grid2->setObjectName(QStringLiteral("grid2"));
    grid2->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count, false,
                        QStringLiteral("商品合计：")},
                       {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                       {QStringLiteral("dw_name"), QStringLiteral("单位")},
                       {QStringLiteral("gg_name"), QStringLiteral("作者")},
                       {QStringLiteral("color_name"), QStringLiteral("出版商")},
                       {QStringLiteral("kc"), QStringLiteral("当前库存"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
                       {QStringLiteral("g_zdkc"), QStringLiteral("最低库存"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true}});
    t2->addWidget(grid2, 1);
    tabs->addTab(tab2, QStringLiteral("商品库存量报警"));

    auto* tools = new QHBoxLayout;
    // Takes a pointer to a member function, so one lambda makes all the buttons that call a plain
    // slot. The inner lambda copies this and slot, because it runs long after the constructor has
    // returned.
    auto button = [this, tools](const QString& text, void (TF_Sjtx::*slot)()) {
        auto* b = new QPushButton(text, this);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, slot] { run([this, slot] { (this->*slot)(); }); });
        return b;
    };
    button(QStringLiteral("增加"), &TF_Sjtx::btnAddClick);
    button(QStringLiteral("修改"), &TF_Sjtx::btnModiClick);
    button(QStringLiteral("删除"), &TF_Sjtx::btnDelClick);
    button(QStringLiteral("导出"), &TF_Sjtx::btnExportClick);
    button(QStringLiteral("打印"), &TF_Sjtx::btnPrinClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), this);
    tools->addWidget(btnExit);
    tools->addStretch(1);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("商品提醒："), this));
    lTxCount = new QLabel(this);
    lTxCount->setObjectName(QStringLiteral("lTxCount"));
    foot->addWidget(lTxCount);
    foot->addSpacing(20);
    foot->addWidget(new QLabel(QStringLiteral("库存提醒："), this));
    lKcCount = new QLabel(this);
    lKcCount->setObjectName(QStringLiteral("lKcCount"));
    foot->addWidget(lKcCount);
    foot->addStretch(1);
    chkTc = new QCheckBox(QStringLiteral("程序启动时不再弹出本窗口"), this);
    chkTc->setObjectName(QStringLiteral("chkTc"));
    foot->addWidget(chkTc);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addWidget(tabs, 1);
    lay->addLayout(foot);
    resize(900, 560);

    popup1 = new QMenu(this);
    popup1->addAction(QStringLiteral("修改(&M)"), this, [this] { run([this] { btnModiClick(); }); });
    popup1->addAction(QStringLiteral("导出到Excel(&E)"), this, [this] { run([this] { btnExportClick(); }); });
    popup2 = new QMenu(this);
    popup2->addAction(QStringLiteral("导出到Excel(&E)"), this, [this] { run([this] { btnExportClick(); }); });
    // Gives each grid its own menu; the reminder menu also offers modifying. Qt reports the
    // position for an item view in viewport coordinates, so it is the viewport that maps it to the
    // screen.
    for (auto [g, m] : {std::pair{grid1, popup1}, std::pair{grid2, popup2}}) {
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->view(), &QWidget::customContextMenuRequested, this,
                [g, m](const QPoint& p) { m->popup(g->view()->viewport()->mapToGlobal(p)); });
    }
    connect(grid1, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    connect(find1, &QPushButton::clicked, this, [this] { run([this] { searchReminders(); }); });
    connect(find2, &QPushButton::clicked, this, [this] { run([this] { searchStock(); }); });
    ui::setSearchBox(tkey1, [this] { run([this] { searchReminders(); }); });
    ui::setSearchBox(tkey2, [this] { run([this] { searchStock(); }); });
    lists::searchLandsOnCode(tkey1, {grid1});
    lists::searchLandsOnCode(tkey2, {grid2});
    // Connected only after both tabs exist, since QTabWidget already emits currentChanged when the
    // first tab is added. Connected earlier, it would start a search while the window is still
    // being built.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int i) { run([this, i] { tabChange(i); }); });
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] { run([this] { ckChange(); }); });
    // Both search buttons carry the label F2, so the key is bound once and the tab in front
    // decides which search runs.
    bindKey(Qt::Key_F2, [this] { run([this] { tabs->currentIndex() == 0 ? searchReminders() : searchStock(); }); });
}

// Refills the warehouse box. If csCgyh is not "1", or the user has the administrator role, the
// list has every warehouse and an entry for all of them. Otherwise it has only warehouses whose
// ck_asn contains the user's code, and no such entry, so it can end up empty.
void TF_Sjtx::fillWarehouses()
{
    // Filling the box and setting its index emit currentIndexChanged. While this flag is set
    // ckChange ignores that, and the caller runs a single search afterwards.
    m_loading = true;
    if (csCgyh != QLatin1String("1") || loginRSn == adminRoleSn())
        fillCxComboBoxSnAll(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QStringLiteral("所有仓库"),
                            QString(), QStringLiteral("id"), QStringLiteral("ck_sn"));
    else
        fillCxComboBoxSnAll(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                            QStringLiteral("where ck_asn like ") + quotedStr(QLatin1Char('%') + loginASn + QLatin1Char('%')),
                            QStringLiteral("id"), QStringLiteral("ck_sn"));
    // An empty list gets index -1, which searchStock takes as having no warehouse to search.
    comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    tkey2->clear();
    m_loading = false;
}

// Prepares the window for each showing: stored start-up choice, today as both ends of the period,
// empty search boxes, then both lists and their counts.
void TF_Sjtx::formActivate()
{
    // Set before the first control changes and cleared last. Meanwhile tabChange and ckChange do
    // nothing, which is why both searches are called directly below.
    m_activating = true;
    chkTc->setChecked(getSqlValue(QStringLiteral("select t_sjtx from jxc_txdisp")) == QLatin1String("1"));
    tabs->setCurrentIndex(0);
    fillWarehouses();
    const QDate today = QDate::currentDate();
    date1->setDate(today);
    date2->setDate(today);
    tkey1->clear();
    searchReminders();
    searchStock();
    // The labels start at zero and are overwritten only when rows were found. With 3 reminders and
    // no alarms they read "3 条" and "0 条". Later searches leave them alone, so they keep the
    // figures from activation.
    lTxCount->setText(count(0));
    lKcCount->setText(count(0));
    // Reminders win when both lists have rows.
    if (alarms().active() && alarms().recordCount() > 0) {
        lKcCount->setText(count(alarms().recordCount()));
        tabs->setCurrentIndex(1);
    }
    if (reminders().recordCount() > 0) {
        lTxCount->setText(count(reminders().recordCount()));
        tabs->setCurrentIndex(0);
    }
    m_activating = false;
}

// Accept and reject both end here, so the start-up choice is written however the dialog is closed.
// The update has no where clause and applies to every row of jxc_txdisp.
void TF_Sjtx::done(int r)
{
    run([this] {
        execSql(QStringLiteral("update jxc_txdisp set t_sjtx=?"),
                {{QString(), chkTc->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
    });
    // The grids let go of their data sets before these are closed, so neither grid is left showing
    // a closed set.
    grid1->setDataSet(nullptr);
    grid2->setDataSet(nullptr);
    reminders().close();
    alarms().close();
    ui::BaseForm::done(r);
}

// Reopens the reminders for the text and the period now in the controls. The grid is detached
// meanwhile, so it does not follow the data set while its rows are being replaced.
void TF_Sjtx::searchReminders()
{
    grid1->setDataSet(nullptr);
    openReminders(reminders(), tkey1->text(), date1->date(), date2->date());
    grid1->setDataSet(&reminders());
}

void TF_Sjtx::searchStock()
{
    grid2->setDataSet(nullptr);
    // With no warehouse to search, the alarms are closed and the grid stays detached and empty.
    // Callers must therefore check active() before counting rows, as formActivate does.
    if (comCk->count() == 0 || comCk->currentIndex() < 0) {
        alarms().close();
        return;
    }
    openStockAlarms(alarms(), comCk->currentSn(), tkey2->text());
    grid2->setDataSet(&alarms());
}

void TF_Sjtx::periodChosen(int preset)
{
    if (tabs->currentIndex() != 0)
        return;
    // periodPresetDates fills both dates by reference; the search then reads them back from the
    // date boxes.
    QDate from, to;
    periodPresetDates(preset, from, to);
    date1->setDate(from);
    date2->setDate(to);
    searchReminders();
}

// Changing tabs by hand starts that tab afresh: the reminders return to today with no search text,
// and the stock tab reloads its warehouses before searching. Text or dates entered earlier on that
// tab are lost.
void TF_Sjtx::tabChange(int index)
{
    if (m_activating)
        return;
    if (index == 0) {
        const QDate today = QDate::currentDate();
        date1->setDate(today);
        date2->setDate(today);
        tkey1->clear();
        searchReminders();
    } else {
        fillWarehouses();
        searchStock();
    }
}

// Reacts only to a choice made by the user. Without the two flags, refilling the box would run the
// stock query again for each index change.
void TF_Sjtx::ckChange()
{
    if (!m_loading && !m_activating)
        searchStock();
}

void TF_Sjtx::btnAddClick()
{
    ui::keptForm(F_Sjtxgl_Add)->showModal();
    searchReminders();
}

// Needs the first tab and a current row, because the dialog loads its fields from the row Q_Sjtx1
// stands on. Double-clicking a row and the context menu lead here too.
void TF_Sjtx::btnModiClick()
{
    if (tabs->currentIndex() != 0 || !reminders().active() || reminders().currentRow() < 0)
        return;
    // The id is taken before the dialog opens, since the search afterwards refills the data set
    // and loses the position. locate finds the row again by that id, and the refresh lets the grid
    // follow. If the changed reminder no longer falls in the period, there is no such row to
    // return to.
    const qint64 id = reminders().fieldByName(QStringLiteral("id")).asInteger();
    ui::keptForm(F_Sjtxgl_Modi)->showModal();
    searchReminders();
    reminders().locate(QStringLiteral("id"), id);
    grid1->refresh();
}

void TF_Sjtx::btnDelClick()
{
    if (tabs->currentIndex() != 0 || !reminders().active() || reminders().currentRow() < 0)
        return;
    if (!ui::askDestroying(QStringLiteral("您确定要删除该提醒信息吗！")))
        return;
    // The id is read after the question has been answered, from the row the data set stands on at
    // that moment; the search then drops the deleted row from the list.
    execSql(QStringLiteral("delete from jxc_tx where id=?"),
            {{QString(), reminders().fieldByName(QStringLiteral("id")).asInteger()}});
    searchReminders();
}

void TF_Sjtx::btnExportClick()
{
    ui::DataGrid* g = tabs->currentIndex() == 0 ? grid1 : grid2;
    if (g->visibleRowCount() > 0)
        g->exportToExcel();
}

// Prints the list of the tab in front through a preview, and does nothing when its grid shows no
// rows.
void TF_Sjtx::btnPrinClick()
{
    report::Report rep;
    if (tabs->currentIndex() == 0) {
        if (grid1->visibleRowCount() == 0)
            return;
        // The data set name given to the layout must equal the one passed to setDataSet, and
        // [date1] and [date2] in the subtitle are filled by the variables of the same names. A
        // renamed field, set or variable has to change in both places.
        rep.setTemplate(report::makeListLayout(
            QStringLiteral("商品事件提醒记录"),
            {{QStringLiteral("序号"), QString(), 6, QStringLiteral("center")},
             {QStringLiteral("商品名称"), QStringLiteral("g_name"), 22},
             {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 12},
             {QStringLiteral("单位"), QStringLiteral("dw_name"), 6},
             {QStringLiteral("规格型号"), QStringLiteral("gg_name"), 12},
             {QStringLiteral("颜色"), QStringLiteral("color_name"), 10},
             {QStringLiteral("提醒对象"), QStringLiteral("txdx"), 10},
             {QStringLiteral("提醒时间"), QStringLiteral("tx_sj"), 12},
             {QStringLiteral("提醒内容"), QStringLiteral("tx_note"), 30}},
            QStringLiteral("Q_Sjtx1"), true, QStringLiteral("提醒日期：[date1] 至 [date2]")));
        rep.setVariable(QStringLiteral("date1"), date1->text());
        rep.setVariable(QStringLiteral("date2"), date2->text());
        rep.setDataSet(QStringLiteral("Q_Sjtx1"), &reminders());
    } else {
        if (grid2->visibleRowCount() == 0)
            return;
        const QString qty = QStringLiteral("0.##");
        rep.setTemplate(report::makeListLayout(
            QStringLiteral("库存报警商品"),
            {{QStringLiteral("商品名称"), QStringLiteral("g_name"), 26},
             {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
             {QStringLiteral("单位"), QStringLiteral("dw_name"), 6},
             {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
             {QStringLiteral("出版商"), QStringLiteral("color_name"), 16},
             {QStringLiteral("库存下限"), QStringLiteral("g_zdkc"), 9, QStringLiteral("right"), qty},
             {QStringLiteral("当前库存"), QStringLiteral("kc"), 9, QStringLiteral("right"), qty}},
            QStringLiteral("Q_Sjtx2"), false, QStringLiteral("当前仓库：[ckName]")));
        // The subtitle takes the text shown in the warehouse box, so a report over all warehouses
        // names that entry.
        rep.setVariable(QStringLiteral("ckName"), comCk->currentText());
        rep.setDataSet(QStringLiteral("Q_Sjtx2"), &alarms());
    }
    rep.showPreview(this);
}
