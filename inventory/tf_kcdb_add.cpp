#include "inventory/tf_kcdb_add.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_kcdb.h"
#include "inventory/tf_kcdb_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Kcdb_Add* F_Kcdb_Add = nullptr;

namespace {

db::Param p(const QVariant& v) { return {QString(), v}; }
db::DataSet& q(const char* name) { return DM().Q(QString::fromLatin1(name)); }

QList<ui::ColumnSpec> goodsColumns()
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false, QStringLiteral("商品数")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("g_jm"), QStringLiteral("简码")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("kc_sl"), QStringLiteral("库存量"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
        {QStringLiteral("kc_cbj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("g_sj"), QStringLiteral("售价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
    };
}

const QString kGoodsSql = QStringLiteral(
    "select a.*,b.kc_sl,b.kc_cbj,b.ck_sn from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn=?1 "
    "and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000'");

ui::DataGrid* makeGrid(QWidget* parent, const QList<ui::ColumnSpec>& cols)
{
    return kcdbui::makeGrid(parent, QString(), cols);
}

} // namespace

TF_Kcdb_Add::TF_Kcdb_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kcdb_Add"));
    setWindowTitle(QStringLiteral("增加商品(库存调拨)"));
    resize(980, 620);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_searchLabel = new QLabel(this);
    top->addWidget(m_searchLabel);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("tSearch"));
    ui::installCharFilter(m_search);
    top->addWidget(m_search, 1);
    auto* btnAddSel = new QPushButton(QStringLiteral("加入所选商品"), this);
    top->addWidget(btnAddSel);
    root->addLayout(top);

    m_tabs = new QTabWidget(this);
    m_goods1 = makeGrid(m_tabs, goodsColumns());
    m_goods1->setMultiSelect(true);
    m_tabs->addTab(m_goods1, QStringLiteral("商品清单"));
    auto* split = new QSplitter(m_tabs);
    m_tree = new QTreeWidget(split);
    m_tree->setHeaderHidden(true);
    m_goods2 = makeGrid(split, goodsColumns());
    m_goods2->setMultiSelect(true);
    split->setStretchFactor(1, 3);
    m_tabs->addTab(split, QStringLiteral("商品列表"));
    root->addWidget(m_tabs, 3);

    auto* basketBar = new QHBoxLayout;
    basketBar->addWidget(new QLabel(QStringLiteral("已选商品："), this));
    basketBar->addStretch();
    auto* btnModi = new QPushButton(QStringLiteral("修改(F9)"), this);
    auto* btnDele = new QPushButton(QStringLiteral("删除(Del)"), this);
    auto* btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("取消(Esc)"), this);
    for (auto* b : {btnModi, btnDele, btnOK, btnExit})
        basketBar->addWidget(b);
    root->addLayout(basketBar);
    m_basket = makeGrid(this, {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false, QStringLiteral("商品数:")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
        {QStringLiteral("ts_dj"), QStringLiteral("单价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("ts_dzl"), QStringLiteral("售价"), QStringLiteral("0.00"), true, 0, ui::Summary::None, true},
        {QStringLiteral("ts_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, ui::Summary::Sum, true},
    });
    root->addWidget(m_basket, 2);

    for (auto* g : {m_goods1, m_goods2}) {
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->view(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
            QMenu menu;
            menu.addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { run([this] { btnAddSelectedClick(); }); });
            menu.exec(g->view()->viewport()->mapToGlobal(pos));
        });
    }
    m_basket->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_basket->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu;
        menu.addAction(QStringLiteral("修改(&X)"), this, [this] { run([this] { btnModiClick(); }); });
        menu.addAction(QStringLiteral("删除(&Y)"), this, [this] { run([this] { btnDeleClick(); }); });
        menu.addAction(QStringLiteral("删除全部(&Z)"), this, [this] { run([this] { btnDeleAllClick(); }); });
        menu.exec(m_basket->view()->viewport()->mapToGlobal(pos));
    });
    connect(m_basket, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    kcdbui::wireGoodsPicker(this, {m_search, m_tabs, m_tree, {m_goods1, m_goods2}, btnAddSel, [this] { hcjSx(); },
                                    [this] { openGoods1(); }, [this] { openGoods2(); },
                                    [this] { btnAddSelectedClick(); }, [this] { autoSelect(); }});
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnDele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDeleClick(); });
}

QString TF_Kcdb_Add::sourceWarehouse() const
{
    if (!F_Kcdb)
        return QString();
    return djKind == QLatin1String("kcdbsh") ? F_Kcdb->pendingCkOut() : F_Kcdb->ckOutSn();
}

ui::DataGrid* TF_Kcdb_Add::goodsGrid() const { return m_tabs->currentIndex() == 0 ? m_goods1 : m_goods2; }

void TF_Kcdb_Add::formActivate()
{
    m_goods1->setFilterText(QString());
    m_goods2->setFilterText(QString());
    kcdbui::resetGoodsSearch(m_search, m_searchLabel);
    startBatch();
    m_ck = sourceWarehouse();

    kcdbui::fillClassTree(m_tree);

    {
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    openGoods1();
    clearTempSpxf();
    openBasket();
    for (ui::DataGrid* g : {m_goods1, m_goods2})
        kcdbui::setPriceColumns(*g, QStringLiteral("kc_cbj"), QStringLiteral("g_sj"), QString());
    kcdbui::setPriceColumns(*m_basket, QStringLiteral("ts_dj"), QStringLiteral("ts_dzl"), QString());
}

void TF_Kcdb_Add::openGoods1()
{
    openQuerySql(q("Q_DbGoods1"), kGoodsSql + QStringLiteral(" order by b.id"), {p(m_ck)});
    m_goods1->setDataSet(&q("Q_DbGoods1"));
    hcjSx();
}

void TF_Kcdb_Add::openGoods2()
{
    const QString gc = kcdbui::chosenClass(m_tree);
    openQuerySql(q("Q_DbGoods2"), kGoodsSql + QStringLiteral(" and a.gc_sn=?2 order by a.g_sn desc"), {p(m_ck), p(gc)});
    m_goods2->setDataSet(&q("Q_DbGoods2"));
    hcjSx();
}

void TF_Kcdb_Add::openBasket()
{
    openQuerySql(q("Q_Spxf"),
                 QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_tempspxf a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.a_name=?1 order by a.id"),
                 {p(loginAName)});
    m_basket->setDataSet(&q("Q_Spxf"));
}

void TF_Kcdb_Add::hcjSx() { kcdbui::filterGoods(goodsGrid(), m_search->text()); }

void TF_Kcdb_Add::addGoods(const QString& gSn, double stock)
{
    if (stock < 1) {
        if (m_shortAnswer == 0) {
            if (kcdbui::negativeStockRefused()) {
                ui::showMsg(QStringLiteral("调拨数量不能大于库存数量，重新输入！"));
                m_shortAnswer = 2;
            } else {
                m_shortAnswer =
                    ui::askYesNo(QStringLiteral("调拨数量不能大于库存数量，调拨后将产生负库存，继续调拨吗?")) ? 1 : 2;
            }
        }
        if (m_shortAnswer == 2)
            return;
    }
    const QString total = kcdbui::valuedAtSalePrice() ? QStringLiteral("g_sj") : QStringLiteral("g_pjjj");
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,a_name) "
                           "select g_sn,g_pjjj,1,%1,g_sj,?1 from jxc_goods where g_sn=?2").arg(total),
            {p(loginAName), p(gSn)});
}

void TF_Kcdb_Add::btnAddSelectedClick()
{
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || ds->isEmpty())
        return;
    startBatch();
    QList<int> rows = g->selectedRows();
    const int snCol = ds->fieldIndex(QStringLiteral("g_sn"));
    const int kcCol = ds->fieldIndex(QStringLiteral("kc_sl"));
    if (rows.size() > 1) {
        db::Transaction tr(ADOConn());
        for (int r : rows)
            addGoods(ds->cellText(r, snCol), ds->cellText(r, kcCol).toDouble());
        tr.commit();
        openBasket();
        return;
    }
    if (rows.isEmpty())
        rows.append(ds->currentRow());
    selGSn = ds->cellText(rows.first(), snCol);
    passValue = ds->cellText(rows.first(), kcCol);
    editMode = QStringLiteral("kcdb_add");
    ui::keptForm(F_Kcdb_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

void TF_Kcdb_Add::autoSelect()
{
    db::DataSet* ds = goodsGrid()->dataSet();
    if (!ds || ds->isEmpty())
        return;
    startBatch();
    addGoods(ds->fieldByName(QStringLiteral("g_sn")).asString(), ds->fieldByName(QStringLiteral("kc_sl")).asFloat());
    openBasket();
}

void TF_Kcdb_Add::btnModiClick()
{
    auto& b = q("Q_Spxf");
    if (!b.active() || b.isEmpty())
        return;
    editMode = QStringLiteral("kcdb_modi");
    selGSn = b.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Kcdb_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

void TF_Kcdb_Add::btnDeleClick()
{
    auto& b = q("Q_Spxf");
    if (!b.active() || b.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {p(b.fieldByName(QStringLiteral("id")).asInteger())});
    openBasket();
}

void TF_Kcdb_Add::btnDeleAllClick()
{
    auto& b = q("Q_Spxf");
    if (!b.active() || b.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

void TF_Kcdb_Add::btnOKClick()
{
    if (!F_Kcdb)
        return;
    const bool pending = djKind == QLatin1String("kcdbsh");
    QString djh = pending ? F_Kcdb->pendingDjh() : F_Kcdb->djh();
    if (djh.isEmpty())
        return;
    {
        db::Transaction tr(ADOConn());
        if (!pending && isDjhUsed(QStringLiteral("jxc_dbsp"), QStringLiteral("gl_djh"), djh)) {
            djh = getNewDjhByDate(QStringLiteral("jxc_dbsp"), QStringLiteral("gl_djh"), QStringLiteral("DB"),
                                  F_Kcdb->dateCg()->text());
            F_Kcdb->setDjh(djh);
        }
        execSql(QStringLiteral("insert into jxc_dbsp (gl_djh,db_sl,g_sn,a_name,db_dj,db_zje,db_sj) "
                               "select ?1,ts_sl,g_sn,a_name,ts_dj,ts_zje,ts_dzl from jxc_tempspxf where a_name=?2 order by id"),
                {p(djh), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    if (pending)
        F_Kcdb->setShspList();
    else
        F_Kcdb->afterPickerConfirm();
    openBasket();
    accept();
}

bool TF_Kcdb_Add::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, q("Q_Spxf"), [this] { btnOKClick(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen, QStringLiteral("所选商品还未保存，是否保存？")))
        return false;
    docwin::releaseData({m_goods1, m_goods2, m_basket}, {"Q_DbGoods1", "Q_DbGoods2", "Q_Spxf"});
    return true;
}
