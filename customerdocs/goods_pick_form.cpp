/*
 * Lets the operator search goods, put them into a temporary basket and confirm or drop that
 * basket; subclasses supply the goods queries, the dialogs and the confirmation. Two tab pages
 * each have their own grid and data set, and goodsGrid picks the one that searching and adding
 * work on. Whenever a page is loaded its grid is detached, the query opened, the grid attached
 * again and the search filter rebuilt. Basket edits go to jxc_tempspxf, and openBasket has to
 * follow them before the grid shows the change.
 */
#include "customerdocs/goods_pick_form.h"

#include "foundation/docwin/window_parts.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/goods_picker.h"
#include "foundation/ledger.h"
#include "platform/db/dataset.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

const QString kBasket = QStringLiteral("Q_Spxf3");

// Walks the whole tree rather than just the new item, so that the item marked before goes back to
// plain black.
void markCurrent(QTreeWidget* tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const bool current = *it == tree->currentItem();
        QFont f = (*it)->font(0);
        f.setBold(current);
        (*it)->setFont(0, f);
        (*it)->setForeground(0, current ? QBrush(Qt::red) : QBrush(Qt::black));
    }
}

ui::DataGrid* makeGrid(QWidget* parent, const char* name, const QList<ui::ColumnSpec>& cols)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setColumns(cols);
    // Section -1 means no column, so the header starts without a sort arrow.
    g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    return g;
}

} // namespace

// Works in two passes, because a class may be read before its parent: the first creates all items
// and indexes them by gc_cid, the second hangs each one under the item its gc_pid names.
void fillGoodsClassTree(QTreeWidget* tree)
{
    // clear and setCurrentItem would otherwise emit currentItemChanged, and a showing picker would
    // query goods in the middle of the fill.
    const QSignalBlocker block(tree);
    tree->clear();
    db::DataSet q(&ADOConn());
    q.setSql(QStringLiteral("select gc_sn,gc_name,gc_pid,gc_cid from jxc_goodsclass where gc_pid<>0 order by id"));
    q.open();
    QHash<qint64, QTreeWidgetItem*> byCid;
    QList<QPair<qint64, QTreeWidgetItem*>> items;
    for (q.first(); !q.eof(); q.next()) {
        auto* it = new QTreeWidgetItem(QStringList{q.fields(1).asString()});
        it->setData(0, Qt::UserRole, q.fields(0).asString());
        byCid.insert(q.fields(3).asInteger(), it);
        items.append({q.fields(2).asInteger(), it});
    }
    for (const auto& [pid, it] : items) {
        // Rows with gc_pid 0 are not read, so a class directly below such a root finds no parent
        // and becomes a top-level item. If the root has gc_cid 1, a class with gc_pid 1 lands
        // there. The parent != it test does the same for a class that names itself as its parent.
        if (QTreeWidgetItem* parent = byCid.value(pid); parent && parent != it)
            parent->addChild(it);
        else
            tree->addTopLevelItem(it);
    }
    tree->expandAll();
    // The iterator visits a parent before its children, so this stops at the topmost leaf as
    // displayed.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0) {
            tree->setCurrentItem(*it);
            break;
        }
    // Called by hand because the blocked signal did not reach the handler that normally does the
    // marking.
    markCurrent(tree);
}

// Builds the widgets and connections but opens no data; that waits for formActivate. m_top stays
// empty here and m_bottom is the basket's button row, so a subclass can add its own controls to
// both after this constructor has run.
GoodsPickForm::GoodsPickForm(const Spec& spec, QWidget* parent) : ui::BaseForm(parent), m_spec(spec)
{
    setWindowTitle(spec.title);
    resize(980, 640);
    auto* root = new QVBoxLayout(this);
    m_top = new QVBoxLayout;
    root->addLayout(m_top);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查询商品："), this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    tkey->setToolTip(tkey->placeholderText());
    ui::installCharFilter(tkey);
    searchRow->addWidget(tkey, 1);
    auto* btnAddSel = new QPushButton(QStringLiteral("加入所选商品"), this);
    btnAddSel->setObjectName(QStringLiteral("btnAddSel"));
    btnAddSel->setAutoDefault(false);
    searchRow->addWidget(btnAddSel);
    root->addLayout(searchRow);

    cxPage = new QTabWidget(this);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxGrid1 = makeGrid(cxPage, "cxGrid1", spec.goodsColumns);
    cxPage->addTab(cxGrid1, QStringLiteral("商品清单"));
    auto* split = new QSplitter(cxPage);
    tree = new QTreeWidget(split);
    tree->setObjectName(QStringLiteral("tvClass"));
    tree->setHeaderHidden(true);
    cxGrid2 = makeGrid(split, "cxGrid2", spec.goodsColumns);
    split->setStretchFactor(1, 3);
    cxPage->addTab(split, QStringLiteral("商品列表"));
    root->addWidget(cxPage, 3);

    auto* basketBar = new QHBoxLayout;
    basketBar->addWidget(new QLabel(QStringLiteral("所选商品"), this));
    basketBar->addStretch();
    m_bottom = basketBar;
    auto* btnModi = new QPushButton(QStringLiteral("修改(F9)"), this);
    auto* btnDele = new QPushButton(QStringLiteral("删除(Del)"), this);
    auto* btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("取消(Esc)"), this);
    for (QPushButton* b : {btnModi, btnDele, btnOK, btnExit}) {
        b->setAutoDefault(false);
        basketBar->addWidget(b);
    }
    root->addLayout(basketBar);
    cxGridBasket = makeGrid(this, "cxGridBasket", spec.basketColumns);
    root->addWidget(cxGridBasket, 2);

    // Both grids lead to the virtual goodsDoubleClicked, so a subclass overriding it changes
    // double click and row activation on both pages at once.
    for (ui::DataGrid* g : {cxGrid1, cxGrid2}) {
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { goodsDoubleClicked(); }); });
        connect(g, &ui::DataGrid::rowActivated, this, [this] { run([this] { goodsDoubleClicked(); }); });
    }
    connect(cxGridBasket, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    // A scan that leaves one goods takes it, as Return on its row would.
    ui::setScanBox(tkey, [this] {
        // The filter is brought up to date first, because activateScannedRow works on the rows of
        // the shown grid.
        tkeyChange();
        goodsGrid()->activateScannedRow(tkey->text(), docwin::kGoodsCodeFields);
    });
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int i) {
        // Page changes made while the form is not showing run no query. The index is captured by
        // value because run receives a separate function.
        if (isShowing())
            run([this, i] { i == 0 ? openGoods1() : openGoods2(); });
    });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] {
        // Marking happens even when the form is hidden; only the query depends on isShowing.
        markCurrent(tree);
        if (isShowing())
            run([this] { openGoods2(); });
    });
    connect(btnAddSel, &QPushButton::clicked, this, [this] { run([this] { btnAddSelClick(); }); });
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnDele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDeleClick(); });
}

ui::DataGrid* GoodsPickForm::goodsGrid() const { return cxPage->currentIndex() == 0 ? cxGrid1 : cxGrid2; }
db::DataSet& GoodsPickForm::basket() const { return DM().Q(kBasket); }
bool GoodsPickForm::basketEmpty() const { return !basket().active() || basket().isEmpty(); }

// The subclass's activate hook runs first, so what it sets is in place when openGoods1 calls the
// subclass's query. The basket is cleared before openBasket reads it, so rows left from an earlier
// session do not appear.
void GoodsPickForm::formActivate()
{
    activate();
    {
        // Without the blocker, clearing the text would filter against data about to be replaced;
        // openGoods1 applies the empty filter itself.
        const QSignalBlocker b(tkey);
        tkey->clear();
    }
    fillGoodsClassTree(tree);
    {
        // Going back from the second page would otherwise trigger the tab handler and could load
        // the first page twice.
        const QSignalBlocker b(cxPage);
        cxPage->setCurrentIndex(0);
    }
    openGoods1();
    clearTempSpxf();
    openBasket();
    tkey->setFocus();
}

// Returning false keeps the form open. The data is released only after the question is settled,
// since both settleUnsaved and a confirmation work with the open basket.
bool GoodsPickForm::formCloseQuery()
{
    // A caller refusing the confirm (its message shown) closes all the same: the basket is
    // emptied at the next opening.
    if (!docwin::settleUnsaved(this, basket(), [this] { btnOKClick(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen, QStringLiteral("所选商品还未保存，是否保存？")))
        return false;
    docwin::releaseData({cxGrid1, cxGrid2, cxGridBasket},
                        {kBasket, m_spec.list1, m_spec.list2, QStringLiteral("Q_GClass9")});
    return true;
}

// The grid is detached so that it does not follow the data set while its rows are being replaced.
// The final tkeyChange applies the typed search to the new rows.
void GoodsPickForm::openGoods1()
{
    cxGrid1->setDataSet(nullptr);
    openGoods(DM().Q(m_spec.list1), false, QString());
    cxGrid1->setDataSet(&DM().Q(m_spec.list1));
    tkeyChange();
}

void GoodsPickForm::openGoods2()
{
    // Without a current tree item the class code is empty, and the subclass's openGoods receives
    // that empty string.
    const QString gc = tree->currentItem() ? tree->currentItem()->data(0, Qt::UserRole).toString() : QString();
    cxGrid2->setDataSet(nullptr);
    openGoods(DM().Q(m_spec.list2), true, gc);
    cxGrid2->setDataSet(&DM().Q(m_spec.list2));
    tkeyChange();
}

void GoodsPickForm::openBasket()
{
    // Goods are left-joined, so a basket row stays visible with blank goods columns even when its
    // code has no goods row.
    cxGridBasket->setDataSet(nullptr);
    openQuerySql(basket(),
                 QStringLiteral("select a.*,b.g_name,b.dw_name,b.gg_name,b.color_name from jxc_tempspxf a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.a_name=?1 order by a.id"),
                 {{QString(), loginAName}});
    cxGridBasket->setDataSet(&basket());
}

void GoodsPickForm::tkeyChange()
{
    ui::DataGrid* grid = goodsGrid();
    db::DataSet* ds = grid->dataSet();
    // A missing or closed data set is passed as null, because the search box can change before a
    // page has been opened.
    grid->setRowFilter(goodsSearchFilter(ds && ds->active() ? ds : nullptr, tkey->text(),
                                         {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"),
                                          QStringLiteral("gg_name")}));
}

// Uses the focused row of the shown page, or the first visible row when none is focused. If the
// filter hides every row, nothing is added.
void GoodsPickForm::btnAddSelClick()
{
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || g->visibleRowCount() == 0)
        return;
    int viewRow = g->view()->currentIndex().row();
    if (viewRow < 0)
        viewRow = 0;
    // View rows count only what the filter and sorting show, so they are mapped back to the data
    // first. With view row 0 showing source row 4, the record number is 5, as records count from
    // 1.
    ds->setRecNo(g->sourceRow(viewRow) + 1);
    addGoods(ds->fieldByName(QStringLiteral("g_sn")).asString());
}

void GoodsPickForm::btnModiClick()
{
    if (basketEmpty())
        return;
    modifyBasketRow(basket().fieldByName(QStringLiteral("g_sn")).asString());
}

void GoodsPickForm::btnDeleClick()
{
    if (basketEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deletes by row id rather than goods code, so another basket row with the same goods is kept.
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"),
            {{QString(), basket().fieldByName(QStringLiteral("id")).asInteger()}});
    openBasket();
}
