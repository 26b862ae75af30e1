#pragma once
// A direct look at the records of an .xls (BIFF8) workbook, for what the workbook
// library does not give: the cached results of formula cells and the number
// formats of columns. Every read is bounds-checked; a damaged file gives false.
#include "platform/excel/reader_parts.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace excel::detail {

// The "Workbook" stream of a compound document (the bytes of an .xls file).
bool xlsWorkbookStream(const QByteArray& file, QByteArray& stream);

// Formula cells of the first worksheet with the result the workbook saved for them,
// as the reader gives cells: numbers as numbers, dates by their format as dates,
// booleans "True"/"False", text as is; errors and empty results are left out. A
// formula saved without its result (a text result with no text record after it, or
// a text formula carrying a number, as writers that leave the sums to the spreadsheet
// program save it) comes as an unresolved cell without text.
bool xlsFormulaCells(const QByteArray& stream, RawCells& out);

// The other cells of the first worksheet read from the records themselves, for a
// workbook the library refuses (it gives up on an empty text in the shared-string
// table, which spreadsheet programs write): texts, shared strings, numbers (dates by
// their format, as the library gives them), booleans "True"/"False". Formula cells
// are left to xlsFormulaCells; empty texts and errors are left out.
enum class XlsCells { Read, NotWorkbook, TooLarge };
XlsCells xlsPlainCells(const QByteArray& stream, RawCells& out);

// The number format code of each column given a format of its own ("@" for text),
// by 0-based column, in the first worksheet; the general format is left out.
bool xlsColumnFormats(const QByteArray& stream, QMap<int, QString>& out);

} // namespace excel::detail
