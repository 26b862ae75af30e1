#pragma once
#include <QStringList>
#include "platform/ui/baseform.h"

class QLabel;
class QPushButton;
class QStackedWidget;
namespace ui { class DataGrid; }

// 采购单据导入: reads purchase receipt lines from a workbook laid out like the
// shipped template into the operator's staging rows, shows each row's verdict, then
// adds the acceptable rows to the receipt open in the purchase receipt window.
class TF_Cgjh_Import : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Cgjh_Import(QWidget* parent = nullptr);
    void formActivate() override;
    bool formCloseQuery() override;

    void urlExcelClick();
    void btnOpenClick();
    // Reads the workbook into the staging rows (the second half of the open dialog).
    void readWorkbook(const QString& file);
    void btnNext3Click();
    void btnPrev4Click();
    void btnImportClick();

    // The counters: rows of the sheet, rows refused, rows imported.
    int total() const { return m_total; }
    int failures() const { return m_failed; }
    int successes() const { return m_total - m_failed; }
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
    QLabel* m_link;
    QPushButton* m_btnNext;
    ui::DataGrid* m_grid;
};

extern TF_Cgjh_Import* F_Cgjh_Import;
