/*
 * Ties two window names to handlers that fetch the matching kept form and show it modally.
 */
#include "inventory/stockquery_windows.h"

#include "inventory/tf_kccx.h"
#include "inventory/tf_kccx2.h"
#include "platform/ui/baseform.h"

void registerStockQueryWindows()
{
    ui::registerWindow(QStringLiteral("TF_Kccx"), [] { ui::keptForm(F_Kccx)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Kccx2"), [] { ui::keptForm(F_Kccx2)->showModal(); });
}
