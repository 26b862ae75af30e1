#include "shell/shellwindows.h"
#include "platform/ui/baseform.h"
#include "shell/tf_about.h"
#include "shell/tf_admin.h"
#include "shell/tf_backup.h"
#include "shell/tf_bbsj.h"
#include "shell/tf_nzjs.h"
#include "shell/tf_pwdmodi.h"
#include "shell/tf_rjbz.h"
#include "shell/tf_role.h"
#include "shell/tf_sjql.h"
#include "shell/tf_skin.h"
#include "shell/tf_viewlog.h"
#include "shell/tf_xtcs.h"
#include "shell/tf_xtsd.h"
#include "shell/tf_xtwh.h"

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
    // administration: settings, maintenance hub, backup and restore, the log
    ui::registerWindow(QStringLiteral("TF_Xtcs"), [] { ui::keptForm(F_Xtcs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Xtwh"), [] { ui::keptForm(F_Xtwh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Backup"), [] { ui::keptForm(F_Backup)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_ViewLog"), [] { ui::keptForm(F_ViewLog)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Sjql"), [] { ui::keptForm(F_Sjql)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Nzjs"), [] { ui::keptForm(F_Nzjs)->showModal(); });
}
