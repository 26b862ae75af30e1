/*
 * Lets the kept sales document query be opened by name.
 */
#include "sales/xsdjcx_windows.h"
#include "sales/tf_xsdjcx.h"

void registerXsdjcxWindows()
{
    ui::registerWindow(QStringLiteral("TF_Xsdjcx"), [] { ui::keptForm(F_Xsdjcx)->showModal(); });
}
