#pragma once
#include "foundation/docwin/sheet_import_window.h"

// 盘点数据导入: reads counted quantities (column 1) of goods codes (column 2) from a
// workbook into the operator's scratch rows, shows each row's status, then adds the
// importable rows to the entry tab's draft sheet.
class TF_Kcpd_Import : public docwin::SheetImportWindow {
    Q_OBJECT
public:
    explicit TF_Kcpd_Import(QWidget* parent = nullptr);

    void btnPriorClick() { btnPrevClick(); }
    // The counted warehouse as the first step names it.
    QLabel* labelCk() const { return fieldLabel(); }

protected:
    int stageRows(db::Database& conn, const QList<docwin::ImportRow>& rows) override;
    bool hasTarget() const override;
    void postRows() override;
    void afterImport() override;
    void activated() override;

private:
    QString m_djh;   // the sheet the import went to
};

extern TF_Kcpd_Import* F_Kcpd_Import;
