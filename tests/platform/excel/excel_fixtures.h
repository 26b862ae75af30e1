#pragma once
// Helpers of the workbook tests: sample files and a look inside written workbooks.
#include <QByteArray>
#include <QString>

namespace excel_test {

// A checked-in sample beside these tests (data/<name>).
QString sample(const QString& name);
// A part of a zip container ("xl/workbook.xml"); empty when missing.
QByteArray zipPart(const QString& file, const QString& part);
// Bytes of a file, and a file written from bytes.
QByteArray readAll(const QString& file);
void writeAll(const QString& file, const QByteArray& bytes);

// A minimal .xlsx written part by part: the first sheet's <sheetData> content as
// given (and its <dimension> when set), and shared strings when given (the <si>
// elements). Parts are stored with the fastest compression.
void writeWorkbook(const QString& file, const QByteArray& sheetData, const QByteArray& sharedStrings = {},
                   const QByteArray& dimension = {});

} // namespace excel_test

#include <ostream>
// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
