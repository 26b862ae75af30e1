/*
 * Registers openers for the purchase receipt windows under their class names. Each opener reads
 * its form pointer when it runs, so registering alone builds no form. The adding, selecting and
 * import dialogs are kept with the receipt window F_Cgjh as second argument.
 */
#include "purchasing/cgjh_windows.h"

#include "foundation/globals.h"
#include "platform/ui/baseform.h"
#include "purchasing/tf_cgjh.h"
#include "purchasing/tf_cgjh_add.h"
#include "purchasing/tf_cgjh_check.h"
#include "purchasing/tf_cgjh_import.h"
#include "purchasing/tf_cgjh_sele.h"
#include "purchasing/tf_modidatejh.h"

void registerCgjhWindows()
{
    ui::registerWindow(QStringLiteral("TF_Cgjh"), [] { ui::keptForm(F_Cgjh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cgjh_Add"), [] { ui::keptForm(F_Cgjh_Add, F_Cgjh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cgjh_Sele"), [] { ui::keptForm(F_Cgjh_Sele, F_Cgjh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cgjh_Import"), [] { ui::keptForm(F_Cgjh_Import, F_Cgjh)->showModal(); });
    ui::registerWindow(QStringLiteral("TF_Cgjh_Check"), [] { openCgjhCheck(F_Cgjh); });
    ui::registerWindow(QStringLiteral("TF_ModiDateJh"), [] {
        TF_ModiDateJh* f = ui::keptForm(F_ModiDateJh);
        // modiDateOk and savedNumber() are read after the modal dialog has closed.
        f->showModal();
        // Opened by name, the dialog hands the document's new number back in selGSn.
        if (modiDateOk == QLatin1String("1"))
            selGSn = f->savedNumber();
    });
}
