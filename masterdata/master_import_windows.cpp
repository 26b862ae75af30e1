/*
 * Ties three window names to handlers that show the import wizards modally; each handler looks at
 * its form variable when it is called, not at registration.
 */
#include "masterdata/master_import_windows.h"
#include "masterdata/tf_ghsgl_import.h"
#include "masterdata/tf_khgl_import.h"
#include "masterdata/tf_spxxgl_import.h"
#include "platform/ui/baseform.h"

void registerImportWindows()
{
    ui::registerWindow(QStringLiteral("TF_Spxxgl_Import"), [] { ui::keptForm(F_Spxxgl_Import)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Ghsgl_Import"), [] { ui::keptForm(F_Ghsgl_Import)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Khgl_Import"), [] { ui::keptForm(F_Khgl_Import)->showModal(); });
}
