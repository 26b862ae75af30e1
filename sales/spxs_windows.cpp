#include "sales/spxs_windows.h"
#include "sales/tf_spxs.h"
#include "sales/tf_spxs_add.h"
#include "sales/tf_spxs_check.h"
#include "sales/tf_spxs_sele.h"

void registerSpxsWindows()
{
    ui::registerWindow(QStringLiteral("TF_Spxs"), [] { ui::keptForm(F_Spxs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Add"), [] { ui::keptForm(F_Spxs_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Sele"), [] { ui::keptForm(F_Spxs_Sele)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Price"), [] { ui::keptForm(F_Price)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxs_Check"), [] { showSpxsCheck(); });
}
