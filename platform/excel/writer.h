#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace db { class DataSet; }
namespace ui { struct GridExport; }

namespace excel {

// Writes an .xlsx workbook, one sheet after the other, rows in order. Nothing
// appears at the target until close() succeeds; then the workbook replaces any
// file of that name. Errors are thrown as db::DbError with a message to show.
class WorkbookWriter {
public:
    explicit WorkbookWriter(const QString& file);
    ~WorkbookWriter();   // without close(): nothing is written
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // A sheet of headings and rows. A value that is a number (double, int) is
    // written as a number, a date (QDate) as a date cell shown "yyyy-mm-dd", a
    // date-time (QDateTime) as one shown "yyyy-mm-dd hh:mm:ss", a null value leaves
    // the cell empty, anything else is text. numberFormats, by column, gives the
    // spreadsheet number format of the column's cells ("0.00", "@" for text; "" none);
    // it also formats the column's empty cells, so what is typed there later keeps it.
    void addSheet(const QString& name, const QStringList& headings, const QList<QList<QVariant>>& rows,
                  const QStringList& numberFormats = {});
    // A query result as a sheet: its field names as headings, numbers as numbers.
    void addSheet(const QString& name, const db::DataSet& ds);
    // A sheet of cells laid out as given, without headings (a printed report): each
    // value written as above with the cell's own number format ("" none). Column
    // widths are in characters; 0 or a missing one keeps the default width.
    struct Cell {
        QVariant value;
        QString numberFormat;
    };
    void addCellSheet(const QString& name, const QList<QList<Cell>>& rows, const QList<double>& columnWidths = {});
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The spreadsheet number format showing numbers as a grid format does ("0.00",
// "#,##0.00", "0"); "" (the general format) for formats it cannot match, such as
// optional decimals ("0.####"), which a spreadsheet shows with a trailing point.
QString gridNumberFormat(const QString& gridFormat);

// A sheet name Excel accepts, made from any text (file stems, captions).
QString safeSheetName(const QString& name);

// The export of a list grid: visible columns, shown rows, captions as headings,
// the sheet named after the file's stem.
void writeGridExport(const ui::GridExport& data, const QString& file);

} // namespace excel
