/*
 * Ties seven window names to the price and discount dialogs they open. Registration only stores a
 * lambda under each name; fetching the form and showing it modally happens when that lambda runs.
 */
#include "masterdata/tf_spxxgl_tj_windows.h"
#include "masterdata/tf_sptj.h"
#include "masterdata/tf_spxxgl_tj.h"
#include "masterdata/tf_spxxgl_tj_dxdz.h"
#include "masterdata/tf_spxxgl_tj_dxdz2.h"
#include "masterdata/tf_spxxgl_tj_pfj.h"
#include "masterdata/tf_spxxgl_zk.h"
#include "masterdata/tf_spxxgl_zk_zlzk.h"
#include "platform/ui/baseform.h"

void registerPriceWindows()
{
    // The lambda reads the global form pointer at the time it runs, so a form created after
    // registration is still found.
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Tj"), [] { ui::keptForm(F_Spxxgl_Tj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Dxdz"), [] { ui::keptForm(F_Spxxgl_Dxdz)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Dxdz2"), [] { ui::keptForm(F_Spxxgl_Dxdz2)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Zk"), [] { ui::keptForm(F_Spxxgl_Zk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Zlzk"), [] { ui::keptForm(F_Spxxgl_Zlzk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Pfj"), [] { ui::keptForm(F_Spxxgl_Pfj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Sptj"), [] { ui::keptForm(F_Sptj)->showModal(); });
}
