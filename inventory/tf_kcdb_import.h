#pragma once
#include <QStringList>
#include "platform/ui/baseform.h"

class QPushButton;
class QStackedWidget;
namespace ui { class DataGrid; }

// 库存调拨单导入: reads transfer lines from a workbook into the operator's scratch
// rows, shows each row's status, then adds the importable rows to the transfer's draft.
class TF_Kcdb_Import : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Kcdb_Import(QWidget* parent = nullptr);
    void formActivate() override;

    void btnOpenClick();
    // Reads the workbook into the scratch rows (the open dialog's second half).
    void readWorkbook(const QString& file);
    void btnNextClick();
    void btnPriorClick();
    void btnImportClick();

    int rowsRead() const { return m_read; }
    int rowsFailed() const { return m_failed; }
    QPushButton* btnNext() const { return m_btnNext; }
    ui::DataGrid* preview() const { return m_grid; }
    int step() const;

private:
    int m_read = 0;
    // formula cells of the workbook read that were saved without a result
    QStringList m_unresolved;
    int m_failed = 0;
    QStackedWidget* m_steps;
    QPushButton* m_btnNext;
    ui::DataGrid* m_grid;
};

extern TF_Kcdb_Import* F_Kcdb_Import;
