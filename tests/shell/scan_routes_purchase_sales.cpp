// The routes to the purchase and sales documents' questions and notices: orders, receipts,
// returns, sales, deliveries, invoices and the document queries.
#include "scan_walk.h"
#include "purchasing/tf_cgth_sele.h"
#include "sales/tf_spxs_sele.h"

namespace shell_test {

std::vector<ScanRoute> purchaseSalesScanRoutes()
{
    return {
        // the same goods added twice to an order
        {.window = QStringLiteral("TF_Cgjh"),
         .steps = {QStringLiteral("老商品添加"), QStringLiteral("加入所选商品"), QStringLiteral("确定(F5)"),
                   QStringLiteral("加入所选商品")},
         .raises = QStringLiteral("该商品已添加，需要重复添加吗？")},
        // a return's count beyond the stock; a sale's price below the purchase price
        {.dialog = [] { return static_cast<QDialog*>(ui::keptForm(F_Cgth_Sele)); },
         .steps = {QStringLiteral("tsl=999999"), QStringLiteral("确定(F5)")},
         .raises = QStringLiteral("库存数量小于退货数量")},
        {.dialog = [] { return static_cast<QDialog*>(new TF_Spxs_Sele); },
         .steps = {QStringLiteral("tsl=-1"), QStringLiteral("tdzl=1"), QStringLiteral("tgsj=0"), QStringLiteral("确定(F5)")},
         .raises = QStringLiteral("打折后售价小于进价")},
    };
}

} // namespace shell_test
