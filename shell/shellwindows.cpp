#include "shell/shellwindows.h"
#include "platform/ui/baseform.h"
#include "shell/tf_skin.h"

void registerShellWindows()
{
    ui::registerWindow(QStringLiteral("TF_Skin"), [] { ui::keptForm(F_Skin)->showModal(); });
}
