#pragma once
#include "platform/ui/baseform.h"
#include "retail/hy_import.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
namespace ui { class ComboBoxSn; }

// "导入会员信息": a wizard that makes members of the rows of a workbook's first sheet.
// Page 1 chooses the grade and scheme, page 2 opens the workbook and maps its
// headings to member fields (staged in jxc_importchk), page 3 lists the rows that
// have a name (staged in jxc_importdata) and imports the ticked ones.
class TF_Hygl_Import : public ui::BaseForm {
    Q_OBJECT
public:
    explicit TF_Hygl_Import(QWidget* parent = nullptr);
    void formActivate() override;

    void urlExcelClick();
    void btnNext3Click();
    void btnOpenClick();
    // Reads the workbook and maps its headings (the open dialog's second half).
    void openWorkbook(const QString& file);
    void btnPrev4Click();
    void btnNext4Click();
    void button1Click();   // back to page 2
    void chkAllClick();
    void btnImportClick();

    // The mapping grid: ticking a row keeps its field, unticking empties it; a field
    // can be chosen only on a ticked row.
    void setMappingTick(int row, bool on);
    void setMappingField(int row, const QString& fieldId);
    // Ticks or unticks one row of the list.
    void setRowTick(int row, bool on);

    int page() const;

    ui::ComboBoxSn *comHyfl, *comHyyh;
    QGroupBox *RzPanel4, *RzPanel5;
    QLabel* urlExcel;
    QTableWidget *gridMap, *gridRows;
    QCheckBox *chkAutoBH, *chkAll, *chkName;
    QPushButton *btnNext3, *btnCancel, *btnOpen, *btnPrev4, *btnNext4, *btnCancel4, *Button1, *btnImport, *btnExit4;

private:
    void setcxGrid4Value();
    void loadMapping();
    void loadRows();
    QStackedWidget* m_pages;
    QStringList m_headings;
    QList<QStringList> m_cells;
    // formula cells of the workbook read that were saved without a result
    QStringList m_unresolved;
    QList<HyImportRow> m_rows;
    QStringList m_fieldIds, m_fieldNames;   // the catalogue for members
    bool m_loading = false;
};

extern TF_Hygl_Import* F_Hygl_Import;
