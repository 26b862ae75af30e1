#include "sales/tf_spck_add.h"
#include "sales/spck_post.h"
#include "sales/tf_spck.h"
#include "sales/tf_spck_sele.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/settings.h"
#include "platform/db/value.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Spck_Add* F_Spck_Add = nullptr;

namespace {
const QString kAll = QStringLiteral("Q_Thsp2");
const QString kClass = QStringLiteral("Q_GoodsListTh");
const QString kBasket = QStringLiteral("Q_Tempspxf");
const QString kShdj = QStringLiteral("Q_Shdj");

db::Param p(const QVariant& v) { return {QString(), v}; }

QList<ui::ColumnSpec> listColumns()
{
    const QString qty = QStringLiteral("0.##");
    return {{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, ui::Summary::Count, false,
             QStringLiteral("合计：")},
            {QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 200},
            {QStringLiteral("dw_name"), QStringLiteral("单位")},
            {QStringLiteral("gg_name"), QStringLiteral("作者")},
            {QStringLiteral("ls_sl"), QStringLiteral("销售数量"), qty, true, 0, ui::Summary::None, true},
            {QStringLiteral("ls_cksl"), QStringLiteral("出库数量"), qty, true, 0, ui::Summary::None, true},
            {QStringLiteral("gl_djh"), QStringLiteral("销售单号")}};
}

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

bool hasRows(db::DataSet& d) { return d.active() && !d.isEmpty() && !d.eof(); }
bool pendingSetting() { return djKind == QLatin1String("spcksh"); }
} // namespace

TF_Spck_Add::TF_Spck_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Spck_Add"));
    setWindowTitle(QStringLiteral("增加商品(商品出库)"));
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
    gridAll->setColumns(listColumns());
    gridAll->setMultiSelect(true);
    auto* classPage = new QSplitter(Qt::Horizontal, tabs);
    tree = new QTreeWidget(classPage);
    tree->setHeaderHidden(true);
    tree->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { color: red; font-weight: bold; }"));
    gridClass = new ui::DataGrid(classPage);
    gridClass->setObjectName(QStringLiteral("gridClass"));
    gridClass->setColumns(listColumns());
    gridClass->setMultiSelect(true);
    classPage->setStretchFactor(1, 1);
    tabs->addTab(gridAll, QStringLiteral("商品清单"));
    tabs->addTab(classPage, QStringLiteral("商品列表"));
    root->addWidget(tabs, 3);

    auto* mid = new QHBoxLayout;
    auto* btnAdd = button(this, QStringLiteral("加入所选商品"), "btnAdd");
    btnZdck = button(this, QStringLiteral("整单出库"), "btnZdck");
    auto* btnModi = button(this, QStringLiteral("修改(F9)"), "btnModi");
    auto* btnDel = button(this, QStringLiteral("删除(Del)"), "btnDel");
    mid->addWidget(btnAdd);
    mid->addWidget(btnZdck);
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
         {QStringLiteral("ts_sl"), QStringLiteral("出库数量"), QStringLiteral("0.##"), true, 0, ui::Summary::Sum, true},
         {QStringLiteral("t_zp"), QStringLiteral("销售单号")}});
    root->addWidget(gridBasket, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* ok = button(this, QStringLiteral("确定(F5)"), "btnOK");
    auto* cancel = button(this, QStringLiteral("取消(Esc)"), "btnCancel");
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    root->addLayout(bottom);

    auto on = [this](QPushButton* b, void (TF_Spck_Add::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { run([this, f] { (this->*f)(); }); });
    };
    on(btnAdd, &TF_Spck_Add::btnAddClick);
    on(btnZdck, &TF_Spck_Add::btnZdckClick);
    on(btnModi, &TF_Spck_Add::btnModiClick);
    on(btnDel, &TF_Spck_Add::btnDelClick);
    on(ok, &TF_Spck_Add::btnOKClick);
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

void TF_Spck_Add::formActivate()
{
    const QSignalBlocker b1(tabs), b2(tree), b3(tkey);
    tkey->clear();
    m_batch = false;
    if (pendingSetting()) {
        db::DataSet& d = DM().Q(kShdj);
        m_ckSn = hasRows(d) ? d.fieldByName(QStringLiteral("ck_sn")).asString() : QString();
        m_khSn = hasRows(d) ? d.fieldByName(QStringLiteral("kh_sn")).asString() : QString();
    } else {
        m_ckSn = F_Spck ? F_Spck->warehouseSn() : QString();
        m_khSn = selKhSn;
    }
    openClassTree();
    tabs->setCurrentIndex(0);
    loadLists();
    clearTempSpxf();
    openBasket();
    tkey->setFocus();
}

void TF_Spck_Add::openClassTree()
{
    tree->clear();
    db::DataSet& q = DM().ADOQueryGoodsClass2;
    openQuerySql(q, QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    QHash<QString, QTreeWidgetItem*> byCid;
    QList<std::pair<QString, QTreeWidgetItem*>> items;
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem({q.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, Qt::UserRole, q.fieldByName(QStringLiteral("gc_sn")).asString());
        byCid.insert(q.fieldByName(QStringLiteral("gc_cid")).asString(), item);
        items.append({q.fieldByName(QStringLiteral("gc_pid")).asString(), item});
    }
    for (const auto& [pid, item] : items) {
        QTreeWidgetItem* parent = byCid.value(pid);
        if (parent && parent != item)
            parent->addChild(item);
        else
            tree->addTopLevelItem(item);
    }
    tree->expandAll();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0) {
            tree->setCurrentItem(*it);
            break;
        }
}

ui::DataGrid* TF_Spck_Add::visibleList() const { return tabs->currentIndex() == 1 ? gridClass : gridAll; }

QString TF_Spck_Add::targetNumber() const
{
    if (pendingSetting()) {
        db::DataSet& d = DM().Q(kShdj);
        return hasRows(d) ? d.fieldByName(QStringLiteral("gl_djh")).asString() : QString();
    }
    return F_Spck ? F_Spck->number() : QString();
}

void TF_Spck_Add::loadLists()
{
    const bool byClass = tabs->currentIndex() == 1;
    QString sql = QStringLiteral("select a.g_name,a.g_jm,a.gg_name,a.dw_name,b.* from jxc_lsxssp b join jxc_goods a on "
                                 "a.g_sn=b.g_sn where coalesce(a.g_jy,0)=0 and b.g_sn<>'00000000' and "
                                 "round(coalesce(b.ls_sl,0),6)>round(coalesce(b.ls_cksl,0)+coalesce(b.ls_qxsl,0),6) and "
                                 "b.gl_djh in (select gl_djh from jxc_lsxsd where ls_status=1 and ck_sn=?1 and kh_sn=?2)");
    Params ps{p(m_ckSn), p(m_khSn)};
    if (byClass) {
        QTreeWidgetItem* it = tree->currentItem();
        sql += QStringLiteral(" and a.gc_sn=?3");
        ps.append(p(it ? it->data(0, Qt::UserRole).toString() : QString()));
    }
    db::DataSet& q = DM().Q(byClass ? kClass : kAll);
    openQuerySql(q, sql + QStringLiteral(" order by b.gl_djh,b.g_sn"), ps);
    ui::DataGrid* g = byClass ? gridClass : gridAll;
    g->setDataSet(&q);
    g->refresh();
    tkeyChange();
}

void TF_Spck_Add::tkeyChange()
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

void TF_Spck_Add::openBasket()
{
    openQuerySql(DM().Q(kBasket),
                 QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.* from jxc_tempspxf a,jxc_goods b "
                                "where a.g_sn=b.g_sn and a.a_name=?1 order by a.id"),
                 {p(loginAName)});
    gridBasket->setDataSet(&DM().Q(kBasket));
    gridBasket->refresh();
    updateZdckButton();
}

void TF_Spck_Add::updateZdckButton()
{
    // Offered only for an entry issue still without lines, with nothing picked yet.
    db::DataSet& basket = DM().Q(kBasket);
    btnZdck->setVisible(djKind == QLatin1String("spck") && F_Spck && F_Spck->lineCount() == 0 &&
                        (!basket.active() || basket.isEmpty()));
}

bool TF_Spck_Add::refuseDuplicate(const QString& lineId, const QString& slipDjh, bool quiet)
{
    const bool picked = !getSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where ghs_sn=?1 and t_zp=?2 and "
                                                    "a_name=?3"),
                                     {p(lineId), p(slipDjh), p(loginAName)})
                             .isEmpty();
    const bool onIssue = !picked && !getSqlValue(QStringLiteral("select g_sn from jxc_cksp where id2=?1 and gl_djh=?2"),
                                                 {p(lineId.toLongLong()), p(targetNumber())})
                                         .isEmpty();
    if (!picked && !onIssue)
        return false;
    if (!quiet)
        ui::showMsg(QStringLiteral("该商品已添加，不能重复添加，\r\n\r\n可以修改已添加商品的数量！"));
    return true;
}

void TF_Spck_Add::addDirect()
{
    db::DataSet* q = visibleList()->dataSet();
    if (!q || !hasRows(*q))
        return;
    const QString id = q->fieldByName(QStringLiteral("id")).asString();
    const QString slip = q->fieldByName(QStringLiteral("gl_djh")).asString();
    const QString g = q->fieldByName(QStringLiteral("g_sn")).asString();
    if (refuseDuplicate(id, slip, m_batch)) {
        m_batch = true;
        return;
    }
    const double rest = q->fieldByName(QStringLiteral("ls_sl")).asFloat() - q->fieldByName(QStringLiteral("ls_cksl")).asFloat() -
                        q->fieldByName(QStringLiteral("ls_qxsl")).asFloat();
    if (db::roundHalfAway(rest, 6) > db::roundHalfAway(getKcsl(m_ckSn, g).toDouble(), 6)) {
        ui::showMsg(QStringLiteral("出库数量不能大于库存数量，请使用\r\n\r\n“加入所选商品”按钮，调整出库数量！"));
        return;
    }
    execSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_sl,a_name,ghs_sn,t_zp) values (?1,?2,?3,?4,?5)"),
            {p(g), p(db::roundHalfAway(rest, 6)), p(loginAName), p(id), p(slip)});
    openBasket();
    selGSn.clear();
}

void TF_Spck_Add::btnAddClick()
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
    if (refuseDuplicate(id, q->fieldByName(QStringLiteral("gl_djh")).asString(), false))
        return;
    seleFlag.clear();
    editMode = QStringLiteral("spck_add");
    selGSn = id;
    ui::keptForm(F_Spck_Sele, this)->showModal();
    seleFlag.clear();
    selGSn.clear();
    editMode.clear();
    openBasket();
}

void TF_Spck_Add::listDoubleClick(int row)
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

void TF_Spck_Add::btnModiClick()
{
    db::DataSet& q = DM().Q(kBasket);
    if (!hasRows(q))
        return;
    editMode = QStringLiteral("spck_modi");
    selGSn = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    ui::keptForm(F_Spck_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Spck_Add::btnDelClick()
{
    db::DataSet& q = DM().Q(kBasket);
    if (!hasRows(q))
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {p(q.fieldByName(QStringLiteral("id")).asInteger())});
    openBasket();
}

void TF_Spck_Add::transfer()
{
    if (pendingSetting()) {
        const QString n = targetNumber();
        if (!n.isEmpty())
            moveBasketToSpck(n);
        if (F_Spck)
            F_Spck->setShspList();
    } else if (F_Spck) {
        F_Spck->ensureOwnNumber();
        moveBasketToSpck(F_Spck->number());
        F_Spck->openGridViewData(F_Spck->number());
        F_Spck->comUser->setFocus();
        F_Spck->showLineButtons(F_Spck->lineCount() > 0);
    }
    clearTempSpxf();
    openBasket();
}

void TF_Spck_Add::closeLists()
{
    docwin::releaseData({gridAll, gridClass, gridBasket}, {"Q_Thsp2", "Q_GoodsListTh", "Q_Tempspxf"},
                        docwin::Grids::KeepBound);
}

void TF_Spck_Add::btnOKClick()
{
    transfer();
    closeLists();
    accept();
}

void TF_Spck_Add::btnZdckClick()
{
    db::DataSet* q = visibleList()->dataSet();
    if (!q || !hasRows(*q) || !F_Spck || btnZdck->isHidden())
        return;
    const QString slip = q->fieldByName(QStringLiteral("gl_djh")).asString();
    const QString shortGoods = wholeSlipShortage(slip, m_ckSn);
    if (!shortGoods.isEmpty()) {
        ui::showMsg(QStringLiteral("至少有一种商品库存小于出库数量，\r\n\r\n如：‘") + shortGoods +
                    QStringLiteral("’不能整单出库！"));
        return;
    }
    F_Spck->ensureOwnNumber();
    takeWholeSlip(F_Spck->number(), slip, false);
    F_Spck->openGridViewData(F_Spck->number());
    F_Spck->comUser->setFocus();
    F_Spck->showLineButtons(F_Spck->lineCount() > 0);
    closeLists();
    accept();
}

bool TF_Spck_Add::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, DM().Q(kBasket), [this] { transfer(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen))
        return false;
    closeLists();
    return true;
}
