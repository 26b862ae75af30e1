#include "sales/modidate_windows.h"
#include "sales/tf_modidate.h"

void registerModiDateWindows()
{
    // Windows of other folders hand the number and date over in selGSn and passValue.
    ui::registerWindow(QStringLiteral("TF_ModiDate"), [] { showModiDateByGlobals(); });
}
