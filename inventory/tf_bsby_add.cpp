#include "inventory/tf_bsby_add.h"
#include "inventory/bsby_post.h"
#include "inventory/kcdb_common.h"
#include "inventory/tf_bsby.h"
#include "inventory/tf_bsby_sele.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Bsby_Add* F_Bsby_Add = nullptr;

namespace {

db::Param p(const QVariant& v) { return {QString(), v}; }
db::DataSet& q(const char* name) { return DM().Q(QString::fromLatin1(name)); }

QList<ui::ColumnSpec> goodsColumns()
{
    return {
        {QStringLiteral("g_sn"), QStringLiteral("商品编号"), QString(), true, 0, ui::Summary::Count, false,
         QStringLiteral("商品数：")},
        {QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200},
        {QStringLiteral("g_jm"), QStringLiteral("简码")},
        {QStringLiteral("gg_name"), QStringLiteral("作者")},
        {QStringLiteral("dw_name"), QStringLiteral("单位")},
        {QStringLiteral("color_name"), QStringLiteral("出版商")},
        {QStringLiteral("kc_sl"), QStringLiteral("库存"), QStringLiteral("0.##"), true, 0, ui::Summary::None, true},
    };
}

// The goods of the warehouse (?1) that may be written off or found: those with a
// stock row there, not disabled, and not the discount goods.
const QString kGoodsSql = QStringLiteral(
    "select a.*,b.kc_sl,b.kc_cbj from jxc_goods a,jxc_kcsp b where a.g_sn=b.g_sn and b.ck_sn=?1 "
    "and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000'");

} // namespace

TF_Bsby_Add::TF_Bsby_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("F_Bsby_Add"));
    setWindowTitle(QStringLiteral("增加商品(商品报损)"));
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
    m_goods1 = kcdbui::makeGrid(m_tabs, QStringLiteral("cxGrid1"), goodsColumns());
    m_tabs->addTab(m_goods1, QStringLiteral("商品清单"));
    auto* split = new QSplitter(m_tabs);
    m_tree = new QTreeWidget(split);
    m_tree->setHeaderHidden(true);
    m_goods2 = kcdbui::makeGrid(split, QStringLiteral("cxGrid2"), goodsColumns());
    split->setStretchFactor(1, 3);
    m_tabs->addTab(split, QStringLiteral("商品列表"));
    root->addWidget(m_tabs, 3);

    auto* basketBar = new QHBoxLayout;
    basketBar->addWidget(new QLabel(QStringLiteral("所选商品："), this));
    basketBar->addStretch();
    auto* btnModi = new QPushButton(QStringLiteral("修改(F9)"), this);
    auto* btnDele = new QPushButton(QStringLiteral("删除(Del)"), this);
    auto* btnOK = new QPushButton(QStringLiteral("确定(F5)"), this);
    auto* btnExit = new QPushButton(QStringLiteral("取消(Esc)"), this);
    for (auto* b : {btnModi, btnDele, btnOK, btnExit})
        basketBar->addWidget(b);
    root->addLayout(basketBar);
    m_basket = kcdbui::makeGrid(this, QStringLiteral("cxGrid3"),
                                {{QStringLiteral("g_name"), QStringLiteral("商品名称"), QString(), true, 200, ui::Summary::Count,
                                  false, QStringLiteral("商品数：")},
                                 {QStringLiteral("dw_name"), QStringLiteral("单位")},
                                 {QStringLiteral("gg_name"), QStringLiteral("作者")},
                                 {QStringLiteral("color_name"), QStringLiteral("出版商")},
                                 {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0,
                                  ui::Summary::Sum, true},
                                 {QStringLiteral("ts_note"), QStringLiteral("备注"), QString(), true, 160}});
    root->addWidget(m_basket, 2);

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

bool TF_Bsby_Add::toPending() const { return djKind == QLatin1String("bsby_sh"); }

QString TF_Bsby_Add::sourceWarehouse() const
{
    if (!F_Bsby)
        return QString();
    return toPending() ? F_Bsby->pendingCk() : F_Bsby->ckSn();
}

ui::DataGrid* TF_Bsby_Add::goodsGrid() const { return m_tabs->currentIndex() == 0 ? m_goods1 : m_goods2; }

void TF_Bsby_Add::formActivate()
{
    m_goods1->setRowFilter(nullptr);
    m_goods2->setRowFilter(nullptr);
    kcdbui::resetGoodsSearch(m_search, m_searchLabel);
    m_ck = sourceWarehouse();
    kcdbui::fillClassTree(m_tree);
    {
        const QSignalBlocker b(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    openGoods1();
    clearTempSpxf();
    openBasket();
}

void TF_Bsby_Add::openGoods1()
{
    openQuerySql(q("Q_GList8"), kGoodsSql + QStringLiteral(" order by a.g_sn"), {p(m_ck)});
    m_goods1->setDataSet(&q("Q_GList8"));
    hcjSx();
}

void TF_Bsby_Add::openGoods2()
{
    const QString gc = kcdbui::chosenClass(m_tree);
    openQuerySql(q("Q_GList9"), kGoodsSql + QStringLiteral(" and a.gc_sn=?2 order by a.g_sn"), {p(m_ck), p(gc)});
    m_goods2->setDataSet(&q("Q_GList9"));
    hcjSx();
}

void TF_Bsby_Add::openBasket()
{
    openQuerySql(q("Q_Spxf2"),
                 QStringLiteral("select a.*,b.g_name,b.gg_name,b.dw_name,b.color_name from jxc_tempspxf a "
                                "left join jxc_goods b on a.g_sn=b.g_sn where a.a_name=?1 order by a.id"),
                 {p(loginAName)});
    m_basket->setDataSet(&q("Q_Spxf2"));
}

void TF_Bsby_Add::hcjSx() { kcdbui::filterGoods(goodsGrid(), m_search->text()); }

void TF_Bsby_Add::btnAddSelectedClick()
{
    ui::DataGrid* g = goodsGrid();
    db::DataSet* ds = g->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || g->visibleRowCount() == 0)
        return;
    selGSn = ds->fieldByName(QStringLiteral("g_sn")).asString();
    editMode = QStringLiteral("bsby_add");
    auto* sele = ui::keptForm(F_Bsby_Sele, this);
    const bsby::Kind& k = toPending() ? bsby::kindOf(F_Bsby->pendingDjh()) : F_Bsby->kind();
    sele->setWindowTitle(QStringLiteral("商品信息(") + k.kindText + QStringLiteral(")"));
    sele->showModal();
    selGSn.clear();
    editMode.clear();
}

void TF_Bsby_Add::autoSelect()
{
    db::DataSet* ds = goodsGrid()->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || goodsGrid()->visibleRowCount() == 0)
        return;
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,a_name) values (?1,0,1,0,0,'',?2)"),
            {p(ds->fieldByName(QStringLiteral("g_sn")).asString()), p(loginAName)});
    openBasket();
}

void TF_Bsby_Add::btnModiClick()
{
    auto& b = q("Q_Spxf2");
    if (!b.active() || b.isEmpty())
        return;
    editMode = QStringLiteral("bsby_modi");
    selGSn = b.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Bsby_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
}

void TF_Bsby_Add::btnDeleClick()
{
    auto& b = q("Q_Spxf2");
    if (!b.active() || b.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {p(b.fieldByName(QStringLiteral("id")).asInteger())});
    openBasket();
}

void TF_Bsby_Add::btnOKClick()
{
    if (!F_Bsby)
        return;
    const bool pending = toPending();
    QString djh = pending ? F_Bsby->pendingDjh() : F_Bsby->djh();
    if (djh.isEmpty())
        return;
    const bsby::Kind& k = pending ? bsby::kindOf(djh) : F_Bsby->kind();
    const QString before = djh;
    {
        db::Transaction tr(ADOConn());
        // Another operator's draft under the same number would be saved with ours.
        if (!pending && isDjhUsed(k.lines, QStringLiteral("gl_djh"), djh))
            djh = getNewDjhByDate(k.lines, QStringLiteral("gl_djh"), k.prefix, F_Bsby->dateCg()->text());
        // Each line is priced at the warehouse's cost as it stands now.
        const QString cost = QStringLiteral("(select coalesce(kc_cbj,0) from jxc_kcsp s where s.g_sn=t.g_sn and s.ck_sn=?2 limit 1)");
        execSql(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,%5,g_sn,a_name) "
                               "select ?1,t.ts_sl,%6,round(%6*t.ts_sl,6),t.ts_note,t.g_sn,t.a_name from jxc_tempspxf t "
                               "where t.a_name=?3 and exists (select 1 from jxc_kcsp s where s.g_sn=t.g_sn and s.ck_sn=?2) "
                               "order by t.id")
                    .arg(k.lines, k.col("sl"), k.col("dj"), k.col("zje"), k.col("note"), cost),
                {p(djh), p(m_ck), p(loginAName)});
        clearTempSpxf();
        tr.commit();
    }
    if (pending)
        F_Bsby->setBsbyshList();
    else if (djh != before)
        F_Bsby->setDjh(djh);
    else
        F_Bsby->openLines();
    openBasket();
    accept();
}

bool TF_Bsby_Add::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, q("Q_Spxf2"), [this] { btnOKClick(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::Close, QStringLiteral("所选商品还未保存，是否保存？")))
        return false;
    docwin::releaseData({m_goods1, m_goods2, m_basket}, {"Q_GList8", "Q_GList9", "Q_Spxf2"});
    return true;
}
