#include "shell/shellwindows.h"
#include "platform/ui/baseform.h"
#include "shell/tf_about.h"
#include "shell/tf_admin.h"
#include "shell/tf_bbsj.h"
#include "shell/tf_pwdmodi.h"
#include "shell/tf_rjbz.h"
#include "shell/tf_role.h"
#include "shell/tf_skin.h"
#include "shell/tf_xtsd.h"

void registerShellWindows()
{
    ui::registerWindow(QStringLiteral("TF_Skin"), [] { ui::keptForm(F_Skin)->showModal(); });
    // the report templates window, opened from the maintenance hub
    ui::registerWindow(QStringLiteral("TF_Bbsj"), [] { ui::keptForm(F_Bbsj)->showModal(); });
    // the screen lock (F2), help and about
    ui::registerWindow(QStringLiteral("TF_Xtsd"), [] { ui::keptForm(F_Xtsd)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Rjbz"), [] { ui::keptForm(F_Rjbz)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_About"), [] { ui::keptForm(F_About)->showModal(); });
    // operators, roles and the own password
    ui::registerWindow(QStringLiteral("TF_Admin"), [] { ui::keptForm(F_Admin)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Role"), [] { ui::keptForm(F_Role)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_PwdModi"), [] { ui::keptForm(F_PwdModi)->showModal(); });
}
