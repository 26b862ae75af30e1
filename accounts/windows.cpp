/*
 * Maps window names to functions that show the registration and ledger windows modally.
 */
#include "accounts/windows.h"
#include "accounts/tf_yfkdj.h"
#include "accounts/tf_yfkgl.h"
#include "accounts/tf_yfkfk.h"
#include "accounts/tf_yskdj.h"
#include "accounts/tf_yskgl.h"
#include "accounts/tf_ysksk.h"

// keptForm is called inside each function, so a window is fetched when its name is opened, not at
// registration. The names have to be registered before anything opens them.
void registerAccountsWindows()
{
    ui::registerWindow(QStringLiteral("TF_Yskdj"), [] { ui::keptForm(F_Yskdj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Yfkdj"), [] { ui::keptForm(F_Yfkdj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ysksk"), [] { ui::keptForm(F_Ysksk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Yfkfk"), [] { ui::keptForm(F_Yfkfk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Yskgl"), [] { ui::keptForm(F_Yskgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Yfkgl"), [] { ui::keptForm(F_Yfkgl)->showModal(); });
}
