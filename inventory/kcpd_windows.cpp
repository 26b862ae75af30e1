/*
 * Ties the name TF_Kcpd to a callback that shows the form modally.
 */
#include "inventory/kcpd_windows.h"
#include "inventory/tf_kcpd.h"

void registerKcpdWindows()
{
    ui::registerWindow(QStringLiteral("TF_Kcpd"), [] { ui::keptForm(F_Kcpd)->showModal(); });
}
