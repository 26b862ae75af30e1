/*
 * Ties two window class names to lambdas, each of which fetches its kept dialog when run and shows
 * it modally.
 */
#include "masterdata/goodsedit_windows.h"
#include "masterdata/tf_spxxgl_add.h"
#include "masterdata/tf_spxxgl_modi.h"
#include "platform/ui/baseform.h"

void registerGoodsEditWindows()
{
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Add"), [] { ui::keptForm(F_Spxxgl_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Modi"), [] { ui::keptForm(F_Spxxgl_Modi)->showModal(); });
}
