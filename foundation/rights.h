#pragma once
#include <QString>

// Rights: each jxc_role row holds one string of '1'/'0' per menu group; a right is a
// group column and a 1-based position.
namespace qx {
inline const QString cggl = QStringLiteral("cggl");   // purchasing
inline const QString xsgl = QStringLiteral("xsgl");   // sales
inline const QString kcgl = QStringLiteral("kcgl");   // inventory
inline const QString wlzk = QStringLiteral("wlzk");   // accounts
inline const QString tjgl = QStringLiteral("tjgl");   // statistics
inline const QString rcgl = QStringLiteral("rcgl");   // daily management
inline const QString qtcz = QStringLiteral("qtcz");   // other operations

// Positions read by the shared code.
constexpr int qtczShowCbj = 7;     // 显示商品成本价
constexpr int qtczModiDate = 8;    // 允许更改单据日期
constexpr int qtczShowSj = 9;      // 显示商品销售价
constexpr int cgglOthersUnAudit = 10;   // 允许他人取消审核 (purchasing)
constexpr int xsglOthersUnAudit = 11;   // 允许他人取消审核 (sales)
} // namespace qx

// The current operator holds the right. With operators bound to warehouses
// (csCgyh "1") a non-administrator bound to no warehouse holds no right at all.
bool checkQx(const QString& rightColumn, int position);
// The role of the named operator holds the right (no warehouse test).
bool checkAdminQx(const QString& rightColumn, int position, const QString& operatorName);
// A flag (on unless "0" or "False"; empty counts as on) combined with the price
// rights of kind "all" (cost and sale), "cj" (cost) or "xs" (sale).
bool checkParaQx(const QString& flag, const QString& kind);
