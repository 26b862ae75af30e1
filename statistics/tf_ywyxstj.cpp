// The salesman sales statistics window: its pages, activation and closing, and the first
// page "业务员销售明细" (documents, goods summary, goods lines). The performance page is in
// tf_ywyxstj_yj.cpp.
#include "statistics/tf_ywyxstj.h"

#include "foundation/lists/listmech.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/listbands.h"
#include "foundation/lists/listparts.h"
#include "statistics/tf_ywyxstj_cx.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Ywyxstj* F_Ywyxstj = nullptr;

namespace {

using dmq::q;

// The goods ledger rows: the goods summary's rows of one goods and the goods lines.
QList<ui::ColumnSpec> ledgerColumns(bool withGoods)
{
    using namespace stats;
    // Field names are plain ASCII and captions are UTF-8 Chinese, hence the two different
    // conversions.
    const auto t = [](const char* f, const char* c, int w) { return textCol(QLatin1String(f), QString::fromUtf8(c), w); };
    // Sums the column unless told otherwise. Unit prices pass false, because adding up prices of
    // different rows gives no meaningful figure.
    const auto m = [](const char* f, const char* c, bool sum = true) {
        return moneyCol(QLatin1String(f), QString::fromUtf8(c), sum);
    };
    QList<ui::ColumnSpec> cols{countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 120),
                               t("gl_kdrq", withGoods ? "销售日期" : "开单日期", 90)};
    // Under the goods summary each row belongs to the one focused goods, so its code and name are
    // shown only in the goods lines.
    if (withGoods)
        cols << t("g_sn", "商品编号", 80) << t("g_name", "商品名称", 160);
    cols << t("dw_name", "单位", 50) << m("gl_cbj", "成本价", false) << m("gl_dj", "单价", false)
         << qtyCol(QStringLiteral("gl_sl"), QStringLiteral("数量")) << m("gl_zcb", "总成本") << m("gl_je", "金额")
         << rateCol(QStringLiteral("gl_tax"), QStringLiteral("税率")) << m("gl_taxdj", "含税单价", false)
         << m("gl_taxje", "税额") << m("gl_zje", "总金额") << m("gl_lr", "利润");
    // A percentage is not summed either: margins of 10 and 30 do not add up to a margin of 40.
    if (withGoods)
        cols << qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false);
    cols << t("gg_name", "规格型号", 100) << t("color_name", "颜色", 100) << t("ghs_name", "客户名称", 120);
    return cols;
}

} // namespace

// Both pages are built before anything is connected. The export menu and the second connection use
// widgets made while building them, and Qt's currentChanged for the first tab added would
// otherwise reach the handlers too early.
TF_Ywyxstj::TF_Ywyxstj(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Ywyxstj"));
    setWindowTitle(QStringLiteral("业务员销售统计"));
    resize(1180, 700);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxPage->addTab(buildDetailPage(), QStringLiteral("业务员销售明细"));
    cxPage->addTab(buildPerformancePage(), QStringLiteral("业务员业绩统计"));
    root->addWidget(cxPage);

    barPopupMenu = lists::addExportMenu(this, {cxGrid21, cxGrid4}, [this] { btnRExcelClick(); });
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    connect(cxPage2, &QTabWidget::currentChanged, this, [this] { run([this] { cxPage2Change(); }); });
    // F2 is the first page's statistics on either page.
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch1Click(); }); });
}

// Builds the tool bar, the query bar and three inner tabs, which must be added in the order of the
// SubPage enum because subPage() casts the tab index. The lists stay empty until formActivate runs
// the first search.
QWidget* TF_Ywyxstj::buildDetailPage()
{
    using namespace stats;
    auto* page = new QWidget(this);
    auto* lay = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    btn_ChaKan = addButton(this, page, tools, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"),
                           [this] { btn_ChaKanClick(); });
    addExitButton(this, page, tools);
    btn_Prin = addButton(this, page, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"),
                         [this] { btn_PrinClick(); });
    btn_Export = addButton(this, page, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"),
                           [this] { btn_ExportClick(); });
    btn_Search1 = addButton(this, page, tools, QStringLiteral("btn_Search1"), QStringLiteral("查询"),
                            [this] { btn_Search1Click(); });
    tools->addStretch();
    lay->addLayout(tools);

    auto* bar = new QHBoxLayout;
    m_period1 = addPeriodBar(page, bar, QStringLiteral("查询日期："));
    comUser = addComboSn(page, bar, QStringLiteral("业务员名称："), QStringLiteral("comUser"));
    // Label and box serve the goods lines only: formActivate hides them and cxPage2Change shows
    // them on that tab.
    lblKey = new QLabel(QStringLiteral("商品相关信息："), page);
    bar->addWidget(lblKey);
    tkey = new QLineEdit(page);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    bar->addWidget(tkey, 1);
    bar->addStretch();
    btnSearch1 = addButton(this, page, bar, QStringLiteral("btnSearch1"), QStringLiteral("统计(F2)"),
                           [this] { btnSearch1Click(); });
    ui::setSearchBox(tkey, [this] { run([this] { btnSearch1Click(); }); });
    lay->addLayout(bar);

    cxPage2 = new QTabWidget(page);
    cxPage2->setObjectName(QStringLiteral("cxPage2"));
    // Bound to Q_Xstj, which the search and the printout both reopen. The printout does so in
    // another order, and the grid then shows that order too.
    cxGrid1 = makeGrid(page, QStringLiteral("cxGrid1"), q("Q_Xstj"),
                       {countCol(QStringLiteral("djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 120),
                        textCol(QStringLiteral("rq"), QStringLiteral("开单日期"), 90),
                        textCol(QStringLiteral("uname"), QStringLiteral("业务员"), 70),
                        textCol(QStringLiteral("ckname"), QStringLiteral("仓库名称"), 80),
                        textCol(QStringLiteral("fktype"), QStringLiteral("单据说明"), 70),
                        moneyCol(QStringLiteral("yfje"), QStringLiteral("应付金额")),
                        moneyCol(QStringLiteral("sfje"), QStringLiteral("实付金额")),
                        moneyCol(QStringLiteral("lr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false),
                        textCol(QStringLiteral("aname"), QStringLiteral("操作员"), 70),
                        textCol(QStringLiteral("khname"), QStringLiteral("客户名称"), 120),
                        textCol(QStringLiteral("dnote"), QStringLiteral("备注"), 120)}, true);
    Label4 = new QLabel(page);
    Label4->setObjectName(QStringLiteral("Label4"));
    cxGrid11 = makeGrid(page, QStringLiteral("cxGrid11"), q("Q_Xstj1"),
                        {countCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("记录数："), 90),
                         textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                         textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                         moneyCol(QStringLiteral("cbj"), QStringLiteral("成本价"), false),
                         moneyCol(QStringLiteral("dj"), QStringLiteral("单价"), false),
                         qtyCol(QStringLiteral("sl"), QStringLiteral("数量")),
                         moneyCol(QStringLiteral("zcb"), QStringLiteral("总成本")),
                         moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                         rateCol(QStringLiteral("tax"), QStringLiteral("税率")),
                         moneyCol(QStringLiteral("taxdj"), QStringLiteral("含税单价"), false),
                         moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                         moneyCol(QStringLiteral("zje"), QStringLiteral("总金额")),
                         textCol(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 100),
                         textCol(QStringLiteral("color_name"), QStringLiteral("颜色"), 100)}, true);
    cxPage2->addTab(masterDetail(page, cxGrid1, QStringLiteral("单据的详细信息："), Label4, cxGrid11),
                    QStringLiteral("销售单据表"));

    // There is no g_sn column here, yet setGoodsDetail and the printout read that field, so the
    // query behind the grid has to keep delivering it.
    cxGrid2 = makeGrid(page, QStringLiteral("cxGrid2"), q("Q_Xstj2"),
                       {countCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), QStringLiteral("记录数："), 180),
                        textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                        qtyCol(QStringLiteral("sl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("zje"), QStringLiteral("销售总金额")),
                        moneyCol(QStringLiteral("lr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("g_kc"), QStringLiteral("库存数量")),
                        textCol(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 100),
                        textCol(QStringLiteral("color_name"), QStringLiteral("颜色"), 100),
                        textCol(QStringLiteral("g_bz"), QStringLiteral("备注"), 100)}, true);
    spxsmx = new QLabel(page);
    spxsmx->setObjectName(QStringLiteral("spxsmx"));
    // The rows of one goods under the summary, hence the shorter set of columns.
    cxGrid21 = makeGrid(page, QStringLiteral("cxGrid21"), q("Q_Xstj3"), ledgerColumns(false), true);
    cxPage2->addTab(masterDetail(page, cxGrid2, QStringLiteral("商品销售明细："), spxsmx, cxGrid21),
                    QStringLiteral("销售商品汇总"));

    cxGrid3 = makeGrid(page, QStringLiteral("cxGrid3"), q("Q_Xstj4"), ledgerColumns(true), true);
    // Takes the grid pointers themselves, so it can only be called once all five grids have been
    // created.
    lists::searchLandsOnCode(tkey, {cxGrid1, cxGrid11, cxGrid2, cxGrid21, cxGrid3});
    // Hidden in this grid only. The same column stays visible in cxGrid21, and the printout of the
    // goods lines still includes it.
    cxGrid3->setColumnVisible(QStringLiteral("color_name"), false);
    cxPage2->addTab(cxGrid3, QStringLiteral("销售商品明细"));
    lay->addWidget(cxPage2, 1);

    m_period1->setSearch([this] { run([this] { btnSearch1Click(); }); });
    // While a search reloads the list, row changes are skipped; btnSearch1Click loads the
    // document's lines itself afterwards.
    connect(cxGrid1, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_loading)
            run([this] { setDjDetail(); });
    });
    // Same guard for the goods summary, whose detail is loaded by setGoodsDetail.
    connect(cxGrid2, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_loading)
            run([this] { setGoodsDetail(); });
    });
    // A double click opens the document from the document list only; on the other two tabs the
    // button does it.
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btn_ChaKanClick(); }); });
    return page;
}

// Relies on the pages having been added in the order of the enum, as the constructor does.
TF_Ywyxstj::Page TF_Ywyxstj::page() const { return Page(cxPage->currentIndex()); }
TF_Ywyxstj::SubPage TF_Ywyxstj::subPage() const { return SubPage(cxPage2->currentIndex()); }

// Brings the window to a fixed starting state: this month, no customer, first page, first tab and
// an empty search box. It then runs one search and applies the rights. Warehouse and kind from the
// query dialog are left alone and still limit that search.
void TF_Ywyxstj::formActivate()
{
    // Keeps both tab handlers from acting while the tabs are set back. Without it, setCurrentIndex
    // could start a search of its own or reset the performance page.
    m_init = true;
    selKhSn.clear();
    Label4->clear();
    m_period1->setThisMonth();
    fillCxComboBoxSnAll(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有员工"),
                        QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    // passValue may name the salesperson to show first; an empty or unknown name falls back to
    // entry 0, "所有员工".
    if (passValue.isEmpty() || !comUser->selectText(passValue))
        comUser->setCurrentIndex(0);
    cxPage->setCurrentIndex(DetailPage);
    cxPage2->setCurrentIndex(DocsTab);
    // filter() reads the box even while it is hidden, so the text has to be cleared before the
    // search and not just put out of sight.
    tkey->clear();
    // Done explicitly because the tab handler cannot be relied on: when the window is already on
    // the first tab, setCurrentIndex emits nothing.
    tkey->hide();
    lblKey->hide();
    run([this] { btnSearch1Click(); });
    m_init = false;
    // Cleared so that the next activation does not pick the same person again.
    passValue.clear();
    applyRights();
}

// Closes the grids of both pages, including cxGrid4 and cxGrid5, and never refuses to close the
// window.
bool TF_Ywyxstj::formCloseQuery()
{
    lists::closeGrids({cxGrid1, cxGrid11, cxGrid2, cxGrid21, cxGrid3, cxGrid4, cxGrid5});
    return true;
}

void TF_Ywyxstj::showPage(Page p) { cxPage->setCurrentIndex(p); }
void TF_Ywyxstj::showSubPage(SubPage p) { cxPage2->setCurrentIndex(p); }

// Only a switch to the performance page has an effect, and it starts that page afresh each time.
// During activation nothing happens.
void TF_Ywyxstj::cxPageChange()
{
    // Coming back to the first page keeps its lists.
    if (!m_init && page() == PerformancePage)
        resetPerformancePage();
}

// The search box follows the tab even during activation; only the search itself is held back by
// m_init. Otherwise each change of inner tab queries the tab now shown.
void TF_Ywyxstj::cxPage2Change()
{
    const bool lines = subPage() == LinesTab;
    tkey->setVisible(lines);
    lblKey->setVisible(lines);
    if (!m_init)
        btnSearch1Click();
}

// Each page has its own period bar, so the preset goes to the bar of the page that is open.
void TF_Ywyxstj::presetClick(lists::Preset preset) { periodBar(page())->applyPreset(preset); }

QString TF_Ywyxstj::userText() const { return comUser->currentText(); }

// Collects the query bar, the customer code and the dialog's last confirmed choices. It is read
// afresh at each use, by the searches, the goods detail and the printout alike.
stats::YwyxsFilter TF_Ywyxstj::filter() const
{
    stats::YwyxsFilter f;
    f.begin = m_period1->beginText();
    f.end = m_period1->endText();
    // Has to equal the caption formActivate gives the "all" entry. It is "所有员工" here, not the
    // "所有业务员" of the purchase window.
    if (userText() != QStringLiteral("所有员工"))
        f.salesperson = userText();
    f.customer = selKhSn;
    f.warehouse = m_cxWarehouse;
    f.kind = m_cxKind;
    // Passed on for all three tabs, also where the box is hidden; whether it limits the rows is up
    // to the query builder.
    f.key = tkey->text();
    return f;
}

// Loads the inner tab that is shown and, for documents and goods, the rows of the focused line.
// The other tabs are left alone, because cxPage2Change searches when one of them is opened.
void TF_Ywyxstj::btnSearch1Click()
{
    const stats::YwyxsFilter f = filter();
    db::Params ps;
    // Raised for all three tabs. The first two cases drop it before loading their detail, and the
    // line after the switch drops it for the goods lines.
    m_loading = true;
    switch (subPage()) {
    case DocsTab:
        openQuerySql(q("Q_Xstj"), stats::ywyxsDocsSql(f, ps), ps);
        cxGrid1->refresh();
        m_loading = false;
        setDjDetail();
        break;
    case GoodsTab:
        openQuerySql(q("Q_Xstj2"), stats::ywyxsGoodsSql(f, ps), ps);
        cxGrid2->refresh();
        m_loading = false;
        setGoodsDetail();
        break;
    case LinesTab:
        openQuerySql(q("Q_Xstj4"), stats::ywyxsLinesSql(f, ps), ps);
        cxGrid3->refresh();
        break;
    }
    m_loading = false;
}

// The focused document's djh is the key for its lines; number, salesperson and customer go into
// the label above them.
void TF_Ywyxstj::setDjDetail()
{
    lists::showRowDetail(*cxGrid1, QStringLiteral("djh"),
                         {QStringLiteral("djh"), QStringLiteral("uname"), QStringLiteral("khname")}, *Label4, *cxGrid11,
                         stats::ywyxsDocLinesSql);
}

// The lambda calls filter() when the query is built, so the rows of a goods are limited by the
// period, salesperson and dialog choices in force at that moment, not by those of the last search.
void TF_Ywyxstj::setGoodsDetail()
{
    lists::showRowDetail(*cxGrid2, QStringLiteral("g_sn"), {QStringLiteral("g_name")}, *spxsmx, *cxGrid21,
                         [this](const QString& gSn, db::Params& ps) { return stats::ywyxsGoodsRowsSql(gSn, filter(), ps); });
}

void TF_Ywyxstj::btn_Search1Click()
{
    // The goods summary takes no query dialog; the button is without effect there.
    if (subPage() == GoodsTab)
        return;
    // Only a "1" set by the dialog now being opened may count as confirmation, so any earlier
    // answer is removed first.
    dlgResult.clear();
    TF_Ywyxstj_Cx* d = ui::keptForm(F_Ywyxstj_Cx);
    d->showModal();
    if (dlgResult != QLatin1String("1"))
        return;
    dlgResult.clear();
    // The choice is recognised by its caption and the warehouse name is stored, unlike in the
    // purchase window, which keeps the warehouse code. An "all" entry becomes an empty string.
    const QString ck = d->comCk->currentText();
    m_cxWarehouse = ck == QStringLiteral("所有仓库") ? QString() : ck;
    const QString kind = d->comDj->currentText();
    m_cxKind = kind == QStringLiteral("所有单据") ? QString() : kind;
    btnSearch1Click();
}

// On the goods tab the document comes from the lower grid, since a summary row stands for many
// documents. The number is gl_djh in ledger rows and djh in the document list.
void TF_Ywyxstj::btn_ChaKanClick()
{
    QString djh;
    switch (subPage()) {
    case DocsTab: djh = lists::focusedText(*cxGrid1, QStringLiteral("djh")); break;
    case GoodsTab: djh = lists::focusedText(*cxGrid21, QStringLiteral("gl_djh")); break;
    case LinesTab: djh = lists::focusedText(*cxGrid3, QStringLiteral("gl_djh")); break;
    }
    lists::previewSalesDocument(djh, this);
}

// Goods summary and goods lines print the rows loaded last through printList. The document list is
// queried again in another order and makes its own grouped report.
void TF_Ywyxstj::btn_PrinClick()
{
    using namespace stats;
    ListPrint p;
    p.date1 = m_period1->beginText();
    p.date2 = m_period1->endText();
    p.landscape = true;
    // Stays null until a case sets it, and is dereferenced after the switch. Every case must
    // therefore either set it or return.
    db::DataSet* rows = nullptr;
    report::Report rep;
    switch (subPage()) {
    case DocsTab: {
        // Printed by salesperson: the list takes that order until the next query.
        db::Params ps;
        // Reopening the list can move the current row, so the handler is kept quiet and the lines
        // are loaded once by setDjDetail afterwards.
        m_loading = true;
        openQuerySql(q("Q_Xstj"), ywyxsDocsSql(filter(), ps, true), ps);
        cxGrid1->refresh();
        m_loading = false;
        setDjDetail();
        // With nobody chosen the title begins with the "all" caption, as in "所有员工销售明细单据表".
        p.title = userText() + QStringLiteral("销售明细单据表");
        p.columns = {printText(QStringLiteral("单据号"), QStringLiteral("djh"), 22),
                     printText(QStringLiteral("开单日期"), QStringLiteral("rq"), 16),
                     printText(QStringLiteral("仓库名称"), QStringLiteral("ckname"), 14),
                     printText(QStringLiteral("单据说明"), QStringLiteral("fktype"), 12),
                     printNumber(QStringLiteral("应付金额"), QStringLiteral("yfje"), 12),
                     printNumber(QStringLiteral("实付金额"), QStringLiteral("sfje"), 12),
                     printNumber(QStringLiteral("利润"), QStringLiteral("lr"), 12),
                     printText(QStringLiteral("客户名称"), QStringLiteral("khname"), 20),
                     printText(QStringLiteral("备注"), QStringLiteral("dnote"), 20)};
        p.footer = QStringLiteral("应付金额合计：") + sumOf(QStringLiteral("yfje")) + QStringLiteral("    实付金额合计：") +
                   sumOf(QStringLiteral("sfje"));
        rows = &q("Q_Xstj");
        makeListReport(rep, p, *rows);
        // Grouping by uname goes with the order asked for above: the documents of one salesperson
        // have to lie next to each other to form a single group. It is added to the finished list
        // report, so makeListReport has to come first.
        groupListBy(rep, QStringLiteral("uname"), QStringLiteral("业务员："));
        rep.showPreview(this);
        // The preview has been shown already; going on would print the list a second time through
        // printList.
        return;
    }
    case GoodsTab:
        p.title = userText() + QStringLiteral("商品销售汇总表");
        p.columns = {printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 28),
                     printText(QStringLiteral("单位"), QStringLiteral("dw_name"), 7),
                     printText(QStringLiteral("规格型号"), QStringLiteral("gg_name"), 14),
                     printText(QStringLiteral("颜色"), QStringLiteral("color_name"), 14),
                     printNumber(QStringLiteral("数量"), QStringLiteral("sl"), 10, true),
                     printNumber(QStringLiteral("总金额"), QStringLiteral("zje"), 12, true),
                     printNumber(QStringLiteral("库存数量"), QStringLiteral("g_kc"), 10, true)};
        p.footer = QStringLiteral("记录数：[rows]");
        rows = &q("Q_Xstj2");
        break;
    case LinesTab:
        p.title = userText() + QStringLiteral("商品销售明细表");
        p.columns = {printText(QStringLiteral("开单日期"), QStringLiteral("gl_kdrq"), 16),
                     printText(QStringLiteral("销售单号"), QStringLiteral("gl_djh"), 22),
                     printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 28),
                     printText(QStringLiteral("单位"), QStringLiteral("dw_name"), 7),
                     printText(QStringLiteral("规格型号"), QStringLiteral("gg_name"), 14),
                     printText(QStringLiteral("颜色"), QStringLiteral("color_name"), 14),
                     printNumber(QStringLiteral("单价"), QStringLiteral("gl_dj"), 10),
                     printNumber(QStringLiteral("数量"), QStringLiteral("gl_sl"), 10, true),
                     printNumber(QStringLiteral("总金额"), QStringLiteral("gl_zje"), 12, true)};
        rows = &q("Q_Xstj4");
        break;
    }
    printList(p, *rows, this);
}

// Exports the main list of the current tab. The rows under the goods summary have their own way
// out through btnRExcelClick.
void TF_Ywyxstj::btn_ExportClick()
{
    ui::DataGrid* grid = subPage() == DocsTab ? cxGrid1 : subPage() == GoodsTab ? cxGrid2 : cxGrid3;
    lists::exportGrid(*grid, false, this);
}

// With no rows in the goods detail nothing is exported and no message is given.
void TF_Ywyxstj::btnRExcelClick()
{
    if (cxGrid21->visibleRowCount() > 0)
        lists::exportGrid(*cxGrid21, false, this);
}

// Sets the columns in layers, and where a column is set twice the later call wins. First come the
// cost and sale rights, then profit, then the tax setting. Moving the blocks changes what the
// operator sees.
void TF_Ywyxstj::applyRights()
{
    const bool cost = qxShowCbj;
    const bool sale = qxShowSj;
    for (ui::DataGrid* g : {cxGrid11, cxGrid21, cxGrid3}) {
        const bool ledger = g != cxGrid11;
        // The same fields carry the prefix gl_ in the two ledger grids: "cbj" is cbj in cxGrid11
        // but gl_cbj in cxGrid21 and cxGrid3.
        const auto f = [ledger](const char* name) { return QLatin1String(ledger ? "gl_" : "") + QLatin1String(name); };
        g->setColumnVisible(f("cbj"), cost);
        g->setColumnVisible(f("zcb"), cost);
        for (const char* c : {"dj", "je", "tax", "taxdj", "taxje", "zje"})
            g->setColumnVisible(f(c), sale);
    }
    // Profit and margin need both rights, because whoever knows the profit and one of the two
    // prices can work out the other. Only cxGrid1 and cxGrid3 are built with an lrl column; for
    // the other two the call names a column they do not have.
    for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid21, cxGrid3}) {
        g->setColumnVisible(g == cxGrid21 || g == cxGrid3 ? QStringLiteral("gl_lr") : QStringLiteral("lr"), cost && sale);
        g->setColumnVisible(QStringLiteral("lrl"), cost && sale);
    }
    // One button serves all three tabs, and the document printout contains the profit whatever the
    // grid hides, so it asks for both rights as well.
    btn_Prin->setEnabled(cost && sale);
    cxGrid1->setColumnVisible(QStringLiteral("yfje"), sale);
    cxGrid1->setColumnVisible(QStringLiteral("sfje"), sale);
    for (const char* c : {"je", "taxje", "zje"})
        cxGrid2->setColumnVisible(QLatin1String(c), sale);
    // The tax setting decides the tax columns last.
    const bool tax = isParaTrue(csHs);
    // Overrides the sale right for je, tax, taxdj and taxje. The unit price dj and the total zje
    // are not in this list and keep what the sale right gave them.
    for (ui::DataGrid* g : {cxGrid11, cxGrid21, cxGrid3}) {
        const bool ledger = g != cxGrid11;
        for (const char* c : {"tax", "taxdj", "je", "taxje"})
            g->setColumnVisible(QLatin1String(ledger ? "gl_" : "") + QLatin1String(c), tax);
    }
    // The summary has just these two tax dependent columns, so it is handled outside the loop; its
    // zje stays with the sale right.
    cxGrid2->setColumnVisible(QStringLiteral("je"), tax);
    cxGrid2->setColumnVisible(QStringLiteral("taxje"), tax);
}
