/*
 * Lists goods whose stock differs from the balance in the stock statistics and opens the tools for
 * dealing with it. btnCxClick gets the query from stocktools::checkSql and opens it in the shared
 * set Q_GhsDjFk, which the grid shows; the button, F2, the search box and formActivate all lead
 * there. Recalculation and synchronisation have windows of their own, and synchronisation and
 * export depend on the rows the last search left.
 */
#include "inventory/tf_kccx_hd.h"

#include "foundation/docwin/window_parts.h"
#include "foundation/datamodule.h"
#include "foundation/dcomm.h"
#include "foundation/textutil.h"
#include "inventory/stockquery_common.h"
#include "inventory/stocktools_post.h"
#include "inventory/stockwin_common.h"
#include "inventory/tf_kccx_js.h"
#include "inventory/tf_kccx_tb.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/hooks.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_kccx_Hd* F_kccx_Hd = nullptr;

namespace {
// Q_GhsDjFk holds the rows of the stock check here. Opening another query in it would replace both
// the grid's list and the rows that btnTbClick and btnExportClick test.
db::DataSet& qPayments() { return DM().Q(QStringLiteral("Q_GhsDjFk")); }

} // namespace

TF_kccx_Hd::TF_kccx_Hd(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_kccx_Hd"));
    setWindowTitle(QStringLiteral("库存核对"));
    resize(1000, 600);
    auto* root = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* btnJs = stockwin::namedButton(QStringLiteral("重新计算"), "btnJs", this);
    auto* btnTb = stockwin::namedButton(QStringLiteral("库存同步"), "btnTb", this);
    auto* btnExport = stockwin::namedButton(QStringLiteral("导出"), "btnExport", this);
    auto* btnExit = stockwin::namedButton(QStringLiteral("退出"), "btnExit", this);
    for (QPushButton* b : {btnJs, btnTb, btnExport, btnExit})
        tools->addWidget(b);
    tools->addStretch();
    root->addLayout(tools);

    auto* note = new QLabel(QStringLiteral("下表中列出的是库存数量与进销存统计表中的结存数量不符的信息。\n"
                                           "出现库存数量不符的信息时，可以通过重新计算功能，重新计算进销存统计表的结存数量。\n"
                                           "重新计算后库存数量仍然不符时，可以使用库存同步功能进行库存调整。"),
                            this);
    note->setStyleSheet(QStringLiteral("color:blue"));
    root->addWidget(note);

    auto* filters = new QHBoxLayout;
    comCk = new ui::ComboBoxSn(this);
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk->setMinimumWidth(120);
    tKey = new QLineEdit(this);
    tKey->setObjectName(QStringLiteral("tKey"));
    ui::installCharFilter(tKey);
    auto* btnCx = stockwin::namedButton(QStringLiteral("查询(F2)"), "btnCx", this);
    filters->addWidget(new QLabel(QStringLiteral("当前仓库"), this));
    filters->addWidget(comCk);
    filters->addWidget(new QLabel(QStringLiteral("请输入商品名称或编号或规格颜色或仓库名称："), this));
    filters->addWidget(tKey, 1);
    filters->addWidget(btnCx);
    root->addLayout(filters);

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setDataSet(&qPayments());
    // The count on this column tells how many rows the search found. Of the quantities, kc_sl and
    // gl_kc carry sums and kc_zsl has none.
    ui::ColumnSpec code = stockquery::textColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    code.summary = ui::Summary::Count;
    const QString qf = QStringLiteral("0.##");
    grid->setColumns({code, stockquery::textColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200),
                      stockquery::textColumn(QStringLiteral("dw_name"), QStringLiteral("单位")),
                      stockquery::textColumn(QStringLiteral("gg_name"), QStringLiteral("作者")),
                      stockquery::textColumn(QStringLiteral("color_name"), QStringLiteral("出版商")),
                      stockquery::textColumn(QStringLiteral("ck_name"), QStringLiteral("所在仓库")),
                      stockquery::numColumn(QStringLiteral("kc_sl"), QStringLiteral("当前库存"), qf, ui::Summary::Sum),
                      stockquery::numColumn(QStringLiteral("kc_zsl"), QStringLiteral("帐面库存(含未入库)"), qf),
                      stockquery::numColumn(QStringLiteral("gl_kc"), QStringLiteral("结存数量"), qf, ui::Summary::Sum)});
    root->addWidget(grid, 1);

    // Changing comCk starts no search; the choice takes effect with the next button press, F2 or
    // search from the text box. That lets formActivate refill the box without a guard flag.
    connect(btnCx, &QPushButton::clicked, this, [this] { run([this] { btnCxClick(); }); });
    ui::setSearchBox(tKey, [this] { run([this] { btnCxClick(); }); });
    grid->setKeyBox(tKey, docwin::kGoodsCodeFields);
    connect(btnJs, &QPushButton::clicked, this, [this] { run([this] { btnJsClick(); }); });
    connect(btnTb, &QPushButton::clicked, this, [this] { run([this] { btnTbClick(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { run([this] { btnExportClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
    bindKey(Qt::Key_F2, [this] { btnCxClick(); });
}

void TF_kccx_Hd::formActivate()
{
    tKey->clear();
    // Filled before the search, which could otherwise still go by the warehouse chosen at the last
    // use.
    stockquery::fillWarehouses(*comCk, QStringLiteral("所有仓库"));
    btnCxClick();
    // Asked anew on each activation, so a changed mode shows or hides the column the next time the
    // window is opened.
    grid->setColumnVisible(QStringLiteral("kc_zsl"), stocktools::bookStockMode());
}

void TF_kccx_Hd::btnCxClick()
{
    // No selection and the code -1 are both passed to checkSql as an empty ck.
    const QString ck = comCk->currentIndex() < 0 || comCk->currentSn() == QLatin1String("-1") ? QString() : comCk->currentSn();
    db::Params ps;
    // checkSql fills ps along with the text, so the two have to reach openQuerySql together.
    const QString sql = stocktools::checkSql(ck, replaceSqlChars(tKey->text().trimmed()), ps);
    openQuerySql(qPayments(), sql, ps);
    grid->refresh();
}

void TF_kccx_Hd::btnJsClick() { ui::keptForm(F_Kccx_Js, this)->showModal(); }

// Opens the synchronisation only if the last search left at least one row. The filters count in
// this: after a search text that matches nothing, the message appears instead. active comes first,
// so a set that isn't open is not asked for its count.
void TF_kccx_Hd::btnTbClick()
{
    if (qPayments().active() && qPayments().recordCount() > 0)
        ui::keptForm(F_Kccx_Tb, this)->showModal();
    else
        ui::showMsg(QStringLiteral("没有库存数量与结存数量不符的商品，不需要库存同步！"));
}

// An empty or unopened list is passed over without a message, unlike in btnTbClick.
void TF_kccx_Hd::btnExportClick()
{
    if (qPayments().active() && qPayments().recordCount() > 0)
        grid->exportToExcel();
}
