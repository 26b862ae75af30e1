// The sales ranking window: its five pages, activation, page switches, keys and rights.
// The queries, charts, the goods picker, print and export are in tf_spxsph_actions.cpp.
#include "statistics/tf_spxsph.h"

#include "foundation/class_picker.h"
#include "foundation/datamodule.h"
#include "foundation/goods_picker.h"
#include "foundation/settings.h"
#include "platform/chart/chart.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listparts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TF_Spxsph* F_Spxsph = nullptr;

namespace {

using dmq::q;

// The entries are matched by their text in contentField(), so a caption changed or added here has
// to be changed there too; a text it does not know plots xsje. Entry 0, the sales amount, is the
// one cxPage1Change() goes back to.
QComboBox* contentCombo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems({QStringLiteral("销售金额"), QStringLiteral("销售数量"), QStringLiteral("销售利润")});
    return c;
}

// The columns of the three lists of one goods by customer: a key column, then the sums.
QList<ui::ColumnSpec> byKeyColumns(const QString& field, const QString& caption)
{
    using namespace stats;
    // The field names have to stay as they are in the other grids, since applyRights() shows and
    // hides je, taxje and xsje by name in all of the lists built here.
    return {countCol(field, caption, QStringLiteral("合计："), 160), qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
            moneyCol(QStringLiteral("je"), QStringLiteral("金额")), moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
            moneyCol(QStringLiteral("xsje"), QStringLiteral("销售金额"))};
}

} // namespace

// Builds what the five pages share: a bar with period, goods box, optional warehouse combo and
// buttons, and body below it. It fills the slots m_period[p], m_goodsBox[p] and m_print[p], which
// hold no valid pointer before this call, so nothing may read a page's slot until its frame is
// built. combo is the address of the member to set; null leaves the warehouse out. The caller adds
// the returned widget as a tab.
QWidget* TF_Spxsph::pageFrame(Page p, const QString& goodsCaption, ui::ComboBoxSn** combo, const QString& comboName,
                              QWidget* body)
{
    using namespace stats;
    auto* page = new QWidget(this);
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    // Page values count from 0 and object names from 1, so ClassPage (1) gets btnSearch2 and
    // tName2. The goods, print, export and exit buttons of the first page carry no number at all:
    // btn_Prin on RankPage, btn_Prin2 on ClassPage.
    const QString n = QString::number(p + 1);
    m_period[p] = new PeriodBar(QStringLiteral("tdate%11").arg(n), QStringLiteral("tdate%12").arg(n),
                                QStringLiteral("btnMenu") + n, page);
    m_period[p]->setCaption(QStringLiteral("查询日期："));
    bar->addWidget(m_period[p]);
    bar->addWidget(new QLabel(goodsCaption, page));
    m_goodsBox[p] = new QLineEdit(page);
    m_goodsBox[p]->setObjectName(QStringLiteral("tName") + n);
    ui::installCharFilter(m_goodsBox[p]);
    bar->addWidget(m_goodsBox[p], 1);
    auto* sele = addButton(page, bar, p == 0 ? QStringLiteral("btnGoodsSele") : QStringLiteral("btnGoodsSele") + n,
                           QStringLiteral("..."));
    sele->setFixedWidth(32);
    if (combo) {
        bar->addWidget(new QLabel(QStringLiteral("仓库："), page));
        *combo = new ui::ComboBoxSn(page);
        (*combo)->setObjectName(comboName);
        (*combo)->setMinimumWidth(110);
        bar->addWidget(*combo);
        // Choosing another warehouse queries again at once. The m_init test keeps formActivate()
        // quiet while it refills the three combos, which would otherwise run a query for each
        // index change.
        connect(*combo, &QComboBox::currentIndexChanged, this, [this, p] {
            if (!m_init)
                BaseForm::run([this, p] { query(p); });
        });
    }
    auto* search = addButton(page, bar, QStringLiteral("btnSearch") + n, QStringLiteral("查询(F2)"));
    m_print[p] = addButton(page, bar, p == 0 ? QStringLiteral("btn_Prin") : QStringLiteral("btn_Prin") + n,
                           QStringLiteral("打印"));
    auto* exp = addButton(page, bar, p == 0 ? QStringLiteral("btn_Export") : QStringLiteral("btn_Export") + n,
                          QStringLiteral("导出"));
    addExitButton(this, page, bar, p == 0 ? QStringLiteral("btn_Exit") : QStringLiteral("btn_Exit") + n);
    lay->addLayout(bar);
    lay->addWidget(body, 1);

    // The period bar, the search button and the search box hook capture p, so they query the page
    // they sit on. The goods box's key handler and the "..." button take no page and work on the
    // active one through page().
    m_period[p]->setSearch([this, p] { BaseForm::run([this, p] { query(p); }); });
    onKeyUp(m_goodsBox[p], [this] { goodsFilter(); });
    connect(sele, &QPushButton::clicked, this, [this] { btnGoodsSeleClick(); });
    connect(search, &QPushButton::clicked, this, [this, p] { BaseForm::run([this, p] { query(p); }); });
    ui::setSearchBox(m_goodsBox[p], [this, p] { BaseForm::run([this, p] { query(p); }); });
    connect(m_print[p], &QPushButton::clicked, this, [this] { BaseForm::run([this] { btn_PrinClick(); }); });
    connect(exp, &QPushButton::clicked, this, [this] { BaseForm::run([this] { btn_ExportClick(); }); });
    return page;
}

// Builds the pages first and connects the signals last. The pageFrame() calls must stay in the
// order of the Page enum, because page() casts the tab index straight to Page. Each grid is tied
// here to a named data set, Q_Xsph1 to Q_Xsph7, which the search methods later reopen under the
// same name.
TF_Spxsph::TF_Spxsph(QWidget* parent) : ui::BaseForm(parent)
{
    using namespace stats;
    setObjectName(QStringLiteral("TF_Spxsph"));
    setWindowTitle(QStringLiteral("商品销售排行"));
    resize(1180, 700);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));

    // page 1: the ranking, as a table or a chart
    cxPage1 = new QTabWidget(this);
    cxPage1->setObjectName(QStringLiteral("cxPage1"));
    cxGrid1 = makeGrid(cxPage1, QStringLiteral("cxGrid1"), q("Q_Xsph1"),
                       {countCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("品种合计："), 100),
                        textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                        qtyCol(QStringLiteral("g_kc"), QStringLiteral("当前库存量")),
                        qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("xsje"), QStringLiteral("总销售额")),
                        moneyCol(QStringLiteral("xslr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)});
    cxPage1->addTab(cxGrid1, QStringLiteral("表格显示"));
    auto* chart1 = new QWidget(cxPage1);
    auto* chart1Lay = new QVBoxLayout(chart1);
    auto* chart1Bar = new QHBoxLayout;
    chart1Bar->addWidget(new QLabel(QStringLiteral("显示内容："), chart1));
    comNr = contentCombo(chart1, QStringLiteral("comNr"));
    chart1Bar->addWidget(comNr);
    rZxt = new QRadioButton(QStringLiteral("柱状显示"), chart1);
    rZxt->setObjectName(QStringLiteral("rZxt"));
    rBzt = new QRadioButton(QStringLiteral("饼状显示"), chart1);
    rBzt->setObjectName(QStringLiteral("rBzt"));
    auto* kinds = new QButtonGroup(chart1);
    kinds->addButton(rZxt);
    kinds->addButton(rBzt);
    // Bars are the starting choice; setTab1Chart() tests rBzt alone and treats everything else as
    // bars.
    rZxt->setChecked(true);
    chart1Bar->addWidget(rZxt);
    chart1Bar->addWidget(rBzt);
    chart1Bar->addStretch();
    chart1Lay->addLayout(chart1Bar);
    DBChart_Tjh = new chart::ChartView(chart1);
    DBChart_Tjh->setObjectName(QStringLiteral("DBChart_Tjh"));
    chart1Lay->addWidget(DBChart_Tjh, 1);
    cxPage1->addTab(chart1, QStringLiteral("图表显示"));
    // The frame creates the warehouse combo and stores it in comCk through the pointer, so comCk
    // is not usable before this call. The finished cxPage1 is handed in as the body and moves into
    // the frame's layout.
    cxPage->addTab(pageFrame(RankPage, QStringLiteral("商品名称："), &comCk, QStringLiteral("comCk"), cxPage1),
                   QStringLiteral("商品基本排行"));

    // page 2: the class tree beside the ranking of its goods
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* classGroup = new QGroupBox(QStringLiteral("商品类别"), split);
    auto* classLay = new QVBoxLayout(classGroup);
    DBTreeView = new GoodsClassTree(classGroup);
    classLay->addWidget(DBTreeView);
    auto* rankGroup = new QGroupBox(QStringLiteral("商品排行"), split);
    auto* rankLay = new QVBoxLayout(rankGroup);
    // The grid is filled by btnSearch2Click(), which takes the class from the tree on the left and
    // the rest of the filter from the bar above.
    cxGrid2 = makeGrid(rankGroup, QStringLiteral("cxGrid2"), q("Q_Xsph2"),
                       {labelCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("品种合计："), 100),
                        numberCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180),
                        textCol(QStringLiteral("gc_name"), QStringLiteral("商品分类"), 100),
                        qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("xsje"), QStringLiteral("总销售额")),
                        qtyCol(QStringLiteral("g_kc"), QStringLiteral("当前库存量")),
                        moneyCol(QStringLiteral("xslr"), QStringLiteral("利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)});
    rankLay->addWidget(cxGrid2);
    split->setStretchFactor(1, 3);
    cxPage->addTab(pageFrame(ClassPage, QStringLiteral("商品名称："), &comCk2, QStringLiteral("comCk2"), split),
                   QStringLiteral("商品分类排行"));

    // page 3: one goods by customer type, region or name
    auto* detail = new QWidget(this);
    auto* detailLay = new QVBoxLayout(detail);
    detailLay->setContentsMargins(0, 0, 0, 0);
    auto* info = new QGroupBox(QStringLiteral("商品信息"), detail);
    auto* infoLay = new QHBoxLayout(info);
    // Adds a caption and an empty value label to the group and returns the value label.
    // btnOkClick() fills the four values from the picker, and btnSearch3Click() clears them when
    // the goods box is empty.
    const auto infoLabel = [info, infoLay](const QString& caption, const QString& name) {
        infoLay->addWidget(new QLabel(caption, info));
        auto* l = new QLabel(info);
        l->setObjectName(name);
        l->setMinimumWidth(80);
        infoLay->addWidget(l);
        return l;
    };
    g_sn = infoLabel(QStringLiteral("商品编号："), QStringLiteral("g_sn"));
    g_name = infoLabel(QStringLiteral("商品名称："), QStringLiteral("g_name"));
    dw_name = infoLabel(QStringLiteral("单位："), QStringLiteral("dw_name"));
    gg_name = infoLabel(QStringLiteral("规格型号："), QStringLiteral("gg_name"));
    infoLay->addStretch();
    detailLay->addWidget(info);
    cxPage3 = new QTabWidget(detail);
    cxPage3->setObjectName(QStringLiteral("cxPage3"));
    // The three grids have a data set each, and their tabs must keep the order of Page3:
    // btnSearch3Click() uses the tab index to choose both the kind of query and the data set. The
    // type and region lists both read kt_name, from Q_Xsph3 and Q_Xsph4.
    cxGrid31 = makeGrid(cxPage3, QStringLiteral("cxGrid31"), q("Q_Xsph3"),
                        byKeyColumns(QStringLiteral("kt_name"), QStringLiteral("客户类型")));
    cxGrid32 = makeGrid(cxPage3, QStringLiteral("cxGrid32"), q("Q_Xsph4"),
                        byKeyColumns(QStringLiteral("kt_name"), QStringLiteral("地区名称")));
    // Profit and margin are added for the customer list alone, which is why applyRights() names
    // cxGrid33 but not cxGrid31 or cxGrid32 when it switches xslr and lrl.
    QList<ui::ColumnSpec> byName = byKeyColumns(QStringLiteral("khname"), QStringLiteral("客户名称"));
    byName << moneyCol(QStringLiteral("xslr"), QStringLiteral("利润")) << qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false);
    cxGrid33 = makeGrid(cxPage3, QStringLiteral("cxGrid33"), q("Q_Xsph5"), byName);
    cxPage3->addTab(cxGrid31, QStringLiteral("该商品按客户类型排行"));
    cxPage3->addTab(cxGrid32, QStringLiteral("该商品按客户地区排行"));
    cxPage3->addTab(cxGrid33, QStringLiteral("该商品按客户名称排行"));
    detailLay->addWidget(cxPage3, 1);
    // With a null combo the page has no warehouse choice, and filter() leaves the warehouse unset
    // for it. CustomerPage below is built the same way.
    cxPage->addTab(pageFrame(GoodsDetailPage, QStringLiteral("商品编号名称："), nullptr, {}, detail),
                   QStringLiteral("商品明细排行"));

    // page 4: goods and customer, as a table or a pie
    cxPage4 = new QTabWidget(this);
    cxPage4->setObjectName(QStringLiteral("cxPage4"));
    cxGrid4 = makeGrid(cxPage4, QStringLiteral("cxGrid4"), q("Q_Xsph6"),
                       {labelCol(QStringLiteral("gsn"), QStringLiteral("商品编号"), QStringLiteral("品种合计："), 100),
                        numberCol(QStringLiteral("gname"), QStringLiteral("商品名称"), 180),
                        textCol(QStringLiteral("khname"), QStringLiteral("客户名称"), 140),
                        qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
                        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
                        moneyCol(QStringLiteral("xsje"), QStringLiteral("销售金额")),
                        moneyCol(QStringLiteral("xslr"), QStringLiteral("销售利润")),
                        qtyCol(QStringLiteral("lrl"), QStringLiteral("毛利率(%)"), false)});
    cxPage4->addTab(cxGrid4, QStringLiteral("表格显示"));
    auto* chart4 = new QWidget(cxPage4);
    auto* chart4Lay = new QVBoxLayout(chart4);
    auto* chart4Bar = new QHBoxLayout;
    chart4Bar->addWidget(new QLabel(QStringLiteral("显示内容："), chart4));
    comNr4 = contentCombo(chart4, QStringLiteral("comNr4"));
    chart4Bar->addWidget(comNr4);
    chart4Bar->addStretch();
    chart4Lay->addLayout(chart4Bar);
    DBChart4 = new chart::ChartView(chart4);
    DBChart4->setObjectName(QStringLiteral("DBChart4"));
    chart4Lay->addWidget(DBChart4, 1);
    cxPage4->addTab(chart4, QStringLiteral("图表显示"));
    cxPage->addTab(pageFrame(CustomerPage, QStringLiteral("商品名称："), nullptr, {}, cxPage4),
                   QStringLiteral("商品销售客户排行"));

    // page 5: the slow sellers
    cxGrid5 = makeGrid(this, QStringLiteral("cxGrid5"), q("Q_Xsph7"),
                       {countCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("品种合计："), 100),
                        textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                        qtyCol(QStringLiteral("cgsl"), QStringLiteral("采购数量")),
                        qtyCol(QStringLiteral("xssl"), QStringLiteral("销售数量")),
                        qtyCol(QStringLiteral("g_kc"), QStringLiteral("当前库存量")),
                        qtyCol(QStringLiteral("zzbl"), QStringLiteral("周转比率"), false)});
    cxPage->addTab(pageFrame(SlowPage, QStringLiteral("商品名称："), &comCk5, QStringLiteral("comCk5"), cxGrid5),
                   QStringLiteral("滞销商品排行"));
    root->addWidget(cxPage);

    // One picker serves all five pages. It is a child of the form rather than of a page, so it can
    // float over whichever tab is active; btnOkClick() asks page() where the choice belongs. The
    // loop below needs every goods box, so it has to come after the last pageFrame() call.
    goodsPicker = new GoodsPicker(QStringLiteral("Q_Goods6"), this);
    goodsPicker->resize(760, 280);
    ui::setFloatingPanel(goodsPicker);
    // Down and Up in a page's goods box move the picker's highlight, which F5 takes.
    for (QLineEdit* box : m_goodsBox)
        goodsPicker->grid()->steerFrom(box);

    // Connected only now because the first addTab() on an empty QTabWidget makes that tab current
    // and emits currentChanged. Wired earlier, cxPage3Change() would run btnSearch3Click() while
    // the detail page's slot in m_goodsBox is still unset.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { BaseForm::run([this] { cxPageChange(); }); });
    connect(cxPage1, &QTabWidget::currentChanged, this, [this] { BaseForm::run([this] { cxPage1Change(); }); });
    connect(cxPage3, &QTabWidget::currentChanged, this, [this] { BaseForm::run([this] { cxPage3Change(); }); });
    connect(cxPage4, &QTabWidget::currentChanged, this, [this] { BaseForm::run([this] { cxPage4Change(); }); });
    connect(comNr, &QComboBox::currentIndexChanged, this, [this] { BaseForm::run([this] { setTab1Chart(); }); });
    connect(comNr4, &QComboBox::currentIndexChanged, this, [this] { BaseForm::run([this] { setTab4Chart(); }); });
    // clicked is emitted for the user's clicks but not for setChecked(), so code that checks a
    // button has to redraw the chart itself, as cxPage1Change() does.
    for (QRadioButton* r : {rZxt, rBzt})
        connect(r, &QRadioButton::clicked, this, [this] { BaseForm::run([this] { setTab1Chart(); }); });
    connect(DBTreeView, &QTreeWidget::itemClicked, this, [this] { BaseForm::run([this] { DBTreeViewClick(); }); });
    connect(goodsPicker->okButton(), &QPushButton::clicked, this, [this] { BaseForm::run([this] { btnOkClick(); }); });
    connect(goodsPicker, &GoodsPicker::rowDoubleClicked, this, [this] { BaseForm::run([this] { btnOkClick(); }); });
    connect(goodsPicker->exitButton(), &QPushButton::clicked, this, [this] { btnExitClick(); });

    bindKey(Qt::Key_F2, [this] { searchPage(); });
    // F5 takes the highlighted goods only while the picker is open. Escape works in two steps: the
    // first press closes an open picker, and the next one closes the window.
    bindKey(Qt::Key_F5, [this] {
        if (!goodsPicker->isHidden())
            btnOkClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (!goodsPicker->isHidden())
            btnExitClick();
        else
            close();
    });
}

TF_Spxsph::Page TF_Spxsph::page() const { return Page(cxPage->currentIndex()); }

// Puts the window back to the first page with this month's period and an empty goods box, then
// runs one query. The other pages' periods and boxes are left alone here, since cxPageChange()
// resets them when they are entered.
void TF_Spxsph::formActivate()
{
    // While m_init is set, the handlers of the tabs and warehouse combos return early. If the
    // window was left on SlowPage, for instance, going back to RankPage below does not start a
    // query; the explicit btnSearch1Click() is the one that loads the rows.
    m_init = true;
    goodsPicker->hide();
    m_period[RankPage]->setThisMonth();
    for (ui::ComboBoxSn* c : {comCk, comCk2, comCk5})
        lists::fillWarehouseCombo(*c);
    m_goodsBox[RankPage]->clear();
    goodsPicker->openGoods();
    DBTreeView->openClasses(QStringLiteral("Q_GClass5"));
    cxPage->setCurrentIndex(RankPage);
    cxPage1->setCurrentIndex(0);
    BaseForm::run([this] { btnSearch1Click(); });
    m_init = false;
    applyRights();
}

// Hides and closes the picker and closes the class and first ranking data sets. It returns true in
// every case, so it never holds the window open.
bool TF_Spxsph::formCloseQuery()
{
    goodsPicker->hide();
    goodsPicker->close();
    q("Q_GClass5").close();
    q("Q_Xsph1").close();
    cxGrid1->refresh();
    return true;
}

// Works through the tab signal: a real change runs cxPageChange(), with its reset and query.
// Asking for the page already shown emits nothing and so reloads nothing.
void TF_Spxsph::showPage(Page p) { cxPage->setCurrentIndex(p); }

// Entering a page other than RankPage starts it afresh with this month's period and a new query.
// RankPage returns early and so keeps its filter and rows from before.
void TF_Spxsph::cxPageChange()
{
    if (m_init)
        return;
    const Page p = page();
    if (p == RankPage)
        return;
    // Held during the resets so that moving cxPage3 from, say, ByCustomer back to ByType does not
    // query by itself; the single query follows once the flag is cleared.
    m_init = true;
    m_period[p]->setThisMonth();
    switch (p) {
    case GoodsDetailPage:
        cxPage3->setCurrentIndex(ByType);
        // This case returns before the shared reset below, so it must clear the flag itself. Left
        // set, it would silence every later page switch.
        m_init = false;
        // the picker's current goods, as if it had been chosen
        btnOkClick();
        return;
    case CustomerPage:
        cxPage4->setCurrentIndex(0);
        [[fallthrough]];
    default:
        m_goodsBox[p]->clear();
        break;
    }
    m_init = false;
    // Runs last, because filter() reads the period and goods box that were just reset.
    query(p);
}

// Opening the chart tab always begins with sales amount as bars, whatever was chosen last time.
// Going back to the table tab does nothing.
void TF_Spxsph::cxPage1Change()
{
    if (m_init || cxPage1->currentIndex() != 1)
        return;
    {
        // Blocks the combo's signal for this scope. Moving it from entry 2 to 0 would otherwise
        // draw the chart once through the signal and a second time through the call below.
        const QSignalBlocker block(comNr);
        comNr->setCurrentIndex(0);
    }
    rZxt->setChecked(true);
    setTab1Chart();
}

// Each of the three lists has its own data set, so a change of tab needs a query and not just a
// redraw.
void TF_Spxsph::cxPage3Change()
{
    if (!m_init)
        btnSearch3Click();
}

// The chart is drawn from the rows already in Q_Xsph6, without a query, and the choice in comNr4
// is kept, unlike on the first page.
void TF_Spxsph::cxPage4Change()
{
    if (!m_init && cxPage4->currentIndex() == 1)
        setTab4Chart();
}

void TF_Spxsph::DBTreeViewClick() { btnSearch2Click(); }

// Sets columns and print buttons from the operator's rights and the csHs parameter. Profit and
// margin need both rights: with qxShowSj but not qxShowCbj, xsje stays visible while xslr and lrl
// are hidden. The chart methods ask the grids for column visibility, so what is hidden here is not
// plotted either. It has to run again after a change of rights, as formActivate() does each time.
void TF_Spxsph::applyRights()
{
    const bool cost = qxShowCbj;
    const bool sale = qxShowSj;
    const bool tax = isParaTrue(csHs);
    for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid33, cxGrid4}) {
        g->setColumnVisible(QStringLiteral("xslr"), cost && sale);
        g->setColumnVisible(QStringLiteral("lrl"), cost && sale);
    }
    for (ui::DataGrid* g : {cxGrid1, cxGrid2, cxGrid31, cxGrid32, cxGrid33, cxGrid4}) {
        g->setColumnVisible(QStringLiteral("xsje"), sale);
        g->setColumnVisible(QStringLiteral("je"), tax);
        g->setColumnVisible(QStringLiteral("taxje"), tax);
    }
    // The print layouts have fixed columns and do not follow the grid's hidden ones, so these
    // pages can be printed only with both rights. SlowPage prints no amounts and is left out of
    // the loop.
    for (Page p : {RankPage, ClassPage, GoodsDetailPage, CustomerPage})
        m_print[p]->setEnabled(cost && sale);
}
