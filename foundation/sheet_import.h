#pragma once
#include <QString>

// Pieces shared by the document import windows, which read a workbook's first
// sheet by column position into the operator's staging rows (jxc_tempspxf) and
// then add the acceptable rows to the document being entered.

// Reads the workbook's first sheet into Q_Excel. False, after the program's
// message, when the file cannot be read as a workbook.
bool openImportSheet(const QString& file);

// A cell holding a number as the import reads it: the trimmed text as a finite
// number. False for letters, several numbers, "inf" or "nan".
bool importNumber(const QString& text, double* value);

// The result message of an import: rows read, rows imported, rows refused.
QString importDoneText(int total, int failed);
