/*
 * Ties window names to functions that open the sales slip window and its dialogs, so other code
 * can open them by name. Registering creates no form: the global form pointers are read when a
 * function runs.
 */
#include "sales/spxs_windows.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_add.h"
#include "sales/tf_spxs_add2.h"
#include "sales/tf_spxs_check.h"
#include "sales/tf_spxs_import.h"
#include "sales/tf_spxs_sele.h"
#include "sales/tf_spxs_sele2.h"
#include "sales/tf_modidatexs.h"

#include "foundation/globals.h"

void registerSpxsWindows()
{
    ui::registerWindow(QStringLiteral("TF_Spxs"), [] { ui::keptForm(F_Spxs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Add"), [] { ui::keptForm(F_Spxs_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Sele"), [] { ui::keptForm(F_Spxs_Sele)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Price"), [] { ui::keptForm(F_Price)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Add2"), [] { ui::keptForm(F_Spxs_Add2)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Sele2"), [] { ui::keptForm(F_Spxs_Sele2)->showModal(); });
    // F_Spxs is passed as it stands when the import is opened, not as it was at registration.
    ui::registerWindow(QStringLiteral("TF_Spxs_Import"), [] { ui::keptForm(F_Spxs_Import, F_Spxs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Check"), [] { showSpxsCheck(); });
    ui::registerWindow(QStringLiteral("TF_ModiDateXs"), [] {
        // Kept in a variable because the saved number is read after showModal returns; unless
        // modiDateOk is "1", selGSn keeps its value.
        TF_ModiDateXs* f = ui::keptForm(F_ModiDateXs);
        f->showModal();
        // The pending tab reads the slip's new number back in selGSn.
        if (modiDateOk == QLatin1String("1"))
            selGSn = f->savedNumber();
    });
}
