// The routes to the system windows' questions and notices (settings, maintenance, clean-up,
// back-up, operators, account sets, reminders, the main window) and the platform's own
// (printing, export).
#include "scan_walk.h"

namespace shell_test {

std::vector<ScanRoute> shellScanRoutes()
{
    return {
        // both data clean-ups, and the stock-in and stock-out steps switched on
        {.window = QStringLiteral("TF_Sjql"),
         .steps = {QStringLiteral("我对软件很熟悉"), QStringLiteral("确定(F5)"), QStringLiteral("保留基本信息"),
                   QStringLiteral("确定(F6)")},
         .raises = QStringLiteral("是否要删除所有营业数据？")},
        {.window = QStringLiteral("TF_Guide"), .steps = {QStringLiteral("我要清除所有数据"), QStringLiteral("下一步")},
         .raises = QStringLiteral("您确定要进行数据清理操做吗？")},
        {.window = QStringLiteral("TF_Guide"), .steps = {QStringLiteral("跳出该步骤"), QStringLiteral("下一步")},
         .raises = QStringLiteral("您确定不清除任何数据")},
        {.window = QStringLiteral("TF_Xtcs"), .steps = {QStringLiteral("启用商品入库功能"), QStringLiteral("确定(F5)")},
         .raises = QStringLiteral("确认启用商品入库功能吗？")},
        {.window = QStringLiteral("TF_Xtcs"), .steps = {QStringLiteral("启用商品出库功能"), QStringLiteral("确定(F5)")},
         .raises = QStringLiteral("确认启用商品出库功能吗？")},
    };
}

} // namespace shell_test
