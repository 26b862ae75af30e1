// The audited receipts tab and the waiting purchase receipts tab of the goods
// receipt window.
#include "purchasing/tf_cgrk.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/period.h"
#include "foundation/period_menu.h"
#include "foundation/rights.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgrk_post.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Two tabs of the goods receipt window are built and served here: audited receipts in three
// alternative views, and purchase receipts that still have goods to come. Each upper list is
// opened by a search, and moving its current row reloads the lower grid from a second dataset.
// m_view selects the dataset, grid and layout for searching, viewing, printing and exporting, so
// the order of the views must be the same throughout. The dataset names below are shared by the
// grids, the queries and the reports. From here an audit can be withdrawn, and a waiting purchase
// receipt can be taken into the receipt being entered or have its remainder cancelled.
const QString kRkd = QStringLiteral("Q_Rkd");
const QString kRksp2 = QStringLiteral("Q_Rksp2");
const QString kRkhz = QStringLiteral("Q_Rkhz");
const QString kRkhz2 = QStringLiteral("Q_Rkhz2");
const QString kRklist = QStringLiteral("Q_Rklist");
const QString kJhd = QStringLiteral("Q_Jhd");
const QString kJhsp2 = QStringLiteral("Q_Jhsp2");

db::DataSet& q(const QString& name) { return DM().Q(name); }
// The open state is tested first, so a dataset that no search has opened yet counts as having no
// rows. A cursor past the last row counts the same, because there is no current row to read.
bool hasRows(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }
// Gives an empty string when there is no current row, which lets callers such as btnView3Click
// test the text alone.
QString field(db::DataSet& d, const char* name)
{
    return hasRows(d) ? d.fieldByName(QLatin1String(name)).asString() : QString();
}

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter in a search box could also press one of
    // them. Enter is meant to start the search through returnPressed.
    b->setAutoDefault(false);
    return b;
}

ui::DataGrid* grid(QWidget* parent, const char* name, const QList<ui::ColumnSpec>& cols)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setColumns(cols);
    return g;
}

// The supplier-or-number filter of the lists, on the receipt header h and the supplier s.
QString keyFilter(const QString& h, const QString& s)
{
    // The arg call replaces %1 and %2 with the table aliases; the '%' wildcards survive because no
    // digit follows them. The outer brackets keep the "or" terms together when this is appended to
    // other conditions. One bound :k serves the four comparisons.
    return QStringLiteral(" and (%1.gl_djh like '%'||:k||'%' escape '\\' or %2.ghs_name like '%'||:k||'%' escape '\\' or %2.ghs_jm like "
                          "'%'||:k||'%' escape '\\' or %2.ghs_sn like '%'||:k||'%' escape '\\') ")
        .arg(h, s);
}

using ui::ColumnSpec;
using ui::Summary;
const QString kQty = QStringLiteral("0.##");
const QString kMoney = QStringLiteral("0.00");
} // namespace

// --- building -------------------------------------------------------------------------

void TF_Cgrk::buildQueryTab(QWidget* page)
{
    // The three views are 0 receipts, 1 totals by goods and 2 receipt lines. The radio button ids,
    // the pages of views3 and the arrays in the handlers further down follow this order, so a new
    // or moved view has to change in all of them.
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("入库日期："), page));
    tdate1 = new ui::DateEdit(page);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(page);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("至"), page));
    bar->addWidget(tdate2);
    // The 2 tells setPeriod to fill this tab's dates; the waiting tab passes 3.
    bar->addWidget(makePeriodButton(page, [this](int i) { run([this, i] { setPeriod(2, i); }); }));
    bar->addWidget(new QLabel(QStringLiteral("仓库："), page));
    comCk3 = new ui::ComboBoxSn(page);
    comCk3->setObjectName(QStringLiteral("comCk3"));
    bar->addWidget(comCk3);
    bar->addWidget(new QLabel(QStringLiteral("供货商/单据号："), page));
    tkey3 = new QLineEdit(page);
    tkey3->setObjectName(QStringLiteral("tkey3"));
    ui::installCharFilter(tkey3);
    bar->addWidget(tkey3, 1);
    auto* btnSearch3 = button(page, QStringLiteral("查询(F2)"), "btnSearch3");
    bar->addWidget(btnSearch3);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    auto* group = new QButtonGroup(page);
    const QString names[3] = {QStringLiteral("单据表"), QStringLiteral("汇总表"), QStringLiteral("明细表")};
    for (int i = 0; i < 3; ++i) {
        rbView[i] = new QRadioButton(names[i], page);
        // The loop index becomes the button's id, which idClicked later hands to setQueryView as
        // the view number.
        group->addButton(rbView[i], i);
        bar2->addWidget(rbView[i]);
    }
    rbView[0]->setChecked(true);
    bar2->addStretch();
    auto* btnView3 = button(page, QStringLiteral("查看单据"), "btnView3");
    auto* btnPrin3 = button(page, QStringLiteral("打印"), "btnPrin3");
    auto* btnExport3 = button(page, QStringLiteral("导出"), "btnExport3");
    btnUnCheck = button(page, QStringLiteral("取消审核"), "btnUnCheck");
    auto* btnExit3 = button(page, QStringLiteral("退出"), "btnExit3");
    for (QPushButton* b : {btnView3, btnPrin3, btnExport3, btnUnCheck, btnExit3})
        bar2->addWidget(b);
    lay->addLayout(bar2);

    views3 = new QStackedWidget(page);
    lay->addWidget(views3, 1);
    // Shared by the three views. Each takes a copy, so a summary or caption changed for one view
    // leaves the others as they are.
    const QList<ColumnSpec> goodsCols = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")}};

    // 单据表
    auto* split1 = new QSplitter(Qt::Vertical, views3);
    cxGridRkd = grid(split1, "cxGridRkd",
                     {{QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), {}, true, 0, Summary::Count},
                      {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
                      {QStringLiteral("rk_rq"), QStringLiteral("开单日期")},
                      {QStringLiteral("ck_name"), QStringLiteral("入库仓库")},
                      {QStringLiteral("rk_zsl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true},
                      {QStringLiteral("rk_checker"), QStringLiteral("审核人")},
                      {QStringLiteral("rk_chkrq"), QStringLiteral("审核时间")},
                      {QStringLiteral("u_name"), QStringLiteral("经办人")},
                      {QStringLiteral("a_name"), QStringLiteral("操作员")},
                      {QStringLiteral("rk_note"), QStringLiteral("备注")}});
    // The grid is bound to its dataset once. Later searches reopen the same dataset and call
    // refresh instead of binding again.
    cxGridRkd->setDataSet(&q(kRkd));
    auto* lower1 = new QWidget(split1);
    auto* l1 = new QVBoxLayout(lower1);
    l1->setContentsMargins(0, 0, 0, 0);
    labRkd = new QLabel(lower1);
    labRkd->setObjectName(QStringLiteral("labRkd"));
    l1->addWidget(labRkd);
    QList<ColumnSpec> rkspCols = goodsCols;
    // Index 0 is g_sn, the first column of this grid, so the row count appears under it.
    rkspCols[0].summary = Summary::Count;
    rkspCols << ColumnSpec{QStringLiteral("rk_sl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true}
             << ColumnSpec{QStringLiteral("j_sn"), QStringLiteral("进货单号")};
    cxGridRksp2 = grid(lower1, "cxGridRksp2", rkspCols);
    cxGridRksp2->setDataSet(&q(kRksp2));
    l1->addWidget(cxGridRksp2);
    views3->addWidget(split1);

    // 汇总表
    auto* split2 = new QSplitter(Qt::Vertical, views3);
    QList<ColumnSpec> hzCols = goodsCols;
    hzCols[0].summary = Summary::Count;
    hzCols << ColumnSpec{QStringLiteral("g_kc"), QStringLiteral("总库存数"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("jhsl"), QStringLiteral("进货数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("rksl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("g_bz"), QStringLiteral("备注")};
    cxGridRkhz = grid(split2, "cxGridRkhz", hzCols);
    cxGridRkhz->setDataSet(&q(kRkhz));
    auto* lower2 = new QWidget(split2);
    auto* l2 = new QVBoxLayout(lower2);
    l2->setContentsMargins(0, 0, 0, 0);
    labRkhz = new QLabel(lower2);
    labRkhz->setObjectName(QStringLiteral("labRkhz"));
    l2->addWidget(labRkhz);
    QList<ColumnSpec> hz2Cols = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count}};
    // gl_djh already stands first and carries the row count, so the copied goods columns follow
    // without a count of their own.
    hz2Cols << goodsCols;
    // With gl_djh in front the goods columns move up by one: 1 is g_sn, 2 is g_name and 3 is
    // dw_name. Inserting a column before this one shifts the index.
    hz2Cols[3].caption = QStringLiteral("单位名称");
    hz2Cols << ColumnSpec{QStringLiteral("jh_sl"), QStringLiteral("进货数量"), kQty, true, 0, Summary::Sum, true}
            << ColumnSpec{QStringLiteral("rk_sl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true}
            << ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")}
            << ColumnSpec{QStringLiteral("j_sn"), QStringLiteral("进货单号")}
            << ColumnSpec{QStringLiteral("ghs_name"), QStringLiteral("供货商名称")};
    cxGridRkhz2 = grid(lower2, "cxGridRkhz2", hz2Cols);
    cxGridRkhz2->setDataSet(&q(kRkhz2));
    l2->addWidget(cxGridRkhz2);
    views3->addWidget(split2);

    // 明细表
    QList<ColumnSpec> mxCols = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                                {QStringLiteral("rk_rq"), QStringLiteral("入库日期")}};
    // Same layout rule as the lower totals grid: the receipt number leads and holds the count, and
    // the goods columns come after the date.
    mxCols << goodsCols;
    mxCols << ColumnSpec{QStringLiteral("rk_sl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("jh_sl"), QStringLiteral("进货数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("ghs_name"), QStringLiteral("供货商名称")}
           << ColumnSpec{QStringLiteral("rk_checker"), QStringLiteral("审核人")}
           << ColumnSpec{QStringLiteral("rk_chkrq"), QStringLiteral("审核日期")}
           << ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")}
           << ColumnSpec{QStringLiteral("j_sn"), QStringLiteral("进货单号")};
    // This view has one row per receipt line, so it goes straight into the stack without a
    // splitter or a lower grid.
    cxGridRklist = grid(views3, "cxGridRklist", mxCols);
    cxGridRklist->setDataSet(&q(kRklist));
    views3->addWidget(cxGridRklist);

    // idClicked answers to the user's clicks and not to setChecked, so neither the preset above
    // nor the one in setQueryView starts a search through this connection.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setQueryView(id); }); });
    connect(btnSearch3, &QPushButton::clicked, this, [this] { run([this] { btnSearch3Click(); }); });
    connect(tkey3, &QLineEdit::returnPressed, this, [this] { run([this] { btnSearch3Click(); }); });
    connect(btnView3, &QPushButton::clicked, this, [this] { run([this] { btnView3Click(); }); });
    connect(btnPrin3, &QPushButton::clicked, this, [this] { run([this] { btnPrin3Click(); }); });
    connect(btnExport3, &QPushButton::clicked, this, [this] { run([this] { btnExport3Click(); }); });
    connect(btnUnCheck, &QPushButton::clicked, this, [this] { run([this] { btnUnCheckClick(); }); });
    connect(btnExit3, &QPushButton::clicked, this, &QDialog::close);
    // Moving through the upper list reloads the lines below it. The search methods also call these
    // loaders themselves, which covers a result with no row to move to.
    connect(cxGridRkd, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setRksp(); }); });
    connect(cxGridRkhz, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setRkspList(); }); });
    // cxGridRkhz is left out because its rows are goods totals and have no receipt number to open.
    // In that view the lower grid's rows carry gl_djh.
    for (ui::DataGrid* g : {cxGridRkd, cxGridRkhz2, cxGridRklist})
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView3Click(); }); });
}

// Builds the waiting tab as an upper list of purchase receipts over the open lines of the current
// one. Both grids are bound to their datasets here, but no query runs until a search is called.
void TF_Cgrk::buildWaitingTab(QWidget* page)
{
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("开单日期："), page));
    tdate41 = new ui::DateEdit(page);
    tdate41->setObjectName(QStringLiteral("tdate41"));
    tdate42 = new ui::DateEdit(page);
    tdate42->setObjectName(QStringLiteral("tdate42"));
    bar->addWidget(tdate41);
    bar->addWidget(new QLabel(QStringLiteral("至"), page));
    bar->addWidget(tdate42);
    // Any tab value other than 2 makes setPeriod fill tdate41 and tdate42; 3 is what this tab
    // uses.
    bar->addWidget(makePeriodButton(page, [this](int i) { run([this, i] { setPeriod(3, i); }); }));
    bar->addWidget(new QLabel(QStringLiteral("按供货商/单据号/单据备注查询："), page));
    tkey4 = new QLineEdit(page);
    tkey4->setObjectName(QStringLiteral("tkey4"));
    ui::installCharFilter(tkey4);
    bar->addWidget(tkey4, 1);
    auto* btnSearch4 = button(page, QStringLiteral("查询(F2)"), "btnSearch4");
    bar->addWidget(btnSearch4);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    auto* btnZdrk = button(page, QStringLiteral("整单入库"), "btn_Zdrk4");
    auto* btnQxck = button(page, QStringLiteral("取消入库"), "btn_Qxck");
    auto* btnExport4 = button(page, QStringLiteral("导出"), "btnExport4");
    auto* btnExit4 = button(page, QStringLiteral("退出"), "btnExit4");
    for (QPushButton* b : {btnZdrk, btnQxck, btnExport4, btnExit4})
        bar2->addWidget(b);
    bar2->addStretch();
    lay->addLayout(bar2);

    auto* split = new QSplitter(Qt::Vertical, page);
    cxGridJhd = grid(split, "cxGridJhd",
                     {{QStringLiteral("j_sn"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                      {QStringLiteral("j_jhrq"), QStringLiteral("开单日期")},
                      {QStringLiteral("j_yfje"), QStringLiteral("应付金额"), kMoney, true, 0, Summary::Sum, true},
                      {QStringLiteral("j_sfje"), QStringLiteral("实付金额"), kMoney, true, 0, Summary::Sum, true},
                      {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                      {QStringLiteral("ghs_name"), QStringLiteral("供货商名称")},
                      {QStringLiteral("u_name"), QStringLiteral("经办人")},
                      {QStringLiteral("a_name"), QStringLiteral("操作员")},
                      {QStringLiteral("j_checker"), QStringLiteral("审核人")},
                      {QStringLiteral("j_chkrq"), QStringLiteral("审核日期")},
                      {QStringLiteral("j_note"), QStringLiteral("备注")}});
    cxGridJhd->setDataSet(&q(kJhd));
    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    labJhd = new QLabel(lower);
    labJhd->setObjectName(QStringLiteral("labJhd"));
    ll->addWidget(labJhd);
    // Received and purchased quantities stand side by side, but the test for an open line also
    // subtracts jh_qxsl, which has no column here. The difference between the two shown figures
    // can therefore be larger than what is still expected.
    cxGridJhsp2 = grid(lower, "cxGridJhsp2",
                       {{QStringLiteral("j_sn"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                        {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                        {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
                        {QStringLiteral("dw_name"), QStringLiteral("单位")},
                        {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                        {QStringLiteral("color_name"), QStringLiteral("颜色")},
                        {QStringLiteral("jh_rksl"), QStringLiteral("入库数量"), kQty, true, 0, Summary::Sum, true},
                        {QStringLiteral("jh_sl"), QStringLiteral("进货数量"), kQty, true, 0, Summary::Sum, true},
                        {QStringLiteral("jh_taxdj"), QStringLiteral("单价"), kMoney, true, 0, Summary::None, true},
                        {QStringLiteral("jh_zje"), QStringLiteral("总金额"), kMoney, true, 0, Summary::Sum, true}});
    cxGridJhsp2->setDataSet(&q(kJhsp2));
    ll->addWidget(cxGridJhsp2);
    lay->addWidget(split, 1);

    connect(btnSearch4, &QPushButton::clicked, this, [this] { run([this] { btnSearch4Click(); }); });
    connect(tkey4, &QLineEdit::returnPressed, this, [this] { run([this] { btnSearch4Click(); }); });
    connect(btnZdrk, &QPushButton::clicked, this, [this] { run([this] { btn_Zdrk4Click(); }); });
    connect(btnQxck, &QPushButton::clicked, this, [this] { run([this] { btn_QxckClick(); }); });
    connect(btnExport4, &QPushButton::clicked, this, [this] { run([this] { btnExport4Click(); }); });
    connect(btnExit4, &QPushButton::clicked, this, &QDialog::close);
    // The lower grid follows the current purchase receipt; setJhsp reads its number from the
    // dataset and not from the grid.
    connect(cxGridJhd, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setJhsp(); }); });
}

// Puts a preset period into the date boxes of one tab and searches at once. Both dates are set
// before the search, because the search reads them back from the boxes.
void TF_Cgrk::setPeriod(int tab, int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    if (tab == 2) {
        tdate1->setDate(from);
        tdate2->setDate(to);
        btnSearch3Click();
    } else {
        tdate41->setDate(from);
        tdate42->setDate(to);
        btnSearch4Click();
    }
}

// --- audited receipts -----------------------------------------------------------------

void TF_Cgrk::setQueryView(int view)
{
    // The view is clamped because it indexes rbView and the three-element arrays in the handlers:
    // -1 becomes 0 and 5 becomes 2.
    m_view = qBound(0, view, 2);
    rbView[m_view]->setChecked(true);
    views3->setCurrentIndex(m_view);
    // The search reads m_view to choose its query, so the member has to be set before this call.
    // Changing the view thus always queries again with the current filters.
    btnSearch3Click();
}

// Runs the query of the current view. The conditions are written by the filters lambda and their
// parameters are appended separately below, so a condition changed in one place must be changed in
// the other.
void TF_Cgrk::btnSearch3Click()
{
    // "-1" stands for no restriction by warehouse. It is used when nothing is selected, and a list
    // entry whose own number is "-1" has the same effect.
    const QString w = comCk3->currentIndex() >= 0 ? comCk3->currentSn() : QStringLiteral("-1");
    const QString k = replaceSqlChars(tkey3->text().trimmed());
    // The end date goes through endOfDay because the comparison is rk_rq<=:d2: a receipt stamped
    // with a time on the last day would sort after the bare date and drop out.
    Params ps{{QStringLiteral(":d1"), tdate1->text()}, {QStringLiteral(":d2"), endOfDay(tdate2->text())}};
    // The filters every view shares, on its header alias h, warehouse v and supplier s.
    auto filters = [&](const QString& h, const QString& v, const QString& s) {
        // The aliases are passed in because the views name the same tables differently: the header
        // is a in view 0, z in view 1 and b in view 2.
        QString f;
        if (boundToWarehouses())
            f += QStringLiteral(" and %1.ck_asn like '%'||:asn||'%' ").arg(v);
        if (w != QLatin1String("-1"))
            f += QStringLiteral(" and %1.ck_sn=:w ").arg(h);
        if (!k.isEmpty())
            f += keyFilter(h, s);
        return f + QStringLiteral(" and %1.rk_rq>=:d1 and %1.rk_rq<=:d2 ").arg(h);
    };
    // These three tests repeat those in the lambda, so a parameter is bound exactly when its
    // placeholder is in the SQL.
    if (boundToWarehouses())
        ps.append({QStringLiteral(":asn"), loginASn});
    if (w != QLatin1String("-1"))
        ps.append({QStringLiteral(":w"), w});
    if (!k.isEmpty())
        ps.append({QStringLiteral(":k"), likeKey(k)});

    if (m_view == 0) {
        // rk_status=1 limits this to audited receipts; the pending tab lists those with 0. The
        // newest id comes first.
        openQuerySql(q(kRkd),
                     QStringLiteral("select a.*,c.ck_name,d.u_name,b.ghs_name from jxc_rkd a,jxc_ghsxx b,jxc_ckxx c,"
                                    "jxc_user d where a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and a.ghs_sn=b.ghs_sn and "
                                    "a.rk_status=1 ") +
                         filters(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")) +
                         QStringLiteral(" order by a.id desc"),
                     ps);
        cxGridRkd->refresh();
        // Called directly so that the lines below match the new result, including an empty one,
        // where setRksp clears them.
        setRksp();
    } else if (m_view == 1) {
        // A purchase line received by two receipts of the period counts twice.
        openQuerySql(q(kRkhz),
                     QStringLiteral("select a.g_sn,a.g_name,a.g_kc,a.gg_name,a.dw_name,a.color_name,a.g_sccs,a.g_bz,"
                                    "b.rksl,b.jhsl from jxc_goods a,(select g_sn,sum(jh_rksl) as rksl,sum(jh_sl) as "
                                    "jhsl from (select x.g_sn,y.jh_rksl,y.jh_sl from jxc_rksp x,jxc_jhsp y,jxc_rkd z,"
                                    "jxc_ghsxx w,jxc_ckxx v where x.gl_djh=z.gl_djh and x.id2=y.id2 and "
                                    "z.rk_status=1 and z.ghs_sn=w.ghs_sn and z.ck_sn=v.ck_sn ") +
                         filters(QStringLiteral("z"), QStringLiteral("v"), QStringLiteral("w")) +
                         QStringLiteral(") group by g_sn) b where a.g_sn=b.g_sn order by a.g_sn"),
                     ps);
        cxGridRkhz->refresh();
        setRkspList();
    } else {
        // One row per audited receipt line. The join on id2 fetches the purchased quantity jh_sl
        // from the matching purchase line, so a receipt line without such a match is not listed.
        openQuerySql(q(kRklist),
                     QStringLiteral("select a.*,b.rk_rq,b.rk_checker,b.rk_chkrq,c.ck_name,d.jh_sl,e.g_name,e.gg_name,"
                                    "e.dw_name,e.color_name,f.ghs_name from jxc_rksp a,jxc_rkd b,jxc_ckxx c,jxc_jhsp d,"
                                    "jxc_goods e,jxc_ghsxx f where a.gl_djh=b.gl_djh and b.ck_sn=c.ck_sn and "
                                    "b.ghs_sn=f.ghs_sn and a.id2=d.id2 and a.g_sn=e.g_sn and b.rk_status=1 ") +
                         filters(QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("f")) +
                         QStringLiteral(" order by a.id"),
                     ps);
        cxGridRklist->refresh();
    }
}

void TF_Cgrk::setRksp()
{
    // Loads the lines of the current receipt in view 0. With no current receipt the old lines are
    // closed and the label cleared, so nothing from the previous search stays on screen.
    db::DataSet& h = q(kRkd);
    db::DataSet& l = q(kRksp2);
    if (!hasRows(h)) {
        l.close();
        labRkd->clear();
        cxGridRksp2->refresh();
        return;
    }
    const QString n = field(h, "gl_djh");
    labRkd->setText(QStringLiteral("单据号：%1    仓库：%2").arg(n, field(h, "ck_name")));
    // The number is bound by position: the parameter with the empty name belongs to ?1.
    openQuerySql(l,
                 QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_rksp a,jxc_goods b "
                                "where a.g_sn=b.g_sn and a.gl_djh=?1 order by a.id"),
                 {{QString(), n}});
    // A receipt without lines ends in the same state as no receipt at all: dataset closed and
    // label empty.
    if (l.isEmpty()) {
        l.close();
        labRkd->clear();
    }
    cxGridRksp2->refresh();
}

void TF_Cgrk::setRkspList()
{
    // Lists the receipt lines behind the current goods total. It builds its own copy of the search
    // conditions on other aliases, so a filter added to btnSearch3Click must be added here too, or
    // the two grids will disagree.
    db::DataSet& g = q(kRkhz);
    db::DataSet& l = q(kRkhz2);
    if (!hasRows(g)) {
        l.close();
        labRkhz->clear();
        cxGridRkhz2->refresh();
        return;
    }
    labRkhz->setText(field(g, "g_name"));
    // The filters are read from the controls again at each call, with the same "-1" and blank key
    // rules as the search.
    const QString w = comCk3->currentIndex() >= 0 ? comCk3->currentSn() : QStringLiteral("-1");
    const QString k = replaceSqlChars(tkey3->text().trimmed());
    QString sql = QStringLiteral("select a.*,c.g_name,c.gg_name,c.dw_name,c.color_name,d.jh_sl,e.ghs_name from "
                                 "jxc_rksp a,jxc_rkd b,jxc_goods c,jxc_jhsp d,jxc_ghsxx e,jxc_ckxx f where "
                                 "a.gl_djh=b.gl_djh and a.g_sn=c.g_sn and b.ghs_sn=e.ghs_sn and a.id2=d.id2 and "
                                 "b.rk_status=1 and b.ck_sn=f.ck_sn and b.rk_rq>=:d1 and b.rk_rq<=:d2 ");
    // :g is bound here although its condition is appended last. The parameters are named, so their
    // order need not follow the text.
    Params ps{{QStringLiteral(":d1"), tdate1->text()},
              {QStringLiteral(":d2"), endOfDay(tdate2->text())},
              {QStringLiteral(":g"), field(g, "g_sn")}};
    if (boundToWarehouses()) {
        sql += QStringLiteral(" and f.ck_asn like '%'||:asn||'%' ");
        ps.append({QStringLiteral(":asn"), loginASn});
    }
    if (w != QLatin1String("-1")) {
        sql += QStringLiteral(" and b.ck_sn=:w ");
        ps.append({QStringLiteral(":w"), w});
    }
    if (!k.isEmpty()) {
        sql += keyFilter(QStringLiteral("b"), QStringLiteral("e"));
        ps.append({QStringLiteral(":k"), likeKey(k)});
    }
    // The goods condition narrows the period's audited lines to the one article selected above.
    openQuerySql(l, sql + QStringLiteral(" and a.g_sn=:g order by a.id"), ps);
    cxGridRkhz2->refresh();
}

void TF_Cgrk::btnView3Click()
{
    // In view 1 the number comes from the lower grid's dataset, because a goods total belongs to
    // no single receipt. An empty dataset gives an empty number and nothing opens.
    const QString names[3] = {kRkd, kRkhz2, kRklist};
    const QString n = field(q(names[m_view]), "gl_djh");
    if (!n.isEmpty())
        setPrinPara(n, QStringLiteral("2"), false);
}

void TF_Cgrk::btnPrin3Click()
{
    using report::ListColumn;
    // Unlike btnView3Click, view 1 uses the upper dataset here, since the totals themselves are
    // printed.
    const QString names[3] = {kRkd, kRkhz, kRklist};
    db::DataSet& d = q(names[m_view]);
    if (!hasRows(d))
        return;
    // The same name goes into the layout and into setDataSet below. They must be equal for the
    // report to find its rows.
    const QString set = names[m_view];
    QString title, subtitle;
    QList<ListColumn> cols;
    const QString right = QStringLiteral("right");
    if (m_view == 0) {
        title = QStringLiteral("入库单据清单");
        cols = {{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
                {QStringLiteral("开单日期"), QStringLiteral("rk_rq"), 16},
                {QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
                {QStringLiteral("入库数量"), QStringLiteral("rk_zsl"), 14, right, kQty, true},
                {QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
                {QStringLiteral("操作员"), QStringLiteral("a_name"), 12},
                {QStringLiteral("备注"), QStringLiteral("rk_note"), 30}};
    } else if (m_view == 1) {
        title = QStringLiteral("商品入库汇总表");
        // [date1] and [date2] are placeholders, filled by the setVariable calls below under the
        // same names.
        subtitle = QStringLiteral("查询日期：[date1]至[date2]");
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
                {QStringLiteral("入库数量"), QStringLiteral("rksl"), 12, right, kQty, true},
                {QStringLiteral("进货数量"), QStringLiteral("jhsl"), 12, right, kQty, true},
                {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 12, right, kQty, true}};
    } else {
        title = QStringLiteral("商品入库明细表");
        subtitle = QStringLiteral("查询日期：[date1]至[date2]");
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                {QStringLiteral("入库数量"), QStringLiteral("rk_sl"), 12, right, kQty, true},
                {QStringLiteral("进货数量"), QStringLiteral("jh_sl"), 12, right, kQty, true},
                {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 22},
                {QStringLiteral("开单日期"), QStringLiteral("rk_rq"), 14}};
    }
    report::Report rep;
    rep.setTemplate(report::makeListLayout(title, cols, set, true, subtitle));
    // The dates are taken from the boxes at the time of printing. They, the layout and the dataset
    // must be in place before showPreview.
    rep.setVariable(QStringLiteral("date1"), tdate1->text());
    rep.setVariable(QStringLiteral("date2"), tdate2->text());
    rep.setDataSet(set, &d);
    rep.showPreview(this);
}

void TF_Cgrk::btnExport3Click()
{
    const QString names[3] = {kRkd, kRkhz, kRklist};
    // This array runs parallel to names, so the dataset tested for rows is the one shown by the
    // exported grid.
    ui::DataGrid* grids[3] = {cxGridRkd, cxGridRkhz, cxGridRklist};
    if (hasRows(q(names[m_view])))
        grids[m_view]->exportToExcel();
}

void TF_Cgrk::btnUnCheckClick()
{
    // A disabled button stops clicks but not a direct call of this method, so its state is checked
    // here as well.
    if (!btnUnCheck->isEnabled())
        return;
    // Only the receipt list has a current row that stands for one receipt and its auditor.
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核只能在单据表进行！"));
        return;
    }
    db::DataSet& h = q(kRkd);
    if (!hasRows(h))
        return;
    const QString n = field(h, "gl_djh");
    const QString checker = field(h, "rk_checker");
    // The tests run from left to right and stop at the first that settles it: the administrator
    // role passes, then the person who audited the receipt, and only for someone else is the right
    // to undo others' audits looked up.
    if (loginRSn != adminRoleSn() && checker != loginAName &&
        !checkAdminQx(qx::cggl, qx::cgglOthersUnAudit, checker)) {
        ui::showMsg(QStringLiteral("单据：") + n + QStringLiteral("，的审核人：") + checker + QStringLiteral("\r\n\r\n") +
                    QStringLiteral("不允许其他人取消审核！"));
        return;
    }
    // A returned text is the reason for refusing; an empty one lets the work go on. This comes
    // before the question, so the user is not asked to confirm something that is then refused.
    const QString cancelled = cgrkCancelledRefusal(n);
    if (!cancelled.isEmpty()) {
        ui::showMsg(cancelled);
        return;
    }
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前已审核的单据，确认吗？")))
        return;
    unCheck(n);
    // The list is read again in either case; a receipt whose status is no longer 1 drops out of
    // it.
    btnSearch3Click();
}

// Withdraws the audit of receipt n once the gate lets it through. If the gate says no, it returns
// without touching the receipt and without telling the caller, who gets no result.
void TF_Cgrk::unCheck(const QString& n)
{
    if (!passPdGate(checkPdBeforeUnAudit(n)))
        return;
    unCheckCgrk(n);
}

// --- purchase receipts waiting for goods ----------------------------------------------

// The period is read by the receipts' date index and each receipt's lines by its number:
// a set of every open line's receipt, or an order on the plain id, would let the planner
// walk every receipt or every line of the file.
QString TF_Cgrk::waitingSql(const QString& from, const QString& to, const QString& k, Params& ps)
{
    // A line is open while jh_sl>jh_rksl+jh_qxsl. With 10 purchased, 6 received and jh_qxsl 3,
    // 10>9 keeps it open; with jh_qxsl 4, 10>10 fails. One open line is enough, and exists returns
    // the receipt once however many it has.
    QString sql = QStringLiteral("select a.*,c.ck_name,d.u_name,b.ghs_name from jxc_jhd a,jxc_ghsxx b,jxc_ckxx c,"
                                 "jxc_user d where a.ck_sn=c.ck_sn and a.u_sn=d.u_sn and a.ghs_sn=b.ghs_sn and "
                                 "exists (select 1 from jxc_jhsp e where e.j_sn=a.j_sn and e.jh_sl>e.jh_rksl+e.jh_qxsl) "
                                 "and a.j_status=1 ");
    // ps is an output: the assignment replaces whatever the caller had in it, and the optional
    // parameters are appended as their conditions are added.
    ps = {{QStringLiteral(":d1"), from}, {QStringLiteral(":d2"), to}};
    if (boundToWarehouses()) {
        sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
        ps.append({QStringLiteral(":asn"), loginASn});
    }
    if (!k.isEmpty()) {
        sql += QStringLiteral(" and (a.j_sn like '%'||:k||'%' escape '\\' or a.j_note like '%'||:k||'%' escape '\\' or b.ghs_name like "
                              "'%'||:k||'%' escape '\\' or b.ghs_jm like '%'||:k||'%' escape '\\' or b.ghs_sn like '%'||:k||'%' escape '\\') ");
        ps.append({QStringLiteral(":k"), likeKey(k)});
    }
    // The unary plus leaves the value as it is but turns the sort term into an expression, so an
    // index on id cannot supply the order. Removing it changes how the query is run, not its
    // result.
    return sql + QStringLiteral(" and a.j_jhrq>=:d1 and a.j_jhrq<=:d2 order by +a.id desc");
}

void TF_Cgrk::btnSearch4Click()
{
    Params ps;
    // waitingSql fills ps while it writes the text, so the two belong together and must be passed
    // on as a pair.
    const QString sql = waitingSql(tdate41->text(), endOfDay(tdate42->text()), replaceSqlChars(tkey4->text().trimmed()), ps);
    openQuerySql(q(kJhd), sql, ps);
    cxGridJhd->refresh();
    setJhsp();
}

void TF_Cgrk::setJhsp()
{
    // Loads the open lines of the current purchase receipt, or closes them and clears the label
    // when there is none.
    db::DataSet& h = q(kJhd);
    db::DataSet& l = q(kJhsp2);
    if (!hasRows(h)) {
        l.close();
        labJhd->clear();
        cxGridJhsp2->refresh();
        return;
    }
    labJhd->setText(QStringLiteral("进货单号：%1    供货商：%2").arg(field(h, "j_sn"), field(h, "ghs_name")));
    // This is the same open-line test as in waitingSql and has to stay equal to it. A receipt with
    // one finished and one open line shows just the open one.
    openQuerySql(l,
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_jhsp a,jxc_goods b "
                                "where a.g_sn=b.g_sn and jh_sl>jh_rksl+jh_qxsl and a.j_sn=?1 order by a.id"),
                 {{QString(), field(h, "j_sn")}});
    if (l.isEmpty()) {
        l.close();
        labJhd->clear();
    }
    cxGridJhsp2->refresh();
}

// Takes the open purchase receipt into the goods receipt being entered, copies supplier, warehouse
// and user to its header, and shows the entry page. The header fields are read from Q_Jhd after
// the lines are taken, so nothing in between may reopen that dataset or move its cursor.
void TF_Cgrk::btn_Zdrk4Click()
{
    db::DataSet& h = q(kJhd);
    if (!hasRows(h))
        return;
    const QString jSn = field(h, "j_sn");
    // Must come first, because number() is used right below as the receipt that takes the lines.
    ensureOwnNumber();
    takeWholeCgjh(number(), jSn, true);
    selGhsSn = field(h, "ghs_sn");
    tghs->setText(field(h, "ghs_name"));
    // The warehouse is found by its displayed name. If no entry has that text, findText gives -1
    // and the box is left without a selection; the user box below behaves the same way.
    comCk->setCurrentIndex(comCk->findText(field(h, "ck_name")));
    comUser->setCurrentIndex(comUser->findText(field(h, "u_name")));
    // The entry grid is opened after the lines have been taken so that it shows them, and the
    // totals are updated after that.
    openGridViewData(number());
    updateBottomJe();
    // Switching the page would otherwise emit the tab widget's change signal and start whatever is
    // connected to it. The page itself still changes, and the signals come back when the blocker
    // goes out of scope.
    const QSignalBlocker block(cxPage);
    cxPage->setCurrentIndex(0);
}

void TF_Cgrk::btn_QxckClick()
{
    db::DataSet& h = q(kJhd);
    if (!hasRows(h))
        return;
    // The question spells out that the remainder will not be received and that a purchase return
    // document is created, so it has to come before cancelCgjhRest.
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前单据所有未入库的商品，\r\n\r\n未入库的商品数量将不再入库，\r\n\r\n"
                                     "将会自动生成一个新的采购退货单据\r\n\r\n冲平本单据未入库商品的数量，确认吗？")))
        return;
    cancelCgjhRest(field(h, "j_sn"));
    // Cancelling changes which lines are open, so the list and the lines below it are queried
    // again.
    btnSearch4Click();
}

// Exports the upper list of purchase receipts; the open lines in the lower grid are not part of
// it. With no rows it does nothing.
void TF_Cgrk::btnExport4Click()
{
    if (hasRows(q(kJhd)))
        cxGridJhd->exportToExcel();
}
