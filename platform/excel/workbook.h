#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace db { class DataSet; }

namespace excel {

// The first worksheet of a workbook, every cell as text the way the import
// windows expect it: whole numbers without ".0", no exponent form, dates
// "yyyy-MM-dd" (with " hh:mm:ss" when the cell carries a time), booleans
// "True"/"False", empty cells "". The first non-empty row gives the headings
// (an empty heading becomes "F" + its 1-based column, as the old driver named it);
// the used range decides the columns, and empty rows inside it are kept.
struct Sheet {
    QStringList headings;
    QList<QStringList> rows;
    // Formula cells the workbook was saved without a result for, by their names on the
    // sheet ("B3"), row by row: they read as empty.
    QStringList unresolved;
};

// Reads the first worksheet in workbook order of an .xls (BIFF) or .xlsx file; the
// format is told by the file's content, not its name. Throws db::DbError with a
// message a window can show for a missing file, a file that is no workbook, a
// password-protected workbook, an empty first sheet or one too large to hold.
// A sheet that has only its headings is a valid sheet without rows.
Sheet readFirstSheet(const QString& file);

// The same into a data set (columns named after the headings, values as text),
// giving the sheet's unresolved formula cells. On error the data set is left untouched.
QStringList readFirstSheet(const QString& file, db::DataSet& out);

// A cell's name on the sheet from its 0-based row and column: "A1", "AB12".
QString cellName(int row, int col);

// Messages of the reader, for windows and tests.
QString msgMissing(const QString& file);
QString msgNotWorkbook(const QString& file);
QString msgEncrypted(const QString& file);
QString msgEmptySheet(const QString& file);
QString msgTooLarge(const QString& file);

} // namespace excel
