#include "retail/windows.h"
#include "platform/ui/baseform.h"
#include "retail/tf_hygl.h"
#include "retail/tf_hygl_add.h"
#include "retail/tf_hygl_modi.h"
#include "retail/tf_hyxf.h"
#include "retail/tf_hyxf_pl.h"

void registerRetailWindows()
{
    ui::registerWindow(QStringLiteral("TF_Hygl"), [] { ui::keptForm(F_Hygl)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hygl_Add"), [] { ui::keptForm(F_Hygl_Add)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Hyxf_pl"), [] { ui::keptForm(F_Hyxf_pl)->showModal(); });
}
