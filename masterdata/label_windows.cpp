/*
 * Ties one window class name to a lambda showing its form modally.
 */
#include "masterdata/label_windows.h"
#include "masterdata/tf_tmdy.h"
#include "platform/ui/baseform.h"

void registerLabelWindows()
{
    ui::registerWindow(QStringLiteral("TF_Tmdy"), [] { ui::keptForm(F_Tmdy)->showModal(); });
}
