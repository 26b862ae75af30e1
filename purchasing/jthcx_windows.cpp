/*
 * Makes two query windows openable by name as modal forms, the second receiving whatever F_Jthcx
 * holds at that moment.
 */
#include "purchasing/jthcx_windows.h"

#include "platform/ui/baseform.h"
#include "purchasing/tf_cgth_zdth_search.h"
#include "purchasing/tf_jthcx.h"

void registerJthcxWindows()
{
    ui::registerWindow(QStringLiteral("TF_Jthcx"), [] { ui::keptForm(F_Jthcx)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cgth_Zdth_Search"),
                       [] { ui::keptForm(F_Cgth_Zdth_Search, F_Jthcx)->showModal(); });
}
