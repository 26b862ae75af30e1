/*
 * Runs the shared MasterImportWizard with suppliers as the target, under its own name and caption.
 */
#include "masterdata/tf_ghsgl_import.h"

TF_Ghsgl_Import* F_Ghsgl_Import = nullptr;

TF_Ghsgl_Import::TF_Ghsgl_Import(QWidget* parent) : MasterImportWizard(ImportTarget::Suppliers, parent)
{
    setObjectName(QStringLiteral("F_Ghsgl_Import"));
    setWindowTitle(QStringLiteral("导入供货商信息"));
}
