/*
 * Registers four window openers under class-name strings; each lambda passes a global form pointer
 * through ui::keptForm and shows the result modally, and the pointer is read when the window
 * opens, not at registration.
 */
#include "retail/pos_ranking_till_windows.h"

#include "platform/ui/baseform.h"
#include "retail/tf_posxs_crk.h"
#include "retail/tf_posxs_crk_add.h"
#include "retail/tf_posxs_ph.h"
#include "retail/tf_posxs_sytj.h"

void registerPosRankingAndTillWindows()
{
    ui::registerWindow(QStringLiteral("TF_Posxs_Crk"), [] { ui::keptForm(F_Posxs_Crk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Ph"), [] { ui::keptForm(F_Posxs_Ph)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Sytj"), [] { ui::keptForm(F_Posxs_Sytj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Crk_Add"), [] { ui::keptForm(F_Posxs_Crk_Add)->showModal(); });
}
