// The routes to the master files' questions and notices (goods, classes, parties, warehouses,
// employees, labels) and the shop counter's (members, gifts, the till's cash and daily close).
#include "scan_walk.h"

namespace shell_test {

std::vector<ScanRoute> masterRetailScanRoutes()
{
    return {
        {.window = QStringLiteral("TF_Hygl"), .steps = {QStringLiteral("清除当前会员积分")},
         .raises = QStringLiteral("您确定要清除该会员的积分吗？")},
        {.window = QStringLiteral("TF_Hygl"), .steps = {QStringLiteral("清除所有会员积分")}, .raises = QStringLiteral("会员的积分吗？")},
        // an unused warehouse and employee deleted
        {.window = QStringLiteral("TF_Ckgl"), .steps = {QStringLiteral("@三号仓库"), QStringLiteral("删除")},
         .raises = QStringLiteral("您确定要删除该仓库信息吗！")},
        {.window = QStringLiteral("TF_User"), .steps = {QStringLiteral("@李四"), QStringLiteral("删除")},
         .raises = QStringLiteral("您确定要删除当前员工吗！")},
        // a code added twice to the labels to print
        {.window = QStringLiteral("TF_Tmdy"),
         .steps = {QStringLiteral("tgsn=") + getSqlValue(QStringLiteral("select min(g_sn) from jxc_tm")),
                   QStringLiteral("增加(F4)")},
         .raises = QStringLiteral("是否累加条码数量")},
    };
}

} // namespace shell_test
