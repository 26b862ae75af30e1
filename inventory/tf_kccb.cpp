/*
 * Reports stock cost, purchases and sales month by month, as a table or as a bar chart. currentSql
 * turns the month boxes and the warehouse into one query through searchSql, and btnCxClick runs it
 * for the tab that is showing, each tab having its own data set. Switching tabs searches again, so
 * the new tab follows the present filters. formActivate sets the defaults, loads the table and
 * then decides which columns the operator sees; drawChart depends on that decision.
 */
#include "inventory/tf_kccb.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "inventory/stockquery_common.h"
#include "inventory/stockwin_common.h"
#include "platform/chart/chart.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Kccb* F_Kccb = nullptr;

namespace {

// Table and chart keep separate results, so drawing the chart leaves the rows for printing and
// export untouched.
db::DataSet& qTable() { return DM().Q(QStringLiteral("Q_Kcjs")); }
db::DataSet& qChart() { return DM().Q(QStringLiteral("Q_Kccbtj")); }

QSpinBox* spin(QWidget* parent, const char* name, int lo, int hi)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(lo, hi);
    return s;
}

// The month's ledger rows of the given kinds, summed per month. The months "yyyy-MM" are
// a range on the bare date column, which its index serves: for texts (gl_kdrq is a
// varchar) substr(x.gl_kdrq,1,7)>=:m1 is x.gl_kdrq>=:m1, and substr(x.gl_kdrq,1,7)<=:m2
// is x.gl_kdrq<prefixBound(:m2). Months of another length keep the substr form.
QString ledgerSums(const QString& kinds, const QString& prefix, bool withProfit, const QString& ckCondition, bool byIndex)
{
    // The prefix names the result columns: "cg" gives cgsl, cgje3, cgtaxje3 and cgje. Two of these
    // subqueries are joined in searchSql, where the prefix tells their sums apart.
    QString sql = QStringLiteral("select substr(x.gl_kdrq,1,7) as yf,round(sum(x.gl_sl),6) as %1sl,"
                                 "round(sum(x.gl_je),6) as %1je3,round(sum(x.gl_taxje),6) as %1taxje3,"
                                 "round(sum(x.gl_zje),6) as %1je")
                      .arg(prefix);
    // These two names are fixed and ignore the prefix, so only one subquery of a statement should
    // ask for profit; searchSql does so for sales.
    if (withProfit)
        sql += QStringLiteral(",round(sum(x.gl_lr),6) as xslr,round(sum(x.gl_zcb),6) as xscb");
    // kinds goes into the text as it is and must arrive as a quoted, comma-separated list. The
    // inner join drops ledger rows whose warehouse is not in jxc_ckxx, just as the stock part of
    // searchSql does.
    return sql + QStringLiteral(" from jxc_goodslist x join jxc_ckxx k on x.ck_sn=k.ck_sn where x.gl_flag in (") + kinds +
           (byIndex ? QStringLiteral(") and x.gl_kdrq>=:m1 and x.gl_kdrq<:m2x")
                   : QStringLiteral(") and substr(x.gl_kdrq,1,7)>=:m1 and substr(x.gl_kdrq,1,7)<=:m2")) +
           ckCondition +
           QStringLiteral(" group by substr(x.gl_kdrq,1,7)");
}

} // namespace

// The month is padded to two digits, so 2024 and 3 give "2024-03". The queries compare months as
// text, and only with the padding does "2024-03" sort before "2024-10"; "2024-3" would come after
// it.
QString TF_Kccb::monthText(int year, int month)
{
    return QString::number(year) + QLatin1Char('-') + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

// Joins three monthly results: stock from jxc_kcjs, purchases and sales from the ledger. The stock
// part leads, so a month without a jxc_kcjs row does not appear even if it has sales, while a
// month without purchases or sales appears with nulls in those columns.
QString TF_Kccb::searchSql(const QString& month1, const QString& month2, const QString& ck, const QString& ckName,
                           db::Params& ps)
{
    ps = {{QStringLiteral("m1"), month1}, {QStringLiteral("m2"), month2}, {QStringLiteral("ckname"), ckName}};
    // Seven characters is the length of "yyyy-MM". For an end month of "2024-03" the bound m2x
    // lies after each date that begins so, which keeps "2024-03-31" inside the range. m1 and m2
    // are needed in either form, because the stock part compares js_rq with them directly.
    const bool byIndex = month1.size() == 7 && month2.size() == 7;
    if (byIndex)
        ps.append({QStringLiteral("m2x"), prefixBound(month2)});
    if (!ck.isEmpty())
        ps.append({QStringLiteral("ck"), ck});
    // Gives the warehouse condition for one table alias, or nothing when ck is empty. It has to go
    // into all three subqueries; left out of one, that part would sum every warehouse beside the
    // figures of a single one.
    const auto inCk = [&ck](const char* alias) {
        return ck.isEmpty() ? QString() : QStringLiteral(" and %1.ck_sn=:ck").arg(QLatin1String(alias));
    };
    return QStringLiteral("select m.js_rq,:ckname as ckname,m.sl,m.zje,c.cgsl,c.cgje3,c.cgtaxje3,c.cgje,"
                          "s.xssl,s.xsje3,s.xstaxje3,s.xsje,s.xslr,s.xscb from "
                          "(select j.js_rq,round(sum(j.js_sl),6) as sl,round(sum(j.js_zje),2) as zje from jxc_kcjs j "
                          "join jxc_ckxx k on j.ck_sn=k.ck_sn where j.js_rq>=:m1 and j.js_rq<=:m2") +
           inCk("j") + QStringLiteral(" group by j.js_rq) m left join (") +
           ledgerSums(QStringLiteral("'cj','ct'"), QStringLiteral("cg"), false, inCk("x"), byIndex) +
           QStringLiteral(") c on c.yf=m.js_rq left join (") +
           ledgerSums(QStringLiteral("'xs','xt'"), QStringLiteral("xs"), true, inCk("x"), byIndex) +
           QStringLiteral(") s on s.yf=m.js_rq order by m.js_rq desc");
}

TF_Kccb::TF_Kccb(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccb"));
    setWindowTitle(QStringLiteral("库存成本统计"));
    resize(1100, 620);
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    // The range keeps the year at four digits, so monthText gives seven characters and searches
    // from this form use the indexed date range.
    nian1 = spin(this, "nian1", 1900, 2100);
    yue1 = spin(this, "yue1", 1, 12);
    nian2 = spin(this, "nian2", 1900, 2100);
    yue2 = spin(this, "yue2", 1, 12);
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk->setMinimumWidth(120);
    auto* btnCx = stockwin::namedButton(QStringLiteral("查询(F2)"), "btnCx", this);
    btnPrint = stockwin::namedButton(QStringLiteral("打印"), "btnPrint", this);
    auto* btnExport = stockwin::namedButton(QStringLiteral("导出"), "btnExport", this);
    auto* btnExit = stockwin::namedButton(QStringLiteral("退出"), "btnExit", this);
    bar->addWidget(new QLabel(QStringLiteral("统计月份："), this));
    bar->addWidget(nian1);
    bar->addWidget(new QLabel(QStringLiteral("年"), this));
    bar->addWidget(yue1);
    bar->addWidget(new QLabel(QStringLiteral("月 至"), this));
    bar->addWidget(nian2);
    bar->addWidget(new QLabel(QStringLiteral("年"), this));
    bar->addWidget(yue2);
    bar->addWidget(new QLabel(QStringLiteral("月"), this));
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("仓库："), this));
    bar->addWidget(comCk);
    bar->addWidget(btnCx);
    bar->addStretch();
    bar->addWidget(btnPrint);
    bar->addWidget(btnExport);
    bar->addWidget(btnExit);
    root->addLayout(bar);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    grid = new ui::DataGrid(tabs);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setDataSet(&qTable());
    ui::ColumnSpec month = stockquery::textColumn(QStringLiteral("js_rq"), QStringLiteral("结算月份"), 80);
    month.summary = ui::Summary::Count;
    const QString qf = QStringLiteral("0.##");
    const QString mf = QStringLiteral("0.00");
    grid->setColumns({month, stockquery::textColumn(QStringLiteral("ckname"), QStringLiteral("仓库名称"), 100),
                      stockquery::numColumn(QStringLiteral("sl"), QStringLiteral("库存数量"), qf),
                      stockquery::numColumn(QStringLiteral("zje"), QStringLiteral("库存总成本"), mf),
                      stockquery::numColumn(QStringLiteral("cgsl"), QStringLiteral("进货数量"), qf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("cgje3"), QStringLiteral("进货金额"), mf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("cgtaxje3"), QStringLiteral("进货税额"), mf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("cgje"), QStringLiteral("进货总金额"), mf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("xssl"), QStringLiteral("销售数量"), qf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("xsje3"), QStringLiteral("销售金额"), mf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("xstaxje3"), QStringLiteral("销售税额"), mf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("xsje"), QStringLiteral("销售总金额"), mf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("xslr"), QStringLiteral("销售利润"), mf, ui::Summary::Sum)});
    tabs->addTab(grid, QStringLiteral("表格显示"));
    chartView = new chart::ChartView(tabs);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setTitle(QStringLiteral("库存成本统计"));
    chartView->setLegendVisible(false);
    tabs->addTab(chartView, QStringLiteral("图形显示"));
    root->addWidget(tabs, 1);

    connect(btnCx, &QPushButton::clicked, this, [this] { run([this] { btnCxClick(); }); });
    // Connected after both tabs are added: QTabWidget emits currentChanged for the first tab it
    // receives, which would otherwise start a search before the form is filled.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { run([this] { btnCxClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { run([this] { btnPrintClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F2, [this] { btnCxClick(); });
}

void TF_Kccb::formActivate()
{
    const int year = QDate::currentDate().year();
    nian1->setValue(year);
    nian2->setValue(year);
    yue1->setValue(1);
    yue2->setValue(12);
    stockquery::fillWarehouses(*comCk, QStringLiteral("所有仓库"));
    {
        // Returning from the chart tab would emit currentChanged and search once more, just before
        // the explicit search below.
        QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(0);
    }
    btnCxClick();
    for (const char* f : {"zje", "cgsl", "cgje", "xslr", "cgje3", "cgtaxje3"})
        grid->setColumnVisible(QString::fromLatin1(f), qxShowCbj);
    btnPrint->setEnabled(qxShowCbj);
    // Amounts before tax and the tax are worth showing only with tax-inclusive prices.
    const bool hs = isParaTrue(csHs);
    for (const char* f : {"cgje3", "cgtaxje3", "xsje3", "xstaxje3"})
        grid->setColumnVisible(QString::fromLatin1(f), hs);
}

// Builds the query from the boxes as they stand now, for the table, the chart and the printout
// alike. No selection counts as all warehouses. The decision rests on the displayed text, so it
// must equal the caption that formActivate gives to fillWarehouses.
QString TF_Kccb::currentSql(db::Params& ps) const
{
    const QString all = QStringLiteral("所有仓库");
    const QString ckName = comCk->currentIndex() < 0 ? all : comCk->currentText();
    const QString ck = ckName == all ? QString() : comCk->currentSn();
    return searchSql(monthText(nian1->value(), yue1->value()), monthText(nian2->value(), yue2->value()), ck, ckName, ps);
}

void TF_Kccb::btnCxClick()
{
    db::Params ps;
    const QString sql = currentSql(ps);
    // Index 1 is the chart tab, following the order of the addTab calls. The data must be open
    // before drawChart reads it.
    if (tabs->currentIndex() == 1) {
        openQuerySql(qChart(), sql, ps);
        drawChart();
    } else {
        openQuerySql(qTable(), sql, ps);
        grid->refresh();
    }
}

void TF_Kccb::drawChart()
{
    chartView->setLegendVisible(false);
    chartView->setLeftAxisTitle(comCk->currentText() + QStringLiteral("库存成本"));
    // The stock's cost the table hides from an operator who may not see costs is not drawn either.
    if (!grid->isColumnVisible(QStringLiteral("zje"))) {
        // Clearing matters here, as a chart drawn earlier would otherwise stay on screen.
        chartView->clear();
        return;
    }
    // One bar per month, each in its own colour, marked with its value.
    chartView->showSeries({chart::Kind::Bar, chart::Marks::Value}, qChart(), QStringLiteral("js_rq"),
                          QStringLiteral("zje"));
}

void TF_Kccb::btnPrintClick()
{
    // The table's data, whichever tab is showing.
    if (!qTable().active()) {
        db::Params ps;
        const QString sql = currentSql(ps);
        openQuerySql(qTable(), sql, ps);
    }
    // The layout and the data meet through this name, so makeListLayout and setDataSet must
    // receive the same one.
    const QString set = QStringLiteral("Q_Kcjs");
    const QString qf = QStringLiteral("0.##");
    const QString mf = QStringLiteral("0.00");
    const QString right = QStringLiteral("right");
    report::Report rep;
    rep.setTemplate(report::makeListLayout(
        QStringLiteral("库存成本统计"),
        {{QStringLiteral("结算月份"), QStringLiteral("js_rq"), 12, QStringLiteral("left"), QString(), false},
         {QStringLiteral("仓库名称"), QStringLiteral("ckname"), 14, QStringLiteral("left"), QString(), false},
         {QStringLiteral("库存数量"), QStringLiteral("sl"), 10, right, qf, true},
         {QStringLiteral("库存总金额"), QStringLiteral("zje"), 12, right, mf, true},
         {QStringLiteral("进货数量"), QStringLiteral("cgsl"), 10, right, qf, true},
         {QStringLiteral("进货总金额"), QStringLiteral("cgje"), 12, right, mf, true},
         {QStringLiteral("销售数量"), QStringLiteral("xssl"), 10, right, qf, true},
         {QStringLiteral("销售总金额"), QStringLiteral("xsje"), 12, right, mf, true},
         {QStringLiteral("销售利润"), QStringLiteral("xslr"), 12, right, mf, true}},
        set, true, QStringLiteral("统计月份：[date1] 至 [date2]")));
    // Formats a month for the heading: 2024 and 3 become "2024年 03月".
    auto ym = [](int y, int m) {
        return QString::number(y) + QStringLiteral("年 ") + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) +
               QStringLiteral("月");
    };
    // Report variables are plain values here, printed as typed.
    rep.setVariable(QStringLiteral("date1"), ym(nian1->value(), yue1->value()));
    rep.setVariable(QStringLiteral("date2"), ym(nian2->value(), yue2->value()));
    rep.setDataSet(set, &qTable());
    rep.showPreview(this);
}

void TF_Kccb::btnExportClick()
{
    // With a closed or empty table the button does nothing. The chart tab does not matter here:
    // what is exported is the table.
    if (qTable().active() && qTable().recordCount() > 0)
        grid->exportToExcel();
}
