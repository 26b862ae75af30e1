#pragma once
#include "masterdata/master_import_post.h"
#include "platform/ui/baseform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
namespace ui { class DataGrid; }

// The pages the goods, supplier and customer import wizards share: the field page
// (the workbook's columns and the fields they fill) and the data page (the rows to
// import with their status). The goods wizard puts its introduction and class pages
// in front of them.
class MasterImportWizard : public ui::BaseForm {
    Q_OBJECT
public:
    MasterImportWizard(ImportTarget target, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void urlExcelClick();               // "软件提供的Excel模板"
    void btnOpenClick();                // "打开文件"
    void readWorkbook(const QString& file);
    void btnNextFieldsClick();          // "下一步" of the field page
    void btnPrevClick();                // "上一步"
    void setcxGrid4Value();             // fills the preview
    void cbAllClick(bool on);           // "全选"
    void toggleRow(int viewRow);        // ticks or unticks one preview row
    void btnImportClick();              // "导入"

    // The field grid's rows: tick and field of a column (the field grid is the
    // operator's way to change what a column fills).
    void setFieldTicked(int row, bool on);
    void setField(int row, const QString& fieldId);
    bool getRecSele(int viewRow) const;

    int page() const;
    const ImportCounts& counts() const { return m_counts; }

    QGroupBox* grpFields;
    QTableWidget* fieldGrid;
    QPushButton* btnNextFields;
    QGroupBox* grpData;
    ui::DataGrid* grid;
    QCheckBox* cbAll;
    QPushButton* btnImport;

protected:
    // The goods wizard adds its pages in front and its options on the pages.
    QStackedWidget* m_pages;
    QWidget* m_fieldPage;
    QWidget* m_dataPage;
    QWidget* m_fieldOptions;            // below the field grid
    QWidget* m_dataOptions;             // below the preview
    virtual GoodsImportOptions goodsOptions() const { return {}; }
    // Refusals before an import starts; false stops it.
    virtual bool canImport() { return true; }
    void showFieldPage();
    void closeTables();
    ImportTarget m_target;

private:
    void loadFieldGrid();
    void openPreview();
    ImportSheet m_sheet;
    QList<int> m_previewRows;
    ImportCounts m_counts;
    bool m_filling = false;
};
