#pragma once
#include "masterdata/master_import.h"

// "导入客户数据": customers from a workbook.
class TF_Khgl_Import : public MasterImportWizard {
    Q_OBJECT
public:
    explicit TF_Khgl_Import(QWidget* parent = nullptr);
};

extern TF_Khgl_Import* F_Khgl_Import;
