#include "purchasing/tf_cgrk_add.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgrk_post.h"
#include "purchasing/class_tree.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_cgrk_sele.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Cgrk_Add* F_Cgrk_Add = nullptr;

namespace {
const QString kAll = QStringLiteral("Q_GoodsRk");
const QString kClass = QStringLiteral("Q_GoodsRk2");
const QString kBasket = QStringLiteral("Q_Tempspxf");
const QString kShdj = QStringLiteral("Q_Shdj");

db::Param p(const QVariant& v) { return {QString(), v}; }

QList<ui::ColumnSpec> listColumns(const QString& countLabel)
{
    const QString qty = QStringLiteral("0.##");
    return {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count, false, countLabel},
            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
            {QStringLiteral("dw_name"), QStringLiteral("单位")},
            {QStringLiteral("gg_name"), QStringLiteral("作者")},
            {QStringLiteral("jh_sl"), QStringLiteral("进货数量"), qty, true, 0, ui::Summary::None, true},
            {QStringLiteral("jh_rksl"), QStringLiteral("入库数量"), qty, true, 0, ui::Summary::None, true},
            {QStringLiteral("j_sn"), QStringLiteral("单据号")}};
}

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

bool hasRows(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }
} // namespace

TF_Cgrk_Add::TF_Cgrk_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgrk_Add"));
    setWindowTitle(QStringLiteral("增加商品(商品入库)"));
    resize(960, 620);
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询商品："), this));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    ui::installCharFilter(tkey);
    top->addWidget(tkey, 1);
    root->addLayout(top);

    tabs = new QTabWidget(this);
    gridAll = new ui::DataGrid(tabs);
    gridAll->setObjectName(QStringLiteral("gridAll"));
    gridAll->setColumns(listColumns(QStringLiteral("合计：")));
    gridAll->setMultiSelect(true);
    auto* classPage = new QSplitter(Qt::Horizontal, tabs);
    tree = new QTreeWidget(classPage);
    tree->setHeaderHidden(true);
    gridClass = new ui::DataGrid(classPage);
    gridClass->setObjectName(QStringLiteral("gridClass"));
    gridClass->setColumns(listColumns(QStringLiteral("合计")));
    gridClass->setMultiSelect(true);
    classPage->setStretchFactor(1, 1);
    tabs->addTab(gridAll, QStringLiteral("商品清单"));
    tabs->addTab(classPage, QStringLiteral("商品列表"));
    root->addWidget(tabs, 3);

    auto* mid = new QHBoxLayout;
    auto* btnAdd = button(this, QStringLiteral("加入所选商品"), "btnAdd");
    btnZdrk = button(this, QStringLiteral("整单入库"), "btnZdrk");
    auto* btnModi = button(this, QStringLiteral("修改(F9)"), "btnModi");
    auto* btnDel = button(this, QStringLiteral("删除(Del)"), "btnDel");
    mid->addWidget(btnAdd);
    mid->addWidget(btnZdrk);
    mid->addStretch();
    mid->addWidget(btnModi);
    mid->addWidget(btnDel);
    root->addLayout(mid);

    gridBasket = new ui::DataGrid(this);
    gridBasket->setObjectName(QStringLiteral("gridBasket"));
    gridBasket->setColumns(
        {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count},
         {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
         {QStringLiteral("dw_name"), QStringLiteral("单位")},
         {QStringLiteral("gg_name"), QStringLiteral("作者")},
         {QStringLiteral("color_name"), QStringLiteral("出版商")},
         {QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true}});
    root->addWidget(gridBasket, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* ok = button(this, QStringLiteral("确定(F5)"), "btnOK");
    auto* cancel = button(this, QStringLiteral("取消(Esc)"), "btnCancel");
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    auto on = [this](QPushButton* b, void (TF_Cgrk_Add::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &TF_Cgrk_Add::btnAddClick);
    on(btnZdrk, &TF_Cgrk_Add::btnZdrkClick);
    on(btnModi, &TF_Cgrk_Add::btnModiClick);
    on(btnDel, &TF_Cgrk_Add::btnDelClick);
    on(ok, &TF_Cgrk_Add::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(tabs, &QTabWidget::currentChanged, this, [this] { run([this] { loadLists(); }); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { run([this] { loadLists(); }); });
    connect(tkey, &QLineEdit::textChanged, this, [this] { tkeyChange(); });
    ui::setScanBox(tkey, [this] { tkeyChange(); });
    for (ui::DataGrid* g : {gridAll, gridClass}) {
        connect(g, &ui::DataGrid::rowDoubleClicked, this, [this](int row) { run([this, row] { listDoubleClick(row); }); });
        g->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->view(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
            QMenu m;
            m.addAction(QStringLiteral("加入选中商品(&Z)"), this, [this] { run([this] { btnAddClick(); }); });
            m.exec(g->view()->viewport()->mapToGlobal(pos));
        });
    }
    connect(gridBasket, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnModiClick(); }); });
    bindKey(Qt::Key_F8, [this] { btnAddClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDelClick(); });
}

void TF_Cgrk_Add::formActivate()
{
    const QSignalBlocker b1(tabs), b2(tree), b3(tkey);
    tkey->clear();
    m_batch = false;
    if (djKind == QLatin1String("cgjhsh")) {
        db::DataSet& d = DM().Q(kShdj);
        m_ckSn = hasRows(d) ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
        m_ghsSn = hasRows(d) ? d.fieldByName(QStringLiteral("ghs_sn")).asString() : QString();
    } else {
        m_ckSn = F_Cgrk ? F_Cgrk->warehouseSn() : QString();
        m_ghsSn = selGhsSn;
    }
    openGoodsClassTree(*tree);
    tabs->setCurrentIndex(0);
    loadLists();
    clearTempSpxf();
    openBasket();
    tkey->setFocus();
}

ui::DataGrid* TF_Cgrk_Add::visibleList() const { return tabs->currentIndex() == 1 ? gridClass : gridAll; }

QString TF_Cgrk_Add::targetNumber() const
{
    if (djKind == QLatin1String("cgjhsh")) {
        db::DataSet& d = DM().Q(kShdj);
        return hasRows(d) ? d.fieldByName(QStringLiteral("gl_djh")).asString() : QString();
    }
    return F_Cgrk ? F_Cgrk->number() : QString();
}

void TF_Cgrk_Add::loadLists()
{
    const bool byClass = tabs->currentIndex() == 1;
    QString sql = QStringLiteral("select a.g_name,a.g_jm,a.gg_name,a.dw_name,b.* from jxc_goods a,jxc_jhsp b,jxc_jhd c "
                                 "where a.g_jy=0 and a.g_sn<>'00000000' and a.g_sn=b.g_sn and b.j_sn=c.j_sn and "
                                 "c.j_status=1 and b.jh_sl>b.jh_rksl+b.jh_qxsl and c.ck_sn=?1 and c.ghs_sn=?2");
    Params ps{p(m_ckSn), p(m_ghsSn)};
    if (byClass) {
        QTreeWidgetItem* it = tree->currentItem();
        sql += QStringLiteral(" and a.gc_sn=?3");
        ps.append(p(it ? it->data(0, Qt::UserRole).toString() : QString()));
    }
    db::DataSet& q = DM().Q(byClass ? kClass : kAll);
    openQuerySql(q, sql + QStringLiteral(" order by b.j_sn,b.g_sn"), ps);
    ui::DataGrid* g = byClass ? gridClass : gridAll;
    g->setDataSet(&q);
    g->refresh();
    tkeyChange();
}

void TF_Cgrk_Add::tkeyChange()
{
    const QString key = tkey->text().trimmed();
    ui::DataGrid* g = visibleList();
    db::DataSet* q = g->dataSet();
    if (key.isEmpty() || !q) {
        g->setRowFilter({});
        return;
    }
    g->setRowFilter([q, key](int row) {
        for (const char* f : {"g_name", "g_jm", "g_sn", "gg_name"}) {
            const int c = q->fieldIndex(QLatin1String(f));
            if (c >= 0 && q->cellText(row, c).contains(key, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void TF_Cgrk_Add::openBasket()
{
    openQuerySql(DM().Q(kBasket),
                 QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.* from jxc_tempspxf a,jxc_goods b "
                                "where a.g_sn=b.g_sn and a.a_name=?1 order by a.id"),
                 {p(loginAName)});
    gridBasket->setDataSet(&DM().Q(kBasket));
    gridBasket->refresh();
    updateZdrkButton();
}

void TF_Cgrk_Add::updateZdrkButton()
{
    // Offered only for a receipt still without lines, with nothing picked yet.
    db::DataSet& basket = DM().Q(kBasket);
    btnZdrk->setVisible(djKind == QLatin1String("cgjh") && F_Cgrk && F_Cgrk->lineCount() == 0 &&
                        (!basket.active() || basket.isEmpty()));
}

bool TF_Cgrk_Add::refuseDuplicate(const QString& lineId, const QString& jSn, bool quiet)
{
    const bool picked = !getSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where ghs_sn=?1 and t_zp=?2 and "
                                                    "a_name=?3"),
                                     {p(lineId), p(jSn), p(loginAName)})
                             .isEmpty();
    const bool onReceipt = !picked && !getSqlValue(QStringLiteral("select g_sn from jxc_rksp where id2=?1 and gl_djh=?2"),
                                                   {p(lineId.toLongLong()), p(targetNumber())})
                                           .isEmpty();
    if (!picked && !onReceipt)
        return false;
    if (!quiet)
        ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
    return true;
}

void TF_Cgrk_Add::addDirect()
{
    db::DataSet* q = visibleList()->dataSet();
    if (!q || !hasRows(*q))
        return;
    const QString id = q->fieldByName(QStringLiteral("id")).asString();
    const QString jSn = q->fieldByName(QStringLiteral("j_sn")).asString();
    if (refuseDuplicate(id, jSn, m_batch)) {
        m_batch = true;
        return;
    }
    const double rest = q->fieldByName(QStringLiteral("jh_sl")).asFloat() - q->fieldByName(QStringLiteral("jh_rksl")).asFloat();
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,a_name,ghs_sn,t_zp) values (?1,?2,?3,?4,?5)"),
            {p(q->fieldByName(QStringLiteral("g_sn")).asString()), p(rest), p(loginAName), p(id), p(jSn)});
    openBasket();
    selGSn.clear();
}

void TF_Cgrk_Add::btnAddClick()
{
    m_batch = false;
    ui::DataGrid* g = visibleList();
    db::DataSet* q = g->dataSet();
    if (!q || g->visibleRowCount() == 0 || !hasRows(*q))
        return;
    const QList<int> rows = g->selectedRows();
    if (rows.size() > 1) {
        for (int row : rows) {
            q->setRecNo(row + 1);
            addDirect();
        }
        return;
    }
    if (rows.size() == 1)
        q->setRecNo(rows.first() + 1);
    const QString id = q->fieldByName(QStringLiteral("id")).asString();
    if (refuseDuplicate(id, q->fieldByName(QStringLiteral("j_sn")).asString(), false))
        return;
    seleFlag.clear();
    editMode = QStringLiteral("cgjh_add");
    selGSn = id;
    ui::keptForm(F_Cgrk_Sele, this)->showModal();
    seleFlag.clear();
    selGSn.clear();
    editMode.clear();
    openBasket();
}

void TF_Cgrk_Add::listDoubleClick(int row)
{
    if (!isParaTrue(csTmzdsc)) {
        btnAddClick();
        return;
    }
    db::DataSet* q = visibleList()->dataSet();
    if (!q)
        return;
    m_batch = false;
    q->setRecNo(row + 1);
    addDirect();
}

void TF_Cgrk_Add::btnModiClick()
{
    db::DataSet& q = DM().Q(kBasket);
    if (!hasRows(q))
        return;
    editMode = QStringLiteral("cgjh_modi");
    selGSn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    ui::keptForm(F_Cgrk_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Cgrk_Add::btnDelClick()
{
    db::DataSet& q = DM().Q(kBasket);
    if (!hasRows(q))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {p(q.fieldByName(QStringLiteral("id")).asInteger())});
    openBasket();
}

void TF_Cgrk_Add::transfer()
{
    if (djKind == QLatin1String("cgjhsh")) {
        const QString n = targetNumber();
        if (!n.isEmpty())
            moveBasketToCgrk(n);
        if (F_Cgrk)
            F_Cgrk->setShspList();
    } else if (F_Cgrk) {
        F_Cgrk->ensureOwnNumber();
        moveBasketToCgrk(F_Cgrk->number());
        F_Cgrk->openGridViewData(F_Cgrk->number());
        F_Cgrk->comUser->setFocus();
        F_Cgrk->showLineButtons(F_Cgrk->lineCount() > 0);
    }
    clearTempSpxf();
    openBasket();
}

void TF_Cgrk_Add::closeLists()
{
    docwin::releaseData({gridAll, gridClass, gridBasket}, {"Q_GoodsRk", "Q_GoodsRk2", "Q_Tempspxf"},
                        docwin::Grids::KeepBound);
}

void TF_Cgrk_Add::btnOKClick()
{
    transfer();
    closeLists();
    accept();
}

void TF_Cgrk_Add::btnZdrkClick()
{
    db::DataSet* q = visibleList()->dataSet();
    if (!q || !hasRows(*q) || !F_Cgrk || btnZdrk->isHidden())
        return;
    const QString jSn = q->fieldByName(QStringLiteral("j_sn")).asString();
    F_Cgrk->ensureOwnNumber();
    takeWholeCgjh(F_Cgrk->number(), jSn, false);
    F_Cgrk->openGridViewData(F_Cgrk->number());
    F_Cgrk->comUser->setFocus();
    F_Cgrk->showLineButtons(F_Cgrk->lineCount() > 0);
    closeLists();
    accept();
}

bool TF_Cgrk_Add::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, DM().Q(kBasket), [this] { transfer(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen))
        return false;
    closeLists();
    return true;
}
