/*
 * Ties window names to openers, so that a caller can open a form by a string without including its
 * header. Each opener runs only when its name is asked for: it passes the form's global pointer to
 * keptForm and shows the result modally. The registration has to run before the first of these
 * names is opened.
 */
#include "retail/windows.h"
#include "platform/ui/baseform.h"
#include "retail/pos_windows.h"
#include "retail/tf_dhzp.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_add.h"
#include "retail/tf_hygl_gjcx.h"
#include "retail/tf_hygl_hk.h"
#include "retail/tf_hygl_import.h"
#include "retail/tf_hygl_mobile.h"
#include "retail/tf_hygl_modi.h"
#include "retail/tf_hygl_pwd.h"
#include "retail/tf_hygl_zz.h"
#include "retail/tf_hygl_zz2.h"
#include "retail/tf_hyksz.h"
#include "retail/tf_hyxf.h"
#include "retail/tf_hyxf_pl.h"
#include "retail/tf_xpdy.h"
#include "retail/tf_zpgl.h"

void registerRetailWindows()
{
    // The lambda captures nothing and names the global itself, so the pointer is read at each
    // opening and not at registration. The compiler does not check the name string, so renaming a
    // window means changing its callers too.
    ui::registerWindow(QStringLiteral("TF_Hygl"), [] { ui::keptForm(F_Hygl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Add"), [] { ui::keptForm(F_Hygl_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hyxf_pl"), [] { ui::keptForm(F_Hyxf_pl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Zz"), [] { ui::keptForm(F_Hygl_Zz)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Zz2"), [] { ui::keptForm(F_Hygl_Zz2)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Hk"), [] { ui::keptForm(F_Hygl_Hk)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Pwd"), [] { ui::keptForm(F_Hygl_Pwd)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Gjcx"), [] { ui::keptForm(F_Hygl_Gjcx)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Mobile"), [] { ui::keptForm(F_Hygl_Mobile)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Import"), [] { ui::keptForm(F_Hygl_Import)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hyksz"), [] { ui::keptForm(F_Hyksz)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_PosPrinSet"), [] { ui::keptForm(F_PosPrinSet)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Dhzp"), [] { ui::keptForm(F_Dhzp)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Zpgl"), [] { ui::keptForm(F_Zpgl)->showModal(); });
    // The point-of-sale windows come in through this call, so the caller needs no second
    // registration for them.
    registerPosWindows();
}
