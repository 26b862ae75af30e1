// The customer statement window's analysis tab (客户消费分析): sales of a period per
// customer type and per region, with the customers behind the chosen row, as tables
// or bar charts, and the customers who have not bought for a number of days.
#include "accounts/tf_wlzwkh.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/report/listlayout.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using wlzw::button;
using wlzw::col;

namespace {

// The sums of a group of customers' sales and returns.
QList<ui::ColumnSpec> sums(const char* field, const QString& caption)
{
    using ui::Summary;
    // The grouping field comes first and is counted, not summed. The other keys have to equal the
    // column aliases in groupStatsSql and groupDetailSql, because the group grids and their detail
    // grids are both built from this one list.
    return {col(field, caption, "", Summary::Count),
            col("xssl", QStringLiteral("消费数量"), "0.##", Summary::Sum),
            col("je", QStringLiteral("金额"), "0.00", Summary::Sum),
            col("taxje", QStringLiteral("税额"), "0.00", Summary::Sum),
            col("xsje", QStringLiteral("消费总金额"), "0.00", Summary::Sum),
            col("xslr", QStringLiteral("利润"), "0.00", Summary::Sum)};
}

// The type name from jxc_khtype wins, then the name kept on the customer row, then ''. Ending in
// '' puts a missing name and a blank one into the same group. The aliases t and k are those
// perCustomer joins.
const QString kTypeName = QStringLiteral("coalesce(t.kt_name,k.kt_name,'')");
const QString kZoneName = QStringLiteral("coalesce(k.z_name,'')");

} // namespace

// The order of the three pages gives the tab indexes that enterFxSubTab, printing and export
// compare with FxType and FxZone. The signal of pcFx is connected last, because QTabWidget already
// emits currentChanged when its first page is added, which would start a query on half-built
// controls.
void TF_WlzwKh::buildFxTab()
{
    using ui::Summary;
    tabFx = new QWidget(pcMain);
    tabFx->setObjectName(QStringLiteral("tabFx"));
    pcMain->addTab(tabFx, QStringLiteral("客户消费分析"));
    auto* lay = new QVBoxLayout(tabFx);
    auto* tools = new QHBoxLayout;
    btn_Export3 = button(tabFx, "btn_Export3", QStringLiteral("导出"));
    btn_Prin3 = button(tabFx, "btn_Prin3", QStringLiteral("打印"));
    auto* exit = button(tabFx, "btn_Exit3", QStringLiteral("退出"));
    for (QPushButton* b : {btn_Export3, btn_Prin3, exit})
        tools->addWidget(b);
    tools->addStretch();
    lay->addLayout(tools);
    pcFx = new QTabWidget(tabFx);
    pcFx->setObjectName(QStringLiteral("pcFx"));
    lay->addWidget(pcFx, 1);

    // The type and region sub-tabs are alike.
    struct Group {
        // Apart from the page, the fields are addresses of window members that buildGroup fills.
        // The struct is initialized by position: d1 and d2, or table and chart, have the same
        // type, and swapping them would still compile.
        QWidget* page;
        ui::DateEdit** d1;
        ui::DateEdit** d2;
        ui::ComboBoxSn** list;
        QRadioButton** table;
        QRadioButton** chart;
        QComboBox** shown;
        QPushButton** tj;
        ui::DataGrid** grid;
        QLabel** caption;
        ui::DataGrid** detail;
        chart::ChartView** view;
    };
    auto buildGroup = [this](const Group& g, const QString& tabText, const QString& listLabel, const char* field,
                             const QString& caption, const QString& query, const QString& detailQuery, bool zone) {
        pcFx->addTab(g.page, tabText);
        auto* v = new QVBoxLayout(g.page);
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("统计日期："), g.page));
        *g.d1 = new ui::DateEdit(g.page);
        *g.d2 = new ui::DateEdit(g.page);
        bar->addWidget(*g.d1);
        bar->addWidget(new QLabel(QStringLiteral("至"), g.page));
        bar->addWidget(*g.d2);
        bar->addWidget(periodButton(g.page));
        bar->addSpacing(8);
        bar->addWidget(new QLabel(listLabel, g.page));
        *g.list = new ui::ComboBoxSn(g.page);
        (*g.list)->setMinimumWidth(120);
        bar->addWidget(*g.list);
        *g.table = new QRadioButton(QStringLiteral("表格显示"), g.page);
        *g.chart = new QRadioButton(QStringLiteral("图形显示"), g.page);
        auto* modes = new QButtonGroup(g.page);
        modes->addButton(*g.table);
        modes->addButton(*g.chart);
        (*g.table)->setChecked(true);
        bar->addWidget(*g.table);
        bar->addWidget(*g.chart);
        bar->addWidget(new QLabel(QStringLiteral("显示内容："), g.page));
        *g.shown = new QComboBox(g.page);
        (*g.shown)->addItems({QStringLiteral("按销售金额显示"), QStringLiteral("按销售数量显示"),
                              QStringLiteral("按销售利润显示")});
        bar->addWidget(*g.shown);
        *g.tj = button(g.page, zone ? "btnZoneTj" : "btnTypeTj", QStringLiteral("统计"));
        bar->addWidget(*g.tj);
        bar->addStretch();
        v->addLayout(bar);
        *g.grid = makeGrid(g.page, QString(), sums(field, caption), query);
        v->addWidget(*g.grid, 3);
        *g.caption = new QLabel(g.page);
        (*g.caption)->setStyleSheet(QStringLiteral("color: blue;"));
        v->addWidget(*g.caption);
        *g.detail = makeGrid(g.page, QString(), sums("kh_name", QStringLiteral("客户名称")), detailQuery);
        v->addWidget(*g.detail, 2);
        *g.view = new chart::ChartView(g.page);
        (*g.view)->setObjectName(zone ? QStringLiteral("chartZone") : QStringLiteral("chartType"));
        (*g.view)->setLegendVisible(false);
        (*g.view)->hide();
        v->addWidget(*g.view, 5);

        auto stats = [this, zone] { run([this, zone] { zone ? btnZoneTjClick() : btnTypeTjClick(); }); };
        connect(*g.tj, &QPushButton::clicked, this, stats);
        // The clicked signal is used because setChecked in enterFxSubTab does not emit it, so
        // resetting the mode there starts no extra query. The toggled signals of both buttons
        // would also fire twice per switch.
        connect(*g.table, &QRadioButton::clicked, this, stats);
        connect(*g.chart, &QRadioButton::clicked, this, stats);
        connect(*g.shown, &QComboBox::currentIndexChanged, this, [this, zone] { run([this, zone] { drawFxChart(zone); }); });
        connect(*g.grid, &ui::DataGrid::currentRowChanged, this,
                [this, zone] { run([this, zone] { loadGroupDetail(zone); }); });
    };
    // The key khtype must stay the alias groupStatsSql gives to its first column when zone is
    // false; loadGroupDetail and drawFxChart look the field up by that name too.
    buildGroup({new QWidget(pcFx), &tdate5, &tdate6, &comType, &rTypeTable, &rTypeChart, &comTypeNr, &btnTypeTj,
                &cxGridType, &labType, &cxGridType2, &chartType},
               QStringLiteral("按客户类型统计"), QStringLiteral("客户类型："), "khtype", QStringLiteral("客户类型"),
               QStringLiteral("Q_Khlxtj"), QStringLiteral("Q_Khlxtj2"), false);
    buildGroup({new QWidget(pcFx), &tdate7, &tdate8, &comZone, &rZoneTable, &rZoneChart, &comZoneNr, &btnZoneTj,
                &cxGridZone, &labZone, &cxGridZone2, &chartZone},
               QStringLiteral("按所属地区统计"), QStringLiteral("所属地区："), "z_name", QStringLiteral("客户所属地区"),
               QStringLiteral("Q_KhZone"), QStringLiteral("Q_KhZone2"), true);
    // buildGroup passes no object name to makeGrid, so the four grids are named here, once the
    // member pointers have been filled.
    for (auto [grid, name] : {std::pair{cxGridType, "cxGridType"}, {cxGridType2, "cxGridType2"},
                              {cxGridZone, "cxGridZone"}, {cxGridZone2, "cxGridZone2"}})
        grid->setObjectName(QLatin1String(name));

    auto* ls = new QWidget(pcFx);
    pcFx->addTab(ls, QStringLiteral("客户流失分析"));
    auto* v = new QVBoxLayout(ls);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查询最近："), ls));
    tDays = new QSpinBox(ls);
    tDays->setObjectName(QStringLiteral("tDays"));
    // With 0 the churn query lists customers whose latest row is at least one day old, because it
    // asks for more days than the limit, not for as many.
    tDays->setRange(0, 9999);
    tDays->setButtonSymbols(QAbstractSpinBox::NoButtons);
    bar->addWidget(tDays);
    bar->addWidget(new QLabel(QStringLiteral("天 没有业务往来的客户"), ls));
    btnLsTj = button(ls, "btnLsTj", QStringLiteral("统计"));
    bar->addWidget(btnLsTj);
    bar->addStretch();
    v->addLayout(bar);
    cxGridLs1 = makeGrid(ls, QStringLiteral("cxGridLs1"),
                         {col("kh_name", QStringLiteral("客户名称"), "", Summary::Count),
                          col("kh_lxr", QStringLiteral("联系人")), col("kh_tele", QStringLiteral("联系电话")),
                          col("kt_name", QStringLiteral("客户类型")), col("z_name", QStringLiteral("所属地区")),
                          col("xssl", QStringLiteral("历史消费总数量"), "0.##", Summary::Sum),
                          col("xsje", QStringLiteral("历史消费总金额"), "0.00", Summary::Sum),
                          col("xslr", QStringLiteral("历史销售利润总金额"), "0.00", Summary::Sum)},
                         QStringLiteral("Q_Khlsfx"));
    v->addWidget(cxGridLs1, 3);
    labLs = new QLabel(ls);
    labLs->setObjectName(QStringLiteral("labLs"));
    labLs->setStyleSheet(QStringLiteral("color: blue;"));
    v->addWidget(labLs);
    cxGridLs2 = makeGrid(ls, QStringLiteral("cxGridLs2"),
                         {col("gl_djh", QStringLiteral("单据号"), "", Summary::Count),
                          col("gl_kdrq", QStringLiteral("开单日期")), col("g_sn", QStringLiteral("商品编号")),
                          col("g_name", QStringLiteral("商品名称")), col("dw_name", QStringLiteral("单位")),
                          col("gg_name", QStringLiteral("作者")), col("color_name", QStringLiteral("出版商")),
                          col("gl_dj", QStringLiteral("单价"), "0.00"),
                          col("gl_sl", QStringLiteral("数量"), "0.##", Summary::Sum),
                          col("gl_zje", QStringLiteral("总金额"), "0.00", Summary::Sum)},
                         QStringLiteral("Q_Khlsfx1"));
    v->addWidget(cxGridLs2, 2);

    // While enterFxTab switches the page itself, m_entering mutes this slot; otherwise the type
    // page would be loaded twice.
    connect(pcFx, &QTabWidget::currentChanged, this, [this](int sub) {
        if (!m_entering)
            run([this, sub] { enterFxSubTab(sub); });
    });
    connect(btnLsTj, &QPushButton::clicked, this, [this] { run([this] { btnLsTjClick(); }); });
    connect(cxGridLs1, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { loadLsHistory(); }); });
    connect(btn_Export3, &QPushButton::clicked, this, [this] { run([this] { btn_ExportFxClick(); }); });
    connect(btn_Prin3, &QPushButton::clicked, this, [this] { run([this] { btn_PrinFxClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

// ---------------------------------------------------------------- entering

void TF_WlzwKh::enterFxTab()
{
    // currentChanged is emitted on a real change of index: coming back while the type page is
    // still current would load nothing. So the signal is muted and the page is loaded by a direct
    // call, once in either case.
    m_entering = true;
    pcFx->setCurrentIndex(FxType);
    m_entering = false;
    enterFxSubTab(FxType);
}

// Entering a sub-tab resets its filters and then runs its query, so choices made there earlier are
// lost. The controls have to be set before the click handler is called, since the SQL is built
// from what they show.
void TF_WlzwKh::enterFxSubTab(int sub)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    if (sub == FxType) {
        tdate5->setDate(first);
        tdate6->setDate(today);
        // The entry 所有类型 is the same text groupStatsSql compares with the chosen one to drop the
        // type filter. Change one without the other and the entry would be searched for as a type
        // name.
        fillCxComboBoxSn(*comType, QStringLiteral("jxc_khtype"), QStringLiteral("kt_name"), QStringLiteral("所有类型"),
                         QStringLiteral("id"), QStringLiteral("kt_sn"));
        comType->setCurrentIndex(0);
        rTypeTable->setChecked(true);
        btnTypeTjClick();
    } else if (sub == FxZone) {
        tdate7->setDate(first);
        tdate8->setDate(today);
        fillCxComboBoxSn(*comZone, QStringLiteral("jxc_zone"), QStringLiteral("z_name"), QStringLiteral("所有地区"),
                         QStringLiteral("id"), QStringLiteral("z_sn"));
        comZone->setCurrentIndex(0);
        rZoneTable->setChecked(true);
        btnZoneTjClick();
    } else {
        tDays->setValue(60);
        btnLsTjClick();
    }
}

// ---------------------------------------------------------------- type and region statistics

void TF_WlzwKh::btnTypeTjClick() { runGroupStats(false); }
void TF_WlzwKh::btnZoneTjClick() { runGroupStats(true); }
void TF_WlzwKh::loadTypeDetail() { loadGroupDetail(false); }
void TF_WlzwKh::loadZoneDetail() { loadGroupDetail(true); }

namespace {

// The period's sales and returns summed per customer code (narrowed to the warehouses the
// operator is bound to), so that each customer and its type is found once rather than for
// every row; a customer code held twice still counts each row twice, as the join row by
// row counted it.
QString perCustomer(const QString& ledgerRead, const QString& join, const QString& bound)
{
    // The ledger is reduced to one row per customer code, x, before the customer table is joined.
    // In SQLite the plus in +l.ghs_sn keeps an index on that column from steering the grouping,
    // and cross join fixes x as the outer loop. A code without a row in jxc_khxx drops out. For a
    // code held by two customer rows, a sum of 100 adds 200 in all. The text ends after the joins
    // with no outer where, so callers can append their own.
    return QStringLiteral("(select l.ghs_sn,sum(l.gl_sl) as sl,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje,"
                          "sum(l.gl_zje) as zje,sum(l.gl_lr) as lr from jxc_goodslist l") +
           ledgerRead + join +
           QStringLiteral(" where l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
           bound +
           QStringLiteral(" group by +l.ghs_sn) x cross join jxc_khxx k on k.kh_sn=x.ghs_sn "
                          "left join jxc_khtype t on t.kt_sn=k.kt_sn");
}

} // namespace

// Builds the totals per type or region from the page's own controls. Grouping by 1 means the first
// result column, after blank names have been turned into 无类型 or 无地区. Customers of one type with 3
// and 5 pieces and one without a type with 2 come out as two rows, 8 and 2.
QString TF_WlzwKh::groupStatsSql(bool zone, db::Params& ps) const
{
    const QString nameExpr = zone ? kZoneName : kTypeName;
    const QString none = zone ? QStringLiteral("无地区") : QStringLiteral("无类型");
    ui::ComboBoxSn* list = zone ? comZone : comType;
    QString chosen = list->currentText();
    // The entry for all is not a name to look for: it is emptied here, and an empty choice leaves
    // the where clause out.
    if (chosen == (zone ? QStringLiteral("所有地区") : QStringLiteral("所有类型")))
        chosen.clear();
    const ui::DateEdit* from = zone ? tdate7 : tdate5;
    const ui::DateEdit* to = zone ? tdate8 : tdate6;
    const QString sql =
        QStringLiteral("select case when %1='' then '%2' else %1 end as %3,sum(x.sl) as xssl,sum(x.je) as je,"
                       "sum(x.taxje) as taxje,sum(x.zje) as xsje,sum(x.lr) as xslr from ")
            .arg(nameExpr, none, zone ? QStringLiteral("z_name") : QStringLiteral("khtype")) +
        perCustomer(ledgerRead(from, to), bindingJoin(), binding(QStringLiteral("d"))) +
        (chosen.isEmpty() ? QString() : QStringLiteral(" where ") + contains(nameExpr, QStringLiteral(":t"))) +
        QStringLiteral(" group by 1 order by 1");
    // The period is compared as text. The end gets 23:59:59 appended, so a line stamped 14:20 on
    // the last day still sorts below it; the bare date would be smaller than that stamp and cut
    // the day off.
    ps = bindNamed(sql, {{QStringLiteral(":d1"), from->text()},
                         {QStringLiteral(":d2"), to->text() + QStringLiteral(" 23:59:59")},
                         {QStringLiteral(":t"), chosen}});
    return sql;
}

// Builds the customers behind one row of groupStatsSql, from the same perCustomer block and the
// same date boxes, so both read the same ledger rows.
QString TF_WlzwKh::groupDetailSql(bool zone, const QString& group, db::Params& ps) const
{
    const QString none = zone ? QStringLiteral("无地区") : QStringLiteral("无类型");
    const ui::DateEdit* from = zone ? tdate7 : tdate5;
    const ui::DateEdit* to = zone ? tdate8 : tdate6;
    // The group is matched by equality on the name expression, not through contains, so a type
    // whose name is part of another one does not draw in the other's customers. Grouping by code
    // and name keeps two customers that share a code but not a name on separate lines.
    const QString sql =
        QStringLiteral("select k.kh_sn,k.kh_name,sum(x.sl) as xssl,sum(x.je) as je,sum(x.taxje) as taxje,"
                       "sum(x.zje) as xsje,sum(x.lr) as xslr from ") +
        perCustomer(ledgerRead(from, to), bindingJoin(), binding(QStringLiteral("d"))) +
        QStringLiteral(" where %1=:grp group by k.kh_sn,k.kh_name order by k.kh_sn").arg(zone ? kZoneName : kTypeName);
    // The labels 无类型 and 无地区 are made up in the result list; the name expression yields '' for
    // such customers, so the label is turned back before it is bound.
    ps = bindNamed(sql, {{QStringLiteral(":d1"), from->text()},
                         {QStringLiteral(":d2"), to->text() + QStringLiteral(" 23:59:59")},
                         {QStringLiteral(":grp"), group == none ? QString(QLatin1String("")) : group}});
    return sql;
}

void TF_WlzwKh::runGroupStats(bool zone)
{
    db::Params ps;
    const QString sql = groupStatsSql(zone, ps);
    const bool chart = (zone ? rZoneChart : rTypeChart)->isChecked();
    ui::DataGrid* grid = zone ? cxGridZone : cxGridType;
    ui::DataGrid* detail = zone ? cxGridZone2 : cxGridType2;
    QLabel* caption = zone ? labZone : labType;
    chart::ChartView* view = zone ? chartZone : chartType;
    grid->setVisible(!chart);
    detail->setVisible(!chart);
    caption->setVisible(!chart);
    view->setVisible(chart);
    if (chart) {
        // Q_ChartKh serves both pages, so it holds the rows of the latest chart run. That works
        // because enterFxSubTab puts a page back to table mode, and a return to chart mode goes
        // through a click that queries again.
        openQuerySql(q(QStringLiteral("Q_ChartKh")), sql, ps);
        drawFxChart(zone);
        return;
    }
    openQuerySql(q(zone ? QStringLiteral("Q_KhZone") : QStringLiteral("Q_Khlxtj")), sql, ps);
    grid->refresh();
    // The detail is loaded here as well as on a row change, so it follows the new totals even if
    // the grid's current row number stays the same.
    loadGroupDetail(zone);
}

void TF_WlzwKh::loadGroupDetail(bool zone)
{
    ui::DataGrid* grid = zone ? cxGridZone : cxGridType;
    ui::DataGrid* detail = zone ? cxGridZone2 : cxGridType2;
    QLabel* caption = zone ? labZone : labType;
    db::DataSet& stats = q(zone ? QStringLiteral("Q_KhZone") : QStringLiteral("Q_Khlxtj"));
    db::DataSet& rows = q(zone ? QStringLiteral("Q_KhZone2") : QStringLiteral("Q_Khlxtj2"));
    // A view without a current row answers -1. If the grid shows rows, the first one stands in, so
    // fresh totals come with a detail at once.
    int viewRow = grid->view()->currentIndex().row();
    if (viewRow < 0 && grid->visibleRowCount() > 0)
        viewRow = 0;
    // With no rows viewRow is still -1 and the old detail is cleared away. The upper bound catches
    // an index left over from a longer result.
    if (!stats.active() || viewRow < 0 || viewRow >= grid->visibleRowCount()) {
        rows.close();
        detail->refresh();
        caption->clear();
        return;
    }
    const QString group =
        stats.cellText(grid->sourceRow(viewRow), stats.fieldIndex(zone ? QStringLiteral("z_name") : QStringLiteral("khtype")));
    db::Params ps;
    const QString sql = groupDetailSql(zone, group, ps);
    openQuerySql(rows, sql, ps);
    if (rows.isEmpty())
        rows.close();
    detail->refresh();
    caption->setText(QStringLiteral("[") + group +
                     (zone ? QStringLiteral("]地区客户的详细消费") : QStringLiteral("]类型客户的详细消费")));
}

// Draws the chosen figure from the rows already in Q_ChartKh; it runs no query. Called by the
// figure box in both modes, it therefore leaves at once in table mode.
void TF_WlzwKh::drawFxChart(bool zone)
{
    if (!(zone ? rZoneChart : rTypeChart)->isChecked())
        return;
    QComboBox* shown = zone ? comZoneNr : comTypeNr;
    // The index follows the order of the items in buildFxTab: 1 is quantity, 2 is profit, and 0 or
    // no selection falls through to the total amount.
    const QString field = shown->currentIndex() == 1   ? QStringLiteral("xssl")
                          : shown->currentIndex() == 2 ? QStringLiteral("xslr")
                                                       : QStringLiteral("xsje");
    chart::ChartView* view = zone ? chartZone : chartType;
    view->setLeftAxisTitle(shown->currentText());
    // a figure the statistics list hides from the operator is not drawn either
    if (!(zone ? cxGridZone : cxGridType)->isColumnVisible(field)) {
        // The view is cleared so that the figure drawn before does not stay under the new axis
        // title.
        view->clear();
        return;
    }
    view->showSeries({chart::Kind::Bar, chart::Marks::Value}, q(QStringLiteral("Q_ChartKh")),
                     zone ? QStringLiteral("z_name") : QStringLiteral("khtype"), field);
}

// ---------------------------------------------------------------- churn

// Each customer's sales and returns are summed per customer code first, with the days
// since its latest row, so that the customer and its type are found once rather than for
// every row; a customer code held twice still counts each row twice, as the join row by
// row counted it.
QString TF_WlzwKh::churnSql(db::Params& ps) const
{
    // No period applies: the sums cover the customer's whole history under the binding. substr
    // cuts the time off, so days are whole numbers, and the smallest belongs to the latest row.
    // With a limit of 60, rows 90 and 10 days old give 10 and the customer is left out; a latest
    // row 75 days old is listed, one exactly 60 days old is not. A customer with no sale or return
    // has no row in x and does not appear.
    const QString sql =
        QStringLiteral("select k.kh_sn,k.kh_name,k.kh_lxr,k.kh_tele,coalesce(t.kt_name,k.kt_name) as kt_name,k.z_name,"
                       "sum(x.sl) as xssl,sum(x.zje) as xsje,sum(x.lr) as xslr from (select l.ghs_sn,sum(l.gl_sl) as sl,"
                       "sum(l.gl_zje) as zje,sum(l.gl_lr) as lr,min(julianday(:today)-julianday(substr(l.gl_kdrq,1,10))) "
                       "as days from jxc_goodslist l") +
        bindingJoin() + QStringLiteral(" where l.gl_flag in ('xs','xt')") +
        binding(QStringLiteral("d")) +
        QStringLiteral(" group by +l.ghs_sn) x cross join jxc_khxx k on k.kh_sn=x.ghs_sn "
                       "left join jxc_khtype t on t.kt_sn=k.kt_sn group by k.kh_sn having min(x.days)>:days "
                       "order by k.kh_sn");
    // The day limit is passed as a number. SQLite ranks numbers below text, so with a text the
    // test against min(x.days) could not come out true.
    ps = bindNamed(sql, {{QStringLiteral(":today"), ui::todayText()}, {QStringLiteral(":days"), tDays->value()}});
    return sql;
}

void TF_WlzwKh::btnLsTjClick()
{
    db::Params ps;
    const QString sql = churnSql(ps);
    openQuerySql(q(QStringLiteral("Q_Khlsfx")), sql, ps);
    // The grid is refreshed between the query and loadLsHistory, because the history is chosen by
    // the row the grid shows.
    cxGridLs1->refresh();
    loadLsHistory();
}

void TF_WlzwKh::loadLsHistory()
{
    db::DataSet& churn = q(QStringLiteral("Q_Khlsfx"));
    db::DataSet& history = q(QStringLiteral("Q_Khlsfx1"));
    int viewRow = cxGridLs1->view()->currentIndex().row();
    if (viewRow < 0 && cxGridLs1->visibleRowCount() > 0)
        viewRow = 0;
    if (!churn.active() || viewRow < 0 || viewRow >= cxGridLs1->visibleRowCount()) {
        history.close();
        cxGridLs2->refresh();
        labLs->clear();
        return;
    }
    const int row = cxGridLs1->sourceRow(viewRow);
    // Goods data come from jxc_goods where present and from the ledger line otherwise; the left
    // join keeps lines whose goods have no row there. A listed customer has no line newer than the
    // limit, so the days test drops no dated line as long as tDays is unchanged.
    const QString sql =
        QStringLiteral("select l.id,l.gl_djh,l.gl_kdrq,l.g_sn,coalesce(g.g_name,l.g_name) as g_name,"
                       "coalesce(g.dw_name,l.dw_name) as dw_name,coalesce(g.gg_name,l.gg_name) as gg_name,"
                       "coalesce(g.color_name,l.color_name) as color_name,l.gl_dj,l.gl_sl,l.gl_zje "
                       "from jxc_goodslist l left join jxc_goods g on g.g_sn=l.g_sn") +
        bindingJoin() + QStringLiteral(" where l.ghs_sn=:kh and l.gl_flag in ('xs','xt')") +
        binding(QStringLiteral("d")) +
        QStringLiteral(" and julianday(:today)-julianday(substr(l.gl_kdrq,1,10))>:days order by l.id desc");
    // The customer is identified by kh_sn, which churnSql selects although the grid above has no
    // column for it.
    const QList<QPair<QString, QVariant>> values{
        {QStringLiteral(":kh"), churn.cellText(row, churn.fieldIndex(QStringLiteral("kh_sn")))},
        {QStringLiteral(":today"), ui::todayText()},
        {QStringLiteral(":days"), tDays->value()}};
    openQuerySql(history, sql, bindNamed(sql, values));
    cxGridLs2->refresh();
    labLs->setText(QStringLiteral("客户：") + churn.cellText(row, churn.fieldIndex(QStringLiteral("kh_name"))) +
                   QStringLiteral(" 历史消费清单"));
}

// ---------------------------------------------------------------- print, export

void TF_WlzwKh::btn_PrinFxClick()
{
    if (!btn_Prin3->isEnabled())
        return;
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00"), number = QStringLiteral("0.##");
    const int sub = pcFx->currentIndex();
    if (sub == FxType || sub == FxZone) {
        const bool zone = sub == FxZone;
        db::DataSet& rows = q(zone ? QStringLiteral("Q_KhZone") : QStringLiteral("Q_Khlxtj"));
        // The table's data set may be unopened or older while the chart is shown, since chart runs
        // fill Q_ChartKh instead; so nothing is printed in that mode.
        if ((zone ? rZoneChart : rTypeChart)->isChecked() || !rows.active() || rows.isEmpty())
            return;
        // Both pages share one layout; just the first column's field and the pair of date boxes
        // differ.
        printList(QStringLiteral("按客户类型/地区统计"),
                  {{QStringLiteral("客户类型/地区"), zone ? QStringLiteral("z_name") : QStringLiteral("khtype"), 30},
                   {QStringLiteral("消费数量"), QStringLiteral("xssl"), 14, right, number, true},
                   {QStringLiteral("消费金额"), QStringLiteral("xsje"), 16, right, money, true},
                   {QStringLiteral("消费利润"), QStringLiteral("xslr"), 16, right, money, true}},
                  rows, QStringLiteral("统计日期：[date1]至[date2]"),
                  {{QStringLiteral("date1"), (zone ? tdate7 : tdate5)->text()},
                   {QStringLiteral("date2"), (zone ? tdate8 : tdate6)->text()}},
                  false, false);
        return;
    }
    db::DataSet& rows = q(QStringLiteral("Q_Khlsfx"));
    if (!rows.active() || rows.isEmpty())
        return;
    // The note repeats the day limit from tDays, so a limit of 60 prints as 最近60天 followed by the
    // rest of the sentence.
    printList(QStringLiteral("客户流失分析"),
              {{QStringLiteral("序号"), QString(), 6, QStringLiteral("center")},
               {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24},
               {QStringLiteral("联系人"), QStringLiteral("kh_lxr"), 10},
               {QStringLiteral("联系电话"), QStringLiteral("kh_tele"), 14},
               {QStringLiteral("客户类型"), QStringLiteral("kt_name"), 10},
               {QStringLiteral("所属地区"), QStringLiteral("z_name"), 10},
               {QStringLiteral("历史消费总数量"), QStringLiteral("xssl"), 12, right, number, true},
               {QStringLiteral("历史消费总额"), QStringLiteral("xsje"), 14, right, money, true},
               {QStringLiteral("历史利润总金额"), QStringLiteral("xslr"), 14, right, money, true}},
              rows, QStringLiteral("[note]        打印时间：[prinDate]"),
              {{QStringLiteral("note"), QStringLiteral("最近") + QString::number(tDays->value()) +
                                            QStringLiteral("天没有发生业务往来的客户信息清单")},
               {QStringLiteral("prinDate"),
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}},
              true, false);
}

// Exports the upper grid of the current page; the customers or ledger lines in the lower grid are
// not part of it.
void TF_WlzwKh::btn_ExportFxClick()
{
    const int sub = pcFx->currentIndex();
    exportGrid(sub == FxType ? cxGridType : sub == FxZone ? cxGridZone : cxGridLs1);
}
