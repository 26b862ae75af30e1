// The performance page "业务员业绩统计" of the salesman sales statistics: per salesperson the
// sales, returns, collected and outstanding amounts and the commission, with the customers
// of the current salesperson or a bar chart of the sales.
#include "statistics/tf_ywyxstj.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/listbands.h"
#include "foundation/lists/listparts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using dmq::q;

// A row of band captions over groups of a grid's columns, following their widths and
// the horizontal scroll.
class BandHeader : public QWidget {
public:
    // Both ends are inclusive and count from 0: over cxGrid4 the band {4, 5} covers sfje and wfje.
    struct Band {
        QString caption;
        int first;   // grid columns, in spec order
        int last;
    };
    // Keeps a plain pointer to the grid without owning it, so the grid must exist as long as this
    // widget can paint. On the performance page both are children of the same upper panel.
    BandHeader(ui::DataGrid* grid, QList<Band> bands, QWidget* parent)
        : QWidget(parent), m_grid(grid), m_bands(std::move(bands))
    {
        setFixedHeight(fontMetrics().height() + 8);
        QHeaderView* h = grid->view()->horizontalHeader();
        // No column position is stored. Resizing a section, a geometry change of the header and
        // horizontal scrolling just ask for a repaint, and paintEvent measures the columns anew.
        connect(h, &QHeaderView::sectionResized, this, [this] { update(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { update(); });
        connect(grid->view()->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QTableView* v = m_grid->view();
        QHeaderView* h = v->horizontalHeader();
        // The left edge of the table's viewport in this widget's own coordinates: mapped to the
        // parent, then reduced by this widget's x. Section positions count from the viewport, so
        // without it the bands would be off by the frame and row header left of the cells. The
        // parent must be an ancestor of the grid too, as mapTo requires.
        const int origin = v->viewport()->mapTo(this->parentWidget(), QPoint(0, 0)).x() - x();
        for (const Band& b : m_bands) {
            int left = -1, right = -1;
            for (int c = b.first; c <= b.last; ++c) {
                // Hidden columns take no part in a band's extent.
                if (h->isSectionHidden(c))
                    continue;
                const int pos = h->sectionViewportPosition(c);
                if (left < 0 || pos < left)
                    left = pos;
                right = std::max(right, pos + h->sectionSize(c));
            }
            if (left < 0)
                continue;
            // One pixel less each way, because drawRect with a thin pen draws its outline one
            // pixel past the width and height. A band from 120 to 420 gets width 299 and its right
            // line falls on pixel 419, so neighbouring bands do not overdraw each other and the
            // bottom line stays inside the widget.
            const QRect r(origin + left, 0, right - left - 1, height() - 1);
            p.setPen(palette().mid().color());
            p.fillRect(r, palette().button());
            p.drawRect(r);
            p.setPen(palette().buttonText().color());
            p.drawText(r, Qt::AlignCenter, b.caption);
        }
    }

private:
    ui::DataGrid* m_grid;
    QList<Band> m_bands;
};

} // namespace

// Builds the page in three parts: tools and search bar, the frame with the two lists, and the
// frame with the chart. Both frames share one tab, and the handlers that switch or fill them are
// connected at the end, when all widgets they use exist.
QWidget* TF_Ywyxstj::buildPerformancePage()
{
    using namespace stats;
    auto* page = new QWidget(this);
    auto* lay = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    btn_Chakan2 = addButton(this, page, tools, QStringLiteral("btn_Chakan2"), QStringLiteral("查看单据"),
                            [this] { btn_Chakan2Click(); });
    addExitButton(this, page, tools, QStringLiteral("btn_Exit2"));
    btn_Prin2 = addButton(this, page, tools, QStringLiteral("btn_Prin2"), QStringLiteral("打印"),
                          [this] { btn_Prin2Click(); });
    btn_Export2 = addButton(this, page, tools, QStringLiteral("btn_Export2"), QStringLiteral("导出"),
                            [this] { btn_Export2Click(); });
    tools->addStretch();
    lay->addLayout(tools);

    auto* bar = new QHBoxLayout;
    m_period2 = addPeriodBar(page, bar, QStringLiteral("查询日期："),
                             QStringLiteral("tdate3"), QStringLiteral("tdate4"), QStringLiteral("btnMenu1"));
    comUser1 = addComboSn(page, bar, QStringLiteral("业务员名称："), QStringLiteral("comUser1"));
    rBg = new QRadioButton(QStringLiteral("表格显示"), page);
    rBg->setObjectName(QStringLiteral("rBg"));
    rTb = new QRadioButton(QStringLiteral("图形显示"), page);
    rTb->setObjectName(QStringLiteral("rTb"));
    // The exclusive group keeps one of the two buttons checked, which is why btnSearch2Click can
    // test rBg alone and take anything else as the chart view.
    auto* group = new QButtonGroup(page);
    group->addButton(rBg);
    group->addButton(rTb);
    rBg->setChecked(true);
    bar->addWidget(rBg);
    bar->addWidget(rTb);
    bar->addStretch();
    btnSearch2 = addButton(this, page, bar, QStringLiteral("btnSearch2"), QStringLiteral("统计(F2)"),
                           [this] { btnSearch2Click(); });
    lay->addLayout(bar);

    auto* inner = new QTabWidget(page);
    inner->setObjectName(QStringLiteral("cxPage3"));
    auto* tab = new QWidget(inner);
    tab->setObjectName(QStringLiteral("cxTab31"));
    auto* tabLay = new QVBoxLayout(tab);
    tabLay->setContentsMargins(0, 0, 0, 0);

    RzPanel_Bg = new QFrame(tab);
    RzPanel_Bg->setObjectName(QStringLiteral("RzPanel_Bg"));
    auto* bgLay = new QVBoxLayout(RzPanel_Bg);
    bgLay->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, RzPanel_Bg);
    auto* upper = new QWidget(split);
    auto* upperLay = new QVBoxLayout(upper);
    upperLay->setContentsMargins(0, 0, 0, 0);
    upperLay->setSpacing(0);
    cxGrid4 = new ui::DataGrid(upper);
    cxGrid4->setObjectName(QStringLiteral("cxGrid4"));
    // BandHeader addresses these columns by position, from 0 for u_name to 7 for tcje. Inserting
    // or moving one means adjusting the band ranges below, and btn_Prin2Click prints the same
    // order with ranges of its own. u_sn comes last and so lies outside the bands.
    cxGrid4->setColumns({countCol(QStringLiteral("u_name"), QStringLiteral("业务员名称"), QStringLiteral("业务员数量:"), 120),
                         moneyCol(QStringLiteral("yfje"), QStringLiteral("销售金额")),
                         moneyCol(QStringLiteral("thje"), QStringLiteral("退货金额")),
                         moneyCol(QStringLiteral("hjje"), QStringLiteral("合计金额")),
                         moneyCol(QStringLiteral("sfje"), QStringLiteral("已回收金额")),
                         moneyCol(QStringLiteral("wfje"), QStringLiteral("未回收金额")),
                         qtyCol(QStringLiteral("u_tc"), QStringLiteral("提成比例"), false),
                         moneyCol(QStringLiteral("tcje"), QStringLiteral("提成金额")),
                         textCol(QStringLiteral("u_sn"), QStringLiteral("编号"))});
    // Hidden but needed: setCustomerList reads the current salesperson's code from this column.
    cxGrid4->setColumnVisible(QStringLiteral("u_sn"), false);
    cxGrid4->setDataSet(&q("Q_Xstj5"));
    cxGrid4->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    upperLay->addWidget(new BandHeader(cxGrid4,
                                       {{QStringLiteral(" "), 0, 0},
                                        {QStringLiteral("销售商品往来金额"), 1, 3},
                                        {QStringLiteral("结账金额"), 4, 5},
                                        {QStringLiteral("员工提成"), 6, 7}},
                                       upper));
    upperLay->addWidget(cxGrid4, 1);
    auto* lower = new QWidget(split);
    auto* lowerLay = new QVBoxLayout(lower);
    lowerLay->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("各客户业务金额明细："), lower));
    ywmx = new QLabel(lower);
    ywmx->setObjectName(QStringLiteral("ywmx"));
    head->addWidget(ywmx);
    head->addStretch();
    lowerLay->addLayout(head);
    cxGrid5 = new ui::DataGrid(lower);
    cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
    cxGrid5->setColumns({countCol(QStringLiteral("kh_name"), QStringLiteral("客户名称"), QStringLiteral("客户合计："), 180),
                         moneyCol(QStringLiteral("hjje"), QStringLiteral("销售合计金额")),
                         moneyCol(QStringLiteral("sfje"), QStringLiteral("已回收金额")),
                         moneyCol(QStringLiteral("wfje"), QStringLiteral("未回收金额")),
                         moneyCol(QStringLiteral("yfje"), QStringLiteral("销售金额")),
                         moneyCol(QStringLiteral("thje"), QStringLiteral("退货金额"))});
    cxGrid5->setColumnVisible(QStringLiteral("yfje"), false);
    cxGrid5->setColumnVisible(QStringLiteral("thje"), false);
    // Bound once; setCustomerList later reopens or closes this same data set and refreshes the
    // grid.
    cxGrid5->setDataSet(&q("Q_Xstj6"));
    lowerLay->addWidget(cxGrid5, 1);
    split->addWidget(upper);
    split->addWidget(lower);
    bgLay->addWidget(split);
    tabLay->addWidget(RzPanel_Bg, 1);

    RzPanel_Tx = new QFrame(tab);
    RzPanel_Tx->setObjectName(QStringLiteral("RzPanel_Tx"));
    auto* txLay = new QVBoxLayout(RzPanel_Tx);
    txLay->setContentsMargins(0, 0, 0, 0);
    DBChart_Tjh = new chart::ChartView(RzPanel_Tx);
    DBChart_Tjh->setObjectName(QStringLiteral("DBChart_Tjh"));
    DBChart_Tjh->setTitle(QStringLiteral("员工销售额分析"));
    txLay->addWidget(DBChart_Tjh);
    tabLay->addWidget(RzPanel_Tx, 1);
    // The two frames lie in one layout with equal stretch and would split the tab if both were
    // visible. The table goes first, matching the checked rBg.
    RzPanel_Tx->hide();
    inner->addTab(tab, QStringLiteral("业绩列表"));
    lay->addWidget(inner, 1);

    m_period2->setSearch([this] { run([this] { btnSearch2Click(); }); });
    // clicked is emitted for a press by the user and not for setChecked, so the setChecked calls
    // in rBgClick, rTbClick and resetPerformancePage do not start these handlers again.
    connect(rBg, &QRadioButton::clicked, this, [this] { run([this] { rBgClick(); }); });
    connect(rTb, &QRadioButton::clicked, this, [this] { run([this] { rTbClick(); }); });
    // Moving through the salespeople refills the customers below. While btnSearch2Click reloads
    // the list, m_loading keeps row changes out, and that method fills the customers itself
    // afterwards.
    connect(cxGrid4, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_loading)
            run([this] { setCustomerList(); });
    });
    return page;
}

void TF_Ywyxstj::resetPerformancePage()
{
    m_period2->setThisMonth();
    fillCxComboBoxSnAll(*comUser1, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有员工"),
                        QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    // btnSearch2Click takes index 0, the entry for all employees, as no choice of a salesperson.
    comUser1->setCurrentIndex(0);
    rBg->setChecked(true);
    RzPanel_Bg->show();
    RzPanel_Tx->hide();
    // Comes last because the search reads the period, the salesperson and the checked view set
    // above.
    btnSearch2Click();
}

// Reloads the salesperson list in either view, then brings only the visible part up to date: the
// customers under the table, or the chart. The hidden part may be out of date until rBgClick or
// rTbClick shows it, and both of them search again for that reason.
void TF_Ywyxstj::btnSearch2Click()
{
    // Only an index above 0 names a salesperson. Index 0, and -1 when nothing is selected, pass an
    // empty code rather than whatever the combo holds for them.
    const QString uSn = comUser1->currentIndex() > 0 ? comUser1->currentSn() : QString();
    db::Params ps;
    // Reopening the query can change the current row; without the flag setCustomerList could run
    // in the middle of the reload and then a second time below.
    m_loading = true;
    openQuerySql(q("Q_Xstj5"), stats::ywyxsPerformanceSql(m_period2->beginText(), m_period2->endText(), uSn, ps), ps);
    cxGrid4->refresh();
    m_loading = false;
    if (rBg->isChecked())
        setCustomerList();
    else
        setChartValue();
}

// Follows the current row of cxGrid4, so it needs that grid refreshed first; called after a search
// in table view and on each row change outside a reload.
void TF_Ywyxstj::setCustomerList()
{
    db::DataSet& rows = q("Q_Xstj6");
    const QString uSn = lists::focusedText(*cxGrid4, QStringLiteral("u_sn"));
    // Without a code there is nobody to list, as after a search that found no rows. Name, query
    // and grid are emptied together, or the customers of the previous salesperson would stay on
    // screen.
    if (uSn.isEmpty()) {
        ywmx->clear();
        rows.close();
        cxGrid5->refresh();
        return;
    }
    ywmx->setText(lists::focusedText(*cxGrid4, QStringLiteral("u_name")));
    db::Params ps;
    openQuerySql(rows, stats::ywyxsCustomersSql(uSn, m_period2->beginText(), m_period2->endText(), ps), ps);
    cxGrid5->refresh();
}

// Runs no query: the bars come from the rows already in Q_Xstj5, one label per u_name, so the
// search has to come first. Their height is yfje, the sales amount column, not the total in hjje.
void TF_Ywyxstj::setChartValue()
{
    DBChart_Tjh->clear();
    DBChart_Tjh->setLegendVisible(false);
    chart::Series s;
    s.kind = chart::Kind::Bar;
    s.marks = chart::Marks::Value;
    s.colourEach = true;
    DBChart_Tjh->showSeries(s, q("Q_Xstj5"), QStringLiteral("u_name"), QStringLiteral("yfje"));
}

// Checks the button for callers other than a click as well. That must precede the search, which
// looks at rBg to decide between customers and chart.
void TF_Ywyxstj::rBgClick()
{
    rBg->setChecked(true);
    RzPanel_Bg->show();
    RzPanel_Tx->hide();
    btnSearch2Click();
}

// The counterpart of rBgClick: with rTb checked, the closing search ends in setChartValue.
void TF_Ywyxstj::rTbClick()
{
    rTb->setChecked(true);
    RzPanel_Tx->show();
    RzPanel_Bg->hide();
    btnSearch2Click();
}

void TF_Ywyxstj::btn_Chakan2Click()
{
    showPage(DetailPage);
    showSubPage(DocsTab);
}

// Prints the rows Q_Xstj5 holds at the moment under the dates now in the period bar; it does not
// search first.
void TF_Ywyxstj::btn_Prin2Click()
{
    using namespace stats;
    ListPrint p;
    p.title = QStringLiteral("业务员业绩统计");
    p.date1 = m_period2->beginText();
    p.date2 = m_period2->endText();
    p.landscape = true;
    p.columns = {printText(QStringLiteral("业务员名称"), QStringLiteral("u_name"), 18),
                 printNumber(QStringLiteral("销售金额"), QStringLiteral("yfje"), 14, true),
                 printNumber(QStringLiteral("退货金额"), QStringLiteral("thje"), 14, true),
                 printNumber(QStringLiteral("合计金额"), QStringLiteral("hjje"), 14, true),
                 printNumber(QStringLiteral("已收回金额"), QStringLiteral("sfje"), 14, true),
                 printNumber(QStringLiteral("未收回金额"), QStringLiteral("wfje"), 14, true),
                 printNumber(QStringLiteral("提成比例"), QStringLiteral("u_tc"), 10),
                 printNumber(QStringLiteral("提成金额"), QStringLiteral("tcje"), 14, true)};
    report::Report rep;
    makeListReport(rep, p, q("Q_Xstj5"));
    // The ranges index p.columns from 0, as the bands over the grid do: 1 to 3 spans yfje, thje
    // and hjje. Change them along with the columns above.
    addSpanHeadings(rep, {{QStringLiteral("销售商品往来金额"), 1, 3},
                          {QStringLiteral("结账金额"), 4, 5},
                          {QStringLiteral("员工提成"), 6, 7}});
    rep.showPreview(this);
}

// Exports the salesperson list even while the chart is showing; btnSearch2Click refreshes cxGrid4
// in both views, so its rows match the chart.
void TF_Ywyxstj::btn_Export2Click() { lists::exportGrid(*cxGrid4, false, this); }
