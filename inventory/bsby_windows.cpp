/*
 * Ties a window name to a kept form, shown modally when opened.
 */
#include "inventory/bsby_windows.h"
#include "inventory/tf_bsby.h"

void registerBsbyWindows()
{
    ui::registerWindow(QStringLiteral("TF_Bsby"), [] { ui::keptForm(F_Bsby)->showModal(); });
}
