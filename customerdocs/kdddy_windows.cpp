/*
 * Registers the two waybill windows by class name; opening either shows its kept form modally.
 */
#include "customerdocs/kdddy_windows.h"
#include "customerdocs/tf_kdddy.h"
#include "customerdocs/tf_kdddy_sele.h"

#include "platform/ui/baseform.h"

void registerKdddyWindows()
{
    ui::registerWindow(QStringLiteral("TF_Kdddy"), [] { ui::keptForm(F_Kdddy)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Kdddy_Sele"), [] { ui::keptForm(F_Kdddy_Sele)->showModal(); });
}
