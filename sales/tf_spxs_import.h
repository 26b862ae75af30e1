#pragma once
#include <QStringList>
#include "platform/ui/baseform.h"

class QPushButton;
class QStackedWidget;
namespace ui { class DataGrid; }

// 销售单数据导入: reads sales slip lines from a workbook laid out like the shipped
// template into the operator's staging rows, shows each row's verdict, then adds
// the good rows as draft lines of the slip open in the sales slip window.
class TF_Spxs_Import : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Spxs_Import(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void urlExcelClick();
    void btnOpenClick();
    // Reads the workbook into the staging rows (the second half of the open dialog).
    void readWorkbook(const QString& file);
    void btnNextClick();
    void btnPrevClick();
    void btnImportClick();

    // The counters: rows of the sheet and rows that will not be imported.
    int total() const { return m_total; }
    int failures() const { return m_failed; }
    int step() const;
    QPushButton* btnNext() const { return m_btnNext; }
    ui::DataGrid* preview() const { return m_grid; }

private:
    void closePreview();
    int m_total = 0;
    // formula cells of the workbook read that were saved without a result
    QStringList m_unresolved;
    int m_failed = 0;
    QStackedWidget* m_steps;
    QPushButton* m_btnNext;
    ui::DataGrid* m_grid;
};

extern TF_Spxs_Import* F_Spxs_Import;
