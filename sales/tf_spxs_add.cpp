/*
 * Runs the goods picker of a sales slip, from the stock query to the hand-over of the picked rows.
 * On activation it fixes the slip's warehouse and customer, builds the class tree and starts with
 * a cleared basket. loadGoods queries for the active tab and search lays the typed filter over the
 * result, so every reload ends in search. A pick goes either through the F_Spxs_Sele dialog, which
 * gets its orders through the globals editMode and selGSn, or straight into the basket table
 * through addGoods. Changes are written to the database first and openBasket then reads them back.
 * Closing first settles a basket that was not confirmed, then releases the datasets.
 */
#include "sales/tf_spxs_add.h"
#include "foundation/docwin/window_parts.h"
#include "sales/sales_parts.h"
#include "sales/spxs_slip.h"
#include "sales/spxs_price.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Spxs_Add* F_Spxs_Add = nullptr;

namespace {
// Dataset of the whole-list tab. The class tab uses Q_Goods2, so each grid keeps its own rows when
// the user changes tabs.
const QString kGoods = QStringLiteral("Q_GoodsXs");
using salesparts::kBasket;
} // namespace

TF_Spxs_Add::TF_Spxs_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxs_Add"));
    setWindowTitle(QStringLiteral("增加商品(商品销售)"));
    resize(900, 600);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_searchLabel = new QLabel(this);
    top->addWidget(m_searchLabel);
    m_search = new QLineEdit(this);
    ui::installCharFilter(m_search);
    top->addWidget(m_search, 1);
    m_khOnly = new QCheckBox(QStringLiteral("只显示当前客户的商品信息"), this);
    top->addWidget(m_khOnly);
    auto* add = new QPushButton(QStringLiteral("加入所选商品"), this);
    // Push buttons in a QDialog are auto-default, so Return in the search box could press this one
    // as well as run the search.
    add->setAutoDefault(false);
    top->addWidget(add);
    root->addLayout(top);

    using ui::Summary;
    // kc_sl is the alias that both forms of the query in loadGoods give to the stock figure, so
    // one column list serves both.
    const QList<ui::ColumnSpec> goodsCols = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count, false, QStringLiteral("商品数：")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("g_sj"), QStringLiteral("预设售价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.####"), true, 0, Summary::None, true}};
    const QList<ui::ColumnSpec> basketCols = {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ts_dzl"), QStringLiteral("打折率"), QStringLiteral("0.####"), true, 0, Summary::None, true},
        {QStringLiteral("g_sj"), QStringLiteral("折后价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ts_taxdj"), QStringLiteral("含税单价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::Sum, true},
        {QStringLiteral("ts_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}};
    const spxs::PickerBody body = spxs::buildPickerBody(this, root, goodsCols, basketCols, true);
    m_tabs = body.tabs;
    m_goods = body.goods;
    m_tree = body.tree;
    m_classGoods = body.classGoods;
    m_basket = body.basket;
    // Multiple selection is what lets btnAddClick receive several rows and take the path without
    // the dialog.
    m_goods->setMultiSelect(true);
    m_classGoods->setMultiSelect(true);
    connect(add, &QPushButton::clicked, this, [this] { run([this] { btnAddClick(); }); });
    connect(body.ok, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(body.cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(body.modi, &QPushButton::clicked, this, [this] { run([this] { btnBasketModiClick(); }); });
    connect(body.del, &QPushButton::clicked, this, [this] { run([this] { btnBasketDelClick(); }); });
    connect(body.delAll, &QPushButton::clicked, this, [this] { run([this] { btnBasketDelAllClick(); }); });
    connect(m_basket, &ui::DataGrid::rowDoubleClicked, this, [this](int) { run([this] { btnBasketModiClick(); }); });
    // clicked, unlike toggled, is not emitted by setChecked, so the reset in formActivate does not
    // start a load of its own.
    connect(m_khOnly, &QCheckBox::clicked, this, [this] { run([this] { loadGoods(); }); });
    // With csHcj on, typing alone does not filter; the search waits for the scan box handler
    // below. textEdited is not emitted by clear(), so formActivate can empty the box without
    // searching the previous rows.
    connect(m_search, &QLineEdit::textEdited, this, [this] {
        if (!isParaTrue(csHcj))
            search();
    });
    // A scan that leaves one goods takes it, as Return on its row would.
    ui::setScanBox(m_search, [this] {
        // The filter must be in place first, because the row to activate is looked for among the
        // rows it leaves.
        search();
        goodsGrid()->activateScannedRow(m_search->text(), docwin::kGoodsCodeFields);
    });
    // With csTmzdsc on, the activated row goes into the basket at quantity 1 without the dialog.
    // Otherwise btnAddClick decides from the grid's selection, not from this row number, so
    // several selected rows are all added.
    const auto pickRow = [this](int row) {
        run([this, row] {
            if (isParaTrue(csTmzdsc))
                addGoods({row});
            else
                btnAddClick();
        });
    };
    for (ui::DataGrid* g : {m_goods, m_classGoods}) {
        connect(g, &ui::DataGrid::rowDoubleClicked, this, pickRow);
        connect(g, &ui::DataGrid::rowActivated, this, pickRow);
    }
    // currentChanged also fires when code changes the tab, which is why formActivate blocks the
    // signals while it returns to the first tab.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { run([this] { loadGoods(); }); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { run([this] { loadGoods(); }); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_F9, [this] { btnBasketModiClick(); });
    bindKey(Qt::Key_Delete, [this] { btnBasketDelClick(); });
}

ui::DataGrid* TF_Spxs_Add::goodsGrid() const { return m_tabs->currentIndex() == 1 ? m_classGoods : m_goods; }

void loadGoodsClassTree(QTreeWidget* tree, db::DataSet& q)
{
    tree->clear();
    // Two passes, because a class may be read before its parent. With rows (cid 3, pid 1) and then
    // (cid 1, pid 0), item 3 waits in pending until 1 is in the hash, then goes under it; pid 0
    // finds no entry, so item 1 becomes top level.
    QHash<QString, QTreeWidgetItem*> byCid;
    QList<std::pair<QString, QTreeWidgetItem*>> pending;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem({q.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, Qt::UserRole, q.fieldByName(QStringLiteral("gc_sn")).asString());
        byCid.insert(q.fieldByName(QStringLiteral("gc_cid")).asString(), item);
        pending.append({q.fieldByName(QStringLiteral("gc_pid")).asString(), item});
    }
    for (const auto& [pid, item] : pending) {
        QTreeWidgetItem* parent = byCid.value(pid);
        // A class whose parent code is unknown, or which names itself as parent, goes to the top
        // level and so stays visible in the tree.
        if (parent && parent != item)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    tree->expandAll();
    // The first class without children.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0) {
            // The iterator walks the tree from top to bottom, so this is the uppermost leaf.
            // loadGoods reads the current item for the class tab, so that tab has a class to show
            // before any click.
            tree->setCurrentItem(*it);
            break;
        }
}

void TF_Spxs_Add::openClassTree()
{
    db::DataSet& q = DM().Q(QStringLiteral("Q_GCSpxs"));
    openQuerySql(q, QStringLiteral("select * from jxc_goodsclass order by id"));
    loadGoodsClassTree(m_tree, q);
}

// Resets the window for each opening. The warehouse and customer must be read before loadGoods,
// which binds them in its query, and the basket must be cleared before openBasket shows it.
void TF_Spxs_Add::formActivate()
{
    m_search->clear();
    m_search->setFocus();
    m_goods->setRowFilter(nullptr);
    m_classGoods->setRowFilter(nullptr);
    m_searchLabel->setText(isParaTrue(csHcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                             : QStringLiteral("输入商品编号或名称查询商品："));
    m_stockAnswer.clear();
    m_ckSn = spxs::slipWarehouse();
    m_khSn = spxs::slipCustomer();
    openClassTree();
    m_khOnly->setChecked(false);
    // Without the block, returning from the class tab would run loadGoods through currentChanged
    // and then again just below.
    m_tabs->blockSignals(true);
    m_tabs->setCurrentIndex(0);
    m_tabs->blockSignals(false);
    loadGoods();
    clearTempSpxf();
    openBasket();
    m_basket->setColumnVisible(QStringLiteral("ts_taxdj"), isParaTrue(csHs) && qxShowSj);
    m_goods->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
    m_classGoods->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
    for (const char* f : {"ts_dj", "ts_dzl", "g_sj", "ts_zje"})
        m_basket->setColumnVisible(QString::fromLatin1(f), qxShowSj);
    // Must follow the loop above, because it narrows two of the same columns. With qxShowSj on and
    // csJhzk off, the first loop shows all four and this one hides ts_dzl and g_sj again, leaving
    // ts_dj and ts_zje.
    for (const char* f : {"ts_dzl", "g_sj"})
        m_basket->setColumnVisible(QString::fromLatin1(f), qxShowSj && isParaTrue(csJhzk));
}

// csKc decides which goods are offered. When on, all goods appear with g_kc as their stock, even
// at zero or below; when off, just those with stock above zero in the slip's warehouse. addGoods
// follows the same switch when stock is short.
void TF_Spxs_Add::loadGoods()
{
    const bool kc = isParaTrue(csKc);
    QString sql = kc ? QStringLiteral("select a.*,a.g_kc as kc_sl from jxc_goods a where 1=1")
                     : QStringLiteral("select a.*,b.kc_sl from jxc_goods a join jxc_kcsp b on a.g_sn=b.g_sn "
                                      "where b.ck_sn=:ck and b.kc_sl>0");
    // coalesce makes a null g_jy count as 0, so such goods stay in the list.
    sql += QStringLiteral(" and a.g_sn<>'00000000' and coalesce(a.g_jy,0)=0");
    Params p;
    if (!kc)
        p.append({QStringLiteral(":ck"), m_ckSn});
    if (m_khOnly->isChecked()) {
        // Limits the list to goods found on this customer's slips with ls_status 1. With csKc off,
        // those slips must also come from the same warehouse; :ck is then already bound for the
        // outer query. With csKc on it is not bound, so the subquery must not mention it.
        sql += QStringLiteral(" and a.g_sn in (select s.g_sn from jxc_lsxssp s join jxc_lsxsd d on s.gl_djh=d.gl_djh "
                              "where d.ls_status=1 and d.kh_sn=:kh");
        sql += kc ? QStringLiteral(")") : QStringLiteral(" and d.ck_sn=:ck)");
        p.append({QStringLiteral(":kh"), m_khSn});
    }
    const bool byClass = m_tabs->currentIndex() == 1;
    if (byClass) {
        sql += QStringLiteral(" and a.gc_sn=:gc");
        p.append({QStringLiteral(":gc"), m_tree->currentItem() ? m_tree->currentItem()->data(0, Qt::UserRole).toString()
                                                               : QString()});
    }
    sql += QStringLiteral(" order by a.g_xspl desc");
    db::DataSet& q = DM().Q(byClass ? QStringLiteral("Q_Goods2") : kGoods);
    openQuerySql(q, sql, p);
    goodsGrid()->setDataSet(&q);
    // The filter holds a dataset pointer and column indexes taken from the earlier query, so it is
    // rebuilt for the rows just opened.
    search();
}

// Filters the loaded rows in memory, without a new query. Both sides are upper-cased and compared
// by substring, so "ab" finds "xAb1" in any of the six columns; an empty or blank key shows every
// row.
void TF_Spxs_Add::search()
{
    const QString key = m_search->text().trimmed().toUpper();
    ui::DataGrid* grid = goodsGrid();
    if (key.isEmpty()) {
        grid->setRowFilter(nullptr);
        return;
    }
    db::DataSet* q = grid->dataSet();
    if (!q)
        return;
    QList<int> cols;
    for (const char* f : {"g_name", "g_jm", "g_sn", "g_sptm", "gg_name", "color_name"})
        cols.append(q->fieldIndex(QString::fromLatin1(f)));
    // The grid keeps this function after search returns, so the columns and key are captured by
    // value. The dataset is held by pointer, so the filter has to be removed before the data is
    // released, as formCloseQuery does.
    grid->setRowFilter([q, cols, key](int row) {
        for (int c : cols)
            if (c >= 0 && q->cellText(row, c).toUpper().contains(key))
                return true;
        return false;
    });
}

void TF_Spxs_Add::openBasket() { spxs::openBasket(m_basket); }

// Looks in two places: this operator's basket, and the lines already stored under the slip number.
// The second query runs only when the first finds nothing.
bool TF_Spxs_Add::alreadyPicked(const QString& gSn) const
{
    return !getSqlValue(QStringLiteral("select id from jxc_tempspxf where a_name=?1 and g_sn=?2 limit 1"),
                        {{QString(), loginAName}, {QString(), gSn}})
                .isEmpty() ||
           !getSqlValue(QStringLiteral("select id from jxc_lsxssp where gl_djh=?1 and g_sn=?2 limit 1"),
                        {{QString(), spxs::slipNumber()}, {QString(), gSn}})
                .isEmpty();
}

void TF_Spxs_Add::btnAddClick()
{
    const QList<int> rows = goodsGrid()->selectedRows();
    if (rows.size() >= 2) {
        addGoods(rows);
        return;
    }
    if (rows.isEmpty())
        return;
    m_dupAnswer.clear();
    m_stockAnswer.clear();
    db::DataSet* q = goodsGrid()->dataSet();
    // selGSn tells the dialog which goods to work on and editMode what to do with it. Both are set
    // before showModal and cleared afterwards, also on refusal, so that no later dialog picks up
    // old values.
    selGSn = q->cellText(rows.first(), q->fieldIndex(QStringLiteral("g_sn")));
    if (alreadyPicked(selGSn) && !ui::askYesNo(QStringLiteral("该商品已添加，需要重复添加吗？"))) {
        selGSn.clear();
        return;
    }
    editMode = QStringLiteral("spxs_add");
    ui::keptForm(F_Spxs_Sele)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Spxs_Add::addGoods(const QList<int>& rows)
{
    // Each answer has three states: empty means not asked yet, "1" skip such goods, "2" add them.
    // Take rows A and C already picked and B new: yes at A adds all three and does not ask again
    // at C; no at A skips A and C but still adds B.
    m_dupAnswer.clear();
    m_stockAnswer.clear();
    db::DataSet* q = goodsGrid()->dataSet();
    const int cSn = q->fieldIndex(QStringLiteral("g_sn")), cKc = q->fieldIndex(QStringLiteral("kc_sl"));
    const int cLsj = q->fieldIndex(QStringLiteral("g_lsj"));
    for (int row : rows) {
        const QString gSn = q->cellText(row, cSn);
        if (m_dupAnswer != QLatin1String("2") && alreadyPicked(gSn)) {
            if (m_dupAnswer == QLatin1String("1"))
                continue;
            if (!ui::askYesNo(QStringLiteral("该商品已添加，需要重复添加吗？"))) {
                m_dupAnswer = QStringLiteral("1");
                continue;
            }
            m_dupAnswer = QStringLiteral("2");
        }
        // The limit is 1 because each row is inserted with quantity 1; a stock of 0.5 is already
        // too little.
        if (q->cell(row, cKc).toDouble() < 1) {
            if (m_stockAnswer == QLatin1String("1"))
                continue;
            if (m_stockAnswer.isEmpty()) {
                // With csKc off there is no choice: the message appears once and the remaining
                // short goods are skipped silently. "2" can therefore be reached only with csKc
                // on, after a yes.
                if (!isParaTrue(csKc)) {
                    ui::showMsg(QStringLiteral("库存数量小于销售数量，不能销售！"));
                    m_stockAnswer = QStringLiteral("1");
                    continue;
                }
                if (!ui::askYesNo(QStringLiteral("库存数量小于销售数量，销售后将产生负库存，继续销售吗?"))) {
                    m_stockAnswer = QStringLiteral("1");
                    continue;
                }
            }
            m_stockAnswer = QStringLiteral("2");
        }
        const double price = proposedSalePrice(m_khSn, gSn);
        const double cost = getCbj(gSn, m_ckSn);
        // At quantity 1 and rate 1, the unit price is also the amount, so ?2 fills four columns. A
        // price of 25 and a cost of 18 give ts_dj, ts_zje, ts_je and ts_taxdj 25, ts_tax and
        // ts_taxje 0, and ts_cbj and ts_zcb 18.
        execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name,t_zp,ts_je,ts_tax,"
                               "ts_taxdj,ts_taxje,ts_lsj,ts_cbj,ts_zcb) values (?1,?2,1,?2,1,?3,'',?2,0,?2,0,?4,?5,?5)"),
                {{QString(), gSn}, {QString(), price}, {QString(), loginAName},
                 {QString(), q->cell(row, cLsj).toDouble()}, {QString(), cost}});
    }
    openBasket();
    selGSn.clear();
}

// Works on the basket dataset's current record. The mode "spxs_modi" is what tells the dialog this
// is a change and not a new pick.
void TF_Spxs_Add::btnBasketModiClick()
{
    db::DataSet& b = DM().Q(kBasket);
    if (!b.active() || b.isEmpty())
        return;
    editMode = QStringLiteral("spxs_modi");
    selGSn = b.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Spxs_Sele)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Spxs_Add::btnBasketDelClick()
{
    db::DataSet& b = DM().Q(kBasket);
    if (!b.active() || b.isEmpty() || !ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deletes by id and not by g_sn, since the same goods may stand in the basket more than once
    // after a confirmed repeat.
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {{QString(), b.fieldByName(QStringLiteral("id")).asInteger()}});
    openBasket();
}

void TF_Spxs_Add::btnBasketDelAllClick()
{
    db::DataSet& b = DM().Q(kBasket);
    if (!b.active() || b.isEmpty() || !ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

void TF_Spxs_Add::btnOKClick()
{
    spxs::basketToSlip();
    // Rereads the table as basketToSlip left it; formCloseQuery hands this same dataset to
    // settleUnsaved.
    openBasket();
    accept();
}

// Passes btnOKClick as the way to save and clearTempSpxf as the way to discard. When settleUnsaved
// returns false the window stays open and its datasets must remain loaded, so the release comes
// after that check.
bool TF_Spxs_Add::formCloseQuery()
{
    m_goods->setRowFilter(nullptr);
    m_classGoods->setRowFilter(nullptr);
    if (!docwin::settleUnsaved(this, DM().Q(kBasket), [this] { btnOKClick(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen, QStringLiteral("所选商品还未保存，是否保存？")))
        return false;
    docwin::releaseData({m_goods, m_classGoods, m_basket},
                        {"Q_GoodsXs", "Q_Tempspxf", "Q_GCSpxs", "Q_Goods2", "Q_Zjsp"});
    return true;
}
