// The goods sales statistics window: its pages and lists, activation and closing, the
// class picker, the period presets, the rights on columns and the export. The goods page's
// handlers are in tf_spxstj_goods.cpp, the supplier and customer pages' in tf_spxstj_party.cpp.
#include "statistics/tf_spxstj.h"

#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "statistics/class_chart.h"
#include "foundation/lists/listparts.h"

#include <QButtonGroup>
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
#include <tuple>

// Builds a window of three statistics pages and sends each query, picker and menu action to the
// handler of the page on show. The page builders run first, because the class boxes, period bars,
// pickers and grids they create are kept in members and per-page arrays that the later wiring and
// handlers read through page(). Activation resets the goods page and queries it at once, while a
// party page is reset each time it is turned to. Grids are bound to named queries, so closing the
// window closes grids and queries, and the next activation opens them again.
TF_Spxstj* F_Spxstj = nullptr;

namespace {

using dmq::q;

// The ledger rows of the supplier's goods and of the customer: one layout for both.
QList<ui::ColumnSpec> ledgerRowColumns()
{
    using namespace stats;
    // Field names matter beyond this list: applyRights hides columns by them, and it can treat
    // both ledger grids together with cxGrid1 because all three share the gl_ names. ghs_name is
    // titled as the customer here, while cxGrid21 uses the same field name for the supplier.
    return {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 120),
            textCol(QStringLiteral("gl_kdrq"), QStringLiteral("销售日期"), 90),
            textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
            textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
            moneyCol(QStringLiteral("gl_cbj"), QStringLiteral("成本价"), false),
            moneyCol(QStringLiteral("gl_dj"), QStringLiteral("单价"), false),
            qtyCol(QStringLiteral("gl_sl"), QStringLiteral("数量")),
            moneyCol(QStringLiteral("gl_zcb"), QStringLiteral("总成本")),
            moneyCol(QStringLiteral("gl_je"), QStringLiteral("金额")),
            rateCol(QStringLiteral("gl_tax"), QStringLiteral("税率")),
            moneyCol(QStringLiteral("gl_taxdj"), QStringLiteral("含税单价"), false),
            moneyCol(QStringLiteral("gl_taxje"), QStringLiteral("税额")),
            moneyCol(QStringLiteral("gl_zje"), QStringLiteral("总金额")),
            moneyCol(QStringLiteral("gl_lr"), QStringLiteral("利润")),
            qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false),
            textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
            textCol(QStringLiteral("gg_name"), QStringLiteral("作者"), 100),
            textCol(QStringLiteral("color_name"), QStringLiteral("出版商"), 120),
            textCol(QStringLiteral("ck_name"), QStringLiteral("仓库"), 80),
            textCol(QStringLiteral("u_name"), QStringLiteral("经办人"), 70),
            textCol(QStringLiteral("ghs_name"), QStringLiteral("客户名称"), 120)};
}

} // namespace

TF_Spxstj::TF_Spxstj(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxstj"));
    setWindowTitle(QStringLiteral("商品销售统计"));
    resize(1180, 700);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    // page() casts the tab index to Page, so the tabs must be added in the order of that enum.
    // Each builder also fills its own slot of the per-page arrays, which the wiring below needs.
    cxPage->addTab(buildGoodsPage(), QStringLiteral("商品销售统计表"));
    cxPage->addTab(buildSupplierPage(), QStringLiteral("按供货商统计"));
    cxPage->addTab(buildCustomerPage(), QStringLiteral("按客户统计"));
    root->addWidget(cxPage);

    // One class picker serves all three pages. It is a child of the form and not of a page, so it
    // can float over whichever page is on show.
    classPicker = new ClassPicker(QStringLiteral("Q_GClass5"), this);
    classPicker->resize(280, 320);
    ui::setFloatingPanel(classPicker);

    popupMenu = new QMenu(this);
    popupMenu->setObjectName(QStringLiteral("barPopupMenu"));
    // The menu reuses the handlers of the tool row buttons. The object names given to the actions
    // are not just labels: openPopup tells the export action from the others by its name
    // btnRExcel.
    popupMenu->addAction(QStringLiteral("单品分析(&Y)"), this, [this] { run([this] { btn_FxClick(); }); })
        ->setObjectName(QStringLiteral("btnRFx"));
    popupMenu->addAction(QStringLiteral("查看单据(&Z)"), this, [this] { run([this] { btn_ChaKanClick(); }); })
        ->setObjectName(QStringLiteral("btnRChaKan"));
    popupMenu->addAction(QStringLiteral("导出Excel(&E)"), this, [this] { run([this] { btn_ExportClick(); }); })
        ->setObjectName(QStringLiteral("btnRExcel"));

    // Covers the three pages by index. The handlers ask page() when they run instead of capturing
    // p, which gives the same page because only the controls of the shown page can be used.
    for (int p = 0; p < 3; ++p) {
        lists::onClick(m_classBox[p], [this] { tsplbClick(); });
        m_period[p]->setSearch([this] {
            run([this] {
                switch (page()) {
                case GoodsPage: btnSearch1Click(); break;
                case SupplierPage: btnSearch2Click(); break;
                case CustomerPage: btnSearch3Click(); break;
                }
            });
        });
    }
    // F2 is the key its 查询(F2) buttons name: the shown page's query.
    bindKey(Qt::Key_F2, [this] {
        // The page is looked up at each key press, so a single binding serves all pages and
        // follows the tab. A new page needs a case here, in the period bar's search above and in
        // btnOk2Click.
        switch (page()) {
        case GoodsPage: btnSearch1Click(); break;
        case SupplierPage: btnSearch2Click(); break;
        case CustomerPage: btnSearch3Click(); break;
        }
    });
    // F5 is the key the party pickers' 确定(F5) names: the shown page's picked party.
    bindKey(Qt::Key_F5, [this] {
        // The goods page never gets a picker, which is why the pointer is tested before
        // isVisible(). With the picker hidden the key does nothing. The page is read once and
        // captured, so the party is taken for the page the key was pressed on.
        const Page p = page();
        if (m_picker[p] && m_picker[p]->isVisible())
            run([this, p] { takePickedParty(p); });
    });
    connect(classPicker, &ClassPicker::chosen, this, [this] { run([this] { btnOk2Click(); }); });
    connect(classPicker->exitButton(), &QPushButton::clicked, this, [this] { btnExit2Click(); });
    // Connected only after the pages and tabs exist. QTabWidget emits currentChanged when its
    // first tab is added, and an earlier connection would run the change handlers on a half-built
    // form.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    connect(cxPage2, &QTabWidget::currentChanged, this, [this] { run([this] { cxPage2Change(); }); });
    // Only these four grids get the context menu. The grid is captured by value because openPopup
    // chooses the visible actions by it and needs it to place the menu.
    for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid21, cxGrid31})
        connect(g->view(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) { openPopup(g, pos); });
}

QWidget* TF_Spxstj::buildGoodsPage()
{
    using namespace stats;
    auto* page = new QWidget(this);
    auto* lay = new QVBoxLayout(page);
    QHBoxLayout* bar = pageBar(GoodsPage, page);
    // pageBar has just stored the class box in the array, so it must run before this line. tsplb1
    // is a second pointer to the same box, not another widget.
    tsplb1 = m_classBox[GoodsPage];
    comCk = addComboSn(page, bar, QStringLiteral("仓库："), QStringLiteral("comCk"));
    tName = addKeyBox(page, bar, QStringLiteral("商品名称或编号："), QStringLiteral("tName"));
    tName->setToolTip(QStringLiteral("回车键开始查询"));
    lay->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btnSearch1 = addButton(this, page, tools, QStringLiteral("btnSearch1"), QStringLiteral("查询(F2)"),
                           [this] { btnSearch1Click(); });
    ui::setSearchBox(tName, [this] { run([this] { btnSearch1Click(); }); });
    btn_Search1 = addButton(this, page, tools, QStringLiteral("btn_Search1"), QStringLiteral("过滤"),
                            [this] { btn_Search1Click(); });
    btn_Fx = addButton(this, page, tools, QStringLiteral("btn_Fx"), QStringLiteral("单品分析"), [this] { btn_FxClick(); });
    btn_ChaKan = addButton(this, page, tools, QStringLiteral("btn_ChaKan"), QStringLiteral("查看单据"),
                           [this] { btn_ChaKanClick(); });
    // The pair comes back as print first, export second, and the tie must keep that order. All
    // three pages pass the same export handler, which finds the right grid from page().
    std::tie(btn_Prin, btn_Export) =
        endToolRow(this, page, tools, QString(), [this] { btn_PrinClick(); }, [this] { btn_ExportClick(); });
    lay->addLayout(tools);

    cxPage2 = new QTabWidget(page);
    cxPage2->setObjectName(QStringLiteral("cxPage2"));
    cxGrid1 = makeGrid(page, QStringLiteral("cxGrid1"), q("Q_Sptj1"),
                       {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("合计："), 120),
                        textCol(QStringLiteral("gl_kdrq"), QStringLiteral("销售日期"), 90),
                        textCol(QStringLiteral("ghs_name"), QStringLiteral("客户名称"), 120),
                        textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
                        textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                        textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                        moneyCol(QStringLiteral("gl_cbj"), QStringLiteral("成本价"), false),
                        moneyCol(QStringLiteral("gl_dj"), QStringLiteral("销售单价"), false),
                        qtyCol(QStringLiteral("gl_sl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("gl_zcb"), QStringLiteral("总成本")),
                        moneyCol(QStringLiteral("gl_je"), QStringLiteral("金额")),
                        rateCol(QStringLiteral("gl_tax"), QStringLiteral("税率")),
                        moneyCol(QStringLiteral("gl_taxdj"), QStringLiteral("含税单价"), false),
                        moneyCol(QStringLiteral("gl_taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("gl_zje"), QStringLiteral("总金额")),
                        moneyCol(QStringLiteral("gl_lr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false),
                        textCol(QStringLiteral("u_name"), QStringLiteral("经办人"), 70),
                        textCol(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 80),
                        textCol(QStringLiteral("gg_name"), QStringLiteral("作者"), 100),
                        textCol(QStringLiteral("color_name"), QStringLiteral("出版商"), 120)}, true);
    // The summary grids use short field names such as sl, je and lr where the detail grid has gl_
    // names. applyRights therefore needs a separate loop for them, and a column renamed here has
    // to be renamed there too.
    cxGrid2 = makeGrid(page, QStringLiteral("cxGrid2"), q("Q_Sptj2"),
                       {countCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("品种合计："), 100),
                        textCol(QStringLiteral("gname"), QStringLiteral("商品名称"), 180),
                        textCol(QStringLiteral("ghsname"), QStringLiteral("最近供货商名称"), 140),
                        qtyCol(QStringLiteral("sl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("zje"), QStringLiteral("总销售额")),
                        moneyCol(QStringLiteral("lr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)}, true);
    cxGrid3 = makeGrid(page, QStringLiteral("cxGrid3"), q("Q_Sptj3"),
                       {countCol(QStringLiteral("gcname"), QStringLiteral("类别名称"), QStringLiteral("品种合计："), 140),
                        qtyCol(QStringLiteral("sl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("zje"), QStringLiteral("总销售额")),
                        moneyCol(QStringLiteral("lr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)}, true);
    // subPage() casts the tab index to SubPage, so the four tabs must follow the order of that
    // enum. Inserting a tab in between would make the export pick the wrong list.
    cxPage2->addTab(cxGrid1, QStringLiteral("销售商品明细表"));
    cxPage2->addTab(cxGrid2, QStringLiteral("销售商品汇总表"));
    cxPage2->addTab(cxGrid3, QStringLiteral("销售商品分类统计表"));
    const ClassChartPage chartPage = makeClassChartPage(this, page, [this] { setChartValue(); });
    rZxt = chartPage.rZxt;
    rBzt = chartPage.rBzt;
    DBChart_Tjh = chartPage.chart;
    cxPage2->addTab(chartPage.page, QStringLiteral("分类销售额图表显示"));
    lay->addWidget(cxPage2, 1);
    // currentIndexChanged is emitted for changes made by code as well as by the user, which
    // matters when formActivate refills this box.
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] { run([this] { comCkPropertiesChange(); }); });
    for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid3})
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btn_FxClick(); }); });
    return page;
}

QWidget* TF_Spxstj::buildSupplierPage()
{
    using namespace stats;
    auto* page = new QWidget(this);
    auto* lay = new QVBoxLayout(page);
    // Must come before partyPicker below: it creates the party box that the picker's grid is
    // steered from, and the class box that the next line reads.
    lay->addLayout(partyBar(SupplierPage, page));
    tsplb2 = m_classBox[SupplierPage];
    tghs = m_partyBox[SupplierPage];

    auto* tools = new QHBoxLayout;
    btnSearch2 = addButton(this, page, tools, QStringLiteral("btnSearch2"), QStringLiteral("查询(F2)"),
                           [this] { btnSearch2Click(); });
    btnGjcx = addButton(this, page, tools, QStringLiteral("btnGjcx"), QStringLiteral("高级查询"),
                        [this] { btnGjcxClick(); });
    btn_ChaKan2 = addButton(this, page, tools, QStringLiteral("btn_ChaKan2"), QStringLiteral("查看单据"),
                            [this] { btn_ChaKan2Click(); });
    std::tie(btn_Prin2, btn_Export2) =
        endToolRow(this, page, tools, QStringLiteral("2"), [this] { btn_Prin2Click(); }, [this] { btn_ExportClick(); });
    lay->addLayout(tools);

    // The picker sits in the page's layout between the tools and the lists, so showing it pushes
    // the lists down instead of covering them.
    ghsPicker = partyPicker(SupplierPage, page);
    lay->addWidget(ghsPicker);

    auto* split = new QSplitter(Qt::Vertical, page);
    cxGrid21 = makeGrid(split, QStringLiteral("cxGrid21"), q("Q_Sptj5"),
                        {countCol(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), QStringLiteral("供货商数："), 180),
                         qtyCol(QStringLiteral("jhsl"), QStringLiteral("进货数量")),
                         moneyCol(QStringLiteral("jhje"), QStringLiteral("进货金额")),
                         qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                         moneyCol(QStringLiteral("xsje"), QStringLiteral("销售金额")),
                         qtyCol(QStringLiteral("xswcl"), QStringLiteral("销售完成率(%)"), false),
                         moneyCol(QStringLiteral("xslr"), QStringLiteral("销售利润")),
                         qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)}, true);
    auto* lower = new QWidget(split);
    auto* lowerLay = new QVBoxLayout(lower);
    lowerLay->setContentsMargins(0, 0, 0, 0);
    ghsname = new QLabel(lower);
    ghsname->setObjectName(QStringLiteral("ghsname"));
    lowerLay->addWidget(ghsname);
    cxGrid22 = makeGrid(lower, QStringLiteral("cxGrid22"), q("Q_Sptj6"), ledgerRowColumns(), true);
    lowerLay->addWidget(cxGrid22, 1);
    auto* note = new QLabel(QStringLiteral("说明：若某商品从多个供货商处进货，统计时，最后一次采购的供货商，将作为该商品的供货商。"), lower);
    note->setObjectName(QStringLiteral("lblNote"));
    lowerLay->addWidget(note);
    // Both widgets already have the splitter as parent. Adding them explicitly fixes the order,
    // suppliers above and their ledger rows below, whatever order they were created in.
    split->addWidget(cxGrid21);
    split->addWidget(lower);
    lay->addWidget(split, 1);
    // Moving to another supplier reloads the ledger rows below. The m_loading test keeps row
    // changes from starting that reload while the flag is set.
    connect(cxGrid21, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_loading)
            run([this] { setDjList(); });
    });
    return page;
}

// The head every page begins with: its dates and its class box, numbered after the page.
QHBoxLayout* TF_Spxstj::pageBar(Page p, QWidget* page)
{
    // Page indexes start at 0 and the names at 1. For SupplierPage, index 1, n is "2" and the
    // names become tdate21, tdate22, btnMenu2 and tsplb2, in line with the member tsplb2.
    const QString n = QString::number(int(p) + 1);
    auto* bar = new QHBoxLayout;
    m_period[p] = lists::addPeriodBar(page, bar, QStringLiteral("查询日期："), QStringLiteral("tdate") + n + QLatin1Char('1'),
                                      QStringLiteral("tdate") + n + QLatin1Char('2'), QStringLiteral("btnMenu") + n);
    // Kept by page so that tsplbClick can place the picker under the right box and btnOk2Click can
    // write the chosen class into it.
    m_classBox[p] = lists::addClassBox(page, bar, QStringLiteral("tsplb") + n);
    return bar;
}

// The head of a party page: the page's head with the party box and the "..." button
// that opens the page's picker.
QHBoxLayout* TF_Spxstj::partyBar(Page p, QWidget* page)
{
    using namespace stats;
    // This one flag picks the label and object names, so the customer and supplier pages share the
    // same code. Any other page passed in would be treated as the supplier's.
    const bool customer = p == CustomerPage;
    QHBoxLayout* bar = pageBar(p, page);
    m_partyBox[p] = addKeyBox(page, bar, customer ? QStringLiteral("客户：") : QStringLiteral("供货商："),
                              customer ? QStringLiteral("tkh") : QStringLiteral("tghs"));
    m_partyBox[p]->setToolTip(QStringLiteral("回车键开始查询"));
    auto* pick = addButton(page, bar, customer ? QStringLiteral("btnSearch_3") : QStringLiteral("btnSearch"),
                           QStringLiteral("..."));
    pick->setFixedWidth(32);
    // The picker does not exist yet when the bar is built. The lambda looks up m_picker[p] at the
    // click, by which time partyPicker has filled the slot; capturing the pointer here would store
    // it too early.
    connect(pick, &QPushButton::clicked, this, [this, p] { m_picker[p]->showPanel(); });
    // Typing in the box filters the parties at each key release, so the picker's list follows the
    // text without a separate search button.
    onKeyUp(m_partyBox[p], [this, p] { filterParties(p); });
    return bar;
}

// The page's customer or supplier picker, which offers "查询全部…".
PartyPicker* TF_Spxstj::partyPicker(Page p, QWidget* page)
{
    // The slot is filled before anything is connected, because the "..." button, the F5 key and
    // the filter all reach the picker through m_picker[p].
    auto* picker = m_picker[p] = new PartyPicker(p == CustomerPage, page);
    picker->setObjectName(p == CustomerPage ? QStringLiteral("RzPanel_Kh") : QStringLiteral("RzPanel_Ghs"));
    picker->setMatchCode(false);
    // Needs the party box that partyBar created, so partyBar has to run first for the same page.
    picker->grid()->steerFrom(m_partyBox[p]);
    picker->addAllCheck();
    // The OK button, a double click on a row and F5 all end in takePickedParty, so a change to how
    // a party is taken belongs there and not in one of these connections.
    connect(picker->okButton(), &QPushButton::clicked, this, [this, p] { run([this, p] { takePickedParty(p); }); });
    connect(picker, &PartyPicker::rowDoubleClicked, this, [this, p] { run([this, p] { takePickedParty(p); }); });
    // Leaving only hides the panel: no party is taken and no query is started.
    connect(picker->exitButton(), &QPushButton::clicked, picker, &QWidget::hide);
    connect(picker, &PartyPicker::allChosen, this, [this, p] { run([this, p] { takeAllParties(p); }); });
    return picker;
}

QWidget* TF_Spxstj::buildCustomerPage()
{
    using namespace stats;
    auto* page = new QWidget(this);
    auto* lay = new QVBoxLayout(page);
    // As on the supplier page, the bar has to come before the picker, which is steered from the
    // party box created here.
    lay->addLayout(partyBar(CustomerPage, page));
    tsplb3 = m_classBox[CustomerPage];
    tkh = m_partyBox[CustomerPage];

    auto* tools = new QHBoxLayout;
    btnSearch3 = addButton(this, page, tools, QStringLiteral("btnSearch3"), QStringLiteral("查询(F2)"),
                           [this] { btnSearch3Click(); });
    btnGjcx3 = addButton(this, page, tools, QStringLiteral("btnGjcx3"), QStringLiteral("高级查询"),
                         [this] { btnGjcx3Click(); });
    btn_ChaKan3 = addButton(this, page, tools, QStringLiteral("btn_ChaKan3"), QStringLiteral("查看单据"),
                            [this] { btn_ChaKan3Click(); });
    // Shares btn_FxClick with the goods page, so that handler has to cope with being called from
    // either page.
    btn_Fx3 = addButton(this, page, tools, QStringLiteral("btn_Fx3"), QStringLiteral("单品分析"),
                        [this] { btn_FxClick(); });
    std::tie(btn_Prin3, btn_Export3) =
        endToolRow(this, page, tools, QStringLiteral("3"), [this] { btn_Prin3Click(); }, [this] { btn_ExportClick(); });
    lay->addLayout(tools);

    khPicker = partyPicker(CustomerPage, page);
    lay->addWidget(khPicker);

    auto* split = new QSplitter(Qt::Vertical, page);
    cxGrid31 = makeGrid(split, QStringLiteral("cxGrid31"), q("Q_Sptj4"),
                        {countCol(QStringLiteral("khname"), QStringLiteral("客户名称"), QStringLiteral("客户数："), 180),
                         qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                         moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                         moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                         moneyCol(QStringLiteral("xsje"), QStringLiteral("销售总额")),
                         moneyCol(QStringLiteral("xslr"), QStringLiteral("销售利润")),
                         qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)}, true);
    auto* lower = new QWidget(split);
    auto* lowerLay = new QVBoxLayout(lower);
    lowerLay->setContentsMargins(0, 0, 0, 0);
    auto* views = new QHBoxLayout;
    khxssp = new QLabel(lower);
    khxssp->setObjectName(QStringLiteral("khxssp"));
    views->addWidget(khxssp);
    views->addStretch();
    rMxb = new QRadioButton(QStringLiteral("明细表"), lower);
    rMxb->setObjectName(QStringLiteral("rMxb"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"), lower);
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rTjt = new QRadioButton(QStringLiteral("图表"), lower);
    rTjt->setObjectName(QStringLiteral("rTjt"));
    auto* group = new QButtonGroup(lower);
    for (QRadioButton* r : {rMxb, rHzb, rTjt}) {
        group->addButton(r);
        views->addWidget(r);
    }
    // setChecked does not emit clicked, so setCustomerView is not called for this first choice.
    // The matching panel state is set by hand further down, where the other two panels are hidden.
    rMxb->setChecked(true);
    lowerLay->addLayout(views);

    // The three views are frames indexed by the same values that setCustomerView receives. Each
    // grid is a child of its frame, so hiding the frame hides the grid with it.
    m_custPanel[Mxb] = new QFrame(lower);
    m_custPanel[Mxb]->setObjectName(QStringLiteral("RzPanel_Mxb"));
    cxGrid32 = makeGrid(m_custPanel[Mxb], QStringLiteral("cxGrid32"), q("Q_Sptj7"), ledgerRowColumns(), true);
    m_custPanel[Hzb] = new QFrame(lower);
    m_custPanel[Hzb]->setObjectName(QStringLiteral("RzPanel_Hzb"));
    cxGrid33 = makeGrid(m_custPanel[Hzb], QStringLiteral("cxGrid33"), q("Q_Sptj8"),
                        {countCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("品种合计："), 100),
                         textCol(QStringLiteral("gname"), QStringLiteral("商品名称"), 180),
                         textCol(QStringLiteral("ghsname"), QStringLiteral("供货商名称"), 140),
                         qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                         moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                         moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                         moneyCol(QStringLiteral("xsje"), QStringLiteral("销售总额")),
                         moneyCol(QStringLiteral("xslr"), QStringLiteral("销售利润")),
                         qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)}, true);
    m_custPanel[Tjt] = new QFrame(lower);
    m_custPanel[Tjt]->setObjectName(QStringLiteral("RzPanel_Tjt"));
    auto* tjt = new QVBoxLayout(m_custPanel[Tjt]);
    tjt->setContentsMargins(0, 0, 0, 0);
    auto* nr = new QHBoxLayout;
    nr->addWidget(new QLabel(QStringLiteral("显示内容："), m_custPanel[Tjt]));
    comNr = new QComboBox(m_custPanel[Tjt]);
    comNr->setObjectName(QStringLiteral("comNr"));
    // Filled before the connection to setKhChartValue is made. Adding items to an empty box
    // changes its current index, which would otherwise ask for a chart while the page is still
    // being built.
    comNr->addItems({QStringLiteral("销售金额"), QStringLiteral("销售数量"), QStringLiteral("销售利润")});
    nr->addWidget(comNr);
    nr->addStretch();
    tjt->addLayout(nr);
    DBChart61 = new chart::ChartView(m_custPanel[Tjt]);
    DBChart61->setObjectName(QStringLiteral("DBChart61"));
    tjt->addWidget(DBChart61, 1);
    // The two grid panels need only a bare layout around their grid. The chart panel got its own
    // above because it also holds the content box.
    for (int v : {Mxb, Hzb}) {
        auto* l = new QVBoxLayout(m_custPanel[v]);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(v == Mxb ? cxGrid32 : cxGrid33);
    }
    // All three frames share one layout with equal stretch. A hidden widget takes no room in a Qt
    // layout, so the single visible view fills the whole area.
    for (QFrame* f : m_custPanel)
        lowerLay->addWidget(f, 1);
    // The customer picker pushes the lists down when it opens; the slip lines keep
    // room for their heading, three rows and the footer.
    for (ui::DataGrid* g : {cxGrid32, cxGrid33})
        g->setMinimumHeight(150);
    // Leaves just the detail view showing, to agree with rMxb being checked above. Changing the
    // default view means changing both places.
    m_custPanel[Hzb]->hide();
    m_custPanel[Tjt]->hide();
    split->addWidget(cxGrid31);
    split->addWidget(lower);
    // Index 1 is the lower half because cxGrid31 was added first, so this line has to stay after
    // the two addWidget calls.
    split->setStretchFactor(1, 2);
    lay->addWidget(split, 1);
    connect(rMxb, &QRadioButton::clicked, this, [this] { run([this] { setCustomerView(Mxb); }); });
    connect(rHzb, &QRadioButton::clicked, this, [this] { run([this] { setCustomerView(Hzb); }); });
    connect(rTjt, &QRadioButton::clicked, this, [this] { run([this] { setCustomerView(Tjt); }); });
    connect(comNr, &QComboBox::currentIndexChanged, this, [this] { run([this] { setKhChartValue(); }); });
    // Moving to another customer refreshes the lower views through setSubList, except while
    // m_loading is set.
    connect(cxGrid31, &ui::DataGrid::currentRowChanged, this, [this](int) {
        if (!m_loading)
            run([this] { setSubList(); });
    });
    // Of the customer page's grids only the detail lines open the analysis by double click; the
    // summary and the customer list do not.
    connect(cxGrid32, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btn_FxClick(); }); });
    return page;
}

// Valid only once the tabs exist: currentIndex() is -1 on an empty tab widget, and the result is
// used as an array index. That is why the page builders are handed their Page or name it
// themselves instead of calling this.
TF_Spxstj::Page TF_Spxstj::page() const { return Page(cxPage->currentIndex()); }
TF_Spxstj::SubPage TF_Spxstj::subPage() const { return SubPage(cxPage2->currentIndex()); }

void TF_Spxstj::formActivate()
{
    // Held for the whole reset so that cxPageChange returns early. If the window was last left on
    // the customer page, the jump back to the goods page below changes the tab and fires that
    // handler.
    m_init = true;
    m_cxCustomer.clear();
    selKhSn.clear();
    classPicker->hide();
    ghsPicker->hide();
    khPicker->hide();
    // The box shows a name while the code is kept separately, so the two have to be reset
    // together. Changing one alone would show a class other than the one stored.
    tsplb1->setText(allClassesText());
    m_classCode[GoodsPage].clear();
    tName->clear();
    // The dates, class and name box are put back before the query at the end, so the first list
    // shows this month and not the range left from last time.
    m_period[GoodsPage]->setThisMonth();
    // Reopens the class data that formCloseQuery closed, so the picker has its tree again before
    // the user can click a class box.
    classPicker->openClasses();
    lists::fillWarehouseCombo(*comCk);
    cxPage->setCurrentIndex(GoodsPage);
    cxPage2->setCurrentIndex(DetailTab);
    run([this] { btnSearch1Click(); });
    m_init = false;
    // Runs at each activation and not in the constructor, so a change in the rights or the tax
    // parameter shows the next time the window is activated.
    applyRights();
}

bool TF_Spxstj::formCloseQuery()
{
    classPicker->hide();
    // Every grid of the window is listed here; a new one has to be added, or its data stays open
    // after closing.
    lists::closeGrids({cxGrid1, cxGrid2, cxGrid3, cxGrid21, cxGrid22, cxGrid31, cxGrid32, cxGrid33});
    q("Q_GClass5").close();
    ghsPicker->close();
    khPicker->close();
    // Closing is never refused. The work above only releases data, and nothing asks the user to
    // confirm.
    return true;
}

// Goes through the tab widget, so a real change of page also runs cxPageChange and resets a party
// page. Asking for the page already shown emits no signal and resets nothing.
void TF_Spxstj::showPage(Page p) { cxPage->setCurrentIndex(p); }
void TF_Spxstj::showSubPage(SubPage p) { cxPage2->setCurrentIndex(p); }

void TF_Spxstj::cxPageChange()
{
    if (m_init)
        return;
    // The goods page keeps its filters and list when the user comes back to it. Going from goods
    // to supplier, back, and to supplier again resets the supplier page twice and the goods page
    // not at all.
    if (page() != GoodsPage)
        resetPartyPage(page());
}

void TF_Spxstj::tsplbClick()
{
    QLineEdit* box = m_classBox[page()];
    // Maps the box's lower left corner into form coordinates, since the picker is a child of the
    // form. A box 24 high at (300, 40) in the form gives (300, 64), right under it.
    ui::moveFloatingPanel(classPicker, box->mapTo(this, QPoint(0, box->height())));
    classPicker->raise();
    classPicker->show();
}

void TF_Spxstj::btnOk2Click()
{
    // The picker is shared, so the choice goes to the page on show at this moment. The page is
    // read once, which keeps the box, the code and the query below on the same page.
    const Page p = page();
    m_classBox[p]->setText(classPicker->tree()->currentName());
    m_classCode[p] = classPicker->tree()->currentCode();
    // The picker is hidden before the query starts, so it does not cover the new list.
    classPicker->hide();
    switch (p) {
    case GoodsPage: btnSearch1Click(); break;
    case SupplierPage: btnSearch2Click(); break;
    case CustomerPage: btnSearch3Click(); break;
    }
}

void TF_Spxstj::btnExit2Click() { classPicker->hide(); }

// Sets the dates of the shown page only; each page keeps its own period.
void TF_Spxstj::presetClick(lists::Preset preset) { m_period[page()]->applyPreset(preset); }

void TF_Spxstj::applyRights()
{
    // Three switches drive all the columns: the right to see cost, the right to see sales prices,
    // and the tax parameter. They are read once, so every grid is set by the same values.
    const bool cost = qxShowCbj;
    const bool sale = qxShowSj;
    const bool tax = isParaTrue(csHs);
    for (ui::DataGrid* g : {cxGrid1, cxGrid22, cxGrid32}) {
        g->setColumnVisible(QStringLiteral("gl_cbj"), cost);
        g->setColumnVisible(QStringLiteral("gl_zcb"), cost);
        // Profit needs both rights because it gives away the hidden side: with sales of 100 and a
        // profit of 30 on screen, the cost of 70 can be worked out. The margin rate is tied to
        // both for the same reason.
        g->setColumnVisible(QStringLiteral("gl_lr"), cost && sale);
        g->setColumnVisible(QStringLiteral("lrl"), cost && sale);
        g->setColumnVisible(QStringLiteral("gl_dj"), sale);
        g->setColumnVisible(QStringLiteral("gl_zje"), sale);
        // The amount gl_je goes with the tax columns. Without the tax parameter it is hidden, and
        // gl_zje is the amount column left, subject to the sales right.
        for (const char* f : {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"})
            g->setColumnVisible(QLatin1String(f), tax);
    }
    // The same rules as above under the summary grids' shorter names, where zje is the total and
    // lr the profit.
    for (ui::DataGrid* g : {cxGrid2, cxGrid3}) {
        g->setColumnVisible(QStringLiteral("lr"), cost && sale);
        g->setColumnVisible(QStringLiteral("lrl"), cost && sale);
        g->setColumnVisible(QStringLiteral("zje"), sale);
        g->setColumnVisible(QStringLiteral("je"), tax);
        g->setColumnVisible(QStringLiteral("taxje"), tax);
    }
    // These grids name their sales total xsje and their profit xslr. cxGrid21 has no je or taxje
    // column, so the tax lines matter only for cxGrid31 and cxGrid33.
    for (ui::DataGrid* g : {cxGrid21, cxGrid31, cxGrid33}) {
        g->setColumnVisible(QStringLiteral("xslr"), cost && sale);
        g->setColumnVisible(QStringLiteral("lrl"), cost && sale);
        g->setColumnVisible(QStringLiteral("xsje"), sale);
        g->setColumnVisible(QStringLiteral("je"), tax);
        g->setColumnVisible(QStringLiteral("taxje"), tax);
    }
    // The purchase amount falls under the cost right, since with the quantity next to it the cost
    // can be derived: 250 for 10 pieces is 25 each. Only the supplier list has this column.
    cxGrid21->setColumnVisible(QStringLiteral("jhje"), cost);
    // Printing needs both rights on all three pages; holding just one leaves the buttons disabled.
    for (QPushButton* b : {btn_Prin, btn_Prin2, btn_Prin3})
        b->setEnabled(cost && sale);
}

void TF_Spxstj::btn_ExportClick()
{
    ui::DataGrid* grid = nullptr;
    switch (page()) {
    case GoodsPage:
        // Each list tab exports its own grid. The chart tab has none, so grid stays null and the
        // click does nothing.
        grid = subPage() == DetailTab ? cxGrid1 : subPage() == GoodsTab ? cxGrid2 : subPage() == ClassTab ? cxGrid3 : nullptr;
        break;
    // The party pages export the upper list, one row per supplier or customer, and not the ledger
    // rows shown below it.
    case SupplierPage: grid = cxGrid21; break;
    case CustomerPage: grid = cxGrid31; break;
    }
    if (grid)
        lists::exportGrid(*grid, false, this);
}

void TF_Spxstj::openPopup(ui::DataGrid* grid, const QPoint& pos)
{
    // The goods lists offer the analysis and the document; the party lists only the export.
    const bool goods = grid == cxGrid1 || grid == cxGrid2;
    // One menu is shared by four grids, so visibility is set again for each action at every
    // opening; otherwise actions hidden for a party list would stay hidden on the goods lists.
    for (QAction* a : popupMenu->actions())
        a->setVisible(goods || a->objectName() == QLatin1String("btnRExcel"));
    lists::popupOn(popupMenu, grid, pos);
}
