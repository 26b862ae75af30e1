/*
 * Maps the name TF_Kcdb to a callback showing F_Kcdb's form modally.
 */
#include "inventory/transfer_windows.h"
#include "inventory/tf_kcdb.h"

void registerTransferWindows()
{
    ui::registerWindow(QStringLiteral("TF_Kcdb"), [] { ui::keptForm(F_Kcdb)->showModal(); });
}
