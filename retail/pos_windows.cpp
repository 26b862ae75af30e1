/*
 * Binds ten class-name strings to openers that pass a global form pointer through ui::keptForm and
 * run the form modally. The pointer is read inside the lambda, so the form is fetched at opening
 * time. The ranking, cashier and till names are also registered by
 * registerPosRankingAndTillWindows, and the journal by registerPosStatWindows, with the same
 * bodies; a change to one of these openers belongs in both places.
 */
#include "retail/pos_windows.h"

#include "platform/ui/baseform.h"
#include "retail/tf_posxs_crk.h"
#include "retail/tf_posxs_crk_add.h"
#include "retail/tf_posxs_hy.h"
#include "retail/tf_posxs_lsz.h"
#include "retail/tf_posxs_ph.h"
#include "retail/tf_posxs_rj.h"
#include "retail/tf_posxs_sytj.h"
#include "retail/tf_posxs_tj.h"

void registerPosWindows()
{
    ui::registerWindow(QStringLiteral("TF_Posxs_Lsz"), [] { ui::keptForm(F_Posxs_Lsz)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Tj"), [] { ui::keptForm(F_Posxs_Tj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Tjmx"), [] { ui::keptForm(F_Posxs_Tjmx)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Ph"), [] { ui::keptForm(F_Posxs_Ph)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Hy"), [] { ui::keptForm(F_Posxs_Hy)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Sytj"), [] { ui::keptForm(F_Posxs_Sytj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Crk"), [] { ui::keptForm(F_Posxs_Crk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Crk_Add"), [] { ui::keptForm(F_Posxs_Crk_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Rj"), [] { ui::keptForm(F_Posxs_Rj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Posxs_Rjmx"), [] { ui::keptForm(F_Posxs_Rjmx)->showModal(); });
}
