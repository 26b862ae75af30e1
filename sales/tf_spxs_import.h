#pragma once
#include "foundation/docwin/sheet_import_window.h"

// 销售单数据导入: reads sales slip lines from a workbook laid out like the shipped
// template into the operator's staging rows, shows each row's verdict, then adds
// the good rows as draft lines of the slip open in the sales slip window.
class TF_Spxs_Import : public docwin::SheetImportWindow {
    Q_OBJECT
public:
    explicit TF_Spxs_Import(QWidget* parent = nullptr);

protected:
    int stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows) override;
    bool hasTarget() const override;
    void postRows() override;
    bool goodsAlreadyOnDocument() const override;
    void afterImport() override;
};

extern TF_Spxs_Import* F_Spxs_Import;
