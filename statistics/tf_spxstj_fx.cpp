/*
 * Analyses the goods item in the global selGSn as a table and as a line chart. Activation has
 * stats::fillSingleGoodsAnalysis write the figures and reads them back through Q_Tjfx for the
 * operator in loginAName. The chart tab has a day and a month mode; each presets its own bounds,
 * sums gl_sl from the ledger into its own dataset and draws it in the one shared chart. The caller
 * has to set selGSn before showing the window, since the fill and both chart queries read it when
 * they run. Closing empties the work table and closes the datasets.
 */
#include "statistics/tf_spxstj_fx.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listmech.h"
#include "foundation/lists/listparts.h"
#include "statistics/spxstj_fx_calc.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Spxstj_Fx* F_Spxstj_Fx = nullptr;

namespace {

using dmq::q;

QSpinBox* spin(QWidget* parent, const QString& name, int lo, int hi)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(lo, hi);
    return s;
}

// A month bound: the year and the month, padded to two digits.
QString monthBound(const QSpinBox* year, const QSpinBox* month)
{
    QString m = month->text();
    // The bounds are compared as text, so the zero matters: 2024 and 3 must give "2024-03",
    // because "2024-3" would sort after "2024-12".
    if (m.size() < 2)
        m.prepend(QLatin1Char('0'));
    return year->text() + QLatin1Char('-') + m;
}

} // namespace

TF_Spxstj_Fx::TF_Spxstj_Fx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxstj_Fx"));
    setWindowTitle(QStringLiteral("单品分析"));
    resize(820, 520);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("商品名称："), this));
    spmc = new QLabel(this);
    spmc->setObjectName(QStringLiteral("spmc"));
    head->addWidget(spmc, 1);
    lists::addExitButton(this, this, head);
    root->addLayout(head);

    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    // The captions tell what the work table's fields hold here, not their names: ts_dj is shown as
    // the year's total, ts_sl as the month's and ts_zje as the day's.
    cxGrid1 = lists::makeGrid(cxPage, QStringLiteral("cxGrid1"), q("Q_Tjfx"),
                              {lists::textCol(QStringLiteral("ts_note"), QStringLiteral("分析项目"), 220),
                               lists::qtyCol(QStringLiteral("ts_dj"), QStringLiteral("全年合计"), false),
                               lists::qtyCol(QStringLiteral("ts_sl"), QStringLiteral("当月合计"), false),
                               lists::qtyCol(QStringLiteral("ts_zje"), QStringLiteral("当日合计"), false)});
    cxPage->addTab(cxGrid1, QStringLiteral("表格显示"));

    auto* chartPage = new QWidget(cxPage);
    auto* chartLay = new QVBoxLayout(chartPage);
    auto* kinds = new QHBoxLayout;
    rRfx = new QRadioButton(QStringLiteral("按日分析"), chartPage);
    rRfx->setObjectName(QStringLiteral("rRfx"));
    rYfx = new QRadioButton(QStringLiteral("按月分析"), chartPage);
    rYfx->setObjectName(QStringLiteral("rYfx"));
    auto* group = new QButtonGroup(chartPage);
    group->addButton(rRfx);
    group->addButton(rYfx);
    rRfx->setChecked(true);
    kinds->addWidget(rRfx);
    kinds->addWidget(rYfx);

    RzPanel_Rfx = new QFrame(chartPage);
    RzPanel_Rfx->setObjectName(QStringLiteral("RzPanel_Rfx"));
    auto* day = new QHBoxLayout(RzPanel_Rfx);
    day->setContentsMargins(0, 0, 0, 0);
    day->addWidget(new QLabel(QStringLiteral("查询日期："), RzPanel_Rfx));
    tdate11 = new ui::DateEdit(RzPanel_Rfx);
    tdate11->setObjectName(QStringLiteral("tdate11"));
    tdate12 = new ui::DateEdit(RzPanel_Rfx);
    tdate12->setObjectName(QStringLiteral("tdate12"));
    day->addWidget(tdate11);
    day->addWidget(new QLabel(QStringLiteral("至"), RzPanel_Rfx));
    day->addWidget(tdate12);
    btnSearch1 = lists::addButton(this, RzPanel_Rfx, day, QStringLiteral("btnSearch1"), QStringLiteral("查询"),
                                  [this] { btnSearch1Click(); });
    kinds->addWidget(RzPanel_Rfx);

    RzPanel_Yfx = new QFrame(chartPage);
    RzPanel_Yfx->setObjectName(QStringLiteral("RzPanel_Yfx"));
    auto* month = new QHBoxLayout(RzPanel_Yfx);
    month->setContentsMargins(0, 0, 0, 0);
    month->addWidget(new QLabel(QStringLiteral("统计月份："), RzPanel_Yfx));
    // The range keeps the year at four digits, which the text comparison of the month bounds
    // relies on.
    nian1 = spin(RzPanel_Yfx, QStringLiteral("nian1"), 1900, 2100);
    yue1 = spin(RzPanel_Yfx, QStringLiteral("yue1"), 1, 12);
    nian2 = spin(RzPanel_Yfx, QStringLiteral("nian2"), 1900, 2100);
    yue2 = spin(RzPanel_Yfx, QStringLiteral("yue2"), 1, 12);
    month->addWidget(nian1);
    month->addWidget(new QLabel(QStringLiteral("年"), RzPanel_Yfx));
    month->addWidget(yue1);
    month->addWidget(new QLabel(QStringLiteral("月"), RzPanel_Yfx));
    month->addWidget(new QLabel(QStringLiteral("至"), RzPanel_Yfx));
    month->addWidget(nian2);
    month->addWidget(new QLabel(QStringLiteral("年"), RzPanel_Yfx));
    month->addWidget(yue2);
    month->addWidget(new QLabel(QStringLiteral("月"), RzPanel_Yfx));
    btnSearch2 = lists::addButton(this, RzPanel_Yfx, month, QStringLiteral("btnSearch2"), QStringLiteral("查询"),
                                  [this] { btnSearch2Click(); });
    // Matches rRfx being checked above; from here on rRfxClick and rYfxClick swap the two panels
    // so that one shows at a time.
    RzPanel_Yfx->hide();
    kinds->addWidget(RzPanel_Yfx);
    kinds->addStretch();
    chartLay->addLayout(kinds);
    DBChart_Tjh = new chart::ChartView(chartPage);
    DBChart_Tjh->setObjectName(QStringLiteral("DBChart_Tjh"));
    chartLay->addWidget(DBChart_Tjh, 1);
    cxPage->addTab(chartPage, QStringLiteral("图表显示"));
    root->addWidget(cxPage, 1);
    // clicked, unlike toggled, is not emitted by setChecked, so the handlers can check their own
    // button without being called again.
    connect(rRfx, &QRadioButton::clicked, this, [this] { run([this] { rRfxClick(); }); });
    connect(rYfx, &QRadioButton::clicked, this, [this] { run([this] { rYfxClick(); }); });
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
}

// Fills the table and returns to the table tab. Changing the index emits currentChanged at once,
// so m_init is set around it; otherwise cxPageChange would run a day query for a chart nobody is
// looking at.
void TF_Spxstj_Fx::formActivate()
{
    m_init = true;
    initFxValue();
    cxPage->setCurrentIndex(TablePage);
    m_init = false;
}

bool TF_Spxstj_Fx::formCloseQuery()
{
    // the work table is only scratch: a failure to empty it is shown, the window closes
    run([] { clearTempSpxf(); });
    // The datasets are fetched by name from the data module and outlive this window, so their rows
    // are dropped here; the grid is then refreshed to stop showing them.
    for (const char* name : {"Q_Tjfx", "Q_ChartDpfx1", "Q_ChartDpfx2"})
        q(name).close();
    cxGrid1->refresh();
    return true;
}

// The order is fixed: the fill writes the rows that the query then reads. The query is bound to
// loginAName, so that name decides whose rows are shown.
void TF_Spxstj_Fx::initFxValue()
{
    stats::fillSingleGoodsAnalysis(selGSn, QDate::currentDate());
    openQuerySql(q("Q_Tjfx"), stats::singleGoodsAnalysisSql(), {{QString(), loginAName}});
    cxGrid1->refresh();
}

void TF_Spxstj_Fx::showPage(Page page) { cxPage->setCurrentIndex(page); }

// Sums sales (xs) and returns (xt) per value of gl_kdrq within the two dates. A date without
// ledger rows yields no row, hence no zero value in the set. The chart is drawn last because it
// reads Q_ChartDpfx1.
void TF_Spxstj_Fx::btnSearch1Click()
{
    openQuerySql(q("Q_ChartDpfx1"),
                 QStringLiteral("select gl_kdrq,sum(gl_sl) as sl from jxc_goodslist where g_sn=? and "
                                "gl_flag in ('xs','xt') and gl_kdrq>=? and gl_kdrq<=? group by gl_kdrq order by gl_kdrq"),
                 {{QString(), selGSn}, {QString(), tdate11->text()}, {QString(), lists::endOfDay(tdate12->text())}});
    setRChartValue();
}

// Works like the day search but groups by the first seven characters of the date. The lower bound
// "2024-03" is a prefix of "2024-03-01" and so sorts before it, which takes in the whole first
// month; the upper bound is exclusive and comes from lists::keyRangeEnd of the last month.
void TF_Spxstj_Fx::btnSearch2Click()
{
    // The month of the date between the bounds, as a range over the date's own index.
    openQuerySql(q("Q_ChartDpfx2"),
                 QStringLiteral("select substr(gl_kdrq,1,7) as kdrq,sum(gl_sl) as sl from jxc_goodslist where g_sn=? and "
                                "gl_flag in ('xs','xt') and gl_kdrq>=? and gl_kdrq<? group by substr(gl_kdrq,1,7) "
                                "order by kdrq"),
                 {{QString(), selGSn},
                  {QString(), monthBound(nian1, yue1)},
                  {QString(), lists::keyRangeEnd(monthBound(nian2, yue2))}});
    setYChartValue();
}

namespace {
// Shared by both modes, which differ only in title, dataset and label field: each query names its
// sum sl. The chart is cleared first because both modes draw into the same view.
void drawLine(chart::ChartView* c, const QString& title, db::DataSet& rows, const QString& label)
{
    c->clear();
    c->setLegendVisible(false);
    c->setTitle(title);
    chart::Series s{chart::Kind::Line, chart::Marks::Value};
    s.lineWidth = 2;
    c->showSeries(s, rows, label, QStringLiteral("sl"));
}
} // namespace

void TF_Spxstj_Fx::setRChartValue() { drawLine(DBChart_Tjh, QStringLiteral("按日分析"), q("Q_ChartDpfx1"), QStringLiteral("gl_kdrq")); }

void TF_Spxstj_Fx::setYChartValue() { drawLine(DBChart_Tjh, QStringLiteral("按月分析"), q("Q_ChartDpfx2"), QStringLiteral("kdrq")); }

// Presets the first of the current month up to today, for example 2024-03-01 to 2024-03-15 on 15
// March, and overwrites dates entered earlier. The dates go in before the search, which reads them
// from the boxes. The button is checked explicitly because cxPageChange calls this without a
// click.
void TF_Spxstj_Fx::rRfxClick()
{
    RzPanel_Rfx->show();
    RzPanel_Yfx->hide();
    const QDate today = QDate::currentDate();
    tdate11->setDate(QDate(today.year(), today.month(), 1));
    tdate12->setDate(today);
    rRfx->setChecked(true);
    btnSearch1Click();
}

// Presets January to December of the current year, months still to come included, then searches
// with those values.
void TF_Spxstj_Fx::rYfxClick()
{
    RzPanel_Yfx->show();
    RzPanel_Rfx->hide();
    const int year = QDate::currentDate().year();
    nian1->setValue(year);
    nian2->setValue(year);
    yue1->setValue(1);
    yue2->setValue(12);
    rYfx->setChecked(true);
    btnSearch2Click();
}

// Runs on a switch to either tab, so the chart starts again in day mode with the default dates,
// whichever mode was shown before.
void TF_Spxstj_Fx::cxPageChange()
{
    if (!m_init)
        rRfxClick();
}
