// The day chart of the sales document query: its controls, the drawing, and the
// chart of one goods chosen in the goods panel.
#include "sales/tf_xsdjcx.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lists/listmech.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using dmq::q;

} // namespace

// Builds the chart page and draws daily sales figures, for the whole period or for one chosen
// goods. Both cases fill the same dataset, Q_ChartXsdjcs, with the same field names, and
// setChartValue draws whatever it holds, so changing the figure or the series kind needs no new
// query. The goods panel opens its list on demand, filters it by the goods box and, once
// confirmed, replaces the period's figures with those of the goods. The controls get their
// starting state before the signals are connected, so building the page draws nothing.
void TF_Xsdjcx::buildChart()
{
    RzPanel_Chart = new QFrame(this);
    RzPanel_Chart->setObjectName(QStringLiteral("RzPanel_Chart"));
    auto* lay = new QVBoxLayout(RzPanel_Chart);
    lay->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("显示内容："), RzPanel_Chart));
    comXsnr = new QComboBox(RzPanel_Chart);
    comXsnr->setObjectName(QStringLiteral("comXsnr"));
    comXsnr->addItems({QStringLiteral("销售总金额"), QStringLiteral("销售总数量"), QStringLiteral("销售总利润")});
    bar->addWidget(comXsnr);
    rBar = new QRadioButton(QStringLiteral("以柱形图显示"), RzPanel_Chart);
    rBar->setObjectName(QStringLiteral("rBar"));
    rLine = new QRadioButton(QStringLiteral("以曲线图显示"), RzPanel_Chart);
    rLine->setObjectName(QStringLiteral("rLine"));
    auto* kinds = new QButtonGroup(RzPanel_Chart);
    kinds->addButton(rBar);
    kinds->addButton(rLine);
    rBar->setChecked(true);
    bar->addWidget(rBar);
    bar->addWidget(rLine);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("统计商品："), RzPanel_Chart));
    tgoods = new QLineEdit(RzPanel_Chart);
    tgoods->setObjectName(QStringLiteral("tgoods"));
    ui::installCharFilter(tgoods);
    // Releasing a key in the goods box filters the goods panel; Esc and F5 are the
    // panel's own keys, whose release must not show it again.
    lists::onKeyUp(tgoods, [this] { run([this] { tgoodsKeyUp(); }); });
    bar->addWidget(tgoods);
    btnGoods = new QPushButton(QStringLiteral("..."), RzPanel_Chart);
    btnGoods->setObjectName(QStringLiteral("btnGoods"));
    btnGoods->setAutoDefault(false);
    btnGoods->setFixedWidth(32);
    bar->addWidget(btnGoods);
    bar->addStretch();
    lay->addLayout(bar);

    RzPanel_Goods = new QFrame(RzPanel_Chart);
    RzPanel_Goods->setObjectName(QStringLiteral("RzPanel_Goods"));
    RzPanel_Goods->setFrameShape(QFrame::StyledPanel);
    auto* gp = new QVBoxLayout(RzPanel_Goods);
    cxGridGoods = new ui::DataGrid(RzPanel_Goods);
    cxGridGoods->setObjectName(QStringLiteral("cxGridGoods"));
    cxGridGoods->setColumns({{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                             {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 180},
                             {QStringLiteral("g_jm"), QStringLiteral("简码")},
                             {QStringLiteral("dw_name"), QStringLiteral("单位")},
                             {QStringLiteral("gg_name"), QStringLiteral("作者")},
                             {QStringLiteral("color_name"), QStringLiteral("出版商")},
                             {QStringLiteral("gc_name"), QStringLiteral("商品类别")}});
    cxGridGoods->setDataSet(&q("Q_GoodsCX"));
    gp->addWidget(cxGridGoods);
    auto* gbar = new QHBoxLayout;
    gbar->addStretch();
    btnGoodsOK = new QPushButton(QStringLiteral("确定(F5)"), RzPanel_Goods);
    btnGoodsOK->setObjectName(QStringLiteral("btnGoodsOK"));
    btnGoodsExit = new QPushButton(QStringLiteral("退出(Esc)"), RzPanel_Goods);
    btnGoodsExit->setObjectName(QStringLiteral("btnGoodsExit"));
    for (QPushButton* b : {btnGoodsOK, btnGoodsExit}) {
        b->setAutoDefault(false);
        gbar->addWidget(b);
    }
    gp->addLayout(gbar);
    RzPanel_Goods->setMinimumHeight(220);
    RzPanel_Goods->hide();
    cxGridGoods->steerFrom(tgoods);
    lay->addWidget(RzPanel_Goods);

    chartView = new chart::ChartView(RzPanel_Chart);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setLegendVisible(false);
    lay->addWidget(chartView, 1);

    auto redraw = [this] { run([this] { setChartValue(); }); };
    connect(comXsnr, &QComboBox::currentIndexChanged, this, redraw);
    connect(rBar, &QRadioButton::toggled, this, redraw);
    connect(btnGoods, &QPushButton::clicked, this, [this] { run([this] { btnGoodsClick(); }); });
    connect(btnGoodsOK, &QPushButton::clicked, this, [this] { run([this] { btnGoodsOKClick(); }); });
    connect(btnGoodsExit, &QPushButton::clicked, this, [this] { run([this] { btnGoodsExitClick(); }); });
    connect(cxGridGoods, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnGoodsOKClick(); }); });
    addExtraPanel(RzPanel_Chart);
}

void TF_Xsdjcx::setChartValue()
{
    const QString shown = comXsnr->currentText();
    // Matches the combo's text, so these literals must stay equal to the items in buildChart. Any
    // other text, a blank box included, falls through to the quantity xssl.
    const QString field = shown == QStringLiteral("销售总金额")   ? QStringLiteral("xsje")
                          : shown == QStringLiteral("销售总利润") ? QStringLiteral("xslr")
                                                                  : QStringLiteral("xssl");
    chartView->setLegendVisible(false);
    chartView->setLeftAxisTitle(shown);
    // The day's amounts and profit are the ledger rows' sums: drawn only where the ledger
    // list shows the operator that column.
    const QString column = field == QLatin1String("xsje")   ? QStringLiteral("gl_zje")
                           : field == QLatin1String("xslr") ? QStringLiteral("gl_lr")
                                                            : QString();
    // Quantity has an empty column name and skips this test. For the others the chart is cleared,
    // since leaving the former drawing would show figures under the wrong title.
    if (!column.isEmpty() && !cxGrid5View->isColumnVisible(column)) {
        chartView->clear();
        return;
    }
    chart::Series series;
    if (rBar->isChecked()) {
        series.kind = chart::Kind::Bar;   // each bar its own colour, its value inside its end
    } else {
        series.kind = chart::Kind::Line;
        series.marks = chart::Marks::None;
        series.colourEach = false;
    }
    // The label and value fields are aliases that chartSql and the statement in btnGoodsOKClick
    // both provide; a new figure has to be added to both.
    chartView->showSeries(series, q("Q_ChartXsdjcs"), QStringLiteral("ls_xsrq"), field);
}

QList<QPair<QString, double>> TF_Xsdjcx::chartValues() const
{
    // Read from the points of the chart view and not from the dataset, so the result reflects what
    // is drawn, including a chart withheld for want of a right.
    QList<QPair<QString, double>> out;
    for (const chart::Point& p : chartView->points())
        out.append({p.label, p.value});
    return out;
}

void TF_Xsdjcx::tgoodsKeyUp()
{
    // Comes first because it opens the goods list if needed and shows the panel; the filter below
    // needs the dataset active to look up its fields.
    btnGoodsClick();
    const QString key = tgoods->text().trimmed().toUpper();
    db::DataSet* ds = &q("Q_GoodsCX");
    if (key.isEmpty() || !ds->active()) {
        // An empty filter shows all goods again, so clearing the box undoes the search.
        cxGridGoods->setRowFilter({});
        return;
    }
    // The grid keeps this function and calls it after the method has returned, so the key and the
    // dataset pointer are captured by value. One match among the short code, the name and the
    // number is enough: the key AB finds a g_jm of XABY.
    cxGridGoods->setRowFilter([ds, key](int row) {
        for (const char* f : {"g_jm", "g_name", "g_sn"}) {
            // A field the dataset lacks gives a negative index and is passed over.
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void TF_Xsdjcx::btnGoodsClick()
{
    // The list is read once and reused while it stays open, so typing in the goods box does not
    // query at every key. Goods with g_jy null or 0 are listed, others are left out.
    if (!q("Q_GoodsCX").active()) {
        openQuerySql(q("Q_GoodsCX"), QStringLiteral("select a.*,b.gc_name from jxc_goods a left join jxc_goodsclass b "
                                                    "on a.gc_sn=b.gc_sn where coalesce(a.g_jy,0)=0 order by a.id"));
        cxGridGoods->refresh();
    }
    RzPanel_Goods->show();
}

void TF_Xsdjcx::btnGoodsExitClick() { RzPanel_Goods->hide(); }

// Charts one goods from slip lines alone, so returns, which chartSql counts, are not in it, and
// neither is the search key applied. The distinct header rows keep a repeated header from doubling
// the sums. Profit here is the line total less quantity times g_jj: 3 pieces sold for 90 with a
// g_jj of 20 give 30.
void TF_Xsdjcx::btnGoodsOKClick()
{
    db::DataSet& goods = q("Q_GoodsCX");
    // With no goods shown there is nothing to choose, so the panel stays open and the chart is
    // left alone.
    if (!goods.active() || cxGridGoods->visibleRowCount() == 0)
        return;
    // A row the filter hides is not the one chosen: the first row shown is.
    bool shown = false;
    for (int r = 0; r < cxGridGoods->visibleRowCount() && !shown; ++r)
        shown = cxGridGoods->sourceRow(r) == goods.currentRow();
    // Source rows count from 0 and record numbers from 1. If the filter shows source rows 4 and 7
    // while the current row is 2, the record moves to 5.
    if (!shown)
        goods.setRecNo(cxGridGoods->sourceRow(0) + 1);
    const QString gSn = goods.fieldByName(QStringLiteral("g_sn")).asString();
    // Setting the text from code releases no key, so tgoodsKeyUp does not run and the panel stays
    // hidden.
    tgoods->setText(goods.fieldByName(QStringLiteral("g_name")).asString());
    RzPanel_Goods->hide();

    // What the slips asked of the goods, pending ones too, day by day of the slips.
    QString sql = QStringLiteral("select h.ls_xsrq,sum(l.ls_sl) as xssl,sum(l.ls_zje) as xsje,"
                                 "sum(l.ls_zje-l.ls_sl*coalesce(g.g_jj,0)) as xslr from jxc_lsxssp l "
                                 "join (select distinct gl_djh,ls_xsrq,ck_sn from jxc_lsxsd) h on l.gl_djh=h.gl_djh "
                                 "left join jxc_goods g on l.g_sn=g.g_sn left join jxc_ckxx e on h.ck_sn=e.ck_sn "
                                 "where l.g_sn=:g and h.ls_xsrq>=:d1 and h.ls_xsrq<=:d2") +
                  bindingCondition(QStringLiteral("e")) + QStringLiteral(" group by h.ls_xsrq order by h.ls_xsrq");
    db::Params ps{{QStringLiteral(":g"), gSn}, {QStringLiteral(":d1"), tdate1->text()}, {QStringLiteral(":d2"), tdate2->text()}};
    // The parameter is bound only when bindingCondition has put :asn into the statement, so the
    // values match the placeholders.
    if (sql.contains(QLatin1String(":asn")))
        ps.append({QStringLiteral(":asn"), loginASn});
    // Overwrites the period's figures; they come back when openExtraView runs its statement again,
    // which also clears the goods box.
    openQuerySql(q("Q_ChartXsdjcs"), sql, ps);
    // Called directly because new rows change neither the combo nor the series kind, so no signal
    // would redraw the chart.
    setChartValue();
}
