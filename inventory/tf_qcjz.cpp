/*
 * Sets up the opening stock of a warehouse: the upper grid shows the stock rows it has, the lower
 * tabs the goods that can be added, as a full list or by class. formActivate fills the warehouse
 * box and the class tree and then opens both halves; a change of warehouse opens both again, a
 * change of tab or class only the goods list. The key boxes merely filter rows already loaded.
 * Add, modify, delete and batch work on the current row of the shared data sets Q_Kcsp, Q_Goods1
 * and Q_Goods2, so each first checks that such a row exists and is not filtered away.
 */
#include "inventory/tf_qcjz.h"

#include "foundation/docwin/window_parts.h"
#include "foundation/combos.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/goods_picker.h"
#include "inventory/qcjz_post.h"
#include "inventory/stockquery_common.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_qcjz_add.h"
#include "inventory/tf_qcjz_pl.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Qcjz* F_Qcjz = nullptr;

namespace {

using dmq::q;

// Text of a field in the current row; a missing field and a data set without a current row both
// give an empty string, so callers need no check of their own.
QString cellText(db::DataSet& ds, const char* field)
{
    const int c = ds.fieldIndex(QString::fromLatin1(field));
    return c < 0 || ds.currentRow() < 0 ? QString() : ds.cellText(ds.currentRow(), c);
}

// Both goods grids take their columns from here and so stay alike. The headings do not follow the
// field names: gg_name is shown as 作者 and color_name as 出版商.
QList<ui::ColumnSpec> openingGoodsColumns()
{
    ui::ColumnSpec code = stockquery::textColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    code.summary = ui::Summary::Count;
    code.label = QStringLiteral("商品合计：");
    return {code,
            stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
            stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
            stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("作者")),
            stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("出版商")),
            stockquery::numColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), QStringLiteral("0.00"))};
}

// The first class without children, in tree order.
QTreeWidgetItem* firstLeaf(QTreeWidgetItem* item)
{
    // A null item, as from an empty tree, is handed back as null, and the caller tests for it.
    if (!item || item->childCount() == 0)
        return item;
    return firstLeaf(item->child(0));
}

} // namespace

// Builds the window and connects its signals but runs no query; the data sets are bound to the
// grids here and opened from formActivate on.
TF_Qcjz::TF_Qcjz(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Qcjz"));
    setWindowTitle(QStringLiteral("库存商品期初建帐"));
    resize(1000, 680);
    auto* root = new QVBoxLayout(this);

    // 库存商品: the warehouse's stock rows
    auto* top = new QGroupBox(QStringLiteral("库存商品"), this);
    auto* th = new QHBoxLayout(top);
    kcGrid = new ui::DataGrid(top);
    kcGrid->setObjectName(QStringLiteral("kcGrid"));
    kcGrid->setDataSet(&q("Q_Kcsp"));
    ui::ColumnSpec code = stockquery::textColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    code.summary = ui::Summary::Count;
    code.label = QStringLiteral("合计：");
    kcGrid->setColumns({code,
                        stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                        stockquery::textColumn(QStringLiteral("gc_name"), QStringLiteral("类别"), 80),
                        stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50),
                        stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("作者"), 80),
                        stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("出版商"), 80),
                        stockquery::numColumn(QStringLiteral("kc_sl"), QStringLiteral("库存数量"), QStringLiteral("0.##")),
                        stockquery::numColumn(QStringLiteral("kc_cbj"), QStringLiteral("成本价"), QStringLiteral("0.00"))});
    // ggsn comes from the left join in seleGoods and is filled only for goods with a numbered
    // entry in jxc_goodslist for this warehouse. The index tests cover painting while the data set
    // lacks the field or the row.
    kcGrid->view()->setItemDelegate(new stockwin::RowColour(kcGrid, QColor(0, 128, 0), [](int r) {
        db::DataSet& ds = q("Q_Kcsp");
        const int c = ds.fieldIndex(QStringLiteral("ggsn"));
        return c >= 0 && r >= 0 && r < ds.rowCount() && !ds.cellText(r, c).isEmpty();
    }));
    kcGrid->setToolTip(QStringLiteral("文字为绿色的商品，表示已经发生过业务。"));
    auto* left = new QVBoxLayout;
    left->addWidget(kcGrid, 1);
    auto* hint = new QLabel(QStringLiteral("文字为绿色的商品，表示已经发生过业务。"), top);
    hint->setStyleSheet(QStringLiteral("color:green"));
    left->addWidget(hint);
    th->addLayout(left, 1);

    auto* side = new QVBoxLayout;
    comCk = new ui::ComboBoxSn(top);
    comCk->setObjectName(QStringLiteral("comCk"));
    tKey1 = new QLineEdit(top);
    tKey1->setObjectName(QStringLiteral("tKey1"));
    ui::installCharFilter(tKey1);
    btnFind = stockwin::namedButton(QStringLiteral("商品查询(F4)"), "btnFind", top);
    btnModi = stockwin::namedButton(QStringLiteral("修改数量或成本价(F3)"), "btnModi", top);
    auto* btnExit = stockwin::namedButton(QStringLiteral("退出(Esc)"), "btnExit", top);
    side->addWidget(new QLabel(QStringLiteral("选择仓库："), top));
    side->addWidget(comCk);
    side->addWidget(new QLabel(QStringLiteral("商品相关信息："), top));
    side->addWidget(tKey1);
    side->addWidget(btnFind);
    side->addSpacing(12);
    side->addWidget(btnModi);
    side->addStretch();
    side->addWidget(btnExit);
    th->addLayout(side);
    root->addWidget(top, 1);

    // 未建账商品信息: the goods lists
    auto* bottom = new QGroupBox(QStringLiteral("未建账商品信息"), this);
    auto* bv = new QVBoxLayout(bottom);
    auto* bar = new QHBoxLayout;
    tKey2 = new QLineEdit(bottom);
    tKey2->setObjectName(QStringLiteral("tKey2"));
    ui::installCharFilter(tKey2);
    btnAdd = stockwin::namedButton(QStringLiteral("增加到仓库(F2)"), "btnAdd", bottom);
    btnPl = stockwin::namedButton(QStringLiteral("批量建账"), "btnPl", bottom);
    bar->addWidget(new QLabel(QStringLiteral("商品编号或名称："), bottom));
    bar->addWidget(tKey2);
    bar->addWidget(btnAdd);
    bar->addWidget(btnPl);
    bar->addStretch();
    bv->addLayout(bar);
    tabs = new QTabWidget(bottom);
    tabs->setObjectName(QStringLiteral("tabs"));
    goodsGrid1 = new ui::DataGrid(tabs);
    goodsGrid1->setObjectName(QStringLiteral("goodsGrid1"));
    goodsGrid1->setDataSet(&q("Q_Goods1"));
    goodsGrid1->setColumns(openingGoodsColumns());
    tabs->addTab(goodsGrid1, QStringLiteral("商品信息清单"));
    auto* split = new QSplitter(tabs);
    classTree = new QTreeWidget(split);
    classTree->setObjectName(QStringLiteral("classTree"));
    classTree->setHeaderHidden(true);
    goodsGrid2 = new ui::DataGrid(split);
    goodsGrid2->setObjectName(QStringLiteral("goodsGrid2"));
    goodsGrid2->setDataSet(&q("Q_Goods2"));
    goodsGrid2->setColumns(openingGoodsColumns());
    split->setStretchFactor(1, 3);
    tabs->addTab(split, QStringLiteral("商品分类表"));
    bv->addWidget(tabs, 1);
    root->addWidget(bottom, 1);

    // Goods already in the warehouse are drawn red.
    for (auto [grid, name] : {std::pair{goodsGrid1, "Q_Goods1"}, std::pair{goodsGrid2, "Q_Goods2"}})
        grid->view()->setItemDelegate(new stockwin::RowColour(grid, Qt::red, [name](int r) {
            // gsn is filled by openGoodsList when the selected warehouse has a stock row for the
            // goods. The data set is looked up by its own name, since each grid has to test its
            // own rows.
            db::DataSet& ds = q(name);
            const int c = ds.fieldIndex(QStringLiteral("gsn"));
            return c >= 0 && r >= 0 && r < ds.rowCount() && !ds.cellText(r, c).isEmpty();
        }));

    kcMenu = new QMenu(this);
    kcMenu->addAction(QStringLiteral("修改数量或成本价(&W)"), this, [this] { run([this] { btnModiClick(); }); });
    kcMenu->addAction(QStringLiteral("显示该类别商品(&X)"), this, [this] { showClassClick(); });
    kcMenu->addAction(QStringLiteral("删除该商品(&Y)"), this, [this] { run([this] { deleteClick(); }); });
    kcMenu->addAction(QStringLiteral("显示所有商品(&Z)"), this, [this] { showAllClick(); });
    kcGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is a scroll area, so the point arrives in viewport coordinates; mapping it from the
    // view itself would shift the menu by the height of the header.
    connect(kcGrid->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pt) { kcMenu->popup(kcGrid->view()->viewport()->mapToGlobal(pt)); });

    // formActivate changes the box and the tabs while it fills them. Without the initFlag test
    // each of those changes would run queries on a half-prepared window.
    connect(comCk, &QComboBox::currentIndexChanged, this, [this] {
        if (!initFlag)
            run([this] { comCkChange(); });
    });
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        if (!initFlag)
            run([this] { pageChange(); });
    });
    // itemClicked comes from the mouse only, so selecting a class in code does not reopen the
    // list.
    connect(classTree, &QTreeWidget::itemClicked, this, [this] {
        if (!initFlag)
            run([this] { pageChange(); });
    });
    connect(tKey2, &QLineEdit::textChanged, this, [this] { tKey2Change(); });
    connect(btnFind, &QPushButton::clicked, this, [this] { btnFindClick(); });
    ui::setSearchBox(tKey1, [this] { run([this] { btnFindClick(); }); });
    kcGrid->setKeyBox(tKey1, docwin::kGoodsCodeFields);
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(btnPl, &QPushButton::clicked, this, [this] { run([this] { btnPlClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(kcGrid, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    for (ui::DataGrid* g : {goodsGrid1, goodsGrid2}) {
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnAddClick(); }); });
        connect(g, &ui::DataGrid::rowActivated, this, [this] { run([this] { btnAddClick(); }); });
    }
    // A scan that leaves one goods opens it, as Return on its row would.
    ui::setScanBox(tKey2, [this] {
        // The filter is brought up to date first, so that the grid looks for the scanned code
        // among the rows that match it.
        tKey2Change();
        goodsGrid()->activateScannedRow(tKey2->text(), docwin::kGoodsCodeFields);
    });
    bindKey(Qt::Key_F2, [this] { btnAddClick(); });
    bindKey(Qt::Key_F3, [this] { btnModiClick(); });
    bindKey(Qt::Key_F4, [this] { btnFindClick(); });
}

// Prepares the window each time it is activated. The order matters: the warehouse has to be chosen
// before the lists are opened, because both queries take ckSn as a parameter.
void TF_Qcjz::formActivate()
{
    initFlag = true;
    noWarehouse = false;
    // Every warehouse: opening stock is no business of one operator's warehouses.
    fillCxComboBoxSnAll(*comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(), QString(),
                        QStringLiteral("id"), QStringLiteral("ck_sn"));
    // initFlag has to be lowered on this early way out too, or the signal handlers would stay
    // dead. The reject is queued, so it runs from the event loop after this function has returned.
    if (comCk->count() == 0) {
        initFlag = false;
        noWarehouse = true;
        ui::showMsg(QStringLiteral("没有仓库信息，需要先添加仓库信息！"));
        ui::openWindow(QStringLiteral("TF_Ckgl"));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // initFlag is still up, so this loads nothing; the two calls further down do it once.
    comCk->setCurrentIndex(0);
    db::DataSet& cls = DM().ADOQueryGoodsClass2;
    openQuerySql(cls, QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    stockquery::loadClassTree(classTree, cls);
    tabs->setCurrentIndex(0);
    // Emptied before the lists are opened, because openGoodsList and seleGoods both apply whatever
    // the key boxes hold as a filter.
    tKey1->clear();
    tKey2->clear();
    openGoodsList();
    seleGoods();
    // Gives the class tab a class to query by when it is first shown. The goods list opened above
    // belongs to the first tab and does not depend on it.
    if (QTreeWidgetItem* leaf = firstLeaf(classTree->topLevelItem(0)))
        classTree->setCurrentItem(leaf);
    initFlag = false;
}

// Empty when no warehouse is selected.
QString TF_Qcjz::ckSn() const { return comCk->currentIndex() < 0 ? QString() : comCk->currentSn(); }
QString TF_Qcjz::ckName() const { return comCk->currentText(); }

// goodsList and goodsGrid have to choose by the same tab index, since callers take the current row
// from one and the visible row count from the other.
db::DataSet& TF_Qcjz::goodsList() const { return q(tabs->currentIndex() == 1 ? "Q_Goods2" : "Q_Goods1"); }
ui::DataGrid* TF_Qcjz::goodsGrid() const { return tabs->currentIndex() == 1 ? goodsGrid2 : goodsGrid1; }

// The goods list depends on the warehouse as well, through its gsn mark, so both halves are loaded
// again.
void TF_Qcjz::comCkChange()
{
    openGoodsList();
    seleGoods();
}

void TF_Qcjz::pageChange() { openGoodsList(); }

// Loads the list of the visible tab only; the other keeps its old rows until pageChange comes here
// for it. Goods with a g_jy other than 0 or null and the code 00000000 are left out. The distinct
// subquery yields one row per goods, so the join cannot repeat a goods in the list.
void TF_Qcjz::openGoodsList()
{
    QString sql = QStringLiteral("select a.*,b.g_sn as gsn from jxc_goods a left join "
                                 "(select distinct g_sn from jxc_kcsp where ck_sn=?1) b on a.g_sn=b.g_sn "
                                 "where coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000'");
    db::Params ps{{QString(), ckSn()}};
    // The class code is appended second because the added condition names it ?2; ?1 stays the
    // warehouse.
    if (tabs->currentIndex() == 1) {
        sql += QStringLiteral(" and a.gc_sn=?2");
        ps.append({QString(), stockquery::currentClassCode(classTree)});
    }
    openQuerySql(goodsList(), sql + QStringLiteral(" order by a.g_sn"), ps);
    goodsGrid()->refresh();
    // The filter is set again after loading, since the typed key may have changed while the other
    // tab was showing.
    tKey2Change();
}

// Loads the stock rows of the warehouse. Classes are grouped by gc_sn first: if a code stood twice
// in jxc_goodsclass, a plain join would show each of its stock rows twice. ggsn counts only
// entries with a non-empty gl_djh, so an entry without one does not mark the row as used.
void TF_Qcjz::seleGoods()
{
    openQuerySql(q("Q_Kcsp"),
                 QStringLiteral("select a.g_sn,a.g_name,a.g_jm,a.gc_sn,c.gc_name,a.dw_name,a.gg_name,a.color_name,"
                                "b.kc_sl,b.kc_cbj,d.g_sn as ggsn from jxc_kcsp b join jxc_goods a on a.g_sn=b.g_sn "
                                "left join (select gc_sn,min(gc_name) as gc_name from jxc_goodsclass group by gc_sn) c "
                                "on c.gc_sn=a.gc_sn left join (select distinct g_sn from jxc_goodslist where ck_sn=?1 "
                                "and coalesce(gl_djh,'')<>'') d on d.g_sn=a.g_sn "
                                "where b.ck_sn=?1 and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000' order by a.gc_sn,a.id"),
                 {{QString(), ckSn()}});
    kcGrid->refresh();
    // Puts the key box filter back on the fresh rows, which also replaces a class filter left by
    // showClassClick.
    btnFindClick();
}

void TF_Qcjz::filterGrid(ui::DataGrid* grid, const QString& typed, const QStringList& fields)
{
    grid->setRowFilter(goodsSearchFilter(grid->dataSet(), typed, fields));
}

// Filters only the grid of the visible tab.
void TF_Qcjz::tKey2Change()
{
    filterGrid(goodsGrid(), tKey2->text(), {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")});
}

void TF_Qcjz::btnFindClick()
{
    filterGrid(kcGrid, tKey1->text(), {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn")});
}

void TF_Qcjz::showAllClick()
{
    tKey1->clear();
    // Clearing the box is not enough: after showClassClick it is already empty while the class
    // filter still hides rows.
    kcGrid->setRowFilter(nullptr);
}

// The visible row count is tested besides the current row, because a filter can hide all rows
// while the data set still stands on one.
bool TF_Qcjz::hasStockRow() const
{
    db::DataSet& ds = q("Q_Kcsp");
    return ds.active() && kcGrid->visibleRowCount() > 0 && ds.currentRow() >= 0;
}

void TF_Qcjz::showClassClick()
{
    if (!hasStockRow())
        return;
    tKey1->clear();
    db::DataSet& ds = q("Q_Kcsp");
    const int c = ds.fieldIndex(QStringLiteral("gc_sn"));
    const QString cls = ds.cellText(ds.currentRow(), c);
    // The class code is copied, so moving to another row later does not change the filter. The
    // test is contains, not equality: class 01 also keeps a row of class 0102, and an empty code
    // keeps every row.
    kcGrid->setRowFilter([&ds, c, cls](int r) { return ds.cellText(r, c).contains(cls); });
}

void TF_Qcjz::btnAddClick()
{
    db::DataSet& g = goodsList();
    if (!g.active() || goodsGrid()->visibleRowCount() == 0 || g.currentRow() < 0)
        return;
    const QString gSn = cellText(g, "g_sn");
    // Asks the table itself rather than the gsn field, which only shows the state at the time the
    // list was loaded.
    if (!getSqlValue(QStringLiteral("select g_sn from jxc_kcsp where g_sn=?1 and ck_sn=?2"), {{QString(), gSn}, {QString(), ckSn()}})
             .isEmpty()) {
        ui::showMsg(QStringLiteral("当前仓库中已存在该商品，不能重复建账！"));
        return;
    }
    TF_Qcjz_Add* dlg = ui::keptForm(F_Qcjz_Add, this);
    // Adding and modifying share the one kept dialog, so btnFlag has to be set before each
    // showing: "1" to add, "2" to modify.
    dlg->btnFlag = QStringLiteral("1");
    dlg->setGoods(gSn, cellText(g, "g_name"), cellText(g, "dw_name"), ckSn(), ckName());
    // The preset purchase price is offered as the cost price; an empty one becomes 0.00.
    dlg->eCbj->setText(QString::number(cellText(g, "g_jj").toDouble(), 'f', 2));
    dlg->showModal();
}

void TF_Qcjz::btnModiClick()
{
    if (!hasStockRow())
        return;
    db::DataSet& ds = q("Q_Kcsp");
    // Uses the mark loaded by seleGoods, the same one that draws the row green.
    if (!cellText(ds, "ggsn").isEmpty()) {
        ui::showMsg(QStringLiteral("该商品发生过业务，不能修改建账信息！"));
        return;
    }
    TF_Qcjz_Add* dlg = ui::keptForm(F_Qcjz_Add, this);
    dlg->btnFlag = QStringLiteral("2");
    dlg->setGoods(cellText(ds, "g_sn"), cellText(ds, "g_name"), cellText(ds, "dw_name"), ckSn(), ckName());
    // The old values keep the full stored text while the box shows two decimals: a cost of 3.456
    // stays "3.456" in oldCbj and reads 3.46 in eCbj.
    dlg->oldSl = cellText(ds, "kc_sl");
    dlg->oldCbj = cellText(ds, "kc_cbj");
    dlg->eSl->setText(dlg->oldSl);
    dlg->eCbj->setText(QString::number(dlg->oldCbj.toDouble(), 'f', 2));
    dlg->showModal();
}

// Deletes the opening stock of the current goods once the user has confirmed the warning.
void TF_Qcjz::deleteClick()
{
    if (!hasStockRow())
        return;
    if (!ui::askDestroying(QStringLiteral("您在删除之前请确认该商品没有发生过：\r\n\r\n进货、销售、拆分捆绑、报损报溢、调拨、等任何业务，"
                                     "\r\n\r\n否则将会导致数据不准确！\r\n\r\n请您慎重使用！")))
        return;
    db::DataSet& ds = q("Q_Kcsp");
    qcjz::deleteOpening(cellText(ds, "g_sn"), ckSn(), cellText(ds, "g_name"));
    // Both halves are loaded again, because the goods list takes its gsn mark from the same
    // jxc_kcsp rows.
    seleGoods();
    openGoodsList();
}

void TF_Qcjz::btnPlClick()
{
    db::DataSet& g = goodsList();
    if (!g.active() || goodsGrid()->visibleRowCount() == 0 || g.currentRow() < 0)
        return;
    // selGSn is shared state: it names the current goods while the batch dialog is up and is
    // emptied once showModal returns.
    selGSn = cellText(g, "g_sn");
    ui::keptForm(F_Qcjz_Pl, this)->showModal();
    selGSn.clear();
}
