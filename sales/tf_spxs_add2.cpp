/*
 * Lets the operator gather gift goods for a sales slip in a temporary basket and then copy the
 * basket to the slip. formActivate resets the window, fixes the warehouse and loads the goods;
 * tab, class and search changes then refresh the list through loadGoods and search. Goods enter
 * the basket either through the F_Spxs_Sele2 dialog, which gets its input from the globals selGSn,
 * dlgResult and editMode, or by a direct insert on double-click. Each change to the basket table
 * is followed by openBasket, so the grid and the unsaved check in formCloseQuery see the current
 * rows.
 */
#include "sales/tf_spxs_add2.h"
#include "foundation/docwin/window_parts.h"
#include "sales/sales_parts.h"
#include "sales/spxs_slip.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_add.h"
#include "sales/tf_spxs_sele2.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/goods_picker.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Spxs_Add2* F_Spxs_Add2 = nullptr;

namespace {
// These two names are repeated as literals in the releaseData call of formCloseQuery; a rename
// here has to be made there too.
const QString kList = QStringLiteral("Q_Dhxsd");
const QString kClassList = QStringLiteral("Q_Dhxssp");
using salesparts::kBasket;
} // namespace

TF_Spxs_Add2::TF_Spxs_Add2(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Add2"));
    setWindowTitle(QStringLiteral("增加商品(商品赠送)"));
    resize(900, 600);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询："), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(m_search);
    top->addWidget(m_search, 1);
    auto* add = new QPushButton(QStringLiteral("加入所选商品"), this);
    // Return pressed in the search box would otherwise trigger an auto-default button of the
    // dialog, which would clash with the scan handling of that box.
    add->setAutoDefault(false);
    top->addWidget(add);
    root->addLayout(top);

    using ui::Summary;
    const QList<ui::ColumnSpec> goodsCols = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count, false, QStringLiteral("商品数：")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("g_jj"), QStringLiteral("参考进价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("g_sj"), QStringLiteral("预设售价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.####"), true, 0, Summary::None, true}};
    // The field g_sj appears in both grids with different captions: the preset selling price in
    // the goods list, the price after discount in the basket.
    const QList<ui::ColumnSpec> basketCols = {
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 0, Summary::Count},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ts_dzl"), QStringLiteral("打折率"), QStringLiteral("0.####"), true, 0, Summary::None, true},
        {QStringLiteral("g_sj"), QStringLiteral("折后价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, Summary::Sum, true},
        {QStringLiteral("ts_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}};
    const spxs::PickerBody body = spxs::buildPickerBody(this, root, goodsCols, basketCols, false);
    m_tabs = body.tabs;
    m_goods = body.goods;
    m_tree = body.tree;
    m_classGoods = body.classGoods;
    m_basket = body.basket;
    connect(add, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(body.ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(body.cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(body.modi, &QPushButton::clicked, this, [this] { run([this] { btnBasketModiClick(); }); });
    connect(body.del, &QPushButton::clicked, this, [this] { run([this] { btnBasketDelClick(); }); });
    // The row number is ignored: btnBasketModiClick works on the current record of the basket
    // dataset.
    connect(m_basket, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnBasketModiClick(); }); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { search(); });
    // A scan that leaves one goods takes it, as Return on its row would.
    ui::setScanBox(m_search, [this] {
        // The filter has to match the scanned text before the grid looks for the row to activate.
        search();
        goodsGrid()->activateScannedRow(m_search->text(), docwin::kGoodsCodeFields);
    });
    for (ui::DataGrid* g : {m_goods, m_classGoods}) {
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int row) { run([this, row] { goodsDoubleClick(row); }); });
        connect(g, &ui::DataGrid::rowActivated, this, [this](int row) { run([this, row] { goodsDoubleClick(row); }); });
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { run([this] { loadGoods(); }); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { run([this] { loadGoods(); }); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_F9, [this] { btnBasketModiClick(); });
    bindKey(Qt::Key_Delete, [this] { btnBasketDelClick(); });
}

// Index 1 is the class tab and any other index means the whole list. loadGoods tests the same
// index to choose its dataset, so the two must change together.
ui::DataGrid* TF_Spxs_Add2::goodsGrid() const { return m_tabs->currentIndex() == 1 ? m_classGoods : m_goods; }

void TF_Spxs_Add2::formActivate()
{
    {
        // Without the blocker, clearing the text would run search() before loadGoods has put the
        // new rows in the grid.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    m_search->setFocus();
    // Must be set before loadGoods, which binds it as the warehouse of the stock query.
    // goodsDoubleClick takes the cost from the same warehouse.
    m_ckSn = spxs::slipWarehouse();
    db::DataSet& classes = DM().Q(QStringLiteral("Q_GCSpxs"));
    openQuerySql(classes, QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    loadGoodsClassTree(m_tree, classes);
    {
        // Keeps the switch to the first tab from loading the goods as well; the explicit loadGoods
        // below does it once, whichever tab was current.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    loadGoods();
    // Clearing comes before opening, so the basket grid starts without rows left from earlier use.
    clearTempSpxf();
    openBasket();

    for (ui::DataGrid* g : {m_goods, m_classGoods}) {
        g->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
        g->setColumnVisible(QStringLiteral("g_jj"), qxShowCbj);
    }
    for (const char* f : {"ts_dj", "ts_dzl", "g_sj", "ts_zje"})
        m_basket->setColumnVisible(QString::fromLatin1(f), qxShowSj);
    // Narrows the loop above for the two discount columns. With qxShowSj on and csJhzk off, unit
    // price and total stay visible while rate and discounted price are hidden.
    for (const char* f : {"ts_dzl", "g_sj"})
        m_basket->setColumnVisible(QString::fromLatin1(f), qxShowSj && isParaTrue(csJhzk));
}

void TF_Spxs_Add2::loadGoods()
{
    const bool byClass = m_tabs->currentIndex() == 1;
    // The inner join drops goods that have no stock row in the warehouse, even when csKc admits
    // zero stock. A null g_jy counts as 0, but a null g_iszp fails the test and leaves the goods
    // out.
    QString sql = QStringLiteral("select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and "
                                 "coalesce(a.g_jy,0)=0 and a.g_iszp<>0 and b.ck_sn=?1");
    if (!isParaTrue(csKc))
        sql += QStringLiteral(" and b.kc_sl>0");
    Params p{{QString(), m_ckSn}};
    if (byClass) {
        sql += QStringLiteral(" and a.gc_sn=?2");
        // Parameters go by position: the class is ?2 and is appended only together with the
        // condition that uses it.
        p.append({QString(), m_tree->currentItem() ? m_tree->currentItem()->data(0, Qt::UserRole).toString() : QString()});
    }
    sql += QStringLiteral(" order by a.g_xspl desc");
    db::DataSet& q = DM().Q(byClass ? kClassList : kList);
    openQuerySql(q, sql, p);
    goodsGrid()->setDataSet(&q);
    // Applies the text already typed to the rows just loaded, so a change of tab or class keeps
    // the search.
    search();
}

// Narrows the rows already loaded, without a new query, by name, g_jm, code or gg_name. It works
// on the active tab only; the other one is filtered when loadGoods runs for it.
void TF_Spxs_Add2::search()
{
    ui::DataGrid* grid = goodsGrid();
    grid->setRowFilter(goodsSearchFilter(grid->dataSet(), m_search->text(),
                                         {QStringLiteral("g_name"), QStringLiteral("g_jm"), QStringLiteral("g_sn"),
                                          QStringLiteral("gg_name")}));
}

void TF_Spxs_Add2::openBasket() { spxs::openBasket(m_basket); }

// Guards the edit and delete handlers, which read fields of the basket's current record and need
// one to exist.
bool TF_Spxs_Add2::basketHasRows() const
{
    db::DataSet& b = DM().Q(kBasket);
    return b.active() && !b.isEmpty();
}

void TF_Spxs_Add2::btnAddClick()
{
    ui::DataGrid* grid = goodsGrid();
    db::DataSet* q = grid->dataSet();
    const QModelIndex current = grid->view()->currentIndex();
    if (!q || !q->active() || !current.isValid())
        return;
    // The view shows filtered rows, so its row number has to be mapped to the dataset row before
    // cells are read. With a filter hiding the first three rows, view row 0 can be dataset row 3.
    const int row = grid->sourceRow(current.row());
    selGSn = q->cellText(row, q->fieldIndex(QStringLiteral("g_sn")));
    dlgResult = q->cellText(row, q->fieldIndex(QStringLiteral("kc_sl")));
    editMode = QStringLiteral("spxs_add");
    ui::keptForm(F_Spxs_Sele2, this)->showModal();
    // The globals are emptied once the modal dialog returns, so this selection does not leak into
    // the next dialog that reads them.
    selGSn.clear();
    dlgResult.clear();
    editMode.clear();
    openBasket();
}

// Here row indexes the dataset directly, unlike the view row in btnAddClick. When csTmzdsc is off
// the argument is unused and btnAddClick takes the grid's current row.
void TF_Spxs_Add2::goodsDoubleClick(int row)
{
    if (!isParaTrue(csTmzdsc)) {
        btnAddClick();
        return;
    }
    db::DataSet* q = goodsGrid()->dataSet();
    if (!q || row < 0)
        return;
    const QString gSn = q->cellText(row, q->fieldIndex(QStringLiteral("g_sn")));
    // The quantity added is 1, so a stock of 0.5 already falls short. With csKc off that is
    // refused; with it on, the operator may go on into negative stock.
    if (q->cell(row, q->fieldIndex(QStringLiteral("kc_sl"))).toDouble() < 1) {
        if (!isParaTrue(csKc)) {
            ui::showMsg(QStringLiteral("库存数量小于出库数量，不能出库！"));
            return;
        }
        if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?")))
            return;
    }
    const double cost = getCbj(gSn, m_ckSn);
    // Price, amount and tax figures are 0 and the discount rate is 1, so the gift adds nothing to
    // the total. Unit cost and total cost share ?3 because the quantity is 1: a cost of 12.5 gives
    // 12.5 in both. The statement does not look for an earlier row of the same goods.
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,t_zp,ts_je,ts_tax,ts_taxdj,"
                           "ts_taxje,ts_lsj,ts_cbj,ts_zcb) values (?1,0,1,0,1,?2,'(赠品)',0,0,0,0,0,?3,?3)"),
            {{QString(), gSn}, {QString(), loginAName}, {QString(), cost}});
    openBasket();
}

void TF_Spxs_Add2::btnBasketModiClick()
{
    if (!basketHasRows())
        return;
    editMode = QStringLiteral("spxs_modi");
    selGSn = DM().Q(kBasket).fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Spxs_Sele2, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Spxs_Add2::btnBasketDelClick()
{
    if (!basketHasRows() || !ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deleting by id removes just the selected row, even if the same goods is in the basket twice.
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"),
            {{QString(), DM().Q(kBasket).fieldByName(QStringLiteral("id")).asInteger()}});
    openBasket();
}

void TF_Spxs_Add2::btnOKClick()
{
    spxs::basketToSlip();
    // Reads the basket again after the copy, because formCloseQuery hands this dataset to
    // settleUnsaved as the sign of unsaved rows.
    openBasket();
    accept();
}

bool TF_Spxs_Add2::formCloseQuery()
{
    // Saving goes through btnOKClick and discarding through clearTempSpxf. A false result stops
    // here, before the datasets that the still open window needs are released.
    if (!docwin::settleUnsaved(this, DM().Q(kBasket), [this] { btnOKClick(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen, QStringLiteral("所选商品还未保存，是否保存？")))
        return false;
    docwin::releaseData({m_goods, m_classGoods, m_basket},
                        {"Q_Dhxsd", "Q_Tempspxf", "Q_GCSpxs", "Q_Dhxssp", "Q_Zjsp"});
    return true;
}
