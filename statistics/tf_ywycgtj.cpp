// The salesman purchase statistics window: documents with their lines, the purchase rows
// of the goods ledger and the goods summary, the query dialog, preview, print and export.
#include "statistics/tf_ywycgtj.h"

#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listparts.h"
#include "statistics/purchase_lists.h"
#include "statistics/tf_ywycgtj_cx.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Ywycgtj* F_Ywycgtj = nullptr;

namespace {

using dmq::q;

} // namespace

// Builds the tool bar, the query bar and three tabs, and connects the signals last. No list is
// loaded here: formActivate fills the salesperson list and runs the first search. The tabs have to
// be added in the order of the Page enum, because page() casts the tab index to it.
TF_Ywycgtj::TF_Ywycgtj(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace stats;
    setObjectName(QStringLiteral("TF_Ywycgtj"));
    setWindowTitle(QStringLiteral("业务员采购统计"));
    resize(1180, 700);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    btn_ChaKan = addButton(this, this, tools, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"),
                           [this] { btn_ChaKanClick(); });
    addExitButton(this, this, tools);
    btn_Prin = addButton(this, this, tools, QStringLiteral("btn_Prin"), QStringLiteral("打印"),
                         [this] { btn_PrinClick(); });
    btn_Export = addButton(this, this, tools, QStringLiteral("btn_Export"), QStringLiteral("导出"),
                           [this] { btn_ExportClick(); });
    // Mind the underscore: btn_Search1 opens the query dialog, while btnSearch1 further down runs
    // the statistics for the current tab.
    btn_Search1 = addButton(this, this, tools, QStringLiteral("btn_Search1"), QStringLiteral("查找"),
                            [this] { btn_Search1Click(); });
    tools->addStretch();
    root->addLayout(tools);
    auto* bar = new QHBoxLayout;
    m_period = addPeriodBar(this, bar, QStringLiteral("采购时间："));
    comUser = addComboSn(this, bar, QStringLiteral("业务员名称："), QStringLiteral("comUser"));
    bar->addStretch();
    btnSearch1 = addButton(this, this, bar, QStringLiteral("btnSearch1"), QStringLiteral("统计(F2)"),
                           [this] { btnSearch1Click(); });
    root->addLayout(bar);

    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    // The grid is bound to the same data set that btnSearch1Click reopens, so each column name
    // here has to be a field of that query. The other grids follow the same pattern.
    cxGrid1 = makeGrid(this, QStringLiteral("cxGrid1"), q("Q_Ywytj"),
                       {labelCol(QStringLiteral("rq"), QStringLiteral("开单日期"), QStringLiteral("记录数："), 90),
                        numberCol(QStringLiteral("u_name"), QStringLiteral("业务员"), 70),
                        textCol(QStringLiteral("zflx"), QStringLiteral("业务类型"), 70),
                        textCol(QStringLiteral("djh"), QStringLiteral("单据号"), 120),
                        moneyCol(QStringLiteral("yfje"), QStringLiteral("应付金额")),
                        moneyCol(QStringLiteral("sfje"), QStringLiteral("实付金额")),
                        textCol(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80),
                        textCol(QStringLiteral("ghs_name"), QStringLiteral("供货商"), 130),
                        textCol(QStringLiteral("a_name"), QStringLiteral("操作员"), 70),
                        textCol(QStringLiteral("dnote"), QStringLiteral("备注"), 120)}, true);
    // setDjDetail writes the heading of the current document into this label, above the grid with
    // its lines.
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    cxGrid11 = makeGrid(this, QStringLiteral("cxGrid11"), q("Q_Ywytj1"),
                        {countCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("记录数："), 90),
                         textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                         textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                         moneyCol(QStringLiteral("dj"), QStringLiteral("单价"), false),
                         qtyCol(QStringLiteral("sl"), QStringLiteral("数量")),
                         moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                         rateCol(QStringLiteral("tax"), QStringLiteral("税率")),
                         moneyCol(QStringLiteral("taxdj"), QStringLiteral("含税单价"), false),
                         moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                         moneyCol(QStringLiteral("zje"), QStringLiteral("总金额")),
                         textCol(QStringLiteral("gg_name"), QStringLiteral("作者"), 100),
                         textCol(QStringLiteral("color_name"), QStringLiteral("出版商"), 120)}, true);
    cxPage->addTab(masterDetail(this, cxGrid1, QStringLiteral("单据的详细信息："), Label4, cxGrid11),
                   QStringLiteral("业务员采购单据表"));
    cxGrid2 = makeGrid(this, QStringLiteral("cxGrid2"), q("Q_Ywytj2"),
                       purchaseRowColumns(
                           {countCol(QStringLiteral("gl_djh"), QStringLiteral("单号"), QStringLiteral("记录数:"), 120),
                            textCol(QStringLiteral("gl_kdrq"), QStringLiteral("开单日期"), 90),
                            textCol(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 130),
                            textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
                            textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                            textCol(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80)}),
                       true);
    cxPage->addTab(cxGrid2, QStringLiteral("商品明细表"));
    cxGrid3 = makeGrid(this, QStringLiteral("cxGrid3"), q("Q_GHZ"), purchaseGoodsColumns(), true);
    cxPage->addTab(cxGrid3, QStringLiteral("商品汇总表"));
    root->addWidget(cxPage, 1);

    // The lines grid cxGrid11 has no export menu. The three others share one handler, which finds
    // the grid to export from the current tab.
    barPopupMenu = addExportMenu(this, {cxGrid1, cxGrid2, cxGrid3}, [this] { btn_ExportClick(); });

    m_period->setSearch([this] { run([this] { btnSearch1Click(); }); });
    // Connected after the tabs are added. Qt emits currentChanged when the first tab goes in, and
    // that would otherwise start a search before the window is set up.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    // Row changes caused by reloading the list are ignored, as btnSearch1Click loads the lines
    // itself once the reload is over. Without the test, one search could load them several times.
    connect(cxGrid1, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_loading)
            run([this] { setDjDetail(); });
    });
    // The goods summary is left out because its rows stand for goods and not for one document.
    for (ui::DataGrid* g : {cxGrid1, cxGrid2})
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btn_ChaKanClick(); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnSearch1Click(); }); });
}

// Valid as long as the tab order equals the enum values: index 0 is the documents, 1 the lines, 2
// the goods summary.
TF_Ywycgtj::Page TF_Ywycgtj::page() const { return Page(cxPage->currentIndex()); }

// Resets the period, the supplier, the salesperson and the tab, and runs one search. The dialog's
// salesperson, kind and warehouse are not touched, so choices confirmed earlier in this window
// still limit that search.
void TF_Ywycgtj::formActivate()
{
    // Holds back cxPageChange. If the window was left on another tab, setCurrentIndex below emits
    // currentChanged, and the list would be searched twice.
    m_init = true;
    selGhsSn.clear();
    m_period->setThisMonth();
    // The list is refilled on every activation and has to be complete before passValue is looked
    // up in it. The condition leaves out users without a name.
    fillCxComboBoxSnAll(*comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QStringLiteral("所有业务员"),
                        QStringLiteral("where u_name<>''"), QStringLiteral("id"), QStringLiteral("u_sn"));
    // passValue may bring the name of a salesperson to start with. When it is empty or not in the
    // list, entry 0, "所有业务员", is taken.
    if (passValue.isEmpty() || !comUser->selectText(passValue))
        comUser->setCurrentIndex(0);
    // Used up once, so the next activation does not start with the same salesperson again.
    passValue.clear();
    cxPage->setCurrentIndex(DocsPage);
    run([this] { btnSearch1Click(); });
    m_init = false;
    applyRights();
}

// Never refuses to close; it only closes the four grids first.
bool TF_Ywycgtj::formCloseQuery()
{
    lists::closeGrids({cxGrid1, cxGrid11, cxGrid2, cxGrid3});
    return true;
}

// Works through the tab signal: a change of tab runs the search, while asking for the tab already
// shown emits nothing and leaves the rows as they are.
void TF_Ywycgtj::showPage(Page p) { cxPage->setCurrentIndex(p); }

// A picked supplier holds only until the tab is changed. The new tab is then searched afresh, so
// it does not show rows of an earlier period or salesperson.
void TF_Ywycgtj::cxPageChange()
{
    selGhsSn.clear();
    if (!m_init)
        btnSearch1Click();
}

void TF_Ywycgtj::presetClick(lists::Preset preset) { m_period->applyPreset(preset); }

// Carries two salesperson conditions side by side: user comes from the window's own list,
// dialogUser from the last confirmed dialog. Empty strings are passed on for whatever is not
// limited.
stats::YwycgFilter TF_Ywycgtj::filter() const
{
    stats::YwycgFilter f;
    f.begin = m_period->beginText();
    f.end = m_period->endText();
    // Must be the same text that formActivate hands to the combo box as its "all" entry. If the
    // two differ, that caption would be searched for as a person's name.
    if (comUser->currentText() != QStringLiteral("所有业务员"))
        f.user = comUser->currentText();
    f.supplier = selGhsSn;
    f.dialogUser = m_cxUser;
    f.kind = m_cxKind;
    f.warehouse = m_cxWarehouse;
    return f;
}

// Queries only the tab that is shown. The others keep their old rows, which does no harm because
// switching to them searches again through cxPageChange.
void TF_Ywycgtj::btnSearch1Click()
{
    const stats::YwycgFilter f = filter();
    db::Params ps;
    switch (page()) {
    case DocsPage:
        // Keeps the row signal quiet during the reload; setDjDetail then runs exactly once, for
        // the row that is current in the new list.
        m_loading = true;
        openQuerySql(q("Q_Ywytj"), stats::ywycgDocsSql(f, ps), ps);
        cxGrid1->refresh();
        m_loading = false;
        setDjDetail();
        break;
    case LinesPage:
        // No loading flag is needed here, since no detail grid hangs on the current row of
        // cxGrid2.
        openQuerySql(q("Q_Ywytj2"), stats::ywycgLinesSql(f, ps), ps);
        cxGrid2->refresh();
        break;
    case GoodsPage:
        openQuerySql(q("Q_GHZ"), stats::ywycgGoodsSql(f, ps), ps);
        cxGrid3->refresh();
        break;
    }
}

// Hands over the key field of the focused document, the three fields for the label, and the
// function that builds the query for the lines. The key is read from the grid, so the list has to
// be refreshed before this is called.
void TF_Ywycgtj::setDjDetail()
{
    lists::showRowDetail(*cxGrid1, QStringLiteral("djh"),
                         {QStringLiteral("djh"), QStringLiteral("u_name"), QStringLiteral("ghs_name")}, *Label4, *cxGrid11,
                         stats::ywycgDocLinesSql);
}

void TF_Ywycgtj::btn_Search1Click()
{
    // dlgResult is shared with the dialog, which sets it to "1" on confirmation. Clearing it first
    // keeps a value left from an earlier dialog from passing as a confirmation.
    dlgResult.clear();
    // The dialog object is kept between openings, so its boxes can be read after it has closed.
    TF_Ywycgtj_Cx* d = ui::keptForm(F_Ywycgtj_Cx);
    d->showModal();
    if (dlgResult == QLatin1String("1")) {
        // Index 0 is the "all" entry and -1 means no selection. Both become an empty string, which
        // stands for no limit; index 3, say, gives the name in that row.
        m_cxUser = d->comUser->currentIndex() > 0 ? d->comUser->currentText() : QString();
        const QString kind = d->comDj->currentText();
        m_cxKind = kind == QStringLiteral("所有单据") ? QString() : kind;
        const QString ck = d->comCk->currentSn();
        // The code "-1" means no particular warehouse and is stored as empty. What is kept here is
        // the warehouse code, not its name.
        m_cxWarehouse = ck == QLatin1String("-1") ? QString() : ck;
        // Both salesperson lists are filled alike: the window's follows the dialog's.
        if (d->comUser->currentIndex() >= 0 && d->comUser->currentIndex() < comUser->count())
            comUser->setCurrentIndex(d->comUser->currentIndex());
        // Has to follow the change of comUser, because filter() reads the salesperson from that
        // box.
        btnSearch1Click();
    }
    // Also cleared after use and after a cancelled dialog, so that no later reader finds this
    // answer.
    dlgResult.clear();
}

// The document number is called djh in the document list and gl_djh in the ledger rows. On the
// goods summary the button does nothing.
void TF_Ywycgtj::btn_ChaKanClick()
{
    if (page() == DocsPage)
        lists::previewPurchaseDocument(lists::focusedText(*cxGrid1, QStringLiteral("djh")), this);
    else if (page() == LinesPage)
        lists::previewPurchaseDocument(lists::focusedText(*cxGrid2, QStringLiteral("gl_djh")), this);
}

// Prints the rows the current tab loaded last and runs no query. The dates in the heading come
// from the period bar as it stands now.
void TF_Ywycgtj::btn_PrinClick()
{
    using namespace stats;
    ListPrint p;
    p.date1 = m_period->beginText();
    p.date2 = m_period->endText();
    // Each case has to set this, since it is dereferenced after the switch. A page added to the
    // enum needs its own case here.
    db::DataSet* rows = nullptr;
    switch (page()) {
    case DocsPage:
        p.title = QStringLiteral("业务员采购单据表");
        p.landscape = true;
        p.columns = {printText(QStringLiteral("单号"), QStringLiteral("djh"), 22),
                     printText(QStringLiteral("开单日期"), QStringLiteral("rq"), 16),
                     printText(QStringLiteral("业务员"), QStringLiteral("u_name"), 12),
                     printText(QStringLiteral("业务类型"), QStringLiteral("zflx"), 12),
                     printNumber(QStringLiteral("应付金额"), QStringLiteral("yfje"), 14),
                     printNumber(QStringLiteral("实付金额"), QStringLiteral("sfje"), 14),
                     printText(QStringLiteral("仓库"), QStringLiteral("ck_name"), 12),
                     printText(QStringLiteral("供货商"), QStringLiteral("ghs_name"), 24)};
        p.footer = QStringLiteral("记录数：[rows]    合计应付金额：") + sumOf(QStringLiteral("yfje")) +
                   QStringLiteral("    合计实付金额：") + sumOf(QStringLiteral("sfje"));
        rows = &q("Q_Ywytj");
        break;
    case LinesPage:
        p.title = QStringLiteral("业务员采购商品明细表");
        p.landscape = true;
        p.dateCaption = QStringLiteral("采购日期：");
        p.columns = {printText(QStringLiteral("单号"), QStringLiteral("gl_djh"), 22),
                     printText(QStringLiteral("开单日期"), QStringLiteral("gl_kdrq"), 16),
                     printText(QStringLiteral("供货商"), QStringLiteral("ghs_name"), 20),
                     printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 26),
                     printText(QStringLiteral("仓库"), QStringLiteral("ck_name"), 12),
                     printText(QStringLiteral("单位"), QStringLiteral("dw_name"), 7),
                     printText(QStringLiteral("作者"), QStringLiteral("gg_name"), 14),
                     printText(QStringLiteral("出版商"), QStringLiteral("color_name"), 16),
                     printNumber(QStringLiteral("单价"), QStringLiteral("gl_dj"), 10),
                     printNumber(QStringLiteral("数量"), QStringLiteral("gl_sl"), 9),
                     printNumber(QStringLiteral("总金额"), QStringLiteral("gl_zje"), 12),
                     printText(QStringLiteral("经办人"), QStringLiteral("u_name"), 10)};
        p.footer = QStringLiteral("记录数：[rows]    数量合计：") + sumOf(QStringLiteral("gl_sl")) +
                   QStringLiteral("    金额合计：") + sumOf(QStringLiteral("gl_zje"));
        rows = &q("Q_Ywytj2");
        break;
    case GoodsPage:
        p.title = QStringLiteral("商品采购汇总表");
        // The summary query names its fields without underscores: gname, dwname and colorname
        // here, against g_name, dw_name and color_name in the lines.
        p.columns = {printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                     printText(QStringLiteral("商品名称"), QStringLiteral("gname"), 28),
                     printText(QStringLiteral("单位"), QStringLiteral("dwname"), 7),
                     printText(QStringLiteral("作者"), QStringLiteral("ggname"), 14),
                     printText(QStringLiteral("出版商"), QStringLiteral("colorname"), 16),
                     printNumber(QStringLiteral("数量"), QStringLiteral("sl"), 10),
                     printNumber(QStringLiteral("总金额"), QStringLiteral("zje"), 12),
                     printText(QStringLiteral("供货商"), QStringLiteral("ghsname"), 20)};
        p.footer = QStringLiteral("共[rows]条记录    总数量：") + sumOf(QStringLiteral("sl")) +
                   QStringLiteral("    总金额：") + sumOf(QStringLiteral("zje"));
        rows = &q("Q_GHZ");
        break;
    }
    printList(p, *rows, this);
}

void TF_Ywycgtj::btn_ExportClick()
{
    // On the documents tab this exports the document list, not the lines of the current document.
    ui::DataGrid* grid = page() == DocsPage ? cxGrid1 : page() == LinesPage ? cxGrid2 : cxGrid3;
    lists::exportGrid(*grid, false, this);
}

// Column names have to match those given in the constructor. In cxGrid11 no column depends on both
// conditions: unit price and total follow the cost right, and the four tax columns, je among them,
// follow the csHs check.
void TF_Ywycgtj::applyRights()
{
    const bool cost = qxShowCbj;
    const bool tax = checkParaQx(csHs, QStringLiteral("cj"));
    cxGrid11->setColumnVisible(QStringLiteral("dj"), cost);
    cxGrid11->setColumnVisible(QStringLiteral("zje"), cost);
    for (const char* c : {"tax", "taxdj", "je", "taxje"})
        cxGrid11->setColumnVisible(QLatin1String(c), tax);
    stats::applyPurchaseRowRights(*cxGrid2, cost, tax);
    stats::applyPurchaseGoodsRights(*cxGrid3, cost, tax);
    // The printouts list their own columns and take no notice of those hidden in the grids, so
    // without the cost right printing is switched off altogether.
    btn_Prin->setEnabled(cost);
}
