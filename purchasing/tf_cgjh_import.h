#pragma once
#include "foundation/docwin/sheet_import_window.h"

// 采购单据导入: reads purchase receipt lines from a workbook laid out like the
// shipped template into the operator's staging rows, shows each row's verdict, then
// adds the acceptable rows to the receipt open in the purchase receipt window.
class TF_Cgjh_Import : public docwin::SheetImportWindow {
    Q_OBJECT
public:
    explicit TF_Cgjh_Import(QWidget* parent = nullptr);

    void btnNext3Click() { btnNextClick(); }
    void btnPrev4Click() { btnPrevClick(); }

protected:
    int stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows) override;
    bool hasTarget() const override;
    void postRows() override;
    bool goodsAlreadyOnDocument() const override;
};

extern TF_Cgjh_Import* F_Cgjh_Import;
