/*
 * Fills the window registry with pairs of a name and a lambda that shows the matching form
 * modally. The lambdas capture nothing and use the global F_ pointers, so a pointer is read when
 * its window is opened and not when it is registered. The string is the sole link between an
 * opener and the class: changing one here means changing it wherever the window is opened by name.
 */
#include "shell/shellwindows.h"
#include "platform/ui/baseform.h"
#include "shell/tf_about.h"
#include "shell/tf_admin.h"
#include "shell/tf_backup.h"
#include "shell/tf_backup2.h"
#include "shell/tf_bbsj.h"
#include "shell/tf_bqjl.h"
#include "shell/tf_fdexport.h"
#include "shell/tf_fdsz.h"
#include "shell/tf_guide.h"
#include "shell/tf_mryt.h"
#include "shell/tf_nzjs.h"
#include "shell/tf_pwdmodi.h"
#include "shell/tf_rjbz.h"
#include "shell/tf_role.h"
#include "shell/tf_sjql.h"
#include "shell/tf_sjtx.h"
#include "shell/tf_skin.h"
#include "shell/tf_viewlog.h"
#include "shell/tf_xtcs.h"
#include "shell/tf_xtsd.h"
#include "shell/tf_xtwh.h"
#include "shell/tf_ztgl.h"

// The result of showModal is dropped in these lambdas, so an opener by name does not learn whether
// the window was accepted or cancelled. A caller that needs the result has to show the form
// itself, as TF_Admin does with its add and modify dialogs.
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
    // TF_Admin_Modi has no entry here: it edits the current record of Q_Admin, which TF_Admin
    // positions just before showing it.
    ui::registerWindow(QStringLiteral("TF_Role"), [] { ui::keptForm(F_Role)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_PwdModi"), [] { ui::keptForm(F_PwdModi)->showModal(); });
    // administration: settings, maintenance hub, backup and restore, the log
    ui::registerWindow(QStringLiteral("TF_Xtcs"), [] { ui::keptForm(F_Xtcs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Xtwh"), [] { ui::keptForm(F_Xtwh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Backup"), [] { ui::keptForm(F_Backup)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_ViewLog"), [] { ui::keptForm(F_ViewLog)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Sjql"), [] { ui::keptForm(F_Sjql)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Nzjs"), [] { ui::keptForm(F_Nzjs)->showModal(); });
    // the first-use guide and its backup, the tip of the day, notes and reminders
    ui::registerWindow(QStringLiteral("TF_Guide"), [] { ui::keptForm(F_Guide)->showModal(); });
    // A class and pointer apart from TF_Backup, so the two names open different windows.
    ui::registerWindow(QStringLiteral("TF_Backup2"), [] { ui::keptForm(F_Backup2)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Mryt"), [] { ui::keptForm(F_Mryt)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Bqjl"), [] { ui::keptForm(F_Bqjl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Sjtx"), [] { ui::keptForm(F_Sjtx)->showModal(); });
    // account sets and the branch, reached by no visible control
    ui::registerWindow(QStringLiteral("TF_Ztgl"), [] { ui::keptForm(F_Ztgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fdsz"), [] { ui::keptForm(F_Fdsz)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_FdExport"), [] { ui::keptForm(F_FdExport)->showModal(); });
}
