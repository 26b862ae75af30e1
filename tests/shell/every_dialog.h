/*
 * Runs one VisitingHooks object over the windows first and then over a fixed list of dialogs,
 * handing each dialog to its check(). The dialogs come in two groups: those fetched through
 * ui::keptForm, which are not deleted here, and three built on the spot and destroyed on return.
 */
#pragma once
// Every window of the program, and the dialogs no window makes before it needs them.
#include "window_walk.h"
#include "accounts/tf_xjyh_ck.h"
#include "accounts/tf_xjyh_jk.h"
#include "accounts/tf_xjyh_zz.h"
#include "accounts/tf_yfkdj_sele.h"
#include "accounts/tf_yfkfk_sele.h"
#include "accounts/tf_yskdj_sele.h"
#include "accounts/tf_ysksk_sele.h"
#include "customerdocs/tf_bjgl_add2.h"
#include "customerdocs/tf_bjgl_modi.h"
#include "customerdocs/tf_bjgl_sele.h"
#include "customerdocs/tf_khjhgl_hh.h"
#include "customerdocs/tf_khjhgl_sele.h"
#include "customerdocs/tf_khjhgl_xs.h"
#include "inventory/tf_bsby_sele.h"
#include "inventory/tf_kcbj_modi.h"
#include "inventory/tf_kccx_cx.h"
#include "inventory/tf_kcdb_sele.h"
#include "inventory/tf_kcpd_sele.h"
#include "inventory/tf_qcjz_add.h"
#include "inventory/tf_qcjz_pl.h"
#include "purchasing/tf_cgjh_check.h"
#include "purchasing/tf_cgth_check.h"
#include "purchasing/tf_cgth_sele.h"
#include "retail/tf_hygl_modi.h"
#include "retail/tf_hyxf.h"
#include "retail/tf_hyyh_edit.h"
#include "retail/tf_zpgl_sele.h"
#include "sales/tf_xsth_check.h"
#include "shell/tf_admin_add.h"
#include "shell/tf_admin_modi.h"

#include <initializer_list>
#include <memory>

namespace shell_test {

// Every window, and the dialogs no window makes before it needs them (the
// registrations', the audits', the line dialogs of the stock documents ...).
inline void walkEveryDialog(VisitingHooks& walk)
{
    walkAllWindows(walk);
    // Set only after the window walk, so the checks below run under this label; it is still in
    // place when the function returns.
    walk.opener = QStringLiteral("(made by the walk)");
    // The element type is spelled out so that pointers to different form classes convert to
    // QDialog*. The whole list is evaluated before the loop starts, so every keptForm call comes
    // before the first check.
    for (QDialog* d : std::initializer_list<QDialog*>{
             ui::keptForm(F_Yskdj_Sele), ui::keptForm(F_Ysksk_Sele), ui::keptForm(F_Yfkdj_Sele),
             ui::keptForm(F_Yfkfk_Sele), ui::keptForm(F_Xjyh_Ck), ui::keptForm(F_Xjyh_Jk), ui::keptForm(F_Xjyh_Zz),
             ui::keptForm(F_Bjgl_Add2), ui::keptForm(F_Bjgl_Modi), ui::keptForm(F_Bjgl_Sele), ui::keptForm(F_Khjhgl_Sele),
             ui::keptForm(F_Khjhgl_Hh), ui::keptForm(F_Khjhgl_Xs), ui::keptForm(F_Bsby_Sele), ui::keptForm(F_Kcdb_Sele),
             ui::keptForm(F_Kcpd_Sele), ui::keptForm(F_Kcbj_Modi), ui::keptForm(F_Qcjz_Add), ui::keptForm(F_Qcjz_Pl),
             ui::keptForm(F_Kccx_Cx), ui::keptForm(F_Cgth_Sele), ui::keptForm(F_Hyxf), ui::keptForm(F_Hygl_Modi),
             ui::keptForm(F_Hyyh_Add), ui::keptForm(F_Hyyh_Modi), ui::keptForm(F_Zpgl_Sele), ui::keptForm(F_Admin_Add),
             ui::keptForm(F_Admin_Modi)})
        walk.check(d);
    // The array owns these three until the function ends, so the walk must not use their pointers
    // afterwards. Deleting through QDialog works because its destructor is virtual.
    const std::unique_ptr<QDialog> own[] = {std::make_unique<TF_Cgjh_Check>(), std::make_unique<TF_Cgth_Check>(),
                                            std::make_unique<TF_Xsth_Check>()};
    // By reference, since a unique_ptr cannot be copied.
    for (const auto& d : own)
        walk.check(d.get());
}

} // namespace shell_test
