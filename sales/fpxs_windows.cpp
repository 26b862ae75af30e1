/*
 * Ties three window names to modal openers; both dialogs also pass F_Fpxs to keptForm, read when
 * the dialog opens, not at registration.
 */
#include "sales/fpxs_windows.h"

#include "platform/ui/baseform.h"
#include "sales/tf_fpxs.h"
#include "sales/tf_fpxs_js.h"
#include "sales/tf_fpxs_sele.h"

void registerFpxsWindows()
{
    ui::registerWindow(QStringLiteral("TF_Fpxs"), [] { ui::keptForm(F_Fpxs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fpxs_Sele"), [] { ui::keptForm(F_Fpxs_Sele, F_Fpxs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fpxs_Js"), [] { ui::keptForm(F_Fpxs_Js, F_Fpxs)->showModal(); });
}
