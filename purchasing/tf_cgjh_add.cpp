/*
 * Lets the operator choose goods for a purchase document in two steps: picks gather in a basket
 * table under the operator's name, and confirming moves them to the document's lines. Two tabs
 * share one search box and one pair of filters, and only the visible tab is queried. djKind
 * decides the target: "cgjhsh" means the document open in Q_Shdj, anything else the receipt window
 * F_Cgjh. Activation must fix the warehouse and supplier before the lists load. The line dialog
 * F_Cgjh_Sele receives its mode and goods code through the globals editMode and selGSn. OK and a
 * confirmed close both end in transfer() and then closeLists().
 */
#include "purchasing/tf_cgjh_add.h"
#include "foundation/docwin/window_parts.h"
#include "purchasing/purch_parts.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgjh_lines.h"
#include "purchasing/class_tree.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgjh_sele.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Cgjh_Add* F_Cgjh_Add = nullptr;

namespace {
// One dataset per tab, so loading one list leaves the other grid's rows alone. closeLists repeats
// these names as literals, so a rename has to be made there too.
const QString kAll = QStringLiteral("Q_GoodsJh");
const QString kClass = QStringLiteral("Q_Goods2");
const QString kDup = QStringLiteral("该商品已添加，需要重复添加吗？");

// Both lists use these columns, so each query in loadGoodsLists has to deliver the stock figure
// under the name kc_sl, whichever table it comes from.
QList<ui::ColumnSpec> goodsColumns()
{
    return {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count, false,
             QStringLiteral("合计：")},
            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
            {QStringLiteral("gg_name"), QStringLiteral("作者")},
            {QStringLiteral("color_name"), QStringLiteral("出版商")},
            {QStringLiteral("dw_name"), QStringLiteral("单位")},
            {QStringLiteral("g_pjjj"), QStringLiteral("参考进价"), QStringLiteral("0.00"), true, 0, {}, true},
            {QStringLiteral("kc_sl"), QStringLiteral("库存"), QStringLiteral("0.##"), true, 0, {}, true},
            {QStringLiteral("g_sptm"), QStringLiteral("条码")}};
}

using purch::button;
} // namespace

TF_Cgjh_Add::TF_Cgjh_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgjh_Add"));
    setWindowTitle(QStringLiteral("增加商品(采购进货)"));
    resize(960, 620);
    auto* root = new QVBoxLayout(this);

    // The guide's third step reads on into the button it names: "…请点 [添加新商品]".
    auto* btnAddNew = button(this, QStringLiteral("添加新商品"), "btnAddNew");
    auto* guide = new QGridLayout;
    const char* steps[][2] = {{"步骤一：", "请输入商品编号或名称查询商品,双击列表或按回车键可以选择商品"},
                              {"步骤二：", "可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选"},
                              {"步骤三：", "如果是新的商品项目,即商品名称不在列表中,请点"}};
    for (int i = 0; i < 3; ++i) {
        guide->addWidget(new QLabel(QString::fromUtf8(steps[i][0]), this), i, 0);
        auto* text = new QLabel(QString::fromUtf8(steps[i][1]), this);
        text->setObjectName(QStringLiteral("lStep%1").arg(i + 1));
        // The first two steps are plain text in the second column. The third needs a nested row so
        // that the button sits directly behind its sentence.
        if (i < 2) {
            guide->addWidget(text, i, 1);
            continue;
        }
        auto* last = new QHBoxLayout;
        last->addWidget(text);
        last->addWidget(btnAddNew);
        last->addStretch();
        guide->addLayout(last, i, 1);
    }
    guide->setColumnStretch(1, 1);
    root->addLayout(guide);

    auto* top = new QHBoxLayout;
    lblKey = new QLabel(QStringLiteral("输入商品编号或名称查询商品："), this);
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    chkCk = new QCheckBox(QStringLiteral("只显示所选仓库的商品信息"), this);
    chkGhs = new QCheckBox(QStringLiteral("只显示当前供货商的商品信息"), this);
    top->addWidget(lblKey);
    top->addWidget(tkey, 1);
    top->addWidget(chkCk);
    top->addWidget(chkGhs);
    root->addLayout(top);

    auto* split = new QSplitter(Qt::Horizontal, this);
    tree = new QTreeWidget(split);
    tree->setHeaderHidden(true);
    tabs = new QTabWidget(split);
    gridAll = new ui::DataGrid(tabs);
    gridAll->setColumns(goodsColumns());
    // Multiple selection is what makes the batch branch of btnAddClick reachable.
    gridAll->setMultiSelect(true);
    gridClass = new ui::DataGrid(tabs);
    gridClass->setColumns(goodsColumns());
    gridClass->setMultiSelect(true);
    // The tab order is relied on elsewhere: visibleList and loadGoodsLists take index 1 to be the
    // class list, and formActivate returns to index 0.
    tabs->addTab(gridAll, QStringLiteral("商品清单"));
    tabs->addTab(gridClass, QStringLiteral("商品列表"));
    split->setStretchFactor(1, 1);
    root->addWidget(split, 3);

    auto* mid = new QHBoxLayout;
    auto* btnAdd = button(this, QStringLiteral("加入所选商品(F8)"), "btnAdd");
    auto* btnModi = button(this, QStringLiteral("修改(F9)"), "btnModi");
    auto* btnDel = button(this, QStringLiteral("删除(Del)"), "btnDel");
    auto* btnDelAll = button(this, QStringLiteral("删除全部"), "btnDelAll");
    for (QPushButton* b : {btnAdd, btnModi, btnDel, btnDelAll})
        mid->addWidget(b);
    mid->addStretch();
    root->addLayout(mid);

    gridBasket = new ui::DataGrid(this);
    gridBasket->setObjectName(QStringLiteral("gridBasket"));
    // The fields come from the query in openBasket; g_sj is no table column but is calculated
    // there. The tax, discount and cost columns are shown or hidden by formActivate.
    gridBasket->setColumns(
        {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
         {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
         {QStringLiteral("gg_name"), QStringLiteral("作者")},
         {QStringLiteral("dw_name"), QStringLiteral("单位")},
         {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.00"), true, 0, ui::Summary::Sum, true},
         {QStringLiteral("ts_dj"), QStringLiteral("进价"), QStringLiteral("0.00"), true, 0, {}, true},
         {QStringLiteral("ts_dzl"), QStringLiteral("打折率"), QStringLiteral("0.####"), true, 0, {}, true},
         {QStringLiteral("g_sj"), QStringLiteral("折后价"), QStringLiteral("0.00"), true, 0, {}, true},
         {QStringLiteral("ts_tax"), QStringLiteral("税率"), QStringLiteral("0.##"), true, 0, {}, true},
         {QStringLiteral("ts_taxdj"), QStringLiteral("含税单价"), QStringLiteral("0.00"), true, 0, {}, true},
         {QStringLiteral("ts_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, ui::Summary::Sum, true}});
    root->addWidget(gridBasket, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* ok = button(this, QStringLiteral("确定(F5)"), "btnOK");
    auto* cancel = button(this, QStringLiteral("取消(Esc)"), "btnCancel");
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    // Connects a button to a member function through run(), as the other handlers here do. The
    // inner lambdas copy the member pointer, so the connections outlive this local helper.
    auto on = [this](QPushButton* b, void (TF_Cgjh_Add::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &TF_Cgjh_Add::btnAddClick);
    on(btnAddNew, &TF_Cgjh_Add::btnAddNewClick);
    on(btnModi, &TF_Cgjh_Add::btnModiClick);
    on(btnDel, &TF_Cgjh_Add::btnDelClick);
    on(btnDelAll, &TF_Cgjh_Add::btnDelAllClick);
    on(ok, &TF_Cgjh_Add::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkCk, &QCheckBox::toggled, this, [this] { run([this] { loadGoodsLists(); }); });
    connect(chkGhs, &QCheckBox::toggled, this, [this] { run([this] { loadGoodsLists(); }); });
    connect(tabs, &QTabWidget::currentChanged, this, [this] { run([this] { loadGoodsLists(); }); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { run([this] { loadGoodsLists(); }); });
    // With csHcj on, typing alone does not filter; the search waits for the scan box handler
    // below, and formActivate words the label to match.
    connect(tkey, &QLineEdit::textChanged, this, [this] {
        if (!isParaTrue(csHcj))
            tkeyChange();
    });
    // A scan that leaves one goods takes it, as Return on its row would.
    ui::setScanBox(tkey, [this] {
        // Filters first because, with csHcj on, the typed text has not been applied to the list
        // yet.
        tkeyChange();
        visibleList()->activateScannedRow(tkey->text(), docwin::kGoodsCodeFields);
    });
    for (ui::DataGrid* g : {gridAll, gridClass}) {
        // With csTmzdsc on, a picked row goes straight into the basket without the line dialog.
        // Otherwise btnAddClick takes over; it works from the grid's selection, not from this row,
        // so several selected rows are all added.
        const auto pickRow = [this, g](int row) {
            run([this, g, row] {
                if (isParaTrue(csTmzdsc)) {
                    // Forgets the answer from an earlier pick, so the duplicate question is asked
                    // afresh.
                    m_dup = Dup::None;
                    db::DataSet* ds = g->dataSet();
                    // Grid rows count from 0 and record numbers from 1, so row 0 is record 1.
                    ds->setRecNo(row + 1);
                    if (addDirect(ds->fieldByName(QStringLiteral("g_sn")).asString()))
                        openBasket();
                } else {
                    btnAddClick();
                }
            });
        };
        connect(g, &ui::DataGrid::rowDoubleClicked, this, pickRow);
        connect(g, &ui::DataGrid::rowActivated, this, pickRow);
    }
    connect(gridBasket, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    bindKey(Qt::Key_F8, [this] { btnAddClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDelClick(); });
}

// Resets the filters, settles which document is being filled, then loads the lists and starts with
// an empty basket.
void TF_Cgjh_Add::formActivate()
{
    // Without the blockers each reset below would fire loadGoodsLists, with the warehouse and
    // supplier of the previous use still in place. The blocked search box cannot clear the row
    // filters either, so that is done by hand.
    const QSignalBlocker b1(chkCk), b2(chkGhs), b3(tabs), b4(tree), b5(tkey);
    chkCk->setChecked(false);
    chkGhs->setChecked(false);
    tkey->clear();
    tkey->setFocus();
    gridAll->setRowFilter({});
    gridClass->setRowFilter({});
    lblKey->setText(isParaTrue(csHcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                      : QStringLiteral("输入商品编号或名称查询商品："));
    dlgResult = QStringLiteral("1");
    // Warehouse and supplier feed the two check box filters. For "cgjhsh" they come from the
    // current Q_Shdj record and are empty when there is none; otherwise from the receipt window
    // and selGhsSn.
    if (djKind == QLatin1String("cgjhsh")) {
        db::DataSet& d = DM().Q(QStringLiteral("Q_Shdj"));
        const bool ok = d.active() && !d.isEmpty();
        m_ckSn = ok ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
        m_ghsSn = ok ? d.fieldByName(QStringLiteral("ghs_sn")).asString() : QString();
    } else {
        m_ckSn = F_Cgjh ? F_Cgjh->warehouseSn() : QString();
        m_ghsSn = selGhsSn;
    }
    openTree();
    tabs->setCurrentIndex(0);
    loadGoodsLists();
    clearTempSpxf();
    openBasket();

    // The button is not kept as a field, so it is found by object name; the name here must stay
    // the same as the one given in the constructor.
    findChild<QPushButton*>(QStringLiteral("btnAddNew"))->setVisible(checkQx(qx::qtcz, 1));
    for (ui::DataGrid* g : {gridAll, gridClass})
        g->setColumnVisible(QStringLiteral("g_pjjj"), qxShowCbj);
    gridBasket->setColumnVisible(QStringLiteral("ts_dj"), qxShowCbj);
    gridBasket->setColumnVisible(QStringLiteral("ts_zje"), qxShowCbj);
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    gridBasket->setColumnVisible(QStringLiteral("ts_tax"), hs);
    gridBasket->setColumnVisible(QStringLiteral("ts_taxdj"), hs);
    const bool zk = isParaTrue(csJhzk);
    gridBasket->setColumnVisible(QStringLiteral("ts_dzl"), zk);
    gridBasket->setColumnVisible(QStringLiteral("g_sj"), zk);
}

void TF_Cgjh_Add::openTree() { openGoodsClassTree(*tree); }

// Builds the query for the visible tab only. The other tab keeps its old rows until it is
// selected, when currentChanged brings control back here.
void TF_Cgjh_Add::loadGoodsLists()
{
    const bool ck = chkCk->isChecked(), ghs = chkGhs->isChecked();
    // Records the active filter: "2" for warehouse, "3" for supplier, "1" for neither. With both
    // boxes ticked it is "2", because the warehouse is tested first.
    dlgResult = ck ? QStringLiteral("2") : ghs ? QStringLiteral("3") : QStringLiteral("1");
    const bool byClass = tabs->currentIndex() == 1;
    Params params;
    // Stores a value and returns the placeholder for its position, so text and parameters agree
    // whichever clauses are used and in whichever order the calls are evaluated. On the class tab
    // the class code is ?3 with both boxes ticked, ?2 with one and ?1 with none.
    auto bind = [&params](const QString& v) {
        params.append(db::Param(QString(), v));
        return QStringLiteral("?%1").arg(params.size());
    };
    QString sql;
    // The supplier filter means goods already bought from that supplier, found through purchase
    // lines whose header has j_status 1. That join gives one row per past line, so goods bought
    // three times would appear three times without distinct. With the warehouse box ticked too,
    // only purchases into that warehouse count, and stock is that warehouse's own figure.
    if (ck && ghs)
        sql = QStringLiteral("select distinct a.*,b.kc_sl from jxc_goods a,jxc_kcsp b,jxc_jhsp c,jxc_jhd d where "
                             "a.g_sn=b.g_sn and a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn=c.g_sn and c.j_sn=d.j_sn and "
                             "b.ck_sn=d.ck_sn and d.j_status=1 and b.ck_sn=") +
              bind(m_ckSn) + QStringLiteral(" and d.ghs_sn=") + bind(m_ghsSn);
    else if (ghs)
        sql = QStringLiteral("select distinct a.*,a.g_kc as kc_sl from jxc_goods a,jxc_jhsp c,jxc_jhd d where a.g_jy=0 "
                             "and a.g_sn<>'00000000' and a.g_sn=c.g_sn and c.j_sn=d.j_sn and d.j_status=1 and d.ghs_sn=") +
              bind(m_ghsSn);
    else if (ck)
        sql = QStringLiteral("select a.*,b.kc_sl from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and a.g_jy=0 and "
                             "a.g_sn<>'00000000' and b.ck_sn=") +
              bind(m_ckSn);
    else
        sql = QStringLiteral("select a.*,a.g_kc as kc_sl from jxc_goods a where a.g_jy=0 and a.g_sn<>'00000000'");
    // The class is compared for equality, so goods filed under a child class do not show when its
    // parent is selected.
    if (byClass) {
        QTreeWidgetItem* it = tree->currentItem();
        sql += QStringLiteral(" and a.gc_sn=") + bind(it ? it->data(0, Qt::UserRole).toString() : QString());
    }
    // Most purchased first.
    sql += QStringLiteral(" order by a.g_cgpl desc");
    db::DataSet& q = DM().Q(byClass ? kClass : kAll);
    q.close();
    q.setSql(sql);
    // The number of parameters changes with the filters, so those of the previous run must go
    // before the new ones are added.
    q.clearParams();
    for (const auto& p : params)
        q.addParam(p.second);
    q.open();
    ui::DataGrid* g = byClass ? gridClass : gridAll;
    g->setDataSet(&q);
    g->refresh();
    // Applies the text still in the search box to the fresh rows.
    tkeyChange();
}

ui::DataGrid* TF_Cgjh_Add::visibleList() const { return tabs->currentIndex() == 1 ? gridClass : gridAll; }

// Narrows the loaded rows without a new query. A row stays when any of the six fields contains the
// key, ignoring case: " ab1 " becomes "AB1" and matches the code "xab12". An empty key, or a grid
// with no dataset yet, shows everything.
void TF_Cgjh_Add::tkeyChange()
{
    const QString key = tkey->text().trimmed().toUpper();
    ui::DataGrid* g = visibleList();
    db::DataSet* q = g->dataSet();
    if (key.isEmpty() || !q) {
        g->setRowFilter({});
        return;
    }
    // The grid keeps this filter after the call returns, so the key is captured by value. A field
    // absent from the query is skipped.
    g->setRowFilter([q, key](int row) {
        for (const char* f : {"g_name", "g_jm", "g_sn", "g_sptm", "gg_name", "color_name"}) {
            const int c = q->fieldIndex(QLatin1String(f));
            if (c >= 0 && q->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

// Reloads the basket grid from the table, so it has to follow each direct insert or delete. Only
// this operator's rows with a positive ts_dzl are listed, newest first. The discounted price is
// worked out in the query: 20.00 at a rate of 0.85 gives 17.00.
void TF_Cgjh_Add::openBasket()
{
    db::DataSet& q = DM().Q(kBasketQuery);
    q.close();
    q.setSql(QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.*,a.ts_dj*a.ts_dzl as g_sj from "
                            "jxc_tempspxf a,jxc_goods b where a.g_sn=b.g_sn and a.ts_dzl>0 and a.a_name=?1 "
                            "order by a.id desc"));
    q.clearParams();
    q.addParam(loginAName);
    q.open();
    gridBasket->setDataSet(&q);
    gridBasket->refresh();
}

// The number whose lines are checked for duplicates; it is empty when there is no current record
// or no receipt window.
QString TF_Cgjh_Add::targetNumber() const
{
    if (djKind == QLatin1String("cgjhsh")) {
        db::DataSet& d = DM().Q(QStringLiteral("Q_Shdj"));
        return d.active() && !d.isEmpty() ? d.fieldByName(QStringLiteral("j_sn")).asString() : QString();
    }
    return F_Cgjh ? F_Cgjh->number() : QString();
}

// Looks in the operator's basket first and then in the lines already on the target document, so
// goods transferred earlier count as duplicates too. The second query runs only when the first
// finds nothing.
bool TF_Cgjh_Add::alreadyPicked(const QString& gSn) const
{
    return !getSqlValue(QStringLiteral("select id from jxc_tempspxf where a_name=?1 and g_sn=?2"),
                        {{QString(), loginAName}, {QString(), gSn}})
                .isEmpty() ||
           !getSqlValue(QStringLiteral("select id from jxc_jhsp where j_sn=?1 and g_sn=?2"),
                        {{QString(), targetNumber()}, {QString(), gSn}})
                .isEmpty();
}

// Adds goods at the default purchase price and returns whether a row was inserted. The duplicate
// question comes once per batch: with A new and B and C already picked, A goes in silently, B
// asks, and Yes adds B and C while No skips both. New goods are still added after a No. Callers
// reset m_dup beforehand and reopen the basket afterwards.
bool TF_Cgjh_Add::addDirect(const QString& gSn)
{
    if (m_dup != Dup::AddAll && alreadyPicked(gSn)) {
        if (m_dup == Dup::SkipAll)
            return false;
        if (!ui::askYesNo(kDup)) {
            m_dup = Dup::SkipAll;
            return false;
        }
        m_dup = Dup::AddAll;
    }
    insertBasketRow(gSn, JhLine::of(defaultPurchasePrice(gSn), 1));
    return true;
}

void TF_Cgjh_Add::btnAddClick()
{
    m_dup = Dup::None;
    ui::DataGrid* g = visibleList();
    db::DataSet* q = g->dataSet();
    if (!q || g->visibleRowCount() == 0)
        return;
    const QList<int> rows = g->selectedRows();
    // Several rows are added directly with default values, and the basket is reloaded once after
    // the loop. A single row goes through the line dialog instead.
    if (rows.size() > 1) {
        for (int row : rows)
            addDirect(q->cellText(row, q->fieldIndex(QStringLiteral("g_sn"))));
        openBasket();
        return;
    }
    // With nothing selected, the dataset's current record is taken.
    const QString gSn = rows.isEmpty() ? q->fieldByName(QStringLiteral("g_sn")).asString()
                                       : q->cellText(rows.first(), q->fieldIndex(QStringLiteral("g_sn")));
    if (alreadyPicked(gSn) && !ui::askYesNo(kDup))
        return;
    // The line dialog reads its mode and goods code from these globals; clearing them afterwards
    // keeps them from leaking into the next window that looks at them.
    editMode = QStringLiteral("cgjh_add");
    selGSn = gSn;
    ui::keptForm(F_Cgjh_Sele, this)->showModal();
    selGSn.clear();
    editMode.clear();
}

void TF_Cgjh_Add::btnAddNewClick()
{
    // Emptied first, so that a value found after the goods window returns can only be one set in
    // the meantime; if it is still empty, nothing further happens.
    selGSn.clear();
    ui::openWindow(QStringLiteral("TF_Spxxgl_Add"));
    if (!selGSn.isEmpty()) {
        editMode = QStringLiteral("cgjh_add");
        ui::keptForm(F_Cgjh_Sele, this)->showModal();
        editMode.clear();
        selGSn.clear();
        // New goods may belong in either list or bring a new class, so the tree is rebuilt before
        // the visible list is queried.
        openTree();
        loadGoodsLists();
    }
}

void TF_Cgjh_Add::btnModiClick()
{
    db::DataSet& q = DM().Q(kBasketQuery);
    if (!q.active() || q.isEmpty())
        return;
    editMode = QStringLiteral("cgjh_modi");
    selGSn = q.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Cgjh_Sele, this)->showModal();
    selGSn.clear();
    editMode.clear();
}

void TF_Cgjh_Add::btnDelClick()
{
    db::DataSet& q = DM().Q(kBasketQuery);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    // Deletes by row id, so when the same goods were added twice only the selected row goes.
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"),
            {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openBasket();
}

void TF_Cgjh_Add::btnDelAllClick()
{
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

// Moves the basket into the target document and refreshes the window showing it, then empties the
// basket. Reopening the basket afterwards matters because formCloseQuery hands that dataset to
// settleUnsaved.
void TF_Cgjh_Add::transfer()
{
    if (djKind == QLatin1String("cgjhsh")) {
        const QString jSn = targetNumber();
        if (!jSn.isEmpty())
            moveBasketToJhsp(jSn);
        // Q_Shsp is requeried only if it is already open; it is not opened from here.
        db::DataSet& lines = DM().Q(QStringLiteral("Q_Shsp"));
        if (lines.active())
            lines.requery();
    } else if (F_Cgjh) {
        // Must come before number() is read, because it may replace the number when another
        // operator holds drafts under it. Reading the number earlier would file the lines under
        // the old one.
        F_Cgjh->ensureOwnNumber();
        moveBasketToJhsp(F_Cgjh->number());
        F_Cgjh->reopenLines();
        F_Cgjh->updateBottomJe();
        F_Cgjh->comUser->setFocus();
        F_Cgjh->showLineButtons(true);
    }
    clearTempSpxf();
    openBasket();
}

// Releases the list and basket queries. The next formActivate rebuilds the tree and reopens the
// lists.
void TF_Cgjh_Add::closeLists()
{
    docwin::releaseData({gridAll, gridClass, gridBasket}, {"Q_GoodsJh", "Q_Goods2", "Q_Tempspxf", "Q_Zjjh"},
                        docwin::Grids::KeepBound);
    tree->clear();
    dlgResult.clear();
}

void TF_Cgjh_Add::btnOKClick()
{
    // Transfer comes first because it reopens the basket query, which closeLists then releases.
    transfer();
    closeLists();
    accept();
}

bool TF_Cgjh_Add::formCloseQuery()
{
    // The two callbacks are the ways to settle a basket that still holds goods: transfer() moves
    // them to the document, clearTempSpxf() drops them. On false the window stays open, so the
    // lists must not be released yet.
    if (!docwin::settleUnsaved(this, DM().Q(kBasketQuery), [this] { transfer(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen))
        return false;
    closeLists();
    return true;
}
