#include "shell/shellwindows.h"
#include "platform/ui/baseform.h"
#include "shell/tf_bbsj.h"
#include "shell/tf_skin.h"

void registerShellWindows()
{
    ui::registerWindow(QStringLiteral("TF_Skin"), [] { ui::keptForm(F_Skin)->showModal(); });
    // the report templates window, opened from the maintenance hub
    ui::registerWindow(QStringLiteral("TF_Bbsj"), [] { ui::keptForm(F_Bbsj)->showModal(); });
}
