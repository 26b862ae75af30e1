/*
 * Shows the business of a period on three pages: an overview of single figures, and a day and a
 * month page that each offer a list or a bar chart. An overview search stores its result in
 * m_figures and writes it to labels looked up by name; on the other pages a search refills one
 * data set that grid and chart share. Turning to the day or month page resets its period and
 * searches at once. Column visibility, set from the cost right and the tax setting, also decides
 * what the charts may draw.
 */
#include "statistics/tf_yyfx.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listparts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Yyfx* F_Yyfx = nullptr;

namespace {

using dmq::q;

// The overview's figure texts: counts as integers, quantities in their shortest form,
// amounts to the cent in their shortest form with "元", totals and money with two
// decimals.
QString plain(double v) { return db::numberToText(v == 0 ? 0 : v); }
// A result equal to zero is replaced by a plain 0, because a negative zero would print with its
// sign: -0.004 gives "0.00" and not "-0.00".
QString fixed2(double v)
{
    const double r = db::roundHalfAway(v, 2);
    return QString::number(r == 0 ? 0 : r, 'f', 2);
}
// Rounding comes first, so 12.504 reads "12.5元" here, where fixed2 gives "12.50".
QString yuan(double v) { return plain(db::roundHalfAway(v, 2)) + QStringLiteral("元"); }

// One box of the overview. The figure names are the keys under which buildOverview files the
// labels, and showFigures and applySettings look them up by the same spelling. The list must not
// be empty, since the heading takes its object name from the first figure.
struct Block {
    TF_Yyfx::Link link;
    const char* caption;
    // pairs of figure name and caption
    QList<std::pair<const char*, const char*>> figures;
};

// Built at the first call and kept for the life of the program. The order of the blocks is their
// order on screen, left to right and then down. Captions are narrow UTF-8 strings and are
// converted with fromUtf8 where they are shown.
const QList<Block>& blocks()
{
    static const QList<Block> b = {
        {TF_Yyfx::LinkCg, "采购情况",
         {{"cgds", "采购单数："}, {"cgsl", "采购数量："}, {"cgje", "采购金额："}, {"cgthds", "退货单数："},
          {"cgthsl", "退货数量："}, {"cgthje", "退货金额："}, {"cgzsl", "合计 总数量："}, {"cgzje", "总金额："}}},
        {TF_Yyfx::LinkXs, "销售情况",
         {{"xsds", "销售单数："}, {"xssl", "销售数量："}, {"xsje", "销售金额："}, {"xsthds", "退货单数："},
          {"xsthsl", "退货数量："}, {"xsthje", "退货金额："}, {"xszsl", "合计 总数量："}, {"xszje", "总金额："}}},
        {TF_Yyfx::LinkDb, "库存调拨情况", {{"djzs", "单据总数："}, {"dczl", "调出总量："}, {"drzl", "调入总量："}}},
        {TF_Yyfx::LinkBsby, "报损报溢情况",
         {{"bsds", "报损单数："}, {"bssl", "报损数量："}, {"bsje", "报损金额："}, {"byds", "报溢单数："},
          {"bysl", "报溢数量："}, {"byje", "报溢金额："}}},
        {TF_Yyfx::LinkKc, "库存状况", {{"kczl", "库存总量："}, {"kczj", "库存总价："}}},
        {TF_Yyfx::LinkFk, "付款收款情况",
         {{"ghsds", "向供货商付款单数："}, {"yfghs", "应付供货商："}, {"sfghs", "实付供货商："},
          {"khds", "向客户收款单数："}, {"yskh", "应收客户："}, {"sskh", "实收客户："}}},
        {TF_Yyfx::LinkCw, "财务分析", {{"xscb", "销售成本："}, {"xslr", "销售利润："}, {"xsmll", "销售毛利率："}}},
    };
    return b;
}

// The window each link opens.
QString linkWindow(TF_Yyfx::Link l)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points out
    // a new Link without a window. Such a value would reach the last return and yield an empty
    // name.
    switch (l) {
    case TF_Yyfx::LinkCg: return QStringLiteral("TF_Spcgtj");
    case TF_Yyfx::LinkXs: return QStringLiteral("TF_Spxstj");
    case TF_Yyfx::LinkDb: return QStringLiteral("TF_Kcdb");
    case TF_Yyfx::LinkBsby: return QStringLiteral("TF_Bsby");
    case TF_Yyfx::LinkKc: return QStringLiteral("TF_Kccx");
    case TF_Yyfx::LinkFk: return QStringLiteral("TF_Cwbb");
    case TF_Yyfx::LinkCw: return QStringLiteral("TF_Spxsph");
    }
    return {};
}

QRadioButton* radio(QWidget* parent, QBoxLayout* row, const QString& name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    row->addWidget(r);
    return r;
}

// drawChart chooses its field by comparing these texts, so an entry renamed here has to be renamed
// there too. A text it does not recognise is drawn as the sales amount.
QComboBox* contentBox(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems({QStringLiteral("销售金额"), QStringLiteral("销售数量"), QStringLiteral("销售利润")});
    return c;
}

// The chart panel of the day and month pages: what the chart shows over the chart,
// added to the page hidden.
QWidget* chartPanel(QWidget* page, QBoxLayout* lay, const QString& name, const QString& caption, QComboBox** content,
                    const QString& contentName, chart::ChartView** chartView, const QString& chartName,
                    const QString& title)
{
    // The combo and the chart are handed back through content and chartView, the addresses of the
    // caller's members; both are set on return, so the caller can connect to them straight away.
    auto* panel = new QWidget(page);
    panel->setObjectName(name);
    auto* cl = new QVBoxLayout(panel);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* nr = new QHBoxLayout;
    nr->addWidget(new QLabel(caption, panel));
    *content = contentBox(panel, contentName);
    nr->addWidget(*content);
    nr->addStretch();
    cl->addLayout(nr);
    *chartView = new chart::ChartView(panel);
    (*chartView)->setObjectName(chartName);
    (*chartView)->setTitle(title);
    cl->addWidget(*chartView, 1);
    // The pages start with the table checked; the chart buttons show this panel in its place.
    panel->hide();
    lay->addWidget(panel, 1);
    return panel;
}

} // namespace

TF_Yyfx::TF_Yyfx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Yyfx"));
    setWindowTitle(QStringLiteral("营业分析"));
    resize(1100, 700);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    // page() casts the tab index to Page and showPage does the reverse, so the order of these
    // three calls has to agree with the values of that enum.
    cxPage->addTab(buildOverview(), QStringLiteral("综合分析"));
    cxPage->addTab(buildDayPage(), QStringLiteral("按日分析"));
    cxPage->addTab(buildMonthPage(), QStringLiteral("按月分析"));
    root->addWidget(cxPage);

    // Connected after the pages are built, since adding the first tab already changes the current
    // index and cxPageChange works on widgets of the later pages.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    // F2 starts the search of whichever page is in front, as the F2 button on that page does.
    bindKey(Qt::Key_F2, [this] {
        run([this] {
            switch (page()) {
            case OverviewPage: btnSearch1Click(); break;
            case DayPage: btnSearch2Click(); break;
            case MonthPage: btnSearch3Click(); break;
            }
        });
    });
    // Only the overview has a search for today, so the key does nothing on the other pages.
    bindKey(Qt::Key_F3, [this] {
        if (page() == OverviewPage)
            run([this] { btnSearch11Click(); });
    });
}

QWidget* TF_Yyfx::buildOverview()
{
    using namespace stats;
    auto* page = new QWidget(cxPage);
    page->setObjectName(QStringLiteral("cxTab1"));
    auto* lay = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    addExitButton(this, page, tools);
    btn_Prin = addButton(this, page, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"),
                         [this] { btn_PrinClick(); });
    tools->addStretch();
    lay->addLayout(tools);
    auto* bar = new QHBoxLayout;
    m_period1 = addPeriodBar(page, bar, QStringLiteral("统计时间："),
                             QStringLiteral("tdate11"), QStringLiteral("tdate12"), QStringLiteral("btnMenu1"));
    bar->addWidget(new QLabel(QStringLiteral("仓库："), page));
    comCk = new ui::ComboBoxSn(page);
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk->setMinimumWidth(120);
    bar->addWidget(comCk);
    addButton(this, page, bar, QStringLiteral("btnSearch1"), QStringLiteral("统计(F2)"),
              [this] { btnSearch1Click(); });
    addButton(this, page, bar, QStringLiteral("btnSearch11"), QStringLiteral("今日统计(F3)"),
              [this] { btnSearch11Click(); });
    bar->addStretch();
    lay->addLayout(bar);

    auto* panel = new QFrame(page);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("营业分析"), panel);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    pl->addWidget(title);
    auto* when = new QHBoxLayout;
    // Makes an empty label that can be found by its object name; the searches fill in the text.
    const auto named = [panel](const QString& name) {
        auto* l = new QLabel(panel);
        l->setObjectName(name);
        return l;
    };
    date1 = named(QStringLiteral("date1"));
    date2 = named(QStringLiteral("date2"));
    date3 = named(QStringLiteral("date3"));
    week = named(QStringLiteral("week"));
    when->addWidget(new QLabel(QStringLiteral("统计时间："), panel));
    when->addWidget(date1);
    when->addWidget(new QLabel(QStringLiteral("至"), panel));
    when->addWidget(date2);
    when->addSpacing(30);
    when->addWidget(new QLabel(QStringLiteral("当前时间："), panel));
    when->addWidget(date3);
    when->addWidget(week);
    when->addStretch();
    pl->addLayout(when);

    // Blocks two across; each headed by its link, its figures three to a line.
    auto* grid = new QGridLayout;
    int n = 0;
    for (const Block& b : blocks()) {
        auto* box = new QFrame(panel);
        box->setFrameShape(QFrame::StyledPanel);
        auto* bl = new QGridLayout(box);
        // The "#" target is a dummy: it makes the caption a link, so that QLabel emits
        // linkActivated, and the handler opens the window by the block's Link value.
        auto* head = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(QString::fromUtf8(b.caption)), box);
        head->setObjectName(QStringLiteral("lb_") + QLatin1String(b.figures.first().first));
        // A copy for the lambda, which runs long after this loop has ended.
        const Link l = b.link;
        connect(head, &QLabel::linkActivated, this, [this, l] { run([this, l] { linkClick(l); }); });
        // formActivate goes through this map to disable the headings whose window is not
        // registered.
        m_links[l] = head;
        // Six columns wide, the width of three figures with a caption and a value each.
        bl->addWidget(head, 0, 0, 1, 6);
        int i = 0;
        for (const auto& [name, caption] : b.figures) {
            auto* value = named(QLatin1String(name));
            // named puts the label under the outer panel; it is moved to the box whose layout will
            // place it.
            value->setParent(box);
            value->setMinimumWidth(90);
            auto* captionLabel = new QLabel(QString::fromUtf8(caption), box);
            // Row 0 holds the heading, so figures start in row 1. The fifth figure has i = 4: row
            // 1 + 4 / 3 = 2, caption in column (4 % 3) * 2 = 2 and value beside it in column 3.
            bl->addWidget(captionLabel, 1 + i / 3, (i % 3) * 2, Qt::AlignRight);
            bl->addWidget(value, 1 + i / 3, (i % 3) * 2 + 1);
            // Value and caption are filed under the same name, so that applySettings can hide a
            // figure together with its caption.
            m_figureLabels[QLatin1String(name)] = value;
            m_figureCaptions[QLatin1String(name)] = captionLabel;
            ++i;
        }
        // Two blocks to a row: the fourth, n = 3, lands in row 1, column 1, and the seventh stands
        // alone at the left of row 3.
        grid->addWidget(box, n / 2, n % 2);
        ++n;
    }
    pl->addLayout(grid);
    pl->addStretch();
    lay->addWidget(panel, 1);

    m_period1->setSearch([this] { run([this] { btnSearch1Click(); }); });
    // Choosing a warehouse searches at once. During activation the combo is being filled, which
    // also moves its index, and formActivate runs the one search itself.
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_activating)
            run([this] { comCkChange(); });
    });
    return page;
}

QWidget* TF_Yyfx::buildDayPage()
{
    using namespace stats;
    auto* page = new QWidget(cxPage);
    page->setObjectName(QStringLiteral("cxTab2"));
    auto* lay = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    addExitButton(this, page, tools, QStringLiteral("btn_Exit2"));
    btn_Prin2 = addButton(this, page, tools, QStringLiteral("btn_Prin2"), QStringLiteral("打印"),
                          [this] { btn_Prin2Click(); });
    btn_Export2 = addButton(this, page, tools, QStringLiteral("btn_Export2"), QStringLiteral("导出"),
                            [this] { btn_Export2Click(); });
    tools->addStretch();
    lay->addLayout(tools);
    auto* bar = new QHBoxLayout;
    m_period2 = addPeriodBar(page, bar, QStringLiteral("查询日期："),
                             QStringLiteral("tdate21"), QStringLiteral("tdate22"), QStringLiteral("btnMenu2"));
    addButton(this, page, bar, QStringLiteral("btnSearch2"), QStringLiteral("统计(F2)"),
              [this] { btnSearch2Click(); });
    rBg2 = radio(page, bar, QStringLiteral("rBg2"), QStringLiteral("表格显示"));
    rTb2 = radio(page, bar, QStringLiteral("rTb2"), QStringLiteral("图表显示"));
    auto* group = new QButtonGroup(page);
    group->addButton(rBg2);
    group->addButton(rTb2);
    rBg2->setChecked(true);
    bar->addStretch();
    lay->addLayout(bar);

    RzPanel_RBg = new QWidget(page);
    RzPanel_RBg->setObjectName(QStringLiteral("RzPanel_RBg"));
    auto* tl = new QVBoxLayout(RzPanel_RBg);
    tl->setContentsMargins(0, 0, 0, 0);
    // The field names matter beyond this grid: applySettings hides columns by them and drawChart
    // asks whether they are visible. On this page cgje and xsje are the amounts before tax, cgzje
    // and xszje the totals.
    cxGrid21View = makeGrid(RzPanel_RBg, QStringLiteral("cxGrid21View"), q("Q_Yyfx1"),
                            {countCol(QStringLiteral("gl_kdrq"), QStringLiteral("日期"), QStringLiteral("记录数："), 130),
                             qtyCol(QStringLiteral("cgsl"), QStringLiteral("采购数量")),
                             moneyCol(QStringLiteral("cgje"), QStringLiteral("采购金额")),
                             moneyCol(QStringLiteral("cgtaxje"), QStringLiteral("采购税额")),
                             moneyCol(QStringLiteral("cgzje"), QStringLiteral("采购总金额")),
                             qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                             moneyCol(QStringLiteral("xsje"), QStringLiteral("销售金额")),
                             moneyCol(QStringLiteral("xstaxje"), QStringLiteral("销售税额")),
                             moneyCol(QStringLiteral("xszje"), QStringLiteral("销售总金额")),
                             moneyCol(QStringLiteral("xscb"), QStringLiteral("销售成本")),
                             moneyCol(QStringLiteral("xslr"), QStringLiteral("销售利润")),
                             qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)}, true);
    tl->addWidget(cxGrid21View);
    lay->addWidget(RzPanel_RBg, 1);
    RzPanel_RTb = chartPanel(page, lay, QStringLiteral("RzPanel_RTb"), QStringLiteral("显示内容："), &comNr,
                             QStringLiteral("comNr"), &DBChart_Tjh, QStringLiteral("DBChart_Tjh"),
                             QStringLiteral("按日分析"));

    barPopupMenu = addExportMenu(this, {cxGrid21View}, [this] { btn_Export2Click(); });

    m_period2->setSearch([this] { run([this] { btnSearch2Click(); }); });
    // Going back to the table needs no query and no refresh, because btnSearch2Click refreshes the
    // grid even when the chart is in front.
    connect(rBg2, &QRadioButton::clicked, this, [this] { rBg2Click(); });
    connect(rTb2, &QRadioButton::clicked, this, [this] { run([this] { rTb2Click(); }); });
    // Connected after chartPanel has added the entries; adding the first one moves the index from
    // -1 to 0 and would otherwise draw a chart during construction. A new content redraws from the
    // loaded rows without a query.
    connect(comNr, &QComboBox::currentIndexChanged, this, [this] { run([this] { setDayChart(); }); });
    return page;
}

QWidget* TF_Yyfx::buildMonthPage()
{
    using namespace stats;
    auto* page = new QWidget(cxPage);
    page->setObjectName(QStringLiteral("cxTab3"));
    auto* lay = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    addExitButton(this, page, tools, QStringLiteral("btn_Exit3"));
    btn_Prin3 = addButton(this, page, tools, QStringLiteral("btn_Prin3"), QStringLiteral("打印"),
                          [this] { btn_Prin3Click(); });
    btn_Export3 = addButton(this, page, tools, QStringLiteral("btn_Export3"), QStringLiteral("导出"),
                            [this] { btn_Export3Click(); });
    tools->addStretch();
    lay->addLayout(tools);
    auto* bar = new QHBoxLayout;
    // The helper creates the year and month boxes; the members keep pointers to them, because
    // startMonth, endMonth and cxPageChange use them later.
    const MonthRange months = addMonthRange(page, bar);
    nian1 = months.nian1;
    yue1 = months.yue1;
    nian2 = months.nian2;
    yue2 = months.yue2;
    addButton(this, page, bar, QStringLiteral("btnSearch3"), QStringLiteral("统计(F2)"),
              [this] { btnSearch3Click(); });
    rBg3 = radio(page, bar, QStringLiteral("rBg3"), QStringLiteral("表格显示"));
    rTb3 = radio(page, bar, QStringLiteral("rTb3"), QStringLiteral("图表显示"));
    auto* group = new QButtonGroup(page);
    group->addButton(rBg3);
    group->addButton(rTb3);
    rBg3->setChecked(true);
    bar->addStretch();
    lay->addLayout(bar);

    RzPanel_YBg = new QWidget(page);
    RzPanel_YBg->setObjectName(QStringLiteral("RzPanel_YBg"));
    auto* tl = new QVBoxLayout(RzPanel_YBg);
    tl->setContentsMargins(0, 0, 0, 0);
    // The names differ in meaning from the day page: here cgje and xsje are the totals, and the
    // amounts before tax and the tax end in 3. Whoever copies a field list from one page to the
    // other, in applySettings or for a chart, has to translate it.
    cxGrid2View = makeGrid(RzPanel_YBg, QStringLiteral("cxGrid2View"), q("Q_Yyfx2"),
                           {labelCol(QStringLiteral("js_rq"), QStringLiteral("统计月份"), QStringLiteral("记录数："), 90),
                            numberCol(QStringLiteral("sl"), QStringLiteral("库存数量")),
                            moneyCol(QStringLiteral("zje"), QStringLiteral("库存总金额"), false),
                            qtyCol(QStringLiteral("cgsl"), QStringLiteral("采购数量")),
                            moneyCol(QStringLiteral("cgje3"), QStringLiteral("采购金额")),
                            moneyCol(QStringLiteral("cgtaxje3"), QStringLiteral("采购税额")),
                            moneyCol(QStringLiteral("cgje"), QStringLiteral("采购总金额")),
                            qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                            moneyCol(QStringLiteral("xsje3"), QStringLiteral("销售金额")),
                            moneyCol(QStringLiteral("xstaxje3"), QStringLiteral("销售税额")),
                            moneyCol(QStringLiteral("xsje"), QStringLiteral("销售总金额")),
                            moneyCol(QStringLiteral("xscb"), QStringLiteral("销售成本")),
                            moneyCol(QStringLiteral("xslr"), QStringLiteral("销售利润")),
                            qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)});
    tl->addWidget(cxGrid2View);
    lay->addWidget(RzPanel_YBg, 1);
    RzPanel_YTb = chartPanel(page, lay, QStringLiteral("RzPanel_YTb"), QStringLiteral("统计内容："), &comNr3,
                             QStringLiteral("comNr3"), &DBChart3, QStringLiteral("DBChart3"), QStringLiteral("按月分析"));
    connect(rBg3, &QRadioButton::clicked, this, [this] { rBg3Click(); });
    connect(rTb3, &QRadioButton::clicked, this, [this] { run([this] { rTb3Click(); }); });
    // As on the day page, connected only after the combo has its entries.
    connect(comNr3, &QComboBox::currentIndexChanged, this, [this] { run([this] { setMonthChart(); }); });
    return page;
}

TF_Yyfx::Page TF_Yyfx::page() const { return Page(cxPage->currentIndex()); }

void TF_Yyfx::formActivate()
{
    // Holds back the search of comCkChange while the warehouse combo is refilled, so that opening
    // the window queries the overview once, through the explicit call below.
    m_activating = true;
    const QDate today = QDate::currentDate();
    m_period1->setPeriod(today, today);
    lists::fillWarehouseCombo(*comCk);
    // Coming from another page this triggers cxPageChange, which does nothing for the overview;
    // the search therefore has to be started separately.
    cxPage->setCurrentIndex(OverviewPage);
    run([this] { btnSearch1Click(); });
    m_activating = false;
    // Applied at each activation, so a changed right or setting takes effect when the window is
    // next activated.
    applySettings();
    // A link whose window the program lacks is shown disabled.
    for (auto it = m_links.begin(); it != m_links.end(); ++it)
        it.value()->setEnabled(ui::isWindowRegistered(linkWindow(it.key())));
}

// Sets visibility outright in both directions, so it can be called repeatedly and shows a column
// again once the condition holds.
void TF_Yyfx::applySettings()
{
    // Purchase amounts, the stock's value, losses and overflows (at cost), the sales cost,
    // profit and margin are costs: an operator who may not see costs sees none of them, on
    // the overview, in the lists, their charts and prints.
    const bool cost = qxShowCbj;
    // Each name has to be a figure of blocks(): the lookup gives a null pointer for an unknown
    // one, and the result is used here without a test.
    for (const char* f : {"cgje", "cgthje", "cgzje", "bsje", "byje", "kczj", "xscb", "xslr", "xsmll"}) {
        m_figureLabels.value(QLatin1String(f))->setVisible(cost);
        m_figureCaptions.value(QLatin1String(f))->setVisible(cost);
    }
    // xszje is not in the list, so the sales total stays visible without the right to see costs.
    // xscb, xslr and lrl go, as they reveal the cost.
    for (const char* f : {"cgzje", "xscb", "xslr", "lrl"})
        cxGrid21View->setColumnVisible(QLatin1String(f), cost);
    // Here cgje is the purchase total, the counterpart of cgzje on the day page, and zje is the
    // value of the stock.
    for (const char* f : {"zje", "cgje", "xscb", "xslr", "lrl"})
        cxGrid2View->setColumnVisible(QLatin1String(f), cost);
    // Printing is switched off as a whole, where the grids lose single columns.
    for (QPushButton* b : {btn_Prin, btn_Prin2, btn_Prin3})
        b->setEnabled(cost);
    // Amounts before tax and the tax only with tax-inclusive prices, the purchase ones never
    // past the right to see costs.
    const bool tax = isParaTrue(csHs);
    for (const char* f : {"xsje", "xstaxje"})
        cxGrid21View->setColumnVisible(QLatin1String(f), tax);
    // Both conditions are needed. With tax-inclusive prices but no right to see costs, xsje and
    // xstaxje are shown while cgje and cgtaxje stay hidden.
    for (const char* f : {"cgje", "cgtaxje"})
        cxGrid21View->setColumnVisible(QLatin1String(f), tax && cost);
    // The month list's names for the same amounts before tax and tax; xsje, its sales total, is
    // left alone.
    for (const char* f : {"xsje3", "xstaxje3"})
        cxGrid2View->setColumnVisible(QLatin1String(f), tax);
    for (const char* f : {"cgje3", "cgtaxje3"})
        cxGrid2View->setColumnVisible(QLatin1String(f), tax && cost);
}

// Reads period and warehouse, runs the overview query and rewrites all labels from the result. The
// button, F2, the period bar, a change of warehouse and activation all end here.
void TF_Yyfx::btnSearch1Click()
{
    const QString begin = m_period1->beginText();
    const QString end = m_period1->endText();
    const QString ck = comCk->currentSn();
    // The combo's code "-1" is not passed on as a warehouse; the query gets an empty string in its
    // place.
    m_figures = stats::yyfxOverview(begin, end, ck == QLatin1String("-1") ? QString() : ck);
    date1->setText(begin);
    date2->setText(end);
    // The time and weekday are those of the search and stand still until the next one.
    date3->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    week->setText(getWeekDayName());
    showFigures();
}

// Writes m_figures to the labels without a query. The names passed to setFigure must match those
// in blocks().
void TF_Yyfx::showFigures()
{
    const stats::YyfxFigures& f = m_figures;
    const auto count = [](qint64 n) { return QString::number(n); };
    setFigure(QStringLiteral("cgds"), count(f.cgds));
    setFigure(QStringLiteral("cgsl"), plain(f.cgsl));
    setFigure(QStringLiteral("cgje"), yuan(f.cgje));
    setFigure(QStringLiteral("cgthds"), count(f.cgthds));
    setFigure(QStringLiteral("cgthsl"), plain(f.cgthsl));
    setFigure(QStringLiteral("cgthje"), yuan(f.cgthje));
    // Net quantities and amounts are worked out here and not delivered by the query: 100 bought
    // and 8 returned show as 92. The result may be negative when returns exceed purchases.
    setFigure(QStringLiteral("cgzsl"), plain(f.cgsl - f.cgthsl));
    // The two totals, this one and xszje, carry two decimals and no unit, unlike the amounts they
    // are made from.
    setFigure(QStringLiteral("cgzje"), fixed2(f.cgje - f.cgthje));
    setFigure(QStringLiteral("xsds"), count(f.xsds));
    setFigure(QStringLiteral("xssl"), plain(f.xssl));
    setFigure(QStringLiteral("xsje"), yuan(f.xsje));
    setFigure(QStringLiteral("xsthds"), count(f.xsthds));
    setFigure(QStringLiteral("xsthsl"), plain(f.xsthsl));
    setFigure(QStringLiteral("xsthje"), yuan(f.xsthje));
    setFigure(QStringLiteral("xszsl"), plain(f.xssl - f.xsthsl));
    setFigure(QStringLiteral("xszje"), fixed2(f.xsje - f.xsthje));
    setFigure(QStringLiteral("djzs"), count(f.djzs));
    setFigure(QStringLiteral("dczl"), plain(f.dczl));
    setFigure(QStringLiteral("drzl"), plain(f.drzl));
    setFigure(QStringLiteral("bsds"), count(f.bsds));
    setFigure(QStringLiteral("bssl"), plain(f.bssl));
    setFigure(QStringLiteral("bsje"), yuan(f.bsje));
    setFigure(QStringLiteral("byds"), count(f.byds));
    setFigure(QStringLiteral("bysl"), plain(f.bysl));
    setFigure(QStringLiteral("byje"), yuan(f.byje));
    setFigure(QStringLiteral("kczl"), plain(f.kczl));
    setFigure(QStringLiteral("kczj"), yuan(f.kczj));
    setFigure(QStringLiteral("ghsds"), count(f.ghsds));
    // What is owed and paid keeps two decimals before the unit: 1200 reads "1200.00元", whereas
    // yuan would give "1200元".
    setFigure(QStringLiteral("yfghs"), fixed2(f.yfghs) + QStringLiteral("元"));
    setFigure(QStringLiteral("sfghs"), fixed2(f.sfghs) + QStringLiteral("元"));
    setFigure(QStringLiteral("khds"), count(f.khds));
    setFigure(QStringLiteral("yskh"), fixed2(f.yskh) + QStringLiteral("元"));
    setFigure(QStringLiteral("sskh"), fixed2(f.sskh) + QStringLiteral("元"));
    setFigure(QStringLiteral("xscb"), yuan(f.xscb));
    setFigure(QStringLiteral("xslr"), yuan(f.xslr));
    // Only the sign is appended and nothing is multiplied, so xsmll has to arrive as a percentage:
    // 25.5 reads "25.5%".
    setFigure(QStringLiteral("xsmll"), plain(f.xsmll) + QStringLiteral("%"));
}

// A name without a label is passed over silently, so a misspelt one shows up only as a figure that
// stays blank.
void TF_Yyfx::setFigure(const QString& name, const QString& text)
{
    if (QLabel* l = m_figureLabels.value(name))
        l->setText(text);
}

// Returns the text as displayed, rounded and with its unit, not the number behind it; a null
// string if the name is unknown.
QString TF_Yyfx::figure(const QString& name) const
{
    const QLabel* l = m_figureLabels.value(name);
    return l ? l->text() : QString();
}

// Puts today in the period bar and leaves the warehouse as chosen, then searches as usual.
void TF_Yyfx::btnSearch11Click()
{
    const QDate today = QDate::currentDate();
    m_period1->setPeriod(today, today);
    btnSearch1Click();
}

void TF_Yyfx::comCkChange() { btnSearch1Click(); }

// Grid and chart read the same Q_Yyfx1. The chart is redrawn only while it is in front; rTb2Click
// draws it on switching, so it cannot show an earlier search.
void TF_Yyfx::btnSearch2Click()
{
    db::Params ps;
    openQuerySql(q("Q_Yyfx1"), stats::yyfxDaySql(m_period2->beginText(), m_period2->endText(), ps), ps);
    cxGrid21View->refresh();
    if (rTb2->isChecked())
        setDayChart();
}

// Year and month come from separate boxes and are joined into the one text that yyfxMonthSql takes
// as a bound.
QString TF_Yyfx::startMonth() const { return lists::monthText(nian1->value(), yue1->value()); }
QString TF_Yyfx::endMonth() const { return lists::monthText(nian2->value(), yue2->value()); }

// Works as the day search does, with Q_Yyfx2 and a pair of months in place of dates.
void TF_Yyfx::btnSearch3Click()
{
    db::Params ps;
    openQuerySql(q("Q_Yyfx2"), stats::yyfxMonthSql(startMonth(), endMonth(), ps), ps);
    cxGrid2View->refresh();
    if (rTb3->isChecked())
        setMonthChart();
}

// Each visit to the day or month page starts afresh, with the default period and the table; dates
// or a chart chosen on an earlier visit are dropped.
void TF_Yyfx::cxPageChange()
{
    const QDate today = QDate::currentDate();
    switch (page()) {
    case OverviewPage:
        // The overview keeps its period and figures when the user returns to it.
        break;
    case DayPage:
        // From the first of the current month to today: on 17 May, 1 May to 17 May.
        m_period2->setPeriod(QDate(today.year(), today.month(), 1), today);
        // setChecked emits no clicked signal, so the panels have to be swapped by the explicit
        // call that follows. Checking the button before the search also spares drawing a chart
        // nobody sees.
        rBg2->setChecked(true);
        rBg2Click();
        btnSearch2Click();
        break;
    case MonthPage:
        nian1->setValue(today.year());
        nian2->setValue(today.year());
        // The whole current year, January to December, including the months still to come.
        yue1->setValue(1);
        yue2->setValue(12);
        rBg3->setChecked(true);
        rBg3Click();
        btnSearch3Click();
        break;
    }
}

// A real change of tab emits currentChanged, so calling this resets and searches the page just as
// a click on the tab does. For the page already in front nothing happens.
void TF_Yyfx::showPage(Page p) { cxPage->setCurrentIndex(p); }

// Swaps the panels and nothing else; the grid already holds the rows of the last search.
void TF_Yyfx::rBg2Click()
{
    RzPanel_RTb->hide();
    RzPanel_RBg->show();
}

// Draws on switching because searches made in table view leave the chart untouched. It uses the
// loaded rows and runs no query.
void TF_Yyfx::rTb2Click()
{
    RzPanel_RBg->hide();
    RzPanel_RTb->show();
    setDayChart();
}

void TF_Yyfx::rBg3Click()
{
    RzPanel_YTb->hide();
    RzPanel_YBg->show();
}

// The month page's counterpart of rTb2Click, drawing from Q_Yyfx2.
void TF_Yyfx::rTb3Click()
{
    RzPanel_YBg->hide();
    RzPanel_YTb->show();
    setMonthChart();
}

namespace {
// The bar chart of a list: one bar per row of the chosen content, each in its own colour;
// a content the list hides from the operator draws nothing.
void drawChart(chart::ChartView* c, const QString& content, const ui::DataGrid& list, db::DataSet& rows,
               const QString& labelField, const QString& amountField)
{
    // Cleared before the visibility test, so a content the operator may not see leaves an empty
    // chart and not the bars drawn before.
    c->clear();
    c->setLegendVisible(false);
    c->setLeftAxisTitle(content);
    // Quantity and profit have the same field names in both lists; the amount does not, so the
    // caller supplies it. It also serves as the fallback for 销售金额 and for any unknown text.
    const QString field = content == QStringLiteral("销售数量")   ? QStringLiteral("xssl")
                          : content == QStringLiteral("销售利润") ? QStringLiteral("xslr")
                                                                  : amountField;
    // The grid's column visibility stands in for the right to see costs: when applySettings has
    // hidden xslr, choosing 销售利润 draws nothing.
    if (list.isColumnVisible(field))
        c->showSeries(chart::Series{}, rows, labelField, field);
}
} // namespace

void TF_Yyfx::setDayChart()
{
    // xszje is the sales total including tax, a column applySettings does not hide, so the default
    // content can be drawn whatever the operator's rights.
    drawChart(DBChart_Tjh, comNr->currentText(), *cxGrid21View, q("Q_Yyfx1"), QStringLiteral("gl_kdrq"), QStringLiteral("xszje"));
}

void TF_Yyfx::setMonthChart()
{
    // The month list calls its sales total xsje; the day page's name, xszje, is not among its
    // columns.
    drawChart(DBChart3, comNr3->currentText(), *cxGrid2View, q("Q_Yyfx2"), QStringLiteral("js_rq"), QStringLiteral("xsje"));
}

// Takes the list even when the chart is in front; each search refreshes the grid in both views.
void TF_Yyfx::btn_Export2Click() { lists::exportGrid(*cxGrid21View, false, this); }
void TF_Yyfx::btn_Export3Click() { lists::exportGrid(*cxGrid2View, false, this); }

void TF_Yyfx::linkClick(Link l)
{
    const QString name = linkWindow(l);
    // formActivate already disables such a heading; the test also covers calls that do not come
    // from a click.
    if (!ui::isWindowRegistered(name))
        return;
    switch (l) {
    case LinkDb:
    case LinkBsby:
        // The stock windows open on their unaudited documents.
        openFrom = QStringLiteral("yyfx");
        // openFrom is set before this call, so that the window can read it while it opens.
        ui::openWindow(name);
        break;
    case LinkKc:
        // Only this link passes a second text along with the window name.
        ui::openWindow(name, QStringLiteral("库存商品变动查询"));
        break;
    default:
        ui::openWindow(name);
        break;
    }
}

// Applies the preset to the period bar of the page in front, so the periods of the overview and
// the day page stay independent.
void TF_Yyfx::presetClick(lists::Preset preset)
{
    // The month page has no period pair: a preset chosen there does nothing.
    if (page() == OverviewPage)
        m_period1->applyPreset(preset);
    else if (page() == DayPage)
        m_period2->applyPreset(preset);
}
