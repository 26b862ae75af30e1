#include "inventory/tf_kccx.h"

#include "foundation/docwin/window_parts.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/globals.h"
#include "foundation/para.h"
#include "foundation/settings.h"
#include "foundation/textutil.h"
#include "inventory/stockquery_common.h"
#include "inventory/tf_kccx_cx.h"
#include "inventory/tf_kccx_mx.h"
#include "platform/report/report.h"
#include "platform/ui/cell_delegate.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TF_Kccx* F_Kccx = nullptr;

namespace {

db::DataSet& qList() { return DM().Q(QStringLiteral("Q_Kccx1")); }
db::DataSet& qHistory() { return DM().Q(QStringLiteral("Q_Kccx2")); }
db::DataSet& qGoods() { return DM().Q(QStringLiteral("Q_Goods4")); }

const QString kAll = QStringLiteral("所有仓库");
const QString kAllClasses = QStringLiteral("所有类别");

QString cellText(db::DataSet& q, int row, const QString& field)
{
    const int c = q.fieldIndex(field);
    return c < 0 || row < 0 || row >= q.rowCount() ? QString() : q.cellText(row, c);
}

// The key matched anywhere in any of the columns, as one bound parameter.
QString anyContains(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts << c + likeContains(QStringLiteral(":key"));
    return QStringLiteral("(") + parts.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

// Draws a grid's rows red where the window says so.
class RedRows : public ui::CellDelegate {
public:
    RedRows(ui::DataGrid* grid, std::function<bool(int)> red) : ui::CellDelegate(grid), m_grid(grid), m_red(std::move(red)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        ui::CellDelegate::initStyleOption(opt, index);
        if (m_red(m_grid->sourceRow(index.row()))) {
            opt->palette.setColor(QPalette::Text, Qt::red);
            opt->palette.setColor(QPalette::HighlightedText, Qt::red);
        }
    }

private:
    ui::DataGrid* m_grid;
    std::function<bool(int)> m_red;
};

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// ------------------------------------------------------------------ SQL

QString TF_Kccx::tab1Sql(const QString& ck, bool hideZero, bool showDisabled, db::Params& ps, const QString& classCode,
                         const QString& key)
{
    QString common = QStringLiteral("a.gc_sn like :c||'%' and ") +
                     anyContains({QStringLiteral("a.g_sn"), QStringLiteral("a.g_jm"), QStringLiteral("a.g_name"),
                                  QStringLiteral("a.gg_name"), QStringLiteral("a.g_sptm"), QStringLiteral("a.color_name")});
    if (hideZero)
        common += QStringLiteral(" and b.kcsl<>0");
    // A bit column never holds NULL in the shop's data; rows written elsewhere without it count as enabled.
    if (!showDisabled)
        common += QStringLiteral(" and ifnull(a.g_jy,0)=0");
    ps = {{QStringLiteral("c"), classCode}, {QStringLiteral("key"), likeKey(key)}};
    if (!ck.isEmpty()) {
        ps.append({QStringLiteral("ck"), ck});
        return QStringLiteral(
                   "select a.*,b.kcsl,b.kczsl,b.xssl,b.cbjj,b.cbjj*b.kcsl as kczje,a.g_sj*b.kcsl as xszje from jxc_goods a,"
                   "(select g_sn,kc_sl as kcsl,kc_zsl as kczsl,kc_xssl as xssl,kc_cbj as cbjj from jxc_kcsp where ck_sn=:ck ) b "
                   "where a.g_sn=b.g_sn and a.g_sn<>'00000000' and ") +
               common + QStringLiteral(" order by a.g_sn");
    }
    // The value over warehouses is the sum of their values (each as its warehouse shows
    // it), not the rounded average times the quantity.
    return QStringLiteral(
               "select * from (select a.*,b.kcsl,b.kczsl,b.xssl,"
               "iif(b.kczsl<>0,round(b.zje/b.kczsl,3),a.g_pjjj) as cbjj,b.kczje,a.g_sj*b.kcsl as xszje from jxc_goods a,"
               "(select g_sn,sum(kc_sl) as kcsl,sum(kc_zsl) as kczsl,sum(kc_xssl) as xssl,sum(kc_zsl*kc_cbj) as zje,"
               "sum(kc_cbj*kc_sl) as kczje "
               "from jxc_kcsp where g_sn<>'00000000' group by g_sn) b where a.g_sn=b.g_sn and a.g_sn<>'00000000' and ") +
           common + QStringLiteral(") DERIVEDTBL order by g_sn");
}

QString TF_Kccx::tab2Sql(db::Params& ps, const QString& cutOff, const QString& ck, const QString& classCode,
                         const QString& key)
{
    ps = {{QStringLiteral("d"), cutOff + QStringLiteral(" 23:59:59")},
          {QStringLiteral("ck"), ck},
          {QStringLiteral("c"), classCode}};
    // No key: every row passes (a.g_sn is never empty here), without six LIKEs a row.
    QString keyed = QStringLiteral("1=1");
    if (!key.isEmpty()) {
        ps.append({QStringLiteral("key"), likeKey(key)});
        keyed = anyContains({QStringLiteral("a.g_sn"), QStringLiteral("a.g_name"), QStringLiteral("a.g_jm"),
                             QStringLiteral("a.gg_name"), QStringLiteral("a.color_name"), QStringLiteral("d.ck_name")});
    }
    return QStringLiteral(
               "select a.g_sn,a.g_name,a.dw_name,a.g_pjjj,b.kc_sl,b.kc_zsl,b.ck_sn,d.ck_name,a.gg_name,a.color_name,"
               "d.gl_kc,d.gl_pjjj,d.gl_kczje,c.gc_name from jxc_kcsp b "
               "join jxc_goods a on a.g_sn=b.g_sn join jxc_goodsclass c on a.gc_sn=c.gc_sn "
               // the last ledger row of the goods in the warehouse by the cut-off: one
               // step down the ledger's (goods, warehouse, date, id) index per stock row
               "join jxc_goodslist d on d.id=(select x.id from jxc_goodslist x where x.g_sn=b.g_sn and x.ck_sn=b.ck_sn "
               "and x.gl_kdrq<=:d order by x.gl_kdrq desc,x.id desc limit 1) "
               "where ifnull(a.g_jy,0)=0 "
               "and a.g_sn<>'00000000' and b.ck_sn=:ck and a.gc_sn like :c||'%' and ") +
           keyed + QStringLiteral(" order by a.g_sn");
}

QString TF_Kccx::findSql(const QString& ck, const QString& ghsSn, const QString& op, int n, db::Params& ps)
{
    ps = {{QStringLiteral("s"), ghsSn}};
    QString where;
    if (!ck.isEmpty()) {
        where = QStringLiteral("where ck_sn=:ck ");
        ps.append({QStringLiteral("ck"), ck});
    }
    QString sql = QStringLiteral(
                      "select a.*,b.kcsl,b.xssl,b.cbjj,b.kczje,a.g_sj*b.kcsl as xszje from jxc_goods a,"
                      "(select g_sn,sum(kc_sl) as kcsl,sum(kc_xssl) as xssl,"
                      "iif(sum(kc_sl)<>0,round(sum(kc_sl*kc_cbj)/sum(kc_sl)+0.0005,2),0) as cbjj,"
                      "sum(kc_cbj*kc_sl) as kczje from jxc_kcsp ") +
                  where +
                  QStringLiteral("group by g_sn) b where a.g_sn=b.g_sn and a.g_sn<>'00000000' and a.ghs_sn like :s||'%'");
    static const QStringList ops{QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>")};
    if (ops.contains(op)) {
        sql += QStringLiteral(" and b.kcsl ") + op + QStringLiteral(":n ");
        ps.append({QStringLiteral("n"), n});
    }
    return sql + QStringLiteral(" order by a.g_sn");
}

// ------------------------------------------------------------------ layout

TF_Kccx::TF_Kccx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx"));
    setWindowTitle(QStringLiteral("当前库存查询"));
    resize(1100, 640);

    auto* lay = new QVBoxLayout(this);
    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    auto* p1 = new QWidget;
    auto* p2 = new QWidget;
    auto* p3 = new QWidget;
    pageControl->addTab(p1, QStringLiteral("库存变动情况"));
    pageControl->addTab(p2, QStringLiteral("历史库存查询"));
    pageControl->addTab(p3, QStringLiteral("商品信息查询"));
    lay->addWidget(pageControl);

    // class panel shared by tabs 1 and 2
    const auto panel = stockquery::addClassPanel(this, true, false, [this] { btnClassOkClick(); },
                                                 [this] { btnClassExitClick(); });
    classPanel = panel.frame;
    classTree = panel.tree;

    buildTab1(p1);
    buildTab2(p2);
    buildTab3(p3);
    connect(pageControl, &QTabWidget::currentChanged, this, [this](int i) { run([this, i] { tabChanged(i); }); });

    bindKey(Qt::Key_F2, [this] {
        if (pageControl->currentIndex() == 0)
            btnCx1Click();
        else if (pageControl->currentIndex() == 1)
            btnSearch1Click();
    });
    bindKey(Qt::Key_F6, [this] {
        if (pageControl->currentIndex() == 2)
            tGoods->setFocus();
    });
}

void TF_Kccx::buildTab1(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    btnAll = button(QStringLiteral("全部"), QStringLiteral("btnAll"), page);
    btnJj = button(QStringLiteral("修改均价"), QStringLiteral("btnJj"), page);
    btnFind = button(QStringLiteral("查找"), QStringLiteral("btnFind"), page);
    btnExport = button(QStringLiteral("导出"), QStringLiteral("btnExport"), page);
    btnPrint = button(QStringLiteral("打印"), QStringLiteral("btnPrint"), page);
    btnMx = button(QStringLiteral("查看明细"), QStringLiteral("btnMx"), page);
    btnHd = button(QStringLiteral("库存核对"), QStringLiteral("btnHd"), page);
    btnExit = button(QStringLiteral("退出"), QStringLiteral("btnExit"), page);
    for (QPushButton* b : {btnAll, btnJj, btnFind, btnExport, btnPrint, btnMx, btnHd, btnExit})
        tools->addWidget(b);
    tools->addStretch();
    v->addLayout(tools);

    const auto filters = stockquery::addStockFilters(page, v, [this, page] {
        return btnCx1 = button(QStringLiteral("查询(F2)"), QStringLiteral("btnCx1"), page);
    });
    comCk = filters.ck;
    tsplb = filters.classBox;
    tkey = filters.key;
    chkZero = filters.hideZero;
    chkJy = filters.showDisabled;

    cxGrid1 = new ui::DataGrid(page);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSet(&qList());
    const QString q = QStringLiteral("0.##");
    const QString m = QStringLiteral("0.00");
    ui::ColumnSpec sccs = stockquery::textColumn(QStringLiteral("g_sccs"), QStringLiteral("生产厂商"));
    sccs.visible = false;
    cxGrid1->setColumns({stockquery::countedColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("合计：")),
                         stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                         stockquery::numColumn(QStringLiteral("kcsl"), QStringLiteral("当前库存"), q, ui::Summary::Sum),
                         stockquery::numColumn(QStringLiteral("kczsl"), QStringLiteral("帐面库存"), q, ui::Summary::Sum),
                         stockquery::numColumn(QStringLiteral("xssl"), QStringLiteral("销售总数"), q, ui::Summary::Sum),
                         stockquery::numColumn(QStringLiteral("g_scjj"), QStringLiteral("上次进价"), m),
                         stockquery::numColumn(QStringLiteral("cbjj"), QStringLiteral("成本均价"), QStringLiteral("0.000")),
                         stockquery::numColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), m),
                         stockquery::numColumn(QStringLiteral("xszje"), QStringLiteral("售价总值"), m, ui::Summary::Sum),
                         stockquery::numColumn(QStringLiteral("kczje"), QStringLiteral("库存总值"), m, ui::Summary::Sum),
                         stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
                         stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号")),
                         stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("颜色")),
                         stockquery::textColumn(QStringLiteral("g_jy"), QStringLiteral("禁用")),
                         stockquery::textColumn(QStringLiteral("g_bz"), QStringLiteral("备注")), sccs});
    cxGrid1->view()->setItemDelegate(new RedRows(cxGrid1, [this](int r) { return isRowRed(r); }));
    cxGrid1->setToolTip(QStringLiteral("红色代表当前库存小于最低库存"));
    v->addWidget(cxGrid1, 1);
    auto* hint = new QLabel(QStringLiteral("红色代表当前库存小于最低库存"), page);
    hint->setStyleSheet(QStringLiteral("color:red"));
    v->addWidget(hint);

    gridMenu = new QMenu(this);
    menuJj = gridMenu->addAction(QStringLiteral("修改成本均价(&W)"), this, [this] { run([this] { btnJjClick(); }); });
    gridMenu->addAction(QStringLiteral("查看该商品变动情况(&X)"), this, [this] { run([this] { btnMxClick(); }); });
    gridMenu->addAction(QStringLiteral("导出为Excel(&E)"), this, [this] { run([this] { btnExportClick(); }); });
    gridMenu->addAction(QStringLiteral("复制商品名称(&Y)"), this, [this] { copyName(); });
    gridMenu->addAction(QStringLiteral("复制商品编号(&Z)"), this, [this] { copyCode(); });
    cxGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pt) { gridMenu->popup(cxGrid1->view()->viewport()->mapToGlobal(pt)); });

    const auto requery = [this] {
        if (refreshFlag != QLatin1String("1"))
            run([this] { btnCx1Click(); });
    };
    connect(comCk, &QComboBox::currentIndexChanged, this, requery);
    connect(chkZero, &QCheckBox::clicked, this, requery);
    connect(chkJy, &QCheckBox::clicked, this, requery);
    connect(btnCx1, &QPushButton::clicked, this, [this] { run([this] { btnCx1Click(); }); });
    ui::setSearchBox(tkey, [this] { run([this] { btnCx1Click(); }); });
    cxGrid1->setKeyBox(tkey, docwin::kGoodsCodeFields);
    connect(btnAll, &QPushButton::clicked, this, [this] { run([this] { btnAllClick(); }); });
    connect(btnJj, &QPushButton::clicked, this, [this] { run([this] { btnJjClick(); }); });
    connect(btnFind, &QPushButton::clicked, this, [this] { run([this] { btnFindClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { run([this] { btnPrintClick(); }); });
    connect(btnMx, &QPushButton::clicked, this, [this] { run([this] { btnMxClick(); }); });
    connect(btnHd, &QPushButton::clicked, this, [this] { run([this] { btnHdClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGrid1, &ui::DataGrid::rowDoubleClicked, this, [this] { run([this] { btnMxClick(); }); });
    new stockquery::ClickFilter(tsplb, [this] {
        m_classTab = 0;
        showClassPanel();
    });
}

void TF_Kccx::buildTab2(QWidget* page)
{
    auto* v = new QVBoxLayout(page);
    auto* filters = new QHBoxLayout;
    dateEnd = new ui::DateEdit(page);
    dateEnd->setObjectName(QStringLiteral("dateEnd"));
    comCk2 = new ui::ComboBoxSn(page);
    comCk2->setObjectName(QStringLiteral("comCk2"));
    comCk2->setMinimumWidth(120);
    tsplb2 = new QLineEdit(page);
    tsplb2->setObjectName(QStringLiteral("tsplb2"));
    tsplb2->setReadOnly(true);
    ui::installCharFilter(tsplb2);
    tName = new QLineEdit(page);
    tName->setObjectName(QStringLiteral("tName"));
    ui::installCharFilter(tName);
    auto* btnSearch1 = button(QStringLiteral("查询(F2)"), QStringLiteral("btnSearch1"), page);
    auto* btnExport2 = button(QStringLiteral("导出"), QStringLiteral("btnExport2"), page);
    auto* btnExit2 = button(QStringLiteral("退出"), QStringLiteral("btnExit2"), page);
    filters->addWidget(new QLabel(QStringLiteral("截止时间"), page));
    filters->addWidget(dateEnd);
    filters->addWidget(new QLabel(QStringLiteral("仓库"), page));
    filters->addWidget(comCk2);
    filters->addWidget(new QLabel(QStringLiteral("商品类别"), page));
    filters->addWidget(tsplb2);
    filters->addWidget(new QLabel(QStringLiteral("商品名称或编号"), page));
    filters->addWidget(tName);
    filters->addWidget(btnSearch1);
    filters->addWidget(btnExport2);
    filters->addWidget(btnExit2);
    filters->addStretch();
    v->addLayout(filters);

    cxGrid2 = new ui::DataGrid(page);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setDataSet(&qHistory());
    cxGrid2->setColumns({stockquery::countedColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("记录数：")),
                         stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                         stockquery::textColumn(QStringLiteral("gc_name"), QStringLiteral("商品类别")),
                         stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
                         stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号")),
                         stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("颜色")),
                         stockquery::numColumn(QStringLiteral("gl_pjjj"), QStringLiteral("商品均价"), QStringLiteral("0.000")),
                         stockquery::numColumn(QStringLiteral("gl_kc"), QStringLiteral("库存数量"), QStringLiteral("0.##"), ui::Summary::Sum),
                         stockquery::numColumn(QStringLiteral("gl_kczje"), QStringLiteral("库存总值"), QStringLiteral("0.00"), ui::Summary::Sum)});
    v->addWidget(cxGrid2, 1);

    connect(btnSearch1, &QPushButton::clicked, this, [this] { run([this] { btnSearch1Click(); }); });
    ui::setSearchBox(tName, [this] { run([this] { btnSearch1Click(); }); });
    cxGrid2->setKeyBox(tName, docwin::kGoodsCodeFields);
    connect(btnExport2, &QPushButton::clicked, this, [this] { run([this] { btnExport2Click(); }); });
    connect(btnExit2, &QPushButton::clicked, this, &QDialog::close);
    new stockquery::ClickFilter(tsplb2, [this] {
        m_classTab = 1;
        showClassPanel();
    });
}

void TF_Kccx::buildTab3(QWidget* page)
{
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    tClass = new QLineEdit(page);
    tClass->setObjectName(QStringLiteral("tClass"));
    ui::installCharFilter(tClass);
    tree3 = new QTreeWidget(page);
    tree3->setObjectName(QStringLiteral("tree3"));
    tree3->setHeaderHidden(true);
    tree3->setMaximumWidth(240);
    auto* cl = new QHBoxLayout;
    cl->addWidget(new QLabel(QStringLiteral("类别名称"), page));
    cl->addWidget(tClass);
    left->addLayout(cl);
    left->addWidget(tree3, 1);
    h->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    tGoods = new QLineEdit(page);
    tGoods->setObjectName(QStringLiteral("tGoods"));
    ui::installCharFilter(tGoods);
    chkJy3 = new QCheckBox(QStringLiteral("显示禁用商品"), page);
    chkJy3->setObjectName(QStringLiteral("chkJy3"));
    top->addWidget(new QLabel(QStringLiteral("商品信息查询(F6)："), page));
    top->addWidget(tGoods);
    top->addWidget(new QLabel(QStringLiteral("(输入商品编码、名称、拼音简码查询)"), page));
    top->addWidget(chkJy3);
    top->addStretch();
    right->addLayout(top);
    cxGrid3 = new ui::DataGrid(page);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    cxGrid3->setDataSet(&qGoods());
    cxGrid3->setColumns({stockquery::countedColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), QStringLiteral("商品合计：")),
                         stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                         stockquery::textColumn(QStringLiteral("gc_name"), QStringLiteral("所属分类")),
                         stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
                         stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号")),
                         stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("颜色")),
                         stockquery::numColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), QStringLiteral("0.00")),
                         stockquery::numColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), QStringLiteral("0.00")),
                         stockquery::textColumn(QStringLiteral("g_jy"), QStringLiteral("禁用")),
                         stockquery::textColumn(QStringLiteral("g_bz"), QStringLiteral("备注"))});
    right->addWidget(cxGrid3, 1);
    h->addLayout(right, 1);

    connect(chkJy3, &QCheckBox::clicked, this, [this] { run([this] { setGoodsValue(); }); });
    connect(tree3, &QTreeWidget::itemClicked, this, [this] { goodsClassClick(); });
    connect(tGoods, &QLineEdit::textEdited, this, [this] { goodsKeyChanged(); });
    connect(tClass, &QLineEdit::textEdited, this, [this] { run([this] { classKeyChanged(); }); });
    ui::setSearchBox(tGoods, [this] { run([this] { goodsKeyChanged(); }); });
    ui::setSearchBox(tClass, [this] { run([this] { classKeyChanged(); }); });
    cxGrid3->setKeyBox(tGoods, docwin::kGoodsCodeFields);
}

// ------------------------------------------------------------------ activation and rights

void TF_Kccx::formActivate()
{
    QSignalBlocker tabs(pageControl);
    pageControl->setCurrentIndex(0);
    refreshFlag = QStringLiteral("1");
    stockquery::fillWarehouses(*comCk, kAll);
    stockquery::fillWarehouses(*comCk2, QString());
    btnHd->setEnabled(loginRSn == adminRoleSn());
    tsplb->setText(kAllClasses);
    tsplb2->setText(kAllClasses);
    tkey->clear();
    dateEnd->setText(ui::todayText());
    classPanel->hide();
    stockquery::reloadClassTree(classTree);
    btnCx1Click();
    refreshFlag = QStringLiteral("0");
    applyRights();
}

void TF_Kccx::applyRights()
{
    for (const char* f : {"g_scjj", "cbjj", "kczje"})
        cxGrid1->setColumnVisible(QString::fromLatin1(f), qxShowCbj);
    for (const char* f : {"gl_pjjj", "gl_kczje"})
        cxGrid2->setColumnVisible(QString::fromLatin1(f), qxShowCbj);
    cxGrid3->setColumnVisible(QStringLiteral("g_jj"), qxShowCbj);
    btnJj->setEnabled(qxShowCbj);
    // The menu item opens the same dialog, which shows the cost: it follows the right too.
    menuJj->setEnabled(qxShowCbj);
    cxGrid1->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
    cxGrid1->setColumnVisible(QStringLiteral("xszje"), qxShowSj);
    cxGrid3->setColumnVisible(QStringLiteral("g_sj"), qxShowSj);
    btnPrint->setEnabled(qxShowCbj && qxShowSj);
    cxGrid1->setColumnVisible(QStringLiteral("xssl"), true);
    cxGrid1->setColumnVisible(QStringLiteral("kczsl"), isParaTrue(csSprk) || isParaTrue(csSpck));
}

// ------------------------------------------------------------------ tab 1

void TF_Kccx::btnCx1Click()
{
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    db::Params ps;
    const QString sql = tab1Sql(ck, chkZero->isChecked(), chkJy->isChecked(), ps,
                                stockquery::currentClassCode(classTree), replaceSqlChars(tkey->text().trimmed()));
    openQuerySql(qList(), sql, ps);
    cxGrid1->refresh();
}

void TF_Kccx::btnAllClick()
{
    refreshFlag = QStringLiteral("1");
    if (comCk->count() > 0)
        comCk->setCurrentIndex(0);
    tsplb->setText(kAllClasses);
    if (classTree->topLevelItemCount() > 0)
        classTree->setCurrentItem(classTree->topLevelItem(0));
    tkey->clear();
    btnHd->setEnabled(loginRSn == adminRoleSn());
    btnCx1Click();
    refreshFlag = QStringLiteral("0");
}

bool TF_Kccx::isRowRed(int row) const
{
    if (comCk->currentSn() != QLatin1String("-1"))
        return false;
    db::DataSet& q = qList();
    const int kc = q.fieldIndex(QStringLiteral("g_kc"));
    const int zd = q.fieldIndex(QStringLiteral("g_zdkc"));
    if (kc < 0 || zd < 0 || row < 0 || row >= q.rowCount())
        return false;
    return q.cell(row, kc).toDouble() < q.cell(row, zd).toDouble();
}

bool TF_Kccx::hasRow() const { return qList().active() && qList().recordCount() > 0 && qList().currentRow() >= 0; }

QString TF_Kccx::rowText(const QString& field) const { return cellText(qList(), qList().currentRow(), field); }

TF_Kccx::JjRequest TF_Kccx::jjRequest() const
{
    if (!hasRow())
        return {};
    return {rowText(QStringLiteral("g_sn")), rowText(QStringLiteral("g_name")), comCk->currentText(),
            rowText(QStringLiteral("cbjj")), comCk->currentSn()};
}

void TF_Kccx::btnJjClick()
{
    if (!hasRow() || !qxShowCbj)
        return;
    const QString gSn = rowText(QStringLiteral("g_sn"));
    // The dialog reads what it changes from jjRequest().
    if (!ui::openWindow(QStringLiteral("TF_Kccx_Jj")))
        return;
    btnCx1Click();
    qList().locate(QStringLiteral("g_sn"), gSn);
    for (int v = 0; v < cxGrid1->visibleRowCount(); ++v)
        if (cxGrid1->sourceRow(v) == qList().currentRow())
            cxGrid1->setCurrentViewRow(v);
}

void TF_Kccx::btnFindClick()
{
    TF_Kccx_Cx* dlg = ui::keptForm(F_Kccx_Cx, this);
    dlg->showModal();
    cxGrid1->refresh();
    const int chosen = dlg->comCk->currentIndex();
    if (chosen >= 0 && chosen < comCk->count() && chosen != comCk->currentIndex())
        comCk->setCurrentIndex(chosen);   // runs the window's own query (refresh flag is "0")
}

void TF_Kccx::btnExportClick()
{
    if (hasRow())
        cxGrid1->exportToExcel();
}

void TF_Kccx::btnPrintClick()
{
    if (!hasRow() || !(qxShowCbj && qxShowSj))
        return;
    // The template reads the rows under its own field names, in the order shown.
    db::DataSet prin;
    prin.defineColumns({QStringLiteral("g_sn"), QStringLiteral("g_name"), QStringLiteral("gg_name"),
                        QStringLiteral("color_name"), QStringLiteral("dw_name"), QStringLiteral("ck_name"),
                        QStringLiteral("kc_sl"), QStringLiteral("kc_zje")});
    db::DataSet& q = qList();
    for (int v = 0; v < cxGrid1->visibleRowCount(); ++v) {
        const int r = cxGrid1->sourceRow(v);
        prin.addRow({cellText(q, r, QStringLiteral("g_sn")), cellText(q, r, QStringLiteral("g_name")),
                     cellText(q, r, QStringLiteral("gg_name")), cellText(q, r, QStringLiteral("color_name")),
                     cellText(q, r, QStringLiteral("dw_name")), comCk->currentText(),
                     q.cell(r, q.fieldIndex(QStringLiteral("kcsl"))), q.cell(r, q.fieldIndex(QStringLiteral("kczje")))});
    }
    report::Report rep;
    rep.loadFromFile(appDir() + QStringLiteral("report/kccx.fr3"));
    rep.setVariable(QStringLiteral("ckName"), comCk->currentText());   // plain values: no expression quotes
    rep.setDataSet(QStringLiteral("frxDBDataset1"), &prin);
    rep.showPreview(this);
}

void TF_Kccx::btnMxClick()
{
    if (!hasRow())
        return;
    selGSn = rowText(QStringLiteral("g_sn"));
    TF_Kccx_Mx* mx = ui::keptForm(F_Kccx_Mx, this);
    mx->setWindowTitle(QStringLiteral("商品库存明细表(") + rowText(QStringLiteral("g_name")) + QStringLiteral(")"));
    mx->showModal();
}

void TF_Kccx::btnHdClick()
{
    if (loginRSn == adminRoleSn())
        ui::openWindow(QStringLiteral("TF_kccx_Hd"));
}

void TF_Kccx::copyName()
{
    if (hasRow())
        QGuiApplication::clipboard()->setText(rowText(QStringLiteral("g_name")));
}

void TF_Kccx::copyCode()
{
    if (hasRow())
        QGuiApplication::clipboard()->setText(rowText(QStringLiteral("g_sn")));
}

// ------------------------------------------------------------------ class panel

void TF_Kccx::showClassPanel()
{
    stockquery::showClassPanel(classPanel, this, m_classTab == 0 ? tsplb : tsplb2);
}

void TF_Kccx::btnClassOkClick()
{
    const QTreeWidgetItem* item = classTree->currentItem();
    if (!item)
        return;
    classPanel->hide();
    if (pageControl->currentIndex() == 1) {
        tsplb2->setText(item->text(0));
        btnSearch1Click();
    } else {
        tsplb->setText(item->text(0));
        btnCx1Click();
    }
}

void TF_Kccx::btnClassExitClick() { classPanel->hide(); }

// ------------------------------------------------------------------ tab 2

void TF_Kccx::btnSearch1Click()
{
    db::Params ps;
    const QString sql = tab2Sql(ps, dateEnd->text(), comCk2->currentIndex() < 0 ? QString() : comCk2->currentSn(),
                                stockquery::currentClassCode(classTree), replaceSqlChars(tName->text().trimmed()));
    openQuerySql(qHistory(), sql, ps);
    cxGrid2->refresh();
}

void TF_Kccx::btnExport2Click()
{
    if (qHistory().active() && qHistory().recordCount() > 0)
        cxGrid2->exportToExcel();
}

// ------------------------------------------------------------------ tab 3

QString TF_Kccx::tab3Sql(bool showDisabled)
{
    QString sql = QStringLiteral("select a.*,b.gc_name from jxc_goods a,jxc_goodsclass b where a.gc_sn=b.gc_sn "
                                 "and a.g_sn<>'00000000'");
    if (!showDisabled)
        sql += QStringLiteral(" and ifnull(a.g_jy,0)=0");
    return sql + QStringLiteral(" order by a.g_sn");
}

void TF_Kccx::setGoodsValue()
{
    openQuerySql(qGoods(), tab3Sql(chkJy3->isChecked()));
    cxGrid3->setRowFilter(nullptr);
    cxGrid3->refresh();
}

void TF_Kccx::goodsClassClick()
{
    const QString code = stockquery::currentClassCode(tree3);
    db::DataSet& q = qGoods();
    const int col = q.fieldIndex(QStringLiteral("gc_sn"));
    if (code.isEmpty() || col < 0) {
        cxGrid3->setRowFilter(nullptr);
        return;
    }
    cxGrid3->setRowFilter([&q, col, code](int r) { return q.cellText(r, col).startsWith(code); });
}

void TF_Kccx::goodsKeyChanged()
{
    const QString key = tGoods->text().trimmed().toUpper();
    if (key.isEmpty()) {
        cxGrid3->setRowFilter(nullptr);
        return;
    }
    db::DataSet& q = qGoods();
    QList<int> cols;
    for (const char* f : {"g_jm", "g_name", "g_sn", "gg_name"})
        if (int c = q.fieldIndex(QString::fromLatin1(f)); c >= 0)
            cols << c;
    cxGrid3->setRowFilter([&q, cols, key](int r) {
        for (int c : cols)
            if (q.cellText(r, c).contains(key, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TF_Kccx::classKeyChanged()
{
    const QString t = tClass->text().trimmed();
    if (t.isEmpty())
        return;
    const QString name = getSqlValue(QStringLiteral("select gc_name from jxc_goodsclass where (gc_jm like ?1||'%' escape '\\' or "
                                                    "gc_name like ?1||'%' escape '\\') and gc_pid<>0 order by id limit 1"),
                                     {{QString(), likeKey(t)}});
    if (name.isEmpty())
        return;
    const auto found = tree3->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return;
    tree3->setCurrentItem(found.first());
    found.first()->setExpanded(true);
}

void TF_Kccx::tabChanged(int index)
{
    classPanel->hide();
    if (index == 1) {
        tName->clear();
        btnSearch1Click();
    } else if (index == 2) {
        tClass->clear();
        tGoods->clear();
        chkJy3->setChecked(false);
        db::DataSet& cls = DM().Q(QStringLiteral("Q_GClass7"));
        openQuerySql(cls, QStringLiteral("select * from jxc_goodsclass order by id"));
        stockquery::loadClassTree(tree3, cls);
        setGoodsValue();
    }
}
