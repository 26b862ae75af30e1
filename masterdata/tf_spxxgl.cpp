/*
 * Manages the goods list: a class tree, searches and filters narrow one large grid, and buttons
 * and menus add, change, reprice, delete, import, export or print goods. formActivate loads the
 * tree and opens the goods through openGoods, which starts a timer; prepareSearch then runs in
 * short steps and gathers the search index and the stock totals. Key, class and filter menu all go
 * through applyFilter, which also renews the footer. Dialogs exchange values with this form
 * through globals such as selGSn, set before the window opens and cleared after it. Most edits end
 * with requery, grid refresh and footer.
 */
#include "masterdata/tf_spxxgl.h"
#include "masterdata/pricetag.h"
#include "masterdata/class_name_edit.h"
#include "masterdata/goodsclass_ops.h"
#include "masterdata/opener.h"
#include "masterdata/tf_spxxgl_class.h"
#include "masterdata/tf_spxxgl_tj_post.h"
#include "foundation/datamodule.h"
#include "foundation/docwin/window_parts.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/master_use.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "platform/db/transaction.h"
#include "platform/report/listlayout.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QSet>
#include <QVBoxLayout>

TF_Spxxgl* F_Spxxgl = nullptr;

namespace {


db::DataSet& goods() { return DM().Q(QStringLiteral("Q_Goods")); }
// This query's current row, and not the tree, is where currentClassSn and currentClassName read
// the class. selectClass moves both together.
db::DataSet& classes() { return DM().ADOQueryGoodsClass; }

QString cellText(db::DataSet& ds, int row, const QString& field)
{
    const int c = ds.fieldIndex(field);
    return c < 0 ? QString() : ds.cellText(row, c);
}

// A flag column may hold text or a number. Text is set only as "True" or "1", a number when it is
// not 0, and a missing column counts as not set.
bool cellSet(db::DataSet& ds, int row, int c)
{
    if (c < 0)
        return false;
    const QVariant v = ds.cell(row, c);
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("True") || v.toString() == QLatin1String("1");
    return v.toDouble() != 0;
}

ui::ColumnSpec col(const QString& field, const QString& caption, const QString& format = {}, bool visible = true)
{
    ui::ColumnSpec c;
    c.field = field;
    c.caption = caption;
    c.format = format;
    c.visible = visible;
    // A column counts as numeric exactly when it has a number format.
    c.numeric = !format.isEmpty();
    return c;
}

} // namespace

TF_Spxxgl::TF_Spxxgl(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Spxxgl"));
    setWindowTitle(QStringLiteral("商品信息管理"));
    resize(1100, 640);

    // left: class search and tree
    auto* left = new QWidget(this);
    auto* ll = new QVBoxLayout(left);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(new QLabel(QStringLiteral("类别名称："), left));
    tname = new QLineEdit(left);
    tname->setObjectName(QStringLiteral("tname"));
    ui::installCharFilter(tname);
    classRow->addWidget(tname, 1);
    auto* btnClassSearch = new QPushButton(QStringLiteral("查询"), left);
    classRow->addWidget(btnClassSearch);
    ll->addLayout(classRow);
    tree = new QTreeWidget(left);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ll->addWidget(tree, 1);

    // right: search, buttons, grid, footer
    auto* right = new QWidget(this);
    auto* rl = new QVBoxLayout(right);
    auto* bar = new QHBoxLayout;
    // The handler is a member function pointer, copied into the connection because this local
    // lambda is gone by the time a button is pressed.
    auto button = [&](const QString& text, auto handler) {
        auto* b = new QPushButton(text, right);
        connect(b, &QPushButton::clicked, this, [this, handler] { run([this, handler] { (this->*handler)(); }); });
        bar->addWidget(b);
        return b;
    };
    button(QStringLiteral("增加"), &TF_Spxxgl::btnAddClick);
    button(QStringLiteral("修改"), &TF_Spxxgl::btnModiClick);
    button(QStringLiteral("删除"), &TF_Spxxgl::btnDelClick);
    button(QStringLiteral("调价"), &TF_Spxxgl::btnTjClick);
    button(QStringLiteral("折扣"), &TF_Spxxgl::btnZkClick);
    auto* btnFilter = new QPushButton(QStringLiteral("查询过滤"), right);
    bar->addWidget(btnFilter);
    button(QStringLiteral("导出"), &TF_Spxxgl::btnExportClick);
    button(QStringLiteral("导入"), &TF_Spxxgl::btnImportClick);
    auto* btnExit = new QPushButton(QStringLiteral("退出"), right);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(btnExit);
    bar->addStretch(1);
    rl->addLayout(bar);

    menuFilter = new QMenu(this);
    const QStringList items = {QStringLiteral("全部商品(&T)"), QStringLiteral("禁用商品(&U)"),
                               QStringLiteral("非禁用商品(&V)"), QStringLiteral("特价商品(&W)"),
                               QStringLiteral("非特价商品(&X)"), QStringLiteral("允许赠送(&Y)"),
                               QStringLiteral("不允许赠送(&Z)")};
    // The position in this list is the code goods_Filter receives, so items may not be reordered
    // without its field table. Item 0, the whole list, starts out checked.
    for (int i = 0; i < items.size(); ++i) {
        QAction* a = menuFilter->addAction(items[i]);
        a->setCheckable(true);
        a->setChecked(i == 0);
        connect(a, &QAction::triggered, this, [this, i] { run([this, i] { goods_Filter(i); }); });
    }
    btnFilter->setMenu(menuFilter);

    auto* searchRow = new QHBoxLayout;
    lKey = new QLabel(right);
    searchRow->addWidget(lKey);
    tkey = new QLineEdit(right);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    ui::installCharFilter(tkey);
    searchRow->addWidget(tkey, 1);
    auto* btnSearch = new QPushButton(QStringLiteral("查询"), right);
    searchRow->addWidget(btnSearch);
    cbAll = new QCheckBox(QStringLiteral("全选商品(Ctrl+A)"), right);
    searchRow->addWidget(cbAll);
    rl->addLayout(searchRow);

    grid = new ui::DataGrid(right);
    grid->setObjectName(QStringLiteral("grid"));
    const QString money = QStringLiteral("#,##0.00");
    grid->setColumns({
        col(QStringLiteral("g_sn"), QStringLiteral("商品编号")),
        col(QStringLiteral("g_name"), QStringLiteral("商品名称")),
        col(QStringLiteral("gc_name"), QStringLiteral("商品类别")),
        col(QStringLiteral("g_sptm"), QStringLiteral("商品条码")),
        col(QStringLiteral("dw_name"), QStringLiteral("单位")),
        col(QStringLiteral("gg_name"), QStringLiteral("作者")),
        col(QStringLiteral("color_name"), QStringLiteral("出版商")),
        col(QStringLiteral("g_jy"), QStringLiteral("禁用")),
        col(QStringLiteral("g_tjsp"), QStringLiteral("特价商品")),
        col(QStringLiteral("g_iszp"), QStringLiteral("赠品")),
        col(QStringLiteral("g_zdkc"), QStringLiteral("最低库存"), QStringLiteral("0.##")),
        col(QStringLiteral("g_kc"), QStringLiteral("当前库存"), QStringLiteral("0.##")),
        col(QStringLiteral("g_jj"), QStringLiteral("预设进价"), money),
        col(QStringLiteral("g_sj"), QStringLiteral("预设售价"), money),
        col(QStringLiteral("g_lsj"), QStringLiteral("零售价"), money),
        col(QStringLiteral("g_sj1"), QStringLiteral("一级价格"), money),
        col(QStringLiteral("g_sj2"), QStringLiteral("二级价格"), money),
        col(QStringLiteral("g_sj3"), QStringLiteral("三级价格"), money),
        col(QStringLiteral("g_sj4"), QStringLiteral("四级价格"), money),
        col(QStringLiteral("g_sj5"), QStringLiteral("五级价格"), money),
        col(QStringLiteral("g_dzll"), QStringLiteral("销售折扣"), QStringLiteral("0.00")),
        col(QStringLiteral("g_bz"), QStringLiteral("备注")),
        col(QStringLiteral("g_tc"), QStringLiteral("提成"), QStringLiteral("0.0000")),
        col(QStringLiteral("g_jm"), QStringLiteral("名称简码"), {}, false),
        col(QStringLiteral("g_sccs"), QStringLiteral("生产厂商"), {}, false),
        col(QStringLiteral("gc_sn"), QStringLiteral("gc_sn"), {}, false),
        col(QStringLiteral("gc_cid"), QStringLiteral("gc_cid"), {}, false),
    });
    grid->setMultiSelect(true);
    showInQueryOrder(grid);
    rl->addWidget(grid, 1);
    lFooter = new QLabel(right);
    rl->addWidget(lFooter);

    menuGrid = new QMenu(this);
    // Returns the action so that the popup code below can switch single items off.
    auto gridItem = [this](const QString& text, auto handler) {
        QAction* a = menuGrid->addAction(text);
        connect(a, &QAction::triggered, this, [this, handler] { run([this, handler] { handler(); }); });
        return a;
    };
    QAction* aJy = gridItem(QStringLiteral("禁用商品(&R)"), [this] { N_JyClick(); });
    QAction* aTj = gridItem(QStringLiteral("价格调整(&S)"), [this] { btnTjClick(); });
    gridItem(QStringLiteral("修改折扣(&T)"), [this] { btnZkClick(); });
    gridItem(QStringLiteral("修改类别(&U)"), [this] { N_ClassClick(); });
    gridItem(QStringLiteral("批量定义批发价(&V)"), [this] { N_PfjClick(); });
    gridItem(QStringLiteral("打印选中商品(&Y)"), [this] { printGoods(true); });
    gridItem(QStringLiteral("打印所有商品(&Z)"), [this] { printGoods(false); });
    gridItem(QStringLiteral("打印被选择商品的标价签(&W)"), [this] { printPriceTags(this, false); });
    gridItem(QStringLiteral("打印所有商品的标价签(&X)"), [this] { printPriceTags(this, true); });
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this, aJy, aTj](const QPoint& p) {
        // Disabling and repricing work on one goods. Their handlers test the selection again,
        // since the price button reaches btnTjClick without this menu.
        const bool single = grid->selectedRows().size() <= 1;
        aJy->setEnabled(single);
        aTj->setEnabled(single);
        menuGrid->popup(grid->view()->viewport()->mapToGlobal(p));
    });

    menuTree = new QMenu(this);
    menuTree->addAction(QStringLiteral("创建类别(&W)"), this, [this] { run([this] { classAdd(); }); });
    QAction* aRename = menuTree->addAction(QStringLiteral("重命名(&X)"), this, [this] {
        // The edited class is selected first because classRename works on the tree's current node,
        // which may have changed since the editing began.
        editClassName(tree, tree->currentItem(), [this](int cid, const QString& name) {
            run([this, cid, name] {
                selectClass(cid);
                classRename(name);
            });
        });
    });
    QAction* aDelete = menuTree->addAction(QStringLiteral("删除类别(&Y)"), this, [this] { run([this] { classDelete(); }); });
    menuTree->addAction(QStringLiteral("整类折扣(&Z)"), this, [this] { run([this] { zlzkClick(); }); });
    connect(tree, &QWidget::customContextMenuRequested, this, [this, aRename, aDelete](const QPoint& p) {
        // A node without a parent is a root, and roots can be neither renamed nor deleted from
        // this menu.
        const bool root = tree->currentItem() && !tree->currentItem()->parent();
        aRename->setEnabled(!root);
        aDelete->setEnabled(!root);
        menuTree->popup(tree->viewport()->mapToGlobal(p));
    });

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 860});
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(split);

    connect(tkey, &QLineEdit::textChanged, this, [this] { run([this] { tkeyChange(); }); });
    ui::setSearchBox(tkey, [this] { run([this] { tkeyReturn(); }); });
    grid->setKeyBox(tkey, docwin::kGoodsCodeFields);
    connect(btnSearch, &QPushButton::clicked, this, [this] { run([this] { tkeyReturn(); }); });
    connect(tname, &QLineEdit::textEdited, this, [this] { run([this] { tnameChange(); }); });
    connect(btnClassSearch, &QPushButton::clicked, this, [this] { run([this] { btnClassSearchClick(); }); });
    ui::setSearchBox(tname, [this] { run([this] { btnClassSearchClick(); }); });
    connect(cbAll, &QCheckBox::clicked, this, [this](bool on) { checkAllClick(on); });
    connect(grid, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnModiClick(); }); });
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        run([this, it] { treeClick(it->data(0, Qt::UserRole).toInt()); });
    });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur, QTreeWidgetItem* prev) {
        // the selected class is drawn bold in red
        for (QTreeWidgetItem* it : {prev, cur}) {
            if (!it)
                continue;
            // Changing font or colour makes the tree emit itemChanged. The blocker keeps this mere
            // repaint of the selection from looking like an edit.
            const QSignalBlocker block(tree);
            QFont f = it->font(0);
            f.setBold(it == cur);
            it->setFont(0, f);
            it->setForeground(0, it == cur ? QColor(255, 0, 0) : QColor(0, 0, 0));
        }
    });
    // A header click is answered with a new query rather than a sort in the grid. Section -1, no
    // sort column, gives an empty field name, and goodsSortChange then leaves the SQL alone.
    // m_resettingSort keeps the program's own reset in formActivate from starting a query.
    connect(grid->view()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                const auto& cols = grid->model()->columns();
                const QString field = section >= 0 && section < cols.size() ? cols[section].field : QString();
                if (!m_resettingSort)
                    run([this, field, order] { goodsSortChange(field, order == Qt::DescendingOrder); });
            });

    bindKey(Qt::Key_F6, [this] { tkey->setFocus(); });
    // What the searches keep is read again once the goods are.
    // Tens of thousands of goods: the first screen shows before the rest is read,
    // and what a search keeps is made once the program is idle again.
    goods().setFetchOnDemand(true);
    m_prepare = new QTimer(this);
    // Single shot: prepareSearch starts the timer again itself while work is left, so the steps
    // end on their own once all is gathered.
    m_prepare->setSingleShot(true);
    connect(m_prepare, &QTimer::timeout, this, [this] { run([this] { prepareSearch(); }); });
    // The goods query belongs to the data module and may be gone before this form. The token lets
    // the destructor find out before it touches the query.
    m_goodsLife = goods().lifeToken();
    // Both caches are tied to row numbers or figures of the rows as read. They are dropped on each
    // reported change and filled again on demand or by prepareSearch.
    m_goodsListener = goods().addChangeListener([this] {
        m_keyIndex.clear();
        m_stockTotals.clear();
    });
}

TF_Spxxgl::~TF_Spxxgl()
{
    // Without the removal the query would go on calling a listener that points into a destroyed
    // form; with an expired token there is no query left to ask.
    if (!m_goodsLife.expired())
        goods().removeChangeListener(m_goodsListener);
}

QString TF_Spxxgl::goodsSql()
{
    // The closing "order by" is the part goodsSortChange cuts off and replaces, so it has to stay
    // last. The join supplies gc_name for the grid and hides goods whose class row is missing.
    return QStringLiteral("select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b "
                          "where a.gc_sn=b.gc_sn and a.g_sn<>'00000000' order by a.id");
}

// Puts the form back to its first state on each showing: no key, no filter, root class, query
// order, fresh goods. The filter and the tree come before openGoods, whose footer depends on the
// class and on the rows shown.
void TF_Spxxgl::formActivate()
{
    m_key.clear();
    // The cleared box would otherwise emit textChanged and refilter the old list. m_key is
    // therefore emptied by hand above.
    tkey->blockSignals(true);
    tkey->clear();
    tkey->blockSignals(false);
    lKey->setText(isParaTrue(csHcj) ? QStringLiteral("输入商品相关信息,回车查询(F6)：")
                                    : QStringLiteral("输入商品相关信息查询商品(F6)："));
    grid->setRowFilter({});
    loadTree();
    if (tree->topLevelItemCount() > 0) {
        QTreeWidgetItem* root = tree->topLevelItem(0);
        root->setExpanded(true);
        // Selecting the root also places the class query on it, which the footer's stock total
        // needs for its class code.
        selectClass(root->data(0, Qt::UserRole).toInt());
    }
    cbAll->setChecked(false);
    // Resetting the header can emit sortIndicatorChanged; with the flag up, the handler does not
    // close and reopen the goods for it.
    m_resettingSort = true;
    showInQueryOrder(grid);
    m_resettingSort = false;
    // The SQL is set anew because goodsSortChange may have left a different order in the query.
    setSql(goods(), goodsSql());
    openGoods();
    // The purchase price shows only with the matching user right, and the retail price only when
    // its setting is on.
    grid->setColumnVisible(QStringLiteral("g_jj"), qxShowCbj);
    grid->setColumnVisible(QStringLiteral("g_lsj"), isParaTrue(csLsj));
}

void TF_Spxxgl::done(int r)
{
    classes().close();
    goods().close();
    grid->setDataSet(nullptr);
    ui::BaseForm::done(r);
}

void TF_Spxxgl::openGoods()
{
    goods().open();
    grid->setDataSet(&goods());
    // The timer has to start before updateFooter: an active timer is what tells the footer to
    // leave the stock total for later. In the other order the opening would wait for a sum over
    // the goods table.
    m_prepare->start(0);
    updateFooter();
}

// Gives the positions of the six searched columns; a field the query lacks is left out, so no -1
// reaches the index or the filter.
std::vector<int> TF_Spxxgl::searchColumns() const
{
    std::vector<int> cols;
    for (const char* f : {"g_jm", "g_name", "g_sn", "gg_name", "g_sptm", "color_name"})
        if (const int c = goods().fieldIndex(QLatin1String(f)); c >= 0)
            cols.push_back(c);
    return cols;
}

// One step of the idle work. The order is: the plain stock total, the index of the rows read so
// far, the count once every row is in, then the data for totals in memory. Each unfinished stage
// restarts the timer and returns, so the window stays usable between steps.
void TF_Spxxgl::prepareSearch()
{
    auto& q = goods();
    // The timer can still fire after done has closed the goods; the step then ends without
    // starting another.
    if (!q.active())
        return;
    // the plain stock total at the first idle moment after the opening has painted
    if (m_footerWaits && m_key.isEmpty())
        updateFooter();
    // taken in as the grid reads the rows, a few thousand at a time
    m_keyIndex.extend(q, searchColumns());
    if (q.fetchPending()) {
        m_prepare->start(50);   // the grid reads the rest meanwhile
        return;
    }
    if (m_countWaits)
        updateFooter();
    // then the goods the footer's stock total sums, in steps as short as the grid's
    if (!m_stockTotals.prepare(2000)) {
        m_prepare->start(0);
        return;
    }
    if (m_footerWaits)
        updateFooter();
}

// ---------------------------------------------------------------- class tree

void TF_Spxxgl::loadTree()
{
    auto& q = classes();
    setSql(q, QStringLiteral("select * from jxc_goodsclass order by id"));
    q.open();
    // clear() deletes nodes, and the currentItemChanged handler paints the previous one. Blocked
    // signals keep it from being handed nodes that are just being destroyed.
    const QSignalBlocker block(tree);
    tree->clear();
    QHash<int, QTreeWidgetItem*> byCid;
    QList<QPair<int, QTreeWidgetItem*>> pending;   // (parent cid, node)
    // This pass moves the class query's cursor, which currentClassSn reads; selectClass places it
    // again after a reload.
    for (q.first(); !q.eof(); q.next()) {
        auto* it = new QTreeWidgetItem(QStringList{q.fieldByName(QStringLiteral("gc_name")).asString()});
        const int cid = int(q.fieldByName(QStringLiteral("gc_cid")).asInteger());
        it->setData(0, Qt::UserRole, cid);
        byCid.insert(cid, it);
        pending.append({int(q.fieldByName(QStringLiteral("gc_pid")).asInteger()), it});
    }
    // Linking needs a second pass because a child row may be read before its parent. A row whose
    // parent id is unknown, or is its own id, becomes a top-level node.
    for (const auto& [pid, it] : pending) {
        if (QTreeWidgetItem* parent = byCid.value(pid); parent && parent != it)
            parent->addChild(it);
        else
            tree->addTopLevelItem(it);
    }
    // leaf and folder images
    const QIcon leaf = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    for (QTreeWidgetItem* it : std::as_const(byCid))
        it->setIcon(0, it->childCount() ? folder : leaf);
}

void TF_Spxxgl::reloadTreeInPlace()
{
    // The current class and the open branches are remembered by class id, not by node, because
    // loadTree deletes the nodes. A class that is gone afterwards is simply not opened or selected
    // again.
    const int cid = currentClassCid();
    QSet<int> open;
    for (QTreeWidgetItemIterator i(tree); *i; ++i)
        if ((*i)->isExpanded())
            open.insert((*i)->data(0, Qt::UserRole).toInt());
    loadTree();
    for (QTreeWidgetItemIterator i(tree); *i; ++i)
        if (open.contains((*i)->data(0, Qt::UserRole).toInt()))
            (*i)->setExpanded(true);
    if (QTreeWidgetItem* it = nodeOf(cid))
        tree->setCurrentItem(it);
}

QTreeWidgetItem* TF_Spxxgl::nodeOf(int cid) const
{
    QTreeWidgetItemIterator i(tree);
    for (; *i; ++i)
        if ((*i)->data(0, Qt::UserRole).toInt() == cid)
            return *i;
    return nullptr;
}

// False means the class query is closed or holds no such id.
bool TF_Spxxgl::positionClass(int cid)
{
    auto& q = classes();
    return q.active() && q.locate(QStringLiteral("gc_cid"), cid);
}

// Moves the class query and the tree to the same class, then opens the branch. Setting only the
// tree's item would leave currentClassSn on another class, and the filter and the totals with it.
void TF_Spxxgl::selectClass(int cid)
{
    positionClass(cid);
    if (QTreeWidgetItem* it = nodeOf(cid)) {
        tree->setCurrentItem(it);
        it->setExpanded(true);
    }
}

int TF_Spxxgl::currentClassCid() const
{
    QTreeWidgetItem* it = tree->currentItem();
    // 0 stands for no current node.
    return it ? it->data(0, Qt::UserRole).toInt() : 0;
}

QString TF_Spxxgl::currentClassSn() const
{
    auto& q = classes();
    // Empty text comes back for a closed or empty class query; filterGoods and stockTotal take
    // that as no limit by class.
    return q.active() && !q.isEmpty() ? q.fieldByName(QStringLiteral("gc_sn")).asString() : QString();
}

QString TF_Spxxgl::currentClassName() const
{
    auto& q = classes();
    return q.active() && !q.isEmpty() ? q.fieldByName(QStringLiteral("gc_name")).asString() : QString();
}

void TF_Spxxgl::treeClick(int cid)
{
    selectClass(cid);
    filterGoods();
}

void TF_Spxxgl::classAdd()
{
    if (!tree->currentItem())
        return;
    // The id of the new class is kept across the reload, since the nodes are rebuilt, and the new
    // class ends up selected.
    const int cid = addGoodsClass(classes(), currentClassCid());
    loadTree();
    selectClass(cid);
}

void TF_Spxxgl::classRename(const QString& name)
{
    if (!tree->currentItem() || !tree->currentItem()->parent())
        return;   // the root keeps its name
    const int cid = currentClassCid();
    const bool stored = renameGoodsClass(classes(), cid, name);
    loadTree();   // also shows the old name again when it was kept
    selectClass(cid);
    if (!stored)
        return;
    // Goods rows carry the class name from the join, so a stored rename calls for reading them
    // again. A refused one returned above.
    setSql(goods(), goodsSql());
    openGoods();
}

void TF_Spxxgl::classDelete()
{
    if (!tree->currentItem())
        return;
    // Filled by deleteGoodsClass. The deleted node cannot be selected any more, so the selection
    // moves to its parent. A refusal leaves tree and selection untouched.
    int parentCid = 0;
    if (!deleteGoodsClass(classes(), currentClassCid(), parentCid))
        return;
    loadTree();
    selectClass(parentCid);
}

// Asks the table for one class whose gc_jm or name begins with the text, then selects the first
// node with that caption. Rows with gc_pid 0 are not offered. Only the selection moves; the goods
// list keeps its filter.
void TF_Spxxgl::classSearch(const QString& text, bool fallBackToRoot)
{
    const QString name = getSqlValue(
        QStringLiteral("select gc_name from jxc_goodsclass where (gc_jm like ? escape '\\' or gc_name like ? escape '\\') and gc_pid<>0 limit 1"),
        {{QString(), likeKey(text) + QLatin1Char('%')}, {QString(), likeKey(text) + QLatin1Char('%')}});
    if (!name.isEmpty()) {
        QTreeWidgetItemIterator i(tree);
        for (; *i; ++i)
            if ((*i)->text(0) == name) {
                selectClass((*i)->data(0, Qt::UserRole).toInt());
                return;
            }
    }
    if (fallBackToRoot && tree->topLevelItemCount() > 0)
        selectClass(tree->topLevelItem(0)->data(0, Qt::UserRole).toInt());
}

// While typing, a text without a match keeps the selection, so it does not jump between keys. The
// button and Return fall back to the first top-level node.
void TF_Spxxgl::tnameChange() { classSearch(tname->text(), false); }
void TF_Spxxgl::btnClassSearchClick() { classSearch(tname->text(), true); }

// ---------------------------------------------------------------- filters

void TF_Spxxgl::applyFilter(std::function<bool(int)> f)
{
    // The footer counts the rows the grid shows, so it is renewed after the filter is in place,
    // not before.
    grid->setRowFilter(std::move(f));
    updateFooter();
}

void TF_Spxxgl::hcjSx()
{
    // The trimmed, upper-case key is kept in m_key because stockTotal limits the footer's sum by
    // it later, even when no filter is being set.
    m_key = tkey->text().trimmed().toUpper();
    if (m_key.isEmpty()) {
        applyFilter({});
        return;
    }
    // The filter runs over every goods of a list of tens of thousands on each key
    // stroke: the searched columns are read and case-folded once per opening. A key
    // typed while the list is still being read filters the rows read so far; the grid
    // hands the others to the filter as they are read.
    db::DataSet* q = &goods();
    std::vector<int> cols = searchColumns();
    const QByteArray folded = GoodsKeyIndex::foldKey(m_key);
    if (q->active() && !folded.isEmpty()) {
        m_keyIndex.extend(*q, cols);
        // The filter outlives this call, so it owns the columns and the folded key and points to
        // the index in the form. After the listener has cleared the index, rows() is 0 and the
        // next row tested fills it again.
        applyFilter([index = &m_keyIndex, q, cols = std::move(cols), folded](int row) {
            if (row >= index->rows())
                index->extend(*q, cols);
            return index->matches(row, folded);
        });
        return;
    }
    // Without an open query, or when the folded key is empty, the index cannot serve. The cells
    // are then compared one by one, ignoring case.
    applyFilter([q, cols = std::move(cols), key = m_key](int row) {
        for (const int c : cols)
            if (q->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TF_Spxxgl::tkeyChange()
{
    // With this setting on, typing does not filter and only Return or the button searches, as the
    // label set in formActivate tells the user.
    if (!isParaTrue(csHcj))
        hcjSx();
}

void TF_Spxxgl::tkeyReturn() { hcjSx(); }

void TF_Spxxgl::filterGoods()
{
    // A class filter replaces a key search, so the box is emptied too. Its signals are blocked
    // because textChanged would set another filter first, and m_key is cleared by hand so that the
    // stock total forgets the old key.
    tkey->blockSignals(true);
    tkey->clear();
    tkey->blockSignals(false);
    m_key.clear();
    const QString sn = currentClassSn();
    if (sn.isEmpty()) {
        applyFilter({});
        return;
    }
    db::DataSet* q = &goods();
    const int c = q->fieldIndex(QStringLiteral("gc_sn"));
    // By prefix, so a class shows its sub-classes' goods as well: code "02" keeps "02" and "0201".
    // Without the column no row passes.
    applyFilter([q, c, sn](int row) { return c >= 0 && q->cellText(row, c).startsWith(sn); });
}

void TF_Spxxgl::setBtns()
{
    for (QAction* a : menuFilter->actions())
        a->setChecked(false);
}

void TF_Spxxgl::goods_Filter(int item)
{
    // A checkable action flips its own mark when chosen, so choosing the active item again would
    // uncheck it. Clearing all marks and setting one keeps exactly the chosen item marked.
    setBtns();
    if (item >= 0 && item < menuFilter->actions().size())
        menuFilter->actions()[item]->setChecked(true);
    m_listItem = item;
    // Items come in pairs on one field, the odd one asking for set and the even one for not set.
    // Item 3 reads g_tjsp and, as 3 % 2 is 1, keeps the goods with the flag; item 4 reads the same
    // field and keeps the rest.
    static const char* fields[] = {nullptr, "g_jy", "g_jy", "g_tjsp", "g_tjsp", "g_iszp", "g_iszp"};
    // Tested before the table is read, because item 0 has no field name and a number above 6 lies
    // past its end.
    if (item <= 0 || item > 6) {
        applyFilter({});
        return;
    }
    const QString field = QLatin1String(fields[item]);
    const bool wantSet = item % 2 == 1;
    db::DataSet* q = &goods();
    const int c = q->fieldIndex(field);
    applyFilter([q, c, wantSet](int row) { return cellSet(*q, row, c) == wantSet; });
}

// ---------------------------------------------------------------- footer and sort

// The goods the list shows: a class, a search or a filter counts its own goods, not the
// list they were taken from. A filtered list still being read counts what it shows so far
// and is counted again once every row was read (prepareSearch).
int TF_Spxxgl::goodsCount() const { return goods().active() ? grid->visibleRowCount() : 0; }

// Sums the stock for the current key and class, from memory when the totals are gathered and
// otherwise by a query. An empty result of the in-memory way also falls through to the query.
QString TF_Spxxgl::stockTotal() const
{
    const QString sn = currentClassSn();
    const QString like = m_key.isEmpty() ? QString() : likeKey(m_key);   // refuses an over-long key
    // Summed in memory once the goods were read for it: the query scans every goods.
    if (!m_key.isEmpty() || m_stockTotals.loaded())
        if (const auto t = m_stockTotals.total(m_key, sn))
            return *t;
    // Goods marked g_jy do not count in this sum. Key and class each add a condition, with their
    // texts passed as parameters.
    QString sql = QStringLiteral("select sum(g_kc) as gkc from jxc_goods where g_jy=0 ");
    Params p;
    if (!m_key.isEmpty()) {
        sql += QStringLiteral(" and (g_jm like :k escape '\\' or g_name like :k escape '\\' or g_sn like :k escape '\\' or gg_name like :k escape '\\') ");
        p.append({QStringLiteral(":k"), QLatin1Char('%') + like + QLatin1Char('%')});
    }
    if (!sn.isEmpty()) {
        // by prefix: a class's goods and its sub-classes', not every code that merely contains it
        sql += QStringLiteral(" and gc_sn like :c ");
        p.append({QStringLiteral(":c"), sn + QLatin1Char('%')});
    }
    const QString v = getSqlValue(sql, p);
    // A sum over no rows is NULL in SQL; an empty answer is shown as 0.
    return v.isEmpty() ? QStringLiteral("0") : v;
}

void TF_Spxxgl::updateFooter()
{
    // Cleared first and set again below only if the total is put off, so a finished footer is not
    // done over by prepareSearch.
    m_footerWaits = false;
    // True while rows are still being read and the grid shows fewer than the query has so far, as
    // under a filter. prepareSearch then counts once more at the end.
    m_countWaits = goods().active() && goods().fetchPending() && grid->visibleRowCount() < goods().recordCount();
    if (!goods().active()) {
        lFooter->clear();
        return;
    }
    // The stock total reads the whole goods table: right after an opening it waits for
    // the idle time (its first moment for the plain total, the goods read in memory for
    // a keyed one), and the figure stays out until then rather than holding up the
    // first screen or the key.
    if (!m_stockTotals.loaded() && m_prepare->isActive()) {
        m_footerWaits = true;
        lFooter->setText(QStringLiteral("商品合计:  %1 种    当前库存：").arg(goodsCount()));
        return;
    }
    lFooter->setText(QStringLiteral("商品合计:  %1 种    当前库存：%2").arg(goodsCount()).arg(stockTotal()));
}

// Rewrites the order of the goods query and opens it again, since rows read on demand can be
// sorted as a whole only by the database. An empty field keeps the SQL as it is.
void TF_Spxxgl::goodsSortChange(const QString& field, bool descending)
{
    auto& q = goods();
    QString sql = q.sql();
    q.close();
    if (!field.isEmpty()) {
        // The position counts from 1, so truncate(at - 1) keeps what stands before the word. In
        // "select x order by a.id" it is 10; nine characters stay, the last a blank, and the new
        // "order by" follows.
        const int at = posN(QStringLiteral("order"), sql, 4);
        if (at > 0)
            sql.truncate(at - 1);
        sql += QStringLiteral("order by ") + field + (descending ? QStringLiteral(" desc") : QString());
        setSql(q, sql);
    }
    openGoods();
}

// ---------------------------------------------------------------- goods actions

bool TF_Spxxgl::hasGoods()
{
    if (!goods().active() || grid->visibleRowCount() == 0)
        return false;
    // Brings the query to the grid's current row. focusedSn and currentRow() read the query, so
    // the handlers call hasGoods before them.
    grid->toCurrentRow();
    return true;
}

QString TF_Spxxgl::focusedSn() const
{
    auto& q = goods();
    return q.active() && !q.isEmpty() ? q.fieldByName(QStringLiteral("g_sn")).asString() : QString();
}

void TF_Spxxgl::locateGoods(const QString& sn)
{
    // Finds the goods in the query, then looks for the view row that stands for it. Under a filter
    // the two numbers differ, and a goods the filter hides leaves the grid's cursor alone.
    if (goods().locate(QStringLiteral("g_sn"), sn)) {
        const int row = goods().currentRow();
        for (int v = 0; v < grid->visibleRowCount(); ++v)
            if (grid->sourceRow(v) == row) {
                grid->setCurrentViewRow(v);
                break;
            }
    }
}

void TF_Spxxgl::btnAddClick()
{
    // Adding goods requires at least one row in jxc_ckxx; otherwise the user is told to add a
    // warehouse first.
    if (getSqlValue(QStringLiteral("select ck_sn from jxc_ckxx limit 1")).isEmpty()) {
        ui::showMsg(QStringLiteral("请先添加仓库信息！"));
        return;
    }
    // djKind is global and holds only while the window is open; clearing it keeps the next caller
    // from inheriting it.
    djKind = QStringLiteral("spxxgl");
    ui::openWindow(QStringLiteral("TF_Spxxgl_Add"));
    djKind.clear();
    reloadTreeInPlace();
    goods().requery();
    grid->refresh();
    updateFooter();
}

void TF_Spxxgl::btnModiClick()
{
    if (!hasGoods())
        return;
    // The goods code is passed in a global and stays there through the reload, because locateGoods
    // needs it to return to the same goods. It is cleared only after that.
    editMode = focusedSn();
    djKind = QStringLiteral("spxxgl");
    ui::openWindow(QStringLiteral("TF_Spxxgl_Modi"));
    djKind.clear();
    reloadTreeInPlace();
    goods().requery();
    grid->refresh();
    locateGoods(editMode);
    editMode.clear();
    updateFooter();
}

void TF_Spxxgl::btnDelClick()
{
    if (!hasGoods())
        return;
    const QString sn = focusedSn();
    const Params p{{QString(), sn}};
    // The first table with a document for this goods settles it: jxc_lsxssp is asked only when
    // jxc_jhsp has none. The oldest entry by id gives the number shown in the message.
    QString djh = getSqlValue(QStringLiteral("select j_sn from jxc_jhsp where g_sn=? order by id limit 1"), p);
    if (djh.isEmpty())
        djh = getSqlValue(QStringLiteral("select gl_djh from jxc_lsxssp where g_sn=? order by id limit 1"), p);
    if (!djh.isEmpty()) {
        ui::showMsg(QStringLiteral("该商品已发生过业务，单据号：") + djh + QStringLiteral(" 不能删除！"));
        return;
    }
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_kcsp where g_sn=? limit 1"), p).isEmpty()) {
        ui::showMsg(QStringLiteral("该商品已在仓库中存在，不能删除！"));
        return;
    }
    // Empty text means no objection; anything else is the message to show. The question to the
    // user comes after all the checks, so nobody confirms a deletion that is then refused.
    const QString inUse = masteruse::deleteRefusal(masteruse::Kind::Goods, sn);
    if (!inUse.isEmpty()) {
        ui::showMsg(inUse);
        return;
    }
    if (!ui::askDestroying(QStringLiteral("您确定要删除该商品信息吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_goods where g_sn=?"), p);
    goods().requery();
    grid->refresh();
    updateFooter();
}

void TF_Spxxgl::N_JyClick()
{
    if (!hasGoods() || grid->selectedRows().size() > 1)
        return;
    auto& q = goods();
    // Taken before the requery, which may change the row numbers and the current row.
    const QString sn = focusedSn();
    const bool set = cellSet(q, q.currentRow(), q.fieldIndex(QStringLiteral("g_jy")));
    // Switches the flag over: a set one is written as 0, any other as 1. The same command
    // therefore disables a goods and enables it again.
    execSql(QStringLiteral("update jxc_goods set g_jy=? where id=?"),
            {{QString(), set ? 0 : 1}, {QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    q.requery();
    grid->refresh();
    locateGoods(sn);
    updateFooter();
}

void TF_Spxxgl::btnTjClick()
{
    if (!hasGoods() || grid->selectedRows().size() > 1)
        return;
    // Hands the goods code to the price window and afterwards to locateGoods, so it may not be
    // cleared in between.
    selGSn = focusedSn();
    ui::openWindow(QStringLiteral("TF_Spxxgl_Tj"));
    goods().requery();
    grid->refresh();
    locateGoods(selGSn);
    selGSn.clear();
    updateFooter();
}

void TF_Spxxgl::btnZkClick()
{
    if (!hasGoods())
        return;
    const QList<int> rows = grid->selectedRows();
    // selGSn goes in as the number of goods and comes back as the discount. With three goods
    // selected, "3" goes in; had a cancelled window left it there, 3 would be written as the
    // discount, hence the clearing below.
    selGSn = rows.isEmpty() ? QStringLiteral("1") : QString::number(rows.size());
    // Only a discount the dialog hands back is written: the count handed in is none.
    if (!ui::openWindow(QStringLiteral("TF_Spxxgl_Zk")))
        selGSn.clear();
    const QString text = selGSn;
    selGSn.clear();
    bool ok = false;
    const double zk = text.toDouble(&ok);
    // Empty text, text that is no number, 0 and negative values write nothing.
    if (!text.isEmpty() && ok && zk > 0) {
        auto& q = goods();
        QList<int> target = rows;
        // With nothing selected the discount goes to the current goods, in line with the count of
        // 1 handed to the window.
        if (target.isEmpty() && q.currentRow() >= 0)
            target.append(q.currentRow());
        QList<qint64> ids;
        // Row numbers are turned into ids while the list is unchanged; after the requery they
        // could mean other goods.
        for (int r : target)
            ids.append(cellText(q, r, QStringLiteral("id")).toLongLong());
        postGoodsDiscount(ids, zk);
    }
    goods().requery();
    grid->refresh();
    updateFooter();
}

void TF_Spxxgl::N_PfjClick()
{
    if (!hasGoods())
        return;
    ui::openWindow(QStringLiteral("TF_Spxxgl_Pfj"));
    goods().requery();
    grid->refresh();
    updateFooter();
}

void TF_Spxxgl::N_ClassClick()
{
    if (!hasGoods())
        return;
    const QList<int> rows = grid->selectedRows();
    selGSn = QString::number(rows.size());
    ui::keptForm(F_Spxxgl_Class)->showModal();
    const QString code = selGSn;
    selGSn.clear();
    if (!code.isEmpty()) {
        const QString cid = getSqlValue(QStringLiteral("select gc_cid from jxc_goodsclass where gc_sn=?"), {{QString(), code}});
        auto& q = goods();
        // All selected goods change class together: if an update fails before commit, none is
        // meant to stay. Code and id of the class are written side by side so that they keep
        // naming the same class.
        db::Transaction t(ADOConn());
        for (int r : rows)
            execSql(QStringLiteral("update jxc_goods set gc_sn=?,gc_cid=? where id=?"),
                    {{QString(), code}, {QString(), cid.toLongLong()}, {QString(), cellText(q, r, QStringLiteral("id")).toLongLong()}});
        t.commit();
    }
    goods().requery();
    grid->refresh();
    updateFooter();
}

void TF_Spxxgl::zlzkClick()
{
    if (!hasGoods())
        return;
    // Read before the window opens, so the discount goes to the class for which it was asked.
    const QString code = currentClassSn();
    selGSn = currentClassName();
    // The class name goes in and the discount comes back in the same global. A cancelled window
    // has it cleared, since a class named "8" would otherwise pass the number test below as a
    // discount.
    if (!ui::openWindow(QStringLiteral("TF_Spxxgl_Zlzk")))
        selGSn.clear();
    const QString text = selGSn;
    selGSn.clear();
    bool ok = false;
    const double zk = text.toDouble(&ok);
    if (!text.isEmpty() && ok && zk > 0)
        postClassDiscount(code, zk);
    goods().requery();
    grid->refresh();
    updateFooter();
}

void TF_Spxxgl::btnExportClick()
{
    if (!hasGoods())
        return;
    grid->exportToExcel();
}

void TF_Spxxgl::btnImportClick()
{
    // No hasGoods test here, because an empty list is a fair place to start an import.
    ui::openWindow(QStringLiteral("TF_Spxxgl_Import"));
    goods().requery();
    grid->refresh();
    updateFooter();
}

void TF_Spxxgl::checkAllClick(bool on)
{
    if (on) {
        grid->finishReading();   // every goods the filter passes, not those read so far
        grid->view()->selectAll();
    } else {
        grid->view()->clearSelection();
    }
}

void TF_Spxxgl::printGoods(bool selectedOnly)
{
    if (!hasGoods())
        return;
    // The report reads from this set of its own, so the goods query and the grid are not disturbed
    // by printing.
    auto& prin = DM().Q(QStringLiteral("Q_GoodsPrin"));
    auto& q = goods();
    QList<int> rows;
    if (selectedOnly) {
        rows = grid->selectedRows();
        // Without a selection the current goods is printed.
        if (rows.isEmpty() && q.currentRow() >= 0)
            rows.append(q.currentRow());
        QStringList marks;
        // One placeholder for each row, three rows giving "in (?,?,?)". The loop below adds a
        // value for each row as well, and the two counts must agree.
        for (int i = 0; i < rows.size(); ++i)
            marks << QStringLiteral("?");
        setSql(prin, QStringLiteral("select * from jxc_goods where g_sn in (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"));
        // The set is used again for each printout, so values of the last one have to go first.
        prin.clearParams();
        for (int r : rows)
            prin.addParam(cellText(q, r, QStringLiteral("g_sn")));
        prin.open();
    } else {
        // the rows as the grid filters them, every one of them
        grid->finishReading();
        prin.close();
        QStringList names;
        for (int c = 0; c < q.fieldCount(); ++c)
            names << q.fieldNameAt(c);
        // The copy takes over the field names of the goods query, so the layout's columns find
        // their fields here as they do in the queried set.
        prin.defineColumns(names);
        for (int v = 0; v < grid->visibleRowCount(); ++v) {
            const int r = grid->sourceRow(v);
            QList<QVariant> vals;
            for (int c = 0; c < q.fieldCount(); ++c)
                vals << q.cell(r, c);
            prin.addRow(vals);
        }
    }
    const QString num = QStringLiteral("0.00");
    report::Report rep;
    // The layout names its set "Q_GoodsPrin", and setDataSet below must use the same name. The
    // template is finished before the report takes it.
    report::Template t = report::makeListLayout(
        QStringLiteral("商品基本信息"),
        {{QStringLiteral("商品编号"), QStringLiteral("g_sn"), 14},
         {QStringLiteral("商品条码"), QStringLiteral("g_sptm"), 16},
         {QStringLiteral("商品名称"), QStringLiteral("g_name"), 30},
         {QStringLiteral("单位"), QStringLiteral("dw_name"), 8},
         {QStringLiteral("进价"), QStringLiteral("g_jj"), 10, QStringLiteral("right"), num},
         {QStringLiteral("售价"), QStringLiteral("g_sj"), 10, QStringLiteral("right"), num},
         {QStringLiteral("库存数量"), QStringLiteral("g_kc"), 10, QStringLiteral("right"), num},
         {QStringLiteral("作者"), QStringLiteral("gg_name"), 14}},
        QStringLiteral("Q_GoodsPrin"), false, QStringLiteral("商品类别：[goodsclass]    打印时间：[Date] [Time]"));
    // the footer counts the goods printed beside its "合计"
    for (auto& page : t.pages)
        for (auto& band : page.bands)
            if (band.type == report::Band::Summary && band.objects.size() > 1)
                band.objects[1].text = QStringLiteral("商品数：[Line#]");
    rep.setTemplate(t);
    // Fills [goodsclass] in the heading from the class query's current row, which is the selected
    // class and not that of each goods.
    rep.setVariable(QStringLiteral("goodsclass"), currentClassName());
    rep.setDataSet(QStringLiteral("Q_GoodsPrin"), &prin);
    rep.showPreview(this);
}
