/*
 * Ties the class names of the supplier and customer windows to functions that show them, so other
 * code can open a window by a string instead of including its header. Registering opens nothing:
 * each lambda takes its form through keptForm() and shows it modally when the name is asked for.
 */
#include "masterdata/party_windows.h"
#include "masterdata/tf_ghsgl.h"
#include "masterdata/tf_ghsgl_add.h"
#include "masterdata/tf_ghsgl_copy.h"
#include "masterdata/tf_ghsgl_jm.h"
#include "masterdata/tf_ghsgl_modi.h"
#include "masterdata/tf_ghsgl_search.h"
#include "masterdata/tf_ghsgl_type.h"
#include "masterdata/tf_khgl.h"
#include "masterdata/tf_khgl_add.h"
#include "masterdata/tf_khgl_modi.h"
#include "masterdata/tf_khgl_search.h"
#include "masterdata/tf_khgl_type.h"
#include "masterdata/tf_khgl_type_sele.h"
#include "platform/ui/baseform.h"

// The strings are the keys callers use, so renaming one means changing those callers too. The
// lambdas drop the result of showModal(), so opening by name doesn't tell whether the user
// accepted or cancelled.
void registerPartyWindows()
{
    ui::registerWindow(QStringLiteral("TF_Ghsgl"), [] { ui::keptForm(F_Ghsgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ghsgl_Add"), [] { ui::keptForm(F_Ghsgl_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ghsgl_Modi"), [] { ui::keptForm(F_Ghsgl_Modi)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ghsgl_Type"), [] { ui::keptForm(F_Ghsgl_Type)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ghsgl_Search"), [] { ui::keptForm(F_Ghsgl_Search)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ghsgl_Copy"), [] { ui::keptForm(F_Ghsgl_Copy)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ghsgl_Jm"), [] { ui::keptForm(F_Ghsgl_Jm)->showModal(); });
    // The customer side repeats the pattern, with TF_Khgl_Type_Sele registered as a window of its
    // own.
    ui::registerWindow(QStringLiteral("TF_Khgl"), [] { ui::keptForm(F_Khgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Khgl_Add"), [] { ui::keptForm(F_Khgl_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Khgl_Modi"), [] { ui::keptForm(F_Khgl_Modi)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Khgl_Search"), [] { ui::keptForm(F_Khgl_Search)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Khgl_Type"), [] { ui::keptForm(F_Khgl_Type)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Khgl_Type_Sele"), [] { ui::keptForm(F_Khgl_Type_Sele)->showModal(); });
}
