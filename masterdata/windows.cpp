/*
 * Makes master-data windows available by name: each name is registered with a function that
 * fetches the kept form and shows it modally. Registration itself shows no window.
 */
#include "masterdata/windows.h"
#include "masterdata/tf_dept.h"
#include "masterdata/tf_dwgl.h"
#include "masterdata/tf_spxxgl.h"
#include "masterdata/tf_spxxgl_class.h"
#include "masterdata/tf_spxxgl_pic.h"
#include "masterdata/tf_zone.h"
#include "platform/ui/baseform.h"

void registerMasterdataWindows()
{
    // The lambdas capture nothing and use the global form pointer when they are called, so these
    // pointers may still be null during registration.
    ui::registerWindow(QStringLiteral("TF_Spxxgl"), [] { ui::keptForm(F_Spxxgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Pic"), [] { ui::keptForm(F_Spxxgl_Pic)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Class"), [] { ui::keptForm(F_Spxxgl_Class)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Zone"), [] { ui::keptForm(F_Zone)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Dept"), [] { ui::keptForm(F_Dept)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Dept_Sele"), [] { ui::keptForm(F_Dept_Sele)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Dwgl"), [] { ui::keptForm(F_Dwgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Dwgl_Add"), [] { ui::keptForm(F_Dwgl_Add)->showModal(); });
}
