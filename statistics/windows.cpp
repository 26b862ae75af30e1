/*
 * Ties window names to the statistics forms. Each name goes to ui::registerWindow with a lambda
 * that fetches its form through ui::keptForm and shows it modally, so the code that opens a form
 * sits in the lambda and not in the registration itself.
 */
#include "statistics/windows.h"

#include "platform/ui/baseform.h"
#include "statistics/tf_djcx.h"
#include "statistics/tf_jxctj.h"
#include "statistics/tf_rbyb.h"
#include "statistics/tf_spcgtj.h"
#include "statistics/tf_spxsph.h"
#include "statistics/tf_spxstj.h"
#include "statistics/tf_yyfx.h"
#include "statistics/tf_ywycgtj.h"
#include "statistics/tf_ywyxstj.h"

void registerStatisticsWindows()
{
    // The lambdas capture nothing: each uses its F_ name directly, so the form is looked up when
    // the lambda runs, not when the name is registered.
    ui::registerWindow(QStringLiteral("TF_Djcx"), [] { ui::keptForm(F_Djcx)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxstj"), [] { ui::keptForm(F_Spxstj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spcgtj"), [] { ui::keptForm(F_Spcgtj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Spxsph"), [] { ui::keptForm(F_Spxsph)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Jxctj"), [] { ui::keptForm(F_Jxctj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Yyfx"), [] { ui::keptForm(F_Yyfx)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Rkrbyb"), [] { ui::keptForm(F_Rkrbyb)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ckrbyb"), [] { ui::keptForm(F_Ckrbyb)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ywyxstj"), [] { ui::keptForm(F_Ywyxstj)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ywycgtj"), [] { ui::keptForm(F_Ywycgtj)->showModal(); });
}
