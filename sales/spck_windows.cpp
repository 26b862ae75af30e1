/*
 * Ties three window names to actions that show kept forms modally; the two dialogs are given the
 * issue window F_Spck as well.
 */
#include "sales/spck_windows.h"
#include "sales/tf_spck.h"
#include "sales/tf_spck_add.h"
#include "sales/tf_spck_sele.h"

void registerSpckWindows()
{
    ui::registerWindow(QStringLiteral("TF_Spck"), [] { ui::keptForm(F_Spck)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spck_Add"), [] { ui::keptForm(F_Spck_Add, F_Spck)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spck_Sele"), [] { ui::keptForm(F_Spck_Sele, F_Spck)->showModal(); });
}
