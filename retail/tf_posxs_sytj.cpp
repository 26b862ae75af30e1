/*
 * Shows how much each cashier took in a period, and the receipts behind the chosen cashier. A
 * search reopens cashierTotals() for the upper grid and then calls setSyyDetail, which reopens
 * receipts() by the name in the current row; moving to another row runs setSyyDetail again. Both
 * queries take their span from beginText and endText, which read the date and time boxes. Print
 * and export serve each grid separately, and printing is skipped for a closed or empty list.
 */
#include "retail/tf_posxs_sytj.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "retail/pos_list.h"
#include "retail/pos_print.h"
#include "retail/possytj_query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TF_Posxs_Sytj* F_Posxs_Sytj = nullptr;

namespace {

// Looked up by name in the data module on each use. Both grids are bound to these sets in the
// constructor, so the code below reopens or closes a set and then refreshes its grid.
db::DataSet& cashierTotals() { return DM().Q(QStringLiteral("Q_Possytj")); }
db::DataSet& receipts() { return DM().Q(QStringLiteral("Q_Possytj1")); }

ui::TimeEdit* timeBox(QWidget* parent, const char* name)
{
    auto* t = new ui::TimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    // two digits each, as the sale times are stored, so that the texts compare in time order
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}

// A money column wide enough for its footer total.
ui::ColumnSpec money(const QString& field, const QString& caption)
{
    ui::ColumnSpec c = lists::moneyCol(field, caption);
    c.width = 120;
    return c;
}

} // namespace

TF_Posxs_Sytj::TF_Posxs_Sytj(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace lists;
    setObjectName(QStringLiteral("TF_Posxs_Sytj"));
    setWindowTitle(QStringLiteral("收银员收银统计"));
    resize(1120, 660);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    period = new PeriodBar(QStringLiteral("tdate1"), QStringLiteral("tdate2"), QStringLiteral("btnMenu"), this);
    period->setCaption(QStringLiteral("查询时间："));
    ttime1 = timeBox(this, "ttime1");
    ttime2 = timeBox(this, "ttime2");
    bar->addWidget(period);
    bar->addWidget(new QLabel(QStringLiteral("开始时间："), this));
    bar->addWidget(ttime1);
    bar->addWidget(new QLabel(QStringLiteral("结束时间："), this));
    bar->addWidget(ttime2);
    bar->addWidget(new QLabel(QStringLiteral("收银员："), this));
    comAdmin = new ui::ComboBoxSn(this);
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    comAdmin->setMinimumWidth(110);
    bar->addWidget(comAdmin);
    // The buttons here are made without a handler; they are connected at the end of the
    // constructor, once the grids they work on exist.
    btnSearch = addButton(this, bar, QStringLiteral("btnSearch"), QStringLiteral("查询(F2)"));
    bar->addStretch();
    root->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_Chakan = addButton(this, tools, QStringLiteral("btn_Chakan"), QStringLiteral("查看单据"));
    btn_Prin = addButton(this, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"));
    btn_Export = addButton(this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"));
    btn_Exit = addButton(this, tools, QStringLiteral("btn_Exit"), QStringLiteral("退出"));
    tools->addStretch();
    root->addLayout(tools);
    auto* printMenu = new QMenu(btn_Prin);
    btnHz1 = printMenu->addAction(QStringLiteral("收银汇总(&Y)"));
    btnHz1->setObjectName(QStringLiteral("btnHz1"));
    btnMx1 = printMenu->addAction(QStringLiteral("收银明细(&Z)"));
    btnMx1->setObjectName(QStringLiteral("btnMx1"));
    btn_Prin->setMenu(printMenu);
    auto* exportMenu = new QMenu(btn_Export);
    btnHz2 = exportMenu->addAction(QStringLiteral("收银汇总(&Y)"));
    btnHz2->setObjectName(QStringLiteral("btnHz2"));
    btnMx2 = exportMenu->addAction(QStringLiteral("收银明细(&Z)"));
    btnMx2->setObjectName(QStringLiteral("btnMx2"));
    btn_Export->setMenu(exportMenu);

    auto* split = new QSplitter(Qt::Vertical, this);
    cxGrid11 = new ui::DataGrid(split);
    cxGrid11->setObjectName(QStringLiteral("cxGrid11"));
    cxGrid11->setColumns({countCol(QStringLiteral("sn"), QStringLiteral("收银员编号"), QStringLiteral("记录数："), 120),
                          textCol(QStringLiteral("a_name"), QStringLiteral("收银员名称"), 160),
                          money(QStringLiteral("yfje"), QStringLiteral("应收金额")),
                          money(QStringLiteral("sfje"), QStringLiteral("实收金额"))});
    cxGrid11->setDataSet(&cashierTotals());
    auto* lower = new QWidget(split);
    auto* lowerLay = new QVBoxLayout(lower);
    lowerLay->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("收银员收银明细："), lower));
    lMsg = new QLabel(lower);
    lMsg->setObjectName(QStringLiteral("lMsg"));
    caption->addWidget(lMsg);
    caption->addStretch();
    lowerLay->addLayout(caption);
    cxGrid12 = new ui::DataGrid(lower);
    cxGrid12->setObjectName(QStringLiteral("cxGrid12"));
    cxGrid12->setColumns({countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 130),
                          textCol(QStringLiteral("pos_xsrq"), QStringLiteral("开单日期"), 150),
                          money(QStringLiteral("pos_yfje"), QStringLiteral("应收金额")),
                          money(QStringLiteral("pos_sfje"), QStringLiteral("实收金额")),
                          money(QStringLiteral("pos_mlje"), QStringLiteral("抹零金额")),
                          money(QStringLiteral("pos_xj"), QStringLiteral("现金")),
                          money(QStringLiteral("pos_czk"), QStringLiteral("储值卡")),
                          money(QStringLiteral("pos_yhk"), QStringLiteral("银行卡")),
                          money(QStringLiteral("pos_djq"), QStringLiteral("代金券"))});
    cxGrid12->setDataSet(&receipts());
    lowerLay->addWidget(cxGrid12, 1);
    // Both widgets are already children of the splitter; adding them again fixes the order, totals
    // above and receipts below.
    split->addWidget(cxGrid11);
    split->addWidget(lower);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    root->addWidget(split, 1);

    period->setSearch([this] { run([this] { btnSearchClick(); }); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearchClick(); }); });
    connect(btn_Chakan, &QPushButton::clicked, this, [this] { run([this] { btn_ChakanClick(); }); });
    connect(btn_Exit, &QPushButton::clicked, this, [this] { close(); });
    connect(btnHz1, &QAction::triggered, this, [this] { run([this] { btnHz1Click(); }); });
    connect(btnMx1, &QAction::triggered, this, [this] { run([this] { btnMx1Click(); }); });
    connect(btnHz2, &QAction::triggered, this, [this] { run([this] { btnHz2Click(); }); });
    connect(btnMx2, &QAction::triggered, this, [this] { run([this] { btnMx2Click(); }); });
    // No flag holds this back while a search refreshes the grid, so setSyyDetail has to cope with
    // a closed set or an empty grid at that moment.
    connect(cxGrid11, &ui::DataGrid::currentRowChanged, this, [this](int) { run([this] { setSyyDetail(); }); });
    connect(cxGrid12, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btn_ChakanClick(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearchClick(); }); });
}

void TF_Posxs_Sytj::formActivate()
{
    const QDate today = QDate::currentDate();
    // Starts at the first of the current month: opened on the 17th, the window covers the 1st
    // 00:00:00 to the 17th 23:59:59.
    period->setPeriod(QDate(today.year(), today.month(), 1), today);
    ttime1->setTime(QTime(0, 0, 0));
    ttime2->setTime(QTime(23, 59, 59));
    lMsg->clear();
    // The box must be filled before the search, which reads the chosen cashier from it.
    pos::fillCashiers(*comAdmin, true);
    run([this] { btnSearchClick(); });
}

bool TF_Posxs_Sytj::formCloseQuery()
{
    // Both sets are closed before the grids are refreshed. If the refresh of cxGrid11 signals a
    // row change, setSyyDetail finds the set inactive and loads nothing.
    cashierTotals().close();
    receipts().close();
    cxGrid11->refresh();
    cxGrid12->refresh();
    return true;
}

// Date and time form one text with a space between. 8:05 in the morning becomes 08:05:00, which as
// text sorts before 17:30:00; without the leading zero it would sort after it.
QString TF_Posxs_Sytj::beginText() const
{
    return period->beginText() + QLatin1Char(' ') + ttime1->time().toString(QStringLiteral("HH:mm:ss"));
}

// The two times belong to the ends of one span and do not repeat daily: from the 1st at 08:00 to
// the 3rd at 12:00 takes in the whole of the 2nd.
QString TF_Posxs_Sytj::endText() const
{
    return period->endText() + QLatin1Char(' ') + ttime2->time().toString(QStringLiteral("HH:mm:ss"));
}

void TF_Posxs_Sytj::btnSearchClick()
{
    db::Params ps;
    const QString sql = pos::cashierTotalsSql(beginText(), endText(), pos::chosenCashier(*comAdmin), ps);
    openQuerySql(cashierTotals(), sql, ps);
    cxGrid11->refresh();
    // Called directly and not left to the row signal, so the receipts follow also when the current
    // row stays where it was, and are emptied when no cashier is found.
    setSyyDetail();
}

void TF_Posxs_Sytj::setSyyDetail()
{
    // Without a cashier row, the receipts of the previous one would stay on view, so the set, the
    // grid and the caption are all cleared.
    if (!cashierTotals().active() || cxGrid11->visibleRowCount() == 0) {
        receipts().close();
        cxGrid12->refresh();
        lMsg->clear();
        return;
    }
    // The name, not the sn column, is what identifies the cashier to cashierReceiptsSql. The span
    // is read from the boxes at each call.
    const QString name = lists::focusedText(*cxGrid11, QStringLiteral("a_name"));
    lMsg->setText(name);
    db::Params ps;
    openQuerySql(receipts(), pos::cashierReceiptsSql(beginText(), endText(), name, ps), ps);
    cxGrid12->refresh();
}

void TF_Posxs_Sytj::btn_ChakanClick()
{
    if (!receipts().active() || cxGrid12->visibleRowCount() == 0)
        return;
    printPos(lists::focusedText(*cxGrid12, QStringLiteral("gl_djh")), false, this);
}

void TF_Posxs_Sytj::btnHz1Click()
{
    // Prints the cashier totals as they stand in the set. Both period texts and the extra values
    // are passed empty.
    if (cashierTotals().active() && cxGrid11->visibleRowCount() > 0)
        pos::printTemplate(QStringLiteral("possytj1.fr3"), QStringLiteral("frxDBDataset2"), cashierTotals(), {}, {}, {}, this);
}

void TF_Posxs_Sytj::btnMx1Click()
{
    // Covers only the receipts of the cashier chosen in the upper grid, as setSyyDetail loads no
    // others into the set.
    if (receipts().active() && cxGrid12->visibleRowCount() > 0)
        pos::printTemplate(QStringLiteral("possytj2.fr3"), QStringLiteral("frxDBDataset3"), receipts(), {}, {}, {}, this);
}

void TF_Posxs_Sytj::btnHz2Click() { lists::exportGrid(*cxGrid11, true, this); }

void TF_Posxs_Sytj::btnMx2Click() { lists::exportGrid(*cxGrid12, true, this); }

void TF_Posxs_Sytj::btnMenuClick() { period->btnMenuClick(); }

void TF_Posxs_Sytj::presetClick(lists::Preset preset) { period->applyPreset(preset); }
