#include "inventory/tf_kcpd_add.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_kcpd.h"
#include "inventory/tf_kcpd_sele.h"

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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Kcpd_Add* F_Kcpd_Add = nullptr;

namespace {

db::Param p(const QVariant& v) { return {QString(), v}; }
db::DataSet& q(const char* name) { return DM().Q(QString::fromLatin1(name)); }

bool hasRows(db::DataSet& ds) { return ds.active() && !ds.isEmpty(); }

const QString kAlreadyAdded = QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！");

QList<ui::ColumnSpec> goodsColumns()
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
    };
}

// The goods that can be counted in the warehouse (?1): those with a stock row there,
// not disabled, and not the discount goods.
const QString kGoodsSql = QStringLiteral(
    "select a.g_sn,a.g_name,a.g_jm,a.dw_name,a.gg_name,a.color_name,b.kc_sl from jxc_goods a,jxc_kcsp b "
    "where a.g_sn=b.g_sn and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000' and b.ck_sn=?1");

} // namespace

TF_Kcpd_Add::TF_Kcpd_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Kcpd_Add"));
    setWindowTitle(QStringLiteral("盘点商品添加"));
    resize(1100, 620);
    auto* root = new QHBoxLayout(this);

    auto* left = new QGroupBox(QStringLiteral("查询商品列表"), this);
    auto* ll = new QVBoxLayout(left);
    auto* top = new QHBoxLayout;
    m_searchLabel = new QLabel(left);
    top->addWidget(m_searchLabel);
    m_key = new QLineEdit(left);
    m_key->setObjectName(QStringLiteral("tkey"));
    m_key->setPlaceholderText(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    ui::installCharFilter(m_key);
    top->addWidget(m_key, 1);
    auto* btnAddSel = new QPushButton(QStringLiteral("加入所选商品(F8)"), left);
    btnAddSel->setAutoDefault(false);
    top->addWidget(btnAddSel);
    ll->addLayout(top);
    ll->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称查询商品,双击列表可以直接选择商品"), left));
    ll->addWidget(new QLabel(QStringLiteral("可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选"), left));
    m_tabs = new QTabWidget(left);
    m_goods1 = kcdbui::makeGrid(m_tabs, QStringLiteral("cxGrid1"), goodsColumns());
    m_tabs->addTab(m_goods1, QStringLiteral("商品清单"));
    auto* split = new QSplitter(m_tabs);
    m_tree = new QTreeWidget(split);
    m_tree->setHeaderHidden(true);
    m_goods2 = kcdbui::makeGrid(split, QStringLiteral("cxGrid2"), goodsColumns());
    split->setStretchFactor(1, 3);
    m_tabs->addTab(split, QStringLiteral("商品列表"));
    ll->addWidget(m_tabs, 1);
    root->addWidget(left, 3);

    auto* right = new QGroupBox(QStringLiteral("所选商品"), this);
    auto* rl = new QVBoxLayout(right);
    m_basket = kcdbui::makeGrid(right, QStringLiteral("cxGrid3"),
                                {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 75, ui::Summary::Count},
                                 {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 130},
                                 {QStringLiteral("dw_name"), QStringLiteral("单位"), QString(), true, 40},
                                 {QStringLiteral("gg_name"), QStringLiteral("作者"), QString(), true, 60},
                                 {QStringLiteral("ts_dj"), QStringLiteral("库存数量"), QStringLiteral("0.##"), true, 60,
                                  ui::Summary::Sum, true},
                                 {QStringLiteral("ts_sl"), QStringLiteral("盘点数量"), QStringLiteral("0.##"), true, 60,
                                  ui::Summary::Sum, true}});
    rl->addWidget(m_basket, 1);
    auto* bar = new QHBoxLayout;
    auto* btnModi = new QPushButton(QStringLiteral("修改(F9)"), right);
    auto* btnDele = new QPushButton(QStringLiteral("删除(Del)"), right);
    auto* btnOK = new QPushButton(QStringLiteral("确定(F5)"), right);
    auto* btnExit = new QPushButton(QStringLiteral("取消(Esc)"), right);
    for (auto* b : {btnModi, btnDele, btnOK, btnExit}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    rl->addLayout(bar);
    root->addWidget(right, 2);

    for (auto* g : {m_goods1, m_goods2})
        g->setMultiSelect(true);
    m_goodsMenu = new QMenu(this);
    m_goodsMenu->addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { run([this] { btnAddSelectedClick(); }); });
    m_basketMenu = new QMenu(this);
    m_basketMenu->addAction(QStringLiteral("修改(&X)"), this, [this] { run([this] { btnModiClick(); }); });
    m_basketMenu->addAction(QStringLiteral("删除(&Y)"), this, [this] { run([this] { btnDeleClick(); }); });
    m_basketMenu->addAction(QStringLiteral("删除全部(&Z)"), this, [this] { run([this] { btnDeleAllClick(); }); });
    for (auto [g, menu] : {std::pair{m_goods1, m_goodsMenu}, std::pair{m_goods2, m_goodsMenu}, std::pair{m_basket, m_basketMenu}}) {
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->view(), &QWidget::customContextMenuRequested, this,
                [g, menu](const QPoint& pos) { menu->exec(g->view()->viewport()->mapToGlobal(pos)); });
    }

    connect(m_basket, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    kcdbui::wireGoodsPicker(this, {m_key, m_tabs, m_tree, {m_goods1, m_goods2}, btnAddSel, [this] { hcjSx(); },
                                    [this] { openGoods1(); }, [this] { openGoods2(); },
                                    [this] { btnAddSelectedClick(); }, [this] { autoSelect(); }});
    connect(btnModi, &QPushButton::clicked, this, [this] { run([this] { btnModiClick(); }); });
    connect(btnDele, &QPushButton::clicked, this, [this] { run([this] { btnDeleClick(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F8, [this] { btnAddSelectedClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDeleClick(); });
}

bool TF_Kcpd_Add::toPending() const { return djKind == QLatin1String("kcpd_wsh"); }

QString TF_Kcpd_Add::sheetNumber() const
{
    if (!F_Kcpd)
        return QString();
    return toPending() ? F_Kcpd->pendingDjh() : F_Kcpd->djh();
}

ui::DataGrid* TF_Kcpd_Add::goodsGrid() const { return m_tabs->currentIndex() == 0 ? m_goods1 : m_goods2; }

void TF_Kcpd_Add::formActivate()
{
    m_goods1->setRowFilter(nullptr);
    m_goods2->setRowFilter(nullptr);
    kcdbui::resetGoodsSearch(m_key, m_searchLabel);
    m_shown = false;
    if (F_Kcpd)
        m_ck = toPending() ? F_Kcpd->pendingCk() : F_Kcpd->ckSn();
    kcdbui::fillClassTree(m_tree);
    {
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    openGoods1();
    clearTempSpxf();
    openBasket();
}

void TF_Kcpd_Add::openGoods1()
{
    openQuerySql(q("Q_PdGoods1"), kGoodsSql + QStringLiteral(" order by a.g_sn"), {p(m_ck)});
    m_goods1->setDataSet(&q("Q_PdGoods1"));
    hcjSx();
}

void TF_Kcpd_Add::openGoods2()
{
    const QString gc = kcdbui::chosenClass(m_tree);
    openQuerySql(q("Q_PdGoods2"), kGoodsSql + QStringLiteral(" and a.gc_sn=?2 order by a.g_sn"), {p(m_ck), p(gc)});
    m_goods2->setDataSet(&q("Q_PdGoods2"));
    hcjSx();
}

void TF_Kcpd_Add::openBasket()
{
    openQuerySql(q("Q_PdSpxf"),
                 QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_tempspxf a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.a_name=?1 order by a.id desc"),
                 {p(loginAName)});
    m_basket->setDataSet(&q("Q_PdSpxf"));
}

void TF_Kcpd_Add::hcjSx() { kcdbui::filterGoods(goodsGrid(), m_key->text()); }

bool TF_Kcpd_Add::alreadyAdded(const QString& gSn) const
{
    return !getSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where a_name=?1 and g_sn=?2"), {p(loginAName), p(gSn)})
                .isEmpty() ||
           !getSqlValue(QStringLiteral("select g_sn from jxc_kcpdsp where g_sn=?1 and gl_djh=?2"), {p(gSn), p(sheetNumber())})
                .isEmpty();
}

void TF_Kcpd_Add::addGoods(const QString& gSn)
{
    if (alreadyAdded(gSn)) {
        if (!m_shown)
            ui::showMsg(kAlreadyAdded);
        m_shown = true;
        return;
    }
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_dzl,ts_zje,a_name,ts_je) "
                           "select ?1,coalesce(kc_sl,0),coalesce(kc_sl,0),coalesce(kc_cbj,0),0,?2,coalesce(kc_zsl,0) "
                           "from jxc_kcsp where g_sn=?1 and ck_sn=?3 limit 1"),
            {p(gSn), p(loginAName), p(m_ck)});
}

void TF_Kcpd_Add::btnAddSelectedClick()
{
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || !hasRows(*ds) || g->visibleRowCount() == 0)
        return;
    m_shown = false;
    QList<int> rows = g->selectedRows();
    const int snCol = ds->fieldIndex(QStringLiteral("g_sn"));
    if (rows.size() > 1) {
        {
            db::Transaction tr(ADOConn());
            for (int r : rows)
                addGoods(ds->cellText(r, snCol));
            tr.commit();
        }
        openBasket();
        selGSn.clear();
        return;
    }
    // One goods: the one the cursor stands on.
    selGSn = ds->fieldByName(QStringLiteral("g_sn")).asString();
    if (alreadyAdded(selGSn)) {
        ui::showMsg(kAlreadyAdded);
        selGSn.clear();
        return;
    }
    editMode = QStringLiteral("kcpd_add");
    ui::keptForm(F_Kcpd_Sele, this)->showModal();
    selGSn.clear();
    editMode.clear();
}

void TF_Kcpd_Add::autoSelect()
{
    db::DataSet* ds = goodsGrid()->dataSet();
    if (!ds || !hasRows(*ds) || goodsGrid()->visibleRowCount() == 0)
        return;
    m_shown = false;
    selGSn = ds->fieldByName(QStringLiteral("g_sn")).asString();
    addGoods(selGSn);
    openBasket();
    selGSn.clear();
}

void TF_Kcpd_Add::btnModiClick()
{
    auto& b = q("Q_PdSpxf");
    if (!hasRows(b))
        return;
    editMode = QStringLiteral("kcpd_modi");
    selGSn = b.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Kcpd_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

void TF_Kcpd_Add::btnDeleClick()
{
    auto& b = q("Q_PdSpxf");
    if (!hasRows(b))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {p(b.fieldByName(QStringLiteral("id")).asInteger())});
    openBasket();
}

void TF_Kcpd_Add::btnDeleAllClick()
{
    if (!hasRows(q("Q_PdSpxf")))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

void TF_Kcpd_Add::btnOKClick()
{
    if (!F_Kcpd || !hasRows(q("Q_PdSpxf")))
        return;
    const bool pending = toPending();
    QString djh = sheetNumber();
    if (djh.isEmpty())
        return;
    {
        db::Transaction tr(ADOConn());
        // Another operator's draft under the same number would be saved with ours.
        if (!pending && isDjhUsed(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), djh))
            djh = getNewDjhByDate(QStringLiteral("jxc_kcpdsp"), QStringLiteral("gl_djh"), QStringLiteral("PD"),
                                  F_Kcpd->dateCg()->text());
        // One line per goods on a sheet: a second would count the recorded stock twice.
        execSql(QStringLiteral("insert into jxc_kcpdsp (gl_djh,pd_sl,kc_sl,g_sn,a_name,pd_dj,pd_zje,kc_zsl) "
                               "select ?1,ts_sl,ts_dj,g_sn,a_name,ts_dzl,ts_zje,ts_je from jxc_tempspxf where a_name=?2 "
                               "and g_sn not in (select g_sn from jxc_kcpdsp where gl_djh=?1) order by id"),
                {p(djh), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    if (pending)
        F_Kcpd->setKcpdList();
    else
        F_Kcpd->setDjh(djh);
    openBasket();
    accept();
}

bool TF_Kcpd_Add::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, q("Q_PdSpxf"), [this] { btnOKClick(); }, [] { clearTempSpxf(); }))
        return false;
    docwin::releaseData({m_goods1, m_goods2, m_basket}, {"Q_PdGoods1", "Q_PdGoods2", "Q_PdSpxf"});
    return true;
}
