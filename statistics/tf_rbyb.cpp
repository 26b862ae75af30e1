/*
 * Builds and drives a two-tab report form in an inbound and an outbound flavour, chosen by one
 * flag and a table of captions and dataset names. A search turns a page's inputs into a filter,
 * fills the upper grid with sums and then loads the rows behind the focused sum into the lower
 * grid. Moving the focus reloads those rows, except while a loading flag is up. Both pages share
 * one picker and one picked party code; a page's party box switches that condition on or off.
 * Activation resets inputs, searches the daily page and applies rights last.
 */
#include "statistics/tf_rbyb.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/lists/shown_columns.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"
#include "foundation/lists/listparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TF_Rkrbyb* F_Rkrbyb = nullptr;
TF_Ckrbyb* F_Ckrbyb = nullptr;

namespace {

using dmq::q;

// What differs between the two twins.
struct Words {
    QString caption;
    // Each two-element array here is indexed by RbybForm::Page, so the daily text comes first and
    // the monthly one second.
    QString pages[2];
    // Has to end in one colon character: the grid heading and the print heading drop it with
    // chopped(1), so "客户名称：" becomes "客户名称".
    QString partyLabel;
    QString boxes[2];
    // Dataset names looked up through q(). The grids are bound to them once in buildPage and the
    // searches reopen the same names later, so both sides must read them from here.
    QString sumQueries[2];
    QString rowQueries[2];
    QString heading;
    QString printTitles[2];
    QString amountCaption[2];   // the amount column of each print
};

// Both tables are built on the first call and live until the program ends, so callers may keep the
// reference. The initialisers are positional: a field added to or moved within Words needs the
// same change in both tables.
const Words& words(bool outbound)
{
    static const Words in{QStringLiteral("入库日报月报"),
                          {QStringLiteral("入库日报"), QStringLiteral("入库月报")},
                          QStringLiteral("供货商名称："),
                          {QStringLiteral("tGhsName"), QStringLiteral("tghsname1")},
                          {QStringLiteral("Q_GhsDJ"), QStringLiteral("Q_GHsGh")},
                          {QStringLiteral("Q_GhsDjFk"), QStringLiteral("Q_GhsQk")},
                          QStringLiteral("当前供货商业务明细："),
                          {QStringLiteral("入库商品日报表"), QStringLiteral("入库商品月报表")},
                          {QStringLiteral("金额"), QStringLiteral("金额")}};
    static const Words out{QStringLiteral("出库日报月报"),
                           {QStringLiteral("出库日报"), QStringLiteral("出库月报")},
                           QStringLiteral("客户名称："),
                           {QStringLiteral("tKhName"), QStringLiteral("tKhName1")},
                           {QStringLiteral("Q_KhDj"), QStringLiteral("Q_GXsHZ3")},
                           {QStringLiteral("Q_KhDjFk"), QStringLiteral("Q_KhQk")},
                           QStringLiteral("当前客户业务明细："),
                           {QStringLiteral("出库商品日报表"), QStringLiteral("出库商品月报表")},
                           {QStringLiteral("销售额"), QStringLiteral("金额")}};
    return outbound ? out : in;
}


} // namespace

// Stores the flag first, because buildPage reads it for captions, columns and datasets. The pages
// come next and the picker last, since the picker is tied to party boxes that buildPage creates.
RbybForm::RbybForm(bool outbound, QWidget* parent) : ui::BaseForm(parent), m_outbound(outbound)
{
    const Words& wd = words(outbound);
    setObjectName(outbound ? QStringLiteral("TF_Ckrbyb") : QStringLiteral("TF_Rkrbyb"));
    setWindowTitle(wd.caption);
    resize(1180, 700);
    auto* root = new QVBoxLayout(this);
    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    // The tabs must be added in the order of the Page values, because page() casts the tab index
    // straight to Page.
    cxPage->addTab(buildPage(DailyPage), wd.pages[0]);
    cxPage->addTab(buildPage(MonthlyPage), wd.pages[1]);
    root->addWidget(cxPage);

    // The picker lies over both pages.
    picker = new PartyPicker(outbound, this);
    // The object names differ between the twins, so code that finds a widget by name has to ask
    // for the name of the right flavour.
    picker->setObjectName(outbound ? QStringLiteral("RzPanelKh") : QStringLiteral("RzPanel_Ghs1"));
    picker->grid()->setObjectName(outbound ? QStringLiteral("cxGridKh1View") : QStringLiteral("cxGrid2GhsView"));
    picker->okButton()->setObjectName(outbound ? QStringLiteral("btnKhOK") : QStringLiteral("btnGhs1OK"));
    picker->exitButton()->setObjectName(outbound ? QStringLiteral("btnKhExit") : QStringLiteral("btnGhs1Exit"));
    picker->setMatchCode(true);
    picker->setTrimFilter(false);
    for (QLineEdit* box : partyBox)
        picker->grid()->steerFrom(box);
    picker->resize(560, 260);
    ui::setFloatingPanel(picker);
    picker->hide();
    connect(picker->okButton(), &QPushButton::clicked, this, [this] { run([this] { btnPartyOkClick(); }); });
    connect(picker, &PartyPicker::rowDoubleClicked, this, [this] { run([this] { btnPartyOkClick(); }); });
    connect(picker->exitButton(), &QPushButton::clicked, this, [this] { btnPartyExitClick(); });

    // Connected after the tabs exist. QTabWidget already signals a change when its first tab is
    // added, and that must not reach cxPageChange during construction.
    connect(cxPage, &QTabWidget::currentChanged, this, [this] { run([this] { cxPageChange(); }); });
    // While the picker is shown only its own keys act.
    bindKey(Qt::Key_F2, [this] {
        if (pickerVisible())
            return;
        run([this] {
            if (page() == DailyPage)
                btnSearch1Click();
            else
                btnSearch2Click();
        });
    });
    // F5 confirms the picker and does nothing while the picker is hidden.
    bindKey(Qt::Key_F5, [this] {
        if (pickerVisible())
            run([this] { btnPartyOkClick(); });
    });
    // With the picker open, the first Escape hides it and a second one closes the form.
    bindKey(Qt::Key_Escape, [this] {
        if (pickerVisible())
            btnPartyExitClick();
        else
            close();
    });
}

// Builds one tab and stores its widgets in the members of that page. It runs once per page; the
// daily call alone creates m_period, and the monthly call alone creates the year and month boxes,
// so the other methods choose their inputs by page.
QWidget* RbybForm::buildPage(Page p)
{
    using namespace stats;
    const Words& wd = words(m_outbound);
    const bool daily = p == DailyPage;
    auto* page = new QWidget(cxPage);
    page->setObjectName(daily ? QStringLiteral("cxTab1") : QStringLiteral("cxTab2"));
    auto* lay = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    addExitButton(this, page, tools, daily ? QStringLiteral("btn_Exit") : QStringLiteral("btn_Exit1"));
    QPushButton* prin = addButton(page, tools, daily ? QStringLiteral("btn_Prin") : QStringLiteral("btn_Prin1"), QStringLiteral("打印"));
    QPushButton* exp = addButton(page, tools, daily ? QStringLiteral("btn_Export") : QStringLiteral("btn_Export1"), QStringLiteral("导出"));
    tools->addStretch();
    lay->addLayout(tools);

    auto* bar = new QHBoxLayout;
    if (daily) {
        m_period = addPeriodBar(page, bar, QStringLiteral("往来时间："));
    }
    bar->addWidget(new QLabel(wd.partyLabel, page));
    auto* box = new QLineEdit(page);
    // p serves as the array index here and for partyBox, which works because DailyPage is 0 and
    // MonthlyPage is 1.
    box->setObjectName(wd.boxes[p]);
    box->setPlaceholderText(QStringLiteral("回车键开始查询"));
    box->setMinimumWidth(150);
    ui::installCharFilter(box);
    partyBox[p] = box;
    bar->addWidget(box);
    auto* sele = new QToolButton(page);
    sele->setObjectName(daily ? QStringLiteral("btnGhsSele") : QStringLiteral("sBtnGhs1"));
    sele->setText(QStringLiteral("…"));
    bar->addWidget(sele);
    bar->addWidget(new QLabel(QStringLiteral("商品信息："), page));
    // Stored in tKey1 or tKey2 before the search boxes are wired further down, where the loop
    // reads those members.
    auto* key = new QLineEdit(page);
    key->setObjectName(daily ? QStringLiteral("tKey1") : QStringLiteral("tKey2"));
    ui::installCharFilter(key);
    bar->addWidget(key, 1);
    (daily ? tKey1 : tKey2) = key;
    if (!daily) {
        const MonthRange months = addMonthRange(page, bar);
        nian1 = months.nian1;
        yue1 = months.yue1;
        nian2 = months.nian2;
        yue2 = months.yue2;
    }
    QPushButton* search = addButton(page, bar, daily ? QStringLiteral("btnSearch1") : QStringLiteral("btnSearch2"),
                                    QStringLiteral("查询(F2)"));
    lay->addLayout(bar);

    // The sums: party, day or month, goods and the amounts (outbound with cost and profit).
    QList<ui::ColumnSpec> sums = {
        countCol(QStringLiteral("ghs_name"), wd.partyLabel.chopped(1), QStringLiteral("记录数："), 150),
        daily ? textCol(QStringLiteral("gl_kdrq"), QStringLiteral("日期"), 90) : textCol(QStringLiteral("tjrq"), QStringLiteral("月份"), 70),
        textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
        textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
        textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
        textCol(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
        textCol(QStringLiteral("color_name"), QStringLiteral("颜色"), 90),
        qtyCol(QStringLiteral("sl"), QStringLiteral("数量")),
        moneyCol(QStringLiteral("je"), QStringLiteral("金额")),
        moneyCol(QStringLiteral("taxje"), QStringLiteral("税额")),
        moneyCol(QStringLiteral("zje"), daily ? QStringLiteral("合计金额") : QStringLiteral("总金额"))};
    // Cost and profit exist as columns on the outbound form only, so applyRights touches them
    // under the same condition.
    if (m_outbound)
        sums << moneyCol(QStringLiteral("zcb"), QStringLiteral("销售成本")) << moneyCol(QStringLiteral("lr"), QStringLiteral("利润"));
    if (daily)
        sums << textCol(QStringLiteral("g_bz"), QStringLiteral("备注"), 120);
    auto* main = new ui::DataGrid(page);
    main->setObjectName(daily ? QStringLiteral("cxGrid1View") : QStringLiteral("cxGrid2View"));
    main->setColumns(sums);
    // The grid stays bound to this dataset. A search reopens the dataset and then refreshes the
    // grid, without binding it again.
    main->setDataSet(&q(wd.sumQueries[p]));
    lay->addWidget(main, 3);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(wd.heading, page));
    auto* name = new QLabel(page);
    name->setObjectName(daily ? QStringLiteral("LGhsName") : QStringLiteral("LGhsName2"));
    head->addWidget(name);
    head->addStretch();
    lay->addLayout(head);

    // The field names of these columns are the ones applyRights shows and hides; a renamed field
    // must be changed in both places.
    QList<ui::ColumnSpec> rows = {countCol(QStringLiteral("gl_djh"), QStringLiteral("单据号"), QStringLiteral("记录数："), 120),
                                  textCol(QStringLiteral("gl_kdrq"), QStringLiteral("开单日期"), 90),
                                  textCol(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80),
                                  textCol(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160),
                                  textCol(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90),
                                  textCol(QStringLiteral("dw_name"), QStringLiteral("单位"), 50)};
    if (m_outbound)
        rows << moneyCol(QStringLiteral("gl_cbj"), QStringLiteral("成本价"), false);
    rows << moneyCol(QStringLiteral("gl_dj"), QStringLiteral("单价"), false) << rateCol(QStringLiteral("gl_dzl"), QStringLiteral("折扣"))
         << qtyCol(QStringLiteral("gl_sl"), QStringLiteral("数量")) << moneyCol(QStringLiteral("gl_je"), QStringLiteral("金额"))
         << rateCol(QStringLiteral("gl_tax"), QStringLiteral("税率"))
         << moneyCol(QStringLiteral("gl_taxdj"), QStringLiteral("含税单价"), false)
         << moneyCol(QStringLiteral("gl_taxje"), daily ? QStringLiteral("税金") : QStringLiteral("税额"))
         << moneyCol(QStringLiteral("gl_zje"), QStringLiteral("总金额"));
    if (m_outbound)
        rows << moneyCol(QStringLiteral("gl_zcb"), QStringLiteral("总成本")) << moneyCol(QStringLiteral("gl_lr"), QStringLiteral("利润"));
    rows << textCol(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 90);
    auto* detail = new ui::DataGrid(page);
    detail->setObjectName(daily ? QStringLiteral("cxGrid3View") : QStringLiteral("cxGrid4View"));
    detail->setColumns(rows);
    detail->setDataSet(&q(wd.rowQueries[p]));
    lay->addWidget(detail, 2);

    // Hands the local widgets to the members of this page. The slots connected below look them up
    // through mainGrid, detailGrid and the button methods when they run, not while the page is
    // being built.
    if (daily) {
        btn_Prin = prin;
        btn_Export = exp;
        btnSearch1 = search;
        cxGrid1View = main;
        cxGrid3View = detail;
        LGhsName = name;
        // The period bar belongs to the daily page, so its search goes straight to the daily
        // query.
        m_period->setSearch([this] { run([this] { btnSearch1Click(); }); });
    } else {
        btn_Prin1 = prin;
        btn_Export1 = exp;
        btnSearch2 = search;
        cxGrid2View = main;
        cxGrid4View = detail;
        LGhsName2 = name;
    }
    connect(prin, &QPushButton::clicked, this, [this, p] { run([this, p] { p == DailyPage ? btn_PrinClick() : btn_Prin1Click(); }); });
    connect(exp, &QPushButton::clicked, this, [this, p] { run([this, p] { p == DailyPage ? btn_ExportClick() : btn_Export1Click(); }); });
    connect(search, &QPushButton::clicked, this, [this, p] { run([this, p] { p == DailyPage ? btnSearch1Click() : btnSearch2Click(); }); });
    // The party box and the goods box both start the search of their own page, the same one the
    // search button runs.
    for (QLineEdit* key : {partyBox[p], p == DailyPage ? tKey1 : tKey2})
        ui::setSearchBox(key, [this, p] { run([this, p] { p == DailyPage ? btnSearch1Click() : btnSearch2Click(); }); });
    connect(sele, &QToolButton::clicked, this, [this] { btnPartySeleClick(); });
    lists::onKeyUp(box, [this, p] { partyKeyUp(p); });
    // A new focused sum reloads the rows below it. While a search replaces the sums, m_loading
    // holds this back, and the search calls showDetail itself once the new sums are in place.
    connect(main, &ui::DataGrid::currentRowChanged, this, [this, p](int) {
        if (!m_loading)
            run([this, p] { showDetail(p); });
    });
    return page;
}

RbybForm::Page RbybForm::page() const { return Page(cxPage->currentIndex()); }
// Switching to another tab emits currentChanged and so reaches cxPageChange; asking for the tab
// already shown emits nothing and runs no query.
void RbybForm::showPage(Page p) { cxPage->setCurrentIndex(p); }
// isHidden looks at the picker's own state, so the answer holds even when the form itself is not
// on screen. isVisible would then be false for an opened picker.
bool RbybForm::pickerVisible() const { return !picker->isHidden(); }
// The picked code is kept outside this class and returned by reference, so a const method still
// gives write access to it. Both pages use the one code: after a pick on the daily page, text in
// the monthly party box filters by that same party.
QString& RbybForm::partyCode() const { return m_outbound ? selKhSn : selGhsSn; }

// Brings the form back to its starting state, then queries. m_loading is up during the reset so
// that the tab change cannot start a search with half-reset inputs. The party boxes are empty by
// then, so the first search has no party condition.
void RbybForm::formActivate()
{
    m_loading = true;
    picker->hide();
    tKey1->clear();
    tKey2->clear();
    partyCode().clear();
    partyBox[DailyPage]->clear();
    partyBox[MonthlyPage]->clear();
    // Read once, so that the period and the month boxes agree even if midnight passes in between.
    // On 17 May the daily page gets 1 May to 17 May, and the monthly page gets May to May.
    const QDate today = QDate::currentDate();
    m_period->setPeriod(QDate(today.year(), today.month(), 1), today);
    nian1->setValue(today.year());
    nian2->setValue(today.year());
    yue1->setValue(today.month());
    yue2->setValue(today.month());
    cxPage->setCurrentIndex(DailyPage);
    m_loading = false;
    run([this] { btnSearch1Click(); });
    picker->openPartiesByCk();
    // Runs at each activation, so the columns and print buttons follow the rights and settings as
    // they stand then.
    applyRights();
}

// Hides the picker, closes what the four grids and the picker hold, and answers true in every
// case.
bool RbybForm::formCloseQuery()
{
    picker->hide();
    lists::closeGrids({cxGrid1View, cxGrid2View, cxGrid3View, cxGrid4View});
    picker->close();
    return true;
}

void RbybForm::applyRights()
{
    const bool cost = qxShowCbj;
    // The outbound sums need both rights for their amounts. With qxShowCbj but not qxShowSj, zje
    // is hidden on the outbound form while zcb and lr stay visible; on the inbound form zje would
    // be shown.
    const bool mainAmounts = m_outbound ? qxShowCbj && qxShowSj : qxShowCbj;
    const bool tax = isParaTrue(csHs);
    // The tax setting hides the amounts before tax and the tax; it never shows what the
    // operator's rights hide.
    for (ui::DataGrid* g : {cxGrid1View, cxGrid2View}) {
        g->setColumnVisible(QStringLiteral("zje"), mainAmounts);
        g->setColumnVisible(QStringLiteral("je"), mainAmounts && tax);
        // For example, with the amounts allowed and the tax setting off, zje is shown while je and
        // taxje are hidden.
        g->setColumnVisible(QStringLiteral("taxje"), mainAmounts && tax);
        if (m_outbound) {
            g->setColumnVisible(QStringLiteral("zcb"), cost);
            g->setColumnVisible(QStringLiteral("lr"), cost);
        }
    }
    // The detail amounts depend on the cost right alone, on the outbound form too; qxShowSj plays
    // no part here.
    for (ui::DataGrid* g : {cxGrid3View, cxGrid4View}) {
        g->setColumnVisible(QStringLiteral("gl_dj"), cost);
        g->setColumnVisible(QStringLiteral("gl_zje"), cost);
        for (const char* f : {"gl_je", "gl_taxdj", "gl_taxje"})
            g->setColumnVisible(QLatin1String(f), cost && tax);
        // The tax rate and the discount are not amounts: each follows its own setting, whatever
        // the operator's cost right.
        g->setColumnVisible(QStringLiteral("gl_tax"), tax);
        g->setColumnVisible(QStringLiteral("gl_dzl"), isParaTrue(csJhzk));
        if (m_outbound)
            for (const char* f : {"gl_cbj", "gl_zcb", "gl_lr"})
                g->setColumnVisible(QLatin1String(f), cost);
    }
    // Printing follows one right only. An outbound operator with qxShowSj but not qxShowCbj can
    // print, and print() then drops the columns that are hidden in the grid.
    const bool prints = m_outbound ? qxShowSj : qxShowCbj;
    btn_Prin->setEnabled(prints);
    btn_Prin1->setEnabled(prints);
}

// Collects the inputs of one page for stats::rbybSql. The bounds are day texts on the daily page
// and month texts on the monthly page, and f.monthly tells the two apart.
stats::RbybFilter RbybForm::filter(Page p) const
{
    stats::RbybFilter f;
    f.outbound = m_outbound;
    f.monthly = p == MonthlyPage;
    if (p == DailyPage) {
        f.begin = m_period->beginText();
        f.end = m_period->endText();
    } else {
        f.begin = lists::monthText(nian1->value(), yue1->value());
        f.end = lists::monthText(nian2->value(), yue2->value());
    }
    f.goodsKey = (p == DailyPage ? tKey1 : tKey2)->text();
    // The box's text only says whether to filter: the party is the one picked last.
    f.partyFiltered = !replaceSqlChars(partyBox[p]->text().trimmed()).isEmpty();
    // Filled in even when the box is empty, so partyFiltered has to be consulted before this code
    // means anything. A box holding only spaces counts as empty, because the text is trimmed
    // first.
    f.party = partyCode();
    return f;
}

// Reopens the daily sums and then the rows of whichever sum has the focus.
void RbybForm::btnSearch1Click()
{
    picker->hide();
    db::Params ps;
    // Reopening and refreshing can move the focused row; the flag keeps each such move from
    // running a detail query of its own. It must be down again before the operator can choose
    // another row, or the lower grid would stop following.
    m_loading = true;
    openQuerySql(q(words(m_outbound).sumQueries[DailyPage]), stats::rbybSql(filter(DailyPage), ps), ps);
    cxGrid1View->refresh();
    m_loading = false;
    showDetail(DailyPage);
}

// The monthly counterpart, reached from the button, F2, the search boxes, a pick on this page and
// the switch to this tab.
void RbybForm::btnSearch2Click()
{
    if (m_outbound)
        picker->hide();
    db::Params ps;
    m_loading = true;
    openQuerySql(q(words(m_outbound).sumQueries[MonthlyPage]), stats::rbybSql(filter(MonthlyPage), ps), ps);
    cxGrid2View->refresh();
    m_loading = false;
    showDetail(MonthlyPage);
}

// Uses the focused sum as the key for the lower grid: day or month, party code and goods code. It
// must run after the upper grid has been refreshed, since it reads the key from there.
void RbybForm::showDetail(Page p)
{
    ui::DataGrid* main = mainGrid(p);
    QLabel* label = p == DailyPage ? LGhsName : LGhsName2;
    db::DataSet& rows = q(words(m_outbound).rowQueries[p]);
    // A negative row means that nothing is focused, as after a search without results. The old
    // rows and the party name are then cleared, so they do not linger under an empty list.
    if (lists::focusedRow(*main) < 0) {
        rows.close();
        label->clear();
    } else {
        label->setText(lists::focusedText(*main, QStringLiteral("ghs_name")));
        const QString day = lists::focusedText(*main, p == DailyPage ? QStringLiteral("gl_kdrq") : QStringLiteral("tjrq"));
        db::Params ps;
        // ghs_sn is not among the columns of the upper grid, so the sums query has to return it
        // for this lookup.
        openQuerySql(rows,
                     stats::rbybDetailSql(m_outbound, p == MonthlyPage, day, lists::focusedText(*main, QStringLiteral("ghs_sn")),
                                          lists::focusedText(*main, QStringLiteral("g_sn")), ps),
                     ps);
    }
    // Outside the branches on purpose of both cases: the grid must also be redrawn after its
    // dataset was closed.
    detailGrid(p)->refresh();
}

// Entering the monthly page queries afresh, while going back to the daily page keeps its last
// result.
void RbybForm::cxPageChange()
{
    if (!m_loading && page() == MonthlyPage)
        btnSearch2Click();
}

void RbybForm::btnPartySeleClick()
{
    QLineEdit* box = partyBox[page()];
    // The picker is a child of the form, so the box's lower left corner is mapped to form
    // coordinates. A box at (300, 60) that is 24 high puts the picker at (300, 84).
    ui::moveFloatingPanel(picker, box->mapTo(this, QPoint(0, box->height())));
    picker->raise();
    picker->showPanel();
}

void RbybForm::partyKeyUp(Page p)
{
    // Placed only while it is not showing, so an open picker stays where it is as typing goes on;
    // the filter is applied on each key either way.
    if (!picker->isVisible()) {
        QLineEdit* box = partyBox[p];
        ui::moveFloatingPanel(picker, box->mapTo(this, QPoint(0, box->height())));
        picker->raise();
    }
    picker->filter(partyBox[p]->text());
}

void RbybForm::btnPartyOkClick()
{
    // The supplier picker takes nothing from an empty list; the customer picker takes
    // the empty party, which then finds nothing.
    if (!m_outbound && picker->grid()->visibleRowCount() == 0)
        return;
    QString sn, name;
    picker->pick(sn, name);
    // The code and the name must both be set before the search: filter() takes the party from the
    // code, and the text in the box is what turns the condition on.
    partyCode() = sn;
    partyBox[page()]->setText(name);
    if (page() == DailyPage)
        btnSearch1Click();
    else
        btnSearch2Click();
}

void RbybForm::btnPartyExitClick() { picker->hide(); }

void RbybForm::btn_ExportClick()
{
    // Exports the sums; the rows in the lower grid are not part of it.
    lists::exportGrid(*cxGrid1View, true, this);
}

void RbybForm::btn_Export1Click()
{
    lists::exportGrid(*cxGrid2View, true, this);
}

void RbybForm::btn_PrinClick() { print(DailyPage); }
void RbybForm::btn_Prin1Click() { print(MonthlyPage); }

// Prints the sums of one page, and nothing at all when the grid shows no rows. Like the export, it
// leaves out the lower grid.
void RbybForm::print(Page p)
{
    ui::DataGrid* main = mainGrid(p);
    if (main->visibleRowCount() == 0)
        return;
    const Words& wd = words(m_outbound);
    lists::ListPrint pr;
    pr.title = wd.printTitles[p];
    pr.landscape = true;
    // The daily page prints its two dates under the default caption; the monthly page prints month
    // captions and therefore replaces that caption.
    if (p == DailyPage) {
        pr.date1 = m_period->beginText();
        pr.date2 = m_period->endText();
    } else {
        pr.date1 = lists::monthCaption(nian1->value(), yue1->value());
        pr.date2 = lists::monthCaption(nian2->value(), yue2->value());
        pr.dateCaption = QStringLiteral("统计月份：");
    }
    // zje is headed by amountCaption here, not by the grid's heading: the outbound daily print
    // calls it "销售额" and the other three call it "金额".
    pr.columns = {p == DailyPage ? lists::printText(QStringLiteral("日期"), QStringLiteral("gl_kdrq"), 16)
                                 : lists::printText(QStringLiteral("月份"), QStringLiteral("tjrq"), 10),
                  lists::printText(wd.partyLabel.chopped(1), QStringLiteral("ghs_name"), 24),
                  lists::printText(QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14),
                  lists::printText(QStringLiteral("商品名称"), QStringLiteral("g_name"), 28),
                  lists::printText(QStringLiteral("单位"), QStringLiteral("dw_name"), 7),
                  lists::printText(QStringLiteral("规格型号"), QStringLiteral("gg_name"), 14),
                  lists::printNumber(QStringLiteral("数量"), QStringLiteral("sl"), 10, true),
                  lists::printNumber(wd.amountCaption[p], QStringLiteral("zje"), 12, true)};
    if (m_outbound)
        pr.columns << lists::printNumber(QStringLiteral("销售成本"), QStringLiteral("zcb"), 12, true)
                   << lists::printNumber(QStringLiteral("利润"), QStringLiteral("lr"), 12, true);
    // Only what the list shows: not the sales cost and profit to one who may not see costs.
    pr.columns = lists::shownColumns(pr.columns, *main);
    pr.footer = QStringLiteral("记录数：[rows]");
    lists::printList(pr, *main->dataSet(), this);
}

// Does nothing on the monthly page, whose month boxes are left as they are.
void RbybForm::presetClick(lists::Preset preset)
{
    // Only the daily page has a period pair.
    if (page() == DailyPage)
        m_period->applyPreset(preset);
}
