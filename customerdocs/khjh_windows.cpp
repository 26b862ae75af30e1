/*
 * Ties the class name TF_Khjhgl to a lambda showing its form modally.
 */
#include "customerdocs/khjh_windows.h"
#include "customerdocs/tf_khjhgl.h"

#include "platform/ui/baseform.h"

void registerKhjhWindows()
{
    ui::registerWindow(QStringLiteral("TF_Khjhgl"), [] { ui::keptForm(F_Khjhgl)->showModal(); });
}
