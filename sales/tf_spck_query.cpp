// The audited issues tab and the waiting slips tab of the goods issue window.
#include "sales/tf_spck.h"
#include "sales/spck_post.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/period.h"
#include "foundation/rights.h"
#include "foundation/textutil.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The sets work in pairs, an upper list and the detail of its current row: kCkd with kCksp2, kCkhz
// with kCkhz2, kLsxsd with kLsxssp2. kCklist stands alone because its rows are already single
// lines.
const QString kCkd = QStringLiteral("Q_Rkd");
const QString kCksp2 = QStringLiteral("Q_Rksp2");
const QString kCkhz = QStringLiteral("Q_Rkhz");
const QString kCkhz2 = QStringLiteral("Q_Rkhz2");
const QString kCklist = QStringLiteral("Q_Rklist");
const QString kLsxsd = QStringLiteral("Q_Lsxsd");
const QString kLsxssp2 = QStringLiteral("Q_Lsxssp2");
// A slip line still to be issued.
const QString kOpen = QStringLiteral("round(coalesce(ls_sl,0),6)>round(coalesce(ls_cksl,0)+coalesce(ls_qxsl,0),6)");

// Returns a reference to the shared set, so a row moved or a query opened through it is seen by
// every other user of that name.
db::DataSet& q(const QString& name) { return DM().Q(name); }
// The open state is tested first, so a set that was never opened or has been closed counts as
// having no rows. A cursor past the last row counts the same way.
bool hasRows(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }
QString field(db::DataSet& d, const char* name)
{
    // Without a current row the result is an empty string, which lets callers such as
    // btnView3Click test the value instead of the set.
    return hasRows(d) ? d.fieldByName(QLatin1String(name)).asString() : QString();
}

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default, so Enter in a key field could also press one of
    // them. Enter is wired to the search alone.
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

QToolButton* periodButton(QWidget* parent, std::function<void(int)> chosen)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("▼"));
    b->setPopupMode(QToolButton::InstantPopup);
    // The button does not take ownership of a menu given to setMenu, so the menu is made its child
    // to be deleted with it.
    auto* menu = new QMenu(b);
    const QStringList items = periodMenuItems();
    // The position in the menu is what the callback receives, and setPeriod casts it to a
    // PeriodPreset; the order of the items must therefore follow the order of the presets. Each
    // action holds its own copy of the callback.
    for (int i = 0; i < items.size(); ++i)
        menu->addAction(items[i], b, [chosen, i] { chosen(i); });
    b->setMenu(menu);
    return b;
}

// The customer-or-number filter of the audited lists, on the issue header h and the customer c.
QString keyFilter(const QString& h, const QString& c)
{
    // With h as a and c as b this gives a.gl_djh, b.kh_name, b.kh_jm and b.kh_sn, all compared
    // with the one parameter :k. The brackets keep the or-chain from widening the conditions
    // around it, and the text starts with "and", so it must follow an existing where.
    return QStringLiteral(" and (%1.gl_djh like '%'||:k||'%' escape '\\' or %2.kh_name like '%'||:k||'%' escape '\\' or %2.kh_jm like "
                          "'%'||:k||'%' escape '\\' or %2.kh_sn like '%'||:k||'%' escape '\\') ")
        .arg(h, c);
}

using ui::ColumnSpec;
using ui::Summary;
const QString kQty = QStringLiteral("0.##");
const QString kMoney = QStringLiteral("0.00");
} // namespace

// --- building -------------------------------------------------------------------------

void TF_Spck::buildQueryTab(QWidget* page)
{
    // Builds the filter bar, the view switch and three stacked views, binds each grid to its data
    // set and wires the signals last. Nothing is queried while building.
    auto* lay = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("出库日期："), page));
    tdate1 = new ui::DateEdit(page);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(page);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("至"), page));
    bar->addWidget(tdate2);
    // The 2 selects this tab's pair of dates in setPeriod; the waiting tab passes 3.
    bar->addWidget(periodButton(page, [this](int i) { run([this, i] { setPeriod(2, i); }); }));
    bar->addWidget(new QLabel(QStringLiteral("仓库："), page));
    comCk3 = new ui::ComboBoxSn(page);
    comCk3->setObjectName(QStringLiteral("comCk3"));
    bar->addWidget(comCk3);
    bar->addWidget(new QLabel(QStringLiteral("客户/单据号："), page));
    tKey = new QLineEdit(page);
    tKey->setObjectName(QStringLiteral("tKey"));
    ui::installCharFilter(tKey);
    bar->addWidget(tKey, 1);
    auto* btnSearch3 = button(page, QStringLiteral("查询(F2)"), "btnSearch3");
    bar->addWidget(btnSearch3);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    auto* group = new QButtonGroup(page);
    // The position here is the button's id, the value of m_view and the page index in views3, and
    // it also indexes the arrays in the view, print and export handlers. A new or moved view has
    // to change in all of these places.
    const QString names[3] = {QStringLiteral("单据表"), QStringLiteral("汇总表"), QStringLiteral("明细表")};
    for (int i = 0; i < 3; ++i) {
        rbView[i] = new QRadioButton(names[i], page);
        group->addButton(rbView[i], i);
        bar2->addWidget(rbView[i]);
    }
    // Checking the button from code does not emit idClicked, so this sets the first view without
    // starting a search.
    rbView[0]->setChecked(true);
    bar2->addStretch();
    auto* btnView3 = button(page, QStringLiteral("查看单据"), "btnView3");
    auto* btnPrin3 = button(page, QStringLiteral("打印"), "btnPrin3");
    auto* btnExport3 = button(page, QStringLiteral("导出"), "btnExport3");
    // Kept as a member, unlike its neighbours, because btnUnCheckClick checks whether it is
    // enabled.
    btnUnCheck = button(page, QStringLiteral("取消审核"), "btnUnCheck");
    auto* btnExit3 = button(page, QStringLiteral("退出"), "btnExit3");
    for (QPushButton* b : {btnView3, btnPrin3, btnExport3, btnUnCheck, btnExit3})
        bar2->addWidget(b);
    lay->addLayout(bar2);

    // Pages are added below in the order of the radio buttons, since setQueryView uses the view
    // number as the page index.
    views3 = new QStackedWidget(page);
    lay->addWidget(views3, 1);
    // Goods columns common to all the views. The lists that start with them take a copy and put
    // the row count on its first column; those that start with the document number count there, so
    // this original stays without a summary.
    const QList<ColumnSpec> goodsCols = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")}};

    // 单据表
    auto* split1 = new QSplitter(Qt::Vertical, views3);
    cxGridCkd = grid(split1, "cxGridCkd",
                     {{QStringLiteral("kh_name"), QStringLiteral("客户名称"), {}, true, 0, Summary::Count},
                      {QStringLiteral("gl_djh"), QStringLiteral("单据号")},
                      {QStringLiteral("ck_rq"), QStringLiteral("开单日期")},
                      {QStringLiteral("ck_name"), QStringLiteral("出库仓库")},
                      {QStringLiteral("ck_zsl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true},
                      {QStringLiteral("ck_checker"), QStringLiteral("审核人")},
                      {QStringLiteral("ck_chkrq"), QStringLiteral("审核时间")},
                      {QStringLiteral("u_name"), QStringLiteral("经办人")},
                      {QStringLiteral("a_name"), QStringLiteral("操作员")},
                      {QStringLiteral("ck_note"), QStringLiteral("备注")}});
    // The grid stays bound to this set. Searches reopen the set and then call refresh on the grid
    // instead of binding it again.
    cxGridCkd->setDataSet(&q(kCkd));
    auto* lower1 = new QWidget(split1);
    auto* l1 = new QVBoxLayout(lower1);
    l1->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("单据的详细信息："), lower1));
    labCkd = new QLabel(lower1);
    labCkd->setObjectName(QStringLiteral("labCkd"));
    row1->addWidget(labCkd, 1);
    l1->addLayout(row1);
    // A copy, so that the count added to its first column does not appear in the other grids.
    QList<ColumnSpec> ckspCols = goodsCols;
    ckspCols[0].summary = Summary::Count;
    ckspCols << ColumnSpec{QStringLiteral("ck_sl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true}
             << ColumnSpec{QStringLiteral("gl_djh2"), QStringLiteral("销售单号")};
    cxGridCksp2 = grid(lower1, "cxGridCksp2", ckspCols);
    cxGridCksp2->setDataSet(&q(kCksp2));
    l1->addWidget(cxGridCksp2);
    views3->addWidget(split1);

    // 汇总表
    auto* split2 = new QSplitter(Qt::Vertical, views3);
    QList<ColumnSpec> hzCols = goodsCols;
    hzCols[0].summary = Summary::Count;
    // g_kc comes straight from the goods record, so the chosen period and warehouse do not affect
    // it. The sales and issue quantities beside it are sums over the issues that pass the filter.
    hzCols << ColumnSpec{QStringLiteral("g_kc"), QStringLiteral("总库存数"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("lssl"), QStringLiteral("销售数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("cksl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("g_sccs"), QStringLiteral("生产厂商")}
           << ColumnSpec{QStringLiteral("g_bz"), QStringLiteral("备注")};
    cxGridCkhz = grid(split2, "cxGridCkhz", hzCols);
    cxGridCkhz->setDataSet(&q(kCkhz));
    auto* lower2 = new QWidget(split2);
    auto* l2 = new QVBoxLayout(lower2);
    l2->setContentsMargins(0, 0, 0, 0);
    labCkhz = new QLabel(lower2);
    labCkhz->setObjectName(QStringLiteral("labCkhz"));
    l2->addWidget(labCkhz);
    // These rows are single issue lines of the goods focused above, so the document number leads
    // and carries the count.
    QList<ColumnSpec> hz2Cols = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count}};
    hz2Cols << goodsCols;
    hz2Cols << ColumnSpec{QStringLiteral("ls_sl"), QStringLiteral("销售数量"), kQty, true, 0, Summary::Sum, true}
            << ColumnSpec{QStringLiteral("ck_sl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true}
            << ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")}
            << ColumnSpec{QStringLiteral("gl_djh2"), QStringLiteral("销售单号")}
            << ColumnSpec{QStringLiteral("kh_name"), QStringLiteral("客户名称")};
    cxGridCkhz2 = grid(lower2, "cxGridCkhz2", hz2Cols);
    cxGridCkhz2->setDataSet(&q(kCkhz2));
    l2->addWidget(cxGridCkhz2);
    views3->addWidget(split2);

    // 明细表
    QList<ColumnSpec> mxCols = {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                                {QStringLiteral("ck_rq"), QStringLiteral("出库日期")},
                                {QStringLiteral("ck_name"), QStringLiteral("出库仓库")}};
    mxCols << goodsCols;
    mxCols << ColumnSpec{QStringLiteral("ck_sl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("ls_sl"), QStringLiteral("销售数量"), kQty, true, 0, Summary::Sum, true}
           << ColumnSpec{QStringLiteral("kh_name"), QStringLiteral("客户名称")}
           << ColumnSpec{QStringLiteral("ck_checker"), QStringLiteral("审核人")}
           << ColumnSpec{QStringLiteral("ck_chkrq"), QStringLiteral("审核日期")}
           << ColumnSpec{QStringLiteral("a_name"), QStringLiteral("操作员")}
           << ColumnSpec{QStringLiteral("gl_djh2"), QStringLiteral("销售单号")};
    cxGridCklist = grid(views3, "cxGridCklist", mxCols);
    cxGridCklist->setDataSet(&q(kCklist));
    views3->addWidget(cxGridCklist);

    // idClicked comes from a user's click only, so the setChecked call inside setQueryView does
    // not bring control back here.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setQueryView(id); }); });
    connect(btnSearch3, &QPushButton::clicked, this, [this] { run([this] { btnSearch3Click(); }); });
    connect(tKey, &QLineEdit::returnPressed, this, [this] { run([this] { btnSearch3Click(); }); });
    connect(btnView3, &QPushButton::clicked, this, [this] { run([this] { btnView3Click(); }); });
    connect(btnPrin3, &QPushButton::clicked, this, [this] { run([this] { btnPrin3Click(); }); });
    connect(btnExport3, &QPushButton::clicked, this, [this] { run([this] { btnExport3Click(); }); });
    connect(btnUnCheck, &QPushButton::clicked, this, [this] { run([this] { btnUnCheckClick(); }); });
    connect(btnExit3, &QPushButton::clicked, this, &QDialog::close);
    // Moving the row in an upper grid reloads the grid below it. The searches also call the same
    // methods directly after a refresh, so the detail does not depend on a row change being
    // signalled.
    connect(cxGridCkd, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setCksp(); }); });
    connect(cxGridCkhz, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setCkspList(); }); });
    // cxGridCkhz is left out because its rows are totals per goods and have no document number to
    // open. Its detail grid takes the double click instead.
    for (ui::DataGrid* g : {cxGridCkd, cxGridCkhz2, cxGridCklist})
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnView3Click(); }); });
}

void TF_Spck::buildWaitingTab(QWidget* page)
{
    // Upper grid: audited sales slips with something left to issue. Lower grid: the open lines of
    // the focused slip. The buttons between the filter and the grids act on that focused slip.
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
    bar->addWidget(periodButton(page, [this](int i) { run([this, i] { setPeriod(3, i); }); }));
    bar->addWidget(new QLabel(QStringLiteral("按客户/单据号/单据备注查询："), page));
    tKey4 = new QLineEdit(page);
    tKey4->setObjectName(QStringLiteral("tKey4"));
    ui::installCharFilter(tKey4);
    bar->addWidget(tKey4, 1);
    auto* btnSearch4 = button(page, QStringLiteral("查询(F2)"), "btnSearch4");
    bar->addWidget(btnSearch4);
    lay->addLayout(bar);

    auto* bar2 = new QHBoxLayout;
    auto* btnZdck = button(page, QStringLiteral("整单出库"), "btn_Zdck4");
    auto* btnQxck = button(page, QStringLiteral("取消出库"), "btn_Qxck");
    auto* btnExport4 = button(page, QStringLiteral("导出"), "btnExport4");
    auto* btnExit4 = button(page, QStringLiteral("退出"), "btnExit4");
    for (QPushButton* b : {btnZdck, btnQxck, btnExport4, btnExit4})
        bar2->addWidget(b);
    bar2->addStretch();
    lay->addLayout(bar2);

    auto* split = new QSplitter(Qt::Vertical, page);
    cxGridLsxsd = grid(split, "cxGridLsxsd",
                       {{QStringLiteral("gl_djh"), QStringLiteral("单据号"), {}, true, 0, Summary::Count},
                        {QStringLiteral("ls_xsrq"), QStringLiteral("开单日期")},
                        {QStringLiteral("kh_name"), QStringLiteral("客户名称")},
                        {QStringLiteral("ls_yfje"), QStringLiteral("应收金额"), kMoney, true, 0, Summary::Sum, true},
                        {QStringLiteral("ls_sfje"), QStringLiteral("实收金额"), kMoney, true, 0, Summary::Sum, true},
                        {QStringLiteral("ck_name"), QStringLiteral("仓库名称")},
                        {QStringLiteral("u_name"), QStringLiteral("业务员")},
                        {QStringLiteral("a_name"), QStringLiteral("操作员")},
                        {QStringLiteral("ls_checker"), QStringLiteral("审核人")},
                        {QStringLiteral("ls_chkrq"), QStringLiteral("审核日期")},
                        {QStringLiteral("ls_note"), QStringLiteral("备注")}});
    cxGridLsxsd->setDataSet(&q(kLsxsd));
    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    labLsxsd = new QLabel(lower);
    labLsxsd->setObjectName(QStringLiteral("labLsxsd"));
    ll->addWidget(labLsxsd);
    // Unit prices are not added up, so their column has no summary; Summary::None is written out
    // only to reach the flag after it. Quantities and amounts are summed.
    cxGridLsxssp2 = grid(lower, "cxGridLsxssp2",
                         {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
                          {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
                          {QStringLiteral("dw_name"), QStringLiteral("单位")},
                          {QStringLiteral("gg_name"), QStringLiteral("作者")},
                          {QStringLiteral("color_name"), QStringLiteral("出版商")},
                          {QStringLiteral("ls_sl"), QStringLiteral("销售数量"), kQty, true, 0, Summary::Sum, true},
                          {QStringLiteral("ls_cksl"), QStringLiteral("出库数量"), kQty, true, 0, Summary::Sum, true},
                          {QStringLiteral("ls_taxdj"), QStringLiteral("单价"), kMoney, true, 0, Summary::None, true},
                          {QStringLiteral("ls_zje"), QStringLiteral("总金额"), kMoney, true, 0, Summary::Sum, true}});
    cxGridLsxssp2->setDataSet(&q(kLsxssp2));
    ll->addWidget(cxGridLsxssp2);
    lay->addWidget(split, 1);

    connect(btnSearch4, &QPushButton::clicked, this, [this] { run([this] { btnSearch4Click(); }); });
    connect(tKey4, &QLineEdit::returnPressed, this, [this] { run([this] { btnSearch4Click(); }); });
    connect(btnZdck, &QPushButton::clicked, this, [this] { run([this] { btn_Zdck4Click(); }); });
    connect(btnQxck, &QPushButton::clicked, this, [this] { run([this] { btn_QxckClick(); }); });
    connect(btnExport4, &QPushButton::clicked, this, [this] { run([this] { btnExport4Click(); }); });
    connect(btnExit4, &QPushButton::clicked, this, &QDialog::close);
    // The lower grid follows the focused slip. A double click has no action on this tab.
    connect(cxGridLsxsd, &ui::DataGrid::currentRowChanged, this, [this] { run([this] { setLsxssp(); }); });
}

void TF_Spck::setPeriod(int tab, int preset)
{
    // The index is clamped before the cast: 9 becomes 7 and -1 becomes 0, so the enum always gets
    // a value from 0 to 7.
    const Period p = presetPeriod(PeriodPreset(qBound(0, preset, 7)), QDate::currentDate());
    // Tab 2 is the audited issues tab, and any other value falls to the waiting slips. In both
    // branches the two dates are set before the search, which reads them back from the controls.
    if (tab == 2) {
        tdate1->setDate(p.begin);
        tdate2->setDate(p.end);
        btnSearch3Click();
    } else {
        tdate41->setDate(p.begin);
        tdate42->setDate(p.end);
        btnSearch4Click();
    }
}

// --- audited issues -------------------------------------------------------------------

void TF_Spck::setQueryView(int view)
{
    // An index outside 0 to 2 is clamped, because m_view is later used unchecked as an array
    // index.
    m_view = qBound(0, view, 2);
    // The button and the page are both set here, so a call from code leaves them in step just as a
    // click does.
    rbView[m_view]->setChecked(true);
    views3->setCurrentIndex(m_view);
    // A search loads only the view being shown, so changing the view has to run one; otherwise the
    // new page would show whatever its set last held.
    btnSearch3Click();
}

namespace {
// The conditions every view of the audited issues shares, on its header alias h,
// warehouse v and customer c; their parameters are appended to ps.
struct QueryFilter {
    // The warehouse value "-1" stands for all warehouses. The two dates are kept as the text of
    // the date fields.
    QString warehouse, key, from, to;
    bool bound = false;
    Params params() const
    {
        // params and sql must test the same conditions, so that each placeholder in the text has
        // its value and no value is passed without a placeholder. The dates are unconditional in
        // both. The end date goes through endOfDay so that the upper bound takes in the last day
        // itself.
        Params ps{{QStringLiteral(":d1"), from}, {QStringLiteral(":d2"), endOfDay(to)}};
        if (bound)
            ps.append({QStringLiteral(":asn"), loginASn});
        if (warehouse != QLatin1String("-1"))
            ps.append({QStringLiteral(":w"), warehouse});
        // likeKey prepares the text for a like pattern and belongs with the escape clauses in
        // keyFilter.
        if (!key.isEmpty())
            ps.append({QStringLiteral(":k"), likeKey(key)});
        return ps;
    }
    QString sql(const QString& h, const QString& v, const QString& c) const
    {
        // The text is a chain of "and" conditions, so the caller's query must already have a
        // where. For the totals query h is z, and the warehouse part becomes "and z.ck_sn=:w".
        QString f;
        if (bound)
            f += QStringLiteral(" and %1.ck_asn like '%'||:asn||'%' ").arg(v);
        if (warehouse != QLatin1String("-1"))
            f += QStringLiteral(" and %1.ck_sn=:w ").arg(h);
        if (!key.isEmpty())
            f += keyFilter(h, c);
        // arg replaces both occurrences of %1 with the header alias. The dates come last and are
        // always present, so the result is never empty.
        return f + QStringLiteral(" and %1.ck_rq>=:d1 and %1.ck_rq<=:d2 ").arg(h);
    }
};
} // namespace

void TF_Spck::btnSearch3Click()
{
    // One filter is built from the controls and applied to whichever view is showing. The three
    // queries differ in their aliases, which is why the filter takes them as arguments.
    QueryFilter f;
    // With nothing selected in the box, the search covers all warehouses.
    f.warehouse = comCk3->currentIndex() >= 0 ? comCk3->currentSn() : QStringLiteral("-1");
    // An empty or blank key adds no condition at all, so issues without a customer record still
    // appear.
    f.key = replaceSqlChars(tKey->text().trimmed());
    f.from = tdate1->text();
    f.to = tdate2->text();
    f.bound = boundToWarehouses();
    // Taken once, because the values do not depend on the view or its aliases.
    const Params ps = f.params();

    if (m_view == 0) {
        // ck_status=1 selects the audited issues; the pending tab searches the same table with 0.
        openQuerySql(q(kCkd),
                     QStringLiteral("select a.*,c.ck_name,d.u_name,b.kh_name from jxc_ckd a left join jxc_khxx b on "
                                    "a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                                    "a.u_sn=d.u_sn where a.ck_status=1 ") +
                         f.sql(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")) +
                         QStringLiteral(" order by a.id desc"),
                     ps);
        cxGridCkd->refresh();
        // Called after the header set is open, since it reads the current row. It also clears the
        // lines when the search found nothing.
        setCksp();
    } else if (m_view == 1) {
        // One term per issue line: a slip line issued by two issues of the period counts twice.
        openQuerySql(q(kCkhz),
                     QStringLiteral("select a.g_sn,a.g_name,a.g_kc,a.gg_name,a.dw_name,a.color_name,a.g_sccs,a.g_bz,"
                                    "b.cksl,b.lssl from jxc_goods a join (select x.g_sn,sum(y.ls_cksl) as cksl,"
                                    "sum(y.ls_sl) as lssl from jxc_cksp x join jxc_lsxssp y on x.id2=y.id2 join "
                                    "jxc_ckd z on x.gl_djh=z.gl_djh left join jxc_khxx w on z.kh_sn=w.kh_sn left join "
                                    "jxc_ckxx v on z.ck_sn=v.ck_sn where z.ck_status=1 ") +
                         f.sql(QStringLiteral("z"), QStringLiteral("v"), QStringLiteral("w")) +
                         QStringLiteral(" group by x.g_sn) b on a.g_sn=b.g_sn order by a.g_sn"),
                     ps);
        cxGridCkhz->refresh();
        // Loads the issue lines behind the first focused goods row, or clears them when there are
        // no totals.
        setCkspList();
    } else {
        // One row per issue line. The header is joined strictly because the status and filter
        // conditions depend on it. The slip line, goods and customer are left joined, so a missing
        // record leaves blanks instead of hiding the line.
        openQuerySql(q(kCklist),
                     QStringLiteral("select a.*,b.ck_rq,b.ck_checker,b.ck_chkrq,c.ck_name,d.ls_sl,e.g_name,e.gg_name,"
                                    "e.dw_name,e.color_name,f.kh_name from jxc_cksp a join jxc_ckd b on "
                                    "a.gl_djh=b.gl_djh left join jxc_ckxx c on b.ck_sn=c.ck_sn left join jxc_lsxssp d "
                                    "on a.id2=d.id2 left join jxc_goods e on a.g_sn=e.g_sn left join jxc_khxx f on "
                                    "b.kh_sn=f.kh_sn where b.ck_status=1 ") +
                         f.sql(QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("f")) +
                         QStringLiteral(" order by a.id"),
                     ps);
        cxGridCklist->refresh();
    }
}

void TF_Spck::setCksp()
{
    db::DataSet& h = q(kCkd);
    db::DataSet& l = q(kCksp2);
    // With no header the detail set is closed, so the lines of an earlier issue do not stay on
    // screen under an empty list.
    if (!hasRows(h)) {
        l.close();
        labCkd->clear();
        cxGridCksp2->refresh();
        return;
    }
    const QString n = field(h, "gl_djh");
    labCkd->setText(QStringLiteral("单据号：%1    仓库：%2").arg(n, field(h, "ck_name")));
    // Lines are tied to their issue by document number, not by row id, and shown in id order.
    openQuerySql(l,
                 QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_cksp a left join "
                                "jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 order by a.id"),
                 {{QString(), n}});
    cxGridCksp2->refresh();
}

void TF_Spck::setCkspList()
{
    db::DataSet& g = q(kCkhz);
    db::DataSet& l = q(kCkhz2);
    // Same rule as in setCksp: no goods row above means no lines below.
    if (!hasRows(g)) {
        l.close();
        labCkhz->clear();
        cxGridCkhz2->refresh();
        return;
    }
    labCkhz->setText(field(g, "g_name"));
    // The conditions are built from the same controls as in btnSearch3Click, so that the lines
    // come from the issues counted in the total. A condition added to one search must be added to
    // the other.
    QueryFilter f;
    f.warehouse = comCk3->currentIndex() >= 0 ? comCk3->currentSn() : QStringLiteral("-1");
    f.key = replaceSqlChars(tKey->text().trimmed());
    f.from = tdate1->text();
    f.to = tdate2->text();
    f.bound = boundToWarehouses();
    Params ps = f.params();
    // The goods number is an extra parameter that QueryFilter does not know, so it is appended
    // here, and its condition is added to the query text after the filter.
    ps.append({QStringLiteral(":g"), field(g, "g_sn")});
    // The warehouse is joined under the alias v although none of its columns are selected: the
    // condition for a bound login needs its ck_asn.
    openQuerySql(l,
                 QStringLiteral("select a.*,c.g_name,c.gg_name,c.dw_name,c.color_name,d.ls_sl,e.kh_name from jxc_cksp a "
                                "join jxc_ckd b on a.gl_djh=b.gl_djh left join jxc_goods c on a.g_sn=c.g_sn left join "
                                "jxc_lsxssp d on a.id2=d.id2 left join jxc_khxx e on b.kh_sn=e.kh_sn left join "
                                "jxc_ckxx v on b.ck_sn=v.ck_sn where b.ck_status=1 ") +
                     f.sql(QStringLiteral("b"), QStringLiteral("v"), QStringLiteral("e")) +
                     QStringLiteral(" and a.g_sn=:g order by a.id"),
                 ps);
    cxGridCkhz2->refresh();
}

void TF_Spck::btnView3Click()
{
    // For the totals view the number comes from the detail set, because a totals row has none.
    // Printing and exporting use the totals set itself for that view.
    const QString names[3] = {kCkd, kCkhz2, kCklist};
    // Empty when the set is closed or has no row, and then nothing is opened.
    const QString n = field(q(names[m_view]), "gl_djh");
    if (!n.isEmpty())
        setPrinPara(n, QStringLiteral("2"), false);
}

void TF_Spck::btnPrin3Click()
{
    using report::ListColumn;
    const QString names[3] = {kCkd, kCkhz, kCklist};
    db::DataSet& d = q(names[m_view]);
    if (!hasRows(d))
        return;
    // The set's name is used twice, in the layout and in setDataSet below. The two must be equal,
    // or the layout would not find its rows.
    const QString set = names[m_view];
    QString title;
    QList<ListColumn> cols;
    const QString right = QStringLiteral("right");
    // Each view gets its own title and a shorter choice of columns than its grid. The field names
    // have to exist in the query that btnSearch3Click ran for that view.
    if (m_view == 0) {
        title = QStringLiteral("出库单据清单");
        cols = {{QStringLiteral("单据号"), QStringLiteral("gl_djh"), 24},
                {QStringLiteral("开单日期"), QStringLiteral("ck_rq"), 16},
                {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 24},
                {QStringLiteral("仓库"), QStringLiteral("ck_name"), 16},
                {QStringLiteral("出库数量"), QStringLiteral("ck_zsl"), 14, right, kQty, true},
                {QStringLiteral("经办人"), QStringLiteral("u_name"), 12},
                {QStringLiteral("备注"), QStringLiteral("ck_note"), 30}};
    } else if (m_view == 1) {
        title = QStringLiteral("商品出库汇总表");
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                {QStringLiteral("作者"), QStringLiteral("gg_name"), 14},
                {QStringLiteral("销售数量"), QStringLiteral("lssl"), 12, right, kQty, true},
                {QStringLiteral("出库数量"), QStringLiteral("cksl"), 12, right, kQty, true},
                {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 12, right, kQty, true}};
    } else {
        title = QStringLiteral("商品出库明细表");
        cols = {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 16},
                {QStringLiteral("商品名称"), QStringLiteral("g_name"), 34},
                {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
                {QStringLiteral("出库数量"), QStringLiteral("ck_sl"), 12, right, kQty, true},
                {QStringLiteral("销售数量"), QStringLiteral("ls_sl"), 12, right, kQty, true},
                {QStringLiteral("客户名称"), QStringLiteral("kh_name"), 20},
                {QStringLiteral("单据号"), QStringLiteral("gl_djh"), 22},
                {QStringLiteral("出库日期"), QStringLiteral("ck_rq"), 14}};
    }
    // Template, variables and data set are all supplied before the preview opens. The [date1] and
    // [date2] marks in the layout's heading line are filled by the two variables.
    report::Report rep;
    rep.setTemplate(report::makeListLayout(title, cols, set, true, QStringLiteral("查询日期：[date1]至[date2]")));
    rep.setVariable(QStringLiteral("date1"), tdate1->text());
    rep.setVariable(QStringLiteral("date2"), tdate2->text());
    rep.setDataSet(set, &d);
    rep.showPreview(this);
}

void TF_Spck::btnExport3Click()
{
    // Both arrays follow the order of the views, so one index picks a set and the grid showing it.
    // In the totals view only the upper grid is exported.
    const QString names[3] = {kCkd, kCkhz, kCklist};
    ui::DataGrid* grids[3] = {cxGridCkd, cxGridCkhz, cxGridCklist};
    if (hasRows(q(names[m_view])))
        grids[m_view]->exportToExcel();
}

void TF_Spck::btnUnCheckClick()
{
    // A disabled button cannot be clicked, so this test matters when the method is called
    // directly.
    if (!btnUnCheck->isEnabled())
        return;
    // Only in the first view does a row stand for one whole issue. The other views show totals or
    // single lines.
    if (m_view != 0) {
        ui::showMsg(QStringLiteral("取消审核只能在单据表进行！"));
        return;
    }
    db::DataSet& h = q(kCkd);
    if (!hasRows(h))
        return;
    // The number and the auditor are copied from the row before any dialog opens, and the same
    // copies serve the checks, the messages and the action.
    const QString n = field(h, "gl_djh");
    const QString checker = field(h, "ck_checker");
    // Passing one of three tests is enough: the administrator role, being the auditor of this
    // issue, or holding the right to undo other people's audits. The right is looked up last, only
    // when the first two fail.
    if (loginRSn != adminRoleSn() && checker != loginAName &&
        !checkAdminQx(qx::xsgl, qx::xsglOthersUnAudit, checker)) {
        ui::showMsg(QStringLiteral("单据：") + n + QStringLiteral("，的审核人：") + checker + QStringLiteral("\r\n\r\n") +
                    QStringLiteral("不允许其他人取消审核！"));
        return;
    }
    // The result is the message to show; an empty one means there is no objection.
    const QString cancelled = spckCancelledRefusal(n);
    if (!cancelled.isEmpty()) {
        ui::showMsg(cancelled);
        return;
    }
    // Asked after the permission and cancellation checks, so the user does not confirm something
    // these would refuse.
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前已审核的单据，确认吗？")))
        return;
    unCheck(n);
    // unCheck reports nothing back, so the list is read again whether or not its gate let the
    // change through.
    btnSearch3Click();
}

void TF_Spck::unCheck(const QString& n)
{
    // A refusal at the gate ends here, before the issue is touched. Callers get no result and have
    // to read the data again to see what happened.
    if (!passPdGate(checkPdBeforeUnAudit(n)))
        return;
    unCheckSpck(n);
}

// --- sales slips waiting to be issued -------------------------------------------------

// The period is read by the slips' date index and each slip's lines by its number: a list
// of every open line's slip, or an order on the plain id, would let the planner walk
// every slip or every line of the file.
QString TF_Spck::waitingSql(const QString& from, const QString& to, const QString& k, Params& ps)
{
    // A slip qualifies with at least one open line. In kOpen nulls count as 0: 10 sold, 6 issued
    // and 1 cancelled gives 10 > 7, still open, while 4 cancelled gives 10 > 10, closed. Rounding
    // to six places keeps tiny fractions from holding a line open. Its unprefixed columns resolve
    // to the line table s inside the subquery.
    QString sql = QStringLiteral("select a.*,b.kh_name,c.ck_name,d.u_name from jxc_lsxsd a left join jxc_khxx b on "
                                 "a.kh_sn=b.kh_sn left join jxc_ckxx c on a.ck_sn=c.ck_sn left join jxc_user d on "
                                 "a.u_sn=d.u_sn where a.ls_status=1 and exists (select 1 from jxc_lsxssp s where "
                                 "s.gl_djh=a.gl_djh and ") +
                  kOpen + QStringLiteral(") ");
    // This replaces whatever the caller had in ps. The end date is used as given, so the caller
    // has to pass it through endOfDay first.
    ps = {{QStringLiteral(":d1"), from}, {QStringLiteral(":d2"), to}};
    // Added together with its parameter, as in the pending search. For a bound login, a slip
    // without a warehouse record is not listed.
    if (boundToWarehouses()) {
        sql += QStringLiteral(" and c.ck_asn like '%'||:asn||'%' ");
        ps.append({QStringLiteral(":asn"), loginASn});
    }
    // The condition is left out for an empty key. It covers the slip's note as well, which
    // keyFilter does not, so the text is written out here.
    if (!k.isEmpty()) {
        sql += QStringLiteral(" and (a.gl_djh like '%'||:k||'%' escape '\\' or a.ls_note like '%'||:k||'%' escape '\\' or b.kh_name like "
                              "'%'||:k||'%' escape '\\' or b.kh_jm like '%'||:k||'%' escape '\\' or b.kh_sn like '%'||:k||'%' escape '\\') ");
        ps.append({QStringLiteral(":k"), likeKey(k)});
    }
    // The plus sign leaves the value of id unchanged, so the newest slip still comes first, but it
    // keeps an index on id from being chosen for the sort.
    return sql + QStringLiteral(" and a.ls_xsrq>=:d1 and a.ls_xsrq<=:d2 order by +a.id desc");
}

void TF_Spck::btnSearch4Click()
{
    Params ps;
    // ps is filled by this call through its reference parameter, so it must come before the query
    // is opened.
    const QString sql = waitingSql(tdate41->text(), endOfDay(tdate42->text()), replaceSqlChars(tKey4->text().trimmed()), ps);
    openQuerySql(q(kLsxsd), sql, ps);
    cxGridLsxsd->refresh();
    // Run even when nothing was found, so that the lower grid and its label are emptied too.
    setLsxssp();
}

void TF_Spck::setLsxssp()
{
    db::DataSet& h = q(kLsxsd);
    db::DataSet& l = q(kLsxssp2);
    // Without a focused slip the lines are closed and the label cleared, so nothing from the
    // previous slip remains.
    if (!hasRows(h)) {
        l.close();
        labLsxsd->clear();
        cxGridLsxssp2->refresh();
        return;
    }
    labLsxsd->setText(field(h, "gl_djh") + QLatin1Char(' ') + field(h, "kh_name"));
    // Only lines that meet kOpen are listed, so a partly issued slip can show fewer lines here
    // than it has. The columns in kOpen have no alias, so their names must stay unique across the
    // two joined tables.
    openQuerySql(l,
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_lsxssp a left join "
                                "jxc_goods b on a.g_sn=b.g_sn where a.gl_djh=?1 and ") +
                     kOpen + QStringLiteral(" order by a.id"),
                 {{QString(), field(h, "gl_djh")}});
    cxGridLsxssp2->refresh();
}

void TF_Spck::btn_Zdck4Click()
{
    db::DataSet& h = q(kLsxsd);
    if (!hasRows(h))
        return;
    // Copied once, so the shortage check and the transfer are certain to work on the same slip.
    const QString slip = field(h, "gl_djh");
    // Stock is checked against the slip's own warehouse, not the one chosen on the entry tab. The
    // result names one goods item that falls short; empty means the slip can be issued whole. A
    // single shortage stops everything before the entry is changed.
    const QString shortGoods = wholeSlipShortage(slip, field(h, "ck_sn"));
    if (!shortGoods.isEmpty()) {
        ui::showMsg(QStringLiteral("至少有一种商品库存小于出库数量，\r\n\r\n如：‘") + shortGoods +
                    QStringLiteral("’不能整单出库！"));
        return;
    }
    // The issue being entered needs its number first, because number() is the target for the lines
    // taken over next.
    ensureOwnNumber();
    takeWholeSlip(number(), slip, true);
    // The entry tab's customer, warehouse and handler are taken from the slip, so the header
    // matches the lines just added. The waiting list has not been reloaded, so h still stands on
    // that slip.
    selKhSn = field(h, "kh_sn");
    tkh->setText(field(h, "kh_name"));
    comCk->selectText(field(h, "ck_name"));
    comUser->selectText(field(h, "u_name"));
    // The entry grid is reloaded from the new lines before the totals are worked out.
    openGridViewData(number());
    updateBottomJe();
    // Blocks the page control's signals until the method ends, so switching to the entry tab does
    // not trigger whatever is connected to a tab change on the values just filled in.
    const QSignalBlocker block(cxPage);
    cxPage->setCurrentIndex(0);
}

void TF_Spck::btn_QxckClick()
{
    db::DataSet& h = q(kLsxsd);
    if (!hasRows(h))
        return;
    // The question spells out the effect because it goes beyond this list: the quantities not yet
    // issued are given up, and a new sales slip is created to offset them.
    if (!ui::askYesNo(QStringLiteral("您的操作将取消当前未出库的单据，\r\n\r\n未出库的商品数量将不再出库，\r\n\r\n"
                                     "将会自动生成一个新的销售单据\r\n\r\n冲平未出库商品的数量，确认吗？")))
        return;
    cancelSlipRest(field(h, "gl_djh"));
    // The list is queried again so that the slip is tested afresh for open lines.
    btnSearch4Click();
}

void TF_Spck::btnExport4Click()
{
    // Exports the list of slips only, not the lines of the focused one. An empty list does
    // nothing.
    if (hasRows(q(kLsxsd)))
        cxGridLsxsd->exportToExcel();
}
