#include "sales/tf_xsth_add.h"
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_sele.h"
#include "sales/xsth_doc.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Xsth_Add* F_Xsth_Add = nullptr;

namespace {
const QString kTemp = QStringLiteral("Q_Tempspxf");
const QString kShdj = QStringLiteral("Q_Shdj");

bool pendingReturn() { return djKind == QLatin1String("xsthsh"); }
bool off(const QString& flag) { return flag == QLatin1String("0") || flag == QLatin1String("False"); }

QList<ui::ColumnSpec> goodsColumns()
{
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    return {ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count, false,
                       QStringLiteral("商品数：")},
            ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")},
            ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
            ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
            ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")},
            ColumnSpec{QStringLiteral("g_jj"), QStringLiteral("参考进价"), m, true, 0, Summary::None, true},
            ColumnSpec{QStringLiteral("g_sj"), QStringLiteral("预设售价"), m, true, 0, Summary::None, true},
            ColumnSpec{QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.####"), true, 0, Summary::None, true}};
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

TF_Xsth_Add::TF_Xsth_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Xsth_Add"));
    setWindowTitle(QStringLiteral("增加商品(销售退货)"));
    resize(900, 620);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setToolTip(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    ui::installCharFilter(tkey);
    auto* btnSele = button(this, QStringLiteral("btnSele"), QStringLiteral("加入所选商品"));
    bar->addWidget(Label5);
    bar->addWidget(tkey, 1);
    bar->addWidget(btnSele);
    root->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, this);
    cxPage = new QTabWidget(split);
    cxPage->setObjectName(QStringLiteral("cxPage"));
    cxGridView = new ui::DataGrid(cxPage);
    cxGridView->setObjectName(QStringLiteral("cxGridView"));
    cxGridView->setColumns(goodsColumns());
    cxGridView->setDataSet(&DM().Q(QStringLiteral("Q_GoodsTh")));
    cxGridView->setMultiSelect(true);
    auto* page2 = new QSplitter(Qt::Horizontal, cxPage);
    DBTreeView = new QTreeWidget(page2);
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
    DBTreeView->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { color: red; }"));
    cxGridGoods2View = new ui::DataGrid(page2);
    cxGridGoods2View->setObjectName(QStringLiteral("cxGridGoods2View"));
    cxGridGoods2View->setColumns(goodsColumns());
    cxGridGoods2View->setDataSet(&DM().Q(QStringLiteral("Q_Goods2")));
    cxGridGoods2View->setMultiSelect(true);
    page2->addWidget(DBTreeView);
    page2->addWidget(cxGridGoods2View);
    page2->setStretchFactor(1, 1);
    cxPage->addTab(cxGridView, QStringLiteral("商品清单"));
    cxPage->addTab(page2, QStringLiteral("商品列表"));

    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new QLabel(QStringLiteral("所选商品"), lower));
    basketView = new ui::DataGrid(lower);
    basketView->setObjectName(QStringLiteral("basketView"));
    using ui::ColumnSpec;
    using ui::Summary;
    const QString m = QStringLiteral("0.00");
    basketView->setColumns(
        {ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 0, Summary::Count},
         ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
         ColumnSpec{QStringLiteral("ts_dj"), QStringLiteral("价格"), m, true, 0, Summary::None, true},
         ColumnSpec{QStringLiteral("ts_taxdj"), QStringLiteral("含税单价"), m, true, 0, Summary::None, true},
         ColumnSpec{QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.####"), true, 0, Summary::Sum, true},
         ColumnSpec{QStringLiteral("ts_zje"), QStringLiteral("总金额"), m, true, 0, Summary::Sum, true}});
    basketView->setDataSet(&DM().Q(kTemp));
    ll->addWidget(basketView);
    auto* bbar = new QHBoxLayout;
    auto* btnModi = button(lower, QStringLiteral("btnModi"), QStringLiteral("修改(F9)"));
    auto* btnDel = button(lower, QStringLiteral("btnDel"), QStringLiteral("删除(Del)"));
    auto* btnOK = button(lower, QStringLiteral("btnOK"), QStringLiteral("确定(F5)"));
    auto* btnCancel = button(lower, QStringLiteral("btnCancel"), QStringLiteral("取消(Esc)"));
    bbar->addWidget(btnModi);
    bbar->addWidget(btnDel);
    bbar->addStretch();
    bbar->addWidget(btnOK);
    bbar->addWidget(btnCancel);
    ll->addLayout(bbar);
    split->addWidget(cxPage);
    split->addWidget(lower);
    root->addWidget(split, 1);

    auto wrap = [this](void (TF_Xsth_Add::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btnSele, &QPushButton::clicked, this, wrap(&TF_Xsth_Add::btnSeleClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&TF_Xsth_Add::btnModiClick));
    connect(btnDel, &QPushButton::clicked, this, wrap(&TF_Xsth_Add::btnDelClick));
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cxPage, &QTabWidget::currentChanged, this, wrap(&TF_Xsth_Add::cxPageChange));
    connect(DBTreeView, &QTreeWidget::itemClicked, this, wrap(&TF_Xsth_Add::cxPageChange));
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Xsth_Add::AutoSelect));
    connect(cxGridGoods2View, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Xsth_Add::AutoSelect));
    connect(basketView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Xsth_Add::btnModiClick));
    ui::setScanBox(tkey, wrap(&TF_Xsth_Add::hcjSx));
    connect(tkey, &QLineEdit::textChanged, this, [this] {
        if (!isParaTrue(csHcj))
            run([this] { hcjSx(); });
    });

    // Right-click menus: on the goods lists, on the basket.
    for (ui::DataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* a = new QAction(QStringLiteral("加入选中商品(&Z)"), g->view());
        connect(a, &QAction::triggered, this, wrap(&TF_Xsth_Add::btnSeleClick));
        g->view()->addAction(a);
    }
    basketView->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    const QList<QPair<QString, void (TF_Xsth_Add::*)()>> basketItems = {
        {QStringLiteral("修改(&X)"), &TF_Xsth_Add::btnModiClick},
        {QStringLiteral("删除(&Y)"), &TF_Xsth_Add::btnDelClick},
        {QStringLiteral("删除全部(&Z)"), &TF_Xsth_Add::btnRDelAllClick}};
    for (const auto& [caption, f] : basketItems) {
        auto* a = new QAction(caption, basketView->view());
        connect(a, &QAction::triggered, this, wrap(f));
        basketView->view()->addAction(a);
    }

    bindKey(Qt::Key_F8, [this] { btnSeleClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDelClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Xsth_Add::formActivate()
{
    {
        const QSignalBlocker block(tkey);
        tkey->clear();
    }
    tkey->setFocus();
    cxGridView->setRowFilter({});
    cxGridGoods2View->setRowFilter({});
    Label5->setText(isParaTrue(csHcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                      : QStringLiteral("输入商品编号或名称查询商品："));
    // The customer is kept here, not in selKhSn: the return being entered keeps its own.
    if (pendingReturn()) {
        db::DataSet& q = DM().Q(kShdj);
        m_ck = q.fieldByName(QStringLiteral("ck_sn")).asString();
        m_kh = q.fieldByName(QStringLiteral("kh_sn")).asString();
    } else {
        m_ck = F_Xsth ? F_Xsth->ckSn() : QString();
        m_kh = selKhSn;
    }

    // The class tree: classes below the root, the first class without children selected.
    DBTreeView->clear();
    db::DataSet& classes = DM().Q(QStringLiteral("Q_GoodsClassXsth"));
    openQuerySql(classes, QStringLiteral("select * from jxc_goodsclass where gc_pid<>0 order by id"));
    QHash<QString, QTreeWidgetItem*> byId;
    QList<QPair<QString, QTreeWidgetItem*>> items;
    for (classes.first(); !classes.eof(); classes.next()) {
        auto* item = new QTreeWidgetItem({classes.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, Qt::UserRole, classes.fieldByName(QStringLiteral("gc_sn")).asString());
        byId.insert(classes.fieldByName(QStringLiteral("gc_cid")).asString(), item);
        items.append({classes.fieldByName(QStringLiteral("gc_pid")).asString(), item});
    }
    for (const auto& [pid, item] : items) {
        if (QTreeWidgetItem* parent = byId.value(pid); parent && parent != item)
            parent->addChild(item);
        else
            DBTreeView->addTopLevelItem(item);
    }
    DBTreeView->expandAll();
    for (QTreeWidgetItemIterator it(DBTreeView); *it; ++it)
        if ((*it)->childCount() == 0) {
            DBTreeView->setCurrentItem(*it);
            break;
        }

    {
        const QSignalBlocker block(cxPage);
        cxPage->setCurrentIndex(0);
    }
    cxPageChange();
    clearTempSpxf();
    openBasket();

    for (ui::DataGrid* g : {cxGridView, cxGridGoods2View}) {
        g->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
        g->setColumnVisible(QStringLiteral("g_jj"), qxShowCbj);
    }
    for (const char* f : {"ts_dj", "ts_taxdj", "ts_zje"})
        basketView->setColumnVisible(QLatin1String(f), qxShowSj);
}

QString TF_Xsth_Add::selectedClass() const
{
    QTreeWidgetItem* item = DBTreeView->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

ui::DataGrid* TF_Xsth_Add::activeList() const { return cxPage->currentIndex() == 0 ? cxGridView : cxGridGoods2View; }

void TF_Xsth_Add::cxPageChange()
{
    const bool byClass = cxPage->currentIndex() == 1;
    QString sql;
    Params params;
    if (!off(csXt)) {
        // Only goods this customer bought from this warehouse, with their stock there.
        sql = QStringLiteral("select a.*,d.kc_sl from jxc_goods a,(select distinct g_sn from jxc_lsxssp x,jxc_lsxsd y "
                             "where x.gl_djh=y.gl_djh and y.ls_status=1 and y.ck_sn=:w and y.kh_sn=:k) b,jxc_kcsp d "
                             "where a.g_sn=b.g_sn and a.g_sn=d.g_sn and coalesce(a.g_jy,0)=0 and a.g_sn<>'00000000' and d.ck_sn=:w ") +
              (byClass ? QStringLiteral("and a.gc_sn=:c ") : QString()) + QStringLiteral("order by a.g_xspl desc");
        params = {{QStringLiteral(":w"), m_ck}, {QStringLiteral(":k"), m_kh}};
    } else {
        sql = QStringLiteral("select *,g_kc as kc_sl from jxc_goods where coalesce(g_jy,0)=0 and g_sn<>'00000000' ") +
              (byClass ? QStringLiteral("and gc_sn=:c ") : QString()) + QStringLiteral("order by g_xspl desc");
    }
    if (byClass)
        params.append({QStringLiteral(":c"), selectedClass()});
    openQuerySql(DM().Q(byClass ? QStringLiteral("Q_Goods2") : QStringLiteral("Q_GoodsTh")), sql, params);
    activeList()->refresh();
    hcjSx();
}

void TF_Xsth_Add::hcjSx()
{
    const QString text = tkey->text().trimmed().toUpper();
    ui::DataGrid* grid = activeList();
    if (text.isEmpty()) {
        grid->setRowFilter({});
        return;
    }
    db::DataSet* ds = grid->dataSet();
    grid->setRowFilter([ds, text](int row) {
        for (const char* f : {"g_name", "g_jm", "g_sn", "g_sptm", "gg_name", "color_name"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).toUpper().contains(text))
                return true;
        }
        return false;
    });
}

void TF_Xsth_Add::openBasket()
{
    openQuerySql(DM().Q(kTemp),
                 QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.*,a.ts_dj*a.ts_dzl as g_sj from "
                                "jxc_tempspxf a,jxc_goods b where a.g_sn=b.g_sn and a.ts_dzl>0 and a.a_name=?1 "
                                "order by a.id desc"),
                 {{QString(), loginAName}});
    basketView->refresh();
}

void TF_Xsth_Add::AddGoods(const QString& gSn) { addXsthBasketGoods(gSn, m_kh, m_ck); }

void TF_Xsth_Add::btnSeleClick()
{
    ui::DataGrid* grid = activeList();
    db::DataSet* ds = grid->dataSet();
    if (!ds || !ds->active() || grid->visibleRowCount() == 0)
        return;
    QList<int> rows = grid->selectedRows();
    if (rows.isEmpty())
        rows = {ds->currentRow()};
    const int gsnCol = ds->fieldIndex(QStringLiteral("g_sn"));
    if (rows.size() > 1) {
        for (int r : rows)
            AddGoods(ds->cellText(r, gsnCol));
        openBasket();
        return;
    }
    selGSn = ds->cellText(rows.first(), gsnCol);
    dlgResult = ds->cellText(rows.first(), ds->fieldIndex(QStringLiteral("kc_sl")));
    editMode = QStringLiteral("xsth_add");
    ui::keptForm(F_Xsth_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Xsth_Add::AutoSelect()
{
    if (!isParaTrue(csTmzdsc)) {
        btnSeleClick();
        return;
    }
    db::DataSet* ds = activeList()->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || ds->eof())
        return;
    AddGoods(ds->fieldByName(QStringLiteral("g_sn")).asString());
    openBasket();
}

void TF_Xsth_Add::btnModiClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    editMode = QStringLiteral("xsth_modi");
    selGSn = q.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Xsth_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Xsth_Add::btnDelClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openBasket();
}

void TF_Xsth_Add::btnRDelAllClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

bool TF_Xsth_Add::moveBasket()
{
    QString number;
    if (pendingReturn()) {
        number = DM().Q(kShdj).fieldByName(QStringLiteral("gl_djh")).asString();
    } else if (F_Xsth) {
        number = F_Xsth->djh();
        // Another operator's drafts hold the number: the return takes a new one of its date.
        if (isDjhUsed(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), number)) {
            number = getNewDjhByDate(QStringLiteral("jxc_xsthsp"), QStringLiteral("gl_djh"), QStringLiteral("XT"),
                                     F_Xsth->dateCg->text());
            F_Xsth->gldjh->setText(number);
        }
    }
    if (number.isEmpty())
        return false;
    moveBasketToXsth(number);
    if (pendingReturn()) {
        db::DataSet& shsp = DM().Q(QStringLiteral("Q_Shsp"));
        if (shsp.active())
            shsp.requery();
    } else if (F_Xsth) {
        F_Xsth->openGridViewData(number);
        F_Xsth->updateBottomJe();
        F_Xsth->comUser->setFocus();
    }
    openBasket();
    return true;
}

bool TF_Xsth_Add::btnOKClick()
{
    if (!moveBasket())
        return false;
    close();
    return true;
}

bool TF_Xsth_Add::formCloseQuery()
{
    openBasket();
    if (!docwin::settleUnsaved(this, DM().Q(kTemp), [this] { moveBasket(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen))
        return false;
    docwin::releaseData({cxGridView, cxGridGoods2View, basketView},
                        {"Q_GoodsTh", "Q_Tempspxf", "Q_GoodsClassXsth", "Q_Goods2"}, docwin::Grids::KeepBound);
    return true;
}
