/*
 * Ties five window names to lambdas that each fetch a kept form through its global pointer and
 * show it modally. The call to keptForm sits inside the lambda, so registering a name does not
 * itself ask for a form.
 */
#include "inventory/stocktools_windows.h"

#include "inventory/tf_kcbj.h"
#include "inventory/tf_kccb.h"
#include "inventory/tf_kccx_hd.h"
#include "inventory/tf_kccx_jj.h"
#include "inventory/tf_qcjz.h"
#include "platform/ui/baseform.h"

void registerStockToolWindows()
{
    ui::registerWindow(QStringLiteral("TF_Qcjz"), [] { ui::keptForm(F_Qcjz)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Kcbj"), [] { ui::keptForm(F_Kcbj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Kccb"), [] { ui::keptForm(F_Kccb)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_kccx_Hd"), [] { ui::keptForm(F_kccx_Hd)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Kccx_Jj"), [] { ui::keptForm(F_Kccx_Jj)->showModal(); });
}
