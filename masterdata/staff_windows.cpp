/*
 * Makes the warehouse, staff, express company and remark windows openable by class name; each
 * lambda fetches its kept form and shows it modally when called, and the result of the dialog is
 * dropped.
 */
#include "masterdata/staff_windows.h"
#include "masterdata/tf_ckgl.h"
#include "masterdata/tf_djbz.h"
#include "masterdata/tf_kdgs.h"
#include "masterdata/tf_user.h"
#include "masterdata/tf_user2.h"
#include "platform/ui/baseform.h"

void registerStaffWindows()
{
    ui::registerWindow(QStringLiteral("TF_Ckgl"), [] { ui::keptForm(F_Ckgl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_User"), [] { ui::keptForm(F_User)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_User2"), [] { ui::keptForm(F_User2)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Kdgs"), [] { ui::keptForm(F_Kdgs)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Djbz"), [] { ui::keptForm(F_Djbz)->showModal(); });
}
