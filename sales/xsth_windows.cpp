/*
 * Ties the window names of the customer return to openers that show the kept forms modally, so
 * callers need only the name.
 */
#include "sales/xsth_windows.h"
#include "sales/tf_xsth.h"
#include "sales/tf_xsth_add.h"
#include "sales/tf_xsth_sele.h"

void registerXsthWindows()
{
    ui::registerWindow(QStringLiteral("TF_Xsth"), [] { ui::keptForm(F_Xsth)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Xsth_Add"), [] { ui::keptForm(F_Xsth_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Xsth_Sele"), [] { ui::keptForm(F_Xsth_Sele)->showModal(); });
}
