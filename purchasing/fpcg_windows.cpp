/*
 * Makes three purchase invoice windows openable by name as modal forms; the lambdas read the form
 * pointers when a window is opened, not at registration.
 */
#include "purchasing/fpcg_windows.h"

#include "platform/ui/baseform.h"
#include "purchasing/tf_fpcg.h"
#include "purchasing/tf_fpcg_js.h"
#include "purchasing/tf_fpcg_sele.h"

void registerFpcgWindows()
{
    ui::registerWindow(QStringLiteral("TF_Fpcg"), [] { ui::keptForm(F_Fpcg)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fpcg_Sele"), [] { ui::keptForm(F_Fpcg_Sele, F_Fpcg)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fpcg_Js"), [] { ui::keptForm(F_Fpcg_Js, F_Fpcg)->showModal(); });
}
