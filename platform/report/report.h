#pragma once
#include "platform/report/template.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace db { class DataSet; }

namespace report {

// One thing drawn on a prepared page; positions in millimetres from the page's corner.
struct PageItem {
    enum Kind { Text, Line, Rect, Image, Bars };
    Kind kind = Text;
    QRectF rect;
    QString text;
    QFont font;              // point size as laid out
    int align = 0;           // Qt::Alignment flags
    bool wrap = false;
    double penWidth = 0.2;   // mm
    QImage image;
    QList<QRectF> bars;      // barcode modules, mm relative to rect's corner
    // A text that is one numeric value (a sum, a number field, a value printed with a
    // number format): the value as printed and that format, for a workbook export.
    bool isNumber = false;
    double number = 0;
    QString numberFormat;
};

struct PreparedPage {
    QSizeF size;             // mm
    QList<PageItem> items;
    // The columns of the master data band (left edge and width of each text object,
    // mm from the page's corner), by which a workbook export lines up every row.
    QList<QPair<double, double>> columns;
};

// A report: a template, variables set from code and data sets bound by name.
//  - Variables are plain values: a value is shown exactly as given, never read as an
//    expression, so a quote or a bracket in a remark cannot break the report.
//  - A data set is bound under the name the template's bands and [Name."field"]
//    expressions use (e.g. "frxDBDataset1"); the report reads it without moving its cursor.
//  - prepare() lays the pages out; the preview, printing and exports all show them.
class Report {
public:
    Report();
    ~Report();

    // Loads a template file. A missing or malformed file leaves the report empty and
    // returns false; lastError() tells why, and showing or printing it shows that
    // message instead of a blank page.
    bool loadFromFile(const QString& path);
    // Loads the file when it is there and readable; otherwise starts an empty template
    // for that path. The designer opens templates this way.
    void loadOrNew(const QString& path);
    // A layout built in code (list prints of the windows).
    void setTemplate(const Template& t);
    const Template& layout() const { return m_tpl; }
    Template& layout() { return m_tpl; }
    const QString& fileName() const { return m_file; }
    bool isLoaded() const { return !m_tpl.isEmpty(); }
    const QString& lastError() const { return m_error; }
    void clear();

    // Variables.
    void clearVariables();
    void setVariable(const QString& name, const QString& value);
    QString variable(const QString& name) const;
    bool hasVariable(const QString& name) const;
    QStringList variableNames() const;

    // Data sets by name; the report does not own them.
    void setDataSet(const QString& name, db::DataSet* ds);
    db::DataSet* dataSet(const QString& name) const;
    void clearDataSets();

    // Lays the pages out. Throws TemplateError when nothing is loaded.
    void prepare();
    const QList<PreparedPage>& pages() const { return m_pages; }

    // Output. Each shows lastError() in a message box and returns false when no
    // template is loaded.
    bool showPreview(QWidget* parent = nullptr);
    // Prints; with the printer dialog when asked, else on the system's default
    // printer. True only when every page went to the printer: false when the dialog
    // is cancelled, or when the print could not start or finish, which is shown in a
    // message box saying why (no printer, the printer not ready, a file it cannot
    // write). A caller that records a document as printed does so only on true.
    bool print(bool showDialog = true, QWidget* parent = nullptr);
    // The same for a document just saved (print-on-save, a waybill saved as it prints):
    // every notice of this print, at once or later, says the document was saved.
    bool printSaved(bool showDialog, QWidget* parent = nullptr);
    // The same on a printer the caller has chosen already (through its own dialog).
    bool print(QPrinter& printer);
    bool exportPdf(const QString& file);
    // One image per page: base + "_<n>." + format ("png", "jpg").
    bool exportImages(const QString& base, const QString& format = QStringLiteral("png"), int dpi = 150);
    bool exportHtml(const QString& file);
    bool exportRtf(const QString& file);
    bool exportWorkbook(const QString& file);

    // The number of the document printed (a slip's number): the print job is named by
    // the report's title and this number, so a copy waiting in a queue can be told
    // from others and is not sent again without asking.
    void setDocumentNumber(const QString& number)
    {
        m_docNumber = [number] { return number; };
    }
    // The same, read when the print starts (from the document's lines, once open).
    void setDocumentNumber(std::function<QString()> number) { m_docNumber = std::move(number); }
    // The name of the print job: the title (its variables filled in) and the number.
    QString jobName() const;

    // Opens the designer on this report's template; its save writes fileName().
    void design(QWidget* parent = nullptr);

    // Paints a prepared page onto a device with the page's top-left at the painter's origin.
    static void paintPage(QPainter& p, const PreparedPage& page, double dpi);
    // Renders a prepared page into an image at the given resolution.
    static QImage pageImage(const PreparedPage& page, double dpi);

private:
    bool ready();   // prepared, or the error shown
    bool printPrepared(QPrinter& printer);
    Template m_tpl;
    QString m_file;
    QString m_error;
    std::function<QString()> m_docNumber;
    bool m_printingSaved = false;   // within printSaved
    QHash<QString, QString> m_vars;
    QStringList m_varOrder;
    QHash<QString, db::DataSet*> m_sets;
    QList<PreparedPage> m_pages;
};

// A report as one worksheet: its lines of text in page order, each text in the
// column of the data band's object it stands under, numbers as numbers.
struct WorkbookCell {
    QString text;            // empty: an empty cell
    bool isNumber = false;
    double number = 0;
    QString numberFormat;    // the text object's format ("0.00", "#,##0.00", "0.##"), or ""
};
struct WorkbookSheet {
    QList<QList<WorkbookCell>> rows;
    QList<double> columnWidths;   // mm, as the data band's columns are printed
};

// False, after telling the clerk, when the print service takes a connection but answers
// nothing (it hangs): a QPrinter must not be made then, Qt would wait minutes for it.
// The notice names `document`, the print it stops, when there is one, and says it was
// saved when it is printed as it was saved.
bool printServiceResponds(const QString& document = QString(), bool saved = false);

// Writes a report's sheet into a workbook; the workbook writer of the program installs it.
using WorkbookWriter = std::function<bool(const QString& file, const WorkbookSheet& sheet)>;
void setWorkbookWriter(WorkbookWriter writer);

// Draws a barcode's modules (mm, relative to the box corner) for the data; empty
// with an error text when the data does not fit the symbology.
QList<QRectF> barcodeBars(const QString& type, const QString& data, QSizeF boxMm, QString* error = nullptr);

} // namespace report
