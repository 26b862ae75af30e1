#include "purchasing/tf_cgth_add.h"

#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/docwin/close_query.h"
#include "foundation/globals.h"
#include "foundation/ledger.h"
#include "foundation/numbering.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"
#include "purchasing/cgth_doc.h"
#include "purchasing/tf_cgth.h"
#include "purchasing/tf_cgth_sele.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Cgth_Add* F_Cgth_Add = nullptr;

namespace {
const QString kTemp = QStringLiteral("Q_Tempspxf");

QList<ui::ColumnSpec> goodsColumns()
{
    using ui::ColumnSpec;
    using ui::Summary;
    return {ColumnSpec{QStringLiteral("g_sn"), QStringLiteral("商品编号"), {}, true, 0, Summary::Count},
            ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称")},
            ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
            ColumnSpec{QStringLiteral("gg_name"), QStringLiteral("作者")},
            ColumnSpec{QStringLiteral("color_name"), QStringLiteral("出版商")},
            ColumnSpec{QStringLiteral("g_jj"), QStringLiteral("参考进价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
            ColumnSpec{QStringLiteral("kc_sl"), QStringLiteral("库存数"), QStringLiteral("0.##"), true, 0, Summary::Sum, true,
                       QStringLiteral("合计数量：")}};
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

bool off(const QString& flag) { return flag == QLatin1String("0") || flag == QLatin1String("False"); }
} // namespace

TF_Cgth_Add::TF_Cgth_Add(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Cgth_Add"));
    setWindowTitle(QStringLiteral("增加商品(采购退货)"));
    resize(900, 620);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    labKey = new QLabel(this);
    tkey = new QLineEdit(this);
    tkey->setObjectName(QStringLiteral("tkey"));
    tkey->setToolTip(QStringLiteral("可以输入商品编号、商品名称、名称简码进行查询"));
    ui::installCharFilter(tkey);
    auto* btnSele = button(this, QStringLiteral("btnSele"), QStringLiteral("加入所选商品"));
    bar->addWidget(labKey);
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
    cxGridView->setToolTip(QStringLiteral("可以按住[CTRL]或[Shift]键,用鼠标点击列表中的商品实现多选"));
    auto* page2 = new QSplitter(Qt::Horizontal, cxPage);
    DBTreeView = new QTreeWidget(page2);
    DBTreeView->setObjectName(QStringLiteral("DBTreeView"));
    DBTreeView->setHeaderHidden(true);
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
    basketView = new ui::DataGrid(lower);
    basketView->setObjectName(QStringLiteral("basketView"));
    using ui::ColumnSpec;
    using ui::Summary;
    basketView->setColumns(
        {ColumnSpec{QStringLiteral("g_name"), QStringLiteral("商品名称"), {}, true, 0, Summary::Count},
         ColumnSpec{QStringLiteral("dw_name"), QStringLiteral("单位")},
         ColumnSpec{QStringLiteral("ts_dj"), QStringLiteral("进价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
         ColumnSpec{QStringLiteral("ts_tax"), QStringLiteral("税率"), QStringLiteral("0.0000"), true, 0, Summary::None, true},
         ColumnSpec{QStringLiteral("ts_taxdj"), QStringLiteral("含税单价"), QStringLiteral("0.00"), true, 0, Summary::None, true},
         ColumnSpec{QStringLiteral("ts_sl"), QStringLiteral("数量"), QStringLiteral("0.##"), true, 0, Summary::Sum, true},
         ColumnSpec{QStringLiteral("ts_zje"), QStringLiteral("总金额"), QStringLiteral("0.00"), true, 0, Summary::Sum, true}});
    basketView->setDataSet(&DM().Q(kTemp));
    ll->addWidget(basketView);
    auto* bbar = new QHBoxLayout;
    auto* btnModi = button(lower, QStringLiteral("btnModi"), QStringLiteral("修改(F9)"));
    auto* btnDel = button(lower, QStringLiteral("btnDel"), QStringLiteral("删除(Del)"));
    auto* btnDelAll = button(lower, QStringLiteral("btnRDelAll"), QStringLiteral("删除全部"));
    auto* btnOK = button(lower, QStringLiteral("btnOK"), QStringLiteral("确定(F5)"));
    auto* btnCancel = button(lower, QStringLiteral("btnCancel"), QStringLiteral("取消(Esc)"));
    bbar->addWidget(btnModi);
    bbar->addWidget(btnDel);
    bbar->addWidget(btnDelAll);
    bbar->addStretch();
    bbar->addWidget(btnOK);
    bbar->addWidget(btnCancel);
    ll->addLayout(bbar);
    split->addWidget(cxPage);
    split->addWidget(lower);
    root->addWidget(split, 1);

    auto wrap = [this](auto f) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(btnSele, &QPushButton::clicked, this, wrap(&TF_Cgth_Add::btnSeleClick));
    connect(btnModi, &QPushButton::clicked, this, wrap(&TF_Cgth_Add::btnModiClick));
    connect(btnDel, &QPushButton::clicked, this, wrap(&TF_Cgth_Add::btnDelClick));
    connect(btnDelAll, &QPushButton::clicked, this, wrap(&TF_Cgth_Add::btnRDelAllClick));
    connect(btnOK, &QPushButton::clicked, this, [this] { run([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cxPage, &QTabWidget::currentChanged, this, wrap(&TF_Cgth_Add::cxPageChange));
    connect(DBTreeView, &QTreeWidget::itemClicked, this, wrap(&TF_Cgth_Add::cxPageChange));
    connect(cxGridView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth_Add::AutoSelect));
    connect(cxGridGoods2View, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth_Add::AutoSelect));
    connect(basketView, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Cgth_Add::btnModiClick));
    ui::setScanBox(tkey, wrap(&TF_Cgth_Add::hcjSx));
    connect(tkey, &QLineEdit::textChanged, this, [this] {
        if (!isParaTrue(csHcj))
            run([this] { hcjSx(); });
    });
    bindKey(Qt::Key_F8, [this] { btnSeleClick(); });
    bindKey(Qt::Key_F9, [this] { btnModiClick(); });
    bindKey(Qt::Key_Delete, [this] { btnDelClick(); });
    bindKey(Qt::Key_F5, [this] { btnOKClick(); });
}

void TF_Cgth_Add::formActivate()
{
    {
        const QSignalBlocker block(tkey);
        tkey->clear();
    }
    tkey->setFocus();
    cxGridView->setRowFilter({});
    cxGridGoods2View->setRowFilter({});
    labKey->setText(isParaTrue(csHcj) ? QStringLiteral("输入商品编号或名称,回车查询：")
                                      : QStringLiteral("输入商品编号或名称查询商品："));
    m_short.clear();
    if (djKind == QLatin1String("cgthsh")) {
        db::DataSet& q = DM().Q(QStringLiteral("Q_Shdj"));
        m_ck = q.fieldByName(QStringLiteral("ck_sn")).asString();
        m_ghs = q.fieldByName(QStringLiteral("ghs_sn")).asString();
    } else {
        m_ck = F_Cgth ? F_Cgth->comCk->currentSn() : QString();
        m_ghs = selGhsSn;
    }

    // The class tree: classes below the root, the first class without children selected.
    DBTreeView->clear();
    db::DataSet& classes = DM().ADOQueryGoodsClass2;
    classes.open();
    QHash<QString, QTreeWidgetItem*> byId;
    QList<QPair<QString, QTreeWidgetItem*>> pending;
    for (classes.first(); !classes.eof(); classes.next()) {
        auto* item = new QTreeWidgetItem({classes.fieldByName(QStringLiteral("gc_name")).asString()});
        item->setData(0, Qt::UserRole, classes.fieldByName(QStringLiteral("gc_sn")).asString());
        byId.insert(classes.fieldByName(QStringLiteral("gc_cid")).asString(), item);
        pending.append({classes.fieldByName(QStringLiteral("gc_pid")).asString(), item});
    }
    for (const auto& [pid, item] : pending) {
        if (QTreeWidgetItem* parent = byId.value(pid))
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

    for (ui::DataGrid* g : {cxGridView, cxGridGoods2View})
        g->setColumnVisible(QStringLiteral("g_jj"), qxShowCbj);
    basketView->setColumnVisible(QStringLiteral("ts_dj"), qxShowCbj);
    basketView->setColumnVisible(QStringLiteral("ts_zje"), qxShowCbj);
    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    basketView->setColumnVisible(QStringLiteral("ts_tax"), hs);
    basketView->setColumnVisible(QStringLiteral("ts_taxdj"), hs);
}

QString TF_Cgth_Add::selectedClass() const
{
    QTreeWidgetItem* item = DBTreeView->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

ui::DataGrid* TF_Cgth_Add::activeList() const { return cxPage->currentIndex() == 0 ? cxGridView : cxGridGoods2View; }

void TF_Cgth_Add::cxPageChange()
{
    const bool list = cxPage->currentIndex() == 0;
    const bool byClass = !list;
    const bool fromSupplier = !off(csCt);
    const bool negative = isParaTrue(csKc);
    QString sql;
    Params params;
    if (fromSupplier && negative) {
        sql = QStringLiteral("select a.*,a.g_kc as kc_sl from jxc_goods a,(select distinct g_sn from jxc_jhsp x,jxc_jhd y "
                             "where x.j_sn=y.j_sn and y.j_status=1 and y.ghs_sn=:s) b where a.g_sn=b.g_sn and a.g_jy=0 "
                             "and a.g_sn<>'00000000' ") +
              (byClass ? QStringLiteral("and a.gc_sn=:c ") : QString()) + QStringLiteral("order by a.g_cgpl desc");
    } else if (fromSupplier) {
        sql = QStringLiteral("select a.*,d.kc_sl from jxc_goods a,(select distinct g_sn from jxc_jhsp x,jxc_jhd y where "
                             "x.j_sn=y.j_sn and y.j_status=1 and y.ck_sn=:w and y.ghs_sn=:s) b,jxc_kcsp d where "
                             "a.g_sn=b.g_sn and a.g_sn=d.g_sn and a.g_jy=0 and a.g_sn<>'00000000' and d.ck_sn=:w ") +
              (byClass ? QStringLiteral("and a.gc_sn=:c ") : QString()) +
              QStringLiteral("and d.kc_sl>0 order by a.g_cgpl desc");
    } else if (negative) {
        sql = QStringLiteral("select *,g_kc as kc_sl from jxc_goods where g_jy=0 and g_sn<>'00000000' ") +
              (byClass ? QStringLiteral("and gc_sn=:c ") : QString()) + QStringLiteral("order by g_cgpl desc");
    } else {
        sql = QStringLiteral("select distinct a.*,d.kc_sl from jxc_goods a,jxc_kcsp d where a.g_sn=d.g_sn and a.g_jy=0 "
                             "and a.g_sn<>'00000000' ") +
              (byClass ? QStringLiteral("and a.gc_sn=:c ") : QString()) +
              QStringLiteral("and d.ck_sn=:w and d.kc_sl>0 order by a.g_cgpl desc");
    }
    if (sql.contains(QLatin1String(":s")))
        params.append({QStringLiteral(":s"), m_ghs});
    if (sql.contains(QLatin1String(":w")))
        params.append({QStringLiteral(":w"), m_ck});
    if (byClass)
        params.append({QStringLiteral(":c"), selectedClass()});
    openQuerySql(DM().Q(list ? QStringLiteral("Q_GoodsTh") : QStringLiteral("Q_Goods2")), sql, params);
    activeList()->refresh();
    hcjSx();
}

void TF_Cgth_Add::hcjSx()
{
    const QString text = tkey->text().trimmed().toUpper();
    ui::DataGrid* grid = activeList();
    grid->setRowFilter({});
    if (text.isEmpty())
        return;
    db::DataSet* ds = grid->dataSet();
    grid->setRowFilter([ds, text](int row) {
        for (const char* f : {"g_name", "g_jm", "g_sn", "g_sptm", "gg_name", "color_name"}) {
            const int c = ds->fieldIndex(QLatin1String(f));
            if (c >= 0 && ds->cellText(row, c).contains(text, Qt::CaseInsensitive))
                return true;
        }
        return false;
    });
}

void TF_Cgth_Add::openBasket()
{
    openQuerySql(DM().Q(kTemp),
                 QStringLiteral("select b.g_name,b.dw_name,b.gg_name,b.color_name,a.*,a.ts_dj*a.ts_dzl as g_sj from "
                                "jxc_tempspxf a,jxc_goods b where a.g_sn=b.g_sn and a.ts_dzl>0 and a.a_name=?1 "
                                "order by a.id desc"),
                 {{QString(), loginAName}});
    basketView->refresh();
}

void TF_Cgth_Add::AddGoods(const QString& gSn, double stock)
{
    if (stock < 1) {
        if (m_short == QLatin1String("1"))
            return;
        if (m_short.isEmpty()) {
            if (off(csKc)) {
                ui::showMsg(QStringLiteral("库存数量小于退货数量，不能退货！"));
                m_short = QStringLiteral("1");
                return;
            }
            if (!ui::askYesNo(QStringLiteral("库存数量小于退货数量，退货后将产生负库存，继续退货吗?"))) {
                m_short = QStringLiteral("1");
                return;
            }
            m_short = QStringLiteral("2");
        }
    }
    addBasketGoods(gSn);
}

void TF_Cgth_Add::btnSeleClick()
{
    m_short.clear();
    ui::DataGrid* grid = activeList();
    db::DataSet* ds = grid->dataSet();
    if (!ds || !ds->active() || grid->visibleRowCount() == 0)
        return;
    QList<int> rows = grid->selectedRows();
    if (rows.isEmpty())
        rows = {ds->currentRow()};
    const int gsnCol = ds->fieldIndex(QStringLiteral("g_sn"));
    const int kcCol = ds->fieldIndex(QStringLiteral("kc_sl"));
    if (rows.size() > 1) {
        for (int r : rows)
            AddGoods(ds->cellText(r, gsnCol), ds->cell(r, kcCol).toDouble());
        openBasket();
        return;
    }
    editMode = QStringLiteral("cgth_add");
    selGSn = ds->cellText(rows.first(), gsnCol);
    ui::keptForm(F_Cgth_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Cgth_Add::AutoSelect()
{
    if (!isParaTrue(csTmzdsc)) {
        btnSeleClick();
        return;
    }
    m_short.clear();
    db::DataSet* ds = activeList()->dataSet();
    if (!ds || !ds->active() || ds->isEmpty() || ds->eof())
        return;
    AddGoods(ds->fieldByName(QStringLiteral("g_sn")).asString(), ds->fieldByName(QStringLiteral("kc_sl")).asFloat());
    openBasket();
}

void TF_Cgth_Add::btnModiClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    editMode = QStringLiteral("cgth_modi");
    selGSn = q.fieldByName(QStringLiteral("g_sn")).asString();
    ui::keptForm(F_Cgth_Sele, this)->showModal();
    editMode.clear();
    selGSn.clear();
    openBasket();
}

void TF_Cgth_Add::btnDelClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前选中的商品吗！")))
        return;
    execSql(QStringLiteral("delete from jxc_tempspxf where id=?1"), {{QString(), q.fieldByName(QStringLiteral("id")).asInteger()}});
    openBasket();
}

void TF_Cgth_Add::btnRDelAllClick()
{
    db::DataSet& q = DM().Q(kTemp);
    if (!q.active() || q.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("您确定要删除当前全部商品吗！")))
        return;
    clearTempSpxf();
    openBasket();
}

bool TF_Cgth_Add::moveBasket()
{
    QString number;
    if (djKind == QLatin1String("cgthsh")) {
        number = DM().Q(QStringLiteral("Q_Shdj")).fieldByName(QStringLiteral("gl_djh")).asString();
    } else if (F_Cgth) {
        number = F_Cgth->jsn->text();
        if (isDjhUsed(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh"), number)) {
            number = getNewDjhByDate(QStringLiteral("jxc_thsp"), QStringLiteral("gl_djh"), QStringLiteral("CT"),
                                     F_Cgth->dateCg->text());
            F_Cgth->jsn->setText(number);
        }
    }
    if (number.isEmpty())
        return false;
    moveBasketToCgth(number);
    if (djKind == QLatin1String("cgthsh"))
        DM().Q(QStringLiteral("Q_Shsp")).requery();
    else if (F_Cgth)
        F_Cgth->openGridViewData(number);
    openBasket();
    return true;
}

bool TF_Cgth_Add::btnOKClick()
{
    if (!moveBasket())
        return false;
    close();
    return true;
}

bool TF_Cgth_Add::formCloseQuery()
{
    if (!docwin::settleUnsaved(this, DM().Q(kTemp), [this] { moveBasket(); }, [] { clearTempSpxf(); },
                               docwin::OnFailure::StayOpen))
        return false;
    DM().ADOQueryGoodsClass2.close();
    docwin::releaseData({cxGridView, cxGridGoods2View, basketView}, {"Q_GoodsTh", "Q_Tempspxf", "Q_Zjjh", "Q_Goods2"},
                        docwin::Grids::KeepBound);
    return true;
}
