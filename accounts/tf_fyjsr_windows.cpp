/*
 * Ties window names to actions that show the matching kept form modally. The lambdas capture
 * nothing and read the global form pointers only when a window is opened, so registration can run
 * while those pointers are still null.
 */
#include "accounts/tf_fyjsr_windows.h"
#include "accounts/tf_cwbb.h"
#include "accounts/tf_fyjsr.h"
#include "accounts/tf_fyjsr_add.h"
#include "accounts/tf_fyjsr_add1.h"
#include "accounts/tf_fylx.h"
#include "accounts/tf_fylx_sele.h"
#include "accounts/tf_gdzc.h"
#include "accounts/tf_gdzc_js.h"
#include "accounts/tf_gdzc_qc.h"
#include "accounts/tf_gdzc_zj.h"

// Has to run before any of these names is opened. The actions set neither openFrom nor editMode,
// so a form opened by name works with whatever those globals hold: TF_Fylx, for example, lists
// expense types unless openFrom is "add1".
void registerFyjsrWindows()
{
    ui::registerWindow(QStringLiteral("TF_Fyjsr"), [] { ui::keptForm(F_Fyjsr)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fyjsr_Add"), [] { ui::keptForm(F_Fyjsr_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fyjsr_Add1"), [] { ui::keptForm(F_Fyjsr_Add1)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fylx"), [] { ui::keptForm(F_Fylx)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Fylx_Sele"), [] { ui::keptForm(F_Fylx_Sele)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cwbb"), [] { ui::keptForm(F_Cwbb)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Gdzc"), [] { ui::keptForm(F_Gdzc)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Gdzc_Zj"), [] { ui::keptForm(F_Gdzc_Zj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Gdzc_Js"), [] { ui::keptForm(F_Gdzc_Js)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Gdzc_Qc"), [] { ui::keptForm(F_Gdzc_Qc)->showModal(); });
}
