// The customer statement window's purchases tab (客户消费情况表): what one customer
// bought per goods with the lines of the chosen goods, as a flow of sold and returned
// lines with profit, or by month in a chart; its advanced search narrows it to goods.
#include "accounts/tf_wlzwkh.h"
#include "accounts/grid_formats.h"
#include "accounts/tf_wlzwkh_cx.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/lookups.h"
#include "foundation/party_picker.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/chart/chart.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using wlzw::button;
using wlzw::col;

namespace {

QFrame* panel(QWidget* parent, const char* name)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    auto* lay = new QVBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    return p;
}

using acctfmt::kPlainMoney;
using acctfmt::kQty;

} // namespace

// Builds three stacked panels, one per mode, of which setXfMode shows one. The grids are tied to
// their data sets by name, and those names must agree with the ones btnSearchXfClick and
// loadXfLines open.
void TF_WlzwKh::buildXfTab()
{
    using ui::Summary;
    tabXf = new QWidget(pcMain);
    tabXf->setObjectName(QStringLiteral("tabXf"));
    pcMain->addTab(tabXf, QStringLiteral("客户消费情况表"));
    auto* lay = new QVBoxLayout(tabXf);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("日期："), tabXf));
    tdate3 = new ui::DateEdit(tabXf);
    tdate3->setObjectName(QStringLiteral("tdate3"));
    tdate4 = new ui::DateEdit(tabXf);
    tdate4->setObjectName(QStringLiteral("tdate4"));
    bar->addWidget(tdate3);
    bar->addWidget(new QLabel(QStringLiteral("至"), tabXf));
    bar->addWidget(tdate4);
    // This tab's own period menu reaches back six and twelve months as well.
    auto* menuButton = new QToolButton(tabXf);
    menuButton->setObjectName(QStringLiteral("btnMenu2"));
    menuButton->setText(QStringLiteral("▼"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    menu->setObjectName(QStringLiteral("PopupMenu_Date2"));
    const QStringList items{QStringLiteral("今天(&T)"),     QStringLiteral("昨天(&U)"),      QStringLiteral("前天(&V)"),
                            QStringLiteral("最近七天(&W)"), QStringLiteral("最近一月(&X)"),  QStringLiteral("本月(&Y)"),
                            QStringLiteral("上月(&Z)"),     QStringLiteral("最近6个月(&6)"), QStringLiteral("最近12个月(&1)"),
                            QStringLiteral("所有时间(&A)")};
    // The loop index is what xfPeriodPreset receives, so the order of the texts is part of its
    // meaning: inserting an item shifts the cases after it, and the separators before 3, 5 and 7.
    for (int i = 0; i < items.size(); ++i) {
        if (i == 3 || i == 5 || i == 7)
            menu->addSeparator();
        menu->addAction(items[i], this, [this, i] { run([this, i] { xfPeriodPreset(i); }); });
    }
    menuButton->setMenu(menu);
    bar->addWidget(menuButton);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("客户名称："), tabXf));
    tName2 = new QLineEdit(tabXf);
    tName2->setObjectName(QStringLiteral("tKhName2"));
    ui::installCharFilter(tName2);
    bar->addWidget(tName2, 1);
    auto* btnSele2 = new QToolButton(tabXf);
    btnSele2->setObjectName(QStringLiteral("btnSele2"));
    btnSele2->setText(QStringLiteral("…"));
    bar->addWidget(btnSele2);
    btnSearch2 = button(tabXf, "btnSearch2", QStringLiteral("查询(F2)"));
    bar->addWidget(btnSearch2);
    rLsb = new QRadioButton(QStringLiteral("流水表"), tabXf);
    rLsb->setObjectName(QStringLiteral("rLsb"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"), tabXf);
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rChart = new QRadioButton(QStringLiteral("月消费统计图"), tabXf);
    rChart->setObjectName(QStringLiteral("rChart"));
    // The mode constants serve as button ids, so idClicked can hand its id straight to setXfMode.
    // The signal comes from user clicks and not from setChecked, so setXfMode can check a button
    // without calling itself.
    auto* modes = new QButtonGroup(this);
    modes->addButton(rHzb, XfHz);
    modes->addButton(rLsb, XfLs);
    modes->addButton(rChart, XfChart);
    rHzb->setChecked(true);
    for (QRadioButton* r : {rLsb, rHzb, rChart})
        bar->addWidget(r);
    lay->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_Gjcx = button(tabXf, "btn_Gjcx", QStringLiteral("高级查询"));
    btn_Export2 = button(tabXf, "btn_Export2", QStringLiteral("导出"));
    btn_Prin2 = button(tabXf, "btn_Prin2", QStringLiteral("打印"));
    auto* exit = button(tabXf, "btn_Exit2", QStringLiteral("退出"));
    for (QPushButton* b : {btn_Gjcx, btn_Export2, btn_Prin2, exit})
        tools->addWidget(b);
    tools->addStretch();
    lay->addLayout(tools);

    RzPanel_Hz = panel(tabXf, "RzPanel_Hz");
    cxGridHz = makeGrid(RzPanel_Hz, QStringLiteral("cxGridHz"),
                        {col("g_sn", "商品编号", "", Summary::Count), col("g_name", "商品名称"), col("dw_name", "单位"),
                         col("sl", "数量", kQty, Summary::Sum), col("je", "金额", kPlainMoney, Summary::Sum),
                         col("taxje", "税额", kPlainMoney, Summary::Sum), col("zje", "总金额", kPlainMoney, Summary::Sum),
                         col("g_kc", "库存数量", kQty, Summary::Sum), col("gg_name", "作者"),
                         col("color_name", "出版商"), col("g_bz", "备注")},
                        QStringLiteral("Q_GXsHZ3"));
    RzPanel_Hz->layout()->addWidget(cxGridHz);
    labGoods = new QLabel(RzPanel_Hz);
    labGoods->setObjectName(QStringLiteral("labGoods"));
    labGoods->setStyleSheet(QStringLiteral("color: blue;"));
    RzPanel_Hz->layout()->addWidget(labGoods);
    cxGridHzList = makeGrid(RzPanel_Hz, QStringLiteral("cxGridHzList"),
                            {col("ghs_name", "客户名称", "", Summary::Count), col("gl_djh", "单据号"),
                             col("gl_kdrq", "开单日期"), col("gl_lsj", "零售价", kPlainMoney), col("gl_dj", "单价", kPlainMoney),
                             col("gl_sl", "数量", kQty, Summary::Sum), col("gl_je", "金额", kPlainMoney, Summary::Sum),
                             col("gl_tax", "税率", "0.0000"), col("gl_taxdj", "含税单价", kPlainMoney),
                             col("gl_taxje", "税额", kPlainMoney, Summary::Sum), col("gl_zje", "总金额", kPlainMoney, Summary::Sum),
                             col("dw_name", "单位"), col("gg_name", "作者"), col("color_name", "出版商"),
                             col("gl_checker", "审核人"), col("gl_chkrq", "审核日期")},
                            QStringLiteral("Q_GList3"));
    RzPanel_Hz->layout()->addWidget(cxGridHzList);
    // Item 0 is the summary grid, item 1 the goods label, item 2 the line grid: the two grids
    // share the height 3 to 2. The cast relies on panel installing a QVBoxLayout.
    static_cast<QVBoxLayout*>(RzPanel_Hz->layout())->setStretch(0, 3);
    static_cast<QVBoxLayout*>(RzPanel_Hz->layout())->setStretch(2, 2);
    lay->addWidget(RzPanel_Hz, 1);

    RzPanel_Ls = panel(tabXf, "RzPanel_Ls");
    // This grid also acts as the record of what the operator may see: drawXfChart asks it whether
    // gl_zje and lr are visible, even while the panel is hidden.
    cxGridLs = makeGrid(RzPanel_Ls, QStringLiteral("cxGridLs"),
                        {col("gl_djh", "单据号", "", Summary::Count), col("gl_kdrq", "销售日期"), col("g_sn", "商品编号"),
                         col("g_name", "商品名称"), col("gl_cbj", "成本价", kPlainMoney), col("gl_lsj", "零售价", kPlainMoney),
                         col("gl_dj", "单价", kPlainMoney), col("gl_sl", "数量", kQty, Summary::Sum),
                         col("gl_zcb", "总成本", kPlainMoney, Summary::Sum), col("gl_je", "金额", kPlainMoney, Summary::Sum),
                         col("gl_tax", "税率", "0.0000"), col("gl_taxdj", "含税单价", kPlainMoney),
                         col("gl_taxje", "税额", kPlainMoney, Summary::Sum), col("gl_zje", "总金额", kPlainMoney, Summary::Sum),
                         col("lr", "利润", kPlainMoney, Summary::Sum), col("lrl", "利润率", kPlainMoney), col("dw_name", "单位"),
                         col("gg_name", "作者"), col("color_name", "出版商"), col("ck_name", "仓库"),
                         col("gl_checker", "审核人"), col("gl_chkrq", "审核日期"), col("u_name", "经办人"),
                         col("ghs_name", "客户名称")},
                        QStringLiteral("Q_Glist4"));
    RzPanel_Ls->layout()->addWidget(cxGridLs);
    lay->addWidget(RzPanel_Ls, 1);
    RzPanel_Ls->hide();

    RzPanel_Chart = panel(tabXf, "RzPanel_Chart");
    auto* chartBar = new QHBoxLayout;
    rLine = new QRadioButton(QStringLiteral("以曲线图显示"), RzPanel_Chart);
    rLine->setObjectName(QStringLiteral("rLine"));
    rBar = new QRadioButton(QStringLiteral("以柱形图显示"), RzPanel_Chart);
    rBar->setObjectName(QStringLiteral("rBar"));
    auto* kinds = new QButtonGroup(RzPanel_Chart);
    kinds->addButton(rLine);
    kinds->addButton(rBar);
    rBar->setChecked(true);
    chartBar->addWidget(rLine);
    chartBar->addWidget(rBar);
    chartBar->addSpacing(12);
    chartBar->addWidget(new QLabel(QStringLiteral("显示内容："), RzPanel_Chart));
    comXsnr = new QComboBox(RzPanel_Chart);
    comXsnr->setObjectName(QStringLiteral("comXsnr"));
    // drawXfChart compares these texts to choose the figure, so a reworded item must be changed
    // there as well; an unknown text counts as the total amount.
    comXsnr->addItems({QStringLiteral("销售总金额"), QStringLiteral("销售总数量"), QStringLiteral("销售总利润")});
    chartBar->addWidget(comXsnr);
    chartBar->addStretch();
    static_cast<QVBoxLayout*>(RzPanel_Chart->layout())->addLayout(chartBar);
    chartXf = new chart::ChartView(RzPanel_Chart);
    chartXf->setObjectName(QStringLiteral("chartXf"));
    chartXf->setTitle(QStringLiteral("月销费统计图"));
    chartXf->setLegendVisible(false);
    RzPanel_Chart->layout()->addWidget(chartXf);
    lay->addWidget(RzPanel_Chart, 1);
    RzPanel_Chart->hide();

    // Turns a member function without parameters into a slot that goes through run. The lambda
    // takes no arguments, so Qt drops the signal's row, index or checked state, and the method
    // reads the controls itself.
    auto wrap = [this](void (TF_WlzwKh::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setXfMode(id); }); });
    connect(btnSearch2, &QPushButton::clicked, this, wrap(&TF_WlzwKh::btnSearchXfClick));
    connect(btn_Gjcx, &QPushButton::clicked, this, wrap(&TF_WlzwKh::btn_GjcxClick));
    connect(btn_Export2, &QPushButton::clicked, this, wrap(&TF_WlzwKh::btn_ExportXfClick));
    connect(btn_Prin2, &QPushButton::clicked, this, wrap(&TF_WlzwKh::btn_PrinXfClick));
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGridHz, &ui::DataGrid::currentRowChanged, this, wrap(&TF_WlzwKh::loadXfLines));
    connect(comXsnr, &QComboBox::currentIndexChanged, this, wrap(&TF_WlzwKh::drawXfChart));
    // Line and bar exclude each other, so a switch between them toggles rBar once; connecting
    // rLine too would draw the chart twice.
    connect(rBar, &QRadioButton::toggled, this, wrap(&TF_WlzwKh::drawXfChart));
    connect(btnSele2, &QToolButton::clicked, this, [this] { showPicker(tName2, false); });
    // textEdited reports typing and not setText, so the default name that xfName writes into the
    // box does not open the picker.
    connect(tName2, &QLineEdit::textEdited, this, [this] { showPicker(tName2); });
    ui::setSearchBox(tName2, wrap(&TF_WlzwKh::btnSearchXfClick));
}

// Sets column visibility on both tabs from two flags and the csHs and csLsj parameters, so the
// grids of the analysis tab have to exist by then. The charts follow it too, because drawFxChart
// and drawXfChart ask these grids what may be shown.
void TF_WlzwKh::applyXfColumns()
{
    const bool cbj = qxShowCbj, sj = qxShowSj;
    for (const char* f : {"gl_cbj", "gl_zcb"})
        cxGridLs->setColumnVisible(QLatin1String(f), cbj);
    // Profit needs both flags, for it links the two prices: a sale of 100 with a profit of 30
    // gives away a cost of 70 to someone who may see just one side.
    for (const char* f : {"lr", "lrl"})
        cxGridLs->setColumnVisible(QLatin1String(f), cbj && sj);
    cxGridHz->setColumnVisible(QStringLiteral("zje"), sj);
    for (ui::DataGrid* g : {cxGridHzList, cxGridLs})
        for (const char* f : {"gl_dj", "gl_zje"})
            g->setColumnVisible(QLatin1String(f), sj);
    const bool hs = isParaTrue(csHs);
    for (const char* f : {"je", "taxje"})
        cxGridHz->setColumnVisible(QLatin1String(f), hs);
    for (ui::DataGrid* g : {cxGridHzList, cxGridLs}) {
        for (const char* f : {"gl_je", "gl_tax", "gl_taxdj", "gl_taxje"})
            g->setColumnVisible(QLatin1String(f), hs);
        g->setColumnVisible(QStringLiteral("gl_lsj"), isParaTrue(csLsj));
    }
    for (ui::DataGrid* g : {cxGridType, cxGridType2, cxGridZone, cxGridZone2})
        g->setColumnVisible(QStringLiteral("xslr"), cbj && sj);
    cxGridLs1->setColumnVisible(QStringLiteral("xslr"), cbj && sj);
    for (ui::DataGrid* g : {cxGridType, cxGridType2, cxGridZone, cxGridZone2, cxGridLs1})
        g->setColumnVisible(QStringLiteral("xsje"), sj);
    for (const char* f : {"gl_dj", "gl_zje"})
        cxGridLs2->setColumnVisible(QLatin1String(f), sj);
    for (ui::DataGrid* g : {cxGridType, cxGridType2, cxGridZone, cxGridZone2})
        for (const char* f : {"je", "taxje"})
            g->setColumnVisible(QLatin1String(f), hs);
}

// ---------------------------------------------------------------- searching

void TF_WlzwKh::enterXfTab()
{
    if (chkAll)
        chkAll->hide();
    const QDate today = QDate::currentDate();
    // Period, customer and mode are set before setXfMode because that call runs the search, which
    // reads them. The period starts out as the first of the month to today.
    tdate3->setDate(QDate(today.year(), today.month(), 1));
    tdate4->setDate(today);
    tName2->setText(getDefaultKhName());
    rHzb->setChecked(true);
    setXfMode(XfHz);
}

// The mode has to be stored first: btnSearchXfClick at the end builds its SQL and picks its data
// set from m_xfMode. A switch therefore queries again with the current dates and name, so a panel
// does not show the result of older filters.
void TF_WlzwKh::setXfMode(int mode)
{
    m_xfMode = mode;
    (mode == XfHz ? rHzb : mode == XfLs ? rLsb : rChart)->setChecked(true);
    RzPanel_Hz->setVisible(mode == XfHz);
    RzPanel_Ls->setVisible(mode == XfLs);
    RzPanel_Chart->setVisible(mode == XfChart);
    btnSearchXfClick();
}

// Returns the customer text to search for. A blank box, or a text meansAll accepts, is replaced by
// the default customer, and that name is written back so the box shows what is really queried. The
// method therefore changes the window, and xfSql and loadXfLines take the name from it rather than
// from the box.
QString TF_WlzwKh::xfName()
{
    QString name = replaceSqlChars(tName2->text().trimmed());
    if (meansAll(name))
        name.clear();
    if (name.isEmpty()) {
        name = getDefaultKhName();
        tName2->setText(name);
    }
    return name;
}

// The alias must name a table that has g_sn, g_name and g_jm. Without a goods text nothing is
// added; otherwise the result begins with and, so it can follow an existing where. The brackets
// keep the three alternatives together: without them, the second and third would let rows past the
// date and customer conditions.
QString TF_WlzwKh::goodsCondition(const QString& alias) const
{
    if (m_goods.isEmpty())
        return {};
    return QStringLiteral(" and (%1 or %2 or %3)")
        .arg(contains(alias + QStringLiteral(".g_sn"), QStringLiteral(":g")),
             contains(alias + QStringLiteral(".g_name"), QStringLiteral(":g")),
             contains(alias + QStringLiteral(".g_jm"), QStringLiteral(":g")));
}

// One list serves all three modes and loadXfLines, so it can hold a name the SQL lacks, such as :g
// when no goods text is set. The end date gets the last second of its day, so a line stamped 14:20
// on that day is kept.
QList<QPair<QString, QVariant>> TF_WlzwKh::xfValues(const QString& name) const
{
    return {{QStringLiteral(":d1"), tdate3->text()},
            {QStringLiteral(":d2"), tdate4->text() + QStringLiteral(" 23:59:59")},
            {QStringLiteral(":n"), name},
            {QStringLiteral(":g"), m_goods}};
}

// Per goods, the period's rows of the customers named (narrowed to their codes first) are
// summed per goods code in one pass, or by the date index for a short period (ledgerRead),
// and each goods is found once rather than for every row. A customer code held twice
// still counts each row twice, as the join row by row counted it: when some code is held
// twice (a pass over the codes' index tells) the rows are summed per goods and customer
// code and each sum joined to its customers, then totalled per goods row; otherwise each
// goods row meets exactly one sum, which is listed as it is. The warehouse is joined only under binding.
// The flow and the chart read the period by the date index: a grouping or order on the
// plain row id would let the planner walk the whole ledger instead.
QString TF_WlzwKh::xfSql(db::Params& ps)
{
    const QString name = xfName();
    // Starts with and, and needs the alias k. The summary uses it inside the code subquery and,
    // when a code is held twice, again on the join: of two customers sharing a code perhaps one
    // matches the name, and the other must not bring its copy of the sum.
    const QString customer = QStringLiteral(" and (%1 or %2 or %3)")
                                 .arg(contains(QStringLiteral("k.kh_sn"), QStringLiteral(":n")),
                                      contains(QStringLiteral("k.kh_name"), QStringLiteral(":n")),
                                      contains(QStringLiteral("k.kh_jm"), QStringLiteral(":n")));
    QString sql;
    if (m_xfMode == XfHz) {
        // The query yields 1 if at least one code is held twice and no row otherwise, which
        // arrives as an empty text. Example: 3 pieces sold under a code that two matching
        // customers hold are counted as 6 through the join; with unique codes that join is left
        // out.
        const bool heldTwice =
            !getSqlValue(QStringLiteral("select 1 from jxc_khxx group by kh_sn having count(*)>1 limit 1")).isEmpty();
        const QString read = ledgerRead(tdate3, tdate4);
        // With shared codes the customer code has to stay in the grouping, because the outer query
        // still joins each sum to its customers by t.ghs_sn.
        const QStringList keys = heldTwice ? QStringList{QStringLiteral("l.g_sn"), QStringLiteral("l.ghs_sn")}
                                           : QStringList{QStringLiteral("l.g_sn")};
        // Summed per goods code alone, each goods row meets one sum: the rows come out as they
        // are, without a second grouping and its sort of every goods sold.
        sql = (heldTwice ? QStringLiteral("select g.id,g.g_sn,g.g_name,g.dw_name,g.g_kc,g.gg_name,g.color_name,g.g_bz,"
                                          "sum(t.sl) as sl,sum(t.je) as je,sum(t.taxje) as taxje,sum(t.zje) as zje ")
                         : QStringLiteral("select g.id,g.g_sn,g.g_name,g.dw_name,g.g_kc,g.gg_name,g.color_name,g.g_bz,"
                                          "t.sl as sl,t.je as je,t.taxje as taxje,t.zje as zje ")) +
              QStringLiteral("from (select l.g_sn,") +
              (heldTwice ? QStringLiteral("l.ghs_sn,") : QString()) +
              QStringLiteral("sum(l.gl_sl) as sl,sum(l.gl_je) as je,sum(l.gl_taxje) as taxje,sum(l.gl_zje) as zje "
                             "from jxc_goodslist l") +
              read + bindingJoin() +
              QStringLiteral(" where l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2 and l.gl_flag in ('xs','xt')") +
              binding(QStringLiteral("d")) +
              QStringLiteral(" and l.ghs_sn in (select k.kh_sn from jxc_khxx k where 1") + customer +
              QLatin1Char(')') + groupedBy(read, keys) + QStringLiteral(") t") +
              (heldTwice ? QStringLiteral(" cross join jxc_khxx k on k.kh_sn=t.ghs_sn") + customer : QString()) +
              QStringLiteral(" cross join jxc_goods g on g.g_sn=t.g_sn where 1") + goodsCondition(QStringLiteral("g")) +
              (heldTwice ? QStringLiteral(" group by g.id") : QString()) + QStringLiteral(" order by g.id");
        // Both shapes return the same column names, so cxGridHz and the printout work with either.
        // The cross joins make SQLite start from the ledger sums and look the goods up by code;
        // sums whose code has no row in jxc_goods are left out.
        ps = bindNamed(sql, xfValues(name));
        return sql;
    }
    // Sold and returned lines of the period, under binding and the goods key.
    const QString rows = QStringLiteral(" from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn "
                                        "inner join jxc_khxx k on k.kh_sn=l.ghs_sn") +
                         bindingJoin() + QStringLiteral(" where l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
                         binding(QStringLiteral("d")) + goodsCondition(QStringLiteral("g"));
    // Both remaining modes build on rows. The flow takes 'xs' and 'xt' lines and gives the profit
    // rate in percent of gl_je: a profit of 25 on 200 is 12.5. A zero or null amount gives 0, and
    // 100.00 forces a division with decimals. The chart takes 'xs' lines alone and groups them by
    // the first seven characters of the date, the year and month.
    if (m_xfMode == XfLs) {
        sql = QStringLiteral("select l.id,l.gl_djh,l.gl_kdrq,l.g_sn,l.g_name,l.dw_name,l.gg_name,l.color_name,"
                             "l.gl_cbj,l.gl_lsj,l.gl_dj,l.gl_sl,l.gl_zcb,l.gl_je,l.gl_tax,l.gl_taxdj,l.gl_taxje,l.gl_zje,"
                             "l.gl_lr as lr,case when coalesce(l.gl_je,0)=0 then 0 else round(l.gl_lr*100.00/l.gl_je,2) "
                             "end as lrl,l.ck_name,l.gl_checker,l.gl_chkrq,l.u_name,l.ghs_name") +
              rows + QStringLiteral(" and l.gl_flag in ('xs','xt')") + customer + QStringLiteral(" order by +l.id");
    } else {
        // The chart matches the customer by the ledger row's name or the short code.
        sql = QStringLiteral("select substr(l.gl_kdrq,1,7) as kdrq,sum(l.gl_sl) as xssl,sum(l.gl_zje) as xsje,"
                             "sum(l.gl_lr) as xslr") +
              rows + QStringLiteral(" and l.gl_flag='xs' and (%1 or %2)")
                         .arg(contains(QStringLiteral("l.ghs_name"), QStringLiteral(":n")),
                              contains(QStringLiteral("k.kh_jm"), QStringLiteral(":n"))) +
              QStringLiteral(" group by substr(l.gl_kdrq,1,7) order by kdrq desc");
    }
    ps = bindNamed(sql, xfValues(name));
    return sql;
}

void TF_WlzwKh::btnSearchXfClick()
{
    hidePicker();
    db::Params ps;
    const QString sql = xfSql(ps);
    // Each mode fills its own data set, and the branches below must match this choice: the summary
    // also reloads its lines, the flow refreshes one grid, and the chart is drawn from the new
    // rows.
    openQuerySql(q(m_xfMode == XfHz ? QStringLiteral("Q_GXsHZ3")
                                    : m_xfMode == XfLs ? QStringLiteral("Q_Glist4") : QStringLiteral("Q_ChartXS2")),
                 sql, ps);
    if (m_xfMode == XfHz) {
        cxGridHz->refresh();
        loadXfLines();
    } else if (m_xfMode == XfLs) {
        cxGridLs->refresh();
    } else {
        drawXfChart();
    }
}

void TF_WlzwKh::loadXfLines()
{
    db::DataSet& goods = q(QStringLiteral("Q_GXsHZ3"));
    db::DataSet& lines = q(QStringLiteral("Q_GList3"));
    // No current row gives -1; the first visible goods then stands in. An empty summary leaves it
    // at -1, and the branch below closes the lines and clears the label, so nothing of the
    // previous goods stays on screen.
    int viewRow = cxGridHz->view()->currentIndex().row();
    if (viewRow < 0 && cxGridHz->visibleRowCount() > 0)
        viewRow = 0;
    if (!goods.active() || viewRow < 0 || viewRow >= cxGridHz->visibleRowCount()) {
        lines.close();
        cxGridHzList->refresh();
        labGoods->clear();
        return;
    }
    const int row = cxGridHz->sourceRow(viewRow);
    const QString gSn = goods.cellText(row, goods.fieldIndex(QStringLiteral("g_sn")));
    labGoods->setText(goods.cellText(row, goods.fieldIndex(QStringLiteral("g_name"))));
    // The name box is read again: a cleared box means the default customer here too.
    const QString name = xfName();
    // The goods code is matched exactly, while the name text is matched here against the document
    // number, the customer name on the line and the short code. The left join keeps a line whose
    // customer code has no row in jxc_khxx. l.* supplies the columns the line grid shows.
    const QString sql =
        QStringLiteral("select l.*,k.kh_jm from jxc_goodslist l inner join jxc_goods g on g.g_sn=l.g_sn "
                       "left join jxc_khxx k on k.kh_sn=l.ghs_sn") +
        bindingJoin() +
        QStringLiteral(" where l.g_sn=:gsn and l.gl_flag in ('xs','xt') and l.gl_kdrq>=:d1 and l.gl_kdrq<=:d2") +
        binding(QStringLiteral("d")) + goodsCondition(QStringLiteral("g")) +
        QStringLiteral(" and (%1 or %2 or %3) order by l.id")
            .arg(contains(QStringLiteral("l.gl_djh"), QStringLiteral(":n")),
                 contains(QStringLiteral("l.ghs_name"), QStringLiteral(":n")),
                 contains(QStringLiteral("k.kh_jm"), QStringLiteral(":n")));
    auto values = xfValues(name);
    values.append({QStringLiteral(":gsn"), gSn});
    openQuerySql(lines, sql, bindNamed(sql, values));
    cxGridHzList->refresh();
}

void TF_WlzwKh::drawXfChart()
{
    // Q_ChartXS2 is filled in chart mode alone, so in the other modes there is nothing current to
    // draw.
    if (m_xfMode != XfChart)
        return;
    const QString shown = comXsnr->currentText();
    const QString field = shown == QStringLiteral("销售总数量")   ? QStringLiteral("xssl")
                          : shown == QStringLiteral("销售总利润") ? QStringLiteral("xslr")
                                                                  : QStringLiteral("xsje");
    chartXf->setLeftAxisTitle(shown);
    // The months' amounts and profit are sums of the lines the consumption list shows:
    // one the list hides from the operator is not drawn either.
    const QString column = field == QLatin1String("xsje")   ? QStringLiteral("gl_zje")
                           : field == QLatin1String("xslr") ? QStringLiteral("lr")
                                                            : QString();
    // Quantity has no column to ask for, so column is empty and the quantity is drawn in any case.
    // For a hidden figure the old drawing is removed as well.
    if (!column.isEmpty() && !cxGridLs->isColumnVisible(column)) {
        chartXf->clear();
        return;
    }
    // Bars are marked with their values, each in its own colour; the line is a plain one.
    const chart::Series series = rBar->isChecked() ? chart::Series{chart::Kind::Bar, chart::Marks::Value}
                                                   : chart::Series{chart::Kind::Line, chart::Marks::None, false};
    chartXf->showSeries(series, q(QStringLiteral("Q_ChartXS2")), QStringLiteral("kdrq"), field);
}

// Sets both date boxes from the menu index and searches at once. Months are counted from the first
// of the current month, a day that exists in every month, so addMonths has nothing to clip.
void TF_WlzwKh::xfPeriodPreset(int preset)
{
    if (pcMain->currentIndex() != TabXf)
        return;
    const QDate today = QDate::currentDate();
    const QDate firstOfMonth(today.year(), today.month(), 1);
    QDate from, to = today;
    switch (preset) {
    case 0: from = today; break;
    case 1: from = to = today.addDays(-1); break;
    case 2: from = to = today.addDays(-2); break;
    // On the 15th this runs from the 8th to the 15th.
    case 3: from = today.addDays(-7); break;
    // On 15 March this gives 1 February to 15 March, so the current month is included, unlike in
    // case 6.
    case 4: from = firstOfMonth.addMonths(-1); break;
    case 5: from = firstOfMonth; break;
    // On 15 March this gives 1 February to the last day of February, found as the day before 1
    // March, so the month's length does not matter.
    case 6: from = firstOfMonth.addMonths(-1); to = firstOfMonth.addDays(-1); break;
    case 7: from = firstOfMonth.addMonths(-6); break;
    case 8: from = firstOfMonth.addMonths(-12); break;
    // The entry for all time, index 9, ends up here with a fixed start; lines dated before it are
    // not found.
    default: from = QDate(2010, 1, 1); break;
    }
    tdate3->setDate(from);
    tdate4->setDate(to);
    btnSearchXfClick();
}

void TF_WlzwKh::btn_GjcxClick()
{
    // The customer is checked in the box itself and not through xfName, which would fill in the
    // default name and hide that none was chosen.
    if (tName2->text().trimmed().isEmpty()) {
        ui::showMsg(QStringLiteral("请选择客户！"));
        return;
    }
    // dlgResult outlives this method. Emptied first, it cannot carry a 1 left by an earlier
    // dialog, so closing this one without confirming does not pass for a yes.
    dlgResult.clear();
    auto* dlg = ui::keptForm(F_WlzwKh_Cx, this);
    dlg->setQuery(tdate3->text() + QStringLiteral(" 至 ") + tdate4->text(), tName2->text());
    dlg->showModal();
    if (dlgResult == QLatin1String("1")) {
        // An empty goods text is a valid answer: goodsCondition then adds nothing, and the tab is
        // no longer narrowed by goods. Without confirmation the previous narrowing stays.
        m_goods = dlg->goodsText().trimmed();
        btnSearchXfClick();
    }
}

// ---------------------------------------------------------------- print, export

void TF_WlzwKh::btn_PrinXfClick()
{
    if (!btn_Prin2->isEnabled() || m_xfMode == XfChart)
        return;
    const QString printed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString right = QStringLiteral("right"), money = QStringLiteral("0.00"), number = QStringLiteral("0.##");
    if (m_xfMode == XfHz) {
        printGoodsSummary(QStringLiteral("商品销售汇总表"), q(QStringLiteral("Q_GXsHZ3")), tdate3->text(), tdate4->text());
        return;
    }
    db::DataSet& rows = q(QStringLiteral("Q_Glist4"));
    if (!rows.active() || rows.isEmpty())
        return;
    // The customer's contact data; empty when no customer is chosen.
    QString lxr, tele, address;
    // The contact is found by selKhSn, not by the text in the name box. A code without a row
    // leaves the three texts empty and the report is still shown.
    db::DataSet kh(&ADOConn());
    kh.setSql(QStringLiteral("select kh_lxr,kh_tele,kh_address from jxc_khxx where kh_sn=?1"));
    kh.addParam(selKhSn);
    kh.open();
    if (!kh.isEmpty()) {
        lxr = kh.fieldByName(QStringLiteral("kh_lxr")).asString();
        tele = kh.fieldByName(QStringLiteral("kh_tele")).asString();
        address = kh.fieldByName(QStringLiteral("kh_address")).asString();
    }
    report::Report rep;
    // The template is given the lines under the data set name khdzmxb and the other values by
    // variable name, so renaming one of them means changing the template too.
    rep.loadFromFile(appDir() + QStringLiteral("report/khdzmxb.fr3"));
    rep.setDataSet(QStringLiteral("khdzmxb"), &rows);
    rep.setVariable(QStringLiteral("comName"), companyName);
    rep.setVariable(QStringLiteral("khName"), tName2->text());
    rep.setVariable(QStringLiteral("khLxr"), lxr);
    rep.setVariable(QStringLiteral("khTele"), tele);
    rep.setVariable(QStringLiteral("khAddress"), address);
    // The title is the two-digit month of the start date: a period from 1 March to 15 April gives
    // 03.
    rep.setVariable(QStringLiteral("title"), tdate3->date().toString(QStringLiteral("MM")));
    rep.setVariable(QStringLiteral("date1"), tdate3->text());
    rep.setVariable(QStringLiteral("date2"), tdate4->text());
    rep.showPreview(this);
}

void TF_WlzwKh::btn_ExportXfClick()
{
    // The chart mode matches neither branch, so nothing is exported. For the summary, the lines of
    // the chosen goods are left out.
    if (m_xfMode == XfHz)
        exportGrid(cxGridHz);
    else if (m_xfMode == XfLs)
        exportGrid(cxGridLs);
}
