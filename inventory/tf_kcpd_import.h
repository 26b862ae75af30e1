#pragma once
#include <QStringList>
#include "platform/ui/baseform.h"

class QLabel;
class QPushButton;
class QStackedWidget;
namespace ui { class DataGrid; }

// 盘点数据导入: reads counted quantities (column 1) of goods codes (column 2) from a
// workbook into the operator's scratch rows, shows each row's status, then adds the
// importable rows to the entry tab's draft sheet.
class TF_Kcpd_Import : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcpd_Import(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void btnOpenClick();
    // Reads the workbook into the scratch rows (the open dialog's second half).
    void readWorkbook(const QString& file);
    void btnNextClick();
    void btnPriorClick();
    void btnImportClick();
    void urlExcelClick();

    int rowsRead() const { return m_read; }
    int rowsFailed() const { return m_failed; }
    QPushButton* btnNext() const { return m_btnNext; }
    ui::DataGrid* preview() const { return m_grid; }
    QLabel* labelCk() const { return m_ckName; }
    int step() const;

private:
    void closePreview();

    int m_read = 0;
    // formula cells of the workbook read that were saved without a result
    QStringList m_unresolved;
    int m_failed = 0;
    QStackedWidget* m_steps;
    QLabel* m_ckName;
    QPushButton* m_btnNext;
    ui::DataGrid* m_grid;
};

extern TF_Kcpd_Import* F_Kcpd_Import;
