/*
 * Ties two class names to lambdas, each of which shows its own form modally when called.
 */
#include "customerdocs/sms_windows.h"
#include "customerdocs/tf_sms.h"
#include "customerdocs/tf_sms_cs.h"

#include "platform/ui/baseform.h"

void registerSmsWindows()
{
    ui::registerWindow(QStringLiteral("TF_Sms"), [] { ui::keptForm(F_Sms)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Sms_Cs"), [] { ui::keptForm(F_Sms_Cs)->showModal(); });
}
