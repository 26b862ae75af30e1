/*
 * Maps window names to functions that show the document payment dialogs and the statement windows;
 * each form is fetched through keptForm only when its name is opened.
 */
#include "accounts/wlzw_windows.h"
#include "accounts/tf_wlzwghs.h"
#include "accounts/tf_wlzwkh.h"
#include "accounts/tf_yfkgl_fk.h"
#include "accounts/tf_yskgl_sk.h"

void registerWlzwWindows()
{
    ui::registerWindow(QStringLiteral("TF_Yskgl_Sk"), [] { ui::keptForm(F_Yskgl_Sk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Yfkgl_Fk"), [] { ui::keptForm(F_Yfkgl_Fk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_WlzwKh"), [] { ui::keptForm(F_WlzwKh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_WlzwGhs"), [] { ui::keptForm(F_WlzwGhs)->showModal(); });
}
