/*
 * Registers four contract windows, each with a function that shows its kept form modally. The form
 * expressions are evaluated when a window is opened, not during registration.
 */
#include "customerdocs/htgl_windows.h"
#include "customerdocs/tf_htgl.h"
#include "customerdocs/tf_htgl_chakan.h"
#include "customerdocs/tf_htgl_ftp.h"
#include "customerdocs/tf_htgl_sele.h"

#include "platform/ui/baseform.h"

void registerHtglWindows()
{
    ui::registerWindow(QStringLiteral("TF_Htgl"), [] { ui::keptForm(F_Htgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Htgl_Sele"), [] { ui::keptForm(F_Htgl_Sele)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Htgl_Chakan"), [] { ui::keptForm(F_Htgl_Chakan)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Htgl_Ftp"), [] { ui::keptForm(F_Htgl_Ftp)->showModal(); });
}
