// The sales document query window: its controls, activation, columns, colours, menus
// and closing. Searching is in tf_xsdjcx_search.cpp, the chart in tf_xsdjcx_chart.cpp
// and the actions in tf_xsdjcx_actions.cpp.
#include "sales/tf_xsdjcx.h"

#include "foundation/datamodule.h"
#include "foundation/globals.h"
#include "foundation/rights.h"
#include "foundation/settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/widgets.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

TF_Xsdjcx* F_Xsdjcx = nullptr;

namespace {

const QString kReturnWindow = QStringLiteral("TF_Xsth");
const QString kCollectWindow = QStringLiteral("TF_Yskgl_Sk");
const QString kContractWindow = QStringLiteral("TF_Htgl_Chakan");
const QString kWaybillWindow = QStringLiteral("TF_Kdddy_Sele");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

ui::ColumnSpec text(const char* field, const QString& caption, ui::Summary summary = ui::Summary::None)
{
    ui::ColumnSpec c{QLatin1String(field), caption};
    c.summary = summary;
    return c;
}

ui::ColumnSpec number(const char* field, const QString& caption, const char* format,
                      ui::Summary summary = ui::Summary::None)
{
    ui::ColumnSpec c{QLatin1String(field), caption, QLatin1String(format)};
    c.numeric = true;
    c.summary = summary;
    return c;
}

ui::ColumnSpec wide(ui::ColumnSpec c, int width)
{
    c.width = width;
    return c;
}

const char* const kMoney = "0.00";
const char* const kQty = "0.##";

// Ledger rows: the summary's lower list and the line view (which adds the profit).
QList<ui::ColumnSpec> ledgerColumns(bool profit)
{
    using ui::Summary;
    QList<ui::ColumnSpec> cols{text("gl_kdrq", QStringLiteral("开单日期"), Summary::Count),
                               wide(text("gl_djh", QStringLiteral("单据号")), 130),
                               text("g_sn", QStringLiteral("商品编号")),
                               wide(text("g_name", QStringLiteral("商品名称")), 160),
                               text("dw_name", QStringLiteral("单位")),
                               number("gl_lsj", QStringLiteral("零售价"), kMoney),
                               number("gl_dj", QStringLiteral("单价"), kMoney),
                               number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
                               number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
                               number("gl_tax", QStringLiteral("税率"), "0.00"),
                               number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
                               number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
                               number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
                               number("gl_cbj", QStringLiteral("成本价"), kMoney),
                               number("gl_zcb", QStringLiteral("总成本"), kMoney, Summary::Sum)};
    if (profit)
        cols << number("gl_lr", QStringLiteral("利润"), kMoney, Summary::Sum)
             << number("lrl", QStringLiteral("利润率"), "0.00");
    cols << text("gg_name", QStringLiteral("作者")) << text("color_name", QStringLiteral("出版商"))
         << text("gc_name", QStringLiteral("商品类别")) << text("ck_name", QStringLiteral("仓库"))
         << text("gl_checker", QStringLiteral("审核人")) << text("u_name", QStringLiteral("经办人"))
         << text("gl_djh2", QStringLiteral("原始单号")) << wide(text("ghs_name", QStringLiteral("客户名称")), 150);
    return cols;
}

// Draws the document table's cells in the colours the window gives them.
class DocColours : public QStyledItemDelegate {
public:
    DocColours(ui::DataGrid* grid, const TF_Xsdjcx* w) : QStyledItemDelegate(grid), m_grid(grid), m_w(w) {}

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(opt, index);
        const auto& cols = m_grid->model()->columns();
        if (index.column() >= cols.size())
            return;
        const QColor c = m_w->docCellColor(m_grid->sourceRow(index.row()), cols[index.column()].field);
        if (c.isValid()) {
            opt->palette.setColor(QPalette::Text, c);
            opt->palette.setColor(QPalette::HighlightedText, c);
        }
    }

private:
    ui::DataGrid* m_grid;
    const TF_Xsdjcx* m_w;
};

} // namespace

TF_Xsdjcx::TF_Xsdjcx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Xsdjcx"));
    setWindowTitle(QStringLiteral("销售退货查询"));
    resize(1100, 680);
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    tdate1 = new ui::DateEdit(this);
    tdate1->setObjectName(QStringLiteral("tdate1"));
    tdate2 = new ui::DateEdit(this);
    tdate2->setObjectName(QStringLiteral("tdate2"));
    bar->addWidget(tdate1);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    bar->addWidget(tdate2);
    btnMenu = new QToolButton(this);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setText(QStringLiteral("▼"));
    btnMenu->setToolTip(QStringLiteral("选择日期范围"));
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    PopupMenu_Date = new QMenu(btnMenu);
    PopupMenu_Date->setObjectName(QStringLiteral("PopupMenu_Date"));
    const QStringList periods = periodMenuItems();
    for (int i = 0; i < periods.size(); ++i) {
        if (i == 3 || i == 5)
            PopupMenu_Date->addSeparator();
        PopupMenu_Date->addAction(periods[i], this, [this, i] { run([this, i] { periodPreset(PeriodPreset(i)); }); });
    }
    btnMenu->setMenu(PopupMenu_Date);
    bar->addWidget(btnMenu);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("按客户/单据号/单据备注查询："), this));
    tchkKey = new QLineEdit(this);
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    ui::installCharFilter(tchkKey);
    bar->addWidget(tchkKey, 1);
    btnSearch2 = button(this, "btnSearch2", QStringLiteral("查询(F2)"));
    bar->addWidget(btnSearch2);
    btn_Filter = new QToolButton(this);
    btn_Filter->setObjectName(QStringLiteral("btn_Filter"));
    btn_Filter->setText(QStringLiteral("数据过滤"));
    btn_Filter->setPopupMode(QToolButton::InstantPopup);
    PopupMenu_Filter = new QMenu(btn_Filter);
    PopupMenu_Filter->setObjectName(QStringLiteral("PopupMenu_Filter"));
    const std::pair<QString, QString> filters[] = {{QStringLiteral("所有单据(&W)"), QString()},
                                                   {QStringLiteral("销售单(&X)"), QStringLiteral("xs")},
                                                   {QStringLiteral("退货单(&Y)"), QStringLiteral("xt")},
                                                   {QStringLiteral("欠款单据查询(&Z)"), QStringLiteral("qk")}};
    for (const auto& [caption, type] : filters) {
        const QString t = type;
        PopupMenu_Filter->addAction(caption, this, [this, t] { run([this, t] { dataFilter(t); }); });
    }
    btn_Filter->setMenu(PopupMenu_Filter);
    bar->addWidget(btn_Filter);
    bar->addSpacing(12);
    rDjb = new QRadioButton(QStringLiteral("单据表"), this);
    rDjb->setObjectName(QStringLiteral("rDjb"));
    rHzb = new QRadioButton(QStringLiteral("汇总表"), this);
    rHzb->setObjectName(QStringLiteral("rHzb"));
    rMxb = new QRadioButton(QStringLiteral("明细表"), this);
    rMxb->setObjectName(QStringLiteral("rMxb"));
    rChart = new QRadioButton(QStringLiteral("日销售统计图"), this);
    rChart->setObjectName(QStringLiteral("rChart"));
    auto* views = new QButtonGroup(this);
    views->addButton(rDjb, Djb);
    views->addButton(rHzb, Hzb);
    views->addButton(rMxb, Mxb);
    views->addButton(rChart, Chart);
    rDjb->setChecked(true);
    for (QRadioButton* r : {rDjb, rHzb, rMxb, rChart})
        bar->addWidget(r);
    root->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_ChaKan = button(this, "btn_ChaKan", QStringLiteral("查看单据"));
    btn_UnChk = button(this, "btn_UnChk", QStringLiteral("取消审核"));
    btn_Zdth = button(this, "btn_Zdth", QStringLiteral("整单退货"));
    btn_Sk = button(this, "btn_Sk", QStringLiteral("销售收款"));
    btn_Kd = button(this, "btn_Kd", QStringLiteral("打快递单"));
    btn_ChaZhao = button(this, "btn_ChaZhao", QStringLiteral("高级查询"));
    btn_Prin = button(this, "btn_Prin", QStringLiteral("打印"));
    btn_Export = button(this, "btn_Export", QStringLiteral("导出"));
    btn_Exit = button(this, "btn_Exit", QStringLiteral("退出"));
    // 销售收款 and 打快递单 show by the settings; the buttons after them close up.
    for (QPushButton* b : {btn_ChaKan, btn_UnChk, btn_Zdth, btn_Sk, btn_Kd, btn_ChaZhao, btn_Prin, btn_Export, btn_Exit})
        tools->addWidget(b);
    tools->addStretch();
    root->addLayout(tools);

    buildGrids();
    buildChart();
    for (QFrame* p : {RzPanel_Djb, RzPanel_Hzb, RzPanel_Mxb, RzPanel_Chart})
        root->addWidget(p, 1);
    RzPanel_Hzb->hide();
    RzPanel_Mxb->hide();
    RzPanel_Chart->hide();
    buildMenus();

    auto wrap = [this](void (TF_Xsdjcx::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(views, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setView(id); }); });
    connect(btnSearch2, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btnSearch2Click));
    connect(btn_ChaKan, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_ChaKanClick));
    connect(btn_UnChk, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_UnChkClick));
    connect(btn_Zdth, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_ZdthClick));
    connect(btn_Sk, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_SkClick));
    connect(btn_Kd, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_KdClick));
    connect(btn_ChaZhao, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_ChaZhaoClick));
    connect(btn_Prin, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_PrinClick));
    connect(btn_Export, &QPushButton::clicked, this, wrap(&TF_Xsdjcx::btn_ExportClick));
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGrid2View, &ui::DataGrid::currentRowChanged, this, wrap(&TF_Xsdjcx::setLsxsspList));
    connect(cxGrid4View, &ui::DataGrid::currentRowChanged, this, wrap(&TF_Xsdjcx::setGoodsList));
    for (ui::DataGrid* g : {cxGrid2View, cxGrid1View, cxGrid5View})
        connect(g, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Xsdjcx::btn_ChaKanClick));

    bindKey(Qt::Key_F2, [this] { btnSearch2Click(); });
    bindKey(Qt::Key_F5, [this] {
        if (RzPanel_Goods->isVisible())
            btnGoodsOKClick();
    });
    bindKey(Qt::Key_Escape, [this] {
        if (RzPanel_Goods->isVisible())
            btnGoodsExitClick();
        else
            close();
    });
}

void TF_Xsdjcx::buildGrids()
{
    using ui::Summary;
    auto panel = [this](const char* name) {
        auto* p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        auto* lay = new QVBoxLayout(p);
        lay->setContentsMargins(0, 0, 0, 0);
        return p;
    };
    auto grid = [](QWidget* parent, const char* name, const QList<ui::ColumnSpec>& cols, const char* query) {
        auto* g = new ui::DataGrid(parent);
        g->setObjectName(QLatin1String(name));
        g->setColumns(cols);
        g->setDataSet(&DM().Q(QLatin1String(query)));
        return g;
    };
    auto caption = [](QWidget* parent, const QString& title, QLabel*& value) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(title, parent));
        value = new QLabel(parent);
        value->setStyleSheet(QStringLiteral("color: blue;"));
        row->addWidget(value);
        row->addStretch();
        return row;
    };
    auto stack = [&](QFrame* p, ui::DataGrid* upper, const QString& title, QLabel*& label, ui::DataGrid* lower) {
        auto* lay = static_cast<QVBoxLayout*>(p->layout());
        lay->addWidget(upper, 3);
        lay->addLayout(caption(p, title, label));
        lay->addWidget(lower, 2);
    };

    RzPanel_Djb = panel("RzPanel_Djb");
    cxGrid2View = grid(RzPanel_Djb, "cxGrid2View",
                       {wide(text("gl_djh", QStringLiteral("单据号"), Summary::Count), 130),
                        text("rq", QStringLiteral("开单日期")),
                        wide(text("kh_name", QStringLiteral("客户名称")), 150),
                        text("ck_name", QStringLiteral("仓库名称")),
                        number("yfje", QStringLiteral("应收金额"), kMoney, Summary::Sum),
                        number("sfje", QStringLiteral("实收金额"), kMoney, Summary::Sum),
                        number("wfje", QStringLiteral("欠款金额"), kMoney, Summary::Sum),
                        number("hkje", QStringLiteral("回款金额"), kMoney, Summary::Sum),
                        number("yhje", QStringLiteral("优惠金额"), kMoney, Summary::Sum),
                        text("gtype", QStringLiteral("单据类型")),
                        number("ls_yf", QStringLiteral("运费"), kMoney),
                        number("ls_bzf", QStringLiteral("包装费"), kMoney),
                        text("ls_yffs", QStringLiteral("付费方式")),
                        text("ht_sn", QStringLiteral("合同编号")),
                        text("checker", QStringLiteral("审核人")),
                        text("chkrq", QStringLiteral("审核日期")),
                        text("u_name", QStringLiteral("经办人")),
                        text("a_name", QStringLiteral("操作员")),
                        text("gl_djh2", QStringLiteral("原始单号")),
                        wide(text("dnote", QStringLiteral("备注")), 160)},
                       "Q_Lsxsd");
    cxGrid2View->setToolTip(QStringLiteral("已做过“整单退货”的销售单，“单据类型”字段显示为红色文字。"));
    cxGrid2View->view()->setItemDelegate(new DocColours(cxGrid2View, this));
    cxGrid3View = grid(RzPanel_Djb, "cxGrid3View",
                       {text("g_sn", QStringLiteral("商品编号"), Summary::Count),
                        wide(text("g_name", QStringLiteral("商品名称")), 160),
                        text("dw_name", QStringLiteral("单位")),
                        number("gl_lsj", QStringLiteral("零售价"), kMoney),
                        number("gl_dj", QStringLiteral("单价"), kMoney),
                        number("gl_dzl", QStringLiteral("打折率"), "0.00"),
                        number("sj", QStringLiteral("折后价"), kMoney),
                        number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
                        number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
                        number("gl_tax", QStringLiteral("税率"), "0.00"),
                        number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
                        number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
                        number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
                        number("gl_cbj", QStringLiteral("成本价"), kMoney),
                        number("gl_zcb", QStringLiteral("总成本"), kMoney, Summary::Sum),
                        text("gg_name", QStringLiteral("作者")),
                        text("color_name", QStringLiteral("出版商"))},
                       "Q_Lsxssp2");
    stack(RzPanel_Djb, cxGrid2View, QStringLiteral("单据详细信息："), labDjxx, cxGrid3View);

    RzPanel_Hzb = panel("RzPanel_Hzb");
    cxGrid4View = grid(RzPanel_Hzb, "cxGrid4View",
                       {text("g_sn", QStringLiteral("商品编号"), Summary::Count),
                        wide(text("g_name", QStringLiteral("商品名称")), 160),
                        text("dw_name", QStringLiteral("单位")),
                        number("sl", QStringLiteral("数量"), kQty, Summary::Sum),
                        number("je", QStringLiteral("金额"), kMoney, Summary::Sum),
                        number("taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
                        number("zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
                        number("g_kc", QStringLiteral("库存数量"), kQty),
                        text("gg_name", QStringLiteral("作者")),
                        text("color_name", QStringLiteral("出版商")),
                        text("gc_name", QStringLiteral("商品类别")),
                        text("g_bz", QStringLiteral("备注"))},
                       "Q_GXsHZ");
    cxGrid1View = grid(RzPanel_Hzb, "cxGrid1View", ledgerColumns(false), "Q_GList");
    stack(RzPanel_Hzb, cxGrid4View, QStringLiteral("商品销售明细："), labSpxx, cxGrid1View);

    RzPanel_Mxb = panel("RzPanel_Mxb");
    cxGrid5View = grid(RzPanel_Mxb, "cxGrid5View", ledgerColumns(true), "Q_GList2");
    RzPanel_Mxb->layout()->addWidget(cxGrid5View);
}

void TF_Xsdjcx::buildMenus()
{
    auto wrap = [this](void (TF_Xsdjcx::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    btnRUnChk = PopupMenu1->addAction(QStringLiteral("取消审核(&W)"), this, wrap(&TF_Xsdjcx::btn_UnChkClick));
    btnRZdth = PopupMenu1->addAction(QStringLiteral("整单退货(&X)"), this, wrap(&TF_Xsdjcx::btn_ZdthClick));
    btnRSk = PopupMenu1->addAction(QStringLiteral("单据收款(&Y)"), this, wrap(&TF_Xsdjcx::btn_SkClick));
    btnRHt = PopupMenu1->addAction(QStringLiteral("查看合同(&Z)"), this, wrap(&TF_Xsdjcx::btnRHtClick));

    cxGrid2View->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid2View->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (cxGrid2View->visibleRowCount() == 0)
            return;
        updatePopupMenus();
        PopupMenu1->popup(cxGrid2View->view()->viewport()->mapToGlobal(pos));
    });

    PopupMenu_Export1 = new QMenu(btn_Export);
    PopupMenu_Export1->setObjectName(QStringLiteral("PopupMenu_Export1"));
    PopupMenu_Export1->addAction(QStringLiteral("单据表(&Y)"), this, [this] { run([this] { exportGridView(cxGrid2View); }); });
    PopupMenu_Export1->addAction(QStringLiteral("单据的详细信息(&Z)"), this,
                                 [this] { run([this] { exportGridView(cxGrid3View); }); });
    PopupMenu_Export2 = new QMenu(btn_Export);
    PopupMenu_Export2->setObjectName(QStringLiteral("PopupMenu_Export2"));
    PopupMenu_Export2->addAction(QStringLiteral("汇总表(&Y)"), this, [this] { run([this] { exportGridView(cxGrid4View); }); });
    PopupMenu_Export2->addAction(QStringLiteral("单据明细表(&Z)"), this,
                                 [this] { run([this] { exportGridView(cxGrid1View); }); });
}

// ---------------------------------------------------------------- activation

void TF_Xsdjcx::formActivate()
{
    RzPanel_Goods->hide();
    selDjh.clear();
    const QDate today = QDate::currentDate();
    tdate1->setDate(presetPeriod(PeriodPreset::LastMonth, today).begin);
    tdate2->setDate(today);
    m_view = Djb;
    rDjb->setChecked(true);
    RzPanel_Djb->show();
    RzPanel_Hzb->hide();
    RzPanel_Mxb->hide();
    RzPanel_Chart->hide();
    comXsnr->setCurrentIndex(comXsnr->findText(QStringLiteral("销售总数量")));
    rBar->setChecked(true);
    m_ck.clear();
    m_operator.clear();
    m_class.clear();

    btn_UnChk->setEnabled(checkQx(qx::xsgl, 7) || checkQx(qx::xsgl, 8));
    // Without the customer return window in the program the whole return stays off.
    btn_Zdth->setEnabled(checkQx(qx::xsgl, 8) && ui::isWindowRegistered(kReturnWindow));

    btnSearch2Click();
    applyColumns();
    updatePopupMenus();
}

void TF_Xsdjcx::applyColumns()
{
    // What a later setting decides for a column overrides an earlier one.
    auto show = [](std::initializer_list<ui::DataGrid*> grids, std::initializer_list<const char*> fields, bool on) {
        for (ui::DataGrid* g : grids)
            for (const char* f : fields)
                g->setColumnVisible(QLatin1String(f), on);
    };
    show({cxGrid3View, cxGrid5View}, {"gl_cbj", "gl_zcb"}, qxShowCbj);
    show({cxGrid1View}, {"gl_cbj", "gl_zcb"}, qxShowCbj);
    show({cxGrid5View}, {"gl_lr", "lrl"}, qxShowCbj);

    const bool kddy = isParaTrue(csKddy);
    btn_Kd->setVisible(kddy);
    btn_Kd->setEnabled(ui::isWindowRegistered(kWaybillWindow));
    show({cxGrid2View}, {"ls_yf", "ls_bzf", "ls_yffs"}, kddy);

    const bool zerocost = isParaTrue(csZerocost);
    btn_Sk->setVisible(zerocost);
    // The collect dialog belongs to the accounts; until it is built the button stays disabled.
    btn_Sk->setEnabled(ui::isWindowRegistered(kCollectWindow));
    btnRSk->setVisible(zerocost);
    show({cxGrid2View}, {"hkje"}, zerocost);

    show({cxGrid2View}, {"yfje", "sfje", "wfje", "yhje"}, qxShowSj);
    show({cxGrid3View}, {"gl_dj", "gl_dzl", "sj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_zje"}, qxShowSj);
    show({cxGrid4View}, {"je", "taxje", "zje"}, qxShowSj);
    show({cxGrid1View, cxGrid5View}, {"gl_dj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_zje"}, qxShowSj);

    const bool both = qxShowCbj && qxShowSj;
    show({cxGrid5View}, {"gl_lr", "lrl"}, both);
    btn_Prin->setEnabled(both);

    show({cxGrid3View, cxGrid1View, cxGrid5View}, {"gl_lsj"}, isParaTrue(csLsj));
    // Tax-inclusive prices add their columns, but never past the right to see sale prices.
    const bool hs = isParaTrue(csHs) && qxShowSj;
    show({cxGrid3View, cxGrid1View, cxGrid5View}, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, hs);
    show({cxGrid4View}, {"je", "taxje"}, hs);
    show({cxGrid2View, cxGrid1View, cxGrid5View}, {"gl_djh2"}, isParaTrue(csYsdh));
    const bool ht = isParaTrue(csHt);
    show({cxGrid2View}, {"ht_sn"}, ht);
    btnRHt->setVisible(ht);
    show({cxGrid3View}, {"gl_dzl"}, isParaTrue(csJhzk));
}

void TF_Xsdjcx::updatePopupMenus()
{
    btnRUnChk->setEnabled(btn_UnChk->isEnabled());
    btnRZdth->setEnabled(btn_Zdth->isEnabled());
    btnRSk->setEnabled(isParaTrue(csZerocost) && ui::isWindowRegistered(kCollectWindow));
    btnRHt->setEnabled(ui::isWindowRegistered(kContractWindow));
}

QColor TF_Xsdjcx::docCellColor(int row, const QString& field) const
{
    db::DataSet* ds = cxGrid2View->dataSet();
    if (!ds || !ds->active() || row < 0 || row >= ds->rowCount())
        return {};
    auto cell = [ds, row](const char* f) {
        const int c = ds->fieldIndex(QLatin1String(f));
        return c < 0 ? QString() : ds->cellText(row, c);
    };
    if (field == QLatin1String("gtype"))
        return cell("dsort") == QLatin1String("1") && cell("ls_th") == QLatin1String("1") ? QColor(Qt::red) : QColor();
    if (field == QLatin1String("hkje"))
        return cell("hkje").toDouble() != 0 ? QColor(Qt::blue) : QColor();
    if (field == QLatin1String("wfje"))
        return cell("wfje").toDouble() != 0 ? QColor(Qt::red) : QColor();
    return {};
}

// ---------------------------------------------------------------- closing

bool TF_Xsdjcx::formCloseQuery()
{
    for (const char* q : {"Q_Lsxsd", "Q_Lsxssp2", "Q_GXsHZ", "Q_GList", "Q_GList2", "Q_GoodsCX", "Q_ChartXsdjcs"})
        DM().Q(QLatin1String(q)).close();
    for (ui::DataGrid* g : {cxGrid2View, cxGrid3View, cxGrid4View, cxGrid1View, cxGrid5View, cxGridGoods})
        g->refresh();
    labDjxx->clear();
    labSpxx->clear();
    // The return window shows its lines through Q_Xsth: reopened, they include the lines
    // a whole return copied.
    db::DataSet& xsth = DM().Q(QStringLiteral("Q_Xsth"));
    if (!xsth.sql().isEmpty()) {
        xsth.close();
        xsth.open();
    }
    return true;
}
