// The purchase and return query window: its controls, activation, colours, menus
// and closing. Searching is in tf_jthcx_search.cpp, the actions in tf_jthcx_actions.cpp.
#include "purchasing/tf_jthcx.h"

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

TF_Jthcx* F_Jthcx = nullptr;

namespace {

const QString kPayWindow = QStringLiteral("TF_Yfkgl_Fk");
const QString kContractWindow = QStringLiteral("TF_Htgl_Chakan");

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

// The ledger rows of the summary's goods and of the detail table.
QList<ui::ColumnSpec> ledgerColumns()
{
    using ui::Summary;
    return {text("gl_kdrq", QStringLiteral("开单日期"), Summary::Count),
            wide(text("gl_djh", QStringLiteral("单据号")), 130),
            text("g_sn", QStringLiteral("商品编号")),
            text("g_name", QStringLiteral("商品名称")),
            text("dw_name", QStringLiteral("单位")),
            number("gl_dj", QStringLiteral("单价"), kMoney),
            number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
            number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
            number("gl_tax", QStringLiteral("税率"), "0.0000"),
            number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
            number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
            number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
            text("gg_name", QStringLiteral("作者")),
            text("color_name", QStringLiteral("出版商")),
            text("gc_name", QStringLiteral("商品类别")),
            text("ck_name", QStringLiteral("仓库")),
            text("gl_checker", QStringLiteral("审核人")),
            text("gl_chkrq", QStringLiteral("审核日期")),
            text("u_name", QStringLiteral("经办人")),
            text("gl_djh2", QStringLiteral("原始单号")),
            wide(text("ghs_name", QStringLiteral("供货商名称")), 150)};
}

// Draws the document table's cells in the colours the window gives them.
class DocColours : public QStyledItemDelegate {
public:
    DocColours(ui::DataGrid* grid, const TF_Jthcx* w) : QStyledItemDelegate(grid), m_grid(grid), m_w(w) {}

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
    const TF_Jthcx* m_w;
};

} // namespace

TF_Jthcx::TF_Jthcx(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Jthcx"));
    setWindowTitle(QStringLiteral("进退货查询"));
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
    bar->addWidget(new QLabel(QStringLiteral("按供货商/单据号/单据备注查询："), this));
    tchkKey = new QLineEdit(this);
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    tchkKey->setToolTip(QStringLiteral("回车键开始查询"));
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
                                                   {QStringLiteral("进货单(&X)"), QStringLiteral("cj")},
                                                   {QStringLiteral("退货单(&Y)"), QStringLiteral("ct")},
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
    auto* views = new QButtonGroup(this);
    views->addButton(rDjb, Djb);
    views->addButton(rHzb, Hzb);
    views->addButton(rMxb, Mxb);
    rDjb->setChecked(true);
    for (QRadioButton* r : {rDjb, rHzb, rMxb})
        bar->addWidget(r);
    root->addLayout(bar);

    auto* tools = new QHBoxLayout;
    btn_ChaKan = button(this, "btn_ChaKan", QStringLiteral("查看单据"));
    btn_UnChk = button(this, "btn_UnChk", QStringLiteral("取消审核"));
    btn_Zdth = button(this, "btn_Zdth", QStringLiteral("整单退货"));
    btn_Fukuan = button(this, "btn_Fukuan", QStringLiteral("采购付款"));
    btn_ChaZhao = button(this, "btn_ChaZhao", QStringLiteral("高级查询"));
    btn_Prin = button(this, "btn_Prin", QStringLiteral("打印"));
    btn_Export = button(this, "btn_Export", QStringLiteral("导出"));
    btn_Exit = button(this, "btn_Exit", QStringLiteral("退出"));
    // Shown, the payment button takes its place before 高级查询 and the buttons after it move one place right.
    for (QPushButton* b : {btn_ChaKan, btn_UnChk, btn_Zdth, btn_Fukuan, btn_ChaZhao, btn_Prin, btn_Export, btn_Exit})
        tools->addWidget(b);
    tools->addStretch();
    root->addLayout(tools);

    buildGrids();
    for (QFrame* p : {RzPanel_Djb, RzPanel_Hzb, RzPanel_Mxb})
        root->addWidget(p, 1);
    RzPanel_Hzb->hide();
    RzPanel_Mxb->hide();
    buildMenus();

    auto wrap = [this](void (TF_Jthcx::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };
    connect(views, &QButtonGroup::idClicked, this, [this](int id) { run([this, id] { setView(id); }); });
    connect(tchkKey, &QLineEdit::returnPressed, this, wrap(&TF_Jthcx::btnSearch2Click));
    connect(btnSearch2, &QPushButton::clicked, this, wrap(&TF_Jthcx::btnSearch2Click));
    connect(btn_ChaKan, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_ChaKanClick));
    connect(btn_ChaZhao, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_ChaZhaoClick));
    connect(btn_Prin, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_PrinClick));
    connect(btn_Export, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_ExportClick));
    connect(btn_UnChk, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_UnChkClick));
    connect(btn_Zdth, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_ZdthClick));
    connect(btn_Fukuan, &QPushButton::clicked, this, wrap(&TF_Jthcx::btn_FukuanClick));
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGrid2View, &ui::DataGrid::currentRowChanged, this, wrap(&TF_Jthcx::setJhspList));
    connect(cxGrid4View, &ui::DataGrid::currentRowChanged, this, wrap(&TF_Jthcx::setGoodsList));
    for (ui::DataGrid* g : {cxGrid2View, cxGrid3View, cxGrid1View, cxGrid5View})
        connect(g, &ui::DataGrid::rowDoubleClicked, this, wrap(&TF_Jthcx::btn_ChaKanClick));

    bindKey(Qt::Key_F2, [this] { btnSearch2Click(); });
    bindKey(Qt::Key_Escape, [this] { close(); });
}

void TF_Jthcx::buildGrids()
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
    auto caption = [](QWidget* parent, QLabel*& value) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("单据详细信息："), parent));
        value = new QLabel(parent);
        value->setStyleSheet(QStringLiteral("color: blue;"));
        row->addWidget(value);
        row->addStretch();
        return row;
    };

    RzPanel_Djb = panel("RzPanel_Djb");
    cxGrid2View = grid(RzPanel_Djb, "cxGrid2View",
                       {wide(text("djh", QStringLiteral("单据号"), Summary::Count), 130),
                        text("rq", QStringLiteral("开单日期")),
                        wide(text("ghs_name", QStringLiteral("供货商名称")), 150),
                        text("ck_name", QStringLiteral("仓库名称")),
                        number("yfje", QStringLiteral("应付金额"), kMoney),
                        number("sfje", QStringLiteral("实付金额"), kMoney),
                        number("wfje", QStringLiteral("欠款金额"), kMoney),
                        number("hkje", QStringLiteral("付款金额"), kMoney),
                        number("yhje", QStringLiteral("优惠金额"), kMoney),
                        text("gtype", QStringLiteral("单据类型")),
                        number("j_yf", QStringLiteral("运费"), kMoney),
                        number("j_bzf", QStringLiteral("包装费"), kMoney),
                        text("j_yffs", QStringLiteral("付费方式")),
                        text("ht_sn", QStringLiteral("合同编号")),
                        text("checker", QStringLiteral("审核人")),
                        text("chkrq", QStringLiteral("审核日期")),
                        text("u_name", QStringLiteral("经办人")),
                        text("a_name", QStringLiteral("操作员")),
                        text("j_sn2", QStringLiteral("原始单号")),
                        text("dnote", QStringLiteral("备注"))},
                       "Q_Jhd");
    cxGrid2View->setToolTip(QStringLiteral("已做过“整单退货”的采购单，“类型”字段显示为红色文字。"));
    cxGrid2View->view()->setItemDelegate(new DocColours(cxGrid2View, this));
    cxGrid3View = grid(RzPanel_Djb, "cxGrid3View",
                       {text("g_sn", QStringLiteral("商品编号"), Summary::Count),
                        text("g_name", QStringLiteral("商品名称")),
                        text("dw_name", QStringLiteral("单位")),
                        number("gl_dj", QStringLiteral("单价"), kMoney),
                        number("gl_dzl", QStringLiteral("打折率"), "0.00"),
                        number("gl_sl", QStringLiteral("数量"), kQty, Summary::Sum),
                        number("gl_je", QStringLiteral("金额"), kMoney, Summary::Sum),
                        number("gl_tax", QStringLiteral("税率"), "0.0000"),
                        number("gl_taxdj", QStringLiteral("含税单价"), kMoney),
                        number("gl_taxje", QStringLiteral("税额"), kMoney, Summary::Sum),
                        number("gl_zje", QStringLiteral("总金额"), kMoney, Summary::Sum),
                        text("gg_name", QStringLiteral("作者")),
                        text("color_name", QStringLiteral("出版商"))},
                       "Q_Jhsp2");
    RzPanel_Djb->layout()->addWidget(cxGrid2View);
    static_cast<QVBoxLayout*>(RzPanel_Djb->layout())->addLayout(caption(RzPanel_Djb, labDjxx));
    RzPanel_Djb->layout()->addWidget(cxGrid3View);
    static_cast<QVBoxLayout*>(RzPanel_Djb->layout())->setStretch(0, 3);
    static_cast<QVBoxLayout*>(RzPanel_Djb->layout())->setStretch(2, 2);

    RzPanel_Hzb = panel("RzPanel_Hzb");
    cxGrid4View = grid(RzPanel_Hzb, "cxGrid4View",
                       {text("g_sn", QStringLiteral("商品编号"), Summary::Count),
                        text("g_name", QStringLiteral("商品名称")),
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
                       "Q_GoodsHZ");
    cxGrid1View = grid(RzPanel_Hzb, "cxGrid1View", ledgerColumns(), "Q_GoodsList");
    RzPanel_Hzb->layout()->addWidget(cxGrid4View);
    static_cast<QVBoxLayout*>(RzPanel_Hzb->layout())->addLayout(caption(RzPanel_Hzb, labSpxx));
    RzPanel_Hzb->layout()->addWidget(cxGrid1View);
    static_cast<QVBoxLayout*>(RzPanel_Hzb->layout())->setStretch(0, 3);
    static_cast<QVBoxLayout*>(RzPanel_Hzb->layout())->setStretch(2, 2);

    RzPanel_Mxb = panel("RzPanel_Mxb");
    cxGrid5View = grid(RzPanel_Mxb, "cxGrid5View", ledgerColumns(), "Q_GoodsList");
    RzPanel_Mxb->layout()->addWidget(cxGrid5View);
}

void TF_Jthcx::buildMenus()
{
    auto wrap = [this](void (TF_Jthcx::*f)()) { return [this, f] { run([this, f] { (this->*f)(); }); }; };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    btnRUnChk = PopupMenu1->addAction(QStringLiteral("取消审核(&W)"), this, wrap(&TF_Jthcx::btn_UnChkClick));
    btnRZdth = PopupMenu1->addAction(QStringLiteral("整单退货(&X)"), this, wrap(&TF_Jthcx::btn_ZdthClick));
    btnRSk = PopupMenu1->addAction(QStringLiteral("单据付款(&Y)"), this, wrap(&TF_Jthcx::btn_FukuanClick));
    btnRHt = PopupMenu1->addAction(QStringLiteral("查看合同(&Z)"), this, wrap(&TF_Jthcx::btnRHtClick));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    btnRTh = PopupMenu2->addAction(QStringLiteral("退货(&Z)"), this, wrap(&TF_Jthcx::btn_ZdthClick));

    cxGrid2View->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid2View->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (cxGrid2View->visibleRowCount() == 0)
            return;
        updatePopupMenus();
        PopupMenu1->popup(cxGrid2View->view()->viewport()->mapToGlobal(pos));
    });
    cxGrid3View->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid3View->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        updatePopupMenus();
        PopupMenu2->popup(cxGrid3View->view()->viewport()->mapToGlobal(pos));
    });

    PopupMenu_Export1 = new QMenu(btn_Export);
    PopupMenu_Export1->setObjectName(QStringLiteral("PopupMenu_Export1"));
    PopupMenu_Export1->addAction(QStringLiteral("采购单据表(&Y)"), this,
                                 [this] { run([this] { exportGridView(cxGrid2View); }); });
    PopupMenu_Export1->addAction(QStringLiteral("单据的详细信息(&Z)"), this,
                                 [this] { run([this] { exportGridView(cxGrid3View); }); });
    PopupMenu_Export2 = new QMenu(btn_Export);
    PopupMenu_Export2->setObjectName(QStringLiteral("PopupMenu_Export2"));
    PopupMenu_Export2->addAction(QStringLiteral("汇总表(&Y)"), this,
                                 [this] { run([this] { exportGridView(cxGrid4View); }); });
    PopupMenu_Export2->addAction(QStringLiteral("商品采购明细表(&Z)"), this,
                                 [this] { run([this] { exportGridView(cxGrid1View); }); });
}

// ---------------------------------------------------------------- activation

void TF_Jthcx::formActivate()
{
    m_view = Djb;
    rDjb->setChecked(true);
    RzPanel_Djb->show();
    RzPanel_Hzb->hide();
    RzPanel_Mxb->hide();
    selDjh.clear();
    m_type.clear();
    const QDate today = QDate::currentDate();
    tdate1->setDate(presetPeriod(PeriodPreset::LastMonth, today).begin);
    tdate2->setDate(today);

    btn_UnChk->setEnabled(checkQx(qx::cggl, 6) || checkQx(qx::cggl, 7));
    btn_Zdth->setEnabled(checkQx(qx::cggl, 7));
    const bool pay = isParaTrue(csBarunique);
    btn_Fukuan->setVisible(pay);
    // The payment dialog belongs to the accounts; until it is built the button stays disabled.
    btn_Fukuan->setEnabled(ui::isWindowRegistered(kPayWindow));
    cxGrid2View->setColumnVisible(QStringLiteral("hkje"), pay);

    btnSearch2Click();
    applyColumns();
    updatePopupMenus();
}

void TF_Jthcx::applyColumns()
{
    const bool kddy = isParaTrue(csKddy);
    for (const char* f : {"j_yf", "j_bzf", "j_yffs"})
        cxGrid2View->setColumnVisible(QLatin1String(f), kddy);

    for (ui::DataGrid* g : {cxGrid3View, cxGrid1View, cxGrid5View})
        for (const char* f : {"gl_dj", "gl_zje"})
            g->setColumnVisible(QLatin1String(f), qxShowCbj);
    cxGrid4View->setColumnVisible(QStringLiteral("zje"), qxShowCbj);
    for (const char* f : {"yfje", "sfje", "wfje", "yhje"})
        cxGrid2View->setColumnVisible(QLatin1String(f), qxShowCbj);
    btn_Prin->setVisible(qxShowCbj);
    btn_Prin->setEnabled(qxShowCbj);

    const bool hs = checkParaQx(csHs, QStringLiteral("cj"));
    for (ui::DataGrid* g : {cxGrid3View, cxGrid1View, cxGrid5View})
        for (const char* f : {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"})
            g->setColumnVisible(QLatin1String(f), hs);
    for (const char* f : {"je", "taxje"})
        cxGrid4View->setColumnVisible(QLatin1String(f), hs);

    const bool ysdh = isParaTrue(csYsdh);
    cxGrid2View->setColumnVisible(QStringLiteral("j_sn2"), ysdh);
    for (ui::DataGrid* g : {cxGrid1View, cxGrid5View})
        g->setColumnVisible(QStringLiteral("gl_djh2"), ysdh);
    cxGrid3View->setColumnVisible(QStringLiteral("gl_dzl"), isParaTrue(csJhzk));
    cxGrid2View->setColumnVisible(QStringLiteral("ht_sn"), isParaTrue(csHt));
}

void TF_Jthcx::updatePopupMenus()
{
    btnRUnChk->setEnabled(btn_UnChk->isEnabled());
    btnRZdth->setEnabled(btn_Zdth->isEnabled());
    btnRSk->setEnabled(isParaTrue(csBarunique) && ui::isWindowRegistered(kPayWindow));
    btnRHt->setEnabled(ui::isWindowRegistered(kContractWindow));
    // The line grid's return starts the same whole return: it needs the same right.
    btnRTh->setEnabled(cxGrid3View->visibleRowCount() > 0 && btn_Zdth->isEnabled());
}

QColor TF_Jthcx::docCellColor(int row, const QString& field) const
{
    db::DataSet* ds = cxGrid2View->dataSet();
    if (!ds || !ds->active() || row < 0 || row >= ds->rowCount())
        return {};
    auto cell = [ds, row](const char* f) {
        const int c = ds->fieldIndex(QLatin1String(f));
        return c < 0 ? QString() : ds->cellText(row, c);
    };
    if (field == QLatin1String("gtype"))
        return cell("dsort") == QLatin1String("1") && cell("j_th") == QLatin1String("1") ? QColor(Qt::red) : QColor();
    if (field == QLatin1String("hkje"))
        return cell("hkje").toDouble() != 0 ? QColor(Qt::blue) : QColor();
    if (field == QLatin1String("wfje"))
        return cell("wfje").toDouble() != 0 ? QColor(Qt::red) : QColor();
    return {};
}

// ---------------------------------------------------------------- closing

bool TF_Jthcx::formCloseQuery()
{
    for (const char* q : {"Q_Jhd", "Q_Jhsp2", "Q_GoodsList", "Q_GoodsHZ"})
        DM().Q(QLatin1String(q)).close();
    for (ui::DataGrid* g : {cxGrid2View, cxGrid3View, cxGrid4View, cxGrid1View, cxGrid5View})
        g->refresh();
    labDjxx->clear();
    labSpxx->clear();
    // The return window shows its lines through Q_Thsp: reopened, they include the
    // lines a whole return copied.
    db::DataSet& thsp = DM().Q(QStringLiteral("Q_Thsp"));
    if (!thsp.sql().isEmpty()) {
        thsp.close();
        thsp.open();
    }
    return true;
}
