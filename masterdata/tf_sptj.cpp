/*
 * Builds a window with two tabs: one lists goods beside a class tree and above a price detail, the
 * other searches the log of price adjustments. Both work on named queries of the data module;
 * formActivate opens the class and goods ones, and done detaches the grids and closes all four. On
 * the first tab the key, the tree and the two menu marks each hand a row filter to applyFilter,
 * and the newest filter replaces the one before. A new filter or focused row leads to setGridMx,
 * which works out the detail again. N_RecordsClick joins the tabs through m_flag, which tabChange
 * reads and resets.
 */
#include "masterdata/tf_sptj.h"

#include "foundation/docwin/window_parts.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/period_menu.h"
#include "foundation/textutil.h"
#include "masterdata/tf_spxxgl_tj.h"
#include "masterdata/tf_spxxgl_tj_post.h"
#include "masterdata/tf_sptj_classtree.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Sptj* F_Sptj = nullptr;

namespace {

// These four look their query up by name on each call, so the methods share one data set and its
// open state; btnPrintClick, for one, reports on the very rows gridCx shows.
db::DataSet& qClass() { return DM().Q(QStringLiteral("Q_SptjClass")); }
db::DataSet& qGoods() { return DM().Q(QStringLiteral("Q_Sptj")); }
db::DataSet& qMx() { return DM().Q(QStringLiteral("Q_Sptjmx")); }
db::DataSet& qCx() { return DM().Q(QStringLiteral("Q_Sptjcx")); }

// An unknown field reads as empty text. The filters below then take the row as no match, since
// they look for a non-empty key or code in it.
QString cell(db::DataSet& ds, int row, const char* field)
{
    const int c = ds.fieldIndex(QLatin1String(field));
    return c < 0 ? QString() : ds.cellText(row, c);
}

// A flag may come as text or as a number: "True" and "1" count as set, while "False", "0" and
// empty text do not. Any other text that is no number converts to 0 and so is not set.
bool cellSet(db::DataSet& ds, int row, const char* field)
{
    const QString t = cell(ds, row, field);
    return t == QLatin1String("True") || (t != QLatin1String("False") && t.toDouble() != 0);
}

ui::ColumnSpec priceColumn(const QString& field, const QString& caption, const QString& format = {}, bool visible = true)
{
    ui::ColumnSpec c;
    c.field = field;
    c.caption = caption;
    c.format = format;
    c.visible = visible;
    // Only a column with a number format is treated as numeric, so codes, names and dates passed
    // without one stay text.
    c.numeric = !format.isEmpty();
    return c;
}

QPushButton* addButton(QWidget* parent, QBoxLayout* row, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    // In a dialog a push button is otherwise auto-default, and Return typed in a search box could
    // press it instead of only starting the search.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

// Builds the widgets and wires them once. No query is opened here; formActivate does that and
// resets what an earlier showing left in the filters, marks and boxes.
TF_Sptj::TF_Sptj(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Sptj"));
    setWindowTitle(QStringLiteral("商品调价"));
    resize(1100, 680);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));

    // ---- 调价管理
    auto* tab1 = new QWidget(pages);
    auto* left = new QWidget(tab1);
    auto* ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(new QLabel(QStringLiteral("类别名称："), left));
    tname = new QLineEdit(left);
    tname->setObjectName(QStringLiteral("tname"));
    classRow->addWidget(tname, 1);
    ll->addLayout(classRow);
    tree = new QTreeWidget(left);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ll->addWidget(tree, 1);

    auto* right = new QWidget(tab1);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("输入商品相关信息进行查询(F6)："), right));
    tkey = new QLineEdit(right);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    bar->addWidget(tkey, 1);
    auto* btnTj = addButton(right, bar, QStringLiteral("商品调价(F2)"));
    auto* btnExit1 = addButton(right, bar, QStringLiteral("退出(Esc)"));
    rl->addLayout(bar);

    grid = new ui::DataGrid(right);
    grid->setObjectName(QStringLiteral("grid"));
    const QString money = QStringLiteral("0.00");
    ui::ColumnSpec name = priceColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"));
    name.summary = ui::Summary::Count;
    name.label = QStringLiteral("商品合计:");
    grid->setColumns({
        priceColumn(QStringLiteral("g_sn"), QStringLiteral("商品编码")),
        name,
        priceColumn(QStringLiteral("gc_name"), QStringLiteral("商品类别")),
        priceColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
        priceColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), money),
        priceColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), money),
        priceColumn(QStringLiteral("gg_name"), QStringLiteral("作者")),
        priceColumn(QStringLiteral("color_name"), QStringLiteral("出版商")),
        priceColumn(QStringLiteral("g_zdkc"), QStringLiteral("最低库存"), QStringLiteral("0.##")),
        priceColumn(QStringLiteral("g_tjsp"), QStringLiteral("特价商品")),
        priceColumn(QStringLiteral("g_dxdz"), QStringLiteral("单项打折")),
        priceColumn(QStringLiteral("g_hyj"), QStringLiteral("会员价"), money),
        priceColumn(QStringLiteral("g_tj"), QStringLiteral("特价"), money),
        priceColumn(QStringLiteral("g_tjqx"), QStringLiteral("特价期限")),
        priceColumn(QStringLiteral("g_ks"), QStringLiteral("开始日期")),
        priceColumn(QStringLiteral("g_js"), QStringLiteral("结束日期")),
        priceColumn(QStringLiteral("g_jy"), QStringLiteral("禁用")),
        priceColumn(QStringLiteral("g_sptm"), QStringLiteral("商品条码")),
        priceColumn(QStringLiteral("g_dzll"), QStringLiteral("销售折扣"), money),
        priceColumn(QStringLiteral("g_bz"), QStringLiteral("备注")),
        priceColumn(QStringLiteral("g_jm"), QStringLiteral("g_jm"), {}, false),
        priceColumn(QStringLiteral("gg_jm"), QStringLiteral("gg_jm"), {}, false),
        priceColumn(QStringLiteral("color_jm"), QStringLiteral("color_jm"), {}, false),
        priceColumn(QStringLiteral("gc_sn"), QStringLiteral("gc_sn"), {}, false),
    });
    // Section -1 means no sort column, so the rows start in the order of the query, here by goods
    // id.
    grid->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    rl->addWidget(grid, 3);
    rl->addWidget(new QLabel(QStringLiteral("商品售价明细"), right));
    gridMx = new ui::DataGrid(right);
    gridMx->setObjectName(QStringLiteral("gridMx"));
    gridMx->setColumns({
        priceColumn(QStringLiteral("hl_name"), QStringLiteral("顾客分类")),
        priceColumn(QStringLiteral("g_name"), QStringLiteral("商品名称")),
        priceColumn(QStringLiteral("sp_sj"), QStringLiteral("零售单价"), money),
        priceColumn(QStringLiteral("sp_dzll"), QStringLiteral("商品折扣"), QStringLiteral("0.####")),
        priceColumn(QStringLiteral("sp_zk"), QStringLiteral("顾客折扣"), QStringLiteral("0.####")),
        priceColumn(QStringLiteral("sp_dxdz"), QStringLiteral("单项折扣")),
        priceColumn(QStringLiteral("sp_zzzk"), QStringLiteral("最终折扣"), QStringLiteral("0.####")),
        priceColumn(QStringLiteral("sp_tjsp"), QStringLiteral("特价商品")),
        priceColumn(QStringLiteral("sp_tj"), QStringLiteral("顾客特价"), money),
        priceColumn(QStringLiteral("sp_zzdj"), QStringLiteral("最终单价"), money),
    });
    gridMx->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The detail keeps the id order that setGridMx asks for; a click on its header does not sort
    // it.
    gridMx->view()->setSortingEnabled(false);
    rl->addWidget(gridMx, 1);

    auto* split = new QSplitter(tab1);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 880});
    auto* l1 = new QVBoxLayout(tab1);
    l1->addWidget(split);
    pages->addTab(tab1, QStringLiteral("调价管理"));

    menuGrid = new QMenu(this);
    menuGrid->addAction(QStringLiteral("该商品调价记录(&X)"), this, [this] { run([this] { N_RecordsClick(); }); });
    actTjsp = menuGrid->addAction(QStringLiteral("只显示特价商品(&Y)"));
    actTjsp->setCheckable(true);
    // triggered comes only from the user's choice, unlike toggled. The setChecked calls in
    // formActivate and in the other mark's handler therefore change the mark without running a
    // filter.
    connect(actTjsp, &QAction::triggered, this, [this] { run([this] { N_TjspClick(); }); });
    actJy = menuGrid->addAction(QStringLiteral("只显示禁用商品(&Z)"));
    actJy->setCheckable(true);
    connect(actJy, &QAction::triggered, this, [this] { run([this] { N_JyClick(); }); });
    // Without this policy the view would not emit customContextMenuRequested, and the menu would
    // not open.
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the position is given in viewport coordinates, so it is the viewport
    // that maps it to the screen. Mapping through the view itself would shift the menu by the
    // header's size.
    connect(grid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuGrid->popup(grid->view()->viewport()->mapToGlobal(p)); });

    // ---- 调价查询
    auto* tab2 = new QWidget(pages);
    auto* l2 = new QVBoxLayout(tab2);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("查询日期："), tab2));
    date1 = new ui::DateEdit(tab2);
    date1->setObjectName(QStringLiteral("date1"));
    filters->addWidget(date1);
    filters->addWidget(new QLabel(QStringLiteral("至"), tab2));
    date2 = new ui::DateEdit(tab2);
    date2->setObjectName(QStringLiteral("date2"));
    filters->addWidget(date2);
    filters->addWidget(makePeriodButton(tab2, [this](int i) { run([this, i] { setPeriod(i); }); }));
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("商品名称或编号："), tab2));
    tgkey = new QLineEdit(tab2);
    tgkey->setObjectName(QStringLiteral("tgkey"));
    tgkey->setPlaceholderText(QStringLiteral("回车键开始查询"));
    filters->addWidget(tgkey, 1);
    auto* btnSearch = addButton(tab2, filters, QStringLiteral("查询(F2)"));
    auto* btnPrint = addButton(tab2, filters, QStringLiteral("打印"));
    auto* btnExport = addButton(tab2, filters, QStringLiteral("导出"));
    auto* btnExit2 = addButton(tab2, filters, QStringLiteral("退出"));
    l2->addLayout(filters);
    gridCx = new ui::DataGrid(tab2);
    gridCx->setObjectName(QStringLiteral("gridCx"));
    ui::ColumnSpec rq = priceColumn(QStringLiteral("tj_rq"), QStringLiteral("调价时间"));
    rq.summary = ui::Summary::Count;
    gridCx->setColumns({rq, priceColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号")),
                        priceColumn(QStringLiteral("g_name"), QStringLiteral("商品名称")),
                        priceColumn(QStringLiteral("tj_nr"), QStringLiteral("调价内容"))});
    gridCx->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    gridCx->view()->setColumnWidth(3, 520);
    l2->addWidget(gridCx, 1);
    pages->addTab(tab2, QStringLiteral("调价查询"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pages);

    // textChanged also fires when the program sets the text, which is why formActivate blocks the
    // box's signals while it clears it.
    connect(tkey, &QLineEdit::textChanged, this, [this] { run([this] { tkeyChange(); }); });
    // The list is filtered as the key is typed; Return (a scan's too) searches again and
    // keeps the cursor in the box for the next code.
    ui::setSearchBox(tkey, [this] { run([this] { tkeyChange(); }); });
    grid->setKeyBox(tkey, docwin::kGoodsCodeFields);
    gridCx->setKeyBox(tgkey, {QStringLiteral("g_sn")});
    // textEdited fires for typing only, so the clear() in formActivate starts no class search and
    // needs no blocker.
    connect(tname, &QLineEdit::textEdited, this, [this] { run([this] { tnameChange(); }); });
    // Only a click arrives here. Code that moves the tree's current item itself, as tnameChange
    // does, has to call filterGoods on its own.
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it) { run([this, it] { treeClick(classtree::cid(it)); }); });
    // The row number is dropped because setGridMx reads the focused goods from the view, which
    // maps a shown row to its row in the data.
    connect(grid, &ui::DataGrid::currentRowChanged, this, [this](int) { run([this] { setGridMx(); }); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnTjClick(); }); });
    connect(btnTj, &QPushButton::clicked, this, [this] { run([this] { btnTjClick(); }); });
    // QDialog::reject ends in the virtual done, so leaving by this button also detaches the grids
    // and closes the queries.
    connect(btnExit1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnExit2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { btnSearchClick(); }); });
    ui::setSearchBox(tgkey, [this] { run([this] { btnSearchClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { run([this] { btnPrintClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(pages, &QTabWidget::currentChanged, this, [this](int i) { run([this, i] { tabChange(i); }); });
    bindKey(Qt::Key_F2, [this] { run([this] { btnTjClick(); }); });
    // The box sits on the first tab, so that tab has to come to the front before the box can take
    // the focus.
    bindKey(Qt::Key_F6, [this] {
        pages->setCurrentIndex(0);
        tkey->setFocus();
    });
}

void TF_Sptj::formActivate()
{
    // "0" makes the next change to the query tab start with an empty key; only N_RecordsClick sets
    // "1".
    m_flag = QStringLiteral("0");
    {
        const QSignalBlocker block(pages);
        pages->setCurrentIndex(0);
    }
    actTjsp->setChecked(false);
    actJy->setChecked(false);
    {
        // With its signals on, the cleared box would run tkeyChange, which refilters the grid and
        // works out the price detail before the goods are read again.
        const QSignalBlocker block(tkey);
        tkey->clear();
    }
    tname->clear();
    auto& c = qClass();
    setSql(c, QStringLiteral("select * from jxc_goodsclass order by id"));
    c.open();
    // load walks the class rows and leaves the first top-level node selected, so the query must be
    // open by now. The goods list nevertheless starts unfiltered.
    classtree::load(tree, c);
    auto& g = qGoods();
    // The inner join supplies the class name for the grid, and a goods row whose gc_sn has no
    // class row does not appear. The row coded 00000000 is left out by the query itself, so no
    // filter can bring it back.
    setSql(g, QStringLiteral("select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b where a.gc_sn=b.gc_sn and "
                             "a.g_sn<>'00000000' order by a.id"));
    g.open();
    // A filter from the last showing is dropped before the new rows are attached, so they are not
    // tested against an old key or class.
    grid->setRowFilter({});
    grid->setDataSet(&g);
    setGridMx();
}

void TF_Sptj::done(int r)
{
    // The grids let go of their data sets before these are closed, so no grid is left showing a
    // closed query.
    grid->setDataSet(nullptr);
    gridMx->setDataSet(nullptr);
    gridCx->setDataSet(nullptr);
    for (db::DataSet* q : {&qClass(), &qGoods(), &qMx(), &qCx()})
        q->close();
    ui::BaseForm::done(r);
}

// ---------------------------------------------------------------- filters

void TF_Sptj::applyFilter(std::function<bool(int)> f)
{
    // An empty function means no filter. The focused goods may have dropped out of the list or
    // moved, so the detail is worked out again right after.
    grid->setRowFilter(std::move(f));
    setGridMx();
}

// Keeps a goods when one of six columns contains the trimmed key, ignoring case; a blank key shows
// the whole list. The lambda holds its own copy of the key because the grid goes on calling it
// after this method has returned.
void TF_Sptj::tkeyChange()
{
    const QString key = tkey->text().trimmed();
    if (key.isEmpty()) {
        applyFilter({});
        return;
    }
    applyFilter([key](int row) {
        auto& q = qGoods();
        for (const char* f : {"g_jm", "g_name", "g_sn", "gg_name", "gg_jm", "color_jm"})
            if (cell(q, row, f).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

// The node is made current first because filterGoods takes the class code from the tree's current
// item. An id with no node leaves the selection as it is and filters by that.
void TF_Sptj::treeClick(int cid)
{
    if (QTreeWidgetItem* it = classtree::nodeOf(tree, cid))
        tree->setCurrentItem(it);
    filterGoods();
}

void TF_Sptj::filterGoods()
{
    const QString sn = classtree::sn(tree->currentItem());
    if (sn.isEmpty()) {
        applyFilter({});
        return;
    }
    // The match is by prefix, so a class also shows the goods of classes whose code extends its
    // own: "01" keeps "01" and "0102" but not "02".
    applyFilter([sn](int row) { return cell(qGoods(), row, "gc_sn").startsWith(sn); });
}

// Takes one class whose gc_jm or name begins with the typed text, then looks for its node by
// caption. Empty text, no match or no such node leaves tree and list alone. Rows with gc_pid 0 are
// not offered.
void TF_Sptj::tnameChange()
{
    const QString text = tname->text();
    if (text.isEmpty())
        return;
    const QString name = getSqlValue(QStringLiteral("select gc_name from jxc_goodsclass where (gc_jm like ? escape '\\' "
                                                    "or gc_name like ? escape '\\') and gc_pid<>0 limit 1"),
                                     {{QString(), likeKey(text) + QLatin1Char('%')},
                                      {QString(), likeKey(text) + QLatin1Char('%')}});
    if (name.isEmpty())
        return;
    if (QTreeWidgetItem* it = classtree::nodeNamed(tree, name)) {
        tree->setCurrentItem(it);
        it->setExpanded(true);
        filterGoods();
    }
}

void TF_Sptj::N_TjspClick()
{
    // The two marks exclude each other, since only one filter can be in force. The clicked action
    // has already switched its own mark, so isChecked() below gives the new state.
    actJy->setChecked(false);
    if (actTjsp->isChecked())
        applyFilter([](int row) { return cellSet(qGoods(), row, "g_tjsp"); });
    else
        applyFilter({});
}

void TF_Sptj::N_JyClick()
{
    actTjsp->setChecked(false);
    if (actJy->isChecked())
        applyFilter([](int row) { return cellSet(qGoods(), row, "g_jy"); });
    else
        applyFilter({});
}

// ---------------------------------------------------------------- goods

QString TF_Sptj::focusedSn() const
{
    // Returns the code of the goods under the grid's cursor, or empty text when the query is
    // closed, the filter shows nothing or no cell is current. The callers take empty text as "no
    // goods" and stop there or clear the detail.
    auto& q = qGoods();
    const QModelIndex cur = grid->view()->currentIndex();
    if (!q.active() || grid->visibleRowCount() == 0 || !cur.isValid())
        return QString();
    // View rows and data rows differ once a filter is on: if rows 0 and 1 are hidden, view row 0
    // is data row 2. sourceRow makes that step.
    return cell(q, grid->sourceRow(cur.row()), "g_sn");
}

QStringList TF_Sptj::shownGoods() const
{
    QStringList out;
    auto& q = qGoods();
    for (int v = 0; v < grid->visibleRowCount(); ++v)
        out << cell(q, grid->sourceRow(v), "g_sn");
    return out;
}

// Searches the shown rows only; a goods the filter hides leaves the cursor where it is.
void TF_Sptj::focusGoods(const QString& gSn)
{
    auto& q = qGoods();
    for (int v = 0; v < grid->visibleRowCount(); ++v)
        if (cell(q, grid->sourceRow(v), "g_sn") == gSn) {
            grid->setCurrentViewRow(v);
            break;
        }
}

void TF_Sptj::btnTjClick()
{
    const QString sn = focusedSn();
    if (sn.isEmpty())
        return;
    // selGSn is shared with other windows and holds the goods code while the price window is open;
    // focusGoods then uses it to find the row again. It is cleared last so that no later window
    // finds an old code.
    selGSn = sn;
    TF_Spxxgl_Tj* tj = ui::keptForm(F_Spxxgl_Tj);
    // The kept form is used again by other callers, so name and code are locked just for this call
    // and unlocked after it. Both locking before openWindow and unlocking behind it matter.
    tj->g_name->setEnabled(false);
    tj->g_sn->setEnabled(false);
    ui::openWindow(QStringLiteral("TF_Spxxgl_Tj"));
    tj->g_name->setEnabled(true);
    tj->g_sn->setEnabled(true);
    // The prices may have changed in the window. The rows are read anew, and only then is the
    // goods looked up, because its row number may differ after the requery.
    qGoods().requery();
    grid->refresh();
    focusGoods(selGSn);
    selGSn.clear();
    setGridMx();
}

void TF_Sptj::setGridMx()
{
    const QString sn = focusedSn();
    if (sn.isEmpty()) {
        // With no goods in focus the grid is detached before the query closes, and the detail
        // stays empty instead of showing the last goods.
        gridMx->setDataSet(nullptr);
        qMx().close();
        return;
    }
    // fillCategoryPrices must run first: the query after it reads jxc_sptjtmp, limited to the rows
    // under this login's name so that another user's rows stay out.
    fillCategoryPrices(sn, true);
    openQuerySql(qMx(), QStringLiteral("select * from jxc_sptjtmp where a_name=? order by id"), {{QString(), loginAName}});
    gridMx->setDataSet(&qMx());
}

void TF_Sptj::N_RecordsClick()
{
    const QString sn = focusedSn();
    if (sn.isEmpty())
        return;
    // The key is set before the tab changes, and the flag with it. setCurrentIndex then emits
    // currentChanged, so tabChange runs with "1", keeps this name as the key and searches at once.
    tgkey->setText(getSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {{QString(), sn}}));
    m_flag = QStringLiteral("1");
    pages->setCurrentIndex(1);
}

// ---------------------------------------------------------------- 调价查询

void TF_Sptj::tabChange(int index)
{
    if (index != 1)
        return;
    if (m_flag == QLatin1String("0"))
        tgkey->clear();
    const QDate today = QDate::currentDate();
    date1->setDate(QDate(today.year(), today.month(), 1));
    date2->setDate(today);
    m_flag = QStringLiteral("0");
    btnSearchClick();
}

// periodPresetDates fills both ends of the range, and one search runs after both boxes are set.
void TF_Sptj::setPeriod(int preset)
{
    QDate from, to;
    periodPresetDates(preset, from, to);
    date1->setDate(from);
    date2->setDate(to);
    btnSearchClick();
}

void TF_Sptj::btnSearchClick()
{
    // The percent signs on both sides find the key anywhere in code, name or g_jm. An empty box
    // gives "%%", which leaves the dates as the only limit.
    const QString key = QLatin1Char('%') + likeKey(tgkey->text().trimmed()) + QLatin1Char('%');
    auto& q = qCx();
    // The upper bound gets " 23:59:59" added, so adjustments made during the last day still count.
    // The inner join drops a record whose goods row no longer exists, and the highest id comes
    // first.
    openQuerySql(q,
                 QStringLiteral("select a.*,b.g_name from jxc_sptjb a,jxc_goods b where a.g_sn=b.g_sn and a.tj_rq>=? and "
                                "a.tj_rq<=? and (b.g_sn like ? escape '\\' or b.g_name like ? escape '\\' or "
                                "b.g_jm like ? escape '\\') order by a.id desc"),
                 {{QString(), date1->text()},
                  {QString(), date2->text() + QStringLiteral(" 23:59:59")},
                  {QString(), key},
                  {QString(), key},
                  {QString(), key}});
    gridCx->setDataSet(&q);
}

void TF_Sptj::btnPrintClick()
{
    // One name serves the layout and setDataSet below; the two must agree for the bands to find
    // their rows.
    const QString set = QStringLiteral("Q_Sptjcx");
    report::Template t = report::makeListLayout(
        QStringLiteral("商品调价查询"),
        {{QStringLiteral("调价时间"), QStringLiteral("tj_rq"), 14, QStringLiteral("left"), QString(), false},
         {QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14, QStringLiteral("left"), QString(), false},
         {QStringLiteral("商品名称"), QStringLiteral("g_name"), 26, QStringLiteral("left"), QString(), false},
         {QStringLiteral("调价内容"), QStringLiteral("tj_nr"), 60, QStringLiteral("left"), QString(), false}},
        set, true, QStringLiteral("查询日期：[date1]至[date2]    打印日期：[Date] [Time]"));
    // Swaps the first text of each summary band for a record count; a band without objects is
    // passed over. This happens on the template before the report receives it.
    for (auto& page : t.pages)
        for (auto& band : page.bands)
            if (band.type == report::Band::Summary && !band.objects.isEmpty())
                band.objects[0].text = QStringLiteral("记录数：[Line#]");
    report::Report rep;
    rep.setTemplate(t);
    // These two fill the [date1] and [date2] places in the layout's heading line.
    rep.setVariable(QStringLiteral("date1"), date1->text());
    rep.setVariable(QStringLiteral("date2"), date2->text());
    // The preview needs an open query, so printing before a search runs one with the boxes as they
    // stand.
    if (!qCx().active())
        btnSearchClick();
    rep.setDataSet(set, &qCx());
    rep.showPreview(this);
}

void TF_Sptj::btnExportClick()
{
    // Export does not search by itself: with the query closed there are no rows, and nothing
    // happens.
    if (!qCx().active())
        return;
    gridCx->exportToExcel();
}
