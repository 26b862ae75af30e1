/*
 * Points the shared import wizard at customers and sets its name and title.
 */
#include "masterdata/tf_khgl_import.h"

TF_Khgl_Import* F_Khgl_Import = nullptr;

TF_Khgl_Import::TF_Khgl_Import(QWidget* parent) : MasterImportWizard(ImportTarget::Customers, parent)
{
    setObjectName(QStringLiteral("F_Khgl_Import"));
    setWindowTitle(QStringLiteral("导入客户数据"));
}
