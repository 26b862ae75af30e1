/*
 * Shows the goods ledger of a period in two views, detail rows or a summary per goods, and prints
 * or exports the one on display. The radio buttons decide the view: detailView reads them, and the
 * search, print and export branch on it. The controls are collected by filter() and turned into
 * SQL by the stats functions. Changing the view, the class or the check box ends in
 * btnSearch1Click, so new state has to be stored before that call. The detail is a single query,
 * while the summary first fills rows under the operator's name and then reads them back.
 */
#include "statistics/tf_jxctj.h"

#include "foundation/lists/listmech.h"
#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listparts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <tuple>

TF_Jxctj* F_Jxctj = nullptr;

namespace {
using dmq::q;
// An ordinary text column that starts out invisible: the field stays in the grid's column list
// without taking up room.
ui::ColumnSpec hidden(const QString& field, const QString& caption)
{
    ui::ColumnSpec c = lists::textCol(field, caption);
    c.visible = false;
    return c;
}
// The columns of each band, in order, with the band's caption over them.
QList<ui::ColumnSpec> banded(const QList<QPair<QString, QList<ui::ColumnSpec>>>& bands)
{
    QList<ui::ColumnSpec> out;
    for (const auto& [band, cols] : bands)
        for (ui::ColumnSpec c : cols) {
            c.band = band;
            out << c;
        }
    return out;
}

// The detail's bands and columns.
QList<ui::ColumnSpec> detailColumns()
{
    using namespace stats;
    // The inbound and outbound quantities and amounts are movements, which can be added up over
    // the rows. Unit prices and the balances before and after a row cannot, and those are the
    // columns that pass false.
    return banded({
        {QStringLiteral("商品信息"),
         {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 130),
          textCol(QStringLiteral("gl_kdrq"), QStringLiteral("开单日期"), 150),
          textCol(QStringLiteral("dnote"), QStringLiteral("单据类型"), 90),
          textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
          textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150),
          textCol(QStringLiteral("gc_name"), QStringLiteral("商品类别"), 80),
          textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
          textCol(QStringLiteral("ghs_name"), QStringLiteral("相关单位"), 120),
          textCol(QStringLiteral("gg_name"), QStringLiteral("作者"), 90),
          textCol(QStringLiteral("ck_name"), QStringLiteral("仓库"), 70),
          hidden(QStringLiteral("id"), QStringLiteral("id")),
          hidden(QStringLiteral("gl_flag"), QStringLiteral("gl_flag")),
          hidden(QStringLiteral("color_name"), QStringLiteral("出版商"))}},
        {QStringLiteral("上期"),
         {qtyCol(QStringLiteral("gl_sqsl"), QStringLiteral("数量"), false),
          moneyCol(QStringLiteral("gl_sqje"), QStringLiteral("金额"), false)}},
        {QStringLiteral("入库"),
         {moneyCol(QStringLiteral("rkdj"), QStringLiteral("单价"), false),
          qtyCol(QStringLiteral("rksl"), QStringLiteral("数量")),
          moneyCol(QStringLiteral("rkje"), QStringLiteral("金额"))}},
        {QStringLiteral("出库"),
         {moneyCol(QStringLiteral("ckdj"), QStringLiteral("单价"), false),
          qtyCol(QStringLiteral("cksl"), QStringLiteral("数量")),
          moneyCol(QStringLiteral("ckje"), QStringLiteral("金额"))}},
        {QStringLiteral("结存"),
         {qtyCol(QStringLiteral("gl_kc"), QStringLiteral("数量"), false),
          moneyCol(QStringLiteral("gl_pjjj"), QStringLiteral("单价"), false),
          moneyCol(QStringLiteral("gl_kczje"), QStringLiteral("金额"), false)}},
        {QStringLiteral("其他信息"),
         {textCol(QStringLiteral("gl_checker"), QStringLiteral("审核人"), 60),
          textCol(QStringLiteral("gl_chkrq"), QStringLiteral("审核日期"), 80),
          textCol(QStringLiteral("a_name"), QStringLiteral("操作员"), 60),
          textCol(QStringLiteral("gl_note"), QStringLiteral("备注"), 120)}}
    });
}

// The summary's bands and columns.
QList<ui::ColumnSpec> summaryColumns()
{
    using namespace stats;
    // Mind the field names: gl_kc and gl_kczje are the opening balance here, though in the detail
    // they are the balance after the row. The closing balance of the summary is glkc and glkczje,
    // without the underscore.
    return banded({
        {QStringLiteral("商品信息"),
         {labelCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("记录数："), 90),
          textCol(QStringLiteral("gc_name"), QStringLiteral("类别名称"), 80),
          numberCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
          textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 40),
          textCol(QStringLiteral("gg_name"), QStringLiteral("作者"), 90),
          textCol(QStringLiteral("color_name"), QStringLiteral("出版商"), 110)}},
        {QStringLiteral("上期结存"),
         {qtyCol(QStringLiteral("gl_kc"), QStringLiteral("数量")),
          moneyCol(QStringLiteral("gl_kczje"), QStringLiteral("金额"))}},
        {QStringLiteral("本期入库"),
         {qtyCol(QStringLiteral("rksl"), QStringLiteral("数量")),
          moneyCol(QStringLiteral("rkzje"), QStringLiteral("金额"))}},
        {QStringLiteral("本期出库"),
         {qtyCol(QStringLiteral("cksl"), QStringLiteral("数量")),
          moneyCol(QStringLiteral("ckzje"), QStringLiteral("金额"))}},
        {QStringLiteral("期末存量"),
         {qtyCol(QStringLiteral("glkc"), QStringLiteral("数量")),
          moneyCol(QStringLiteral("glkczje"), QStringLiteral("金额"))}}
    });
}
} // namespace

// The widget pointers have no initial values in the class, so each must be set here before a
// handler or formActivate can use it.
TF_Jxctj::TF_Jxctj(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace stats;
    setObjectName(QStringLiteral("TF_Jxctj"));
    setWindowTitle(QStringLiteral("进销存统计"));
    resize(1200, 680);
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    m_period = addPeriodBar(this, bar, QStringLiteral("查询日期："));
    comCk = addComboSn(this, bar, QStringLiteral("仓库："), QStringLiteral("comCk"));
    tsplb = addClassBox(this, bar, QStringLiteral("tsplb"));
    ui::installCharFilter(tsplb);
    tkey = addKeyBox(this, bar, QStringLiteral("商品相关信息："), QStringLiteral("tkey"));
    btnSearch1 = addButton(this, this, bar, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"),
                           [this] { btnSearch1Click(); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearch1Click(); }); });
    root->addLayout(bar);

    auto* tools = new QHBoxLayout;
    rMxb = new QRadioButton(QStringLiteral("明细表"), this);
    rMxb->setObjectName(QStringLiteral("rMxb"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"), this);
    rHzb->setObjectName(QStringLiteral("rHzb"));
    // An own group makes these two exclude each other, apart from other radio buttons that may
    // share the parent.
    auto* views = new QButtonGroup(this);
    views->addButton(rMxb);
    views->addButton(rHzb);
    rMxb->setChecked(true);
    chkBq = new QCheckBox(QStringLiteral("统计本期"), this);
    chkBq->setObjectName(QStringLiteral("chkBq"));
    chkBq->setChecked(true);
    tools->addWidget(rMxb);
    tools->addWidget(rHzb);
    tools->addWidget(chkBq);
    tools->addSpacing(20);
    btnChakan2 = addButton(this, this, tools, QStringLiteral("btnChakan2"), QStringLiteral("查看单据"),
                           [this] { btnChakan2Click(); });
    // The returned pair is taken in order, print button first and export button second.
    std::tie(btn_Prin, btn_Export) =
        endToolRow(this, this, tools, QString(), [this] { btn_PrinClick(); }, [this] { btn_ExportClick(); });
    root->addLayout(tools);

    panels = new QStackedWidget(this);
    cxGrid1 = makeGrid(panels, QStringLiteral("cxGrid1"), q("Q_Jxcmx"), detailColumns());
    cxGrid2 = makeGrid(panels, QStringLiteral("cxGrid2"), q("Q_Jxchz"), summaryColumns());
    lists::searchLandsOnCode(tkey, {cxGrid1, cxGrid2});
    panels->addWidget(cxGrid1);
    panels->addWidget(cxGrid2);
    root->addWidget(panels, 1);

    // The panel is a child of the form but is put into no layout, so it can lie over the grids at
    // the place tsplbClick gives it. The data set named here is the one formCloseQuery closes.
    RzPanel_GClass = new ClassPicker(QStringLiteral("Q_GClass5"), this);
    RzPanel_GClass->setObjectName(QStringLiteral("RzPanel_GClass"));
    RzPanel_GClass->resize(280, 320);
    ui::setFloatingPanel(RzPanel_GClass);

    m_period->setSearch([this] { run([this] { btnSearch1Click(); }); });
    onClick(tsplb, [this] { tsplbClick(); });
    connect(RzPanel_GClass, &ClassPicker::chosen, this, [this] { run([this] { btnOk2Click(); }); });
    connect(RzPanel_GClass->exitButton(), &QPushButton::clicked, this, [this] { btnExit2Click(); });
    // The signal is clicked and not toggled: Qt does not send clicked for setChecked, so
    // formActivate and the handlers can set the buttons without starting another search.
    connect(rMxb, &QRadioButton::clicked, this, [this] { run([this] { rMxbClick(); }); });
    connect(rHzb, &QRadioButton::clicked, this, [this] { run([this] { rHzbClick(); }); });
    connect(chkBq, &QCheckBox::clicked, this, [this] { run([this] { chkBqClick(); }); });
    // Only the detail grid reacts to a double click, as a summary row stands for goods and carries
    // no document number.
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnChakan2Click(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch1Click(); }); });
}

// Puts the controls back to their defaults on each activation. The search comes last, because it
// reads the period, warehouse, class and view set before it.
void TF_Jxctj::formActivate()
{
    RzPanel_GClass->hide();
    tsplb->clear();
    tkey->clear();
    const QDate today = QDate::currentDate();
    // From the first of the current month to today: on the 17th, the 1st to the 17th.
    m_period->setPeriod(QDate(today.year(), today.month(), 1), today);
    lists::fillWarehouseCombo(*comCk);
    RzPanel_GClass->openClasses();
    // Cleared along with the text of tsplb. The search filters by this code and not by the text
    // shown, so a code left behind would narrow the list while the box is empty.
    m_classCode.clear();
    rMxb->setChecked(true);
    // Setting the radio button does not turn the page, so the stack is switched separately; the
    // two have to agree.
    panels->setCurrentWidget(cxGrid1);
    chkBq->setChecked(true);
    // The check box belongs to the summary, and the form opens on the detail.
    chkBq->hide();
    applyRights();
    run([this] { btnSearch1Click(); });
}

void TF_Jxctj::applyRights()
{
    // Inbound prices are purchase prices and the balances are valued at cost.
    const bool cost = qxShowCbj;
    // The names must match those in detailColumns and summaryColumns. A new price or amount column
    // has to be added to these lists too, or it stays visible to operators without the right.
    // Quantities are left out and remain visible to everyone.
    for (const char* f : {"gl_sqje", "rkdj", "rkje", "ckdj", "ckje", "gl_pjjj", "gl_kczje"})
        cxGrid1->setColumnVisible(QLatin1String(f), cost);
    for (const char* f : {"gl_kczje", "rkzje", "ckzje", "glkczje"})
        cxGrid2->setColumnVisible(QLatin1String(f), cost);
    // The printed list has cost columns of its own that do not follow the grid's visibility, so
    // printing as a whole is switched off.
    btn_Prin->setEnabled(cost);
}

bool TF_Jxctj::formCloseQuery()
{
    RzPanel_GClass->hide();
    // Opened again through openClasses at the next activation.
    q("Q_GClass5").close();
    lists::closeGrids({cxGrid1, cxGrid2});
    return true;
}

// The radio button, not the visible page of the stack, is what the other methods go by.
bool TF_Jxctj::detailView() const { return rMxb->isChecked(); }

stats::JxcFilter TF_Jxctj::filter() const
{
    stats::JxcFilter f;
    f.begin = m_period->beginText();
    f.end = m_period->endText();
    f.text = tkey->text();
    const QString ck = comCk->currentSn();
    // The combo's "-1" is no warehouse code, so the filter gets an empty text instead.
    f.warehouse = ck == QLatin1String("-1") ? QString() : ck;
    f.classCode = m_classCode;
    // Read in both views. Once unticked in the summary it stays unticked behind the detail,
    // although it is hidden there, until the form is activated again.
    f.currentOnly = chkBq->isChecked();
    return f;
}

void TF_Jxctj::btnSearch1Click()
{
    // Taken once, so the filling and the reading of the summary work from the same period, goods
    // and warehouse.
    const stats::JxcFilter f = filter();
    db::Params ps;
    if (detailView()) {
        openQuerySql(q("Q_Jxcmx"), stats::jxcmxSql(f, ps), ps);
        cxGrid1->refresh();
        return;
    }
    // The order matters: the rows are first written for this operator and then selected under the
    // same name. The other way round, the grid would show what the previous search left.
    stats::fillJxchz(f, loginAName);
    openQuerySql(q("Q_Jxchz"), stats::jxchzSql(f, loginAName, ps), ps);
    cxGrid2->refresh();
}

void TF_Jxctj::rMxbClick()
{
    // Does nothing after a click, but the method is public, and when called directly the button
    // has to be set before the search asks detailView.
    rMxb->setChecked(true);
    panels->setCurrentWidget(cxGrid1);
    chkBq->hide();
    btnSearch1Click();
}

void TF_Jxctj::rHzbClick()
{
    rHzb->setChecked(true);
    panels->setCurrentWidget(cxGrid2);
    // The only place that shows the check box; its state is kept from the last time.
    chkBq->show();
    btnSearch1Click();
}

void TF_Jxctj::chkBqClick() { btnSearch1Click(); }

void TF_Jxctj::btnChakan2Click()
{
    // The button can be pressed in both views, but only the detail has gl_djh to look up, and an
    // empty grid has no row to take it from.
    if (!detailView() || cxGrid1->visibleRowCount() == 0)
        return;
    lists::previewLedgerDocument(lists::focusedText(*cxGrid1, QStringLiteral("gl_djh")), this);
}

void TF_Jxctj::btn_PrinClick()
{
    ui::DataGrid* grid = detailView() ? cxGrid1 : cxGrid2;
    // The enabled state set by applyRights is tested again, so a direct call prints nothing either
    // when the operator may not see cost prices.
    if (!btn_Prin->isEnabled() || grid->visibleRowCount() == 0)
        return;
    lists::ListPrint p;
    p.date1 = m_period->beginText();
    p.date2 = m_period->endText();
    p.landscape = true;
    // The name in brackets has to equal the key in vars below, through which the time of printing
    // is filled in.
    p.extraLine = QStringLiteral("打印时间：[printTime]");
    p.vars = {{QStringLiteral("printTime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}};
    using lists::printNumber;
    using lists::printText;
    // The printed columns are listed apart from the grid's, so a column added to the grid does not
    // appear on paper until it is added here. The opening balance, for instance, is in both grids
    // and in neither print. As in the detail grid, the movement columns carry true, and prices and
    // closing balances do not.
    if (detailView()) {
        p.title = QStringLiteral("进销存明细表");
        p.columns = {printText(QStringLiteral("单据号"), QStringLiteral("gl_djh"), 22),
                     printText(QStringLiteral("开单日期"), QStringLiteral("gl_kdrq"), 16),
                     printText(QStringLiteral("相关单位"), QStringLiteral("ghs_name"), 20),
                     printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 26),
                     printNumber(QStringLiteral("入库单价"), QStringLiteral("rkdj"), 10),
                     printNumber(QStringLiteral("入库数量"), QStringLiteral("rksl"), 10, true),
                     printNumber(QStringLiteral("入库金额"), QStringLiteral("rkje"), 12, true),
                     printNumber(QStringLiteral("出库单价"), QStringLiteral("ckdj"), 10),
                     printNumber(QStringLiteral("出库数量"), QStringLiteral("cksl"), 10, true),
                     printNumber(QStringLiteral("出库金额"), QStringLiteral("ckje"), 12, true),
                     printNumber(QStringLiteral("结存单价"), QStringLiteral("gl_pjjj"), 10),
                     printNumber(QStringLiteral("结存数量"), QStringLiteral("gl_kc"), 10),
                     printNumber(QStringLiteral("结存金额"), QStringLiteral("gl_kczje"), 12)};
    } else {
        p.title = QStringLiteral("进销存汇总表");
        p.columns = {printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     printText(QStringLiteral("单位"), QStringLiteral("dw_name"), 7),
                     printText(QStringLiteral("作者"), QStringLiteral("gg_name"), 14),
                     printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 26),
                     printText(QStringLiteral("商品类别"), QStringLiteral("gc_name"), 14),
                     printNumber(QStringLiteral("本期入库数量"), QStringLiteral("rksl"), 11, true),
                     printNumber(QStringLiteral("本期入库金额"), QStringLiteral("rkzje"), 12, true),
                     printNumber(QStringLiteral("本期出库数量"), QStringLiteral("cksl"), 11, true),
                     printNumber(QStringLiteral("本期出库金额"), QStringLiteral("ckzje"), 12, true),
                     printNumber(QStringLiteral("期末存量数量"), QStringLiteral("glkc"), 11),
                     printNumber(QStringLiteral("期末存量金额"), QStringLiteral("glkczje"), 12)};
    }
    // Prints from the data set already loaded for the view; no query is run again here.
    lists::printList(p, *grid->dataSet(), this);
}

void TF_Jxctj::btn_ExportClick() { lists::exportGrid(detailView() ? *cxGrid1 : *cxGrid2, true, this); }

void TF_Jxctj::tsplbClick()
{
    // The point is the lower left corner of the class box, converted to the form's coordinates
    // because the panel is a child of the form. A box 24 high at (400, 10) gives (400, 34), right
    // under it.
    ui::moveFloatingPanel(RzPanel_GClass, tsplb->mapTo(this, QPoint(0, tsplb->height())));
    // Brings the panel to the front of its siblings, which would otherwise be able to cover it.
    RzPanel_GClass->raise();
    RzPanel_GClass->show();
}

// The name is only for display and the code is what filter() passes on. Both are stored before the
// search, which would otherwise run with the previous class.
void TF_Jxctj::btnOk2Click()
{
    tsplb->setText(RzPanel_GClass->tree()->currentName());
    m_classCode = RzPanel_GClass->tree()->currentCode();
    RzPanel_GClass->hide();
    btnSearch1Click();
}

// Leaves the class as it was: neither the text nor m_classCode changes, and no search is run.
void TF_Jxctj::btnExit2Click() { RzPanel_GClass->hide(); }

// Goes through the period bar, which was given the search callback in the constructor; no search
// is started here directly.
void TF_Jxctj::presetClick(lists::Preset preset) { m_period->applyPreset(preset); }
