/*
 * Registers an opener that shows the F_Cgth form modally when called.
 */
#include "purchasing/cgth_windows.h"

#include "platform/ui/baseform.h"
#include "purchasing/tf_cgth.h"

void registerCgthWindows()
{
    ui::registerWindow(QStringLiteral("TF_Cgth"), [] { ui::keptForm(F_Cgth)->showModal(); });
}
