/*
 * Registers three openers by name. Each shows its form modally only when called, and the two
 * dialogs pass F_Cgrk to keptForm as a second form.
 */
#include "purchasing/cgrk_windows.h"

#include "platform/ui/baseform.h"
#include "purchasing/tf_cgrk.h"
#include "purchasing/tf_cgrk_add.h"
#include "purchasing/tf_cgrk_sele.h"

void registerCgrkWindows()
{
    ui::registerWindow(QStringLiteral("TF_Cgrk"), [] { ui::keptForm(F_Cgrk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cgrk_Add"), [] { ui::keptForm(F_Cgrk_Add, F_Cgrk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cgrk_Sele"), [] { ui::keptForm(F_Cgrk_Sele, F_Cgrk)->showModal(); });
}
