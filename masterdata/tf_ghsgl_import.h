#pragma once
#include "masterdata/master_import.h"

// "导入供货商信息": suppliers from a workbook.
class TF_Ghsgl_Import : public MasterImportWizard {
    Q_OBJECT
public:
    explicit TF_Ghsgl_Import(QWidget* parent = nullptr);
};

extern TF_Ghsgl_Import* F_Ghsgl_Import;
