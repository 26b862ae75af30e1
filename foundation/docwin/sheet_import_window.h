#pragma once
#include "platform/ui/baseform.h"
#include "platform/ui/datagrid.h"

#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
namespace db { class Database; }

namespace docwin {

// One line of a wizard's first step.
struct ImportHelp {
    enum Kind {
        Line,       // a label
        Wrapped,    // a word-wrapped label; it may hold the template link inline
        LinkLine,   // `text`, the template link, `tail`
        Field       // `text` and a value the window fills (fieldLabel())
    };
    Kind kind = Line;
    QString text;
    QString tail;
};

// A sheet row as the wizard reads it; the columns a window does not read stay empty.
struct ImportRow {
    QString sn, name, unit, spec;
    double price = 0, qty = 0;
    bool priceEmpty = true, qtyEmpty = true;
    bool passedOver = false;   // no code or no name where the window passes such rows over
};

// What one import wizard reads, says and shows.
struct SheetImportSpec {
    QString objectName;        // "TF_Cgjh_Import"
    QString caption;           // "采购单据导入"
    QString templateFile;      // beside the program: "模板文件/采购进货单模板.xls"
    // Steps are group boxes titled with the step, or plain pages with the title on top.
    bool groupedSteps = true;
    QString step2Title = QStringLiteral("选择要导入的 商品");
    QList<ImportHelp> help;
    bool linkHover = false;    // the separate template link turns red under the mouse
    QString legend;
    bool legendBelowGrid = false;
    QString gridName;          // the preview grid's object name, if any
    QList<ui::ColumnSpec> columns;
    // Object names of 打开文件, 下一步, 上一步, 导入 (empty: none).
    QStringList buttonNames = {QString(), QString(), QString(), QString()};
    bool buttonsAutoDefault = false;
    bool importKeyAnyStep = false;   // F5 imports on either step
    bool stepKeys = false;           // N shows step 2, P goes back to step 1
    bool clearOnActivate = false;    // the operator's staging rows go at activation
    // Sheet columns by position (-1: not read), the fewest a sheet may have and the
    // refusal of one with fewer.
    int snCol = 0, nameCol = 1, unitCol = -1, specCol = -1, priceCol = -1, qtyCol = -1;
    int minColumns = 0;
    QString missingColumns;
    // Rows with no code or no name are passed over: not staged, not failed, but counted.
    bool passOverIncomplete = false;
    // The preview of the staging rows, ?1 the operator.
    QString previewSql;
};

// The settings of an import of a goods document's lines, the sheet laid out like the
// shipped templates: code, name, ..., price in column 6 and the quantity in column
// `qtyColumn` (counted from 1); `authorCaption` heads the goods' author column.
SheetImportSpec goodsLinesSpec(int qtyColumn, const QString& authorCaption);

// The two-step workbook import of a document window: step 1 explains the template and
// reads a workbook's first sheet into the operator's staging rows (jxc_tempspxf), each
// with its verdict; step 2 previews them and adds the acceptable rows to the document.
// The window supplies its own verdicts, staging and posting.
class SheetImportWindow : public ui::BaseForm {
    Q_OBJECT
public:
    SheetImportWindow(SheetImportSpec spec, QWidget* parent = nullptr);

    void formActivate() override;
    bool formCloseQuery() override;

    void urlExcelClick();
    void btnOpenClick();
    // Reads the workbook into the staging rows (the second half of the open dialog).
    void readWorkbook(const QString& file);
    void btnNextClick();
    void btnPrevClick();
    void btnImportClick();

    // The counters: rows of the sheet, rows refused, rows imported.
    int total() const { return m_total; }
    int failures() const { return m_failed; }
    int successes() const { return m_total - m_failed; }
    int step() const;
    QPushButton* btnNext() const { return m_btnNext; }
    QPushButton* btnImport() const { return m_btnImport; }
    ui::DataGrid* preview() const { return m_grid; }

    const SheetImportSpec& spec() const { return m_spec; }

protected:
    // Stages the rows read (in the reading's transaction); returns the rows that count
    // as failed.
    virtual int stageRows(db::Database& conn, const QList<ImportRow>& rows) = 0;
    // False when there is no document to import into (nothing happens then).
    virtual bool hasTarget() const { return true; }
    // Adds the acceptable staging rows to the document, in the import's transaction.
    virtual void postRows() = 0;
    // True when a goods the import would add is a line of the document already (the
    // import then asks first).
    virtual bool goodsAlreadyOnDocument() const { return false; }
    // After the import's message, before the wizard closes.
    virtual void afterImport() {}
    // At activation, after the wizard went back to step 1.
    virtual void activated() {}

    QLabel* fieldLabel() const { return m_field; }

private:
    void closePreview();
    void setImported(bool on);
    void addHelp(QWidget* page, QVBoxLayout* layout);

    SheetImportSpec m_spec;
    int m_total = 0;
    int m_failed = 0;
    // formula cells of the workbook read that were saved without a result
    QStringList m_unresolved;
    QStackedWidget* m_steps;
    QLabel* m_field = nullptr;
    QPushButton* m_btnNext;
    QPushButton* m_btnImport;
    // The rows on show went in already: importing again would add them twice, until a
    // workbook is read again.
    bool m_imported = false;
    ui::DataGrid* m_grid;
};

} // namespace docwin
