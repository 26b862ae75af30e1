/*
 * Ties two window names to callbacks that fetch a kept form when called and show it modally.
 */
#include "accounts/cash_windows.h"
#include "accounts/tf_xjyh.h"
#include "accounts/tf_yhzh.h"

void registerCashWindows()
{
    ui::registerWindow(QStringLiteral("TF_Xjyh"), [] { ui::keptForm(F_Xjyh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Yhzh"), [] { ui::keptForm(F_Yhzh)->showModal(); });
}
