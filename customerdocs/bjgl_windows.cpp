/*
 * Opening the registered name shows the kept quotation form modally.
 */
#include "customerdocs/bjgl_windows.h"
#include "customerdocs/tf_bjgl.h"

#include "platform/ui/baseform.h"

void registerBjglWindows()
{
    ui::registerWindow(QStringLiteral("TF_Bjgl"), [] { ui::keptForm(F_Bjgl)->showModal(); });
}
