#pragma once
#include "foundation/docwin/sheet_import_window.h"

// 库存调拨单导入: reads transfer lines from a workbook into the operator's scratch
// rows, shows each row's status, then adds the importable rows to the transfer's draft.
class TF_Kcdb_Import : public docwin::SheetImportWindow {
    Q_OBJECT
public:
    explicit TF_Kcdb_Import(QWidget* parent = nullptr);

    void btnPriorClick() { btnPrevClick(); }

protected:
    int stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows) override;
    bool hasTarget() const override;
    void postRows() override;
    void afterImport() override;
};

extern TF_Kcdb_Import* F_Kcdb_Import;
