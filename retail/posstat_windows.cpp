/*
 * Registers one modal opener, TF_Posxs_Lsz, with the body registerPosWindows uses.
 */
#include "retail/posstat_windows.h"

#include "platform/ui/baseform.h"
#include "retail/tf_posxs_lsz.h"

void registerPosStatWindows()
{
    ui::registerWindow(QStringLiteral("TF_Posxs_Lsz"), [] { ui::keptForm(F_Posxs_Lsz)->showModal(); });
}
