#include "statistics/windows.h"

#include "platform/ui/baseform.h"
#include "statistics/tf_djcx.h"

void registerStatisticsWindows()
{
    ui::registerWindow(QStringLiteral("TF_Djcx"), [] { ui::keptForm(F_Djcx)->showModal(); });
}
