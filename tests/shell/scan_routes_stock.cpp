// The routes to the stock documents' questions and notices: transfers, stock-takes, losses and
// gains, opening stock.
#include "scan_walk.h"
#include "inventory/tf_kcdb_sele.h"

namespace shell_test {

std::vector<ScanRoute> stockScanRoutes()
{
    return {
        // a count beyond the stock typed into a transfer's line
        {.dialog = [] { return static_cast<QDialog*>(ui::keptForm(F_Kcdb_Sele)); },
         .steps = {QStringLiteral("tSl=999999"), QStringLiteral("确定(F5)")},
         .raises = QStringLiteral("调拨数量不能大于库存数量")},
    };
}

} // namespace shell_test
