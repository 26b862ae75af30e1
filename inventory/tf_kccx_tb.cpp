/*
 * Brings the ledger balance and the stock figures into line for the goods that the stock check
 * lists. formActivate offers the directions that fit the stock mode, and btnOkClick collects the
 * listed goods and warehouses from the shared dataset Q_GhsDjFk and passes them with the chosen
 * direction to stocktools::synchronise. Afterwards the stock check queries again, so rows that now
 * agree can leave its list.
 */
#include "inventory/tf_kccx_tb.h"

#include "foundation/datamodule.h"
#include "inventory/stocktools_post.h"
#include "inventory/tf_kccx_hd.h"
#include "platform/ui/hooks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TF_Kccx_Tb* F_Kccx_Tb = nullptr;

TF_Kccx_Tb::TF_Kccx_Tb(QWidget* parent) : ui::BaseForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Tb"));
    setWindowTitle(QStringLiteral("库存同步"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    comWay = new QComboBox(this);
    comWay->setObjectName(QStringLiteral("comWay"));
    row->addWidget(new QLabel(QStringLiteral("选择数据同步方式"), this));
    row->addWidget(comWay, 1);
    root->addLayout(row);
    auto* group = new QGroupBox(QStringLiteral("库存数据同步说明"), this);
    auto* gl = new QVBoxLayout(group);
    explain = new QLabel(group);
    explain->setWordWrap(true);
    gl->addWidget(explain);
    root->addWidget(group);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    root->addWidget(progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { run([this] { btnOkClick(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(480);
}

void TF_Kccx_Tb::formActivate()
{
    comWay->clear();
    // Book stock mode has a third quantity beside ledger balance and current stock, hence four
    // directions instead of two. The order of the entries is tied to the ways table in btnOkClick.
    if (stocktools::bookStockMode()) {
        comWay->addItems({QStringLiteral("用结存数量替换帐面库存数量"), QStringLiteral("用帐面库存数量替换结存数量"),
                          QStringLiteral("用当前库存数量替换帐面库存数量"), QStringLiteral("用帐面库存数量替换当前库存数量")});
        explain->setText(QStringLiteral("结存数量是按单据逐笔计算出的库存数量；帐面库存含已销售未出库、已进货未入库的商品。\n"
                                        "同步只处理库存核对中列出的商品，将修改商品的库存，并且不可恢复，请先备份数据库！"));
    } else {
        comWay->addItems({QStringLiteral("用结存数量替换当前库存数量"), QStringLiteral("用当前库存数量替换结存数量")});
        explain->setText(QStringLiteral("结存数量是按单据逐笔计算出的库存数量。用当前库存数量替换结存数量时，"
                                        "将在进销存统计表中增加一笔“库存同步”记录。\n"
                                        "同步只处理库存核对中列出的商品，将修改商品的库存，并且不可恢复，请先备份数据库！"));
    }
    comWay->setCurrentIndex(0);
    progress->setValue(0);
}

void TF_Kccx_Tb::btnOkClick()
{
    if (!ui::askDestroying(QStringLiteral("库存数据同步将修改商品的库存，\r\n\r\n并且不可恢复。现在是否同步？"))) {
        reject();
        return;
    }
    std::vector<stocktools::Listed> rows;
    // The pairs are copied out before the work starts, so the run does not depend on the dataset,
    // which btnCxClick reopens at the end. If the list is not open, rows stays empty.
    db::DataSet& list = DM().Q(QStringLiteral("Q_GhsDjFk"));
    if (list.active()) {
        const int g = list.fieldIndex(QStringLiteral("g_sn"));
        const int c = list.fieldIndex(QStringLiteral("ck_sn"));
        for (int r = 0; r < list.rowCount(); ++r)
            rows.push_back({list.cellText(r, g), list.cellText(r, c)});
    }
    // Indexed by the position in comWay. The first two entries serve both modes; positions 2 and 3
    // exist only in book stock mode, so index 1 always means stock into ledger.
    static const stocktools::SyncWay ways[] = {stocktools::SyncWay::LedgerToStock, stocktools::SyncWay::StockToLedger,
                                               stocktools::SyncWay::CurrentToBook, stocktools::SyncWay::BookToCurrent};
    const int i = comWay->currentIndex();
    // The index is -1 when nothing is selected, and must not reach the table.
    if (i < 0 || i >= comWay->count())
        return;
    stocktools::synchronise(rows, ways[i], stockwin::progressOn(progress));
    if (F_kccx_Hd)
        F_kccx_Hd->btnCxClick();
    ui::showMsg(QStringLiteral("同步完成！"));
    accept();
}
