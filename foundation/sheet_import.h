#pragma once
#include <QString>
#include <QStringList>

class QWidget;
namespace db {
class Database;
}

#include <functional>

// Pieces shared by the document import windows, which read a workbook's first
// sheet by column position into the operator's staging rows (jxc_tempspxf) and
// then add the acceptable rows to the document being entered.

// Asks for the workbook to import; empty when the operator cancels.
QString askImportFile(QWidget* parent);

// Reads the workbook's first sheet into Q_Excel. False, after the program's
// message, when the file cannot be read as a workbook.
bool openImportSheet(const QString& file);

// A cell holding a number as the import reads it: the trimmed text as a finite
// number. False for letters, several numbers, "inf" or "nan".
bool importNumber(const QString& text, double* value);

// The result message of an import: rows read, rows imported, rows refused.
QString importDoneText(int total, int failed);

// The formula cells of the workbook last read by openImportSheet that were saved
// without a result (their names, "B3"): they read as empty. Taken when the sheet is
// read, for the import's result message; the workbook reader sets them.
QStringList importUnresolvedCells();
void setImportUnresolvedCells(const QStringList& cells);

// The lines the result message of an import gets for such cells; empty when there
// are none.
QString unresolvedCellsNote(const QStringList& cells);

// One row of the sheet as readImportSheet hands it over: its line on the sheet
// (the heading is line 1) and its cells' trimmed text by column position.
using ImportCell = std::function<QString(int column)>;

// Reads the workbook's first sheet row by row and lets it go again. A sheet with
// fewer than `columns` columns is refused with `missingColumns`; a row left wholly
// blank is passed over; `readRow` gets each other row and returns the message
// refusing the whole workbook, or an empty string. False, after the program's
// message, when the workbook is refused.
bool readImportSheet(const QString& file, int columns, const QString& missingColumns,
                     const std::function<QString(int line, const ImportCell& cell)>& readRow);

// A number cell of the sheet's line `line`, named `caption` in the message: an
// empty cell sets *empty (where given) and leaves *value alone. Returns the message
// refusing the workbook when the text is not a number, or an empty string.
QString readImportNumber(int line, const QString& caption, const QString& text, double* value,
                         bool* empty = nullptr);

// The verdict on a sheet line of goods: 0 imported, 1 a doubt, 2 refused, with its
// note. A goods number not on file refuses and a name other than the file's is a
// doubt; an empty, zero or negative quantity refuses, overriding either.
int importGoodsVerdict(db::Database& conn, const QString& sn, const QString& name, bool qtyEmpty, double qty,
                       QString* note);
