/*
 * Ties three window names to callbacks that fetch the matching kept form at the moment of opening,
 * not at registration, and show it modally.
 */
#include "masterdata/dossier_windows.h"
#include "masterdata/tf_ghszhgl.h"
#include "masterdata/tf_khzhgl.h"
#include "masterdata/tf_ywygl.h"
#include "platform/ui/baseform.h"

void registerDossierWindows()
{
    ui::registerWindow(QStringLiteral("TF_GhsZhgl"), [] { ui::keptForm(F_GhsZhgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Khzhgl"), [] { ui::keptForm(F_Khzhgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ywygl"), [] { ui::keptForm(F_Ywygl)->showModal(); });
}
